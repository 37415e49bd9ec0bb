// The plated cutlet of recipe 2 (onion-egg-cucumber sauce): sauced, decorated and eaten bite by bite.
#include "game/objects/FMeatObj.h"

const PlatedMeatObj::Look FMeatObj::LOOK = {
    "FMeatObj", 2, {nullptr, 0, 0}, {"eatFMeat0000", 46, 245}, {"fmeatSourceT0000", 219, 447},
};
