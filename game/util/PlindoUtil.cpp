// Stateless helpers: the capture of the GPU picture into a bitmap.
#include "game/util/PlindoUtil.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/display/Stage.h"
#include "engine/render/Renderer.h"

eng::Bitmap PlindoUtil::captureStage(eng::Stage& stage, int x, int y, int width, int height) {
    eng::Bitmap out(std::max(width, 0), std::max(height, 0), 0xFFFFFFFF);
    eng::Application* app = eng::Application::instance();
    if (!app || out.empty()) return out;
    // The back buffer is redrawn from scratch by the next frame, so drawing the stage unscaled into it here
    // disturbs nothing on screen.
    eng::Renderer& renderer = app->renderer();
    renderer.beginFrame(stage.backgroundColor());
    renderer.render(stage, eng::Matrix());
    const eng::Bitmap viewport = renderer.capture();
    // Only the part of the region that the viewport holds is copied; the rest stays white.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, viewport.width()), y1 = std::min(y + height, viewport.height());
    if (x1 <= x0) return out;
    for (int row = y0; row < y1; ++row)
        std::memcpy(
            out.data() + static_cast<size_t>(row - y) * out.pitch() + static_cast<size_t>(x0 - x) * 4,
            viewport.data() + static_cast<size_t>(row) * viewport.pitch() + static_cast<size_t>(x0) * 4,
            static_cast<size_t>(x1 - x0) * 4);
    return out;
}
