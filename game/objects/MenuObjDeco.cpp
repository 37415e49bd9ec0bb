// The decoration menu of the plating scenes: a scrolling strip of decoration groups.
#include "game/objects/MenuObjDeco.h"

MenuObjDeco::MenuObjDeco(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjDeco");
    setVisible(false);
}

void MenuObjDeco::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjDeco::init(int /*scene*/) {
    setVisible(true);
}

void MenuObjDeco::show() {
    setVisible(true);
}

void MenuObjDeco::hide() {
    setVisible(false);
}

void MenuObjDeco::destroy() {
    setVisible(false);
}
