// The breading station: flour and crumbs on the cutlet.
#include "game/objects/MenuObjBatter.h"

MenuObjBatter::MenuObjBatter(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjBatter");
    setVisible(false);
}

void MenuObjBatter::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjBatter::setDish(DishObj* /*dish*/) {}

void MenuObjBatter::init(int /*variant*/) {
    setVisible(true);
}

void MenuObjBatter::destroy() {
    setVisible(false);
}

void MenuObjBatter::dishHandler(int /*frame*/) {}
