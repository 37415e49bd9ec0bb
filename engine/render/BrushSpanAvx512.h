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
enum Plane : std::size_t { SOFT = 0, KEEP = 1, MIX_LO = 2, MIX_HI = 3, INV2 = 4, SW = 6, INV = 7, NUM = 8 };

// Only a span's last block is loaded and stored masked (`k`: the lanes that lie on the span): a masked
// store costs more than a plain one on some machines.
template <bool TAIL>
CRUMBELO_AVX512 __m512i load(__mmask16 k, const Word* p) {
    if constexpr (TAIL) return _mm512_maskz_loadu_epi32(k, p);
    return _mm512_loadu_si512(p);
}
template <bool TAIL>
CRUMBELO_AVX512 __m512 loadFloats(__mmask16 k, const Word* p) {
    if constexpr (TAIL) return _mm512_maskz_loadu_ps(k, p);
    return _mm512_loadu_ps(p);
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
// x / 255 rounded in each 16-bit half, for x up to 255 * 255 + 128 with the 128 already added:
// ((x + 128) + ((x + 128) >> 8)) >> 8 is the high half of (x + 128) * 257.
CRUMBELO_AVX512 __m512i div255Rounded(__m512i x) {
    return _mm512_mulhi_epu16(x, _mm512_set1_epi16(257));
}

// The blocks of one chunk, loaded once: the canvas's and the brush's pixels.
template <std::size_t K>
struct Chunk {
    __m512i d[K], s[K];
};

// Where none of the chunk's pixels needs the general blend: the colour is the brush's and the alpha grows,
// sa + div255(da * (255 - sa)) in the alpha half (the colour half multiplies by zero); transparent brush
// pixels leave the canvas pixel.
CRUMBELO_AVX512 __m512i grown(__m512i dv, __m512i sv) {
    const __m512i alpha = broadcast(0xFF000000u);
    const __mmask16 painted = _mm512_test_epi32_mask(sv, alpha);
    const __m512i inv = _mm512_srli_epi32(_mm512_andnot_si512(sv, alpha), 8);
    __m512i x = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_srli_epi16(dv, 8), inv), _mm512_set1_epi16(128));
    x = _mm512_add_epi32(sv, _mm512_slli_epi16(div255Rounded(x), 8));
    return _mm512_mask_mov_epi32(dv, painted, x);
}

// Every canvas pixel opaque: the plain mix div255(sc * sa + dc * (255 - sa)), the brush's part and the
// weight taken from its planes (`m` at the block's first pixel).
template <bool TAIL>
CRUMBELO_AVX512 __m512i mixed(__m512i dv, const Word* m, std::size_t plane, __mmask16 k) {
    const __m512i low = broadcast(0x00FF00FFu), inv2 = load<TAIL>(k, m + INV2 * plane);
    const __m512i rb = div255Rounded(_mm512_add_epi16(load<TAIL>(k, m + MIX_LO * plane),
                                                      _mm512_mullo_epi16(_mm512_and_si512(dv, low), inv2)));
    const __m512i ga = div255Rounded(_mm512_add_epi16(load<TAIL>(k, m + MIX_HI * plane),
                                                      _mm512_mullo_epi16(_mm512_srli_epi16(dv, 8), inv2)));
    // Red and blue, green moved up into its byte (the alpha half's leftover too), the alpha all ones.
    return _mm512_ternarylogic_epi32(rb, _mm512_slli_epi16(ga, 8), broadcast(0xFF000000u), 0xFE);
}

// The blend that divides, as BitmapOps::blendPartial computes it, exactly BitmapOps::blend in every lane:
// the brush's weight w out of 255 a pixel in floats (the quotient rounded to a whole number in the low bits
// of its sum with 1.5 * 2^23), then every channel the plain mix by w, red and blue in one word's halves,
// green and the alpha in the other's (the alpha weighs sa by 255 and da by 255 - sa).
template <bool TAIL>
CRUMBELO_AVX512 __m512i shared(__m512i dv, __m512i sv, const Word* m, std::size_t plane, __mmask16 k) {
    const __m512i low = broadcast(0x00FF00FFu), half = _mm512_set1_epi16(128);
    // The weight's low half into both halves of each word (the byte indices count within 128-bit lanes).
    const __m512i both =
        _mm512_broadcast_i32x4(_mm_setr_epi8(0, 1, 0, 1, 4, 5, 4, 5, 8, 9, 8, 9, 12, 13, 12, 13));
    const __m512 da = _mm512_cvtepi32_ps(_mm512_srli_epi32(dv, 24));
#ifdef BRUSH_FLOATS_FROM_S
    const __m512 sa = _mm512_cvtepi32_ps(_mm512_srli_epi32(sv, 24));
    const __m512 sw = _mm512_fmadd_ps(sa, _mm512_set1_ps(255.f), _mm512_set1_ps(0x1p-126f));
    const __m512 den = _mm512_fmadd_ps(da, _mm512_sub_ps(_mm512_set1_ps(255.f), sa), sw);
    const __m512 num = _mm512_mul_ps(sa, _mm512_set1_ps(65025.f));
#else
    const __m512 den =
        _mm512_fmadd_ps(da, loadFloats<TAIL>(k, m + INV * plane), loadFloats<TAIL>(k, m + SW * plane));
    const __m512 num = loadFloats<TAIL>(k, m + NUM * plane);
#endif
    const __m512i q = _mm512_castps_si512(_mm512_add_ps(_mm512_div_ps(num, den), _mm512_set1_ps(0x1.8p23f)));
    const __m512i w2 = _mm512_shuffle_epi8(q, both);
    __m512i rb = _mm512_add_epi16(_mm512_mullo_epi16(_mm512_and_si512(sv, low), w2),
                                  _mm512_mullo_epi16(_mm512_and_si512(dv, low), _mm512_sub_epi16(low, w2)));
    // Green and the alpha: the brush's weights w and 255, the canvas's 255 - w and 255 - sa.
    const __m512i sga = _mm512_srli_epi16(sv, 8), dga = _mm512_srli_epi16(dv, 8);
    const __m512i sWeight = _mm512_mask_blend_epi16(0xAAAAAAAAu, q, low);
    const __m512i dWeight = _mm512_sub_epi16(low, _mm512_mask_blend_epi16(0xAAAAAAAAu, q, sga));
    __m512i ga = _mm512_add_epi16(_mm512_mullo_epi16(sga, sWeight), _mm512_mullo_epi16(dga, dWeight));
    rb = div255Rounded(_mm512_add_epi16(rb, half));
    ga = div255Rounded(_mm512_add_epi16(ga, half));
    return _mm512_or_si512(rb, _mm512_slli_epi16(ga, 8));
}

