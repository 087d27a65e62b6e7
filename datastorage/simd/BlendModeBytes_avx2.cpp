// The blend modes' all-8-bit kernels in eight float lanes (BlendBytesAvx2.h):
// BlendGroups of BlendKernelFrame.h, step for step, on two halves of eight.
#include "datastorage/simd/BlendBytesAvx2.h"

#include "datastorage/simd/LanesAvx2.h"
#include "datastorage/simd/SeparableModes.h"

namespace Veltrin::Simd::Avx2 {

namespace {

template <class Mode, bool Scaled>
struct BlendGroups {
    F8 opacity;
    __m128i flip; // all ones when inverted

    [[gnu::always_inline]] __m128i operator()(const uint8_t* x1, const uint8_t* a1, const uint8_t* x2,
                                              const uint8_t* a2) const
    {
        using P = KernelBlend;
        const __m128i ga1 = loadBytes(a1), ga2 = loadBytes(a2);
        F8 ab[2], as[2], ar[2];
        M8 bare[2];
// Unrolled: GCC otherwise kept a loop over the two halves with its
// values on the stack.
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) {
            ab[h] = bytesToUnit(h ? _mm_srli_si128(ga1, 8) : ga1);
            as[h] = bytesToUnit(h ? _mm_srli_si128(ga2, 8) : ga2);
            if constexpr (Scaled)
                as[h] = as[h] * opacity;
            ar[h] = resultAlpha<P>(ab[h], as[h]);
            bare[h] = ar[h] == F8(0.0f);
        }
        const int bareLanes = _mm256_movemask_ps(bare[0].v) | _mm256_movemask_ps(bare[1].v) << 8;
        const __m128i b = loadBytes(x1);
        // Nothing covers any lane: the backdrop passes (8 bits to 8 bits,
        // inverted or not), x2 is not read.
        if (bareLanes == 0xFFFF)
            return b;
        const __m128i cb = _mm_xor_si128(b, flip);
        const __m128i cs = _mm_xor_si128(loadBytes(x2), flip);
        __m256i q[2];
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) {
            const auto t = blendTerms(bytesToUnit(h ? _mm_srli_si128(cb, 8) : cb),
                                      bytesToUnit(h ? _mm_srli_si128(cs, 8) : cs), ab[h], as[h]);
            q[h] = unitToByteLanes(P::quotient(Mode::template num<P>(t), ar[h]));
        }
        __m128i v = packBytes(q[0], q[1]);
        // Bare lanes take the (complemented) backdrop; the complement below
        // brings it back.
        if (bareLanes) {
            const __m128i m = packMasks(bare[0], bare[1]);
            v = _mm_or_si128(_mm_and_si128(m, cb), _mm_andnot_si128(m, v));
        }
        return _mm_xor_si128(v, flip);
    }
};

} // namespace

template <class Mode>
void BlendBytesFn<Mode>::run(int width, int height, bool inverted, uint8_t* out, const uint8_t* x1, const uint8_t* a1,
                             const uint8_t* x2, float opacity, const uint8_t* a2)
{
    const __m128i flip = inverted ? _mm_set1_epi8(-1) : _mm_setzero_si128();
    if (opacity != 1.0f)
        walkBytes(width, height, out, BlendGroups<Mode, true>{F8(opacity), flip}, x1, a1, x2, a2);
    else
        walkBytes(width, height, out, BlendGroups<Mode, false>{F8(opacity), flip}, x1, a1, x2, a2);
}

// Every row of the blend-mode table with vector kernels.
#define LUMIDOR_BLEND_BYTES(family, Func, Kernels)                                                                   \
    LUMIDOR_IF_VECTOR(Kernels, template struct BlendBytesFn<internalFunc##Func>;)
#define LUMIDOR_SEPARABLE_BLEND_BYTES(id, Key, family, Func, Kernels, ...) LUMIDOR_BLEND_BYTES(family, Func, Kernels)
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_BLEND_BYTES, LUMIDOR_BLEND_BYTES)

} // namespace Veltrin::Simd::Avx2
