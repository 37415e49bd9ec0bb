// The animated touch hint (a tapping finger) that shows the child where to touch.
#include "game/objects/ani/TouchArrowAni.h"

#include "engine/anim/Juggler.h"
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
    eng::Juggler::main().clearFrameHandler(this);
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
    eng::Juggler& j = eng::Juggler::main();
    mgr.clock().tick(j.elapsedTime());
    mgr.clock().add(_armature);
    SoundMgr::getInstance().playSound(SoundMgr::SOUND_ARROW);
    _armature->animation().play("a1");
    j.setFrameHandler(this,
                      [](double) { AniMgr::getInstance().clock().tick(eng::Juggler::main().elapsedTime()); });
}

void TouchArrowAni::destroy() {
    if (!visible()) return;
    setVisible(false);
    AniMgr::getInstance().clock().remove(_armature);
    eng::Juggler::main().clearFrameHandler(this);
}
