/*
 * Computes a mixed colour in which each image counts by its alpha as well as by the mask. Classify
 * settles tiles that uniform inputs decide; for the others Process turns the parameter into a
 * 16-bit weight and runs Ipol5Op::apply on each sample. There premultiplied feeds the numerator
 * and alpha16 gives the divisor of the final quotient. The early returns in apply test mask and
 * alphas in the same order as Classify.
 */
#pragma once
// Mix of two images that carry their own alpha, by a mask scaled by the
// parameter: the premultiplied colours are interpolated in 16-bit fixed point
// and divided by the interpolated alpha. Writes the colour channel only.

#include "datastorage/ProcessingFamily.h"

namespace Veltrin::DataStorage {

// The per-sample core, shared by all members.
template <int Tout, int T1, int T2, int Tm>
struct Ipol5Op {
    using R = Simd::ScalarRounding;
    static constexpr int AW = Simd::workingType({T1, T2});

    // x times its alpha in 16-bit form, by the type of the pair.
    template <int T>
    static uint32_t premultiplied(Simd::Sample<T> x, Simd::Sample<T> a)
    {
        // The 8-bit product is rounded to 8 bits, then widened by 257 (255 * 257 = 65535): 200
        // with alpha 128 gives 100, then 25700.
        if constexpr (T == -1)
            return ((uint32_t(x) * a + 127u) / 255u) * 257u;
        else if constexpr (T == -2)
            return (uint32_t(x) * a + 32767u) / 65535u;
        else
            return R::toInt<65535>(x * a);
    }

    static uint32_t alpha16(uint32_t k16, Simd::Sample<T1> a1, Simd::Sample<T2> a2)
    {
        if constexpr (AW == -2) {
            const uint32_t b1 = Simd::convert<-2, T1, R>(a1), b2 = Simd::convert<-2, T2, R>(a2);
            return ((65535u - k16) * b1 + k16 * b2 + 32767u) / 65535u;
        } else if constexpr (AW == -1) {
            const uint32_t b1 = Simd::convert<-1, T1, R>(a1), b2 = Simd::convert<-1, T2, R>(a2);
            // The factor drops to 8 bits to match the alphas (32896 becomes 128); the blend is
            // widened by 257 again.
            const uint32_t k8 = (k16 + 127u) / 257u;
            return ((255u - k8) * b1 + k8 * b2 + 127u) / 255u * 257u;
        } else {
            const float kf = float(k16) * Simd::K16;
            const float a = (1.0f - kf) * a1 + kf * a2;
            return R::toInt<65535>(a);
        }
    }

    static Simd::Sample<Tout> apply(uint32_t w16, Simd::Sample<T1> x1, Simd::Sample<T1> a1, Simd::Sample<T2> x2,
                                    Simd::Sample<T2> a2, Simd::Sample<Tm> m)
    {
        if (Simd::isZero<Tm>(m))
            return Simd::convert<Tout, T1, R>(x1);
        const uint32_t m16 = Simd::convert<-2, Tm, R>(m);
        // Rounded product of mask and weight: 32768 by 32768 gives 16384. It reaches 65535 only if
        // both are full.
        const uint32_t k16 = (m16 * w16 + 32767u) / 65535u;
        if (k16 == 65535u)
            return Simd::convert<Tout, T2, R>(x2);
        // Must follow the full-factor test, where even a transparent second image replaces the
        // first. With both alphas zero the first image stays.
        if (Simd::isZero<T2>(a2))
            return Simd::convert<Tout, T1, R>(x1);
        if (Simd::isZero<T1>(a1))
            return Simd::convert<Tout, T2, R>(x2);
        const uint32_t p1 = premultiplied<T1>(x1, a1), p2 = premultiplied<T2>(x2, a2);
        const uint32_t n16 = ((65535u - k16) * p1 + k16 * p2 + 32767u) / 65535u;
        const uint32_t a16 = alpha16(k16, a1, a2);
        // Float alphas too small for the 16-bit form leave no divisor.
        if (a16 == 0)
            return Simd::convert<Tout, T1, R>(x1);
        // Separate rounding can leave n16 above a16, hence the limit. n16 is at most 65535, so the
        // product fits 32 bits; 16384 over 32768 truncates to 32767.
        const uint32_t q16 = std::min(65535u, (n16 * 65535u) / a16);
        return Simd::convert<Tout, -2, R>(uint16_t(q16));
    }
};

template <int Tout, int T1, int T2, int Tm>
class DataProcessing_ipol5 : public BaseDataProcessing {
public:
    using Op = Ipol5Op<Tout, T1, T2, Tm>;

    DataProcessing_ipol5() { parameter = 1.0f; }

    int ArgumentType(unsigned i) const override { return argumentCode<Tout, T1, T1, T2, T2, Tm>(i); }

    using BaseDataProcessing::Classify;
    int Classify(const void* x1, const void* a1, const void* x2, const void* a2, const void* m) override
    {
        if (uniformZero<Tm>(m))
            return 1;
        // The 3 stands for x2, third in the argument list after x1 and a1.
        if (uniformFull<Tm>(m) && parameter == 1.0f)
            return 3;
        if (uniformZero<T2>(a2))
            return 1;
        if (uniformZero<T1>(a1))
            return 3;
        if (x1 && x2) {
            using R = Simd::ScalarRounding;
            const auto v1 = Simd::convert<Tout, T1, R>(uniformValue<T1>(x1));
            const auto v2 = Simd::convert<Tout, T2, R>(uniformValue<T2>(x2));
            // Equal colours mix to themselves whatever the alphas and mask; they are compared in
            // the output type because T1 and T2 may differ.
            if (v1 == v2)
                return 1;
        }
        return x1 && a1 && x2 && a2 && m ? -1 : 0;
    }

    using BaseDataProcessing::Process;
    void Process(void* out, const void* x1, const void* a1, const void* x2, const void* a2, const void* m,
                 const ISize& size, int) override
    {
        const uint32_t w16 = Simd::ScalarRounding::toInt<65535>(parameter);
        Simd::forEachElement(
            size.width, size.height, static_cast<Simd::Sample<Tout>*>(out),
            [w16](auto... v) { return Op::apply(w16, v...); }, static_cast<const Simd::Sample<T1>*>(x1),
            static_cast<const Simd::Sample<T1>*>(a1), static_cast<const Simd::Sample<T2>*>(x2),
            static_cast<const Simd::Sample<T2>*>(a2), static_cast<const Simd::Sample<Tm>*>(m));
    }
};

DataProcessingRef CreateDataProcessing_ipol5(int tout, int t1, int t2, int tm);
DataProcessingRef MakeDataProcessing_ipol5(int tout, int t1, int t2, int tm);

} // namespace Veltrin::DataStorage
