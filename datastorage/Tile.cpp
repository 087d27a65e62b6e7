/*
 * Allocates and frees 64 x 64 element tiles and decides whether their elements are all equal. A
 * tile starts with a zero count word, and destroy() runs when the last holder or pin goes, so a
 * holder must be taken before the first pin and unpin pair. An Unchecked tile is resolved by
 * settle(), which pins it and calls checkUniform(); the verdict is published through setState()
 * together with the fill value, which value() can then return without reading the elements.
 * isUniformRect() and probeUniform() only look and leave the state as it is.
 */
#include "datastorage/Tile.h"

#include "datastorage/TileMemory.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace Veltrin::DataStorage {

namespace {
// A tile's elements and record come from TileMemory: slabs that may be
// backed by large pages, the elements on a 64-byte line (at the heap's
// 16-byte alignment every other 32-byte access straddles two lines, and the
// streaming kernels measured 3 to 5 % slower), the records packed apart.
// Under AddressSanitizer both come from the heap, so that a write past the
// elements is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecordApart = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecordApart = true;
#else
constexpr bool kRecordApart = false;
#endif
#else
constexpr bool kRecordApart = false;
#endif

constexpr std::size_t kLine = 64;

// The shift by 12 multiplies by the 4096 elements of a tile: 4-byte elements take 16384 bytes.
std::size_t dataBytes(int elementSize) { return std::size_t(elementSize) << 12; }

bool elementsEqual(const uint8_t* a, const uint8_t* b, int size) { return std::memcmp(a, b, std::size_t(size)) == 0; }

// Whether every w x h element of a block (rows 64 elements apart) equals the first.
template <class T>
bool blockUniform(const uint8_t* p, int w, int h)
{
    T first;
    std::memcpy(&first, p, sizeof first);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = p + std::size_t(y) * kTileSide * sizeof(T);
        for (int x = 0; x < w; ++x) {
            T v;
            std::memcpy(&v, row + std::size_t(x) * sizeof(T), sizeof v);
            if (v != first)
                return false;
        }
    }
    return true;
}
} // namespace

static_assert(sizeof(DataChannelTile) <= TileMemory::kRecordBytes && alignof(DataChannelTile) <= 8);

DataChannelTile* DataChannelTile::create(int elementSize, bool clear)
{
    const std::size_t bytes = dataBytes(elementSize);
    DataChannelTile* t;
    if (kRecordApart) {
        auto* data = static_cast<uint8_t*>(::operator new(bytes, std::align_val_t(kLine)));
        try {
            // Allocating the record can throw after the elements exist, so the handler frees them
            // before passing the exception on.
            t = new DataChannelTile(elementSize, data);
        } catch (...) {
            ::operator delete(data, std::align_val_t(kLine));
            throw;
        }
    } else {
        const TileMemory::Block b = TileMemory::allocate(bytes);
        t = new (b.record) DataChannelTile(elementSize, b.elements);
    }
    if (clear)
        std::memset(t->data_, 0, bytes);
    return t;
}

const uint8_t* DataChannelTile::elementsForPrefetch(const DataChannelTile* t, int elementSize) noexcept
{
    if (kRecordApart || !t)
        return nullptr;
    return TileMemory::elementsOf(t, dataBytes(elementSize));
}

void DataChannelTile::destroy() noexcept
{
    // Copied out first, because the member is gone once the record is deleted.
    uint8_t* data = data_;
    if (kRecordApart) {
        delete this;
        ::operator delete(data, std::align_val_t(kLine));
    } else {
        // Both allocation paths need values from the record after its lifetime ends; here the size
        // has to be computed before the destructor runs.
        const std::size_t bytes = dataBytes(elementSize_);
        this->~DataChannelTile();
        TileMemory::release(this, bytes);
    }
}

void DataChannelTile::setState(TileState s) noexcept
{
    // Four bytes are read even for 1-byte elements, so the fill value holds the sample repeated.
    // Larger elements do not fit and get no fill value.
    if (s != TileVaried && elementSize_ <= 4) {
        uint32_t v = 0;
        std::memcpy(&v, data_, 4);
        fillValue_.store(v, std::memory_order_relaxed);
    }
    // The release store comes last: a thread that sees the new state through the acquire load in
    // state() also sees the fill value stored above.
    state_.store(int8_t(s), std::memory_order_release);
}

