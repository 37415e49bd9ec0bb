// On the cutting board, the meat of recipe 0: it drops onto the board and settles, then the knife scores its
// fat edge, one mark per tap (6 taps).
#include "game/objects/ani/MeatAni.h"

MeatAni::MeatAni(InGame* inGame, std::function<void()> callback)
    : StepAni(inGame, std::move(callback), STEPS) {}
