// Stamping a brush onto a bitmap, blending single pixels and drawing scaled pictures in memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/BitmapBrush.h"
#include "engine/render/BitmapOps.h"

using eng::Bitmap;
using eng::BitmapBrush;
using eng::BitmapOps;
using eng::PixelRect;

namespace {

std::uint8_t alphaAt(const Bitmap& b, int x, int y) {
    return static_cast<std::uint8_t>(b.pixel(x, y) & 0xFF);
}

// A 5 x 5 brush: an opaque red centre cross with half-transparent red corners around it.
Bitmap crossBrush() {
    Bitmap b(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) {
            bool centre = (x == 2 || y == 2) && x > 0 && x < 4 && y > 0 && y < 4;
            bool ring = x > 0 && x < 4 && y > 0 && y < 4 && !centre;
            if (centre) b.setPixel(x, y, 0xFF0000FF);
            if (ring) b.setPixel(x, y, 0xFF000080);
        }
    return b;
}

}  // namespace

TEST(BitmapOpsTest, BlendPixelCases) {
    struct Case {
        std::uint32_t dst, src, want;
        int tolerance;
    };
    const Case cases[] = {
        {0x11223344, 0xFFFFFF00, 0x11223344, 0},  // transparent source leaves the pixel
        {0x11223344, 0xAABBCCFF, 0xAABBCCFF, 0},  // opaque source replaces it
        {0x00000000, 0xAABBCC80, 0xAABBCC80, 0},  // over nothing the source is copied as it is
        {0x0000FFFF, 0xFF000080, 0x80007FFF, 1},  // half red over opaque blue: an even mix, still opaque
        // Half red over half blue: 3/4 opaque, two parts red to one part blue.
        {0x0000FF80, 0xFF000080, 0xAA0055C0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << c.src << " over " << c.dst);
        Bitmap d(1, 1, c.dst), s(1, 1, c.src);
        BitmapOps::blendPixel(d.data(), s.data());
        const std::uint32_t got = d.pixel(0, 0);
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((got >> shift) & 0xFF), int((c.want >> shift) & 0xFF), c.tolerance);
    }
}

TEST(BitmapOpsTest, BothPartlyTransparentGivesEachChannelItsShareWithinOne) {
    // Every pair of partial alphas, with channels at the ends and in between: each channel lies within one
    // of the exact share sc * sw + dc * dw over sw + dw (mostly its nearest whole number), never past
    // 255; where the colours agree it is the colour itself; the alpha is sa + da (255 - sa) / 255 rounded.
    const std::uint32_t colours[][2] = {{0xFF, 0x00}, {0x00, 0xFF}, {0xFF, 0xFF}, {0x12, 0xED}, {0x80, 0x7F}};
    int nearest = 0, all = 0;
    for (std::uint32_t sa = 1; sa < 255; ++sa)
        for (std::uint32_t da = 1; da < 255; ++da)
            for (const auto& c : colours) {
                const std::uint32_t s = sa << 24 | c[0] << 16 | c[1] << 8 | c[0];
                const std::uint32_t d = da << 24 | c[1] << 16 | c[0] << 8 | c[1];
                const std::uint32_t got = BitmapOps::blend(d, s);
                const std::uint32_t sw = sa * 255, dw = da * (255 - sa), out = sw + dw;
                ASSERT_EQ(got >> 24, (out + 128 + ((out + 128) >> 8)) >> 8) << sa << " over " << da;
                for (int shift : {0, 8, 16}) {
                    const std::uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
                    const std::uint32_t num = sc * sw + dc * dw, channel = (got >> shift) & 0xFF;
                    const long long apart = static_cast<long long>(channel) * out - num;
                    ASSERT_LT(std::llabs(apart), static_cast<long long>(out))
                        << sa << " over " << da << ": " << channel << " for " << num << " / " << out;
                    if (sc == dc) {
                        ASSERT_EQ(channel, sc) << sa << " over " << da;
                    }
                    nearest += std::llabs(2 * apart) <= out, ++all;
                }
            }
    EXPECT_GT(nearest, all * 95 / 100);  // nearly always the nearest (the weight is a whole 1/255)
}

