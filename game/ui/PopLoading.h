// The loading overlay on the classic layer: a transparent backdrop and a spinner at the screen's centre.
// Calls do not nest: one destroy hides it however often it was shown.
#pragma once
#include <memory>

#include "engine/display/Container.h"

namespace eng {
class Image;
class Juggler;
class Quad;
class TextureSource;
}  // namespace eng

class PopLoading : public eng::Container {
public:
    static constexpr double SPIN_STEP_S = 0.1;    // the spinner turns one step this often...
    static constexpr float SPIN_STEP_DEG = 45.f;  // ...by this much (its ring has eight dots)

    PopLoading();
    ~PopLoading() override;

    void init();
    void destroy();

    void onAddedToStage() override;

private:
    void spin(double seconds);
    static eng::Juggler* timers();  // Main's classic-layer timers (they run while the GPU stage is paused)

    bool _built = false;
    eng::Quad* _backdrop = nullptr;
    eng::Image* _loadingImg = nullptr;
    // Its own copy of the spinner picture: classic-layer bitmaps stay when the GPU texture cache is released.
    std::unique_ptr<eng::TextureSource> _picture;
    double _spinTime = 0;  // seconds shown since the last step
};
