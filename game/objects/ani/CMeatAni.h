// On the cutting board, the meat of recipe 1: it drops onto the board and opens like a book, then the knife
// scores it, one mark per tap (7 taps).
#pragma once
#include <functional>

#include "game/objects/ani/StepAni.h"

class CMeatAni : public StepAni {
public:
    static constexpr Steps STEPS = {"CMeatAni", "cmeatAni", 9, 2, 8, 230, 370, false, true, true, false};

    CMeatAni(InGame* inGame, std::function<void()> callback);
};
