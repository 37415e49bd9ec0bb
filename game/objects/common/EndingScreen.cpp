// The ending: the cook eats the dish, the child draws on the picture, saves it and plays again.
#include "game/objects/common/EndingScreen.h"

EndingScreen::EndingScreen(InGame* inGame, YoppaObj* yoppa, MeatObj* meat, CMeatObj* cMeat, FMeatObj* fMeat)
    : _inGame(inGame), _yoppa(yoppa), _meat(meat), _cMeat(cMeat), _fMeat(fMeat) {
    setName("EndingScreen");
    setVisible(false);
}

void EndingScreen::onAddedToStage() {
    if (_built) return;
    _built = true;
}

void EndingScreen::init(int /*kind*/) {
    setVisible(true);
}
