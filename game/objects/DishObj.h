// The shared ingredient tray: slides in with one ingredient and tips it out when tapped.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>
#include <functional>

#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
}  // namespace eng

class DishObj : public eng::Container {
public:
    DishObj();
    ~DishObj() override;

    void init(std::function<void(int)> callback);
    void show(int frame = 0);
    void showNext();

    // The ingredient frame shown last.
    int index() const { return _index; }

    void onAddedToStage() override;

    static constexpr double SLIDE_TIME = 0.3;
    static constexpr float SLIDE_FROM = -300;   // units left of home where the slide starts
    static constexpr double TOUCH_DELAY = 0.4;  // after show, before the tray takes touches
    static constexpr double CALLBACK_DELAY = 0.4;
    static constexpr double RESET_DELAY = 0.6;

private:
    void build();
    void onTrayTouch(eng::Event& event);
    void reset();
    void cancelPending();

    bool _built = false;
    std::function<void(int)> _callback;
    int _index = 0;
    eng::Image* _tray = nullptr;      // "dish": takes the tap
    eng::MovieClip* _mat = nullptr;   // "dishMat": the ingredient, never played, takes no touches
    std::uint64_t _enableCall = 0;    // pending: the tray starts taking touches
    std::uint64_t _callbackCall = 0;  // pending: the station's callback
    std::uint64_t _resetCall = 0;     // pending: back home and hidden
};