namespace {

// The blend with every share in floats: straight-alpha "over", each channel (sc * sw + dc * dw) / (sw + dw)
// rounded down (a hair below a whole number may give it), the alpha rounded.
std::uint32_t floatBlend(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t sa = s >> 24, da = d >> 24;
    const std::uint32_t sw = sa * 255, dw = da * (255 - sa), out = sw + dw;
    if (out == 0) return d;
    std::uint32_t result = ((out + 128 + ((out + 128) >> 8)) >> 8) << 24;
    const double reciprocal = 1.0 / out;
    for (int shift = 0; shift < 24; shift += 8) {
        const double num = static_cast<double>(((s >> shift) & 0xFF) * sw + ((d >> shift) & 0xFF) * dw);
        result |= static_cast<std::uint32_t>(num * reciprocal + 1e-9) << shift;
    }
    return result;
}

}  // namespace

TEST(BitmapBrushTest, TheIntegerBlendStaysWithinOneOfTheFloatBlend) {
    // A table of brush pixels (alphas at the ends, around the half and next to them; channels likewise)
    // stamped as one brush row over canvases of every pixel of the table (empty, half transparent, opaque
    // and between), in the blocks this run has (CRUMBELO_VECTORS gives every kind in the suite): every
    // channel within one of the float blend, the alpha equal, and the pixels exactly BitmapOps::blend's.
    const std::uint32_t alphas[] = {0, 1, 2, 64, 127, 128, 129, 200, 254, 255};
    const std::uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x01FE7F, 0x80127F, 0xED1280};
    std::vector<std::uint32_t> table;  // words in memory order: alpha in the top byte
    for (std::uint32_t a : alphas)
        for (std::uint32_t c : colours) table.push_back(a << 24 | c);
    const int n = static_cast<int>(table.size());
    Bitmap row(n, 1);
    std::memcpy(row.data(), table.data(), table.size() * 4);
    const BitmapBrush brush(row);
    int apart = 0;
    for (std::uint32_t under : table) {
        SCOPED_TRACE(::testing::Message() << "over " << std::hex << under);
        Bitmap canvas(n + 8, 3);
        auto* words = reinterpret_cast<std::uint32_t*>(canvas.data());
        std::fill(words, words + static_cast<size_t>(n + 8) * 3, under);
        brush.stamp(canvas, 4, 1);
        for (int i = 0; i < n; ++i) {
            const std::uint32_t got = words[(n + 8) + 4 + i], want = floatBlend(under, table[i]);
            ASSERT_EQ(got, BitmapOps::blend(under, table[i])) << std::hex << table[i];
            ASSERT_EQ(got >> 24, want >> 24) << std::hex << table[i];
            for (int shift : {0, 8, 16}) {
                const int g = static_cast<int>((got >> shift) & 0xFF),
                          w = static_cast<int>((want >> shift) & 0xFF);
                ASSERT_LE(std::abs(g - w), 1) << std::hex << table[i] << " channel " << std::dec << shift;
                apart += g != w;
            }
        }
        EXPECT_EQ(words[(n + 8) + 3], under);  // the canvas beside the brush is left alone
    }
    EXPECT_GT(apart, 0) << "the table never met the blend that divides";
}

TEST(BitmapBrushTest, StampBlendsTheBrushAndAnswersTheTouchedPixels) {
    BitmapBrush brush(crossBrush());
    Bitmap canvas(20, 20, 0x0000FFFF);  // opaque blue
    PixelRect r = brush.stamp(canvas, 3, 4);
    EXPECT_EQ(r.x, 3);
    EXPECT_EQ(r.y, 4);
    EXPECT_EQ(r.w, 5);
    EXPECT_EQ(r.h, 5);
    EXPECT_EQ(canvas.pixel(5, 6), 0xFF0000FFu);                   // opaque centre copied
    EXPECT_NEAR(int(canvas.pixel(4, 5) >> 24), 0x80, 1);          // corner: half red ...
    EXPECT_NEAR(int((canvas.pixel(4, 5) >> 8) & 0xFF), 0x7F, 1);  // ... over blue
    EXPECT_EQ(canvas.pixel(3, 4), 0x0000FFFFu);                   // the brush's transparent border leaves it
}

