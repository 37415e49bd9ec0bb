// The mixing station: eggs cracked and beaten, the cutlet dipped with the tongs.
#include "game/objects/MenuObjMixMeat.h"

#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/DishObj.h"
#include "game/objects/MixBowlObj.h"
#include "game/objects/StirExpect.h"
#include "game/objects/TongsObj.h"
#include "game/screens/InGame.h"

namespace {

constexpr float BOWL_X = 75, BOWL_Y = 270;
constexpr float MIXTURE_X = 164, MIXTURE_Y = 180;  // centre of the mixture in the bowl
constexpr double SLIDE_TIME = 0.3;
constexpr double LISTEN_DELAY = 0.3;  // after the slide starts

struct EggPlace {
    float knockX, knockY, pourX, pourY;
};
// Indexed by k - 1: where the knocking egg moves and where the pouring egg plays for egg k.
constexpr EggPlace EGG_PLACES[3] = {{127, 155, 120, 195}, {177, 230, 160, 255}, {87, 230, 130, 225}};
constexpr float KNOCK_X = 50, KNOCK_Y = 200;
constexpr float KNOCK_TURN = 17;

// Where the tongs dip, in their layer's coordinates. The cook watches from behind the bowl: the empty
// tongs come in from the right of the cook's face and reach the egg from there, and they lift the cutlet
// just clear of the egg, a little to the right, and hold it above the bowl, below the cook's eyes (the
// cutlet hangs left of the tongs' tips: higher up it would lie across the face, and the arms, which reach
// up to the right, across the eyes).
constexpr float TONGS_X = 282, TONGS_DOWN = 440;
constexpr float TONGS_UP_X = 312, TONGS_UP = 352;
constexpr float TONGS_IN_X = 400, TONGS_IN_Y = 300;  // where the empty tongs appear
constexpr eng::Rect TONGS_CLIP = {0, 0, 480, 440};

constexpr int STIR_LOG_STEP = 20;

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

std::unique_ptr<eng::MovieClip> clip(const std::string& name, const std::string& prefix, float fps) {
    auto frames = Assets::getAtlas().textures(prefix);
    if (frames.empty())
        throw std::runtime_error("MenuObjMixMeat: the atlas lacks the frames \"" + prefix + "\"");
    auto c = std::make_unique<eng::MovieClip>(std::move(frames), fps);
    c->setName(name);
    c->stop();
    c->setTouchable(false);
    return c;
}

}  // namespace

MenuObjMixMeat::MenuObjMixMeat(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjMixMeat");
    setVisible(false);
}

void MenuObjMixMeat::onAddedToStage() {
    build();
}

void MenuObjMixMeat::build() {
    if (_built) return;
    _built = true;
    bowlObj = addChild(std::make_unique<MixBowlObj>());
    bowlObj->setPosition(BOWL_X, BOWL_Y);
    spin = addChild(clip("spin", "spin", 30));
    spin->setPosition(185, 340);
    egg = addChild(clip("egg", "egg", 12));
    egg->setPosition(EGG_PARKED, 100);
    egg->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });
    aEgg1 = addChild(clip("aEgg1", "aEgg", 30));
    aEgg1->setLoop(false);
    aEgg2 = addChild(clip("aEgg2", "bEgg", 30));
    aEgg2->setLoop(false);
    // Timed to the story: the crack grows at the two knocks (0.2 s, 0.4 s); the egg falls for 0.3 s,
    // reaching the bowl as it appears there.
    for (int f = 0; f + 1 < aEgg1->numFrames(); ++f) aEgg1->setFrameDuration(f, 0.2);
    for (int f = 0; f + 1 < aEgg2->numFrames(); ++f) aEgg2->setFrameDuration(f, 0.075);
    juggler().add(aEgg1);
    juggler().add(aEgg2);
    auto w = std::make_unique<eng::Image>(Assets::getAtlas().texture("whisk0000"));
    w->setName("whisk");
    w->setPivot(50, 330);
    w->setRotation(45);
    w->setPosition(WHISK_PARKED, 370);  // the height is set only here: a later entry keeps the player's
    w->setTouchable(false);
    w->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });
    whisk = addChild(std::move(w));
    for (eng::DisplayObject* o :
         {static_cast<eng::DisplayObject*>(spin), static_cast<eng::DisplayObject*>(egg),
          static_cast<eng::DisplayObject*>(aEgg1), static_cast<eng::DisplayObject*>(aEgg2),
          static_cast<eng::DisplayObject*>(whisk)})
        o->setVisible(false);
}

void MenuObjMixMeat::startMix() {
    mixSound = SoundMgr::getInstance().playSound(SoundMgr::SOUND_MIX, 9999);
    _mixOn = true;
    GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", true}});
}

