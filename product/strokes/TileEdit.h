#pragma once
// Element edits within one tile of a channel: the tile is read in place and
// made writable (copied first when shared) only at the first change, and the
// bounding rectangle of the changed elements is kept.
#include "datastorage/DataChannel.h"

#include <algorithm>

namespace Veltrin {

template <class T>
class TileEdit {
public:
    TileEdit(DataStorage::DataChannel& channel, int tile)
        : channel_(channel), tile_(tile), reader_(channel, tile), in_(reader_.ptr<T>())
    {}

    // Element (i, j) in channel coordinates; it must lie in the tile.
    T get(int i, int j) const { return out_ ? out_[index(i, j)] : in_[index(i, j)]; }
    void set(int i, int j, T v)
    {
        if (!out_) {
            reader_.switchTo(-1);
            writer_.reset(&channel_);
            writer_.switchTo(tile_);
            out_ = writer_.ptr<T>();
        }
        out_[index(i, j)] = v;
        x0_ = std::min(x0_, i);
        y0_ = std::min(y0_, j);
        x1_ = std::max(x1_, i + 1);
        y1_ = std::max(y1_, j + 1);
    }
    bool changed() const { return out_ != nullptr; }
    IRect changedRect() const { return out_ ? IRect(x0_, y0_, x1_, y1_) : IRect(0, 0, 0, 0); }

private:
    static int index(int i, int j) { return (j & 63) * 64 + (i & 63); }

    DataStorage::DataChannel& channel_;
    int tile_;
    DataStorage::DataChannel::TileReadOnly reader_;
    DataStorage::DataChannel::TileReadWrite writer_;
    const T* in_;
    T* out_ = nullptr;
    int x0_ = 1 << 30, y0_ = 1 << 30, x1_ = -(1 << 30), y1_ = -(1 << 30);
};

} // namespace Veltrin