TEST(BitmapBrushTest, StampsAreClippedAtEveryEdge) {
    BitmapBrush brush(crossBrush());
    struct Case {
        int left, top;
        PixelRect touched;
    };
    const Case cases[] = {
        {-2, -2, {0, 0, 3, 3}}, {18, 0, {18, 0, 2, 5}}, {0, 17, {0, 17, 5, 3}}, {25, 25, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
        Bitmap canvas(20, 20);
        PixelRect r = brush.stamp(canvas, c.left, c.top);
        EXPECT_EQ(r.x, c.touched.x);
        EXPECT_EQ(r.y, c.touched.y);
        EXPECT_EQ(r.w, c.touched.w);
        EXPECT_EQ(r.h, c.touched.h);
        int painted = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                if (alphaAt(canvas, x, y)) {
                    ++painted;
                    EXPECT_TRUE(inside) << x << "," << y;
                }
            }
        // Only the part of the cross that lies on the canvas is painted.
        int want = 0;
        for (int y = 1; y < 4; ++y)
            for (int x = 1; x < 4; ++x) {
                int cx = c.left + x, cy = c.top + y;
                if (cx >= 0 && cy >= 0 && cx < 20 && cy < 20) ++want;
            }
        EXPECT_EQ(painted, want);
    }
}

TEST(BitmapOpsTest, ClearRectIsClippedAndMakesPixelsTransparent) {
    Bitmap b(10, 10, 0x123456FF);
    PixelRect r = BitmapOps::clearRect(b, {-5, 8, 20, 20});
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 8);
    EXPECT_EQ(r.w, 10);
    EXPECT_EQ(r.h, 2);
    EXPECT_EQ(b.pixel(3, 9), 0u);
    EXPECT_EQ(b.pixel(3, 7), 0x123456FFu);
}

TEST(BitmapOpsTest, ShrinkingAveragesAndIgnoresTheColourOfTransparentPixels) {
    // 4 x 2: left half opaque white and transparent "black", right half opaque red.
    Bitmap src(4, 2);
    src.setPixel(0, 0, 0xFFFFFFFF), src.setPixel(1, 1, 0xFFFFFFFF);
    for (int y = 0; y < 2; ++y) src.setPixel(2, y, 0xFF0000FF), src.setPixel(3, y, 0xFF0000FF);
    Bitmap dst(2, 1);
    BitmapOps::drawScaled(dst, src, 0.5f, 0.5f, true);
    EXPECT_EQ(dst.pixel(1, 0), 0xFF0000FFu);
    // Half covered by white, half by nothing: half-transparent white (not grey).
    EXPECT_EQ(dst.pixel(0, 0) >> 8, 0xFFFFFFu);
    EXPECT_NEAR(int(alphaAt(dst, 0, 0)), 128, 1);
}

TEST(BitmapOpsTest, EnlargingInterpolatesWithSmoothingAndRepeatsWithout) {
    Bitmap src(2, 1);
    src.setPixel(0, 0, 0x000000FF), src.setPixel(1, 0, 0xFFFFFFFF);
    Bitmap smooth(8, 1), sharp(8, 1);
    BitmapOps::drawScaled(smooth, src, 4, 4, true);
    BitmapOps::drawScaled(sharp, src, 4, 4, false);
    EXPECT_EQ(smooth.pixel(0, 0), 0x000000FFu);  // clamped at the ends
    EXPECT_EQ(smooth.pixel(7, 0), 0xFFFFFFFFu);
    const int mid = int(smooth.pixel(4, 0) >> 24);
    EXPECT_GT(mid, 60);
    EXPECT_LT(mid, 200);  // between the two
    EXPECT_EQ(sharp.pixel(3, 0), 0x000000FFu);
    EXPECT_EQ(sharp.pixel(4, 0), 0xFFFFFFFFu);
}

// A red disc of the given size: opaque inside `core`, soft out to the edge; with `holes`, every seventh pixel
// of it transparent (as in a spray), so spans hold transparent, soft and opaque pixels in any order.
Bitmap discBrush(int size, double core, bool holes) {
    Bitmap disc(size, size);
    const double c = (size - 1) / 2.0, r = size / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double d = std::hypot(x - c, y - c);
            const int a = d < core ? 255 : d < r ? static_cast<int>((r - d) / (r - core) * 255) : 0;
            if (a > 0 && !(holes && (y * size + x) % 7 == 0))
                disc.setPixel(x, y, 0xFF000000u | std::uint32_t(a));
        }
    return disc;
}

