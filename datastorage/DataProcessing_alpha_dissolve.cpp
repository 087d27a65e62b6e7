/*
 * Computes a pseudo-random 16-bit threshold from an element's position, seed and tile, and builds
 * dissolve instances from the two type codes, optionally with their own seed.
 */
#include "datastorage/DataProcessing_alpha_dissolve.h"

namespace Veltrin::DataStorage {

uint16_t dissolveThreshold(int c, int n, int seed, int tile)
{
    const uint32_t q = uint32_t(n + c) % 67u;
    const uint32_t t = uint32_t(c) + 1u;
    const uint32_t m = uint32_t(seed) * (23u * uint32_t(tile) + 23u);
    const uint32_t A = (69069u * t + 5u + m) * (16807u * (q + 1u));
    const uint32_t B = (16807u * t) * (214013u * q + 2745024u + m);
    // The remainders take the sign of the two's-complement reading.
    const int32_t ra = int32_t(A) % 13;
    const int32_t rb = int32_t(B) % 31;
    // The remainder sum lies between -42 and 42. A negative one wraps in uint32_t before the low
    // 16 bits are kept, and a sum of 0 gives threshold 0.
    return uint16_t((A + B) * uint32_t(ra + rb));
}

DataProcessingRef CreateDataProcessing_alpha_dissolve(int tout, int tin)
{
    return createInstance<DataProcessing_alpha_dissolve>(std::array{tout, tin});
}

DataProcessingRef MakeDataProcessing_alpha_dissolve(int tout, int tin, int seed)
{
    DataProcessingRef p = CreateDataProcessing_alpha_dissolve(tout, tin);
    if (p && seed != 0)
        static_cast<AlphaDissolveBase&>(*p).seed = seed;
    return p;
}

} // namespace Veltrin::DataStorage
