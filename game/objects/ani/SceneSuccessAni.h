// The celebration with fireworks when a recipe is finished.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <array>
#include <string>

#include "engine/display/Container.h"

namespace eng {
class Armature;
}

class SceneSuccessAni : public eng::Container {
public:
    SceneSuccessAni();
    ~SceneSuccessAni() override;

    void init();
    void destroy();

    static constexpr int FIREWORKS = 4;
    // Seconds after init at which firework i bursts.
    static constexpr double FIREWORK_TIMES[FIREWORKS] = {0.25, 0.5, 0.75, 1.0};

    eng::Armature* armature() const { return _success; }
    eng::Armature* firework(int i) const { return _fireworks[i]; }

    void onAddedToStage() override;

private:
    void build();
    void stopAll();

    bool _built = false;
    eng::Armature* _success = nullptr;                   // "successAni"
    std::array<eng::Armature*, FIREWORKS> _fireworks{};  // "firework0".."firework3", additive
    std::string _tag;                                    // delayed bursts of this object
};
