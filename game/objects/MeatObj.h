// The plated cutlet of recipe 0 (salad and fried potatoes): sauced, decorated and eaten bite by bite.
// The plate, sauce, decorations and eating are PlatedMeatObj's; this class gives the recipe's look.
#pragma once
#include "game/objects/PlatedMeatObj.h"

class MeatObj : public PlatedMeatObj {
public:
    // Recipe 0, plated in scene 10.
    static const Look LOOK;

    explicit MeatObj(InGame* inGame) : PlatedMeatObj(inGame, LOOK) {}
};
