// Brush stamping: each brush row's span blended over the canvas in blocks of several pixels at a time.
#include "engine/render/BitmapBrush.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/BrushSpanAvx512.h"

namespace eng {

BitmapBrush::BitmapBrush(Bitmap picture)
    : _picture(std::move(picture)),
      _plane(static_cast<size_t>(_picture.width()) * _picture.height()),
      _masks(_plane * MASKS) {
    const int w = _picture.width();
    for (int y = 0; y < _picture.height(); ++y) {
        const std::uint8_t* row = _picture.data() + static_cast<size_t>(y) * _picture.pitch();
        auto alpha = [row](int x) { return row[x * 4 + 3]; };
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            std::uint32_t s;
            std::memcpy(&s, row + x * 4, 4);
            const std::uint32_t sa = s >> 24, sa2 = sa | sa << 16;
            if (alpha(x) == 0) _masks[_plane + i] = 0xFFFFFFFFu;
            if (alpha(x) != 0 && alpha(x) != 255) _masks[i] = 0xFFFFFFu;
            // The brush's half of the plain mix, sc * sa + 128 for two channels a word in 16-bit halves,
            // and the canvas's weight 255 - sa in both halves.
            _masks[2 * _plane + i] = (s & 0x00FF00FFu) * sa + 0x00800080u;
            _masks[3 * _plane + i] = ((s >> 8) & 0x000000FFu) * sa + 0x80u;
            _masks[4 * _plane + i] = 0x00FF00FFu - sa2;
            // For the blend that divides: 255 - sa in the upper half (the canvas's weight in the alpha) and
            // 255 in the lower one, from which the brush's weight for green is taken.
            _masks[5 * _plane + i] = (255u - sa) << 16 | 255u;
            // And its floats: sa * 255 (with the smallest normal float when sa is 0, so that nothing divides
            // 0 by 0), 255 - sa and the weight's numerator sa * 255 * 255.
            const float saf = static_cast<float>(sa);
            _masks[6 * _plane + i] = BitmapOps::bitsOf(saf * 255.f + 0x1p-126f);
            _masks[7 * _plane + i] = BitmapOps::bitsOf(255.f - saf);
            _masks[8 * _plane + i] = BitmapOps::bitsOf(saf * 255.f * 255.f);
        }
        int first = 0, last = w - 1;
        while (first < w && alpha(first) == 0) ++first;
        if (first == w) continue;
        while (alpha(last) == 0) --last;
        // The longest run of opaque pixels: a stamp copies it, whatever the canvas, and blends only the
        // soft pixels either side of it.
        int solid = 0, solidLength = 0;
        for (int x = first; x <= last;) {
            int end = x;
            while (end <= last && alpha(end) == 255) ++end;
            if (end - x > solidLength) solid = x, solidLength = end - x;
            x = end + 1;
        }
        if (solidLength < SOLID_RUN) solidLength = 0;
        _rows.push_back({y, first, last + 1 - first, solidLength ? solid : 0, solidLength});
    }
}

namespace {

// Canvas and brush rows hold RGBA words; this type may read them through their bytes.
using Word = std::uint32_t __attribute__((may_alias));

// N pixels at a time, as 32-bit words or as 2N 16-bit halves (R|G<<8, B|A<<8 on little-endian machines);
// tested for zero as 64-bit lanes.
using Pixels4 = std::uint32_t __attribute__((vector_size(16)));
using Halves4 = std::uint16_t __attribute__((vector_size(16)));
using Quads4 = std::uint64_t __attribute__((vector_size(16)));
using Signed4 = std::int32_t __attribute__((vector_size(16)));
using Pixels8 = std::uint32_t __attribute__((vector_size(32)));
using Halves8 = std::uint16_t __attribute__((vector_size(32)));
using Quads8 = std::uint64_t __attribute__((vector_size(32)));
using Signed8 = std::int32_t __attribute__((vector_size(32)));
// The same N pixels' values as floats, for the one blend that divides (both pixels partly transparent).
using Floats4 = float __attribute__((vector_size(16)));
using Floats8 = float __attribute__((vector_size(32)));

template <typename P, typename H, typename Q, typename S, typename F>
struct Block {
    using Pixels = P;
    using Halves = H;
    using Quads = Q;
    using Signed = S;
    using Floats = F;
    static constexpr size_t N = sizeof(P) / 4;

