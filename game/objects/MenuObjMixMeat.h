// The mixing station: three eggs cracked into the bowl and beaten with the whisk, then the floured cutlet
// tipped from the tray into the egg and lifted out coated with the tongs (then the crumb scene follows).
// Built once when first added to the stage; starts hidden.
#pragma once
#include <deque>
#include <optional>
#include <string>

#include "engine/audio/Mixer.h"
#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
struct Touch;
}  // namespace eng
class DishObj;
class InGame;
class MixBowlObj;
class TongsObj;

class MenuObjMixMeat : public eng::Container {
public:
    explicit MenuObjMixMeat(InGame* inGame);

    void setDish(DishObj* dish);
    // The tongs and the kitchen's container that holds them (clipped while the cutlet is dipped).
    void setTongs(TongsObj* tongs, eng::Container* layer);
    // 1, 2, 3: recipe 0, 1, 2 (tray frame 1, 4, 7; the tongs end holding that recipe's cutlet).
    void init(int variant);
    // Hides the tongs, takes the clip off their layer and hides the station.
    void destroy();
    // The tray's callback, 0.4 s after its tap; the argument is not used.
    void dishHandler(int frame);

    int type() const { return _type; }
    int spinCount() const { return _spinCnt; }
    // The looping mixing sound plays (from the first counted move to the last).
    bool isMixing() const;

    void onAddedToStage() override;

    static constexpr int STIR_MOVES = 200;
    static constexpr float WHISK_X = 280, WHISK_PARKED = 580;
    // Parked at the stage's right edge, where not a sliver of the carton shows after its last egg.
    static constexpr float EGG_X = 218, EGG_PARKED = 480;

private:
    void build();
    void startMix();
    void stopMix();
    void nextAct();
    void ready(eng::DisplayObject* prop, float onX, float parkedX);
    void touchHandler(eng::Event& event);
    void startAnimate(eng::DisplayObject* target);
    void delayAction(int step, int egg);
    void stirMove(const eng::Touch& touch);
    void expectEggs();
    void expectWhisk();

    bool _built = false;
    InGame* _inGame;
    DishObj* _dish = nullptr;
    TongsObj* _tongs = nullptr;
    eng::Container* _tongsLayer = nullptr;
    int _type = 1;
    int _spinCnt = 0;
    std::deque<std::string> actArr;
    std::string _nowAct;
    std::optional<eng::ChannelHandle> mixSound;
    bool _mixOn = false;  // the loop was started and not stopped yet (logged as "loop" on/off)
    MixBowlObj* bowlObj = nullptr;
    eng::MovieClip* spin = nullptr;
    eng::MovieClip* egg = nullptr;
    eng::MovieClip* aEgg1 = nullptr;
    eng::MovieClip* aEgg2 = nullptr;
    eng::Image* whisk = nullptr;
};
