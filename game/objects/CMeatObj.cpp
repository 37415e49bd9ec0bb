// The plated cutlet of recipe 1 (curry): sauced, decorated and eaten bite by bite.
#include "game/objects/CMeatObj.h"

const PlatedMeatObj::Look CMeatObj::LOOK = {
    "CMeatObj", 1, {"cmeatSourceB0000", 251, 472}, {"eatCMeat0000", 75, 261}, {"cmeatSourceT0000", 174, 442},
};
