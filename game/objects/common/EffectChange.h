// The black wipe that opens every scene and swallows touches while it is up.
// Built once when first added to the stage; starts hidden.
#pragma once
#include <cstdint>

#include "engine/display/Container.h"

namespace eng {
class Quad;
}

class EffectChange : public eng::Container {
public:
    EffectChange();
    ~EffectChange() override;

    void init();
    void destroy();

    static constexpr double FADE_TIME = 0.3;

    void onAddedToStage() override;

private:
    void build();

    bool _built = false;
    eng::Quad* _black = nullptr;  // "black": 480 x 800, takes (and drops) every touch while shown
    std::uint64_t _hideCall = 0;
};
