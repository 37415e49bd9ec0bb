// The black wipe that opens every scene and swallows touches while it is up.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class EffectChange : public eng::Container {
public:
    EffectChange();

    void init();
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
