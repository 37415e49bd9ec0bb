// The animated touch hint (a tapping finger) that shows the child where to touch.
#include "game/objects/ani/TouchArrowAni.h"

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/manager/SoundMgr.h"
#include "game/objects/ani/AniMgr.h"

TouchArrowAni::TouchArrowAni() {
    setName("TouchArrowAni");
    setVisible(false);
    setTouchable(false);  // the hint lies over what it points at and must never take that touch
}

TouchArrowAni::~TouchArrowAni() {
    AniMgr::stopTicking(this);
}

void TouchArrowAni::onAddedToStage() {
    build();
}

void TouchArrowAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature("touchArrow");
    arm->setName("touchArrow");
    arm->setTouchable(false);
    _armature = addChild(std::move(arm));
}

void TouchArrowAni::init() {
    build();
    setVisible(true);
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the new animation on
    mgr.clock().add(_armature);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_ARROW);
    _armature->animation().play("a1");
}

void TouchArrowAni::destroy() {
    if (!visible()) return;
    setVisible(false);
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}
