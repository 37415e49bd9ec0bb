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
    // Both partly transparent: colours weighted by their share of the resulting alpha, each channel
    // num / out (num = sc * sw + dc * dw, out = sw + dw) rounded down as floats compute it, so that vectors
    // of floats give the same bytes (BitmapBrush): num and out below 2^24 are exact floats, and the
    // reciprocal below is raised by 2^-20 so that the product is never below the true quotient. It exceeds
    // it by less than 2^-11, so a channel is floor(num / out) or, rarely, one more; never past 255.
    static std::uint32_t blendPartial(std::uint32_t d, std::uint32_t s);

public:
    // The reciprocal blendPartial multiplies by (out >= 255 where it is used).
    static float partialReciprocal(std::uint32_t out) {
        return (1.0f / static_cast<float>(out)) * (1.0f + 0x1p-20f);
    }

private:
public:
    // Draws `src` with its top-left corner at (0, 0) of `dst`, scaled by (scaleX, scaleY), alpha-blended
    // over what `dst` holds. Smoothing averages every source pixel under a shrunk target pixel and
    // interpolates between neighbours when enlarging; without it the nearest source pixel is taken.
    static void drawScaled(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, bool smoothing);
    // The pixels of `area` (in `dst`) made again from `src` scaled with smoothing, exactly as drawScaled
    // makes them into a transparent `dst`: a scaled copy kept up to date part by part. Allocates nothing.
    static void scaleArea(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, const PixelRect& area);
};

}  // namespace eng
