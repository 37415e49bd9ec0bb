// The burst of light rays and stars of a cleared scene.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class SceneClearAni : public eng::Container {
public:
    SceneClearAni();

    void init();
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
