// The animated touch hint (a tapping finger) that shows the child where to touch.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class TouchArrowAni : public eng::Container {
public:
    TouchArrowAni();
    ~TouchArrowAni() override;

    void init();
    void destroy();

    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

private:
    void build();

    bool _built = false;
    eng::Armature* _armature = nullptr;  // "touchArrow"
};
