#include "datastorage/RunProcessing.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/FillElements.h"
#include "datastorage/ProcessingFamily.h"
#include "datastorage/StreamWalk.h"
#include "datastorage/simd/TileBlock.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <tuple>
#include <utility>

namespace Veltrin::DataStorage {

namespace {

constexpr int kTile = 64;

void checkType(int index, const DataChannel* channel, int expected)
{
    if (!channel)
        programmingError(qPrintable(QString::asprintf("Missing channel for argument%d\n", index)));
    if (channel->type() != expected)
        programmingError(qPrintable(QString::asprintf(
            "Different type of argument%d ( DataChannel: %d, Function: %d )\n", index, channel->type(), expected)));
}

// Number of 64 x 64 tile visits of the rectangles of a region.
int countTileVisits(const IRegion& region)
{
    long long n = 0;
    for (const IRect& r : region.rects()) {
        const long long cols = std::max(1, ((r.right + kTile - 1) >> 6) - (r.left >> 6));
        const long long rows = std::max(1, ((r.bottom + kTile - 1) >> 6) - (r.top >> 6));
        n += cols * rows;
    }
    return int(std::min<long long>(n, 0x7fffffff));
}

// The element of a value given as an 8-bit sample, in the output's type.
void fillElementOf(uint8_t value, int type, void* dst)
{
    if (type == -1)
        *static_cast<uint8_t*>(dst) = value;
    else
        ConvertSamples(dst, &value, type, -1, 1);
}

// Starts loading a tile object met a tile ahead of its turn: its record and,
// when asked, its elements. A walk with one input of the output's type is
// bound by memory, and each tile's elements start a new stream that the
// processor's own prefetcher meets late. With more inputs, or with wider
// tiles on one side (the converters), the extra loads measured no gain: they
// only compete with the kernel's.
void prefetchAhead(const void* record, int elementSize, bool elements, bool forWriting)
{
    __builtin_prefetch(record, 1);
    const uint8_t* d =
        elements ? DataChannelTile::elementsForPrefetch(static_cast<const DataChannelTile*>(record), elementSize)
                 : nullptr;
    if (!d)
        return;
    const int lines = elementSize * (kTileElements / 64);
    for (int k = 0; k < lines; ++k) {
        if (forWriting)
            __builtin_prefetch(d + k * 64, 1, 3);
        else
            __builtin_prefetch(d + k * 64, 0, 3);
    }
}

// The part of a driver that a walk over several drivers sees.
class StepDriver {
public:
    virtual ~StepDriver() = default;
    // Checks the types and clips the region; false when no tile is to be
    // visited (finish() is still due).
    virtual bool prepare() = 0;
    virtual const IRegion& processed() const = 0;
    virtual void handleTile(int tx, int ty, const IRect& rect) = 0;
    virtual bool cancelled() const = 0;
    // Fills the part of the target the inputs do not cover, when asked to.
    virtual void finish() = 0;
    // Starts loading what tile (tx, ty), the next visit in rectangle r's
    // order, and the visits after it will need while the current tile is
    // processed.
    virtual void prefetchTiles(int tx, int ty, const IRect& r) const = 0;
    // Lets the driver pin its inputs a run of tiles at a time: only for a
    // walk of its own (no other step writes between its tiles).
    virtual void allowInputRuns() = 0;
};

template <std::size_t N>
class Driver final : public StepDriver {
public:
    Driver(BaseDataProcessing& p, OutputRecord& out, const std::array<const InputRecord*, N>& in,
           BaseProgressData* progress)
        : p_(p), out_(out), in_(in), progress_(progress)
    {}