void MenuObjMixMeat::stopMix() {
    SoundMgr::getInstance().stopSound(mixSound);
    mixSound.reset();
    if (!_mixOn) return;
    _mixOn = false;
    GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", false}});
}

bool MenuObjMixMeat::isMixing() const {
    return SoundMgr::getInstance().isPlaying(mixSound);
}

void MenuObjMixMeat::setDish(DishObj* dish) {
    _dish = dish;
}

void MenuObjMixMeat::setTongs(TongsObj* tongs, eng::Container* layer) {
    _tongs = tongs;
    _tongsLayer = layer;
}

void MenuObjMixMeat::init(int variant) {
    build();
    setVisible(true);
    _type = (variant >= 1 && variant <= 3) ? variant : 1;
    _spinCnt = 0;
    actArr = {"egg", "whisk", "dish"};
    _nowAct.clear();
    stopMix();
    juggler().removeTweens(egg);
    egg->setCurrentFrame(0);
    egg->setVisible(false);
    egg->setTouchable(false);
    juggler().removeTweens(whisk);
    whisk->setVisible(false);
    whisk->setTouchable(false);
    for (eng::MovieClip* a : {aEgg1, aEgg2}) {
        juggler().removeTweens(a);
        a->stop();
        a->setCurrentFrame(0);
        a->setVisible(false);
    }
    spin->stop();
    spin->setCurrentFrame(0);
    spin->setVisible(false);
    bowlObj->init();
    nextAct();
}

void MenuObjMixMeat::destroy() {
    if (_tongs) _tongs->destroy();
    if (_tongsLayer) _tongsLayer->setClipRect(std::nullopt);
    // A beating cut short must not leave the mixing loop playing through the next scenes.
    stopMix();
    setVisible(false);
}

void MenuObjMixMeat::nextAct() {
    if (actArr.empty()) return;
    _nowAct = actArr.front();
    actArr.pop_front();
    if (_nowAct == "egg") {
        ready(egg, EGG_X, EGG_PARKED);
    } else if (_nowAct == "whisk") {
        _spinCnt = 0;
        spin->setVisible(true);
        ready(whisk, WHISK_X, WHISK_PARKED);
    } else if (_nowAct == "dish" && _dish) {
        _dish->init([this](int frame) { dishHandler(frame); });
        _dish->show(3 * (_type - 1) + 1);
        juggler().delayedCall(DishObj::TOUCH_DELAY, [this] {
            if (_dish->visible()) GameLog::expect("tap", {_dish->bounds(nullptr).centre()});
        });
    }
}

void MenuObjMixMeat::ready(eng::DisplayObject* prop, float onX, float parkedX) {
    prop->setX(parkedX);
    prop->setVisible(true);
    prop->setTouchable(false);
    juggler().tween(prop, SLIDE_TIME).toX(onX);
    juggler().delayedCall(LISTEN_DELAY, [this, prop] {
        prop->setTouchable(true);
        if (prop == egg)
            expectEggs();
        else
            expectWhisk();
    });
}

void MenuObjMixMeat::expectEggs() {
    GameLog::expect("tap", {egg->bounds(nullptr).centre()});
}

void MenuObjMixMeat::expectWhisk() {
    StirExpect::log(*whisk, {BOWL_X + MIXTURE_X, BOWL_Y + MIXTURE_Y}, STIR_MOVES - _spinCnt, 45);
}

void MenuObjMixMeat::touchHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    auto* target = static_cast<eng::DisplayObject*>(event.currentTarget);
    if (!target || !target->touchable()) return;
    if (te.getTouch(target, eng::TouchPhase::Began)) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CLICK);
        startAnimate(target);
        return;
    }
    if (target == whisk) {
        for (const eng::Touch* t : te.getTouches(whisk, eng::TouchPhase::Moved)) {
            if (!whisk->touchable()) break;  // the 200th move sends the whisk away
            stirMove(*t);
        }
        // Asked without a phase: a finger taken off by leaving the app counts too.
        for (const eng::Touch* t : te.getTouches(whisk)) {
            if (t->phase != eng::TouchPhase::Ended || !whisk->touchable()) continue;
            // Leaving the app silenced the mixing; the next counted move starts it again.
            if (t->cancelled) stopMix();
            // Let go where a finger cannot take it again, the whisk comes back within reach.
            InGame::keepInReach(*whisk, whisk->bounds(nullptr).centre());
            // Let go short of the count: the rest of the beating, from where the whisk lies now.
            expectWhisk();
            break;
        }
    }
}

