// The animated touch hint (a tapping finger) that shows the child where to touch.
#include "game/objects/ani/TouchArrowAni.h"

#include "engine/skeleton/Armature.h"
#include "game/manager/SoundMgr.h"

// The hint lies over what it points at and must never take that touch.
TouchArrowAni::TouchArrowAni() : ArmatureAni("TouchArrowAni", "touchArrow", false) {}

void TouchArrowAni::init() {
    build();
    startClock();
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_ARROW);
    armature()->animation().play("a1");
}

void TouchArrowAni::destroy() {
    if (!visible()) return;
    setVisible(false);
    stopClock();
}
