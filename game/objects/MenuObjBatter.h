// The breading station: flour and crumbs on the cutlet. The flour script tips the raw cutlet onto the iron
// plate and pours flour over it from the bag (then the egg scene follows at once); the crumb script tips
// the egg-dipped cutlet into the powder box and five taps press the crumbs on.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>

#include "engine/display/Container.h"

namespace eng {
class Image;
class MovieClip;
class ParticleSystem;
}  // namespace eng
class DishObj;
class InGame;

class MenuObjBatter : public eng::Container {
public:
    explicit MenuObjBatter(InGame* inGame);

    void setDish(DishObj* dish);
    // 0, 3, 6: the flour script of recipe 0, 1, 2; 2, 5, 8: the crumb script. The value is also the tray
    // frame shown.
    void init(int variant);
    // Only hides the station: no listener is removed and no pending step is cancelled.
    void destroy();
    // The tray's callback, 0.4 s after its tap; the frame is not used, the variant decides.
    void dishHandler(int frame);

    int type() const { return _type; }

    void onAddedToStage() override;

    static constexpr double FLOUR_SECONDS = 2.0;  // the flour emitter's emission
    static constexpr double CRUMB_SECONDS = 0.3;  // the crumb emitter's emission per tap
    static constexpr double RETOUCH_DELAY = 0.2;  // lock after an accepted crumb tap
    static constexpr float COAT_STEP = 0.2f;      // coat opacity added per accepted tap
    // The crumb hint: the finger lies across the box from the right with its tip on the cutlet (stage
    // units, degrees). Upright above the cutlet it would cover the cook's face behind the box.
    static constexpr float HINT_X = 205, HINT_Y = 430;
    static constexpr int HINT_ANGLE = 90;

private:
    void build();
    bool isFlour() const { return _type == 0 || _type == 3 || _type == 6; }
    int recipe() const { return _type / 3; }
    eng::MovieClip* cutlet() const { return _meats[static_cast<size_t>(recipe())]; }
    eng::Image* coat() const { return _coats[static_cast<size_t>(recipe())]; }
    void ready();
    void readyPowder();
    void retouchPowder();
    void touchHandler(eng::Event& event);
    void startAnimate();
    void delayAction(int step);
    void expectCutletTap();

    bool _built = false;
    InGame* _inGame;
    DishObj* _dish = nullptr;
    int _type = 0;
    bool _touchFlag = false;  // a crumb tap is accepted now
    eng::Image* ironPlate = nullptr;
    eng::Image* powderBox = nullptr;
    std::array<eng::MovieClip*, 3> _meats{};  // meat, cmeat, fmeat
    std::array<eng::Image*, 3> _coats{};      // powderMeat, powderCMeat, powderFMeat
    eng::Image* plateWheat = nullptr;
    eng::Image* powderBoxLow = nullptr;
    eng::Image* wheat = nullptr;
    eng::ParticleSystem* _flour = nullptr;
    eng::ParticleSystem* _crumbs = nullptr;
};
