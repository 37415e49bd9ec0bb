// Pixel work on Bitmaps in memory.
#include "engine/render/BitmapOps.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

// The early returns keep an empty rectangle's position out of the result: without them, {0, 0, 0,
// 0} united with {10, 10, 5, 5} would stretch back to the origin.
PixelRect PixelRect::united(const PixelRect& o) const {
    if (o.empty()) return *this;
    if (empty()) return o;
    int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that are disjoint or merely touch give the all-zero rectangle rather than a negative
// size, so the row loops built on the result run zero times.
PixelRect PixelRect::intersected(const PixelRect& o) const {
    int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Bitmap BitmapOps::copyRegion(const Bitmap& src, const PixelRect& area) {
    Bitmap out(area.w, area.h);
    // Clipping keeps both copies in bounds. The target offset is taken from `area`, not from the
    // clipped part: with area.x = -3 the first source column lands in column 3 of the result.
    PixelRect inside = area.intersected({0, 0, src.width(), src.height()});
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        std::memcpy(out.data() + (static_cast<size_t>(y - area.y) * out.pitch() + (inside.x - area.x) * 4),
                    src.data() + (static_cast<size_t>(y) * src.pitch() + inside.x * 4),
                    static_cast<size_t>(inside.w) * 4);
    return out;
}

// Colour bytes are zeroed along with the alpha.
PixelRect BitmapOps::clearRect(Bitmap& dst, const PixelRect& area) {
    PixelRect inside = area.intersected({0, 0, dst.width(), dst.height()});
    for (int y = inside.y; y < inside.y + inside.h; ++y)
        std::memset(dst.data() + (static_cast<size_t>(y) * dst.pitch() + inside.x * 4), 0,
                    static_cast<size_t>(inside.w) * 4);
    return inside;
}

std::uint32_t BitmapOps::blendPartial(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    // For sa = da = 128 the weight is 255 * 32640 / 48896, rounded to 170, leaving 85 for the
    // canvas. The two always sum to 255, which keeps each channel's sum within div255's range.
    const std::uint32_t w = shareWeight(sa, da), keep = 255 - w;
    // The same example gives div255(48896) = 192 as the resulting alpha.
    std::uint32_t result = div255(sa * 255 + da * (255 - sa)) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        result |= div255(((s >> shift) & 0xFF) * w + ((d >> shift) & 0xFF) * keep) << shift;
    return result;
}

namespace {

struct Tap {
    int index;
    float weight;
};

// The source pixels target pixel `t` of one axis reads and their weights (summing to 1), one call of
// `take(index, weight)` each, in order.
template <class Take>
void forEachTap(int t, int sourceSize, float scale, bool smoothing, Take&& take) {
    // Taps past an edge repeat the border pixel instead of being dropped, so the weights still sum
    // to 1.
    auto clampIndex = [sourceSize](int i) { return std::clamp(i, 0, sourceSize - 1); };
    if (!smoothing) {
        // Samples at the target pixel's centre: at scale 2, targets 0 and 1 read source 0, and
        // target 2 reads source 1.
        take(clampIndex(static_cast<int>(std::floor((t + 0.5f) / scale))), 1.f);
    } else if (scale < 1.f) {
        // Shrinking: every source pixel under the target pixel, weighted by how much of it lies there.
        const double a = t / double(scale), b = (t + 1) / double(scale);
        // At scale 0.4, target 0 covers source 0 to 2.5 and gets weights of about 0.4, 0.4 and
        // 0.2.
        for (int i = static_cast<int>(std::floor(a)); i < static_cast<int>(std::ceil(b)); ++i) {
            double cover = std::min(b, double(i + 1)) - std::max(a, double(i));
            // The last target pixel may reach past the source: with 5 pixels at scale 0.5, target
            // 2 covers 4 to 6, so pixel 4 is taken twice at weight 0.5.
            if (cover > 0) take(clampIndex(i), static_cast<float>(cover / (b - a)));
        }
    } else {
        // Enlarging: linear interpolation between the two nearest source pixel centres.
        const float u = (t + 0.5f) / scale - 0.5f;
        // Must round down, as u is negative at the left edge: at scale 2, target 0 has u = -0.25,
        // so i0 = -1 and f = 0.75, and both taps clamp to pixel 0. A plain cast would give i0 = 0
        // and a negative f.
        const int i0 = static_cast<int>(std::floor(u));
        const float f = u - static_cast<float>(i0);
        take(clampIndex(i0), 1.f - f);
        take(clampIndex(i0 + 1), f);
    }
}

// For every target pixel along one axis, its taps.
std::vector<std::vector<Tap>> axisTaps(int targetSize, int sourceSize, float scale, bool smoothing) {
    // Taps depend on one coordinate only, so drawScaled builds each axis once and reuses the
    // column lists for every row.
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetSize));
    for (int t = 0; t < targetSize; ++t)
        forEachTap(t, sourceSize, scale, smoothing, [&](int index, float weight) {
            taps[static_cast<size_t>(t)].push_back({index, weight});
        });
    return taps;
}

// One target pixel from its row and column taps, averaged with premultiplied alpha so transparent pixels
// lend no colour to their neighbours; false when it stays transparent.
template <class Rows, class Cols>
bool scaledPixel(const Bitmap& src, const Rows& rows, const Cols& cols, std::uint8_t px[4]) {
    const std::uint8_t* sp = src.data();
    const size_t pitch = static_cast<size_t>(src.pitch());
    float r = 0, g = 0, b = 0, a = 0;
    for (const Tap& ty : rows) {
        const std::uint8_t* srow = sp + static_cast<size_t>(ty.index) * pitch;
        for (const Tap& tx : cols) {
            const std::uint8_t* p = srow + static_cast<size_t>(tx.index) * 4;
            // Weighting by alpha as well: opaque red averaged half and half with a transparent
            // pixel gives a = 127.5 and r / a = 255, so the red stays full and only the alpha
            // halves.
            float w = ty.weight * tx.weight * p[3];
            r += w * p[0], g += w * p[1], b += w * p[2], a += w;
        }
    }
    // Also keeps the divisions below from dividing by zero.
    if (a <= 0.5f) return false;
    px[0] = static_cast<std::uint8_t>(std::min(255.f, r / a + 0.5f));
    px[1] = static_cast<std::uint8_t>(std::min(255.f, g / a + 0.5f));
    px[2] = static_cast<std::uint8_t>(std::min(255.f, b / a + 0.5f));
    px[3] = static_cast<std::uint8_t>(std::min(255.f, a + 0.5f));
    return true;
}

// The taps of one pixel, in a fixed list (no allocation); false when they do not fit.
struct FixedTaps {
    static constexpr int MAX = 64;
    Tap items[MAX];
    int n = 0;
    bool overflow = false;
    const Tap* begin() const { return items; }
    const Tap* end() const { return items + n; }
    // A tap beyond the capacity is dropped and only flagged, so a list with `overflow` set is
    // incomplete and must not be averaged.
    void add(int index, float weight) {
        if (n < MAX)
            items[n++] = {index, weight};
        else
            overflow = true;
    }
};

}  // namespace

