// On the cutting board, the pepper shaker: it comes in, then each tap shakes pepper over the meat (3 taps).
#pragma once
#include <functional>

#include "game/objects/ani/StepAni.h"

class PepperAni : public StepAni {
public:
    static constexpr Steps STEPS = {"PepperAni", "pepperAni", 4, 1, 3, 295, -180, true, false, false, true};

    PepperAni(InGame* inGame, std::function<void()> callback);
};
