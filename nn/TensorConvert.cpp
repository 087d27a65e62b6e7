/*
 * Converts elements by way of a normalised value, with bit-level codecs for the two 16-bit float
 * encodings. withType turns a run-time type id into a C++ type; nesting it for destination and
 * source picks one convertLoop per pair, and convertOne holds the arithmetic. Equal types are
 * copied as bytes, and 16-bit float destinations take a separate path through float.
 */
#include "nn/TensorConvert.h"

#include <fmt/format.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>

namespace Veltrin::NN {

uint16_t float_to_half(float f)
{
    uint32_t u = std::bit_cast<uint32_t>(f);
    uint16_t sign = static_cast<uint16_t>((u >> 16) & 0x8000u);
    uint32_t a = u & 0x7FFFFFFFu;
    // Infinity and NaN must stay apart: every NaN becomes the quiet pattern 0x7E00, everything
    // else here becomes infinity, and both keep the sign.
    if (a >= 0x47800000u) // 65536 and above, infinity, NaN
        return sign | (a > 0x7F800000u ? 0x7E00u : 0x7C00u);
    if (a < 0x38800000u) { // below 2^-14: subnormal or zero
        // Adding 0.5 puts the subnormal's units in the low mantissa bits at
        // exactly half precision's spacing, so the FPU does the rounding.
        float s = std::bit_cast<float>(a) + 0.5f;
        // The smallest subnormal, 2^-24, gives 0x3F000001 and so 0x0001. A value that rounds up to
        // 2^-14 gives 0x0400, which is already the smallest normal half.
        return sign | static_cast<uint16_t>(std::bit_cast<uint32_t>(s) & 0xFFFFu);
    }
    uint32_t r = a - 0x38000000u; // rebias 127 -> 15
    // Thirteen bits are dropped; adding 0xFFF plus the lowest kept bit sends ties to even. A carry
    // may run into the exponent, which is right: 65520 becomes 0x7C00, infinity. 1.0 gives
    // 0x07800000 >> 13 = 0x3C00.
    r = (r + 0xFFFu + ((a >> 13) & 1u)) >> 13;
    return sign | static_cast<uint16_t>(r);
}

float half_to_float(uint16_t h)
{
    uint32_t sign = static_cast<uint32_t>(h & 0x8000u) << 16;
    uint32_t e = (h >> 10) & 0x1Fu;
    uint32_t m = h & 0x3FFu;
    if (e == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000u | (m << 13));
    // 112 is the difference of the biases, 127 - 15: 0x3C00 has e = 15, which becomes 127, so the
    // result is 1.0.
    if (e != 0)
        return std::bit_cast<float>(sign | ((e + 112u) << 23) | (m << 13));
    // Subnormals count units of 2^-24. Negating afterwards keeps the sign of a negative zero.
    float v = static_cast<float>(m) * 0x1p-24f;
    return sign ? -v : v;
}

uint16_t float_to_bfloat16(float f)
{
    // NaN has to leave before the rounding: 0x7FFFFFFF would carry past the exponent and come out
    // as 0x8000, negative zero.
    if (std::isnan(f))
        return 0x7FC1u;
    uint32_t u = std::bit_cast<uint32_t>(f);
    // Ties go to even over the 16 dropped bits: 0x3F808000 gives 0x3F80, while 0x3F818000 gives
    // 0x3F82.
    return static_cast<uint16_t>((u + 0x7FFFu + ((u >> 16) & 1u)) >> 16);
}

float bfloat16_to_float(uint16_t b)
{
    // NaNs of either sign become one quiet NaN; infinity, 0x7F80, passes on to the shift.
    if ((b & 0x7FFFu) >= 0x7F81u)
        return std::bit_cast<float>(0x7FC00000u);
    return std::bit_cast<float>(static_cast<uint32_t>(b) << 16);
}

namespace {

// Storage types for the two 16-bit float encodings, so that every type id has
// a distinct C++ type in the generic loops.
struct Half {
    uint16_t bits;
};
struct BHalf {
    uint16_t bits;
};

template <typename T>
constexpr bool isInt = std::is_integral_v<T>;
template <typename T>
constexpr bool isWideInt = isInt<T> && sizeof(T) == 8;

// Full scale of an integer type as a double (2^63 and 2^64 for 64-bit types).
template <typename T>
constexpr double fullD()
{
    if constexpr (std::is_same_v<T, int64_t>)
        return 0x1p63;
    else if constexpr (std::is_same_v<T, uint64_t>)
        return 0x1p64;
    else
        return static_cast<double>(std::numeric_limits<T>::max());
}

template <typename T>
constexpr double wideScale() // normalises a 64-bit source
{
    return std::is_same_v<T, int64_t> ? 0x1p-63 : 0x1p-64;
}

// Limits a double to an integer type's range and truncates; NaN gives 0.
template <typename D>
D limitTrunc(double v)
{
    // Casting NaN or an out-of-range double to an integer is undefined, so every case is settled
    // before the cast.
    if (std::isnan(v))
        return 0;
    if constexpr (isWideInt<D>) {
        // The test is >= because 2^63 is itself a double, while the largest int64_t is not and
        // would be rounded up to it.
        if (v >= fullD<D>())
            return std::numeric_limits<D>::max();
        if (std::is_unsigned_v<D> && v < 0)
            return 0;
        if (v <= -0x1p63)
            return std::numeric_limits<D>::min();
        return static_cast<D>(v);
    } else {
        constexpr double lo = static_cast<double>(std::numeric_limits<D>::min());
        constexpr double hi = static_cast<double>(std::numeric_limits<D>::max());
        return static_cast<D>(v < lo ? lo : (v > hi ? hi : v));
    }
}

template <typename S>
double floatValue(S x)
{
    if constexpr (std::is_same_v<S, Half>)
        return half_to_float(x.bits);
    else if constexpr (std::is_same_v<S, BHalf>)
        return bfloat16_to_float(x.bits);
    else
        return static_cast<double>(x);
}

template <typename D, typename S>
D convertOne(S x)
{
    if constexpr (isInt<D>) {
        if constexpr (isInt<S> && !isWideInt<S> && !isWideInt<D>) {
            // The product is formed in 64 bits before the division, which truncates: 128 in UInt8
            // becomes 128 * 32767 / 255 = 16447 in Int16.
            int64_t q = static_cast<int64_t>(x) * static_cast<int64_t>(std::numeric_limits<D>::max()) /
                        static_cast<int64_t>(std::numeric_limits<S>::max());
            constexpr int64_t lo = std::numeric_limits<D>::min();
            constexpr int64_t hi = std::numeric_limits<D>::max();
            // The limits matter for negative input: -128 in Int8 scales to -33025 in Int16 and is
            // held at -32768, and any negative value becomes 0 in an unsigned type.
            return static_cast<D>(q < lo ? lo : (q > hi ? hi : q));
        } else if constexpr (isWideInt<S>) {
            return limitTrunc<D>(std::trunc(static_cast<double>(x) * wideScale<S>() * fullD<D>()));
        } else if constexpr (isInt<S>) { // 64-bit destination, narrow source
            // Full scale lands just outside the range: 255 in UInt8 gives 2^63 for Int64, which
            // limitTrunc brings back to the largest value.
            return limitTrunc<D>(std::trunc(static_cast<double>(x) / fullD<S>() * fullD<D>()));
        } else {
            // The fraction is cut off, not rounded: 0.5 becomes 127 in UInt8, and 1.5 is held at
            // 255.
            return limitTrunc<D>(floatValue(x) * fullD<D>());
        }
    } else { // float or double destination
        if constexpr (isWideInt<S>)
            return static_cast<D>(static_cast<double>(x) * wideScale<S>());
        else if constexpr (isInt<S>)
            return static_cast<D>(static_cast<double>(x) / fullD<S>());
        else if constexpr (std::is_same_v<S, Half> || std::is_same_v<S, BHalf>)
            return static_cast<D>(static_cast<float>(floatValue(x)));
        else
            return static_cast<D>(x);
    }
}

template <typename D, typename S>
void convertLoop(const void* src, void* dst, size_t n)
{
    // Elements are used in place, so both buffers must be aligned for their types.
    const S* s = static_cast<const S*>(src);
    D* d = static_cast<D*>(dst);
    for (size_t i = 0; i < n; ++i)
        d[i] = convertOne<D>(s[i]);
}

// Calls f with a value of the C++ storage type of a data type (ids 1 to 12);
// returns false for any other id.
template <typename F>
bool withType(DataType t, F&& f)
{
    // The value passed is only a tag: callers take its type with decltype and ignore its contents.
    switch (t) {
    case DataType::Int8: f(int8_t{}); return true;
    case DataType::UInt8: f(uint8_t{}); return true;
    case DataType::Int16: f(int16_t{}); return true;
    case DataType::UInt16: f(uint16_t{}); return true;
    case DataType::Int32: f(int32_t{}); return true;
    case DataType::UInt32: f(uint32_t{}); return true;
    case DataType::Int64: f(int64_t{}); return true;
    case DataType::UInt64: f(uint64_t{}); return true;
    case DataType::Float32: f(float{}); return true;
    case DataType::Float64: f(double{}); return true;
    case DataType::Float16: f(Half{}); return true;
    case DataType::BFloat16: f(BHalf{}); return true;
    default: return false;
    }
}

uint32_t idOf(DataType t) { return static_cast<uint32_t>(t); }

} // namespace

float convert_element_n_to_float(const void* buffer, DataType type, size_t index)
{
    float out = 0;
    bool known = withType(type, [&](auto tag) {
        using S = decltype(tag);
        S x;
        // Copying the bytes out lets the element lie at any alignment.
        std::memcpy(&x, static_cast<const char*>(buffer) + index * sizeof(S), sizeof(S));
        out = convertOne<float>(x);
    });
    if (!known)
        throw std::runtime_error(
            fmt::format("convert_element_n_to_float(), DataType {:s} [{:d}]", type_name(type), idOf(type)));
    return out;
}

void convert_n_to(const Tensor& source, void* dst, const TensorInfo& dstInfo)
{
    const int64_t n = source.shape.elements();
    // Only the counts are compared, so a [2, 3] tensor may be written as [6].
    if (n != dstInfo.shape.elements())
        throw std::runtime_error(
            fmt::format("Tensor {:s}, attempt to save as {:s}", to_string(source), to_string(dstInfo)));
    const DataType st = source.type, dt = dstInfo.type;
    const size_t count = static_cast<size_t>(n);
    if (st == dt) {
        // An empty tensor may have a null buffer, which memcpy must not be given even for 0 bytes.
        if (size_t bytes = count * element_size(st))
            std::memcpy(dst, source.data(), bytes);
        return;
    }
    if (dt == DataType::Float16 || dt == DataType::BFloat16) {
        auto* d = static_cast<uint16_t*>(dst);
        for (size_t i = 0; i < count; ++i) {
            float f = convert_element_n_to_float(source.data(), st, i);
            d[i] = dt == DataType::Float16 ? float_to_half(f) : float_to_bfloat16(f);
        }
        return;
    }
    // Ids 11 and 12 have returned above, so what fails here is Error or an id beyond the table.
    if (idOf(dt) < 1 || idOf(dt) > 10)
        throw std::runtime_error(
            fmt::format("convert_n() {:s} [{:d}] => {:s} [{:d}]", type_name(st), idOf(st), type_name(dt), idOf(dt)));
    withType(dt, [&](auto dtag) {
        using D = decltype(dtag);
        // withType compiles this lambda for the two 16-bit float tags as well; the test leaves
        // them without a loop.
        if constexpr (!std::is_same_v<D, Half> && !std::is_same_v<D, BHalf>) {
            bool known = withType(st, [&](auto stag) {
                using S = decltype(stag);
                convertLoop<D, S>(source.data(), dst, count);
            });
            if (!known)
                throw std::runtime_error(
                    fmt::format("convert_n_to(), source DataType {:s} [{:d}]", type_name(st), idOf(st)));
        }
    });
}

} // namespace Veltrin::NN
