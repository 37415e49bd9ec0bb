// A potato piece frying in the pot (scene 9 fries eight of them).
#pragma once
#include "game/objects/FryObj.h"

class FryObjPotato : public FryObj {
public:
    // index: which of the eight pieces (names "potato0" to "potato7").
    FryObjPotato(InGame* inGame, Place place, int index);
};
