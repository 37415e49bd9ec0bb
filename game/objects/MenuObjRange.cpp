// The gas range: the knob is held for 31 frame-handler calls to light the burner, then the pot plays on.
#include "game/objects/MenuObjRange.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/anim/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureAtlas.h"
#include "game/app/Assets.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/PotObj.h"

namespace {

std::unique_ptr<eng::MovieClip> clip(const std::string& prefix, float x, float y, float fps = 12) {
    auto frames = Assets::getAtlas3().textures(prefix);
    if (frames.empty()) throw std::runtime_error("MenuObjRange: the atlas has no \"" + prefix + "\" frames");
    auto c = std::make_unique<eng::MovieClip>(std::move(frames), fps);
    c->setName(prefix);
    c->stop();
    c->setPosition(x, y);
    return c;
}

constexpr double HOLD_SECONDS = 0.8;  // what the expect line asks for: comfortably past the 31 calls

}  // namespace

MenuObjRange::MenuObjRange(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjRange");
    setVisible(false);
    _holding.reserve(20);  // a list with room for every finger: a press allocates nothing
    // The pot exists from the start so the kitchen can hand it its props before anything is drawn.
    potObj = addChild(std::make_unique<PotObj>(inGame, this));
}

MenuObjRange::~MenuObjRange() {
    eng::Juggler::main().clearFrameHandler(this);
}

void MenuObjRange::onAddedToStage() {
    build();
}

void MenuObjRange::build() {
    if (_built) return;
    _built = true;
    eng::TextureAtlas& atlas = Assets::getAtlas3();
    auto range = std::make_unique<eng::Image>(atlas.texture("gasRange0000"));
    range->setName("gasRange");
    range->setPosition(0, 273);
    range->setTouchable(false);
    gasRange = addChildAt(std::move(range), 0);
    burner = addChildAt(clip("burner", 40, 290), 1);
    burner->setTouchable(false);
    power = addChildAt(clip("power", 350, 616), 2);
    power->setTouchable(false);
    power->setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { powerHandler(e); });
    finger = addChild(clip("finger", 243, 566, FINGER_FPS));
    finger->setTouchable(false);
    finger->setVisible(false);
    // The fingertip rests on the knob a while in its pressing frame, so the hint reads as "hold".
    if (finger->numFrames() > FINGER_PRESS_FRAME)
        finger->setFrameDuration(FINGER_PRESS_FRAME, FINGER_PRESS_TIME);
}

void MenuObjRange::setDish(DishObj* dish) {
    potObj->setDish(dish);
}

void MenuObjRange::setTongs(TongsObj* tongs, eng::Container* layer) {
    potObj->setTongs(tongs, layer);
}

void MenuObjRange::init(int scene) {
    build();
    _nowMenu = scene;
    setVisible(true);
    eng::Juggler& j = eng::Juggler::main();
    j.clearFrameHandler(this);
    j.remove(finger);
    finger->stop();
    finger->setVisible(false);
    power->setTouchable(false);
    power->setCurrentFrame(0);
    burner->setCurrentFrame(0);
    _powerCnt = 0;
    _lit = false;
    potObj->init();
    potObj->ready(scene);
}

void MenuObjRange::destroy() {
    eng::Juggler& j = eng::Juggler::main();
    setVisible(false);
    // The knob waits for nothing once the scene has gone.
    power->setTouchable(false);
    j.clearFrameHandler(this);
    j.remove(finger);
    potObj->destroy();
}

void MenuObjRange::ready(int action) {
    if (action != POWER) return;
    _powerCnt = 0;
    finger->setCurrentFrame(0);
    finger->setVisible(true);
    finger->play();
    eng::Juggler::main().add(finger);
    power->setTouchable(true);
    _holding.clear();
    expectHold();
}

void MenuObjRange::expectHold() {
    const eng::Point centre = power->localToGlobal({power->textureWidth() / 2, power->textureHeight() / 2});
    GameLog::expect("hold", {centre}, HOLD_SECONDS);
}

void MenuObjRange::powerHandler(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!power->touchable()) return;
    // Asked without a phase: a finger taken off by leaving the app lets go of the knob too.
    bool letGo = false;
    for (const eng::Touch* t : te.getTouches(power)) {
        const auto held = std::find(_holding.begin(), _holding.end(), t->id);
        if (t->phase == eng::TouchPhase::Began && held == _holding.end()) _holding.push_back(t->id);
        if (t->phase == eng::TouchPhase::Ended && held != _holding.end()) {
            _holding.erase(held);
            letGo = true;
        }
    }
    if (letGo && _holding.empty()) {
        stopHolding();
        return;
    }
    if (te.getTouch(power, eng::TouchPhase::Began)) {
        eng::Juggler& j = eng::Juggler::main();
        // The hint goes for good: a second press does not bring it back.
        finger->setVisible(false);
        finger->stop();
        j.remove(finger);
        if (!j.hasFrameHandler(this)) j.setFrameHandler(this, [this](double) { powerEnterHandler(); });
        SoundMgr& sound = SoundMgr::getInstance();
        sound.stopSound(_powerSound);
        _powerSound = sound.playSound(SoundMgr::SOUND_BURNER_ON);
        return;
    }
}

void MenuObjRange::stopHolding() {
    power->setCurrentFrame(0);
    _powerCnt = 0;
    _holding.clear();
    eng::Juggler& j = eng::Juggler::main();
    if (!j.hasFrameHandler(this)) return;
    j.clearFrameHandler(this);
    SoundMgr::getInstance().stopSound(_powerSound);
    _powerSound.reset();
    // Let go too early: the knob waits to be held again.
    if (power->touchable()) expectHold();
}

bool MenuObjRange::burnerSoundPlaying() const {
    return SoundMgr::getInstance().isPlaying(_powerSound);
}

void MenuObjRange::powerEnterHandler() {
    if (power->currentFrame() < KNOB_TURNED) power->setCurrentFrame(power->currentFrame() + 1);
    if (_powerCnt == LIGHT_AT) {
        power->setTouchable(false);
        eng::Juggler::main().clearFrameHandler(this);
        burner->setCurrentFrame(1);
        _lit = true;
        GameLog::log("burner", {{"lit", true}});
        GameLog::expectNone();
        potObj->nextAct();
    }
    ++_powerCnt;
}
