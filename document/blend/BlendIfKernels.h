#pragma once
// The Blend If kernels: per pixel a test value from the colour (the sample,
// a luma, or the luma of the complements times the complement of black)
// weights the alpha by a trapezoid of four thresholds in the sample type.
// Output and input 1 are the alpha; the test channels follow. The 16-bit
// and float kernels run rows in vector lanes (BlendIfLanes.h) with the
// per-pixel results.
#include "datastorage/BaseDataProcessing.h"
#include "datastorage/simd/SampleMath.h"
#include "document/blend/BlendIfLanes.h"

#include <cstdint>
#include <initializer_list>

namespace Veltrin::Document::Detail {

template <int T>
class DP_BlendIf : public DataStorage::BaseDataProcessing {
public:
    using S = Simd::Sample<T>;
    static constexpr bool kFloat = T == -3;
    static constexpr uint32_t M = T == -1 ? 255u : 65535u;
    static constexpr uint32_t H = T == -1 ? 127u : 32767u;

    S MinBeg{}, MinEnd{}, MaxBeg{}, MaxEnd{};

    int ArgumentType(unsigned) const override { return T; }

    using BaseDataProcessing::Classify;
    int Classify(const void* a, const void* p2) override { return classify(a, p2); }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* a, const void* x, const ISize& size, int) override
    {
        const S* v = static_cast<const S*>(x);
        run(
            out, a, {x}, size, [v](int i) { return testValue(v[i]); }, [v](int i) { return load(v + i); });
    }

    // The weight rule applied to alpha a for test value v.
    S weigh(S v, S a) const
    {
        if (v < MinBeg || v > MaxEnd)
            return S(0);
        if (MinBeg != MinEnd && MinBeg <= v && v <= MinEnd) {
            if constexpr (kFloat)
                return a * ((v - MinBeg) / (MinEnd - MinBeg));
            else
                return scaled(ramp(v, true), a);
        }
        if (MaxBeg != MaxEnd && MaxBeg <= v && v <= MaxEnd) {
            if constexpr (kFloat)
                return a * (1.0f - (v - MaxBeg) / (MaxEnd - MaxBeg));
            else
                return scaled(ramp(v, false), a);
        }
        return a;
    }

    // The integer weight of v on the rising or the falling ramp.
    S ramp(S v, bool rising) const
    {
        if (rising)
            return S(uint64_t(v - MinBeg) * M / uint32_t(MinEnd - MinBeg));
        return S(M - uint32_t(uint64_t(v - MaxBeg) * M / uint32_t(MaxEnd - MaxBeg)));
    }

protected:
    static S testValue(S v) { return v; }

    // Eight 16-bit or four float samples (vector loops only).
    static auto load(const S* p)
    {
        if constexpr (kFloat)
            return _mm_loadu_ps(p);
        else
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    }

    static S scaled(uint32_t w, S a) { return S((w * uint32_t(a) + H) / M); }

    template <class... In>
    int classify(const void* a, In... in)
    {
        if (a && (kFloat ? *static_cast<const float*>(a) == 0.0f : *static_cast<const S*>(a) == 0))
            return 1;
        return (a && ... && in) ? -1 : 0;
    }

    // test(i) is the test value of element i; lanes(i), those of the vector
    // of elements from i (unused for 8 bits).
    template <class Test, class Lanes>
    void run(void* out, const void* alpha, std::initializer_list<const void*> tests, const ISize& size, Test test,
             Lanes lanes) const
    {
        S* o = static_cast<S*>(out);
        const S* a = static_cast<const S*>(alpha);
        constexpr int n = T == -1 ? 0 : 16 / int(sizeof(S));
        const int vectorWidth = n && size.width >= n && !partlyOverlaps(out, alpha, tests) ? size.width / n * n : 0;
        [[maybe_unused]] const auto thresholds = [this] {
            if constexpr (T == -2)
                return BlendIfLanes::Thresholds16(MinBeg, MinEnd, MaxBeg, MaxEnd);
            else
                return 0;
        }();
        for (int y = 0; y < size.height; ++y) {
            int x = 0;
            if constexpr (n != 0) {
                for (; x < vectorWidth; x += n) {
                    const int i = y * 64 + x;
                    if constexpr (kFloat) {
                        _mm_storeu_ps(o + i,
                                      BlendIfLanes::weighF(lanes(i), load(a + i), MinBeg, MinEnd, MaxBeg, MaxEnd));
                    } else {
                        const __m128i r = BlendIfLanes::weigh16(lanes(i), load(a + i), thresholds);
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(o + i), r);
                    }
                }
            }
            for (; x < size.width; ++x) {
                const int i = y * 64 + x;
                o[i] = weigh(test(i), a[i]);
            }
        }
    }

    // Whether the output shares a vector's span with an input without being
    // that input (in place is safe: a vector is read before it is written).
    static bool partlyOverlaps(const void* out, const void* alpha, std::initializer_list<const void*> tests)
    {
        const auto apart = [out](const void* p) {
            const std::intptr_t d = reinterpret_cast<std::intptr_t>(out) - reinterpret_cast<std::intptr_t>(p);
            return d == 0 || d >= 16 || d <= -16;
        };
        if (!apart(alpha))
            return true;
        for (const void* p : tests)
            if (!apart(p))
                return true;
        return false;
    }
};

