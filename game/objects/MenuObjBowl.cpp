// The sauce bowl station: the salad dressing and the onion-egg-cucumber sauce.
#include "game/objects/MenuObjBowl.h"

MenuObjBowl::MenuObjBowl(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjBowl");
    setVisible(false);
}

void MenuObjBowl::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjBowl::setDish(DishObj* /*dish*/) {}

void MenuObjBowl::setSource(SourceAni* /*source*/) {}

void MenuObjBowl::init(int /*scene*/) {
    setVisible(true);
}

void MenuObjBowl::destroy() {
    setVisible(false);
}

void MenuObjBowl::dishHandler(int /*frame*/) {}
