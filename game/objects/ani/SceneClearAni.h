// The burst of light rays and stars of a cleared scene.
// Built once when first added to the stage; starts hidden.
#pragma once
#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class SceneClearAni : public eng::Container {
public:
    SceneClearAni();
    ~SceneClearAni() override;

    void init();
    void destroy();

    eng::Armature* armature() const { return _armature; }

    void onAddedToStage() override;

private:
    void build();

    bool _built = false;
    eng::Armature* _armature = nullptr;  // "clearLight"
};