    // Vectors go by reference: a vector wider than the baseline's registers has no agreed way to be passed.
    [[gnu::always_inline]] static void load(Pixels& v, const Word* p) { std::memcpy(&v, p, sizeof v); }
    // Non-zero lanes where the pixel needs the general blend: a partly transparent brush pixel (`soft` holds
    // 0xFFFFFF for those, 0 for transparent and opaque ones) over a painted canvas pixel of another colour.
    // No comparisons (GCC 12 takes 64-byte ones apart): 0 - alpha has its top bit set exactly when the
    // alpha is not 0, and an arithmetic shift spreads that bit over the lane.
    [[gnu::always_inline]] static void conflicts(Pixels& c, const Pixels& d, const Pixels& s,
                                                 const Pixels& soft) {
        c = ((d ^ s) & soft) & (Pixels)((Signed)(0u - (d >> 24)) >> 31);
    }
    // Whether every lane is zero: the halves or-ed together down to one 64-bit lane, in registers.
    [[gnu::always_inline]] static bool none(const Pixels& c) {
        const Quads w = (Quads)c;
        if constexpr (sizeof(Quads) == 32) {
            const auto q = __builtin_shufflevector(w, w, 0, 1) | __builtin_shufflevector(w, w, 2, 3);
            return (q[0] | q[1]) == 0;
        } else {
            return (w[0] | w[1]) == 0;
        }
    }
    // The alpha-only blend, exactly BitmapOps::blend where `conflicts` finds none: alpha sa + da * (255 - sa)
    // / 255 rounded, the product taken in each pixel's alpha half (its colour half multiplies by zero) and
    // divided by 255 as (x + 128 + ((x + 128) >> 8)) >> 8 in place in the alpha byte, so an opaque brush
    // pixel is copied as it is; where the brush pixel is transparent (`keep` all ones) the canvas pixel
    // stays.
    [[gnu::always_inline]] static void grown(Pixels& out, const Pixels& d, const Pixels& s,
                                             const Pixels& keep) {
        const Pixels invWord = (~s & 0xFF000000u) >> 8;
        Halves x = (Halves)d >> 8;
        x = x * (Halves)invWord + 128;
        x = (x + (x >> 8)) & 0xFF00;
        out = s + (Pixels)x;
        out ^= (out ^ d) & keep;
    }
    [[gnu::always_inline]] static void grow(Word* to, const Pixels& d, const Pixels& s, const Pixels& keep) {
        Pixels out;
        grown(out, d, s, keep);
        std::memcpy(to, &out, sizeof out);
    }
    // Two channels a word in 16-bit halves, each div255(sc * sa + dc * inv), sc * sa + 128 made ahead.
    [[gnu::always_inline]] static void mixHalves(Pixels& out, const Pixels& brushPart, const Pixels& dc,
                                                 const Pixels& inv2) {
        Halves x = (Halves)brushPart + (Halves)dc * (Halves)inv2;
        out = (Pixels)((x + (x >> 8)) >> 8);
    }
    // The plain mix of every lane, div255(sc * sa + dc * (255 - sa)) a channel, opaque: exactly
    // BitmapOps::blend over an opaque canvas pixel whatever the brush pixel (an opaque one comes out as it
    // is, a transparent one leaves the canvas, one of the canvas's colour keeps it).
    [[gnu::always_inline]] static void mixOpaque(Pixels& mixed, const Pixels& d, const Pixels& mixLo,
                                                 const Pixels& mixHi, const Pixels& inv2) {
        Pixels rb, ga;
        mixHalves(rb, mixLo, d & 0x00FF00FFu, inv2);
        mixHalves(ga, mixHi, (d >> 8) & 0x00FF00FFu, inv2);
        mixed = rb | (ga & 0xFFu) << 8 | 0xFF000000u;
    }
    [[gnu::always_inline]] static void mixAll(Word* to, const Pixels& d, const Word* masks, size_t plane) {
        Pixels mixLo, mixHi, inv2, mixed;
        load(mixLo, masks + 2 * plane), load(mixHi, masks + 3 * plane), load(inv2, masks + 4 * plane);
        mixOpaque(mixed, d, mixLo, mixHi, inv2);
        std::memcpy(to, &mixed, sizeof mixed);
    }
    // The blend that divides, as BitmapOps::blendPartial computes it, which is exactly BitmapOps::blend in
    // every lane whatever the pixels: the brush's weight w out of 255 once a pixel in floats (shareWeight:
    // the quotient rounded to a whole number in the low bits of a sum with 1.5 * 2^23), then the plain mix
    // by w in 16-bit halves, red and blue in one word, green and the alpha in the other (the alpha half
    // weighs sa by 255 and da by 255 - sa: div255(sw + dw)). Over an opaque canvas pixel w is sa (the plain
    // mix), over an empty one 255 (the brush pixel as it is), under a transparent brush pixel 0 (the canvas
    // pixel as it was, its colour too: the divisor's smallest normal float keeps 0 / 0 out), and where the
    // colours agree every w gives the colour.
    [[gnu::always_inline]] static void shareEvery(Word* to, const Pixels& d, const Pixels& s,
                                                  const Word* masks, size_t plane) {
        Pixels invHi;
        Floats sw, inv, num;
        load(invHi, masks + 5 * plane);
        std::memcpy(&sw, masks + 6 * plane, sizeof sw), std::memcpy(&inv, masks + 7 * plane, sizeof inv);
        std::memcpy(&num, masks + 8 * plane, sizeof num);
        const Floats da = __builtin_convertvector((Signed)(d >> 24), Floats);
        const Floats q = num / (sw + da * inv) + 0x1.8p23f;
        const Pixels w = (Pixels)q - 0x4B400000u, w2 = w | w << 16;
        Halves rb =
            (Halves)(s & 0x00FF00FFu) * (Halves)w2 + (Halves)(d & 0x00FF00FFu) * (Halves)(0x00FF00FFu - w2);
        Halves ga = ((Halves)s >> 8) * (Halves)(w + 0x00FF0000u) + ((Halves)d >> 8) * (Halves)(invHi - w);
        rb += 128, ga += 128;
        rb = (rb + (rb >> 8)) >> 8, ga = (ga + (ga >> 8)) >> 8;
        const Pixels shared = (Pixels)rb | (Pixels)ga << 8;
        std::memcpy(to, &shared, sizeof shared);
    }
};

using Block4 = Block<Pixels4, Halves4, Quads4, Signed4, Floats4>;
using Block8 = Block<Pixels8, Halves8, Quads8, Signed8, Floats8>;

void blendEach(Word* d, const Word* s, size_t n) {
    for (size_t i = 0; i < n; ++i) d[i] = BitmapOps::blend(d[i], s[i]);
}

// K blocks of one brush row's span from pixel i on, all loaded before any is written; the last ends at the
// span's end n at the latest, overlapping the one before if the span is not a whole number of blocks (the
// pixels they share come out the same, both computed from the canvas as it was). When none of them needs
// the general blend (a stroke over itself, or over nothing) they take the alpha-only blend, branch-free;
// otherwise their pixels take the general one.
template <typename B, size_t K>
[[gnu::always_inline]] inline void blendChunk(Word* d, const Word* s, const Word* m, size_t plane, size_t i,
                                              size_t n) {
    constexpr size_t N = B::N;
    typename B::Pixels dv[K], sv[K], cs[K], kv, cv, conflict = {};
    size_t at[K];
#pragma GCC unroll 8
    for (size_t j = 0; j < K; ++j) {
        at[j] = std::min(i + j * N, n - N);
        B::load(dv[j], d + at[j]), B::load(sv[j], s + at[j]), B::load(cv, m + at[j]);
        B::conflicts(cs[j], dv[j], sv[j], cv);
        conflict |= cs[j];
    }
    if (!B::none(conflict)) {
        // A stroke over another colour. Where every canvas pixel of the chunk is opaque, the plain mix alone;
        // otherwise the blend that divides, which gives every case. Still a block at a time.
        typename B::Pixels opaque = dv[0];
#pragma GCC unroll 8
        for (size_t j = 1; j < K; ++j) opaque &= dv[j];
        if (B::none(~opaque & 0xFF000000u)) {
#pragma GCC unroll 8
            for (size_t j = 0; j < K; ++j) B::mixAll(d + at[j], dv[j], m + at[j], plane);
        } else {
#pragma GCC unroll 8
            for (size_t j = 0; j < K; ++j) B::shareEvery(d + at[j], dv[j], sv[j], m + at[j], plane);
        }
        return;
    }
#pragma GCC unroll 8
    for (size_t j = 0; j < K; ++j) {
        B::load(kv, m + plane + at[j]);
        B::grow(d + at[j], dv[j], sv[j], kv);
    }
}

// One brush row's span over the canvas, n >= N: chunks of four blocks, then one of one to five.
template <typename B>
[[gnu::always_inline]] inline void blendBlocks(Word* d, const Word* s, const Word* m, size_t plane,
                                               size_t n) {
    constexpr size_t N = B::N;
    size_t i = 0;
    for (; n - i >= 5 * N; i += 4 * N) blendChunk<B, 4>(d, s, m, plane, i, n);
    switch ((n - i + N - 1) / N) {
        case 1:
            return blendChunk<B, 1>(d, s, m, plane, i, n);
        case 2:
            return blendChunk<B, 2>(d, s, m, plane, i, n);
        case 3:
            return blendChunk<B, 3>(d, s, m, plane, i, n);
        case 4:
            return blendChunk<B, 4>(d, s, m, plane, i, n);
        default:
            return blendChunk<B, 5>(d, s, m, plane, i, n);
    }
}

// A span in blocks of the first kind it is long enough for, widest first; one shorter than every kind
// pixel by pixel.
template <typename Wide, typename... Narrower>
[[gnu::always_inline]] inline void blendSpan(Word* d, const Word* s, const Word* m, size_t plane, size_t n) {
    if (n >= Wide::N) return blendBlocks<Wide>(d, s, m, plane, n);
    if constexpr (sizeof...(Narrower) > 0)
        blendSpan<Narrower...>(d, s, m, plane, n);
    else
        blendEach(d, s, n);
}

// A span in blocks of the given kinds, widest first.
template <typename... Kinds>
struct Blocks {
    [[gnu::always_inline]] static bool blend(Word* d, const Word* s, const Word* m, size_t plane, size_t n) {
        blendSpan<Kinds...>(d, s, m, plane, n);
        return false;
    }
};

// Where one stamp goes: the canvas, the brush picture and the brush's top-left corner on the canvas.
struct StampTarget {
    std::uint8_t* canvas;
    size_t canvasPitch;
    int canvasWidth, canvasHeight;
    const std::uint8_t* brush;
    const std::uint32_t* masks;  // the brush's planes of pixel masks, one word a pixel, rows of brushWidth
    size_t plane;                // words a plane
    size_t brushPitch, brushWidth;
    int left, top;
};

// Every brush row's span, clipped to the canvas, blended by `Span`; answers how many rows took the blend
// that divides (as far as `Span` tells).
template <typename Span>
[[gnu::always_inline]] inline size_t stampRows(const BrushRow* rows, size_t count, const StampTarget& target,
                                               const Span& blocks) {
    // Copies of their own: the canvas's words may alias anything, so every store would otherwise read the
    // target's fields and the blocks' constants again.
    const StampTarget t = target;
    const Span span = blocks;
    size_t shared = 0;
    const bool inside = t.left >= 0 && t.top >= 0 &&
                        t.left + static_cast<int>(t.brushWidth) <= t.canvasWidth &&
                        t.top + (count ? rows[count - 1].y + 1 : 0) <= t.canvasHeight;
    if (inside) {
        // The whole brush on the canvas (nearly every stamp): no clipping row by row.
        Word* const canvas =
            reinterpret_cast<Word*>(t.canvas + static_cast<size_t>(t.top) * t.canvasPitch) + t.left;
        const size_t canvasWords = t.canvasPitch / 4;
        const Word* const brush = reinterpret_cast<const Word*>(t.brush);
        for (const BrushRow* row = rows; row != rows + count; ++row) {
            const BrushRow r = *row;
            const size_t y = static_cast<size_t>(r.y), x = static_cast<size_t>(r.x);
            Word* const d = canvas + y * canvasWords;
            const Word* const s = brush + y * t.brushWidth;
            const std::uint32_t* const m = t.masks + y * t.brushWidth;
            const size_t n = static_cast<size_t>(r.length);
            if (r.solidLength == 0) {
                shared += span.blend(d + x, s + x, m + x, t.plane, n);
                continue;
            }
            // An opaque run in the middle comes out as the brush is (BitmapOps::blend copies an opaque
            // pixel): copied, and only the soft pixels either side blended. Each side goes in at least four
            // pixels, reaching into the run where it is shorter; those pixels blend to the copy's value.
            const size_t a = static_cast<size_t>(r.solid), b = a + static_cast<size_t>(r.solidLength);
            const size_t end = x + n, left = a - x, right = end - b;
            bool sides = left && span.blend(d + x, s + x, m + x, t.plane, std::max<size_t>(left, 4));
            std::memcpy(d + a, s + a, (b - a) * 4);
            if (right) {
                const size_t from = end - std::max<size_t>(right, 4);
                sides |= span.blend(d + from, s + from, m + from, t.plane, end - from);
            }
            shared += sides;
        }
        return shared;
    }
    for (const BrushRow* row = rows; row != rows + count; ++row) {
        const int y = t.top + row->y;
        if (y < 0) continue;
        if (y >= t.canvasHeight) break;
        const int x0 = std::max(t.left + row->x, 0),
                  x1 = std::min(t.left + row->x + row->length, t.canvasWidth);
        if (x1 <= x0) continue;
        auto* d = reinterpret_cast<Word*>(t.canvas + static_cast<size_t>(y) * t.canvasPitch) + x0;
        const auto* s = reinterpret_cast<const Word*>(t.brush + static_cast<size_t>(row->y) * t.brushPitch) +
                        (x0 - t.left);
        const size_t mask = static_cast<size_t>(row->y) * t.brushWidth + static_cast<size_t>(x0 - t.left);
        shared += span.blend(d, s, t.masks + mask, t.plane, static_cast<size_t>(x1 - x0));
    }
    return shared;
}

// Blocks as wide as the machine's vectors: four pixels in the baseline (SSE2, NEON), eight on x86 machines
// with AVX2, sixteen with AVX-512 (its own blocks, BrushSpanAvx512.h), chosen at the first stamp. Blocks
// wider than the registers would be taken apart lane by lane, so each version keeps to its own width.
size_t stampRowsBase(const BrushRow* rows, size_t count, const StampTarget& t) {
    return stampRows(rows, count, t, Blocks<Block4>{});
}

#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx2"))) size_t stampRowsAvx2(const BrushRow* rows, size_t count,
                                                     const StampTarget& t) {
    return stampRows(rows, count, t, Blocks<Block8, Block4>{});
}