TEST(BitmapBrushTest, EveryFastPathGivesWhatBlendingEachPixelGives) {
    // Soft red discs, stamped over canvases that are empty, red in places (a stroke over itself) and
    // blue or green in places, at every alpha and opaque: the result must match plain pixel-by-pixel blending
    // exactly. The sizes give spans of every length the blocks take (under, at and over 4, 8 and 16 pixels,
    // one to several chunks), clipped at every edge; the larger cores give opaque runs long enough to be
    // copied apart, with soft pixels either side from none (a wholly opaque disc) and one to three (blended
    // reaching into the run) to many. CRUMBELO_VECTORS runs the same with narrower blocks (the suite does it
    // for every kind).
    struct Case {
        int size;
        double core;
        bool holes;
    };
    const Case cases[] = {{24, 8, false},  {3, 0.5, false}, {13, 3, true},   {40, 12, false}, {100, 30, true},
                          {60, 24, false}, {50, 24, false}, {90, 20, false}, {48, 30, false}};
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "brush " << c.size << (c.holes ? " with holes" : ""));
        const Bitmap disc = discBrush(c.size, c.core, c.holes);
        const BitmapBrush brush(disc);
        const int side = c.size + 16;
        for (int round = 0; round < 20; ++round) {
            Bitmap canvas(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint32_t r = next(), a = (r >> 8) & 0xFF;
                    // Rows of one kind, so every path is taken: empty, red, blue, mixed, empty pixels
                    // that keep a colour, opaque blue or green (the plain mix), and rows that are wholly
                    // opaque or wholly partly transparent, red and blue mixed (the chunks that take the
                    // plain mix or the blend that divides alone, over pixels of the brush's colour too).
                    switch ((y + round) % 8) {
                        case 6:
                            canvas.setPixel(x, y, (r & 1 ? 0xFF000000u : 0x0000FF00u) | 0xFFu);
                            break;
                        case 7:
                            canvas.setPixel(x, y, (r & 1 ? 0xFF000000u : 0x0000FF00u) | (1 + a % 254));
                            break;
                        case 0:
                            break;
                        case 1:
                            canvas.setPixel(x, y, 0xFF000000u | a);
                            break;
                        case 2:
                            canvas.setPixel(x, y, 0x0000FF00u | a);
                            break;
                        case 3:
                            canvas.setPixel(x, y, (r & 1 ? 0xFF000000u : 0x00FF0000u) | a);
                            break;
                        case 4:
                            canvas.setPixel(x, y, r & 1 ? 0x00FF0000u : 0xFF000000u | a);
                            break;
                        default:
                            canvas.setPixel(x, y, r & 1 ? 0x0000FFFFu : 0x00FF00FFu);
                    }
                }
            Bitmap want = canvas;
            // Every other stamp lies wholly on the canvas, the rest anywhere (clipped at any edge).
            const int spread = round % 2 ? side : 17, shift = round % 2 ? c.size / 2 : 0;
            const int left = static_cast<int>(next() % spread) - shift,
                      top = static_cast<int>(next() % spread) - shift;
            for (int y = 0; y < c.size; ++y)
                for (int x = 0; x < c.size; ++x) {
                    const int cx = left + x, cy = top + y;
                    if (cx < 0 || cy < 0 || cx >= side || cy >= side) continue;
                    BitmapOps::blendPixel(want.data() + (cy * side + cx) * 4,
                                          disc.data() + (y * c.size + x) * 4);
                }
            brush.stamp(canvas, left, top);
            ASSERT_EQ(canvas.pixels(), want.pixels()) << "round " << round;
        }
    }
}