// K blocks from the span's pixel 0 of d, s and m, the last one masked by `last` when TAIL: loaded and
// checked together (a partly transparent brush pixel over a painted canvas pixel of another colour needs
// the general blend; whether every canvas pixel is opaque), then each blended the cheapest way exact for
// every pixel of the chunk.
template <std::size_t K, bool TAIL>
CRUMBELO_AVX512 void blendChunk(Word* d, const Word* s, const Word* m, std::size_t plane, __mmask16 last) {
    const __m512i alpha = broadcast(0xFF000000u);
    __m512i dv[K], sv[K];
    __mmask16 conflict = 0, translucent = 0;
#pragma GCC unroll 4
    for (std::size_t j = 0; j < K; ++j) {
        constexpr bool tail = false;
        if (TAIL && j == K - 1) {
            dv[j] = load<true>(last, d + 16 * j), sv[j] = load<true>(last, s + 16 * j);
            const __mmask16 painted = _mm512_test_epi32_mask(dv[j], alpha);
            conflict |= _mm512_mask_test_epi32_mask(painted, _mm512_xor_si512(dv[j], sv[j]),
                                                    load<true>(last, m + SOFT * plane + 16 * j));
            translucent |= _mm512_mask_cmplt_epu32_mask(last, dv[j], alpha);
        } else {
            dv[j] = load<tail>(0xFFFF, d + 16 * j), sv[j] = load<tail>(0xFFFF, s + 16 * j);
            const __mmask16 painted = _mm512_test_epi32_mask(dv[j], alpha);
            conflict |= _mm512_mask_test_epi32_mask(painted, _mm512_xor_si512(dv[j], sv[j]),
                                                    load<tail>(0xFFFF, m + SOFT * plane + 16 * j));
            translucent |= _mm512_cmplt_epu32_mask(dv[j], alpha);
        }
    }
    if (!conflict) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < K; ++j) {
            if (TAIL && j == K - 1)
                store<true>(d + 16 * j, last, grown(dv[j], sv[j]));
            else
                store<false>(d + 16 * j, 0xFFFF, grown(dv[j], sv[j]));
        }
    } else if (!translucent) {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < K; ++j) {
            if (TAIL && j == K - 1)
                store<true>(d + 16 * j, last, mixed<true>(dv[j], m + 16 * j, plane, last));
            else
                store<false>(d + 16 * j, 0xFFFF, mixed<false>(dv[j], m + 16 * j, plane, 0xFFFF));
        }
    } else {
#pragma GCC unroll 4
        for (std::size_t j = 0; j < K; ++j) {
            if (TAIL && j == K - 1)
                store<true>(d + 16 * j, last, shared<true>(dv[j], sv[j], m + 16 * j, plane, last));
            else
                store<false>(d + 16 * j, 0xFFFF, shared<false>(dv[j], sv[j], m + 16 * j, plane, 0xFFFF));
        }
    }
}

// One span of n >= 1 pixels: chunks of four whole blocks while more than four remain, then one of one to
// four blocks, its last one masked.
CRUMBELO_AVX512 void blendSpan(Word* d, const Word* s, const Word* m, std::size_t plane, std::size_t n) {
    std::size_t i = 0;
    for (; n - i > 64; i += 64) blendChunk<4, false>(d + i, s + i, m + i, plane, 0xFFFF);
    const std::size_t left = n - i;
    const __mmask16 last = static_cast<__mmask16>(0xFFFFu >> ((16 - left % 16) % 16));
    switch ((left + 15) / 16) {
        case 1:
            return blendChunk<1, true>(d + i, s + i, m + i, plane, last);
        case 2:
            return blendChunk<2, true>(d + i, s + i, m + i, plane, last);
        case 3:
            return blendChunk<3, true>(d + i, s + i, m + i, plane, last);
        default:
            return blendChunk<4, true>(d + i, s + i, m + i, plane, last);
    }
}

}  // namespace eng::brush512

#undef CRUMBELO_AVX512
#pragma GCC diagnostic pop
#endif