    bool prepare() override;
    const IRegion& processed() const override { return processed_; }
    void handleTile(int tx, int ty, const IRect& rect) override;
    bool cancelled() const override { return cancelled_; }
    void finish() override;
    void prefetchTiles(int tx, int ty, const IRect& r) const override;
    void allowInputRuns() override;

private:
    void handlePiece(const IRect& piece, int tileNo);
    void takeOver(std::size_t k, const IRect& piece, int tileNo, bool whole);
    void fillPiece(const IRect& piece, int tileNo, bool whole, const void* value);
    void compute(const IRect& piece, int tileNo);
    void pinForWriting(DataChannel::TileReadWrite& w, int tileNo) const;
    void holdRun(int tx, int ty, const IRect& rect);
    void adoptRunPins(int tx, int ty);
    bool computeTiles(int tx, int ty, const IRect& rect);

    int classify()
    {
        return std::apply([this](auto... u) { return p_.Classify(u...); }, uniform_);
    }
    void process(void* out, const ISize& size, int tileNo)
    {
        std::apply([&](auto... e) { p_.Process(out, e..., size, tileNo); }, element_);
    }
    uint8_t* outputElement(DataChannel::TileReadWrite& w, const IRect& piece) const
    {
        return w.data() + ((piece.left & 63) + (piece.top & 63) * kTile) * out_.channel->elementSize();
    }

    BaseDataProcessing& p_;
    OutputRecord& out_;
    std::array<const InputRecord*, N> in_;
    BaseProgressData* progress_;

    IRect bounds_;
    std::array<IRect, N> inBounds_{};
    std::array<IPoint, N> offsets_{};
    bool aligned_ = true;
    bool always_ = false;
    bool cancelled_ = false;
    bool skip_ = false; // cancelled or empty target: finish() does nothing
    bool clipped_ = false;
    IRegion processed_;

    std::array<DataChannel::TileReadOnly, N> cursors_;
    std::array<bool, N> tileUniform_{};
    std::array<const void*, N> element_{};
    std::array<const void*, N> uniform_{};
    alignas(16) unsigned char scratch_[16] = {};

    static constexpr int kRun = 32;
    // The slots of up to kSlots tiles of one band (inputs, then the output),
    // read for the prefetch with each channel's lock taken once for them
    // instead of once per tile: each taking waits for the stores of the
    // kernel before it. Only hints: a slot may change after it was read.
    // near_ holds kRun tiles from the next visit (whose elements are
    // fetched), ahead_ those a run of visits further on (whose records the
    // batched kernels fetch while they stream: a run's pins wait on them,
    // and fetched all at once between two runs they wait on each other).
    static constexpr int kSlots = 128;
    struct PrefetchRun {
        int ty = -1, from = 0, count = 0;
        std::array<std::array<const void*, kSlots>, N + 1> at{};
        bool holds(int x, int y) const { return y == ty && x >= from && x < from + count; }
    };
    void fillPrefetchRun(PrefetchRun& run, int tx, int ty, int count) const;
    mutable PrefetchRun near_, ahead_;

    // Read pins of the inputs' tiles under a run of whole output tiles of one
    // band, taken with each input's lock held once; each tile's pins go to the
    // cursors at its turn. Only in a walk of the driver's own, without a
    // progress (every tile of the run is then visited), with aligned inputs
    // none of which is the output.
    //
    // With batches (below), batch[k] is the length of the batch that starts
    // at tile from + k (0: none); out holds the write pins of the batches'
    // output tiles, taken for the run with the output's lock held once. The
    // batches keep their pins until the run is let go of, so that no locked
    // operation (which waits for a kernel's stores to drain) comes between
    // the kernels of a run.
    struct InputRun {
        int ty = -1, from = 0, to = 0;
        std::array<std::array<DataChannel::Tile*, kRun>, N> tile{};
        std::array<std::array<bool, kRun>, N> uniform{};
        std::array<int, kRun> batch{};
        std::array<int, kRun> kind{}; // of the batch that starts there
        std::array<DataChannel::TileReadWrite, kRun> out;
        void release();
        ~InputRun() { release(); }
    };
    bool runs_ = false;
    InputRun inRun_;

