// An object that shows one skeleton, ticked by the shared skeleton clock while it plays.
#include "game/objects/ani/ArmatureAni.h"

#include <utility>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine/skeleton/WorldClock.h"
#include "game/objects/ani/AniMgr.h"

ArmatureAni::ArmatureAni(const std::string& objectName, std::string skeleton, bool touchable)
    : _touchable(touchable), _skeleton(std::move(skeleton)) {
    setName(objectName);
    setVisible(false);
    if (!touchable) setTouchable(false);
}

ArmatureAni::~ArmatureAni() {
    AniMgr::stopTicking(this);
}

void ArmatureAni::onAddedToStage() {
    build();
}

void ArmatureAni::build() {
    if (_built) return;
    _built = true;
    auto arm = AniMgr::getInstance().getFactory().buildArmature(_skeleton);
    arm->setName(_skeleton);
    if (!_touchable) arm->setTouchable(false);
    _armature = addChild(std::move(arm));
    onBuilt();
}

void ArmatureAni::startClock() {
    setVisible(true);
    AniMgr& mgr = AniMgr::getInstance();
    mgr.startTicking(this);  // first, so the time nobody ticked does not push the next animation on
    mgr.clock().add(_armature);
}

void ArmatureAni::stopClock() {
    AniMgr::getInstance().clock().remove(_armature);
    AniMgr::stopTicking(this);
}
