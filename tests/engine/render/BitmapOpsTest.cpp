// A scaled copy kept up to date part by part (scaleArea) holds exactly the pixels of scaling the whole
// picture again, for shrinking, enlarging and the same size, also at the picture's edges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "engine/render/Bitmap.h"
#include "engine/render/BitmapOps.h"

namespace {

// Soft dots of a few colours, some half transparent, spread over the picture by a small fixed sequence.
void paint(eng::Bitmap& b, std::uint32_t& seed, int dots, eng::PixelRect& changed) {
    for (int d = 0; d < dots; ++d) {
        seed = seed * 1664525u + 1013904223u;
        const int cx = static_cast<int>(seed % static_cast<std::uint32_t>(b.width()));
        const int cy = static_cast<int>((seed >> 12) % static_cast<std::uint32_t>(b.height()));
        const std::uint32_t colour = (seed & 0xFFFFFF00u) | ((seed >> 24) | 0x20u);
        for (int y = cy - 3; y <= cy + 3; ++y)
            for (int x = cx - 3; x <= cx + 3; ++x) b.setPixel(x, y, colour);
        changed =
            changed.united(eng::PixelRect{cx - 3, cy - 3, 7, 7}.intersected({0, 0, b.width(), b.height()}));
    }
}

}  // namespace

TEST(BitmapOps, AScaledCopyKeptUpToDatePartByPartEqualsScalingTheWhole) {
    const struct {
        int w, h;
        float sx, sy;
    } cases[] = {
        {1080, 1800, 480.f / 1080, 800.f / 1800},  // a phone's canvas down to the stage
        {333, 517, 480.f / 333, 800.f / 517},      // a small window: enlarged
        {480, 800, 1.f, 1.f},                      // the stage's own size
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << " x " << c.h);
        eng::Bitmap canvas(c.w, c.h);
        const int ow = static_cast<int>(std::lround(c.w * c.sx)),
                  oh = static_cast<int>(std::lround(c.h * c.sy));
        eng::Bitmap kept(ow, oh);
        std::uint32_t seed = 7;
        for (int round = 0; round < 12; ++round) {
            eng::PixelRect changed;
            paint(canvas, seed, 5, changed);
            const int x0 = static_cast<int>(std::floor(changed.x * c.sx)) - 1;
            const int y0 = static_cast<int>(std::floor(changed.y * c.sy)) - 1;
            const int x1 = static_cast<int>(std::ceil((changed.x + changed.w) * c.sx)) + 1;
            const int y1 = static_cast<int>(std::ceil((changed.y + changed.h) * c.sy)) + 1;
            eng::BitmapOps::scaleArea(kept, canvas, c.sx, c.sy, {x0, y0, x1 - x0, y1 - y0});
        }
        // Rubbed out in one place, as the eraser does.
        eng::PixelRect rubbed = eng::BitmapOps::clearRect(canvas, {c.w / 3, c.h / 3, c.w / 4, c.h / 4});
        eng::BitmapOps::scaleArea(
            kept, canvas, c.sx, c.sy,
            {static_cast<int>(rubbed.x * c.sx) - 1, static_cast<int>(rubbed.y * c.sy) - 1,
             static_cast<int>(rubbed.w * c.sx) + 3, static_cast<int>(rubbed.h * c.sy) + 3});
        eng::Bitmap whole(ow, oh);
        eng::BitmapOps::drawScaled(whole, canvas, c.sx, c.sy, true);
        int differ = 0;
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) differ += whole.pixel(x, y) != kept.pixel(x, y);
        EXPECT_EQ(differ, 0);
        int painted = 0;
        for (int y = 0; y < oh; ++y)
            for (int x = 0; x < ow; ++x) painted += (whole.pixel(x, y) & 0xFF) != 0;
        EXPECT_GT(painted, 100) << "nothing was drawn to compare";
    }
}
