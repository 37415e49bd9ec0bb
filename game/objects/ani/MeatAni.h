// On the cutting board, the meat of recipe 0: it drops onto the board and settles, then the knife scores its
// fat edge, one mark per tap (6 taps).
#pragma once
#include <functional>

#include "game/objects/ani/StepAni.h"

class MeatAni : public StepAni {
public:
    static constexpr Steps STEPS = {"MeatAni", "meatAni", 8, 2, 7, 250, 400, false, true, true, false};

    MeatAni(InGame* inGame, std::function<void()> callback);
};
