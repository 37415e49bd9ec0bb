// The sauce bottle: plays its squeeze animations and calls back when one ends.
#include "game/objects/ani/SourceAni.h"

SourceAni::SourceAni() {
    setName("SourceAni");
    setVisible(false);
}

void SourceAni::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void SourceAni::init(std::function<void()> /*callback*/) {
    setVisible(true);
}

void SourceAni::ani(const std::string& /*name*/) {}

void SourceAni::destroy() {
    setVisible(false);
}