void BitmapOps::drawScaled(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, bool smoothing) {
    // Written as !(scale > 0) so that NaN is refused too.
    if (src.empty() || dst.empty() || !(scaleX > 0) || !(scaleY > 0)) return;
    // Rounded up so that a partly covered last column is still drawn: 5 pixels at scale 0.5 give 3
    // columns.
    const int outW = std::min(dst.width(), static_cast<int>(std::ceil(src.width() * double(scaleX))));
    const int outH = std::min(dst.height(), static_cast<int>(std::ceil(src.height() * double(scaleY))));
    if (outW <= 0 || outH <= 0) return;
    const auto cols = axisTaps(outW, src.width(), scaleX, smoothing);
    const auto rows = axisTaps(outH, src.height(), scaleY, smoothing);
    for (int y = 0; y < outH; ++y) {
        std::uint8_t* line = dst.data() + static_cast<size_t>(y) * dst.pitch();
        for (int x = 0; x < outW; ++x) {
            std::uint8_t px[4];
            if (scaledPixel(src, rows[static_cast<size_t>(y)], cols[static_cast<size_t>(x)], px))
                blendPixel(line + static_cast<size_t>(x) * 4, px);
        }
    }
}

void BitmapOps::scaleArea(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, const PixelRect& area) {
    if (src.empty() || dst.empty() || !(scaleX > 0) || !(scaleY > 0)) return;
    // The output size must be computed just as in drawScaled, or the two would disagree about the
    // last row and column.
    const int outW = std::min(dst.width(), static_cast<int>(std::ceil(src.width() * double(scaleX))));
    const int outH = std::min(dst.height(), static_cast<int>(std::ceil(src.height() * double(scaleY))));
    const PixelRect inside = area.intersected({0, 0, outW, outH});
    if (inside.empty()) return;
    // Clearing comes first because blending over a transparent pixel yields the source pixel
    // unchanged, and because pixels for which scaledPixel answers false are not written at all and
    // would keep their old content.
    clearRect(dst, inside);
    for (int y = inside.y; y < inside.y + inside.h; ++y) {
        FixedTaps rows;
        forEachTap(y, src.height(), scaleY, true, [&](int i, float w) { rows.add(i, w); });
        std::uint8_t* line = dst.data() + static_cast<size_t>(y) * dst.pitch();
        for (int x = inside.x; x < inside.x + inside.w; ++x) {
            FixedTaps cols;
            forEachTap(x, src.width(), scaleX, true, [&](int i, float w) { cols.add(i, w); });
            // Checked before scaledPixel, which would otherwise average a cut-off list.
            if (rows.overflow || cols.overflow) {
                // Shrunk more than 64 times: the general path (it allocates its tap lists).
                clearRect(dst, {0, 0, dst.width(), dst.height()});
                // This redraws the whole picture, not just `area`, and blends over what is there,
                // hence the full clear before it. Nothing is left to do afterwards.
                drawScaled(dst, src, scaleX, scaleY, true);
                return;
            }
            std::uint8_t px[4];
            if (scaledPixel(src, rows, cols, px)) blendPixel(line + static_cast<size_t>(x) * 4, px);
        }
    }
}

}  // namespace eng
