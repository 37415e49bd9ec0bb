// The ladle that pours sauce over the plated cutlet; reports the name of every animation that ends.
#include "game/objects/ani/LadleAni.h"

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/objects/ani/AniMgr.h"

LadleAni::LadleAni() {
    setName("LadleAni");
    setVisible(false);
}

LadleAni::~LadleAni() {
    if (_missingCall) eng::Juggler::main().cancel(_missingCall);
    AniMgr::stopTicking(this);
}

void LadleAni::onAddedToStage() {
    build();
}

void LadleAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature("ladleAni");
    arm->setName("ladleAni");
    _armature = addChild(std::move(arm));
}

void LadleAni::init(std::function<void(const std::string&)> callback) {
    build();
    _callback = std::move(callback);
    setVisible(true);
    _active = true;
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the next animation on
    mgr.clock().add(_armature);
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
}

void LadleAni::ani(const std::string& name) {
    build();
    _act = name;
    eng::Juggler& juggler = eng::Juggler::main();
    if (_missingCall) juggler.cancel(_missingCall), _missingCall = 0;
    if (_armature->animation().hasAnimation(name)) {
        _armature->animation().play(name);
        return;
    }
    // An animation the skeleton lacks ends at once, so the plated cutlet never waits forever.
    _missingCall = juggler.delayedCall(0, [this] {
        _missingCall = 0;
        if (_active) onComplete();
    });
}

void LadleAni::destroy() {
    setVisible(false);
    _active = false;
    if (!_built) return;
    if (_missingCall) eng::Juggler::main().cancel(_missingCall), _missingCall = 0;
    _armature->clearHandler(eng::AnimationEvent::COMPLETE);
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}

void LadleAni::onComplete() {
    // A copy: the user may init the ladle again from inside its callback.
    auto callback = _callback;
    const std::string name = _act;
    if (callback) callback(name);
}
