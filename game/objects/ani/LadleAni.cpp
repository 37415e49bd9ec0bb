// The ladle that pours sauce over the plated cutlet.
#include "game/objects/ani/LadleAni.h"

LadleAni::LadleAni() {
    setName("LadleAni");
    setVisible(false);
}

void LadleAni::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void LadleAni::init(std::function<void(const std::string&)> /*callback*/) {
    setVisible(true);
}

void LadleAni::ani(const std::string& /*name*/) {}

void LadleAni::destroy() {
    setVisible(false);
}