void MenuObjMixMeat::startAnimate(eng::DisplayObject* target) {
    if (target == whisk) {
        spin->setVisible(false);
        return;
    }
    if (target != egg) return;
    egg->setTouchable(false);
    GameLog::expectNone();
    const int k = egg->currentFrame() + 1;
    egg->setCurrentFrame(k);
    aEgg1->setPosition(KNOCK_X, KNOCK_Y);
    aEgg1->setRotation(0);
    aEgg1->setCurrentFrame(0);
    aEgg1->setVisible(true);
    aEgg1->play();
    juggler().delayedCall(0.2, [this, k] { delayAction(0, k); });
    juggler().delayedCall(0.4, [this, k] { delayAction(0, k); });
    juggler().delayedCall(1.0, [this, k] { delayAction(1, k); });
    juggler().delayedCall(1.3, [this, k] { delayAction(2, k); });
    juggler().delayedCall(1.6, [this, k] { delayAction(3, k); });
    if (k >= 3) {
        juggler().delayedCall(1.8, [this, k] { delayAction(4, k); });
        juggler().delayedCall(2.0, [this, k] { delayAction(5, k); });
    }
}

void MenuObjMixMeat::delayAction(int step, int k) {
    const EggPlace& place = EGG_PLACES[static_cast<size_t>(std::clamp(k, 1, 3) - 1)];
    switch (step) {
        case 0:  // a knock on the bowl's rim
            SoundMgr::getInstance().playCSound(SoundMgr::C_CLICK);
            break;
        case 1:
            juggler().tween(aEgg1, 0.3).moveTo(place.knockX, place.knockY).rotateTo(KNOCK_TURN);
            break;
        case 2:
            aEgg1->setVisible(false);
            aEgg2->setPosition(place.pourX, place.pourY);
            aEgg2->setCurrentFrame(0);
            aEgg2->setVisible(true);
            aEgg2->play();
            SoundMgr::getInstance().playSound(SoundMgr::SOUND_EGG_BREAK);
            break;
        case 3:
            bowlObj->fill(k - 1);
            if (k < 3) {
                egg->setTouchable(true);
                expectEggs();
            }
            break;
        case 4:
            egg->setX(EGG_X);
            juggler().tween(egg, 0.5).toX(EGG_PARKED);
            break;
        case 5:
            nextAct();
            break;
        default:
            break;
    }
}

void MenuObjMixMeat::stirMove(const eng::Touch& touch) {
    const eng::Point d = touch.movement(this);
    whisk->setPosition(whisk->x() + d.x, whisk->y() + d.y);
    const eng::Point pivot = {whisk->x() - bowlObj->x(), whisk->y() - bowlObj->y()};
    if (!bowlObj->hitArea().contains(pivot)) return;
    ++_spinCnt;
    SoundMgr& sound = SoundMgr::getInstance();
    if (!_mixOn) startMix();
    bowlObj->roll();
    if (_spinCnt % 60 == 1)
        sound.playSound(eng::Random::shared().next() < 0.5 ? SoundMgr::SOUND_HOOK_IN
                                                           : SoundMgr::SOUND_HOOK_OUT);
    if (_spinCnt % STIR_LOG_STEP == 0) GameLog::log("stir", {{"tool", "whisk"}, {"count", _spinCnt}});
    if (_spinCnt == 20) bowlObj->fill(5);
    if (_spinCnt == 100) bowlObj->fill(6);
    if (_spinCnt == STIR_MOVES) {
        bowlObj->fill(7);
        stopMix();
        whisk->setX(WHISK_X);
        juggler().tween(whisk, 0.5).toX(WHISK_PARKED);
        whisk->setTouchable(false);
        GameLog::expectNone();
        sound.playSound(SoundMgr::SOUND_CHANGE);
        juggler().delayedCall(0.7, [this] { nextAct(); });
    }
}

void MenuObjMixMeat::dishHandler(int /*frame*/) {
    GameLog::expectNone();
    if (!_tongs || !_tongsLayer) return;
    _tongs->init(0);
    juggler().removeTweens(_tongs);
    _tongs->setPosition(TONGS_IN_X, TONGS_IN_Y);
    _tongs->setAlpha(0);
    juggler().tween(_tongs, 0.3).fadeTo(1);
    juggler().delayedCall(0.5, [this] {
        _tongsLayer->setClipRect(TONGS_CLIP);
        juggler().tween(_tongs, 1.0).moveTo(TONGS_X, TONGS_DOWN);
    });
    juggler().delayedCall(1.7, [this] {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_WATER_IN);
        _tongs->init(_type);
        juggler().tween(_tongs, 1.0, eng::Ease::InBack).moveTo(TONGS_UP_X, TONGS_UP);
    });
    juggler().delayedCall(3.3, [this] { _inGame->nextScene(); });
}
