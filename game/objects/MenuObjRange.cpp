// The gas range with its burner; it owns the pot where things fry.
#include "game/objects/MenuObjRange.h"

MenuObjRange::MenuObjRange(InGame* inGame) : _inGame(inGame) {
    setName("MenuObjRange");
    setVisible(false);
}

void MenuObjRange::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void MenuObjRange::setDish(DishObj* /*dish*/) {}

void MenuObjRange::setTongs(TongsObj* /*tongs*/, eng::Container* /*layer*/) {}

void MenuObjRange::init(int /*scene*/) {
    setVisible(true);
}

void MenuObjRange::destroy() {
    setVisible(false);
}

void MenuObjRange::ready(int /*action*/) {}
