// The breading station: flour and crumbs on the cutlet.
#include "game/objects/MenuObjBatter.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/screens/InGame.h"

namespace {

struct Drop {
    float x, y, rotation;  // final place of the cutlet's top-left corner; degrees
};
// Indexed by variant (1, 4, 7 belong to the mixing station and are never given here).
constexpr Drop DROPS[9] = {{137, 290, 0}, {}, {82, 440, -45}, {82, 350, 0}, {}, {100, 375, 0},
                           {100, 350, 0}, {}, {120, 360, 0}};
constexpr float DROP_RISE = 40;  // the cutlet starts this far above its place
constexpr double DROP_TIME = 0.5;
constexpr double DROP_SOUND_DELAY = 0.3;
constexpr double SCRIPT_DELAY = 0.5;  // after the tray callback, the bag or the taps

constexpr float BAG_X = 412, BAG_PARKED = 612;
constexpr double SLIDE_TIME = 0.3;
constexpr float BAG_TILT = -65;

// The flour timeline, seconds from the tap on the bag.
constexpr double T_EMIT = 0.4, T_HEAP = 1.2, T_BACK = 2.7, T_LEAVE = 3.0, T_NEXT = 4.0;

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

std::unique_ptr<eng::Image> picture(eng::TextureAtlas& atlas, const std::string& name,
                                    const std::string& texture, float x, float y) {
    auto image = std::make_unique<eng::Image>(atlas.texture(texture));
    image->setName(name);
    image->setPosition(x, y);
    image->setTouchable(false);
    return image;
}

}  // namespace

MenuObjBatter::MenuObjBatter(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjBatter");
    setVisible(false);
}

void MenuObjBatter::onAddedToStage() {
    build();
}

void MenuObjBatter::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& atlas = Assets::getAtlas();
    ironPlate = addChild(picture(atlas, "ironPlate", "iplate0000", -50, 280));
    powderBox = addChild(picture(atlas, "powderBox", "powderBox0000", 35, 308));
    const char* names[3] = {"meat", "cmeat", "fmeat"};
    const char* prefixes[3] = {"cMeat", "ccMeat", "cfMeat"};
    for (size_t r = 0; r < 3; ++r) {
        auto frames = atlas.textures(prefixes[r]);
        if (frames.size() < 3)
            throw std::runtime_error(std::string("MenuObjBatter: the atlas lacks the frames \"") +
                                     prefixes[r] + "\"");
        auto clip = std::make_unique<eng::MovieClip>(std::move(frames));
        clip->setName(names[r]);
        clip->stop();
        clip->setTouchable(false);
        clip->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });
        _meats[r] = addChild(std::move(clip));
    }
    _coats[0] = addChild(picture(atlas, "powderMeat", "mixMeat0000", 107, 320));
    _coats[1] = addChild(picture(atlas, "powderCMeat", "mixCMeat0000", 70, 350));
    _coats[2] = addChild(picture(atlas, "powderFMeat", "mixFMeat0000", 100, 340));
    plateWheat = addChild(picture(atlas, "plateWheat", "mWheat0000", 240, 420));
    plateWheat->setPivot(plateWheat->textureWidth() / 2, plateWheat->textureHeight() / 2);
    powderBoxLow = addChild(picture(atlas, "powderBoxLow", "powderBoxLow0000", 35, 513));
    wheat = addChild(picture(atlas, "wheat", "wheat0000", BAG_PARKED, 210));
    wheat->setPivot(95, 140);
    wheat->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });

    auto flour = std::make_unique<eng::ParticleSystem>(eng::ParticleConfig::fromAsset("ParticleConfig0"),
                                                       Assets::getTexture("ParticleImg0"));
    flour->setName("flour");
    flour->setEmitterPosition(254, 220);
    _flour = addChild(std::move(flour));
    auto crumbs = std::make_unique<eng::ParticleSystem>(eng::ParticleConfig::fromAsset("ParticleConfig1"),
                                                        Assets::getTexture("ParticleImg1"));
    crumbs->setName("crumbs");
    crumbs->setEmitterPosition(240, 450);
    _crumbs = addChild(std::move(crumbs));
    juggler().add(_flour);
    juggler().add(_crumbs);

    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(ironPlate), static_cast<eng::DisplayObject*>(powderBox),
          static_cast<eng::DisplayObject*>(plateWheat), static_cast<eng::DisplayObject*>(powderBoxLow),
          static_cast<eng::DisplayObject*>(wheat)})
        o->setVisible(false);
    for (size_t r = 0; r < 3; ++r) _meats[r]->setVisible(false), _coats[r]->setVisible(false);
}

void MenuObjBatter::setDish(DishObj* dish) {
    _dish = dish;
}

