// The plated cutlet of recipe 1 (curry): sauced, decorated and eaten bite by bite.
#include "game/objects/CMeatObj.h"

CMeatObj::CMeatObj(InGame* inGame) : _inGame(inGame) {
    setName("CMeatObj");
    setVisible(false);
}

void CMeatObj::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void CMeatObj::setSource(SourceAni* /*source*/, LadleAni* /*ladle*/) {}

void CMeatObj::init() {
    setVisible(true);
}

void CMeatObj::setDeco(const std::string& /*name*/, int /*index*/) {}

void CMeatObj::destroy() {
    setVisible(false);
}

void CMeatObj::setMoveEvent() {}

void CMeatObj::rendering() {}

void CMeatObj::removeMoveEvent() {}