    // Whole output tiles of one kind (all inputs varied, or uniform inputs
    // that the processor batches), up to batch_ consecutive ones of a run, go
    // to the processor's ProcessTiles together (batch_ 1: never).
    // The tiles from a batch's second on to doneTo_ in band doneTy_ of
    // rectangle doneRect_ are done when their turn comes.
    void planBatches(int tileNo);
    static constexpr int kBatch = kRun;
    int batch_ = 1;
    // The batches may write with streaming stores: the whole walk is long.
    bool streaming_ = false;
    int doneTy_ = -1, doneTo_ = 0;
    const IRect* doneRect_ = nullptr;
    bool done(int tx, int ty) const { return ty == doneTy_ && tx < doneTo_; }
};

// Visits every tile of the region's rectangles in order, telling the visit
// which tile comes next (for a prefetch); stops when the visit answers true
// and then answers true itself.
template <class Visit>
bool forEachTile(const IRegion& region, Visit&& visit)
{
    for (const IRect& r : region.rects())
        for (int ty = r.top >> 6; ty <= (r.bottom - 1) >> 6; ++ty)
            for (int tx = r.left >> 6; tx <= (r.right - 1) >> 6; ++tx) {
                const bool rowEnd = tx == (r.right - 1) >> 6;
                if (visit(tx, ty, r, rowEnd ? r.left >> 6 : tx + 1, rowEnd ? ty + 1 : ty))
                    return true;
            }
    return false;
}

// Every tile of the driver's region in turn, then the fill outside it (not
// after a cancel).
void runDriver(StepDriver& d)
{
    if (!d.prepare())
        return d.finish();
    d.allowInputRuns();
    if (forEachTile(d.processed(), [&](int tx, int ty, const IRect& r, int nx, int ny) {
            d.prefetchTiles(nx, ny, r);
            d.handleTile(tx, ty, r);
            return d.cancelled();
        }))
        return;
    d.finish();
}

template <std::size_t N>
bool Driver<N>::prepare()
{
    skip_ = true;
    if (progress_ && progress_->isCancelled())
        return false;
    DataChannel* const oc = out_.channel;
    checkType(0, oc, p_.ArgumentType(0));
    IRegion& region = out_.region;
    if (region.isEmpty())
        return false;
    const IRect b = region.bounds();
    for (std::size_t i = 0; i < N; ++i)
        checkType(int(i + 1), in_[i]->channel, p_.ArgumentType(unsigned(i + 1)));
    skip_ = false;

    IRect clip = b.intersected(oc->rect());
    for (const InputRecord* r : in_)
        clip = clip.intersected(r->channel->rect().translated(r->position.x, r->position.y));
    clipped_ = clip != b;

    processed_ = region;
    if (clipped_) {
        if (clip.isEmpty())
            processed_.clear();
        else
            processed_.intersect(clip);
    }
    if (processed_.isEmpty())
        return false;

    bounds_ = processed_.bounds();
    for (std::size_t i = 0; i < N; ++i) {
        const IPoint pos = in_[i]->position;
        offsets_[i] = {-pos.x, -pos.y};
        inBounds_[i] = bounds_.translated(-pos.x, -pos.y);
        aligned_ = aligned_ && pos.x % kTile == 0 && pos.y % kTile == 0;
        cursors_[i].reset(in_[i]->channel);
    }
    if (progress_)
        progress_->setTotal(countTileVisits(processed_));
    always_ = p_.AlwaysClassify();
    return true;
}

template <std::size_t N>
void Driver<N>::finish()
{
    // The part of the target that the inputs do not cover. When they cover
    // none of it, all of the target is filled (clipped to the channel).
    inRun_.release();
    if (skip_ || !clipped_ || !out_.fillOutside)
        return;
    DataChannel* const oc = out_.channel;
    fillElementOf(out_.fillValue, oc->type(), scratch_);
    IRegion rest(out_.region);
    rest.subtract(processed_);
    for (const IRect& r : rest.rects())
        oc->fill(r, scratch_);
}

template <std::size_t N>
void Driver<N>::fillPrefetchRun(PrefetchRun& run, int tx, int ty, int count) const
{
    run.ty = ty;
    run.from = tx;
    run.count = count;
    for (auto& a : run.at)
        std::fill_n(a.begin(), count, nullptr);
    // The slots of channel ch for the run: its tiles at x0 + 64 k on row y.
    auto read = [count](const DataChannel* ch, int x0, int y, const void** at) {
        if (y < 0 || y >= ch->height())
            return;
        const int lo = x0 >= 0 ? 0 : (kTile - 1 - x0) / kTile;
        const int hi = std::min(count, x0 < ch->width() ? (ch->width() - x0 + kTile - 1) / kTile : 0);
        if (lo < hi)
            ch->tilesForPrefetch(ch->tileNumber((x0 + lo * kTile) >> 6, y >> 6), hi - lo, at + lo);
    };
    read(out_.channel, tx * kTile, ty * kTile, run.at[N].data());
    for (std::size_t i = 0; i < N; ++i)
        read(in_[i]->channel, tx * kTile + offsets_[i].x, ty * kTile + offsets_[i].y, run.at[i].data());
}

// The tile k visits after (tx, ty) in rectangle r's order; false past r.
bool visitAhead(const IRect& r, int tx, int ty, int k, int& ax, int& ay)
{
    const int left = r.left >> 6, cols = ((r.right - 1) >> 6) - left + 1;
    const int i = tx - left + k;
    ay = ty + i / cols;
    ax = left + i % cols;
    return i >= 0 && ay <= (r.bottom - 1) >> 6;
}

template <std::size_t N>
void Driver<N>::prefetchTiles(int tx, int ty, const IRect&) const
{
    // The batched kernels fetch their streams, and the records the next
    // run's pins need, themselves (computeTiles). Tile by tile, the next
    // tile's records (with several inputs, those of the next kRun tiles at
    // once) measured faster.
    if (batch_ > 1)
        return;
    if (!near_.holds(tx, ty)) {
        fillPrefetchRun(near_, tx, ty, kRun);
        if constexpr (N > 1)
            for (const auto& a : near_.at)
                for (int k = 0; k < kRun; ++k)
                    if (const void* rec = a[std::size_t(k)])
                        __builtin_prefetch(rec, 1);
    }
    const DataChannel* oc = out_.channel;
    const bool elements = N == 1 && in_[0]->channel->elementSize() == oc->elementSize();
    for (std::size_t i = 0; i <= N; ++i)
        if (const void* at = near_.at[i][std::size_t(tx - near_.from)])
            prefetchAhead(at, i == N ? oc->elementSize() : in_[i]->channel->elementSize(), elements, i == N);
}

template <std::size_t N>
void Driver<N>::handleTile(int tx, int ty, const IRect& rect)
{
    // No progress in a batching walk: a tile done ahead needs nothing more.
    if (done(tx, ty) && doneRect_ == &rect)
        return;
    for (auto& c : cursors_)
        c.switchTo(-1);
    const IRect tileRect{tx * kTile, ty * kTile, tx * kTile + kTile, ty * kTile + kTile};
    const IRect part = tileRect.intersected(rect);
    const int tileNo = out_.channel->tileNumber(tx, ty);

    if (aligned_) {
        if (runs_ && part == tileRect) {
            holdRun(tx, ty, rect);
            if (computeTiles(tx, ty, rect))
                return;
            adoptRunPins(tx, ty);
        }
        if (!part.isEmpty())
            handlePiece(part, tileNo);
    } else {
        constexpr int capacity = int((N + 1) * (N + 1));
        IRect pieces[capacity];
        const int count =
            SplitRegionForTiles(part, pieces, 0, capacity, bounds_, inBounds_.data(), offsets_.data(), int(N));
        for (int i = 0; i < count; ++i) {
            const IRect piece = pieces[i].intersected(rect);
            if (!piece.isEmpty())
                handlePiece(piece, tileNo);
        }
    }

    if (progress_) {
        progress_->Step();
        if (progress_->isCancelled())
            cancelled_ = true;
    }
    for (auto& c : cursors_)
        c.switchTo(-1);
}

template <std::size_t N>
void Driver<N>::allowInputRuns()
{
    runs_ = !progress_ && aligned_;
    for (const InputRecord* r : in_)
        runs_ = runs_ && r->channel != out_.channel;
    batch_ = runs_ && !always_ ? std::clamp(p_.TileBatch(), 1, kBatch) : 1;
    long long bytes = out_.channel->elementSize();
    for (const InputRecord* r : in_)
        bytes += r->channel->elementSize();
    streaming_ = batch_ > 1 && bytes * kTileElements * countTileVisits(processed_) >= kLongWalkBytes;
}

template <std::size_t N>
void Driver<N>::InputRun::release()
{
    // The outputs first: their release rule reads what the kernels wrote.
    DataChannel::TileReadWrite::releaseRun(out.data(), kRun);
    for (auto& t : tile)
        for (int k = 0; k < to - from; ++k)
            if (DataChannel::Tile* p = std::exchange(t[std::size_t(k)], nullptr))
                p->unpin(DataChannel::Tile::Read);
    batch.fill(0);
    kind.fill(0);
    to = from;
}

template <std::size_t N>
void Driver<N>::holdRun(int tx, int ty, const IRect& rect)
{
    const bool held =
        ty == inRun_.ty && tx >= inRun_.from && tx < inRun_.to && inRun_.tile[0][std::size_t(tx - inRun_.from)];
    if (held)
        return;
    inRun_.release();
    // The whole tiles of this band of the rectangle from tx on.
    const int to = std::min(tx + kRun, rect.right >> 6);
    inRun_.ty = ty;
    inRun_.from = tx;
    inRun_.to = tx;
    for (std::size_t i = 0; i < N; ++i) {
        const DataChannel* ch = in_[i]->channel;
        const int first = ch->tileNumber((tx * kTile + offsets_[i].x) >> 6, (ty * kTile + offsets_[i].y) >> 6);
        ch->pinRunForReading(first, to - tx, inRun_.tile[i].data(), inRun_.uniform[i].data());
        inRun_.to = to;
    }
    if (batch_ > 1)
        planBatches(out_.channel->tileNumber(tx, ty));
}

template <std::size_t N>
void Driver<N>::planBatches(int tileNo)
{
    // Consecutive tiles of one kind, up to batch_ of them: those whose inputs
    // all vary, or those with uniform inputs that the processor takes in its
    // batches as one kind. A tile alone goes the usual way.
    const int count = inRun_.to - inRun_.from;
    auto kindOf = [this](std::size_t k) {
        std::array<const void*, N> uniform{};
        bool any = false;
        for (std::size_t i = 0; i < N; ++i)
            if (inRun_.uniform[i][k]) {
                uniform[i] = inRun_.tile[i][k]->data();
                any = true;
            }
        if (!any)
            return 0;
        const int kind = p_.TileBatchKind(uniform.data());
        return kind > 0 ? kind : -1;
    };
    std::array<int, kRun> kinds, tiles;
    for (int k = 0; k < count; ++k)
        kinds[std::size_t(k)] = kindOf(std::size_t(k));
    tiles.fill(-1);
    for (int k = 0; k < count;) {
        const int kind = kinds[std::size_t(k)];
        int n = 0;
        while (kind >= 0 && n < batch_ && k + n < count && kinds[std::size_t(k + n)] == kind)
            ++n;
        if (n > 1) {
            inRun_.batch[std::size_t(k)] = n;
            inRun_.kind[std::size_t(k)] = kind;
            for (int j = k; j < k + n; ++j)
                tiles[std::size_t(j)] = tileNo + j;
        }
        k += std::max(n, 1);
    }
    // Every element of these tiles is written: their old ones need no copy.
    DataChannel::TileReadWrite::overwriteRun(out_.channel, inRun_.out.data(), tiles.data(), count);
}

template <std::size_t N>
void Driver<N>::adoptRunPins(int tx, int ty)
{
    const std::size_t k = std::size_t(tx - inRun_.from);
    for (std::size_t i = 0; i < N; ++i) {
        const DataChannel* ch = in_[i]->channel;
        const int n = ch->tileNumber((tx * kTile + offsets_[i].x) >> 6, (ty * kTile + offsets_[i].y) >> 6);
        cursors_[i].adopt(n, std::exchange(inRun_.tile[i][k], nullptr));
        tileUniform_[i] = inRun_.uniform[i][k];
    }
}

template <std::size_t N>
bool Driver<N>::computeTiles(int tx, int ty, const IRect& rect)
{
    // The batch planned to start at tile tx, if any: its pins stay with the run.
    const std::size_t k0 = std::size_t(tx - inRun_.from);
    const int n = batch_ > 1 ? inRun_.batch[k0] : 0;
    if (n < 2)
        return false;
    const int count = inRun_.to - inRun_.from;
    TileBlock blocks[kBatch];
    for (int j = 0; j < n; ++j) {
        TileBlock& b = blocks[j];
        const std::size_t k = k0 + std::size_t(j), after = k + 1;
        b.out = inRun_.out[k].data();
        b.nextOut = b.out;
        b.tile = inRun_.out[k].tileNum();
        b.kind = inRun_.kind[k0];
        b.streaming = streaming_;
        for (std::size_t i = 0; i < N; ++i) {
            b.in[i] = inRun_.tile[i][k]->data();
            const DataChannel::Tile* next = int(after) < count ? inRun_.tile[i][after] : nullptr;
            b.next[i] = next ? next->data() : b.in[i];
        }
        // The records of the tile a run of visits later, which the kernel
        // fetches while it streams: the next run's pins then find them in
        // the cache instead of waiting on each in turn.
        int x, y;
        const bool ahead = visitAhead(rect, tx + j, ty, kRun, x, y);
        if (ahead && !ahead_.holds(x, y))
            fillPrefetchRun(ahead_, x, y, kSlots);
        for (std::size_t i = 0; i <= N; ++i)
            b.records[i] = ahead ? ahead_.at[i][std::size_t(x - ahead_.from)] : nullptr;
    }
    p_.ProcessTiles(blocks, n, int(N));
    doneTy_ = ty;
    doneTo_ = tx + n;
    doneRect_ = &rect;
    return true;
}

template <std::size_t N>
void Driver<N>::handlePiece(const IRect& piece, int tileNo)
{
    bool anyUniform = false;
    for (std::size_t i = 0; i < N; ++i) {
        const DataChannel* ch = in_[i]->channel;
        const int x = piece.left + offsets_[i].x, y = piece.top + offsets_[i].y;
        const int n = ch->tileNumber(x >> 6, y >> 6);
        DataChannel::TileReadOnly& c = cursors_[i];
        if (c.tileNum() != n) {
            c.switchTo(n);
            tileUniform_[i] = c.isUniform();
        } else if (ch == out_.channel) {
            // Earlier pieces of this tile may have written this input.
            tileUniform_[i] = false;
        }
        element_[i] = c.data() + ((x & 63) + (y & 63) * kTile) * ch->elementSize();
        uniform_[i] = tileUniform_[i] ? element_[i] : nullptr;
        anyUniform = anyUniform || tileUniform_[i];
    }

    const bool whole = piece.width() == kTile && piece.height() == kTile;
    if (!anyUniform && !always_) {
        compute(piece, tileNo);
        return;
    }
    const int result = classify();
    if (result == -2)
        return;
    if (result == -1) {
        process(scratch_, ISize{1, 1}, tileNo);
        fillPiece(piece, tileNo, whole, scratch_);
    } else if (result >= 1 && result <= int(N)) {
        takeOver(std::size_t(result - 1), piece, tileNo, whole);
    } else {
        // 0, below -2, and results that name no input: compute.
        compute(piece, tileNo);
    }
}

template <std::size_t N>
void Driver<N>::takeOver(std::size_t k, const IRect& piece, int tileNo, bool whole)
{
    DataChannel* oc = out_.channel;
    const DataChannel* ck = in_[k]->channel;
    const DataChannel::TileReadOnly& c = cursors_[k];
    const IPoint pos = in_[k]->position;
    if (ck == oc && c.tileNum() == tileNo && pos.x == 0 && pos.y == 0)
        return; // the piece already holds the values: nothing is written
    if (!tileUniform_[k]) {
        if (whole && ck->type() == oc->type()) {
            oc->shareTile(tileNo, *ck, c.tileNum());
            return;
        }
        DataChannel::TileReadWrite w(oc);
        pinForWriting(w, tileNo);
        ConvertSamplesRect(outputElement(w, piece), element_[k], oc->type(), ck->type(), piece.width(),
                           piece.height(), oc->elementSize(), ck->elementSize(), kTile * oc->elementSize(),
                           kTile * ck->elementSize());
        return;
    }
    const void* value = element_[k];
    if (ck->type() != oc->type()) {
        ConvertSamples(scratch_, value, oc->type(), ck->type(), 1);
        value = scratch_;
    }
    fillPiece(piece, tileNo, whole, value);
}

template <std::size_t N>
void Driver<N>::fillPiece(const IRect& piece, int tileNo, bool whole, const void* value)
{
    DataChannel* oc = out_.channel;
    if (whole) {
        // Copy first: the value may live in a tile that the slot change frees.
        alignas(16) unsigned char v[16];
        std::memcpy(v, value, std::size_t(oc->elementSize()));
        oc->setTileValue(tileNo, v);
        return;
    }
    DataChannel::TileReadWrite w(oc);
    pinForWriting(w, tileNo);
    fillElementRect(outputElement(w, piece), value, oc->elementSize(), piece.width(), piece.height(),
                    long(kTile) * oc->elementSize());
}

template <std::size_t N>
void Driver<N>::compute(const IRect& piece, int tileNo)
{
    const ISize size =
        piece.width() == kTile ? ISize{kTile * piece.height(), 1} : ISize{piece.width(), piece.height()};
    DataChannel::TileReadWrite w(out_.channel);
    pinForWriting(w, tileNo);
    process(outputElement(w, piece), size, tileNo);
}

template <std::size_t N>
void Driver<N>::pinForWriting(DataChannel::TileReadWrite& w, int tileNo) const
{
    // Inputs that are the output itself, read at the places written: pieces
    // do not overlap and the processors read each element before writing it,
    // so these pins need no private copy of the tile (anyone else's do).
    const DataChannel::Tile* pinned = nullptr;
    int pins = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const DataChannel::TileReadOnly& c = cursors_[i];
        if (in_[i]->channel != out_.channel || c.tileNum() != tileNo || in_[i]->position != IPoint{0, 0})
            continue;
        if (!pinned)
            pinned = c.tile();
        pins += c.tile() == pinned ? 1 : 0;
    }
    w.switchToInPlace(tileNo, pinned, pins);
}

int splitPart(const IRect& part, IRect* pieces, int count, int capacity, const IRect& clip, const IRect* inputBounds,
              const IPoint* offsets, int n)
{
    if (part.isEmpty())
        return count;
    IRect k = part;
    for (int i = 0; i < n && !k.isEmpty(); ++i) {
        const int ox = (k.left + offsets[i].x) & ~63, oy = (k.top + offsets[i].y) & ~63;
        const IRect tile = IRect{ox, oy, ox + kTile, oy + kTile}.intersected(inputBounds[i]);
        k = k.intersected(tile.translated(-offsets[i].x, -offsets[i].y));
    }
    // A corner outside some input's bounds cannot occur for parts of the
    // processed bounds; stop rather than loop if it ever did.
    if (k.isEmpty())
        return count;
    k = k.intersected(clip);
    if (k.isEmpty() || count >= capacity)
        return count;
    pieces[count++] = k;
    IRect rest[4];
    const int m = subtractRect(part, k, rest);
    for (int j = 0; j < m; ++j)
        count = splitPart(rest[j], pieces, count, capacity, clip, inputBounds, offsets, n);
    return count;
}

} // namespace

