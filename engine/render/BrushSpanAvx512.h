// One brush row's span blended over the canvas in blocks of sixteen pixels on x86 machines with AVX-512,
// for BitmapBrush only: the same three blends as its portable blocks, with the span's last block masked
// (no overlapping block, no narrower kind, no pixel-by-pixel tail) and the checks kept in mask registers.
#pragma once
#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12 takes the intrinsics' undefined pass-through operands for uninitialised values once they are
// inlined; they are never read (no lanes are masked off in those operations).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>

#include <cstddef>
#include <cstdint>

// Inlined into the stamp of this kind (flattened there), which has the same target.
#define CRUMBELO_AVX512 __attribute__((target("avx512f,avx512bw,avx512dq,avx512vl"))) inline

namespace eng::brush512 {

using Word = std::uint32_t __attribute__((may_alias));

// The brush's planes, a word a pixel, `plane` words apart (BitmapBrush's order).
enum Plane : std::size_t { SOFT = 0, MIX_LO = 2, MIX_HI = 3, INV2 = 4, SW = 6, INV = 7, NUM = 8 };

// Only a span's last block is loaded and stored masked (`k`: the lanes that lie on the span): a masked
// store costs more than a plain one on some machines.
template <bool TAIL>
CRUMBELO_AVX512 __m512i load(__mmask16 k, const Word* p) {
    if constexpr (TAIL) return _mm512_maskz_loadu_epi32(k, p);
    return _mm512_loadu_si512(p);
}
template <bool TAIL>
CRUMBELO_AVX512 void store(Word* p, __mmask16 k, __m512i v) {
    if constexpr (TAIL)
        _mm512_mask_storeu_epi32(p, k, v);
    else
        _mm512_storeu_si512(p, v);
}
CRUMBELO_AVX512 __m512i broadcast(std::uint32_t v) {
    return _mm512_set1_epi32(static_cast<int>(v));
}

// The blends' constants, made once a stamp so that they stay in registers from row to row.
struct Constants {
    __m512i alpha, low, half, m257, both;
    __m512 round;
};
CRUMBELO_AVX512 Constants constants() {
    // `both` takes a word's low half into both its halves (byte indices count within 128-bit lanes).
    return {broadcast(0xFF000000u),
            broadcast(0x00FF00FFu),
            _mm512_set1_epi16(128),
            _mm512_set1_epi16(257),
            _mm512_setr_epi32(0x01000100, 0x05040504, 0x09080908, 0x0D0C0D0C, 0x01000100, 0x05040504,
                              0x09080908, 0x0D0C0D0C, 0x01000100, 0x05040504, 0x09080908, 0x0D0C0D0C,
                              0x01000100, 0x05040504, 0x09080908, 0x0D0C0D0C),
            _mm512_set1_ps(0x1.8p23f)};
}
// x / 255 rounded in each 16-bit half, for x up to 255 * 255 + 128 with the 128 already added:
// ((x + 128) + ((x + 128) >> 8)) >> 8 is the high half of (x + 128) * 257.
CRUMBELO_AVX512 __m512i div255Rounded(__m512i x, const Constants& c) {
    return _mm512_mulhi_epu16(x, c.m257);
}

// Where none of the chunk's pixels needs the general blend: the colour is the brush's and the alpha grows,
// sa + div255(da * (255 - sa)) in the alpha half (the colour half multiplies by zero); transparent brush
// pixels leave the canvas pixel.
CRUMBELO_AVX512 __m512i grown(__m512i dv, __m512i sv, const Constants& c) {
    const __mmask16 painted = _mm512_test_epi32_mask(sv, c.alpha);
    const __m512i inv = _mm512_srli_epi32(_mm512_andnot_si512(sv, c.alpha), 8);
    __m512i x = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(dv, 8), inv), c.half);
    x = _mm512_add_epi32(sv, _mm512_slli_epi16(div255Rounded(x, c), 8));
    return _mm512_mask_mov_epi32(dv, painted, x);
}

