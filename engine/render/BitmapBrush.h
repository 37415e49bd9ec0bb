// A picture prepared for stamping many times onto a Bitmap: each row is split once into runs of opaque
// pixels (copied as they are), partly transparent pixels (alpha-blended) and transparent ones (skipped).
// Where the canvas under a row is empty or already of the brush's colour, as under a pen stroke crossing
// itself, the row is blended in one branch-free pass instead.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/BitmapOps.h"

namespace eng {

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
    struct Run {
        int row, x, length;
        bool opaque;
    };
    Bitmap _picture;
    // A row's span from its first to its last painted pixel, and its runs.
    struct Row {
        int y, x, length;
        size_t firstRun, runCount;
    };
    std::vector<Run> _runs;  // in row order
    std::vector<Row> _rows;  // rows with at least one painted pixel, in order
};

}  // namespace eng
