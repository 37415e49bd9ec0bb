// Stage placement: stretch or letterbox, the picture scale, and the largest window that fits.
#include "engine/app/StageView.h"

#include <algorithm>
#include <cmath>

namespace eng {

StageView StageView::fit(int surfaceW, int surfaceH, float stageW, float stageH, bool keepAspect) {
    StageView v;
    v._surfaceW = std::max(surfaceW, 1);
    v._surfaceH = std::max(surfaceH, 1);
    v._stageW = stageW;
    v._stageH = stageH;
    const float sw = float(v._surfaceW), sh = float(v._surfaceH);
    if (!keepAspect || stageW <= 0 || stageH <= 0) {
        v._area = Rect{0, 0, sw, sh};
        return v;
    }
    const double s = std::min(double(sw) / stageW, double(sh) / stageH);
    // Whole pixels, never wider or taller than the surface; the slack is split evenly (odd pixel below).
    const int w = std::clamp(int(std::lround(stageW * s)), 1, v._surfaceW);
    const int h = std::clamp(int(std::lround(stageH * s)), 1, v._surfaceH);
    v._area = Rect{float((v._surfaceW - w) / 2), float((v._surfaceH - h) / 2), float(w), float(h)};
    return v;
}

Point StageView::toStage(Point p) const {
    return {(p.x - _area.x) / scaleX(), (p.y - _area.y) / scaleY()};
}

int StageView::contentScaleFor(float devicePixelsPerUnit) {
    return devicePixelsPerUnit >= 1.5f ? 2 : 1;
}

PixelSize StageView::largestWindow(int usableW, int usableH, int borderW, int borderH, float stageW,
                                   float stageH) {
    const int w = std::max(usableW - borderW, 1), h = std::max(usableH - borderH, 1);
    // The limiting side is taken whole; the other follows the stage's shape, rounded down.
    if (double(w) * stageH <= double(h) * stageW)
        return {w, std::max(1, int(std::floor(double(w) * stageH / stageW + 1e-9)))};
    return {std::max(1, int(std::floor(double(h) * stageW / stageH + 1e-9))), h};
}

}  // namespace eng
