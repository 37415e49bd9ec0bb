// Brush stamping: each brush row's span blended over the canvas in blocks of several pixels at a time.
#include "engine/render/BitmapBrush.h"

#include <algorithm>
#include <cstring>

namespace eng {

BitmapBrush::BitmapBrush(Bitmap picture) : _picture(std::move(picture)) {
    const int w = _picture.width();
    for (int y = 0; y < _picture.height(); ++y) {
        const std::uint8_t* row = _picture.data() + static_cast<size_t>(y) * _picture.pitch();
        auto alpha = [row](int x) { return row[x * 4 + 3]; };
        int first = 0, last = w - 1;
        while (first < w && alpha(first) == 0) ++first;
        if (first == w) continue;
        while (alpha(last) == 0) --last;
        _rows.push_back({y, first, last + 1 - first});
    }
}

namespace {

// Canvas and brush rows hold RGBA words; this type may read them through their bytes.
using Word = std::uint32_t __attribute__((may_alias));

// N pixels at a time, as 32-bit words or as 2N 16-bit halves (R|G<<8, B|A<<8 on little-endian machines);
// masks as 32-bit lanes, read as 64-bit ones.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Halves4 = std::uint16_t __attribute__((vector_size(16)));
using Mask4 = std::int32_t __attribute__((vector_size(16)));
using Quads4 = std::uint64_t __attribute__((vector_size(16)));
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));
using Halves8 = std::uint16_t __attribute__((vector_size(32)));
using Mask8 = std::int32_t __attribute__((vector_size(32)));
using Quads8 = std::uint64_t __attribute__((vector_size(32)));

template <typename P, typename H, typename M, typename Q>
struct Block {
    using Pixels = P;
    using Halves = H;
    using Mask = M;
    using Quads = Q;
    static constexpr size_t N = sizeof(P) / 4;

    // Vectors go by reference: a vector wider than the baseline's registers has no agreed way to be passed.
    [[gnu::always_inline]] static void load(Pixels& v, const Word* p) { std::memcpy(&v, p, sizeof v); }
    // All lanes set where the pixel may take the alpha-only blend: the canvas pixel is empty or has the
    // brush pixel's colour, or the brush pixel is transparent or opaque.
    [[gnu::always_inline]] static void simple(Mask& m, const Pixels& d, const Pixels& s) {
        const Pixels sa = s >> 24;
        m = ((d >> 24) == 0) | (sa == 0) | (sa == 255) | (((d ^ s) & 0xFFFFFFu) == 0);
    }
    // Whether every lane is set, read as 64-bit lanes (taking the mask's address would keep it in memory).
    [[gnu::always_inline]] static bool all(const Mask& m) {
        const Quads w = (Quads)m;
        std::uint64_t both = w[0];
        for (size_t i = 1; i < sizeof(M) / 8; ++i) both &= w[i];
        return both == ~std::uint64_t(0);
    }
    // The alpha-only blend, exactly BitmapOps::blend where `simple` holds: alpha sa + da * (255 - sa) / 255
    // rounded, the product taken in each pixel's alpha half (its colour half multiplies by zero) and divided
    // by 255 as (x + 128 + ((x + 128) >> 8)) >> 8 in place in the alpha byte, so an opaque brush pixel is
    // copied as it is; a transparent brush pixel leaves the canvas pixel as it is.
    [[gnu::always_inline]] static void grow(Word* to, const Pixels& d, const Pixels& s) {
        const Pixels invWord = (~s & 0xFF000000u) >> 8;
        Halves x = (Halves)d >> 8;
        x = x * (Halves)invWord + 128;
        x = (x + (x >> 8)) & 0xFF00;
        const Pixels out = (s >> 24) == 0 ? d : s + (Pixels)x;
        std::memcpy(to, &out, sizeof out);
    }
};

using Block4 = Block<Pixels4, Halves4, Mask4, Quads4>;
using Block8 = Block<Pixels8, Halves8, Mask8, Quads8>;

void blendEach(Word* d, const Word* s, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = BitmapOps::blend(d[i], s[i]);
}

