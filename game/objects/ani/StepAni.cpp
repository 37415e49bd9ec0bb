// A skeleton animation played in numbered steps with a tap of the child between steps.
#include "game/objects/ani/StepAni.h"

#include "engine/anim/Juggler.h"
#include "engine/input/Touch.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/app/GameLog.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"
#include "game/screens/InGame.h"

// Runs one armature through numbered animations, driven by a counter that ani() raises before each
// play. init() resets the counter, sets the event handlers and starts step 1; the end of a step
// then lands in onComplete(), which finishes, arms the tap or does nothing. An armed tap leads
// through onTouch() back to ani(). The running flag gates both events and taps; finish() and
// destroy() each lower it, but only finish() calls the callback.
StepAni::StepAni(InGame* inGame, std::function<void()> callback, const Steps& steps)
    : _inGame(inGame),
      _callBackFunc(std::move(callback)),
      _steps(steps),
      _tag(std::string(steps.name) + "#" + std::to_string(serial())) {
    setName(steps.name);
    setVisible(false);
    setTouchable(false);
    setHandler(eng::TouchEvent::TOUCH, [this](eng::Event& e) { onTouch(e); });
}

StepAni::~StepAni() {
    eng::Juggler::main().removeDelayedCalls(_tag);
    AniMgr::stopTicking(this);
}

void StepAni::onAddedToStage() {
    build();
}

void StepAni::build() {
    // Both onAddedToStage() and init() come here; whichever runs first creates the armature.
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature(_steps.skeleton);
    arm->setName(_steps.skeleton);
    _armature = addChild(std::move(arm));
}

eng::Point StepAni::arrowPoint() const {
    // With the flag set, a wrapper at (100, 200) and an arrow of (30, -10) give (130, 190);
    // without it the arrow's numbers are the point itself.
    if (_steps.arrowFromPosition) return {x() + _steps.arrowX, y() + _steps.arrowY};
    return {_steps.arrowX, _steps.arrowY};
}

bool StepAni::armedAfter(int step) const {
    // With firstArmed 2 and lastArmed 4, the ends of steps 2, 3 and 4 arm the tap; a firstArmed of
    // 0 turns arming off whatever lastArmed holds.
    return _steps.firstArmed > 0 && step >= _steps.firstArmed && step <= _steps.lastArmed;
}

void StepAni::init() {
    build();
    setVisible(true);
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the new animation on
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
    if (_steps.frameSounds) {
        _armature->setHandler(eng::AnimationEvent::FRAME_EVENT, [](eng::Event& e) {
            const std::string& label = eng::AnimationEvent::of(e).label;
            if (label == "drop") SoundMgr::getInstance().playSound(SoundMgr::SOUND_ppok_LOW);
            if (label == "knife") SoundMgr::getInstance().playSound(SoundMgr::SOUND_ppong_low);
        });
    }
    if (_steps.bodyLeadsIn) {
        eng::Armature* body = _armature->bone("body")->childArmature();
        // Step 1 begins: the meat on the board plays its own lead-in, and its end brings step 2.
        _armature->setHandler(eng::AnimationEvent::START, [this, body](eng::Event&) {
            if (_running && _n == 1) body->animation().play("a1");
        });
        body->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) {
            // The counter is 2 once ani() has run, so a further end of the body's animation moves
            // nothing on.
            if (_running && _n == 1) ani();
        });
    }
    mgr.clock().add(_armature);
    _touchFlag = false;
    _n = 0;
    // Set before ani(), because the handlers above ignore events while it is false.
    _running = true;
    ani();
    setTouchable(true);
}

void StepAni::ani() {
    ++_n;
    _armature->animation().play("a" + std::to_string(_n));
    if (!_steps.shakeSounds) return;
    if (_n == 2) {
        eng::Juggler::main().delayedCall(
            SHAKE_SOUND_DELAY, [] { SoundMgr::getInstance().playSound(SoundMgr::SOUND_PEPPER); }, _tag);
    } else if (_n == 3 || _n == 4) {
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_PEPPER);
    }
}

void StepAni::onComplete() {
    if (!_running) return;
    // Tested ahead of arming, so the last step finishes even when it lies within the armed range.
    if (_n == _steps.last) {
        finish();
        return;
    }
    // A step that neither finishes nor arms waits for another caller of ani(), such as the end of
    // the body's lead-in.
    if (!armedAfter(_n)) return;
    _touchFlag = true;
    const eng::Point p = arrowPoint();
    GameLog::expect("tap", {p});
    eng::Juggler::main().delayedCall(
        ARROW_DELAY, [this, p] { _inGame->showTouchArrow(p.x, p.y, 0, 0); }, ARROW_CALLS);
}

void StepAni::onTouch(eng::Event& event) {
    auto& te = static_cast<eng::TouchEvent&>(event);
    if (!te.getTouch(this, eng::TouchPhase::Began)) return;
    if (!_running || !_touchFlag) return;  // a tap while a step plays is not remembered
    // Lowered before the next step starts, so a second tap has no effect until onComplete() arms
    // again.
    _touchFlag = false;
    eng::Juggler::main().removeDelayedCalls(ARROW_CALLS);
    _inGame->hideTouchArrow(0);
    GameLog::expectNone();
    ani();
}

void StepAni::finish() {
    _running = false;
    _touchFlag = false;
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
    _armature->clearHandlers();
    if (_steps.bodyLeadsIn) _armature->bone("body")->childArmature()->clearHandlers();
    setTouchable(false);
    // Comes last, with the state already settled: nothing here touches the wrapper after the
    // callback.
    if (_callBackFunc) _callBackFunc();
}

void StepAni::destroy() {
    setVisible(false);
    // Normally the last step has ended long before; a wrapper hidden while it still plays stops where
    // it is, so it never calls back into a scene that is already over.
    if (!_running) return;
    _running = false;
    _touchFlag = false;
    eng::Juggler::main().removeDelayedCalls(_tag);
    eng::Juggler::main().removeDelayedCalls(ARROW_CALLS);
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
    setTouchable(false);
}
