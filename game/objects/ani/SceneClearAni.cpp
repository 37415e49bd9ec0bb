// The burst of light rays and stars of a cleared scene.
#include "game/objects/ani/SceneClearAni.h"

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
    AniMgr::stopTicking(this);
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
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the new animation on
    mgr.clock().add(_armature);
    _armature->animation().play("a1");
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SCENE_CHANGE);
}

void SceneClearAni::destroy() {
    setVisible(false);
    if (!_built) return;
    _armature->animation().stop();
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}
