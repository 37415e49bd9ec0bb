// The black wipe that opens every scene and swallows touches while it is up.
#include "game/objects/common/EffectChange.h"

EffectChange::EffectChange() {
    setName("EffectChange");
    setVisible(false);
}

void EffectChange::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void EffectChange::init() {
    setVisible(true);
}

void EffectChange::destroy() {
    setVisible(false);
}
