// On the cutting board, the salt shaker: it comes in, then each tap shakes salt over the meat (3 taps).
#pragma once
#include <functional>

#include "game/objects/ani/StepAni.h"

class SoltAni : public StepAni {
public:
    static constexpr Steps STEPS = {"SoltAni", "soltAni", 4, 1, 3, 270, -190, true, false, false, true};

    SoltAni(InGame* inGame, std::function<void()> callback);
};
