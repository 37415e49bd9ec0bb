// Stateless helpers: the capture of the GPU picture into a bitmap.
#include "game/util/PlindoUtil.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderTexture.h"

eng::Bitmap PlindoUtil::captureStage(eng::Stage& stage, int x, int y, int width, int height) {
    eng::Bitmap out(std::max(width, 0), std::max(height, 0), 0xFFFFFFFF);
    eng::Application* app = eng::Application::instance();
    if (!app || out.empty()) return out;
    // The stage is drawn unscaled into a picture of its own size, not into the window: a window smaller
    // (or of another shape) than the stage would hold only part of it.
    eng::RenderTexture target(STAGE_W, STAGE_H);
    target.clear((stage.backgroundColor() << 8) | 0xFF);
    target.draw(stage, eng::Matrix());
    const eng::Bitmap picture = target.readPixels();
    // Only the part of the region that lies on the stage is copied; the rest stays white.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, picture.width()), y1 = std::min(y + height, picture.height());
    if (x1 <= x0) return out;
    for (int row = y0; row < y1; ++row) {
        std::uint8_t* dst =
            out.data() + static_cast<size_t>(row - y) * out.pitch() + static_cast<size_t>(x0 - x) * 4;
        std::memcpy(dst,
                    picture.data() + static_cast<size_t>(row) * picture.pitch() + static_cast<size_t>(x0) * 4,
                    static_cast<size_t>(x1 - x0) * 4);
        // Opaque, as the screen is.
        for (int col = 0; col < x1 - x0; ++col) dst[col * 4 + 3] = 0xFF;
    }
    return out;
}
