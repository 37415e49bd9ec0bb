// The celebration with fireworks when a recipe is finished.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class SceneSuccessAni : public eng::Container {
public:
    SceneSuccessAni();

    void init();
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
