/*
 * Runs a vector kernel and its reference on identical random samples and compares the outputs byte
 * for byte. checkMember fills one Array per input, gives both outputs the same starting bytes,
 * runs the vector entry and then the reference, and walks every sample until the first difference,
 * which it returns as text. The arrays are larger than the run, so that stray writes land in
 * memory that is compared too.
 */
#include "KernelCheck.h"

#include <bit>
#include <cstring>
#include <sstream>
#include <vector>

namespace SimdTest {

namespace {

// A 64 x 64 block of one type with spare samples after it, at a 16-byte
// aligned base plus an offset of whole elements.
struct Array {
    // The 64 extra bytes leave room for up to 15 bytes of alignment and an offset of one 4-byte
    // element. data points into the heap buffer of bytes: a move keeps it valid, but a copied
    // Array would still point into the source's buffer.
    Array(int code, int offset) : code(code), size(sampleSize(code)), bytes(kSamples * size + 64)
    {
        const auto base = (reinterpret_cast<uintptr_t>(bytes.data()) + 15) & ~uintptr_t(15);
        data = reinterpret_cast<unsigned char*>(base) + offset * size;
    }
    static constexpr int kSamples = 64 * 64 + 64;
    // size must stay declared before bytes, because members are initialised in this order and
    // bytes takes its length from size.
    int code, size;
    std::vector<unsigned char> bytes;
    unsigned char* data = nullptr;
    std::size_t span() const { return std::size_t(kSamples) * size; }
};

// Sample i lies in the run (one row may be up to 4096 samples long).
bool covered(int i, const CheckCase& c)
{
    // A single row runs on through the 64-sample rows, while a taller run has a stride of 64: 16 x
    // 2 covers samples 0 to 15 and 64 to 79.
    return c.height == 1 ? i < c.width : i / 64 < c.height && i % 64 < c.width;
}

uint32_t fillSample(int code, const Bits& bits, bool defaultNaN)
{
    if (code == -1)
        return bits() & 0xFF;
    if (code == -2)
        return bits() & 0xFFFF;
    const float f = interestingFloat(bits);
    return defaultNaN && f != f ? 0xFFC00000u : std::bit_cast<uint32_t>(f);
}

// The two-byte copy takes the low half of v, which relies on little-endian order.
void store(unsigned char* p, int code, uint32_t v)
{
    if (code == -1)
        *p = uint8_t(v);
    else if (code == -2)
        std::memcpy(p, &v, 2);
    else
        std::memcpy(p, &v, 4);
}

bool isNaNFloat(const unsigned char* p)
{
    float f;
    std::memcpy(&f, p, 4);
    return f != f;
}

} // namespace

float interestingFloat(const Bits& bits)
{
    const uint32_t r = bits();
    const uint32_t kind = r % 16;
    // 24 random bits fit a float exactly, so the product never rounds up to 1.
    if (kind < 7)
        return float(bits() >> 8) * 0x1p-24f; // [0, 1)
    if (kind == 7)
        return float(bits() % 256) * (1.0f / 255.0f); // exactly an 8-bit level
    if (kind == 8) {
        // Halfway between two 8-bit or 16-bit levels, where rounding splits.
        const float k = float(bits() % 256) + 0.5f;
        // Bit 4 of r plays no part in r % 16, so it can pick the variant independently of the
        // kind.
        return r & 16 ? k / 255.0f : (k * 256.0f) / 65535.0f;
    }
    if (kind == 9)
        return float(int(bits() % 2001) - 1000) * 0.01f; // -10 .. 10
    if (kind < 14) {
        static const uint32_t specials[] = {
            0x7FC00000u, 0xFFC00000u, 0x7F800000u, 0xFF800000u, 0x00000000u, 0x80000000u,
            0x00000001u, 0x807FFFFFu, 0x3F800000u, 0x3F000000u, 0x5F000000u, 0xDF000000u,
            0x7F7FFFFFu, 0x47000000u, 0x43008000u, 0x3C010204u, 0x7FA00001u, 0x3A800000u,
        };
        return std::bit_cast<float>(specials[bits() % (sizeof specials / sizeof specials[0])]);
    }
    return std::bit_cast<float>(bits()); // any pattern
}

std::string checkMember(const KernelMember& m, const CheckCase& c, const Bits& bits)
{
    const int n = int(m.in.size());
    std::vector<Array> in;
    for (int k = 0; k < n; ++k) {
        in.emplace_back(m.in[k], c.misaligned == k + 1 ? 1 : 0);
        for (int i = 0; i < Array::kSamples; ++i)
            store(in.back().data + std::size_t(i) * in.back().size, m.in[k], fillSample(m.in[k], bits, c.defaultNaN));
    }
    // In place, the output takes over the offset of the input it replaces: inPlace 1 with
    // misaligned 2 shifts it by one element.
    const int outOffset = c.inPlace >= 0 ? (c.misaligned == c.inPlace + 1 ? 1 : 0) : c.misaligned == 0 ? 1 : 0;
    Array vec(m.out, outOffset), ref(m.out, outOffset);
    if (c.inPlace >= 0) {
        std::memcpy(vec.data, in[c.inPlace].data, vec.span());
    } else {
        // The fill varies with the position, so a stray copy from a neighbouring place shows as
        // well as a constant would.
        for (std::size_t i = 0; i < vec.span(); ++i)
            vec.data[i] = uint8_t(0xA5 ^ i);
    }
    std::memcpy(ref.data, vec.data, vec.span());
    const std::vector<unsigned char> before(vec.data, vec.data + vec.span());

    auto run = [&](KernelMember::Fn f, Array& out) {
        std::vector<const void*> ptr;
        // In place, each run reads and overwrites its own output array, so in[k] itself is not
        // touched.
        for (int k = 0; k < n; ++k)
            ptr.push_back(k == c.inPlace ? out.data : in[k].data);
        f(c.width, c.height, out.data, ptr.data(), c.weight, c.inverted);
    };
    // Inputs other than the output stay as they were for the second run.
    run(m.vector, vec);
    run(m.reference, ref);

    std::ostringstream msg;
    for (int i = 0; i < Array::kSamples; ++i) {
        const unsigned char* v = vec.data + std::size_t(i) * vec.size;
        const unsigned char* r = ref.data + std::size_t(i) * ref.size;
        const unsigned char* b = before.data() + std::size_t(i) * vec.size;
        if (!covered(i, c)) {
            if (std::memcmp(v, b, vec.size) != 0) {
                msg << m.name << " wrote sample " << i << " outside the " << c.width << "x" << c.height << " run";
                return msg.str();
            }
            continue;
        }
        // Bytes are compared, not values, so +0 and -0 count as different.
        if (std::memcmp(v, r, vec.size) == 0 || (!c.defaultNaN && m.out == -3 && isNaNFloat(v) && isNaNFloat(r)))
            continue;
        uint32_t vv = 0, rv = 0;
        std::memcpy(&vv, v, vec.size);
        std::memcpy(&rv, r, vec.size);
        msg << m.name << " " << c.width << "x" << c.height << " misaligned " << c.misaligned << " in place "
            << c.inPlace << (c.inverted ? " inverted" : "") << ": sample " << i << " vector 0x" << std::hex << vv
            << " reference 0x" << rv << " inputs";
        for (int k = 0; k < n; ++k) {
            uint32_t x = 0;
            // The run has overwritten an in-place input, so its original sample comes from the
            // copy made beforehand.
            std::memcpy(&x, (k == c.inPlace ? before.data() : in[k].data) + std::size_t(i) * in[k].size, in[k].size);
            msg << " 0x" << x;
        }
        return msg.str();
    }
    return {};
}

} // namespace SimdTest