// Every canvas pixel opaque: the plain mix div255(sc * sa + dc * (255 - sa)), the brush's part and the
// weight taken from its planes (`m` at the block's first pixel).
template <bool TAIL>
CRUMBELO_AVX512 __m512i mixed(__m512i dv, const Word* m, std::size_t plane, __mmask16 k, const Constants& c) {
    const __m512i inv2 = load<TAIL>(k, m + INV2 * plane);
    const __m512i rb = div255Rounded(_mm512_add_epi16(load<TAIL>(k, m + MIX_LO * plane),
                                                      _mm512_mullo_epi16(_mm512_and_si512(dv, c.low), inv2)),
                                     c);
    const __m512i ga = div255Rounded(_mm512_add_epi16(load<TAIL>(k, m + MIX_HI * plane),
                                                      _mm512_mullo_epi16(_mm512_srli_epi16(dv, 8), inv2)),
                                     c);
    // Red and blue, green moved up into its byte (the alpha half's leftover too), the alpha all ones.
    return _mm512_ternarylogic_epi32(rb, _mm512_slli_epi16(ga, 8), c.alpha, 0xFE);
}

// The blend that divides, as BitmapOps::blendPartial computes it, exactly BitmapOps::blend in every lane:
// the brush's weight w out of 255 a pixel in floats (sa * 255 * 255 over sa * 255 + da * (255 - sa), the
// brush's planes holding sa * 255 with the smallest normal float that keeps 0 / 0 out, 255 - sa and the
// numerator; the quotient rounded to a whole number in the low bits of its sum with 1.5 * 2^23), then every
// channel the plain mix by w, red and blue in one word's halves, green and the alpha in the other's (the
// alpha weighs sa by 255 and da by 255 - sa).
template <bool TAIL>
CRUMBELO_AVX512 __m512i shared(__m512i dv, __m512i sv, const Word* m, std::size_t plane, __mmask16 k,
                               const Constants& c) {
    const __m512 da = _mm512_cvtepi32_ps(_mm512_srli_epi32(dv, 24));
    const __m512 den = _mm512_fmadd_ps(da, _mm512_castsi512_ps(load<TAIL>(k, m + INV * plane)),
                                       _mm512_castsi512_ps(load<TAIL>(k, m + SW * plane)));
    const __m512 q =
        _mm512_add_ps(_mm512_div_ps(_mm512_castsi512_ps(load<TAIL>(k, m + NUM * plane)), den), c.round);
    const __m512i w = _mm512_castps_si512(q), w2 = _mm512_shuffle_epi8(w, c.both);
    __m512i rb =
        _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(sv, c.low), w2),
                         _mm512_mullo_epi16(_mm512_and_si512(dv, c.low), _mm512_sub_epi16(c.low, w2)));
    // Green and the alpha: the brush's weights w and 255, the canvas's 255 - w and 255 - sa.
    const __m512i sga = _mm512_srli_epi16(sv, 8), dga = _mm512_srli_epi16(dv, 8);
    const __m512i sWeight = _mm512_mask_blend_epi16(0xAAAAAAAAu, w, c.low);
    const __m512i dWeight = _mm512_sub_epi16(c.low, _mm512_mask_blend_epi16(0xAAAAAAAAu, w, sga));
    __m512i ga = _mm512_add_epi16(_mm512_mullo_epi16(sga, sWeight), _mm512_mullo_epi16(dga, dWeight));
    rb = div255Rounded(_mm512_add_epi16(rb, c.half), c);
    ga = div255Rounded(_mm512_add_epi16(ga, c.half), c);
    return _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8));
}

