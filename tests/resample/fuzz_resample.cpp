// libFuzzer target: the resampler dispatchers and members on small channels
// and planes, with records from the input (not a number, infinite, singular,
// folded, huge shrink), any rectangle and sample type, a lowered window limit
// and either SIMD level. Nothing outside the clipped rectangle may change.
#include "datastorage/PixelPlane.h"
#include "datastorage/simd/SimdLevel.h"
#include "document/resample/ResampleDispatch.h"
#include "document/resample/ResampleWindow.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

// Reads values from the front of a borrowed buffer. Past the end byte() returns 0, so input of any
// length decodes to a complete case.
class Input {
public:
    Input(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
    int16_t i16() { return int16_t(byte() | (byte() << 8)); }
    double f64()
    {
        uint64_t v = 0;
        for (int k = 0; k < 8; ++k)
            v |= uint64_t(byte()) << (8 * k);
        double r;
        std::memcpy(&r, &v, 8);
        return r;
    }
    const uint8_t* rest(size_t& n) const
    {
        // Nothing is consumed here. With n at 0 the pointer must not be read, which fillChannel
        // respects.
        n = i_ < n_ ? n_ - i_ : 0;
        return d_ + i_;
    }

private:
    const uint8_t* d_;
    size_t n_, i_ = 0;
};

double special(uint8_t code, double v)
{
    // Codes 0, 6 and 7 leave the value as it is.
    switch (code & 7) {
    case 1: return std::numeric_limits<double>::quiet_NaN();
    case 2: return std::numeric_limits<double>::infinity();
    case 3: return -std::numeric_limits<double>::infinity();
    case 4: return 0.0;
    case 5: return v * 1e12;
    default: return v;
    }
}

// The record: a structured placement (rotation, scales from 2^-8 to 2^24,
// shear, offset, perspective terms), raw doubles, or either with special
// values put in.
Matrix3x3 record(Input& in)
{
    // Bit 0 picks raw doubles, which may be any bit pattern; bit 1 adds perspective and matters
    // only to the structured form; bit 2 overwrites one of the nine entries in either form.
    const uint8_t how = in.byte();
    Matrix3x3 m;
    if (how & 1) {
        double* v = m.data();
        for (int i = 0; i < 9; ++i)
            v[i] = in.f64();
    } else {
        const double a = in.byte() * (6.2831853 / 256);
        const double sx = std::ldexp(1.0, int(in.byte() % 33) - 8), sy = std::ldexp(1.0, int(in.byte() % 33) - 8);
        const double shear = int8_t(in.byte()) / 64.0;
        m.m11 = sx * std::cos(a);
        m.m12 = sx * std::sin(a);
        m.m21 = sy * (-std::sin(a) + shear * std::cos(a));
        m.m22 = sy * (std::cos(a) + shear * std::sin(a));
        m.m31 = in.i16() / 4.0;
        m.m32 = in.i16() / 4.0;
        if (how & 2) {
            m.m13 = int8_t(in.byte()) / 2048.0;
            m.m23 = int8_t(in.byte()) / 2048.0;
            // m33 runs from -1 to just under 3, and m13 and m23 reach 1/16 in size, so the divisor
            // can be zero or change sign inside the destination.
            m.m33 = 1 + int8_t(in.byte()) / 64.0;
        }
    }
    if (how & 4) {
        const uint8_t at = in.byte();
        m.data()[at % 9] = special(in.byte(), m.data()[at % 9]);
    }
    return m;
}

ChannelType typeOf(uint8_t b)
{
    switch (b % 5) {
    case 0: return kTypeU8;
    case 1: return kTypeU16;
    case 2: return kTypeFloat;
    case 3: return kTypeDouble;
    default: return 3; // a user element
    }
}

// Fills a channel from the input bytes (floats kept finite, NaN sometimes).
void fillChannel(DataChannel& c, const uint8_t* bytes, size_t n, uint8_t salt)
{
    std::vector<uint8_t> raw(std::size_t(c.width()) * c.height() * c.elementSize());
    // The input is repeated to fill the channel. The xor with the position keeps a short input
    // from giving a plain repeat, and the salt makes channels differ. Without input a fixed
    // pattern is used.
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = n ? uint8_t(bytes[(i + salt) % n] ^ (i * 131)) : uint8_t(i * 37 + salt);
    if (c.type() == kTypeFloat)
        for (std::size_t i = 0; i + 4 <= raw.size(); i += 4) {
            // Each float comes from the first byte of its own four, giving 0 to 1; a second byte
            // of 0xFF makes it NaN. Both are read before the copy overwrites them.
            float f = raw[i] / 255.0f;
            if (raw[i + 1] == 0xFF)
                f = std::numeric_limits<float>::quiet_NaN();
            std::memcpy(&raw[i], &f, 4);
        }
    if (c.type() == kTypeDouble)
        for (std::size_t i = 0; i + 8 <= raw.size(); i += 8) {
            const double f = raw[i] / 255.0;
            std::memcpy(&raw[i], &f, 8);
        }
    setData(c, c.rect(), raw.data(), unsigned(c.width() * c.elementSize()));
}

std::vector<uint8_t> dump(const DataChannel& c)
{
    std::vector<uint8_t> b(std::size_t(c.width()) * c.height() * c.elementSize());
    getData(c, c.rect(), b.data(), unsigned(c.width() * c.elementSize()));
    return b;
}

// Every element outside the clipped rectangle is as before.
void checkOutside(const DataChannel& before, const DataChannel& after, const IRect& rect)
{
    // An empty or fully outside rectangle leaves D empty, and then every element must be
    // unchanged.
    const IRect D = rect.isEmpty() ? IRect() : rect.intersected(after.rect());
    // Comparing bytes rather than values lets an unchanged NaN count as equal.
    const std::vector<uint8_t> a = dump(before), b = dump(after);
    const int es = after.elementSize();
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (!D.isEmpty() && D.contains(x, y))
                continue;
            const std::size_t at = (std::size_t(y) * after.width() + x) * es;
            if (std::memcmp(&a[at], &b[at], std::size_t(es)) != 0)
                std::abort();
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input in(data, size);
    const uint8_t mode = in.byte();
    const int kind = in.byte() % 4;
    const ChannelType type = typeOf(in.byte());
    // Sides run from 1 to 150, so no channel is empty.
    const ISize srcSize{1 + in.byte() % 150, 1 + in.byte() % 150};
    const ISize dstSize{1 + in.byte() % 150, 1 + in.byte() % 150};
    const IRect rect(in.i16(), in.i16(), in.i16(), in.i16());
    const IRect bounds(in.i16(), in.i16(), in.i16(), in.i16());
    const Matrix3x3 m = record(in);
    const uint8_t limit = in.byte();
    size_t restSize = 0;
    const uint8_t* rest = in.rest(restSize);

    Simd::ScopedLevelOverride level(mode & 1);
    // The optional lets the limit be set conditionally yet last until the function returns. An odd
    // byte gives a limit from 4 to 1020; an even one leaves the default in force.
    std::optional<Document::Detail::ScopedWindowLimit> small;
    if (limit & 1)
        small.emplace(int64_t(limit) * 4);
    BaseProgressData progress;
    // Cancellation is requested before the call starts, and is seen only if bit 2 also passes the
    // object on. The bool results are ignored, so a cancelled run is still held to the outside
    // check.
    progress.requestCancel(mode & 2);
    BaseProgressData* p = (mode & 4) ? &progress : nullptr;
    // A destination of another type sometimes: refused before anything is written.
    const ChannelType dstType = (mode & 8) ? typeOf(uint8_t(type == kTypeU8 ? 1 : 0)) : type;

    // A logic_error is accepted only when the types differ; with equal types it aborts and so
    // counts as a finding. Other exceptions are not caught and end the run too. Differing types
    // that do not throw still go through the outside check.
    try {
        if (mode & 16) {
            DataChannel src(srcSize, type);
            fillChannel(src, rest, restSize, 1);
            DataChannel dst(dstSize, dstType);
            fillChannel(dst, rest, restSize, 2);
            const DataChannel before(dst);
            // In-place resampling needs one type and size for both roles. The channel dst then
            // serves as source and destination, and src goes unused.
            const bool same = (mode & 32) && dstType == type && srcSize == dstSize;
            if (same)
                ResampleChannel(dst, dst, bounds, rect, m, InterpolationKind(kind), p);
            else
                ResampleChannel(src, dst, bounds, rect, m, InterpolationKind(kind), p);
            checkOutside(before, dst, rect);
        } else {
            ChannelSet set = (mode & 32) ? kSetGray : kSetRGB;
            if (mode & 64)
                set |= channelBit(kChAlpha);
            if (mode & 128)
                set |= channelBit(kChMask);
            PixelPlane src(set, type, srcSize);
            int salt = 0;
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                if (set & channelBit(id))
                    fillChannel(*src.writableChannel(id), rest, restSize, uint8_t(++salt));
            ChannelSet dset = set;
            // Flipping the bit adds Alpha where the source lacks it and removes it where the
            // source has it, so both mismatches are reached. Bit 0 of the same byte controls the
            // window limit, so the two can combine.
            if (limit & 2)
                dset ^= channelBit(kChAlpha);
            PixelPlane dst(dset, dstType, dstSize);
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                if (dset & channelBit(id))
                    fillChannel(*dst.writableChannel(id), rest, restSize, uint8_t(++salt));
            // Copies are taken in ascending id order. The check after the call walks the ids under
            // the same condition, so i stays in step; changing one loop means changing the other.
            std::vector<DataChannel> before;
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                if (dset & channelBit(id))
                    before.push_back(*dst.channel(id));
            ResamplePlane(src, dst, rect, m, InterpolationKind(kind), p);
            std::size_t i = 0;
            for (ChannelId id = 1; id < kMaxChannelSlots; ++id)
                if (dset & channelBit(id))
                    checkOutside(before[i++], *dst.channel(id), rect);
        }
    } catch (const std::logic_error&) {
        // A destination of another type: refused.
        if (dstType == type)
            std::abort();
    }
    return 0;
}
