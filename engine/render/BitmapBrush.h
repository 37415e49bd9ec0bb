// A picture prepared for stamping many times onto a Bitmap: each row is cut once to its span from the first
// to the last painted pixel. A stamp blends the spans several pixels at a time: where the canvas under them
// is empty or already of the brush's colour, as under a pen stroke crossing itself, only alpha grows,
// branch-free (opaque brush pixels are copied, transparent ones leave the canvas); elsewhere the blocks
// take the plain mix alone where the canvas under them is all opaque, and otherwise the blend that divides,
// whose whole-number weights give every case. A row's long run of opaque pixels is copied as it is. The
// result is exactly BitmapOps::blend of every brush pixel. With AVX-512 a span's last block is masked
// rather than overlapped, and a stroke over a partly transparent colour, whose chunks nearly all take the
// blend that divides, takes it everywhere without checking for the stamps after a checked one.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/BitmapOps.h"

namespace eng {

// One brush row: its index, the span from its first to its last painted pixel, and the longest run of
// opaque pixels within it (length 0 when it is too short to be worth copying by itself).
struct BrushRow {
    int y, x, length;
    int solid = 0, solidLength = 0;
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
    // The shortest opaque run a stamp copies apart from the soft pixels around it.
    static constexpr int SOLID_RUN = 32;
    size_t _plane = 0;
    std::vector<std::uint32_t> _masks;
    std::vector<BrushRow> _rows;  // rows with at least one painted pixel, in order
    // Stamps left that take the blend that divides everywhere with no check (blocks that have such a
    // stamp: AVX-512), after a checked stamp in which three quarters of the rows or more took it; then a
    // checked one again. Only how fast a stamp goes depends on it, never a pixel (that blend is exact for
    // every pixel), so a const stamp may keep it.
    static constexpr unsigned UNCHECKED = 15;
    mutable unsigned _unchecked = 0;
};

}  // namespace eng
