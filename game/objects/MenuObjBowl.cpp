// The sauce bowl station: the salad dressing and the onion-egg-cucumber sauce.
#include "game/objects/MenuObjBowl.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/anim/Juggler.h"
#include "engine/app/Random.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/BowlObj.h"
#include "game/objects/DishObj.h"
#include "game/objects/StirExpect.h"
#include "game/objects/ani/SourceAni.h"
#include "game/screens/InGame.h"

namespace {

constexpr float BOWL_X = 75, BOWL_Y = 270;
constexpr float MIX_X = 165, MIX_Y = 180;  // centre of the sauce mix in the bowl
constexpr double NEXT_TRAY_DELAY = 0.5;
constexpr double FADE_IN = 0.3;
constexpr double HANDLE_SLIDE = 0.5;
constexpr int STIR_LOG_STEP = 20;

eng::Juggler& juggler() {
    return eng::Juggler::main();
}

}  // namespace

MenuObjBowl::MenuObjBowl(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjBowl");
    setVisible(false);
}

void MenuObjBowl::onAddedToStage() {
    build();
}

void MenuObjBowl::build() {
    if (_built) return;
    _built = true;
    bowlObj = addChild(std::make_unique<BowlObj>());
    bowlObj->setPosition(BOWL_X, BOWL_Y);
    auto handle = std::make_unique<eng::Image>(Assets::getAtlas3().texture("handle10000"));
    handle->setName("handle1");
    handle->setPivot(50, 330);
    handle->setRotation(25);
    handle->setPosition(HANDLE_PARKED, 370);  // the height is set only here: a later entry keeps it
    handle->setTouchable(false);
    handle->setVisible(false);
    handle->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { actHandler(e); });
    handle1 = addChild(std::move(handle));
    auto frames = Assets::getAtlas().textures("spin");
    if (frames.empty()) throw std::runtime_error("MenuObjBowl: the atlas lacks the frames \"spin\"");
    auto hint = std::make_unique<eng::MovieClip>(std::move(frames), 30);
    hint->setName("spin");
    hint->setPosition(185, 320);
    hint->setTouchable(false);
    hint->setVisible(false);
    hint->stop();
    spin = addChild(std::move(hint));
    juggler().add(spin);
}

void MenuObjBowl::startMix() {
    mixSound = SoundMgr::getInstance().playSound(SoundMgr::SOUND_MIX, 9999);
    _mixOn = true;
    GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", true}});
}

void MenuObjBowl::stopMix() {
    SoundMgr::getInstance().stopSound(mixSound);
    mixSound.reset();
    if (!_mixOn) return;
    _mixOn = false;
    GameLog::log("loop", {{"name", SoundMgr::SOUND_MIX}, {"on", false}});
}

bool MenuObjBowl::isMixing() const {
    return SoundMgr::getInstance().isPlaying(mixSound);
}

void MenuObjBowl::setDish(DishObj* dish) {
    _dish = dish;
}

void MenuObjBowl::setSource(SourceAni* source) {
    _source = source;
}

void MenuObjBowl::init(int scene) {
    build();
    setVisible(true);
    _menu = scene == 27 ? 27 : 7;
    _sourceStep = 0;
    _spinCnt = 0;
    _sourceListening = false;
    bowlObj->init();
    juggler().removeTweens(handle1);
    handle1->setVisible(false);
    handle1->setTouchable(false);
    spin->stop();
    spin->setVisible(false);
    if (_dish) {
        _dish->init([this](int frame) { dishHandler(frame); });
        _dish->show(_menu == 7 ? 9 : 17);
        expectTray();
    }
}

void MenuObjBowl::destroy() {
    if (_source) {
        _source->destroy();
        _source->clearHandler(eng::TouchEvent::TOUCH);
        _source->setTouchable(true);
    }
    _sourceListening = false;
    stopMix();
    setVisible(false);
}

void MenuObjBowl::expectTray() {
    juggler().delayedCall(DishObj::TOUCH_DELAY, [this] {
        if (_dish->visible()) GameLog::expect("tap", {_dish->bounds(nullptr).centre()});
    });
}

void MenuObjBowl::dishHandler(int frame) {
    GameLog::expectNone();
    const int last = _menu == 7 ? 12 : 19;
    bowlObj->fill(_menu == 7 ? frame - 9 : frame - 11);
    if (frame < last) {
        juggler().delayedCall(NEXT_TRAY_DELAY, [this] {
            _dish->showNext();
            expectTray();
        });
        return;
    }
    bringSource();
}

void MenuObjBowl::bringSource() {
    if (!_source) return;
    _sourceStep = 0;
    _source->setPosition(140, 240);
    _source->init([this] { sourceHandler(); });
    _source->ani("a4");
    _source->setTouchable(false);
    _source->setAlpha(0);
    juggler().tween(_source, FADE_IN).fadeTo(1);
    juggler().delayedCall(FADE_IN, [this] { act(0); });
}

