// The animated touch hint (a tapping finger) that shows the child where to touch.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "game/objects/ani/ArmatureAni.h"

class TouchArrowAni : public ArmatureAni {
public:
    TouchArrowAni();

    void init();
    void destroy();
};