template <int T>
class DP_BlendIf_RGB : public DP_BlendIf<T> {
public:
    using S = typename DP_BlendIf<T>::S;
    using DataStorage::BaseDataProcessing::Classify;
    using DataStorage::BaseDataProcessing::Process;
    int Classify(const void* a, const void* p2) override { return DP_BlendIf<T>::Classify(a, p2); }
    int Classify(const void* a, const void* r, const void* g, const void* b) override
    {
        return this->classify(a, r, g, b);
    }
    void Process(void* out, const void* a, const void* x, const ISize& size, int tile) override
    {
        DP_BlendIf<T>::Process(out, a, x, size, tile);
    }
    void Process(void* out, const void* a, const void* r, const void* g, const void* b, const ISize& size,
                 int) override
    {
        const S *R = static_cast<const S*>(r), *G = static_cast<const S*>(g), *B = static_cast<const S*>(b);
        this->run(
            out, a, {r, g, b}, size, [R, G, B](int i) { return luma(R[i], G[i], B[i]); },
            [R, G, B](int i) {
                if constexpr (T == -3)
                    return BlendIfLanes::lumaF(_mm_loadu_ps(R + i), _mm_loadu_ps(G + i), _mm_loadu_ps(B + i));
                else
                    return BlendIfLanes::luma16(DP_BlendIf<T>::load(R + i), DP_BlendIf<T>::load(G + i),
                                                DP_BlendIf<T>::load(B + i));
            });
    }

    static S luma(S r, S g, S b)
    {
        if constexpr (T == -3)
            return ((299.0f * r + 587.0f * g) + 114.0f * b) / 1000.0f;
        else
            return S((299u * r + 587u * g + 114u * b) / 1000u);
    }
};

template <int T>
class DP_BlendIf_CMYK : public DP_BlendIf<T> {
public:
    using S = typename DP_BlendIf<T>::S;
    using DataStorage::BaseDataProcessing::Classify;
    using DataStorage::BaseDataProcessing::Process;
    int Classify(const void* a, const void* p2) override { return DP_BlendIf<T>::Classify(a, p2); }
    int Classify(const void* a, const void* c, const void* m, const void* y, const void* k) override
    {
        return this->classify(a, c, m, y, k);
    }
    void Process(void* out, const void* a, const void* x, const ISize& size, int tile) override
    {
        DP_BlendIf<T>::Process(out, a, x, size, tile);
    }
    void Process(void* out, const void* a, const void* c, const void* m, const void* y, const void* k,
                 const ISize& size, int) override
    {
        const S *C = static_cast<const S*>(c), *Mg = static_cast<const S*>(m), *Y = static_cast<const S*>(y),
                *K = static_cast<const S*>(k);
        this->run(
            out, a, {c, m, y, k}, size, [C, Mg, Y, K](int i) { return value(C[i], Mg[i], Y[i], K[i]); },
            [C, Mg, Y, K](int i) {
                if constexpr (T == -3)
                    return BlendIfLanes::cmykValueF(_mm_loadu_ps(C + i), _mm_loadu_ps(Mg + i), _mm_loadu_ps(Y + i),
                                                    _mm_loadu_ps(K + i));
                else
                    return BlendIfLanes::cmykValue16(DP_BlendIf<T>::load(C + i), DP_BlendIf<T>::load(Mg + i),
                                                     DP_BlendIf<T>::load(Y + i), DP_BlendIf<T>::load(K + i));
            });
    }

    static S value(S c, S m, S y, S k)
    {
        if constexpr (T == -3) {
            return (1.0f - k) * ((((1.0f - c) * 299.0f + (1.0f - m) * 587.0f) + (1.0f - y) * 114.0f) / 1000.0f);
        } else {
            constexpr uint32_t M = DP_BlendIf<T>::M;
            const uint32_t l = (299u * (M - c) + 587u * (M - m) + 114u * (M - y)) / 1000u;
            return S(uint64_t(l) * (M - k) / M);
        }
    }
};

} // namespace Veltrin::Document::Detail
