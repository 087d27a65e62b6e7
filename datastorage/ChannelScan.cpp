#include "datastorage/ChannelScan.h"

#include <QThreadStorage>
#include <cmath>
#include <cstring>
#include <memory>

namespace Veltrin::DataStorage {

namespace {

struct ScratchRecord {
    struct Buffer {
        uint64_t capacity = 65536;
        std::unique_ptr<uint8_t[]> data{new uint8_t[65536]};
    };
    Buffer buffers[2];
};

QThreadStorage<ScratchRecord*>& scratchStorage()
{
    // Deletes each thread's record when the thread ends. Never destroyed
    // itself: the main thread's record outlives every static at exit, and a
    // storage destroyed before it would leave that record unowned.
    static auto* storage = new QThreadStorage<ScratchRecord*>;
    return *storage;
}

uint8_t* scratch(int which, uint64_t bytes, bool zeroFill)
{
    auto& storage = scratchStorage();
    if (!storage.hasLocalData())
        storage.setLocalData(new ScratchRecord);
    ScratchRecord::Buffer& b = storage.localData()->buffers[which];
    if (bytes > b.capacity) {
        std::unique_ptr<uint8_t[]> grown(new uint8_t[bytes]); // throws before anything changes
        b.data = std::move(grown);
        b.capacity = bytes;
    }
    if (zeroFill)
        std::memset(b.data.get(), 0, bytes);
    return b.data.get();
}

template <int Width, bool Gather, class Cursor>
void move(uint8_t* buf, Cursor* cursors, const PixelFormat& f, int index, int count)
{
    int cursor = 0;
    for (int j = 0; j < f.count(); ++j) {
        if (f.pair(j).id == 0)
            continue;
        Cursor& c = cursors[cursor++];
        if (!c.data())
            continue;
        uint8_t* px = buf + f.offset(j);
        for (int k = 0; k < count; ++k, px += f.pixelSize()) {
            auto* el = const_cast<uint8_t*>(c.data()) + std::size_t(index + k) * Width;
            if (Gather)
                std::memcpy(px, el, Width);
            else
                std::memcpy(el, px, Width);
        }
    }
}

template <bool Gather, class Cursor>
void moveAny(uint8_t* buf, Cursor* cursors, const PixelFormat& f, int index, int count)
{
    if (count <= 0 || index < 0 || index + count > kTileElements)
        return;
    switch (f.commonType()) {
    case kTypeU8: move<1, Gather>(buf, cursors, f, index, count); break;
    case kTypeU16: move<2, Gather>(buf, cursors, f, index, count); break;
    case kTypeFloat: move<4, Gather>(buf, cursors, f, index, count); break;
    default: break;
    }
}

// Whether an element is content (differs from zero); NaN is, -0.0 is not.
template <class T>
bool isContent(const uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return !(v == T(0));
}

template <class T>
IRect scanBounds(const DataChannel& ch, const IRect& R)
{
    IRect b{R.right, R.bottom, R.left, R.top};
    auto grow = [&](const IRect& q) {
        b.left = std::min(b.left, q.left);
        b.top = std::min(b.top, q.top);
        b.right = std::max(b.right, q.right);
        b.bottom = std::max(b.bottom, q.bottom);
    };
    DataChannel::TileReadOnly cur(&ch, -1);
    const int c0 = R.left >> 6, c1 = (R.right + 63) >> 6, r0 = R.top >> 6, r1 = (R.bottom + 63) >> 6;
    // Visit the outer tile rows and columns first: once the bounds cover a
    // tile's part, its elements need not be read.
    auto visit = [&](int tx, int ty) {
        const IRect P = R.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
        if (P.isEmpty() || (b.left <= P.left && b.top <= P.top && b.right >= P.right && b.bottom >= P.bottom))
            return;
        cur.switchTo(ch.tileNumber(tx, ty));
        if (cur.isUniform()) {
            uint8_t v[8];
            cur.value(v);
            if (isContent<T>(v))
                grow(P);
            return;
        }
        for (int y = P.top; y < P.bottom; ++y) {
            const uint8_t* row = cur.data() + std::size_t(y & 63) * 64 * sizeof(T);
            // Only elements outside the current horizontal bounds can widen them,
            // unless the row itself extends the vertical bounds.
            const bool rowMatters = y < b.top || y >= b.bottom;
            int first = -1, last = -1;
            if (rowMatters) {
                for (int x = P.left; x < P.right; ++x)
                    if (isContent<T>(row + std::size_t(x & 63) * sizeof(T))) {
                        first = x;
                        break;
                    }
                if (first >= 0)
                    for (int x = P.right - 1; x >= first; --x)
                        if (isContent<T>(row + std::size_t(x & 63) * sizeof(T))) {
                            last = x;
                            break;
                        }
            } else {
                for (int x = P.left; x < std::min(P.right, b.left); ++x)
                    if (isContent<T>(row + std::size_t(x & 63) * sizeof(T))) {
                        first = last = x;
                        break;
                    }
                for (int x = P.right - 1; x >= std::max(P.left, b.right); --x)
                    if (isContent<T>(row + std::size_t(x & 63) * sizeof(T))) {
                        last = x;
                        if (first < 0)
                            first = x;
                        break;
                    }
            }
            if (first >= 0)
                grow(IRect{first, y, last + 1, y + 1});
        }
    };
    for (int ty = r0; ty < r1; ++ty)
        for (int tx = c0; tx < c1; ++tx)
            if (ty == r0 || ty == r1 - 1 || tx == c0 || tx == c1 - 1)
                visit(tx, ty);
    for (int ty = r0 + 1; ty < r1 - 1; ++ty)
        for (int tx = c0 + 1; tx < c1 - 1; ++tx)
            visit(tx, ty);
    return b;
}

} // namespace

uint8_t* getScratchBuffer(uint64_t bytes, bool zeroFill) { return scratch(0, bytes, zeroFill); }

uint8_t* getScratchBuffer2(uint64_t bytes, bool zeroFill) { return scratch(1, bytes, zeroFill); }

void gatherPixels(void* dst, const DataChannel::TileReadOnly* cursors, const PixelFormat& format, int index,
                  int count)
{
    moveAny<true>(static_cast<uint8_t*>(dst), cursors, format, index, count);
}

void scatterPixels(DataChannel::TileReadWrite* cursors, const void* src, const PixelFormat& format, int index,
                   int count)
{
    moveAny<false>(const_cast<uint8_t*>(static_cast<const uint8_t*>(src)), cursors, format, index, count);
}

IRect DataChannel::contentBounds(const IRect& r) const
{
    const IRect R = r.intersected(rect());
    if (r.isEmpty() || R.isEmpty())
        return {};
    switch (type_) {
    case kTypeU8: return scanBounds<uint8_t>(*this, R);
    case kTypeU16: return scanBounds<uint16_t>(*this, R);
    case kTypeFloat: return scanBounds<float>(*this, R);
    case kTypeDouble: return scanBounds<double>(*this, R);
    default: return {};
    }
}

} // namespace Veltrin::DataStorage
