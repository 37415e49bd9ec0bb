// What the pouring tools on the plate share: one skeleton, its clock and its reported ends.
#include "game/objects/ani/PourAni.h"

#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/objects/ani/AniMgr.h"

PourAni::PourAni(const std::string& objectName, std::string skeleton) : _skeleton(std::move(skeleton)) {
    setName(objectName);
    setVisible(false);
}

PourAni::~PourAni() {
    if (_missingCall) eng::Juggler::main().cancel(_missingCall);
    AniMgr::stopTicking(this);
}

void PourAni::onAddedToStage() {
    build();
}

void PourAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature(_skeleton);
    arm->setName(_skeleton);
    _armature = addChild(std::move(arm));
}

void PourAni::start() {
    setVisible(true);
    _active = true;
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the next animation on
    mgr.clock().add(_armature);
    // One slot per kind: a second init replaces the handler instead of adding more.
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
}

void PourAni::ani(const std::string& name) {
    build();
    _act = name;
    eng::Juggler& juggler = eng::Juggler::main();
    if (_missingCall) juggler.cancel(_missingCall), _missingCall = 0;
    if (_armature->animation().hasAnimation(name)) {
        _armature->animation().play(name);
        return;
    }
    // An animation the skeleton has no drawing for (a sauce picture added later) still ends at once, so
    // whoever waits for it goes on; the tool keeps its pose.
    _missingCall = juggler.delayedCall(0, [this] {
        _missingCall = 0;
        if (_active) onComplete();
    });
}

void PourAni::destroy() {
    setVisible(false);
    _active = false;
    if (!_built) return;
    if (_missingCall) eng::Juggler::main().cancel(_missingCall), _missingCall = 0;
    _armature->clearHandler(eng::AnimationEvent::COMPLETE);
    _armature->clearHandler(eng::AnimationEvent::FRAME_EVENT);
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}