TEST(BitmapBrushTest, SpansOfEveryLengthGiveWhatBlendingEachPixelGives) {
    // One brush row for every span length from 1 to 90 pixels (one to six blocks of every kind, and every
    // tail a wider block leaves: masked, overlapping or pixel by pixel), at shifting offsets, with holes and
    // every alpha inside the spans; stamped over grounds that send whole chunks down each blend (nothing,
    // the brush's own colour, opaque and partly transparent blue) and over rows of every kind mixed, inside
    // the canvas and at its bottom-right corner, so that the last span ends on the canvas's last pixel.
    // The canvas must be exactly what blending each pixel alone makes, the pixels beside every span left
    // as they were. CRUMBELO_VECTORS runs the same with narrower blocks (the suite does it for every kind).
    constexpr int W = 90, H = 90;
    Bitmap picture(W, H);
    for (int y = 0; y < H; ++y) {
        const int length = y + 1, first = (y * 7) % (W - length + 1);
        for (int i = 0; i < length; ++i) {
            std::uint32_t a = (static_cast<std::uint32_t>(i) * 37 + static_cast<std::uint32_t>(y) * 11) % 256;
            if (i == 0 || i == length - 1) a = a ? a : 255;  // the span's ends are painted
            picture.setPixel(first + i, y, 0xFF000000u | a);
        }
    }
    const BitmapBrush brush(picture);
    std::uint32_t seed = 11;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const int side = W + 10;
    for (int ground = 0; ground < 5; ++ground)
        for (bool corner : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "ground " << ground << (corner ? " at the corner" : ""));
            Bitmap canvas(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint32_t r = next(), a = 1 + (r >> 8) % 254;
                    const int kind = ground < 4 ? ground : (y + static_cast<int>(r & 3)) % 4;
                    if (kind == 1) canvas.setPixel(x, y, 0xFF000000u | a);  // red, the brush's colour
                    if (kind == 2) canvas.setPixel(x, y, 0x2080E0FFu);      // opaque blue, every channel set
                    if (kind == 3) canvas.setPixel(x, y, 0x2080E000u | a);  // partly transparent
                }
            Bitmap want = canvas;
            const int left = corner ? side - W : 3, top = corner ? side - H : 4;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x)
                    BitmapOps::blendPixel(want.data() + ((top + y) * side + left + x) * 4,
                                          picture.data() + (y * W + x) * 4);
            brush.stamp(canvas, left, top);
            ASSERT_EQ(canvas.pixels(), want.pixels());
        }
}

TEST(BitmapBrushTest, StampsAfterOnesOverAnotherColourStillBlendEachPixelExactly) {
    // A stroke over a partly transparent colour sends nearly every chunk to the blend that divides, and
    // the stamps after such a one may take it everywhere without looking; it is exact over any pixel, so
    // a brush that then meets nothing, its own colour, an opaque colour or all of them mixed must still
    // give exactly what blending each pixel alone gives, stamp after stamp.
    const Bitmap discs[] = {discBrush(40, 6, false), discBrush(90, 20, true), discBrush(81, 30, false)};
    for (const Bitmap& disc : discs) {
        SCOPED_TRACE(::testing::Message() << "brush " << disc.width());
        const BitmapBrush brush(disc);
        const int side = disc.width() + 8;
        std::uint32_t seed = 5;
        auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
        // Four stamps over partly transparent blue, then one over each other ground, twice over.
        const int grounds[] = {3, 3, 3, 3, 0, 3, 3, 3, 1, 3, 3, 3, 2, 3, 3, 3, 4, 0, 1, 2, 4};
        int step = 0;
        for (int ground : grounds) {
            SCOPED_TRACE(::testing::Message() << "stamp " << step++ << " over ground " << ground);
            Bitmap canvas(side, side);
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const std::uint32_t r = next(), a = 1 + (r >> 8) % 254;
                    const int kind = ground < 4 ? ground : static_cast<int>(r % 4);
                    if (kind == 1) canvas.setPixel(x, y, 0xFF000000u | a);
                    if (kind == 2) canvas.setPixel(x, y, 0x2080E0FFu);
                    if (kind == 3) canvas.setPixel(x, y, 0x2080E000u | a);
                }
            Bitmap want = canvas;
            const int left = static_cast<int>(next() % 9), top = static_cast<int>(next() % 9);
            for (int y = 0; y < disc.height(); ++y)
                for (int x = 0; x < disc.width(); ++x)
                    BitmapOps::blendPixel(want.data() + ((top + y) * side + left + x) * 4,
                                          disc.data() + (y * disc.width() + x) * 4);
            brush.stamp(canvas, left, top);
            ASSERT_EQ(canvas.pixels(), want.pixels());
        }
    }
}
