// The mixing station: eggs cracked and beaten, the cutlet dipped with the tongs.
#include "game/objects/MenuObjMixMeat.h"

MenuObjMixMeat::MenuObjMixMeat(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjMixMeat");
    setVisible(false);
}

void MenuObjMixMeat::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjMixMeat::setDish(DishObj* /*dish*/) {}

void MenuObjMixMeat::setTongs(TongsObj* /*tongs*/, eng::Container* /*layer*/) {}

void MenuObjMixMeat::init(int /*variant*/) {
    setVisible(true);
}

void MenuObjMixMeat::destroy() {
    setVisible(false);
}

void MenuObjMixMeat::dishHandler(int /*frame*/) {}
