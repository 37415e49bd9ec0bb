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
    for (size_t i = 0; i < _runs.size();) {
        Row row{_runs[i].row, _runs[i].x, 0, i, 0};
        while (i < _runs.size() && _runs[i].row == row.y) {
            row.length = _runs[i].x + _runs[i].length - row.x;
            ++row.runCount, ++i;
        }
        _rows.push_back(row);
    }
}

namespace {

#if defined(__GNUC__) && !defined(__clang__)
#define CRUMBELO_VECTORIZE __attribute__((optimize("tree-vectorize")))
#else
#define CRUMBELO_VECTORIZE
#endif

// Canvas and brush rows hold RGBA words; this type may read them through their bytes.
using Word = std::uint32_t __attribute__((may_alias));

// Whether every destination pixel has the source pixel's colour or nothing at all: then only alpha grows.
CRUMBELO_VECTORIZE bool sameColourOrEmpty(const Word* d, const Word* s, size_t n) {
    std::uint32_t other = 0;
    for (size_t i = 0; i < n; ++i) {
        const std::uint32_t differs = ((d[i] ^ s[i]) & 0xFFFFFFu) != 0, filled = (d[i] >> 24) != 0;
        other |= differs & filled;
    }
    return other == 0;
}

// Alpha over alpha in the source's colour, branch-free so the compiler can do several pixels at once.
// Exact for any source pixel, transparent and opaque ones included, as long as sameColourOrEmpty holds.
CRUMBELO_VECTORIZE void growAlpha(Word* d, const Word* s, size_t n) {
    for (size_t i = 0; i < n; ++i) {
        const std::uint32_t sa = s[i] >> 24, da = d[i] >> 24;
        std::uint32_t x = da * (255 - sa) + 128;
        x = (x + (x >> 8)) >> 8;
        d[i] = (s[i] & 0xFFFFFFu) | ((sa + x) << 24);
    }
}

}  // namespace

PixelRect BitmapBrush::stamp(Bitmap& canvas, int left, int top) const {
    const PixelRect touched =
        PixelRect{left, top, width(), height()}.intersected({0, 0, canvas.width(), canvas.height()});
    if (touched.empty()) return {};
    const int cw = canvas.width(), ch = canvas.height();
    const size_t cpitch = static_cast<size_t>(canvas.pitch()), bpitch = static_cast<size_t>(_picture.pitch());
    std::uint8_t* cdata = canvas.data();
    const std::uint8_t* bdata = _picture.data();
    for (const Row& row : _rows) {
        const int y = top + row.y;
        if (y < 0) continue;
        if (y >= ch) break;
        std::uint8_t* line = cdata + static_cast<size_t>(y) * cpitch;
        const std::uint8_t* brushLine = bdata + static_cast<size_t>(row.y) * bpitch;
        // When the canvas under the row is empty or already in the brush's colour (a pen stroke over
        // itself), soft pixels are alpha over alpha, several at a time; opaque ones are copied.
        const int x0 = std::max(left + row.x, 0), x1 = std::min(left + row.x + row.length, cw);
        if (x1 <= x0) continue;
        auto* d = reinterpret_cast<Word*>(line) + x0;
        const auto* s = reinterpret_cast<const Word*>(brushLine) + (x0 - left);
        const size_t n = static_cast<size_t>(x1 - x0);
        const bool simple = sameColourOrEmpty(d, s, n);
        for (size_t r = row.firstRun; r < row.firstRun + row.runCount; ++r) {
            const Run& run = _runs[r];
            const int rx0 = std::max(left + run.x, 0), rx1 = std::min(left + run.x + run.length, cw);
            if (rx1 <= rx0) continue;
            auto* rd = reinterpret_cast<Word*>(line) + rx0;
            const auto* rs = reinterpret_cast<const Word*>(brushLine) + (rx0 - left);
            const size_t rn = static_cast<size_t>(rx1 - rx0);
            if (run.opaque) {
                std::memcpy(rd, rs, rn * 4);
            } else if (simple) {
                growAlpha(rd, rs, rn);
            } else {
                for (size_t i = 0; i < rn; ++i) rd[i] = BitmapOps::blend(rd[i], rs[i]);
            }
        }
    }
    return touched;
}

}  // namespace eng