// Sixteen pixels a block, the span's last block masked; the constants made once a stamp. CHECKED, each
// chunk takes the cheapest blend exact for it; otherwise all take the blend that divides.
template <bool CHECKED>
struct Masked16 {
    brush512::Constants constants;
    bool blend(Word* d, const Word* s, const Word* m, size_t plane, size_t n) const {
        return brush512::blendSpan<CHECKED>(d, s, m, plane, n, constants);
    }
};

__attribute__((target("avx512f,avx512bw,avx512dq,avx512vl"), flatten)) size_t stampRowsAvx512(
    const BrushRow* rows, size_t count, const StampTarget& t) {
    return stampRows(rows, count, t, Masked16<true>{brush512::constants()});
}

__attribute__((target("avx512f,avx512bw,avx512dq,avx512vl"), flatten)) size_t stampRowsAvx512Shared(
    const BrushRow* rows, size_t count, const StampTarget& t) {
    return stampRows(rows, count, t, Masked16<false>{brush512::constants()});
}
#endif

using RowStamper = size_t (*)(const BrushRow*, size_t, const StampTarget&);

// The stamp of the kind of blocks in use, and where it has one, the stamp that takes the blend that divides
// everywhere with no check.
struct RowStampers {
    RowStamper checked, shared;
};

