// The decoration popup: a dimmed kitchen with one group of decoration icons and a back button.
#include "game/objects/DisplayObj.h"

DisplayObj::DisplayObj(InGame* inGame) : _inGame(inGame) {
    setName("DisplayObj");
    setVisible(false);
}

void DisplayObj::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void DisplayObj::init(int /*group*/) {
    setVisible(true);
}

void DisplayObj::destroy() {
    setVisible(false);
}
