// The sauce bowl station: ingredients tipped from the tray into the big bowl, sauce squeezed over them
// from the bottle, and in scene 27 the bowl stirred with the stirring tool.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <optional>

#include "engine/audio/Mixer.h"
#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
struct Touch;
}  // namespace eng
class BowlObj;
class DishObj;
class InGame;
class SourceAni;

class MenuObjBowl : public eng::Container {
public:
    explicit MenuObjBowl(InGame* inGame);

    void setDish(DishObj* dish);
    void setSource(SourceAni* source);
    // 7: the salad (four trays, two sauces); 27: the onion-egg-cucumber sauce (three trays, one sauce,
    // stirring).
    void init(int scene);
    // Stops the sauce bottle and hides the station.
    void destroy();
    // The tray's callback with the tray frame.
    void dishHandler(int frame);
    // 0, 1: the bottle waits for its tap (first, second sauce); 2, 3: the stirring tool comes in and
    // waits; 5, 6: it leaves and the scene is cleared.
    void act(int step);
    // The bottle's callback: a squeeze has ended.
    void sourceHandler();

    int menu() const { return _menu; }
    int sourceStep() const { return _sourceStep; }
    int spinCount() const { return _spinCnt; }
    // The looping mixing sound plays (from the first counted move to the last).
    bool isMixing() const;

    void onAddedToStage() override;

    static constexpr int STIR_MOVES = 140;
    static constexpr float HANDLE_X = 280, HANDLE_PARKED = 580;
    static constexpr double SAUCE_DELAY = 2.6;  // from the tap on the bottle to the sauce layer

private:
    void build();
    void startMix();
    void stopMix();
    void bringSource();
    void touchHandler(eng::Event& event);
    void actHandler(eng::Event& event);
    void stirMove(const eng::Touch& touch);
    void expectTray();
    void expectSource();
    void expectHandle();

    bool _built = false;
    InGame* _inGame;
    DishObj* _dish = nullptr;
    SourceAni* _source = nullptr;
    int _menu = 7;
    int _sourceStep = 0;
    int _spinCnt = 0;
    bool _sourceListening = false;
    std::optional<eng::ChannelHandle> mixSound;
    bool _mixOn = false;  // the loop was started and not stopped yet (logged as "loop" on/off)
    BowlObj* bowlObj = nullptr;
    eng::Image* handle1 = nullptr;
    eng::MovieClip* spin = nullptr;
};