// The widest kind the machine has, or a narrower one named by CRUMBELO_VECTORS ("base" or "avx2"), so
// the tests and the benchmark can run every kind on one machine.
RowStampers chooseRowStampers() {
#if defined(__x86_64__) && defined(__GNUC__)
    __builtin_cpu_init();
    const char* asked = std::getenv("CRUMBELO_VECTORS");
    const std::string want = asked ? asked : "";
    if (want == "base") return {stampRowsBase, nullptr};
    const bool avx2 = __builtin_cpu_supports("avx2");
    if (want != "avx2" && avx2 && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl"))
        return {stampRowsAvx512, stampRowsAvx512Shared};
    return {avx2 ? stampRowsAvx2 : stampRowsBase, nullptr};
#else
    return {stampRowsBase, nullptr};
#endif
}

}  // namespace

PixelRect BitmapBrush::stamp(Bitmap& canvas, int left, int top) const {
    const PixelRect touched =
        PixelRect{left, top, width(), height()}.intersected({0, 0, canvas.width(), canvas.height()});
    if (touched.empty()) return {};
    const StampTarget target{canvas.data(),
                             static_cast<size_t>(canvas.pitch()),
                             canvas.width(),
                             canvas.height(),
                             _picture.data(),
                             _masks.data(),
                             _plane,
                             static_cast<size_t>(_picture.pitch()),
                             static_cast<size_t>(width()),
                             left,
                             top};
    static const RowStampers stampers = chooseRowStampers();  // chosen at the first stamp
    // Under a stroke the canvas changes little from one stamp to the next: when most rows of the last
    // checked stamp took the blend that divides, the next ones take it everywhere with no check (exact for
    // every pixel all the same), until the next checked stamp.
    if (_unchecked > 0 && stampers.shared) {
        --_unchecked;
        stampers.shared(_rows.data(), _rows.size(), target);
    } else {
        const size_t shared = stampers.checked(_rows.data(), _rows.size(), target);
        _unchecked = shared * 4 >= _rows.size() * 3 ? UNCHECKED : 0;
    }
    return touched;
}

}  // namespace eng
