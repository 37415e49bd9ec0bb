// The plated cutlet of recipe 0 (salad and fried potatoes): sauced, decorated and eaten bite by bite.
#include "game/objects/MeatObj.h"

MeatObj::MeatObj(InGame* inGame) : _inGame(inGame) {
    setName("MeatObj");
    setVisible(false);
}

void MeatObj::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MeatObj::setSource(SourceAni* /*source*/, LadleAni* /*ladle*/) {}

void MeatObj::init() {
    setVisible(true);
}

void MeatObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void MeatObj::destroy() {
    setVisible(false);
}

void MeatObj::setMoveEvent() {}

void MeatObj::rendering() {}

void MeatObj::removeMoveEvent() {}
