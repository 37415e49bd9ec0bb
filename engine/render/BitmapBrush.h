// A picture prepared for stamping many times onto a Bitmap: each row is cut once to its span from the first
// to the last painted pixel. A stamp blends the spans several pixels at a time: where the canvas under them
// is empty or already of the brush's colour, as under a pen stroke crossing itself, only alpha grows,
// branch-free (opaque brush pixels are copied, transparent ones leave the canvas); elsewhere the blocks
// take the plain mix alone where the canvas under them is all opaque, and otherwise the blend that divides,
// whose whole-number weights give every case. The result is exactly BitmapOps::blend of every brush pixel.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/BitmapOps.h"

namespace eng {

// One brush row: its index and the span from its first to its last painted pixel.
struct BrushRow {
    int y, x, length;
};

class BitmapBrush {
public:
    BitmapBrush() = default;
    explicit BitmapBrush(Bitmap picture);

    int width() const { return _picture.width(); }
    int height() const { return _picture.height(); }
    const Bitmap& picture() const { return _picture; }

    // Blends the brush over `canvas` with its top-left corner at (left, top); answers the canvas pixels it
    // touched (clipped to the canvas; empty when it lies outside).
    PixelRect stamp(Bitmap& canvas, int left, int top) const;

private:
    Bitmap _picture;
    // Planes of a word a pixel: `soft` 0xFFFFFF where partly transparent, else 0; `keep` all ones where
    // transparent, else 0; the brush's part of the plain mix for red and blue, and for green (sc * sa +
    // 128 in 16-bit halves); the canvas's weight 255 - sa in both halves; 255 - sa in the upper half and 255
    // in the lower one, then as floats sa * 255, 255 - sa and sa * 255 * 255 (the blend that divides).
    static constexpr size_t MASKS = 9;
    size_t _plane = 0;
    std::vector<std::uint32_t> _masks;
    std::vector<BrushRow> _rows;  // rows with at least one painted pixel, in order
};

}  // namespace eng