int SplitRegionForTiles(const IRect& part, IRect* pieces, int count, int capacity, const IRect& clip,
                        const IRect* inputBounds, const IPoint* offsets, int n)
{
    return splitPart(part, pieces, count, capacity, clip, inputBounds, offsets, n);
}

namespace {

std::unique_ptr<StepDriver> driverOf(const ProcessingStep& s)
{
    BaseDataProcessing& p = *s.processor;
    OutputRecord& o = *s.out;
    const auto& in = s.in;
    switch (s.inputs) {
    case 1: return std::make_unique<Driver<1>>(p, o, std::array<const InputRecord*, 1>{&in[0]}, nullptr);
    case 2: return std::make_unique<Driver<2>>(p, o, std::array<const InputRecord*, 2>{&in[0], &in[1]}, nullptr);
    case 3:
        return std::make_unique<Driver<3>>(p, o, std::array<const InputRecord*, 3>{&in[0], &in[1], &in[2]}, nullptr);
    case 4:
        return std::make_unique<Driver<4>>(p, o, std::array<const InputRecord*, 4>{&in[0], &in[1], &in[2], &in[3]},
                                           nullptr);
    case 5:
        return std::make_unique<Driver<5>>(
            p, o, std::array<const InputRecord*, 5>{&in[0], &in[1], &in[2], &in[3], &in[4]}, nullptr);
    default: programmingError("A processing step takes one to five inputs\n");
    }
}

// Whether every tile's results depend on that tile alone (see the header).
bool tileLocal(const std::vector<ProcessingStep>& steps)
{
    for (const ProcessingStep& s : steps) {
        if (s.out->fillOutside)
            return false;
        for (int i = 0; i < s.inputs; ++i) {
            if (s.in[std::size_t(i)].position == IPoint{0, 0})
                continue;
            for (const ProcessingStep& w : steps)
                if (w.out->channel == s.in[std::size_t(i)].channel)
                    return false;
        }
    }
    return true;
}

} // namespace

