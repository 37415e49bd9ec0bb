// On the cutting board, the two fillets of recipe 2 drop onto the board; no tap.
#pragma once
#include <functional>

#include "game/objects/ani/StepAni.h"

class FMeatAni : public StepAni {
public:
    static constexpr Steps STEPS = {"FMeatAni", "fmeatAni", 1, 0, 0, 0, 0, false, false, true, false};

    FMeatAni(InGame* inGame, std::function<void()> callback);
};
