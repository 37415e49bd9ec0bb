// The burst of light rays and stars of a cleared scene.
#include "game/objects/ani/SceneClearAni.h"

#include "engine/skeleton/Armature.h"
#include "game/manager/SoundMgr.h"

// A celebration over the station: the station below keeps its touches.
SceneClearAni::SceneClearAni() : ArmatureAni("SceneClearAni", "clearLight", false) {}

void SceneClearAni::onBuilt() {
    armature()->setHandler(eng::AnimationEvent::COMPLETE, [this](eng::Event&) { destroy(); });
}

void SceneClearAni::init() {
    build();
    startClock();
    armature()->animation().play("a1");
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_SCENE_CHANGE);
}

void SceneClearAni::destroy() {
    setVisible(false);
    if (!built()) return;
    armature()->animation().stop();
    stopClock();
}
