// The plated cutlet of recipe 2 (onion-egg-cucumber sauce): sauced, decorated and eaten bite by bite.
#include "game/objects/FMeatObj.h"

FMeatObj::FMeatObj(InGame* inGame) : _inGame(inGame) {
    setName("FMeatObj");
    setVisible(false);
}

void FMeatObj::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void FMeatObj::setSource(SourceAni* /*source*/, LadleAni* /*ladle*/) {}

void FMeatObj::init() {
    setVisible(true);
}

void FMeatObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void FMeatObj::destroy() {
    setVisible(false);
}

void FMeatObj::setMoveEvent() {}

void FMeatObj::rendering() {}

void FMeatObj::removeMoveEvent() {}
