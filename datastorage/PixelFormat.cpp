/*
 * Keeps a pixel's layout as an ordered list of pairs, from which offsets, id index, pixel size and
 * common type are derived. Code that changes the pairs or their count ends with layout(), which
 * rebuilds all of these; append() alone updates them in place. A pair with id 0 is a filler: it
 * takes up bytes but names no channel.
 */
#include "datastorage/PixelFormat.h"

#include <stdexcept>
#include <string>

namespace Veltrin::DataStorage {

void PixelFormat::checkId(ChannelId id)
{
    if (id < 0 || id >= kMaxChannelSlots)
        throw std::invalid_argument("PixelFormat: channel id " + std::to_string(id) + " out of range 0..30");
}

void PixelFormat::clear()
{
    count_ = 0;
    // Needed even with no pairs: the index array starts zeroed, and 0 there would mean pair 0
    // rather than absent.
    layout();
}

// Offsets are the running sum of the element sizes, without alignment padding. The common type
// ends as 0 when the format is empty or its types differ.
void PixelFormat::layout()
{
    indexOf_.fill(-1);
    pixelSize_ = 0;
    commonType_ = count_ > 0 ? pairs_[0].type : 0;
    for (int i = 0; i < count_; ++i) {
        const ChannelPair& p = pairs_[std::size_t(i)];
        offsets_[std::size_t(i)] = pixelSize_;
        // The first pair with an id wins, which matters for fillers, as several can share id 0.
        if (indexOf_[std::size_t(p.id)] == -1)
            indexOf_[std::size_t(p.id)] = int8_t(i);
        pixelSize_ += elementSizeOf(p.type);
        if (p.type != commonType_)
            commonType_ = 0;
    }
}

PixelFormat::PixelFormat(ChannelSet set, ChannelType type)
{
    // The loop below stops at bit 30, so bit 31 would otherwise be dropped silently.
    if (set & 0x80000000u)
        throw std::invalid_argument("PixelFormat: channel id 31 out of range 0..30");
    if (__builtin_popcount(set) > kMaxPairs)
        throw std::invalid_argument("PixelFormat: more than 16 channels");
    for (int bit = 0; bit < 31; ++bit)
        if (set & channelBit(bit))
            pairs_[std::size_t(count_++)] = {bit, type};
    layout();
}

PixelFormat::PixelFormat(const ChannelId* ids, ChannelType type)
{
    for (; ids && ids[count_] != -1 && count_ < kMaxPairs; ++count_) {
        checkId(ids[count_]);
        pairs_[std::size_t(count_)] = {ids[count_], type};
    }
    layout();
}

PixelFormat::PixelFormat(const ChannelId* ids, int count, ChannelType type)
{
    if (count > kMaxPairs)
        throw std::invalid_argument("PixelFormat: more than 16 channels");
    for (int i = 0; i < count; ++i) {
        checkId(ids[i]);
        pairs_[std::size_t(i)] = {ids[i], type};
    }
    // A negative count skips the loop and gives an empty format.
    count_ = std::max(count, 0);
    layout();
}

PixelFormat::PixelFormat(const ChannelPair* pairs)
{
    for (; pairs && pairs[count_].id != -1 && count_ < kMaxPairs; ++count_) {
        checkId(pairs[count_].id);
        pairs_[std::size_t(count_)] = pairs[count_];
    }
    layout();
}

PixelFormat PixelFormat::bgra8()
{
    // Listed one by one because the set constructor would put the ids in ascending order.
    static const ChannelId ids[] = {kChBlue, kChGreen, kChRed, kChAlpha};
    return PixelFormat(ids, 4, kTypeU8);
}

// Types are kept, so offsets and size do not move: bgra8() without alpha is still 4 bytes, with a
// filler at offset 3, while compacted() then makes it 3 bytes.
PixelFormat PixelFormat::without(ChannelSet set) const
{
    PixelFormat f(*this);
    for (int i = 0; i < f.count_; ++i)
        if (set & channelBit(f.pairs_[std::size_t(i)].id))
            f.pairs_[std::size_t(i)].id = 0;
    f.layout();
    return f;
}

PixelFormat PixelFormat::compacted() const
{
    PixelFormat f;
    for (int i = 0; i < count_; ++i)
        if (pairs_[std::size_t(i)].id != 0)
            f.pairs_[std::size_t(f.count_++)] = pairs_[std::size_t(i)];
    f.layout();
    return f;
}

// Fillers show up as bit 0.
ChannelSet PixelFormat::channelSet() const
{
    ChannelSet s = 0;
    for (int i = 0; i < count_; ++i)
        s |= channelBit(pairs_[std::size_t(i)].id);
    return s;
}

void PixelFormat::append(ChannelId id, ChannelType type)
{
    checkId(id);
    if (count_ >= kMaxPairs)
        throw std::invalid_argument("PixelFormat: more than 16 channels");
    const int i = count_++;
    pairs_[std::size_t(i)] = {id, type};
    offsets_[std::size_t(i)] = pixelSize_;
    pixelSize_ += elementSizeOf(type);
    if (id != 0) {
        indexOf_[std::size_t(id)] = int8_t(i);
        if (i == 0)
            commonType_ = type;
        else if (type != commonType_)
            commonType_ = 0;
    }
}

void PixelFormat::remove(ChannelId id)
{
    const int i = indexOf(id);
    if (i < 0)
        return;
    // Closes the gap in order; later pairs move to lower offsets once layout() has run. Id 0
    // removes the first filler.
    for (int j = i; j + 1 < count_; ++j)
        pairs_[std::size_t(j)] = pairs_[std::size_t(j + 1)];
    --count_;
    layout();
}

bool PixelFormat::operator==(const PixelFormat& o) const
{
    if (count_ != o.count_ || pixelSize_ != o.pixelSize_)
        return false;
    for (int i = 0; i < count_; ++i)
        if (pairs_[std::size_t(i)].id != o.pairs_[std::size_t(i)].id ||
            pairs_[std::size_t(i)].type != o.pairs_[std::size_t(i)].type)
            return false;
    return true;
}

const PixelFormat& RGBAFloatFormat()
{
    // Built once on first use, so the returned reference stays valid for later callers. The set
    // has bits 2, 3, 4 and 13, giving four pairs in that order.
    static const PixelFormat f(ChannelSet(0x201C), kTypeFloat);
    return f;
}

} // namespace Veltrin::DataStorage
