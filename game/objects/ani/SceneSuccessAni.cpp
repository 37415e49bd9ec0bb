// The celebration with fireworks when a recipe is finished.
#include "game/objects/ani/SceneSuccessAni.h"

SceneSuccessAni::SceneSuccessAni() {
    setName("SceneSuccessAni");
    setVisible(false);
}

void SceneSuccessAni::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void SceneSuccessAni::init() {
    setVisible(true);
}

void SceneSuccessAni::destroy() {
    setVisible(false);
}
