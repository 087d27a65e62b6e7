// The blend modes' all-8-bit kernels in eight float lanes (BlendBytesAvx2.h):
// BlendGroups of BlendKernelFrame.h, step for step, on two halves of eight.
#include "datastorage/simd/BlendBytesAvx2.h"

#include "datastorage/simd/BlendModes.h"
#include "datastorage/simd/ComparisonModes.h"
#include "datastorage/simd/DodgeBurnLightModes.h"
#include "datastorage/simd/LanesAvx2.h"
#include "datastorage/simd/SimdLevel.h"

namespace Veltrin::Simd::Avx2 {

namespace {

template <class Mode, bool Scaled, bool Streaming>
void walk(int width, int height, bool inverted, uint8_t* out, const uint8_t* x1, const uint8_t* a1,
          const uint8_t* x2, float opacity, const uint8_t* a2)
{
    using P = KernelBlend;
    const F8 o(opacity);
    const __m128i ones = _mm_set1_epi8(-1);
    const __m128i flip = inverted ? ones : _mm_setzero_si128();
    auto at = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    for (int y = 0; y < height; ++y) {
        for (int i = 0; i < width; i += 16) {
            for (const uint8_t* p : {x1, a1, x2, a2})
                _mm_prefetch(reinterpret_cast<const char*>(p + i) + 256, _MM_HINT_T0);
            const __m128i ga1 = at(a1 + i), ga2 = at(a2 + i);
            F8 ab[2], as[2], ar[2];
            M8 bare[2];
            for (int h = 0; h < 2; ++h) {
                ab[h] = bytesToUnit(h ? _mm_srli_si128(ga1, 8) : ga1);
                as[h] = bytesToUnit(h ? _mm_srli_si128(ga2, 8) : ga2);
                if constexpr (Scaled)
                    as[h] = as[h] * o;
                ar[h] = resultAlpha<P>(ab[h], as[h]);
                bare[h] = ar[h] == F8(0.0f);
            }
            const int bareLanes = _mm256_movemask_ps(bare[0].v) | _mm256_movemask_ps(bare[1].v) << 8;
            const __m128i b = at(x1 + i);
            // Nothing covers any lane: the backdrop passes (8 bits to 8 bits,
            // inverted or not), x2 is not read.
            __m128i r = b;
            if (bareLanes != 0xFFFF) {
                const __m128i cb = _mm_xor_si128(b, flip);
                const __m128i cs = _mm_xor_si128(at(x2 + i), flip);
                __m256i q[2];
                for (int h = 0; h < 2; ++h) {
                    const auto t = blendTerms(bytesToUnit(h ? _mm_srli_si128(cb, 8) : cb),
                                              bytesToUnit(h ? _mm_srli_si128(cs, 8) : cs), ab[h], as[h]);
                    q[h] = unitToByteLanes(P::quotient(Mode::template num<P>(t), ar[h]));
                }
                __m128i v = packBytes(q[0], q[1]);
                // Bare lanes take the (complemented) backdrop; the complement
                // below brings it back.
                if (bareLanes) {
                    const __m128i m = packMasks(bare[0], bare[1]);
                    v = _mm_or_si128(_mm_and_si128(m, cb), _mm_andnot_si128(m, v));
                }
                r = _mm_xor_si128(v, flip);
            }
            auto* d = reinterpret_cast<__m128i*>(out + i);
            if constexpr (Streaming)
                _mm_stream_si128(d, r);
            else
                _mm_storeu_si128(d, r);
        }
        out += 64;
        x1 += 64;
        a1 += 64;
        x2 += 64;
        a2 += 64;
    }
    if constexpr (Streaming)
        _mm_sfence();
}

} // namespace

template <class Mode>
void BlendBytesFn<Mode>::run(int width, int height, bool inverted, uint8_t* out, const uint8_t* x1,
                             const uint8_t* a1, const uint8_t* x2, float opacity, const uint8_t* a2)
{
    if (width <= 0 || height <= 0)
        return;
    const bool aligned = ((reinterpret_cast<uintptr_t>(out) | reinterpret_cast<uintptr_t>(x1) |
                           reinterpret_cast<uintptr_t>(a1) | reinterpret_cast<uintptr_t>(x2) |
                           reinterpret_cast<uintptr_t>(a2)) & 15u) == 0;
    const bool scaled = opacity != 1.0f;
    if (aligned && streamingStores())
        return scaled ? walk<Mode, true, true>(width, height, inverted, out, x1, a1, x2, opacity, a2)
                      : walk<Mode, false, true>(width, height, inverted, out, x1, a1, x2, opacity, a2);
    scaled ? walk<Mode, true, false>(width, height, inverted, out, x1, a1, x2, opacity, a2)
           : walk<Mode, false, false>(width, height, inverted, out, x1, a1, x2, opacity, a2);
}

template struct BlendBytesFn<internalFuncLighten>;
template struct BlendBytesFn<internalFuncDarken>;
template struct BlendBytesFn<internalFuncScreen>;
template struct BlendBytesFn<internalFuncMultiply>;
template struct BlendBytesFn<internalFuncSubtract>;
template struct BlendBytesFn<internalFuncDivide>;
template struct BlendBytesFn<internalFuncDifference>;
template struct BlendBytesFn<internalFuncExclusion>;
template struct BlendBytesFn<internalFuncColorDodge>;
template struct BlendBytesFn<internalFuncPlus>;
template struct BlendBytesFn<internalFuncColorBurn>;
template struct BlendBytesFn<internalFuncOverlay>;
template struct BlendBytesFn<internalFuncHardLight>;
template struct BlendBytesFn<internalFuncSoftLight>;

} // namespace Veltrin::Simd::Avx2
