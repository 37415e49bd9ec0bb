// On the cutting board, the salt shaker: it comes in, then each tap shakes salt over the meat (3 taps).
#include "game/objects/ani/SoltAni.h"

SoltAni::SoltAni(InGame* inGame, std::function<void()> callback)
    : StepAni(inGame, std::move(callback), STEPS) {}
