// The sauce bottle: plays its squeeze animations and calls back when one ends.
#include "game/objects/ani/SourceAni.h"

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"

SourceAni::SourceAni() {
    setName("SourceAni");
    setVisible(false);
}

SourceAni::~SourceAni() {
    if (_missingCall) eng::Juggler::main().cancel(_missingCall);
    AniMgr::stopTicking(this);
}

void SourceAni::onAddedToStage() {
    build();
}

void SourceAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature("sourceAni");
    arm->setName("sourceAni");
    _armature = addChild(std::move(arm));
}

void SourceAni::init(std::function<void()> callback) {
    build();
    _callback = std::move(callback);
    setVisible(true);
    _active = true;
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the next animation on
    mgr.clock().add(_armature);
    // One slot per kind: a second init replaces the handlers instead of adding more.
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
    _armature->setHandler(eng::AnimationEvent::FRAME_EVENT,
                          [this](eng::Event& e) { onFrameEvent(eng::AnimationEvent::of(e).label); });
}

void SourceAni::ani(const std::string& name) {
    build();
    _act = name;
    eng::Juggler& juggler = eng::Juggler::main();
    if (_missingCall) juggler.cancel(_missingCall), _missingCall = 0;
    if (_armature->animation().hasAnimation(name)) {
        _armature->animation().play(name);
        return;
    }
    // A pour the skeleton has no drawing for (a sauce picture added later) still ends, so whoever waits
    // for it goes on; the bottle keeps its pose.
    _missingCall = juggler.delayedCall(0, [this] {
        _missingCall = 0;
        if (_active) onComplete();
    });
}

void SourceAni::destroy() {
    setVisible(false);
    _active = false;
    if (!_built) return;
    if (_missingCall) eng::Juggler::main().cancel(_missingCall), _missingCall = 0;
    _armature->clearHandler(eng::AnimationEvent::COMPLETE);
    _armature->clearHandler(eng::AnimationEvent::FRAME_EVENT);
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}

void SourceAni::onComplete() {
    if (_act.empty() || _act[0] != 'e') return;
    // A copy: the user may init the bottle again with another callback from inside this one.
    auto callback = _callback;
    if (callback) callback();
}

void SourceAni::onFrameEvent(const std::string& label) {
    if (label == "ssound")
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_SAUCE_WRING);
    else if (label == "cap")
        SoundMgr::getInstance().playSound(SoundMgr::SOUND_CAP_OPEN_HIGH);
}
