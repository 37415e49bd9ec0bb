// A cutlet frying in the pot, one per recipe (kind 0, 1, 2), all at (240, 350) unturned.
#pragma once
#include "game/objects/FryObj.h"

class FryObjMeat : public FryObj {
public:
    // kind: the recipe (0 "fryMeat", 1 "fryCMeat", 2 "fryFMeat").
    FryObjMeat(InGame* inGame, Place place, int kind);

    int kind() const { return _kind; }

private:
    int _kind;
};
