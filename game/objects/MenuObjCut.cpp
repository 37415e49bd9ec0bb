// The cutting station: the scripts of every cutting scene on the board.
#include "game/objects/MenuObjCut.h"

MenuObjCut::MenuObjCut(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjCut");
    setVisible(false);
}

void MenuObjCut::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjCut::init(int /*scene*/) {
    setVisible(true);
}

void MenuObjCut::destroy() {
    setVisible(false);
}