bool DataChannelTile::checkUniform(int elementSize) noexcept
{
    const TileState s = state();
    if (s != TileUnchecked)
        return s == TileUniform;
    // A negative result leaves the state Unchecked; settle() is what turns it into Varied.
    bool uniform;
    if (elementSize == 1 || elementSize == 2 || elementSize == 4) {
        uint32_t first;
        std::memcpy(&first, data_, 4);
        // The first word must itself repeat one element before words can stand in for elements.
        // With 1-byte samples of 7 it is 0x07070707, equal to 7 * 0x01010101; 7, 7, 7, 8 fails
        // here without a scan.
        uniform = elementSize == 4 ||
                  (elementSize == 2 ? (first >> 16) == (first & 0xFFFF) : first == (first & 0xFF) * 0x01010101u);
        const uint32_t* w = reinterpret_cast<const uint32_t*>(data_);
        // 1024, 2048 or 4096 words for sizes 1, 2 and 4, all multiples of 64, so the blocks end
        // exactly at the tile's end.
        const int words = elementSize * kTileElements / 4;
        // Blocks of 64 words: vectorised compares, early exit on a difference.
        for (int b = 0; b < words && uniform; b += 64) {
            uint32_t diff = 0;
            for (int i = b; i < b + 64; ++i)
                diff |= w[i] ^ first;
            uniform = diff == 0;
        }
    } else if (elementSize == 8) {
        const uint64_t* w = reinterpret_cast<const uint64_t*>(data_);
        uniform = true;
        for (int b = 0; b < kTileElements && uniform; b += 64) {
            uint64_t diff = 0;
            for (int i = b; i < b + 64; ++i)
                diff |= w[i] ^ w[0];
            uniform = diff == 0;
        }
    } else {
        uniform = true;
        for (int i = 1; i < kTileElements && uniform; ++i)
            uniform = elementsEqual(data_ + std::size_t(i) * elementSize, data_, elementSize);
    }
    if (uniform)
        setState(TileUniform);
    return uniform;
}

bool DataChannelTile::isUniformRect(int elementSize, const IRect& r) const noexcept
{
    if (state() == TileUniform)
        return true;
    // An empty rectangle counts as uniform.
    const int w = r.right - r.left, h = r.bottom - r.top;
    if (w <= 0 || h <= 0)
        return true;
    // Masking with 63 turns channel coordinates into tile coordinates: top 130, left 70 gives row
    // 2, column 6, element 134. Width and height are not masked, so a rectangle crossing a tile
    // edge would read the wrong elements.
    const uint8_t* p = data_ + (std::size_t(r.top & 63) * kTileSide + std::size_t(r.left & 63)) * elementSize;
    switch (elementSize) {
    case 1: return blockUniform<uint8_t>(p, w, h);
    case 2: return blockUniform<uint16_t>(p, w, h);
    case 4: return blockUniform<uint32_t>(p, w, h);
    case 8: return blockUniform<uint64_t>(p, w, h);
    default:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!elementsEqual(p + (std::size_t(y) * kTileSide + x) * elementSize, p, elementSize))
                    return false;
        return true;
    }
}

void DataChannelTile::value(void* dst) noexcept
{
    const int size = elementSize_;
    if (size <= 4) {
        const uint32_t v = fillValue();
        std::memcpy(dst, &v, std::size_t(size));
        return;
    }
    // The pin keeps the elements alive during the copy.
    pin(Read);
    std::memcpy(dst, data_, std::size_t(size));
    unpin(Read);
}

int DataChannelTile::settle() noexcept
{
    const TileState s = state();
    if (s != TileUnchecked)
        return s;
    pin(Read);
    int result;
    // Tested again under the pin, since another thread may have settled the tile in between.
    if (state() == TileUnchecked) {
        if (checkUniform(elementSize_)) {
            result = 3;
        } else {
            setState(TileVaried);
            result = TileVaried;
        }
    } else {
        result = state();
    }
    // The result is already in a local, as this unpin could free the tile if the last holder left
    // meanwhile.
    unpin(Read);
    return result;
}

bool DataChannelTile::probeUniform() const noexcept
{
    const int size = elementSize_;
    // Covers 64 bytes at each end, but at least three elements: 16 for size 4, 3 for size 32. True
    // is only a hint, as the middle is not examined.
    const int k = std::max(64 / size, 3);
    const uint8_t* last = data_ + std::size_t(kTileElements - k) * size;
    for (int i = 1; i < k; ++i)
        if (!elementsEqual(last + std::size_t(i) * size, last, size))
            return false;
    for (int i = 0; i < k; ++i)
        if (!elementsEqual(data_ + std::size_t(i) * size, last, size))
            return false;
    return true;
}

} // namespace Veltrin::DataStorage