void MenuObjBowl::act(int step) {
    switch (step) {
        case 0:
        case 1:
            if (step == 0)
                _inGame->showTouchArrow(120, 100);
            else
                _inGame->showTouchArrow(90, 80);
            if (_source) {
                _sourceListening = true;
                _source->setTouchable(true);
                _source->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { touchHandler(e); });
                expectSource();
            }
            break;
        case 2:
            handle1->setX(HANDLE_PARKED);
            handle1->setVisible(true);
            juggler().tween(handle1, HANDLE_SLIDE).toX(HANDLE_X);
            juggler().delayedCall(HANDLE_SLIDE, [this] { act(3); });
            break;
        case 3:
            _spinCnt = 0;
            spin->setCurrentFrame(0);
            spin->setVisible(true);
            spin->play();
            handle1->setTouchable(true);
            expectHandle();
            break;
        case 5:
            bowlObj->fill(10);
            spin->setVisible(false);
            spin->stop();
            handle1->setTouchable(false);
            juggler().tween(handle1, HANDLE_SLIDE).toX(HANDLE_PARKED);
            juggler().delayedCall(HANDLE_SLIDE, [this] { act(6); });
            break;
        case 6:
            handle1->setVisible(false);
            _inGame->clearScene();
            break;
        default:
            break;
    }
}

void MenuObjBowl::expectSource() {
    GameLog::expect("tap", {_source->bounds(nullptr).centre()});
}

void MenuObjBowl::expectHandle() {
    StirExpect::log(*handle1, {BOWL_X + MIX_X, BOWL_Y + MIX_Y}, STIR_MOVES - _spinCnt, 50);
}

void MenuObjBowl::touchHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!_source || !_sourceListening || !te.getTouch(_source, eng::TouchPhase::Began)) return;
    _sourceListening = false;
    _source->setTouchable(false);
    _inGame->hideTouchArrow();
    GameLog::expectNone();
    int sauceStage = 9;
    if (_menu == 7) {
        _source->ani(_sourceStep == 0 ? "e4" : "e1");
        sauceStage = _sourceStep == 0 ? 4 : 5;
    } else {
        _source->ani("e4");
    }
    // Timed from the tap, not from the bottle: it runs on even if the scene clears first.
    juggler().delayedCall(SAUCE_DELAY, [this, sauceStage] { bowlObj->fill(sauceStage); });
}

void MenuObjBowl::sourceHandler() {
    if (_menu == 27) {
        act(2);
        return;
    }
    if (_sourceStep == 0) {
        _sourceStep = 1;
        _source->setPosition(90, 210);
        _source->ani("a1");
        _source->setAlpha(0);
        juggler().tween(_source, FADE_IN).fadeTo(1);
        juggler().delayedCall(FADE_IN, [this] { act(1); });
        return;
    }
    _inGame->clearScene();
}

void MenuObjBowl::actHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    // The hint keeps turning while the child stirs; it goes when the stirring is done.
    if (!handle1->touchable()) return;
    for (const eng::Touch* t : te.getTouches(handle1, eng::TouchPhase::Moved)) {
        if (!handle1->touchable()) break;  // the 140th move ends the stirring
        stirMove(*t);
    }
    // Asked without a phase: a finger taken off by leaving the app counts too.
    for (const eng::Touch* t : te.getTouches(handle1)) {
        if (t->phase != eng::TouchPhase::Ended || !handle1->touchable()) continue;
        // Leaving the app silenced the mixing; the next counted move starts it again.
        if (t->cancelled) stopMix();
        // Let go where a finger cannot take it again, the spoon comes back within reach.
        InGame::keepInReach(*handle1, handle1->bounds(nullptr).centre());
        // Let go short of the count: the rest of the stirring, from where the spoon lies now.
        expectHandle();
        break;
    }
}

void MenuObjBowl::stirMove(const eng::Touch& touch) {
    const eng::Point d = touch.movement(this);
    handle1->setPosition(handle1->x() + d.x, handle1->y() + d.y);
    const eng::Point tip = {handle1->x() - bowlObj->x(), handle1->y() - bowlObj->y()};
    if (!bowlObj->hitArea().contains(tip)) return;
    ++_spinCnt;
    SoundMgr& sound = SoundMgr::getInstance();
    if (!_mixOn) startMix();
    if (_spinCnt % 60 == 1)
        sound.playSound(eng::Random::shared().next() < 0.5 ? SoundMgr::SOUND_HOOK_IN
                                                           : SoundMgr::SOUND_HOOK_OUT);
    bowlObj->roll();
    if (_spinCnt % STIR_LOG_STEP == 0) GameLog::log("stir", {{"tool", "handle1"}, {"count", _spinCnt}});
    if (_spinCnt == STIR_MOVES) {
        stopMix();
        GameLog::expectNone();
        act(5);
    }
}
