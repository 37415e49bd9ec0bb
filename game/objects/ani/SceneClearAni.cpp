// The burst of light rays and stars of a cleared scene.
#include "game/objects/ani/SceneClearAni.h"

#include "engine/anim/Juggler.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"

SceneClearAni::SceneClearAni() {
    setName("SceneClearAni");
    setVisible(false);
    setTouchable(false);  // a celebration over the station: the station below keeps its touches
}

SceneClearAni::~SceneClearAni() {
    eng::Juggler::main().clearFrameHandler(this);
}

void SceneClearAni::onAddedToStage() {
    build();
}

void SceneClearAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature("clearLight");
    arm->setName("clearLight");
    arm->setTouchable(false);
    _armature = addChild(std::move(arm));
    _armature->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { destroy(); });
}

void SceneClearAni::init() {
    build();
    setVisible(true);
    AniMgr& mgr = AniMgr::getInstance();
    eng::Juggler& j = eng::Juggler::main();
    mgr.clock().tick(j.elapsedTime());
    mgr.clock().add(_armature);
    _armature->animation().play("a1");
    j.setFrameHandler(this,
                      [](double) { AniMgr::getInstance().clock().tick(eng::Juggler::main().elapsedTime()); });
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SCENE_CHANGE);
}

void SceneClearAni::destroy() {
    setVisible(false);
    if (!_built) return;
    _armature->animation().stop();
    AniMgr::getInstance().clock().remove(_armature);
    eng::Juggler::main().clearFrameHandler(this);
}
