// The plated cutlet of recipe 2 (onion-egg-cucumber sauce): sauced, decorated and eaten bite by bite.
// The plate, sauce, decorations and eating are PlatedMeatObj's; this class gives the recipe's look.
#pragma once
#include "game/objects/PlatedMeatObj.h"

class FMeatObj : public PlatedMeatObj {
public:
    // Recipe 2, plated in scene 28.
    static const Look LOOK;

    explicit FMeatObj(InGame* inGame) : PlatedMeatObj(inGame, LOOK) {}
};
