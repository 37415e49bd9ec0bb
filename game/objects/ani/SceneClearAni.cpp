// The burst of light rays and stars of a cleared scene.
#include "game/objects/ani/SceneClearAni.h"

SceneClearAni::SceneClearAni() {
    setName("SceneClearAni");
    setVisible(false);
}

void SceneClearAni::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void SceneClearAni::init() {
    setVisible(true);
}

void SceneClearAni::destroy() {
    setVisible(false);
}
