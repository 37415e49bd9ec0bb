// The animated touch hint (a tapping finger) that shows the child where to touch.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

class TouchArrowAni : public eng::Container {
public:
    TouchArrowAni();

    void init();
    void destroy();

    void onAddedToStage() override;

private:
    bool _built = false;
};
