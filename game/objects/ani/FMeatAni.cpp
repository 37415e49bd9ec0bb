// On the cutting board, the two fillets of recipe 2 drop onto the board; no tap.
#include "game/objects/ani/FMeatAni.h"

FMeatAni::FMeatAni(InGame* inGame, std::function<void()> callback)
    : StepAni(inGame, std::move(callback), STEPS) {}
