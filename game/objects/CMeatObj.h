// The plated cutlet of recipe 1 (curry): sauced, decorated and eaten bite by bite.
// The plate, sauce, decorations and eating are PlatedMeatObj's; this class gives the recipe's look.
#pragma once
#include "game/objects/PlatedMeatObj.h"

class CMeatObj : public PlatedMeatObj {
public:
    // Recipe 1, plated in scene 19.
    static const Look LOOK;

    explicit CMeatObj(InGame* inGame) : PlatedMeatObj(inGame, LOOK) {}
};
