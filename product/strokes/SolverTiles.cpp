/*
 * Fills one table slot per tile with a raw element pointer, a writable mark and, for uniform
 * tiles, the value. The pointers come from reader and writer objects kept beside them, so use them
 * only while the PinnedTiles object lives. A tile with mode None keeps a null pointer, which
 * copyOut skips.
 */
#include "product/strokes/SolverTiles.h"

namespace Veltrin::SolverTiles {

using namespace DataStorage;

void PinnedTiles::init(const DataChannel& channel)
{
    size_ = channel.size();
    across_ = channel.tilesAcross();
    down_ = channel.tilesDown();
    const std::size_t n = std::size_t(across_) * std::size_t(down_);
    data_.assign(n, nullptr);
    writable_.assign(n, 0);
    uniform_.assign(n, 0);
    value_.assign(n, 0);
    // At most one reader is added per tile, so this capacity spares the readers a move by
    // reallocation.
    readers_.reserve(n);
}

void PinnedTiles::pinRead(const DataChannel& channel, int n)
{
    readers_.emplace_back(channel, n);
    const DataChannel::TileReadOnly& r = readers_.back();
    // The cast lets both kinds share one table; writable() still returns null here because the
    // mark stays 0.
    data_[std::size_t(n)] = const_cast<std::uint8_t*>(r.data());
    if (r.isUniform()) {
        uniform_[std::size_t(n)] = 1;
        value_[std::size_t(n)] = r.data()[0];
    }
}

PinnedTiles::PinnedTiles(const DataChannel& channel)
{
    init(channel);
    for (int n = 0; n < tileCount(); ++n)
        pinRead(channel, n);
}

PinnedTiles::PinnedTiles(DataChannel& channel, const std::function<Mode(int)>& mode)
{
    init(channel);
    writers_.reserve(std::size_t(tileCount()));
    for (int n = 0; n < tileCount(); ++n) {
        const Mode m = mode(n);
        switch (m) {
        case None: break;
        case Read: pinRead(channel, n); break;
        case Write:
        case Overwrite:
            writers_.emplace_back(channel);
            if (m == Write)
                writers_.back().switchTo(n);
            else
                writers_.back().switchToOverwrite(n);
            data_[std::size_t(n)] = writers_.back().data();
            writable_[std::size_t(n)] = 1;
            break;
        }
    }
}

} // namespace Veltrin::SolverTiles
