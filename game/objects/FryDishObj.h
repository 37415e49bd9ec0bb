// The dish of pieces beside the pot: the kitchen's tongs carry each piece from the dish into the pot;
// when the dish is empty it slides away and calls the pot back. Built once when first added to the
// stage; starts hidden.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Geometry.h"

namespace eng {
class Event;
class Image;
class Quad;
}  // namespace eng
class TongsObj;

class FryDishObj : public eng::Container {
public:
    static constexpr int POTATOES = 8;
    static constexpr float DISH_X = -15, DISH_Y = 60;     // the dish's top-left corner when shown
    static constexpr float TONGS_X = 350, TONGS_Y = 170;  // where the tongs wait
    static constexpr double SLIDE_TIME = 0.3;
    static constexpr double TONGS_SLIDE_TIME = 0.6;
    static constexpr double READY_DELAY = 0.7;  // after show, before the tongs take drags
    static constexpr double HIDE_DELAY = 0.4;   // after the last drop, before the dish leaves
    static constexpr double CALLBACK_DELAY = 0.5;

    explicit FryDishObj(std::function<void()> callback);
    ~FryDishObj() override;

    void setTongs(TongsObj* tongs, eng::Container* layer);
    // Lays the dish out for scene 5, 9, 16 or 25 and puts the empty tongs at their place.
    void init(int scene);
    void show();
    void destroy();

    // 0 idle, 1 waiting for the tongs to reach the dish, 2 carrying a piece to the pot.
    int actType() const { return _actType; }
    int index() const { return _idx; }
    // The drop zone over the pot, in this object's space (the stage's).
    static eng::Rect dropZone() { return {110, 260, 260, 70}; }
    // The pick-up zone: the dish picture's rectangle in this object's space.
    eng::Rect pickZone() const;

    void onAddedToStage() override;

private:
    void build();
    void ready();
    void touchHandler(eng::Event& event);
    void hide();
    void cancelPending();
    // The tongs' origin in this object's space.
    eng::Point tongsPoint() const;
    int tongsType() const;
    void emitExpect();

    std::function<void()> _callback;
    bool _built = false;
    int _nowMenu = 0;
    int _idx = 0;
    int _actType = 0;
    TongsObj* _tongs = nullptr;
    eng::Container* _tongsLayer = nullptr;
    std::uint64_t _readyCall = 0, _hideCall = 0, _callbackCall = 0;

    eng::Quad* _hitRect = nullptr;
    eng::Image* _dish = nullptr;
    std::vector<eng::Image*> _potatoes;
    eng::Image* meat = nullptr;
    eng::Image* cmeat = nullptr;
    eng::Image* fmeat = nullptr;
};
