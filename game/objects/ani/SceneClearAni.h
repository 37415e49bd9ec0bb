// The burst of light rays and stars of a cleared scene.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "game/objects/ani/ArmatureAni.h"

class SceneClearAni : public ArmatureAni {
public:
    SceneClearAni();

    void init();
    void destroy();

private:
    void onBuilt() override;
};
