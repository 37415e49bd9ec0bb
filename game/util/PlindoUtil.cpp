// Stateless helpers: the capture of the GPU picture into a bitmap.
#include "game/util/PlindoUtil.h"

#include <algorithm>
#include <cstring>

#include "engine/app/Application.h"
#include "engine/display/Stage.h"
#include "engine/render/RenderTexture.h"

eng::Bitmap PlindoUtil::captureStage(eng::Stage& stage, int x, int y, int width, int height) {
    if (!eng::Application::instance() || width <= 0 || height <= 0)
        return eng::Bitmap(std::max(width, 0), std::max(height, 0), 0xFFFFFFFF);
    eng::RenderTexture target(STAGE_W, STAGE_H);
    drawStage(stage, target);
    return region(target.readPixels(), x, y, width, height);
}

void PlindoUtil::drawStage(eng::Stage& stage, eng::RenderTexture& target) {
    // The stage is drawn unscaled into a picture of its own size, not into the window: a window smaller
    // (or of another shape) than the stage would hold only part of it.
    target.clear((stage.backgroundColor() << 8) | 0xFF);
    target.draw(stage, eng::Matrix());
    // Ended now, so the GPU starts on it while the frame goes on.
    eng::RenderTexture::finishPending();
}

eng::Bitmap PlindoUtil::region(const eng::Bitmap& picture, int x, int y, int width, int height) {
    eng::Bitmap out(std::max(width, 0), std::max(height, 0), 0xFFFFFFFF);
    if (out.empty()) return out;
    // Only the part of the region that lies on the picture is copied; the rest stays white.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + width, picture.width()), y1 = std::min(y + height, picture.height());
    if (x1 <= x0 || y1 <= y0) return out;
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

void PlindoUtil::makeOpaque(eng::Bitmap& picture) {
    std::uint8_t* p = picture.data();
    const size_t n = static_cast<size_t>(picture.pitch()) * static_cast<size_t>(picture.height());
    for (size_t i = 3; i < n; i += 4) p[i] = 0xFF;
}
