#pragma once
// The interleaved layout of one pixel: ordered (channel id, type) pairs with
// their byte offsets, the pixel size and the common type. A plain value.
#include "datastorage/ChannelTypes.h"

#include <array>
#include <cstdint>

namespace Veltrin::DataStorage {

struct ChannelPair {
    ChannelId id;
    ChannelType type;
};

class PixelFormat {
public:
    static constexpr int kMaxPairs = 16;

    PixelFormat() { clear(); }
    // One pair per set bit in ascending id order (bit 0: a leading filler).
    // Throws std::invalid_argument for more than 16 members or id 31.
    PixelFormat(ChannelSet set, ChannelType type);
    // Ids ended by -1 (at most the first 16 are taken), all of one type.
    PixelFormat(const ChannelId* idsEndedByMinusOne, ChannelType type);
    // count ids, all of one type; throws for more than 16 or ids outside 0..30.
    PixelFormat(const ChannelId* ids, int count, ChannelType type);
    // Pairs ended by a pair whose id is -1 (at most 16 taken); null: empty.
    explicit PixelFormat(const ChannelPair* pairsEndedByMinusOne);

    static PixelFormat bgra8();

    void clear();
    int count() const { return count_; }
    int pixelSize() const { return pixelSize_; }
    ChannelType commonType() const { return commonType_; }
    const ChannelPair& pair(int i) const { return pairs_[std::size_t(i)]; }
    int offset(int i) const { return offsets_[std::size_t(i)]; }
    // Index of the pair holding the id, -1 when absent (id 0: a filler pair).
    int indexOf(ChannelId id) const { return id >= 0 && id < kMaxChannelSlots ? indexOf_[std::size_t(id)] : -1; }
    bool contains(ChannelId id) const { return indexOf(id) >= 0 && id != 0; }
    // Byte offset of the id's element, -1 when absent.
    int offsetOf(ChannelId id) const
    {
        const int i = indexOf(id);
        return i < 0 ? -1 : offsets_[std::size_t(i)];
    }

    // Pairs of the set turned into fillers; the byte layout stays.
    PixelFormat without(ChannelSet set) const;
    // Only the non-filler pairs, offsets closed up.
    PixelFormat compacted() const;
    ChannelSet channelSet() const;
    // Throws std::invalid_argument beyond 16 pairs or for an id outside 0..30.
    void append(ChannelId id, ChannelType type);
    void remove(ChannelId id);

    bool operator==(const PixelFormat& o) const;
    bool operator!=(const PixelFormat& o) const { return !(*this == o); }

private:
    void layout();
    static void checkId(ChannelId id);

    std::array<ChannelPair, kMaxPairs> pairs_{};
    std::array<int32_t, kMaxPairs> offsets_{};
    std::array<int8_t, kMaxChannelSlots> indexOf_{};
    int32_t count_ = 0;
    int32_t pixelSize_ = 0;
    ChannelType commonType_ = 0;
};

// Red, Green, Blue, Alpha as floats.
const PixelFormat& RGBAFloatFormat();

} // namespace Veltrin::DataStorage