// K blocks from the span's pixel 0 of d, s and m, the last one masked by `last` when TAIL: loaded and
// checked together (a partly transparent brush pixel over a painted canvas pixel of another colour needs
// the general blend; whether every canvas pixel is opaque), then each blended the cheapest way exact for
// every pixel of the chunk.
template <std::size_t K, bool TAIL, bool CHECKED>
CRUMBELO_AVX512 bool blendChunk(Word* d, const Word* s, const Word* m, std::size_t plane, __mmask16 last,
                                const Constants& c) {
    __m512i dv[K], sv[K];
    __mmask16 conflict = CHECKED ? 0 : 1, translucent = CHECKED ? 0 : 1;
#pragma GCC unroll 4
    for (std::size_t j = 0; j < K; ++j) {
        const bool masked = TAIL && j == K - 1;
        dv[j] = masked ? load<true>(last, d + 16 * j) : load<false>(last, d + 16 * j);
        sv[j] = masked ? load<true>(last, s + 16 * j) : load<false>(last, s + 16 * j);
        if (!CHECKED) continue;
        const __m512i soft = masked ? load<true>(last, m + SOFT * plane + 16 * j)
                                    : load<false>(last, m + SOFT * plane + 16 * j);
        const __mmask16 painted = _mm512_test_epi32_mask(dv[j], c.alpha);
        conflict |= _mm512_mask_test_epi32_mask(painted, _mm512_xor_si512(dv[j], sv[j]), soft);
        translucent |= masked ? _mm512_mask_cmplt_epu32_mask(last, dv[j], c.alpha)
                              : _mm512_cmplt_epu32_mask(dv[j], c.alpha);
    }
    if (!conflict) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < K; ++j) {
            if (TAIL && j == K - 1)
                store<true>(d + 16 * j, last, grown(dv[j], sv[j], c));
            else
                store<false>(d + 16 * j, last, grown(dv[j], sv[j], c));
        }
        return false;
    }
    if (!translucent) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < K; ++j) {
            if (TAIL && j == K - 1)
                store<true>(d + 16 * j, last, mixed<true>(dv[j], m + 16 * j, plane, last, c));
            else
                store<false>(d + 16 * j, last, mixed<false>(dv[j], m + 16 * j, plane, last, c));
        }
        return false;
    }
#pragma GCC unroll 4
    for (std::size_t j = 0; j < K; ++j) {
        if (TAIL && j == K - 1)
            store<true>(d + 16 * j, last, shared<true>(dv[j], sv[j], m + 16 * j, plane, last, c));
        else
            store<false>(d + 16 * j, last, shared<false>(dv[j], sv[j], m + 16 * j, plane, last, c));
    }
    return true;
}

// One span of n >= 1 pixels: chunks of four whole blocks while more than four remain, then one of one to
// four blocks, its last one masked. CHECKED, each chunk takes the cheapest blend exact for all its pixels;
// otherwise every chunk takes the blend that divides, which is exact for every pixel. Answers whether a
// chunk took the blend that divides.
template <bool CHECKED>
CRUMBELO_AVX512 bool blendSpan(Word* d, const Word* s, const Word* m, std::size_t plane, std::size_t n,
                               const Constants& c) {
    std::size_t i = 0;
    bool shared = false;
    for (; n - i > 64; i += 64)
        shared |= blendChunk<4, false, CHECKED>(d + i, s + i, m + i, plane, 0xFFFF, c);
    const std::size_t left = n - i;
    const __mmask16 last = static_cast<__mmask16>(0xFFFFu >> ((16 - left % 16) % 16));
    switch ((left + 15) / 16) {
        case 1:
            return shared | blendChunk<1, true, CHECKED>(d + i, s + i, m + i, plane, last, c);
        case 2:
            return shared | blendChunk<2, true, CHECKED>(d + i, s + i, m + i, plane, last, c);
        case 3:
            return shared | blendChunk<3, true, CHECKED>(d + i, s + i, m + i, plane, last, c);
        default:
            return shared | blendChunk<4, true, CHECKED>(d + i, s + i, m + i, plane, last, c);
    }
}

}  // namespace eng::brush512

#undef CRUMBELO_AVX512
#pragma GCC diagnostic pop
#endif
