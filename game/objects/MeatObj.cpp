// The plated cutlet of recipe 0 (salad and fried potatoes): sauced, decorated and eaten bite by bite.
#include "game/objects/MeatObj.h"

const PlatedMeatObj::Look MeatObj::LOOK = {
    "MeatObj", 0, {"meatSourceB0000", 208, 502}, {"eatMeat0000", 48, 234}, {"meatSourceT0000", 200, 435},
};
