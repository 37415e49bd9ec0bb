// The celebration with fireworks when a recipe is finished.
#include "game/objects/ani/SceneSuccessAni.h"

#include <string>

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"

namespace {
// Plays one celebration skeleton with four fireworks that burst over it a quarter of a second
// apart. The armatures are built once and kept; init puts them on the shared skeleton clock,
// starts the main animation and queues the bursts on the juggler. The end of the main animation
// calls destroy, which undoes all this and leaves the object ready for another init. The queued
// bursts share one tag, by which they are cancelled together.
struct Place {
    float x, y;
};
constexpr Place FIREWORK_PLACES[SceneSuccessAni::FIREWORKS] = {
    {-140, -130}, {140, 178}, {-129, 124}, {103, -71}};
constexpr float FIREWORK_SCALE = 1.5f;
}  // namespace

SceneSuccessAni::SceneSuccessAni() : _tag("SceneSuccessAni#" + std::to_string(serial())) {
    setName("SceneSuccessAni");
    setVisible(false);
    setTouchable(false);  // the plate below keeps its touches during the celebration
}

SceneSuccessAni::~SceneSuccessAni() {
    // The queued bursts hold bare pointers to the firework children and the ticking is registered
    // under this object, so both must end with it.
    eng::Juggler::main().removeDelayedCalls(_tag);
    AniMgr::stopTicking(this);
}

void SceneSuccessAni::onAddedToStage() {
    build();
}

void SceneSuccessAni::build() {
    if (_built) return;
    _built = true;
    const eng::SkeletonFactory& factory = AniMgr::getInstance().getFactory();
    auto success = factory.buildArmature("successAni");
    success->setName("successAni");
    success->setTouchable(false);
    _success = addChild(std::move(success));
    // Ends the celebration without help from its user; a burst still waiting at that moment is
    // dropped.
    _success->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { destroy(); });
    for (int i = 0; i < FIREWORKS; ++i) {
        auto fw = factory.buildArmature("fireworkAni");
        fw->setName("firework" + std::to_string(i));
        fw->setTouchable(false);
        fw->setBlendMode(eng::BlendMode::Add);
        fw->setScale(FIREWORK_SCALE);
        fw->setPosition(FIREWORK_PLACES[i].x, FIREWORK_PLACES[i].y);
        fw->setVisible(false);
        _fireworks[i] = addChild(std::move(fw));
    }
}

void SceneSuccessAni::init() {
    build();
    eng::Juggler& j = eng::Juggler::main();
    // Without this, an init 0.6 s into a running celebration would keep the old bursts due at 0.75
    // and 1.0, and they would go off 0.15 and 0.4 s into the new one.
    j.removeDelayedCalls(_tag);
    setVisible(true);
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the new animation on
    _success->animation().play("a1");
    mgr.clock().add(_success);
    for (eng::Armature* fw : _fireworks) {
        fw->setVisible(false);
        fw->animation().stop();
        // Already on the clock while hidden and stopped, so a burst only has to show the firework
        // and play it.
        mgr.clock().add(fw);
    }
    SoundMgr& sound = SoundMgr::getInstance();
    sound.playSound(SoundMgr::SOUND_COOK_COMPLETE);
    sound.playSound(SoundMgr::SOUND_CLAPPING);
    sound.playCSound(SoundMgr::C_YOPPA_LAUGH);
    for (int i = 0; i < FIREWORKS; ++i) {
        eng::Armature* fw = _fireworks[i];
        j.delayedCall(
            FIREWORK_TIMES[i],
            [fw] {
                fw->setVisible(true);
                fw->animation().play("a1");
            },
            _tag);
    }
}

void SceneSuccessAni::stopAll() {
    // destroy may come before anything was built, when the armature pointers are still null.
    if (!_built) return;
    eng::WorldClock& clock = AniMgr::getInstance().clock();
    _success->animation().stop();
    clock.remove(_success);
    for (eng::Armature* fw : _fireworks) {
        fw->animation().stop();
        clock.remove(fw);
    }
}

void SceneSuccessAni::destroy() {
    // A stopped celebration must not burst a late firework.
    eng::Juggler::main().removeDelayedCalls(_tag);
    AniMgr::stopTicking(this);
    stopAll();
    setVisible(false);
}
