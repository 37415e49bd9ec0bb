// Pixel work on Bitmaps in memory (straight alpha, RGBA bytes): copying a region, clearing a rectangle,
// alpha-blending one pixel over another and drawing a picture scaled with or without smoothing.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>

#include "engine/render/Bitmap.h"

namespace eng {

// A rectangle of whole pixels; empty when w or h is not positive.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const;
    PixelRect intersected(const PixelRect& o) const;
};

class BitmapOps {
public:
    // A new bitmap holding the pixels of `area` (parts outside `src` are transparent).
    static Bitmap copyRegion(const Bitmap& src, const PixelRect& area);
    // Makes every pixel of `area` (clipped to the bitmap) fully transparent; answers the clipped area.
    static PixelRect clearRect(Bitmap& dst, const PixelRect& area);
    // Source pixel `s` blended by its alpha over destination pixel `d` (four straight-alpha bytes each,
    // R G B A).
    static void blendPixel(std::uint8_t* d, const std::uint8_t* s) {
        std::uint32_t dv, sv;
        std::memcpy(&dv, d, 4);
        std::memcpy(&sv, s, 4);
        dv = blend(dv, sv);
        std::memcpy(d, &dv, 4);
    }
    // The same on pixels loaded as 32-bit words in memory order (A in the top byte on little-endian
    // machines, which are the ones the game runs on).
    static std::uint32_t blend(std::uint32_t d, std::uint32_t s) {
        static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
        const std::uint32_t sa = s >> 24;
        if (sa == 0) return d;
        const std::uint32_t da = d >> 24;
        if (sa == 255 || da == 0) return s;
        const std::uint32_t inv = 255 - sa;
        if (((s ^ d) & 0xFFFFFFu) == 0) {
            // The same colour (a pen stroke crossing itself): only the alpha grows.
            return (d & 0xFFFFFFu) | ((sa + div255(da * inv)) << 24);
        }
        if (da == 255) {
            // Over an opaque pixel the result stays opaque: a plain mix.
            std::uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8)
                out |= div255(((s >> shift) & 0xFF) * sa + ((d >> shift) & 0xFF) * inv) << shift;
            return out;
        }
        return blendPartial(d, s);
    }

private:
    // x / 255 rounded, for x up to 255 * 255.
    static std::uint32_t div255(std::uint32_t x) {
        x += 128;
        return (x + (x >> 8)) >> 8;
    }
    // Both partly transparent: each colour weighted by its share of the resulting alpha. The brush's share
    // sw / (sw + dw) (sw = sa * 255, dw = da * (255 - sa)) is taken once a pixel as a whole weight w out of
    // 255, rounded to nearest (shareWeight), and every channel is then the plain mix div255(sc * w + dc *
    // (255 - w)) in whole numbers, so that vectors do it two channels a word in 16-bit halves (BitmapBrush).
    // A channel lies within one of the exact share, and of the float blend (which rounds it down); an
    // opaque or transparent brush pixel, or one of the canvas's colour, gives the exact share.
    static std::uint32_t blendPartial(std::uint32_t d, std::uint32_t s);

public:
    // The brush's weight out of 255 in the blend that divides, round(255 * sw / out) for sa and da, in
    // floats as vectors take it: sw * 255 * 255 and out are whole numbers below 2^24 (exact; the smallest
    // normal float added to sw changes nothing but 0 / 0 into 0 / tiny), the quotient is correctly rounded,
    // and adding 1.5 * 2^23 rounds it to a whole number (to even at a half) in the low bits of the sum.
    static std::uint32_t bitsOf(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        return bits;
    }
    static std::uint32_t shareWeight(std::uint32_t sa, std::uint32_t da) {
        const float saf = static_cast<float>(sa);
        const float sw = saf * 255.f + 0x1p-126f, inv = 255.f - saf, num = saf * 255.f * 255.f;
        const float q = num / (sw + static_cast<float>(da) * inv) + 0x1.8p23f;
        return bitsOf(q) - 0x4B400000u;
    }

    // Draws `src` with its top-left corner at (0, 0) of `dst`, scaled by (scaleX, scaleY), alpha-blended
    // over what `dst` holds. Smoothing averages every source pixel under a shrunk target pixel and
    // interpolates between neighbours when enlarging; without it the nearest source pixel is taken.
    static void drawScaled(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, bool smoothing);
    // The pixels of `area` (in `dst`) made again from `src` scaled with smoothing, exactly as drawScaled
    // makes them into a transparent `dst`: a scaled copy kept up to date part by part. Allocates nothing.
    static void scaleArea(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, const PixelRect& area);
};

}  // namespace eng
