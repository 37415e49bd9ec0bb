// What the pouring tools on the plate share: one skeleton, its clock and its reported ends.
#include "game/objects/ani/PourAni.h"

#include <utility>

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"

PourAni::PourAni(const std::string& objectName, std::string skeleton)
    : ArmatureAni(objectName, std::move(skeleton)) {}

PourAni::~PourAni() {
    if (_missingCall) eng::Juggler::main().cancel(_missingCall);
}

void PourAni::start() {
    _active = true;
    startClock();
    // One slot per kind: a second init replaces the handler instead of adding more.
    armature()->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { onComplete(); });
}

void PourAni::ani(const std::string& name) {
    build();
    _act = name;
    eng::Juggler& juggler = eng::Juggler::main();
    if (_missingCall) juggler.cancel(_missingCall), _missingCall = 0;
    if (armature()->animation().hasAnimation(name)) {
        armature()->animation().play(name);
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
    if (!built()) return;
    if (_missingCall) eng::Juggler::main().cancel(_missingCall), _missingCall = 0;
    armature()->clearHandler(eng::AnimationEvent::COMPLETE);
    armature()->clearHandler(eng::AnimationEvent::FRAME_EVENT);
    stopClock();
}