void RunProcessingTileByTile(const std::vector<ProcessingStep>& steps, const TileHook& tileHook)
{
    std::vector<std::unique_ptr<StepDriver>> drivers;
    for (const ProcessingStep& s : steps)
        drivers.push_back(driverOf(s));
    bool walk = true;
    for (auto& d : drivers)
        walk = d->prepare() && walk;
    if (!tileLocal(steps) || drivers.empty())
        walk = false;
    for (std::size_t k = 1; k < drivers.size() && walk; ++k)
        walk = drivers[k]->processed().rects() == drivers[0]->processed().rects();
    if (!walk) {
        // One after another, as RunProcessing would (each step prepared
        // again, after the steps before it have written).
        drivers.clear();
        for (const ProcessingStep& s : steps)
            runDriver(*driverOf(s));
        return;
    }
    forEachTile(drivers[0]->processed(), [&](int tx, int ty, const IRect& r, int nx, int ny) {
        for (auto& d : drivers)
            d->prefetchTiles(nx, ny, r);
        if (!tileHook || !tileHook(tx, ty, r))
            for (auto& d : drivers)
                d->handleTile(tx, ty, r);
        return false;
    });
}

void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, BaseProgressData* progress)
{
    Driver<1> d(p, out, {&in1}, progress);
    runDriver(d);
}

void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   BaseProgressData* progress)
{
    Driver<2> d(p, out, {&in1, &in2}, progress);
    runDriver(d);
}

void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, BaseProgressData* progress)
{
    Driver<3> d(p, out, {&in1, &in2, &in3}, progress);
    runDriver(d);
}

void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, const InputRecord& in4, BaseProgressData* progress)
{
    Driver<4> d(p, out, {&in1, &in2, &in3, &in4}, progress);
    runDriver(d);
}

void RunProcessing(BaseDataProcessing& p, OutputRecord& out, const InputRecord& in1, const InputRecord& in2,
                   const InputRecord& in3, const InputRecord& in4, const InputRecord& in5, BaseProgressData* progress)
{
    Driver<5> d(p, out, {&in1, &in2, &in3, &in4, &in5}, progress);
    runDriver(d);
}

} // namespace Veltrin::DataStorage