// One brush row's span over the canvas, n >= N, in blocks of N pixels; a last partial block is done as the
// block ending at the span's end, computed from the canvas as it was (its pixels shared with the block
// before come out the same) and written last. When the whole span can take the alpha-only blend (a stroke
// over itself, or over nothing) it goes in one branch-free pass; otherwise block by block, each block
// where it cannot taking the general blend pixel by pixel.
template <typename B>
[[gnu::always_inline]] inline void blendBlocks(Word* d, const Word* s, size_t n) {
    constexpr size_t N = B::N;
    const size_t tail = n - N;
    typename B::Pixels lastD, lastS, dv, sv;
    typename B::Mask simple, m;
    B::load(lastD, d + tail), B::load(lastS, s + tail);
    B::simple(simple, lastD, lastS);
    for (size_t i = 0; i + N <= n; i += N) {
        B::load(dv, d + i), B::load(sv, s + i);
        B::simple(m, dv, sv);
        simple &= m;
    }
    if (B::all(simple)) {
        for (size_t i = 0; i + N <= n; i += N) {
            B::load(dv, d + i), B::load(sv, s + i);
            B::grow(d + i, dv, sv);
        }
        if (n % N) B::grow(d + tail, lastD, lastS);
        return;
    }
    for (size_t i = 0; i + N <= n; i += N) {
        B::load(dv, d + i), B::load(sv, s + i);
        B::simple(m, dv, sv);
        if (B::all(m))
            B::grow(d + i, dv, sv);
        else
            blendEach(d + i, s + i, N);
    }
    if (n % N) {
        std::uint32_t last[N];
        std::memcpy(last, &lastD, sizeof last);
        Word* l = last;
        B::simple(m, lastD, lastS);
        if (B::all(m))
            B::grow(l, lastD, lastS);
        else
            blendEach(l, s + tail, N);
        std::memcpy(d + tail, last, sizeof last);
    }
}

// Where one stamp goes: the canvas, the brush picture and the brush's top-left corner on the canvas.
struct StampTarget {
    std::uint8_t* canvas;
    size_t canvasPitch;
    int canvasWidth, canvasHeight;
    const std::uint8_t* brush;
    size_t brushPitch;
    int left, top;
};

// Every brush row's span, clipped to the canvas, in blocks of the widest kind that fits it.
template <typename Wide>
[[gnu::always_inline]] inline void stampRows(const BrushRow* rows, size_t count, const StampTarget& t) {
    for (const BrushRow* row = rows; row != rows + count; ++row) {
        const int y = t.top + row->y;
        if (y < 0) continue;
        if (y >= t.canvasHeight) break;
        const int x0 = std::max(t.left + row->x, 0), x1 = std::min(t.left + row->x + row->length, t.canvasWidth);
        if (x1 <= x0) continue;
        auto* d = reinterpret_cast<Word*>(t.canvas + static_cast<size_t>(y) * t.canvasPitch) + x0;
        const auto* s = reinterpret_cast<const Word*>(t.brush + static_cast<size_t>(row->y) * t.brushPitch) +
                        (x0 - t.left);
        const size_t n = static_cast<size_t>(x1 - x0);
        if (n >= Wide::N)
            blendBlocks<Wide>(d, s, n);
        else if (n >= Block4::N)
            blendBlocks<Block4>(d, s, n);
        else
            blendEach(d, s, n);
    }
}

// Blocks as wide as the machine's vectors: four pixels in the baseline (SSE2, NEON), eight on x86 machines
// with AVX2, chosen once at start-up. Blocks wider than the registers would be taken apart lane by lane, so
// each version keeps to its own width (GCC 12 does that to 64-byte blocks even under AVX-512).
void stampRowsBase(const BrushRow* rows, size_t count, const StampTarget& t) {
    stampRows<Block4>(rows, count, t);
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) void stampRowsAvx2(const BrushRow* rows, size_t count, const StampTarget& t) {
    stampRows<Block8>(rows, count, t);
}

using RowStamper = void (*)(const BrushRow*, size_t, const StampTarget&);

RowStamper chooseRowStamper() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? stampRowsAvx2 : stampRowsBase;
}

const RowStamper stampRowsHere = chooseRowStamper();
#else
constexpr auto stampRowsHere = stampRowsBase;
#endif

}  // namespace

PixelRect BitmapBrush::stamp(Bitmap& canvas, int left, int top) const {
    const PixelRect touched =
        PixelRect{left, top, width(), height()}.intersected({0, 0, canvas.width(), canvas.height()});
    if (touched.empty()) return {};
    const StampTarget target{canvas.data(),   static_cast<size_t>(canvas.pitch()),   canvas.width(),
                             canvas.height(), _picture.data(),
                             static_cast<size_t>(_picture.pitch()), left, top};
    stampRowsHere(_rows.data(), _rows.size(), target);
    return touched;
}

}  // namespace eng
