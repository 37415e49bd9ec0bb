// On the cutting board, the pepper shaker: it comes in, then each tap shakes pepper over the meat (3 taps).
#include "game/objects/ani/PepperAni.h"

PepperAni::PepperAni(InGame* inGame, std::function<void()> callback)
    : StepAni(inGame, std::move(callback), STEPS) {}
