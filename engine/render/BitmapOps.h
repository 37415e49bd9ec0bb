// Pixel work on Bitmaps in memory (straight alpha, RGBA bytes): copying a region, clearing a rectangle,
// alpha-blending one pixel over another and drawing a picture scaled with or without smoothing.
#pragma once
#include <cstdint>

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
    static void blendPixel(std::uint8_t* d, const std::uint8_t* s);
    // Draws `src` with its top-left corner at (0, 0) of `dst`, scaled by (scaleX, scaleY), alpha-blended
    // over what `dst` holds. Smoothing averages every source pixel under a shrunk target pixel and
    // interpolates between neighbours when enlarging; without it the nearest source pixel is taken.
    static void drawScaled(Bitmap& dst, const Bitmap& src, float scaleX, float scaleY, bool smoothing);
};

}  // namespace eng