void MenuObjBatter::init(int variant) {
    build();
    setVisible(true);
    _type = (variant >= 0 && variant <= 8 && variant % 3 != 1) ? variant : 0;
    _touchFlag = false;
    const bool flour = isFlour();
    ironPlate->setVisible(flour);
    plateWheat->setVisible(false);
    powderBox->setVisible(!flour);
    powderBoxLow->setVisible(!flour);
    for (size_t r = 0; r < 3; ++r) {
        juggler().removeTweens(_meats[r]);
        _meats[r]->setVisible(false);
        _meats[r]->setTouchable(false);
        _coats[r]->setVisible(false);
        _coats[r]->setAlpha(0);
    }
    juggler().removeTweens(wheat);
    wheat->setVisible(false);
    wheat->setTouchable(false);
    wheat->setRotation(0);
    wheat->setX(BAG_PARKED);
    _flour->stop(true);
    _crumbs->stop(true);
    if (_dish) {
        _dish->init([this](int frame) { dishHandler(frame); });
        _dish->show(_type);
        juggler().delayedCall(DishObj::TOUCH_DELAY, [this] {
            if (_dish->visible()) GameLog::expect("tap", {_dish->bounds(nullptr).centre()});
        });
    }
}

void MenuObjBatter::destroy() {
    setVisible(false);
}

void MenuObjBatter::dishHandler(int /*frame*/) {
    GameLog::expectNone();
    const Drop& d = DROPS[_type];
    eng::MovieClip* meat = cutlet();
    juggler().removeTweens(meat);
    meat->setCurrentFrame(isFlour() ? 0 : 2);
    meat->setRotation(d.rotation);
    meat->setPosition(d.x, d.y - DROP_RISE);
    meat->setAlpha(0);
    meat->setVisible(true);
    // Opacity towards 1.5: the object caps it at 1, so the cutlet is opaque well before it lands.
    juggler().tween(meat, DROP_TIME, eng::Ease::OutBounce).toY(d.y).fadeTo(1.5f);
    juggler().delayedCall(DROP_SOUND_DELAY,
                          [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_ppok_HIGH); });
    juggler().delayedCall(SCRIPT_DELAY, [this] {
        if (isFlour())
            ready();
        else
            readyPowder();
    });
}

void MenuObjBatter::ready() {
    wheat->setRotation(0);
    wheat->setX(BAG_PARKED);
    wheat->setVisible(true);
    wheat->setTouchable(false);
    juggler().tween(wheat, SLIDE_TIME).toX(BAG_X);
    juggler().delayedCall(SLIDE_TIME, [this] {
        wheat->setTouchable(true);
        GameLog::expect("tap", {wheat->bounds(nullptr).centre()});
    });
}

void MenuObjBatter::readyPowder() {
    _inGame->showTouchArrow(HINT_X, HINT_Y, HINT_ANGLE);
    _touchFlag = true;
    coat()->setAlpha(0);
    coat()->setVisible(true);
    cutlet()->setTouchable(true);
    expectCutletTap();
}

void MenuObjBatter::expectCutletTap() {
    GameLog::expect("tap", {cutlet()->bounds(nullptr).centre()});
}

void MenuObjBatter::retouchPowder() {
    _touchFlag = true;
    expectCutletTap();
}

void MenuObjBatter::touchHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    auto* target = static_cast<eng::DisplayObject*>(event.currentTarget);
    if (!target || !target->touchable() || !te.getTouch(target, eng::TouchPhase::Began)) return;
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
    if (target == wheat) {
        wheat->setTouchable(false);
        GameLog::expectNone();
        startAnimate();
        return;
    }
    if (target != cutlet() || !_touchFlag) return;  // inside the lock a tap only clicks
    eng::Image* layer = coat();
    if (layer->alpha() <= 0) _inGame->hideTouchArrow();
    _touchFlag = false;
    layer->setAlpha(layer->alpha() + COAT_STEP);
    _crumbs->start(CRUMB_SECONDS);
    GameLog::log("emitter", {{"name", "crumbs"}, {"seconds", CRUMB_SECONDS}});
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_POWDER);
    // Five steps of 0.2 in floats reach 1 only within rounding.
    if (layer->alpha() >= 1 - 1e-3f) {
        layer->setAlpha(1);
        cutlet()->setTouchable(false);
        GameLog::expectNone();
        _inGame->clearScene();
        return;
    }
    GameLog::expectNone();
    juggler().delayedCall(RETOUCH_DELAY, [this] { retouchPowder(); });
}

void MenuObjBatter::startAnimate() {
    juggler().tween(wheat, 0.5).rotateTo(BAG_TILT);
    juggler().delayedCall(T_EMIT, [this] { delayAction(0); });
    juggler().delayedCall(T_HEAP, [this] { delayAction(1); });
    juggler().delayedCall(T_BACK, [this] { delayAction(2); });
    juggler().delayedCall(T_LEAVE, [this] { delayAction(3); });
    juggler().delayedCall(T_NEXT, [this] { delayAction(4); });
}

void MenuObjBatter::delayAction(int step) {
    switch (step) {
        case 0:
            _flour->start(FLOUR_SECONDS);
            GameLog::log("emitter", {{"name", "flour"}, {"seconds", FLOUR_SECONDS}});
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_POWDER_DROP);
            break;
        case 1:
            plateWheat->setAlpha(0.3f);
            plateWheat->setScale(0.3f);
            plateWheat->setVisible(true);
            juggler().tween(plateWheat, 1.2).fadeTo(1).scaleTo(1);
            break;
        case 2:
            juggler().tween(wheat, 0.3).rotateTo(0);
            break;
        case 3:
            wheat->setX(BAG_X);
            juggler().tween(wheat, 0.5).toX(BAG_PARKED);
            break;
        case 4:
            _inGame->nextScene();
            break;
        default:
            break;
    }
}
