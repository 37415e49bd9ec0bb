// On the cutting board, the meat of recipe 1: it drops onto the board and opens like a book, then the knife
// scores it, one mark per tap (7 taps).
#include "game/objects/ani/CMeatAni.h"

CMeatAni::CMeatAni(InGame* inGame, std::function<void()> callback)
    : StepAni(inGame, std::move(callback), STEPS) {}
