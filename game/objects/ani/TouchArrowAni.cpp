// The animated touch hint (a tapping finger) that shows the child where to touch.
#include "game/objects/ani/TouchArrowAni.h"

TouchArrowAni::TouchArrowAni() {
    setName("TouchArrowAni");
    setVisible(false);
}

void TouchArrowAni::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void TouchArrowAni::init() {
    setVisible(true);
}

void TouchArrowAni::destroy() {
    setVisible(false);
}
