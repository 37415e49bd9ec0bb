// Brush stamping by precomputed runs.
#include "engine/render/BitmapBrush.h"

#include <algorithm>
#include <cstring>

namespace eng {

BitmapBrush::BitmapBrush(Bitmap picture) : _picture(std::move(picture)) {
    const int w = _picture.width();
    for (int y = 0; y < _picture.height(); ++y) {
        const std::uint8_t* row = _picture.data() + static_cast<size_t>(y) * _picture.pitch();
        int x = 0;
        while (x < w) {
            const std::uint8_t a = row[x * 4 + 3];
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            int end = x + 1;
            while (end < w && row[end * 4 + 3] != 0 && (row[end * 4 + 3] == 255) == opaque) ++end;
            _runs.push_back({y, x, end - x, opaque});
            x = end;
        }
    }
}

PixelRect BitmapBrush::stamp(Bitmap& canvas, int left, int top) const {
    const PixelRect touched =
        PixelRect{left, top, width(), height()}.intersected({0, 0, canvas.width(), canvas.height()});
    if (touched.empty()) return {};
    const int cw = canvas.width(), ch = canvas.height();
    const size_t cpitch = static_cast<size_t>(canvas.pitch()), bpitch = static_cast<size_t>(_picture.pitch());
    std::uint8_t* cdata = canvas.data();
    const std::uint8_t* bdata = _picture.data();
    for (const Run& run : _runs) {
        const int y = top + run.row;
        if (y < 0) continue;
        if (y >= ch) break;
        int x0 = left + run.x, x1 = x0 + run.length;
        const int skip = std::max(0, -x0);
        x0 = std::max(x0, 0);
        x1 = std::min(x1, cw);
        if (x1 <= x0) continue;
        std::uint8_t* d = cdata + static_cast<size_t>(y) * cpitch + static_cast<size_t>(x0) * 4;
        const std::uint8_t* s =
            bdata + static_cast<size_t>(run.row) * bpitch + static_cast<size_t>(run.x + skip) * 4;
        const size_t n = static_cast<size_t>(x1 - x0);
        if (run.opaque) {
            std::memcpy(d, s, n * 4);
        } else {
            for (size_t i = 0; i < n; ++i) {
                std::uint32_t dv, sv;
                std::memcpy(&dv, d + i * 4, 4);
                std::memcpy(&sv, s + i * 4, 4);
                // Most of a stroke's stamps fall on pixels it has already made opaque in its own colour,
                // where blending changes nothing.
                if (dv == (sv | 0xFF000000u)) continue;
                dv = BitmapOps::blend(dv, sv);
                std::memcpy(d + i * 4, &dv, 4);
            }
        }
    }
    return touched;
}

}  // namespace eng
