// Bulk transfers into and out of a display pyramid. A source of the
// pyramid's shape is taken over by sharing channel objects and marking only
// what differs; any other source rebuilds the pyramid and swaps it in.
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/InterleavedRead.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/PlaneColorConversion.h"

#include <cstring>
#include <stdexcept>

namespace Veltrin::DataStorage {

namespace {

// Compares only the entries in use. The count is clamped to the array's size, so a count outside
// it cannot send the comparison past the end.
bool palettesEqual(const DataPalette* a, const DataPalette* b)
{
    if (a == b)
        return true;
    if (!a || !b || a->count != b->count || a->flags != b->flags)
        return false;
    const auto n = std::size_t(std::clamp<int64_t>(a->count, 0, int64_t(a->entries.size())));
    return std::equal(a->entries.begin(), a->entries.begin() + std::ptrdiff_t(n), b->entries.begin());
}

// Gives r's destination with its top-left corner on pos; sourceOf maps a clipped piece back. r =
// {10, 10, 30, 30} at (100, 50) gives {100, 50, 120, 70}; if clipping leaves {110, 50, 120, 70},
// sourceOf shifts it by (-90, -40) to {20, 10, 30, 30}.
IRect placed(const IRect& r, IPoint pos) { return {pos.x, pos.y, pos.x + r.width(), pos.y + r.height()}; }

// The part of r that maps onto the destination piece d placed at pos.
IRect sourceOf(const IRect& d, const IRect& r, IPoint pos) { return d.translated(r.left - pos.x, r.top - pos.y); }

constexpr ChannelSet kPlaneIds = 0x7FFFFFFE; // ids 1 to 30

} // namespace

// Where the pixels of a transfer come from: a level (of a pyramid or on its
// own) or a plane, with the palette, profile and averaging that go with it.
struct DataPyramid::TransferSource {
    const DataPyramid* pyramid = nullptr; // whole-pyramid source
    const DataPyramidLevel* level = nullptr;
    const PixelPlane* plane = nullptr;

    // Each factory sets exactly one of the three pointers, and the accessors rely on it: with all
    // of them null, palette() and profile() would dereference a null plane. The pointers are
    // borrowed, so the source object has to outlive the transfer.
    static TransferSource of(const DataPyramid& p) { return {&p, nullptr, nullptr}; }
    static TransferSource of(const DataPyramidLevel& l) { return {nullptr, &l, nullptr}; }
    static TransferSource of(const PixelPlane& p) { return {nullptr, nullptr, &p}; }

    const DataPalette::ptr_t& palette() const
    {
        return pyramid ? pyramid->palette_ : level ? level->palette() : plane->palette();
    }
    const ProfilePtr& profile() const
    {
        return pyramid ? pyramid->profile_ : level ? level->profile() : plane->profile();
    }
    // The source level matching the destination level index, null for a plane.
    const DataPyramidLevel* levelFor(int index) const
    {
        if (pyramid)
            return index < pyramid->levelCount() ? &pyramid->level(index) : nullptr;
        return level;
    }
};

// Tells whether wholeAssign can keep the existing levels. Of the palettes only their presence is
// compared; differing contents do not force a rebuild, since finishTransfer takes over the new
// palette and signals it.
bool DataPyramid::shapeMatches(const TransferSource& src) const
{
    if (levels_.empty())
        return false;
    const Level& mine = levels_[0];
    ISize size;
    ChannelType type = 0;
    ChannelSet set = 0;
    if (src.plane) {
        // A plane without pixels has channels that cannot be shared in.
        if (src.plane->size().isEmpty())
            return false;
        size = src.plane->size();
        type = src.plane->channelType();
        set = src.plane->channelSet(kPlaneIds);
    } else {
        const Level* l =
            src.pyramid ? (src.pyramid->levels_.empty() ? nullptr : &src.pyramid->levels_[0]) : src.level;
        if (!l)
            return false;
        if (src.pyramid && src.pyramid->levelCount() != levelCount())
            return false;
        size = l->size();
        type = l->channelType(0);
        set = l->channelSet(kIdMask);
    }
    return size == mine.size() && type == mine.channelType(0) && set == mine.channelSet(kIdMask) &&
           bool(src.palette()) == bool(palette_);
}

// On a shape mismatch a new pyramid is built and swapped in; otherwise the differing region R is
// worked out and regionTransfer shares the channels. R has to be complete before that call,
// because afterwards the slots hold the source's channels and nothing is left to compare.
void DataPyramid::wholeAssign(const TransferSource& src)
{
    // A source pyramid whose pixels sit on another level than 0 is rebuilt
    // from, so that no level is left holding marks of the old derivation.
    if (!shapeMatches(src) || (src.pyramid && src.pyramid->baseLevel_ != 0)) {
        if (src.pyramid) {
            DataPyramid n(*src.pyramid);
            swap(n);
        } else if (src.level) {
            DataPyramid n(*src.level);
            swap(n);
        } else {
            DataPyramid n(*src.plane);
            swap(n);
        }
        return;
    }
    const ChannelSet set = levels_[0].channelSet(kIdMask);
    // A derived source level is made whole first, so that no stale tile of
    // it is shared in unnoticed.
    if (src.level)
        for (int id = 1; id < Level::kSlots; ++id)
            if (set & channelBit(id))
                src.level->update(src.level->rect(), id);
    const DataPyramid* srcOwner = src.pyramid ? src.pyramid : src.level ? src.level->owner() : nullptr;
    const bool sameProfile = src.profile().get() == profile_.get();
    const bool sameAveraging = !srcOwner || srcOwner->averaging_ == averaging_;
    Level& l0 = levels_[0];
    IRegion R;
    // Comparing tiles is enough only if both sides use the same profile and averaging and level 0
    // is already the base. Otherwise equal samples may still mean other colours or other derived
    // levels, so all of level 0 is marked. Starting from changed_ keeps the marks already set.
    if (sameProfile && sameAveraging && baseLevel_ == 0) {
        R = l0.changed_;
        const DataPyramidLevel* from = src.levelFor(0);
        for (int id = 1; id < Level::kSlots; ++id) {
            if (!(set & channelBit(id)))
                continue;
            const DataChannel::ptr_t mine = l0.channelRef(id);
            const DataChannel::ptr_t theirs = from ? from->channelRef(id) : src.plane->channelRef(id);
            if (mine && theirs)
                DataChannel::addChangedTiles(*mine, *theirs, R);
        }
    } else {
        R = l0.rect();
    }
    // Recorded before regionTransfer, whose last step, finishTransfer, looks at pending_ to decide
    // whether Updated is emitted, and then clears it.
    pending_.unite(R);
    // regionTransfer writes to levels_[baseLevel_], so level 0 has to be made the base before the
    // call; otherwise the level-0 data would be aimed at a reduced level.
    if (baseLevel_ != 0) {
        levels_[std::size_t(baseLevel_)].resetUpToDate(false);
        baseLevel_ = 0;
        l0.resetUpToDate(true);
    }
    if (srcOwner)
        averaging_ = srcOwner->averaging_;
    regionTransfer(src, R);
}

// Moves region R of the source into the base level, channel by channel. A channel with the base
// level's size and type is shared as a whole; anything else is copied by rectangles. Since sharing
// brings in all pixels but invalidates only R, R has to cover every place where the two channels
// differ.
void DataPyramid::regionTransfer(const TransferSource& src, const IRegion& R)
{
    if (levels_.empty())
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    const DataPyramidLevel* from = src.levelFor(baseLevel_);
    const ChannelSet set = levels_[0].channelSet(kIdMask);
    bool first = true;
    for (int id = 1; id < Level::kSlots; ++id) {
        if (!(set & channelBit(id)))
            continue;
        if (from)
            for (const IRect& r : R.rects()) {
                const IRect c = r.intersected(from->rect());
                if (!c.isEmpty())
                    from->update(c, id);
            }
        DataChannel::ptr_t theirs;
        bool shared = false;
        {
            // The lock covers exchanging the slot together with the invalidation, which is done
            // once for all channels. theirs is a counted reference, so the source channel stays
            // alive for a copy after the lock is released.
            PyramidSpinGuard g(base.lock_);
            theirs = from ? from->channelRef(id) : src.plane ? src.plane->channelRef(id) : DataChannel::ptr_t();
            DataChannel::ptr_t& slot = base.channels_[id];
            // Only a channel of the level's geometry and type can stand in for it.
            if (theirs && slot && theirs->size() == base.size() && theirs->type() == slot->type()) {
                slot = theirs;
                shared = true;
            }
            if (first)
                for (const IRect& r : R.rects())
                    base.invalidate(r);
        }
        first = false;
        if (theirs && !shared)
            for (const IRect& r : R.rects()) {
                const IRect c = r.intersected(base.rect());
                if (!c.isEmpty())
                    if (DataChannel* to = base.writableChannel(c, id))
                        DataChannel::copyRect(*to, *theirs, c, IPoint{c.left, c.top});
            }
    }
    finishTransfer(src);
}

// Emits at most one signal per transfer, the most far-reaching first: a new profile, then a new
// palette, then changed pixels. Profiles are compared by pointer, so two equal profiles held in
// separate objects count as a change.
void DataPyramid::finishTransfer(const TransferSource& src)
{
    const DataPalette::ptr_t& palette = src.palette();
    if (src.profile().get() == profile_.get()) {
        // With the profile unchanged, a pyramid without a palette goes on without one, even if the
        // source has one. If nothing is pending, no signal is sent.
        if (!palette_ || palettesEqual(palette_.get(), palette.get())) {
            if (!pending_.isEmpty())
                emit Updated(int(DataPyramidTransaction::next()));
        } else {
            palette_ = palette;
            emit PaletteChanged(int(DataPyramidTransaction::next()));
        }
    } else {
        profile_ = src.profile();
        palette_ = palette;
        emit ProfileChanged(int(DataPyramidTransaction::next()));
    }
    pending_.clear();
}

DataPyramid& DataPyramid::operator=(const DataPyramid& other)
{
    if (&other != this)
        wholeAssign(TransferSource::of(other));
    return *this;
}

void DataPyramid::assignLevel(const Level& level)
{
    if (level.owner() == this && level.levelIndex() == 0 && baseLevel_ == 0)
        return;
    if (level.owner() == this) {
        // Taking over one of our own levels rebuilds the structure anyway.
        DataPyramid n(level);
        swap(n);
        return;
    }
    wholeAssign(TransferSource::of(level));
}

void DataPyramid::assign(const PixelPlane& plane) { wholeAssign(TransferSource::of(plane)); }

void DataPyramid::assign(const DataPyramid& other, const IRegion& region)
{
    if (&other != this)
        regionTransfer(TransferSource::of(other), region);
}

void DataPyramid::assignLevel(const Level& level, const IRegion& region)
{
    if (level.owner() != this)
        regionTransfer(TransferSource::of(level), region);
}

void DataPyramid::assign(const PixelPlane& plane, const IRegion& region)
{
    regionTransfer(TransferSource::of(plane), region);
}

// Installs a copy of the whole channel in the base level; region only says what to invalidate, so
// samples outside it are replaced as well. Size and type are not checked here: setChannelData and
// setChannelRegion ask canInstallWhole first.
void DataPyramid::setChannel(ChannelId id, const DataChannel& channel, const IRegion& region)
{
    if (levels_.empty() || !levels_[0].hasChannel(id))
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    // The copy is made before the lock, and the swap leaves the old channel in copy, to be
    // released after the lock. Neither the copying nor the release then runs under the spin lock.
    DataChannel::ptr_t copy = makeRef<DataChannel>(channel);
    {
        PyramidSpinGuard g(base.lock_);
        base.channels_[id].swap(copy);
    }
    copy.reset();
    for (const IRect& r : region.rects())
        base.invalidate(r);
    emitUpdated();
}

bool DataPyramid::canInstallWhole(const DataChannel& channel, ChannelId id) const
{
    if (levels_.empty())
        return false;
    const ChannelType type = levels_[0].channelType(0);
    return channel.size() == levels_[std::size_t(baseLevel_)].size() && type != 0 && channel.type() == type &&
           levels_[0].hasChannel(id);
}

void DataPyramid::setChannelData(const DataChannel& channel, ChannelId id, const IRect& r, IPoint pos)
{
    // Installing the whole channel works only without a shift, that is, with pos at r's own
    // top-left corner.
    if (canInstallWhole(channel, id) && pos == IPoint{r.left, r.top}) {
        setChannel(id, channel, r.isEmpty() ? IRegion() : IRegion(r));
        return;
    }
    if (levels_.empty() || !levels_[0].hasChannel(id) || r.isEmpty())
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    const IRect D = placed(r, pos).intersected(base.rect());
    if (D.isEmpty())
        return;
    if (DataChannel* to = base.writableChannel(D, id))
        DataChannel::copyRect(*to, channel, sourceOf(D, r, pos), IPoint{D.left, D.top});
}

// Here region is in the channel's coordinates and offset moves it to the base level; the overload
// with region as its first argument takes base-level coordinates, so the argument order decides
// the meaning. Region {0, 0, 20, 20} with offset (10, 0) writes {10, 0, 30, 20}.
void DataPyramid::setChannelRegion(const DataChannel& channel, ChannelId id, const IRegion& region, IPoint offset)
{
    if (canInstallWhole(channel, id) && offset == IPoint{0, 0}) {
        setChannel(id, channel, region);
        return;
    }
    if (levels_.empty() || !levels_[0].hasChannel(id))
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    for (const IRect& r : region.rects()) {
        const IRect D = r.translated(offset.x, offset.y).intersected(base.rect());
        if (D.isEmpty())
            continue;
        if (DataChannel* to = base.writableChannel(D, id))
            DataChannel::copyRect(*to, channel, D.translated(-offset.x, -offset.y), IPoint{D.left, D.top});
    }
}

void DataPyramid::setChannelRegion(const IRegion& region, const DataChannel& channel, ChannelId id, IPoint offset)
{
    if (canInstallWhole(channel, id) && offset == IPoint{0, 0}) {
        setChannel(id, channel, region);
        return;
    }
    if (levels_.empty() || !levels_[0].hasChannel(id))
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    for (const IRect& r : region.rects()) {
        // region is in base-level coordinates, so it is shifted back and cut to the channel first.
        // For {0, 0, 20, 20} and offset (10, 0), S is {0, 0, 10, 20} and D {10, 0, 20, 20}: base
        // columns 0 to 9 have no source and stay unchanged.
        const IRect S = r.translated(-offset.x, -offset.y).intersected(channel.rect());
        const IRect D = S.translated(offset.x, offset.y).intersected(base.rect());
        if (D.isEmpty())
            continue;
        if (DataChannel* to = base.writableChannel(D, id))
            DataChannel::copyRect(*to, channel, D.translated(-offset.x, -offset.y), IPoint{D.left, D.top});
    }
}

// Guards the sharing route of the plane assignments. The requested set has to equal the channels
// of both sides, because regionTransfer goes through all of the pyramid's channels and cannot
// leave one out. The profiles have to be the same object.
bool DataPyramid::canTakeWholePlane(const PixelPlane& plane, ChannelSet set) const
{
    if (levels_.empty())
        return false;
    const ChannelType type = levels_[0].channelType(0);
    return plane.size() == levels_[std::size_t(baseLevel_)].size() && type != 0 && plane.channelType() == type &&
           plane.profile().get() == profile_.get() && bool(plane.palette()) == bool(palette_) &&
           set == plane.channelSet(kPlaneIds) && set == levels_[0].channelSet(kIdMask);
}

void DataPyramid::copyPlaneRect(const PixelPlane& plane, ChannelSet set, const IRect& r, IPoint pos)
{
    if (levels_.empty() || r.isEmpty())
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    const IRect D = placed(r, pos).intersected(base.rect());
    if (D.isEmpty())
        return;
    const IRect S = sourceOf(D, r, pos);
    const ChannelSet ids = set & levels_[0].channelSet(kIdMask);
    for (int id = 1; id < Level::kSlots; ++id) {
        if (!(ids & channelBit(id)))
            continue;
        const DataChannel::ptr_t from = plane.channelRef(id);
        if (!from)
            continue;
        if (DataChannel* to = base.writableChannel(D, id))
            DataChannel::copyRect(*to, *from, S, IPoint{D.left, D.top});
    }
}

void DataPyramid::assign(const PixelPlane& plane, ChannelSet set, const IRect& r, IPoint pos)
{
    if (r == plane.rect() && pos == IPoint{0, 0} && canTakeWholePlane(plane, set)) {
        regionTransfer(TransferSource::of(plane), IRegion(r));
        return;
    }
    copyPlaneRect(plane, set, r, pos);
}

void DataPyramid::assign(const PixelPlane& plane, ChannelSet set, const IRegion& region, IPoint offset)
{
    if (offset == IPoint{0, 0} && region.size() == 1 && region.rects()[0] == plane.rect() &&
        canTakeWholePlane(plane, set)) {
        regionTransfer(TransferSource::of(plane), region);
        return;
    }
    if (levels_.empty() ||
        region.bounds().translated(offset.x, offset.y).intersected(levels_[std::size_t(baseLevel_)].rect()).isEmpty())
        return;
    for (const IRect& r : region.rects())
        copyPlaneRect(plane, set, r, IPoint{r.left + offset.x, r.top + offset.y});
}

void DataPyramid::copyChannelTo(DataChannel& dst, ChannelId id, const IRect& r, IPoint pos) const
{
    if (levels_.empty() || !levels_[0].hasChannel(id) || r.isEmpty())
        return;
    const Level& base = levels_[std::size_t(baseLevel_)];
    const IRect D = placed(r, pos).intersected(dst.rect());
    const IRect S = sourceOf(D, r, pos).intersected(base.rect());
    if (D.isEmpty() || S.isEmpty())
        return;
    // The target point is worked out from S, because clipping at the base may have moved its
    // corner. With r = {-10, 0, 30, 20} and pos (0, 0), S starts at x = 0 and lands at x = 10,
    // leaving ten columns of dst untouched.
    if (const DataChannel* from = base.channel(S, id))
        DataChannel::copyRect(dst, *from, S, IPoint{S.left + pos.x - r.left, S.top + pos.y - r.top});
}

void DataPyramid::fillRegion(const IRegion& region, const void* pixel, const PixelFormat& format)
{
    if (levels_.empty() || region.isEmpty())
        return;
    Level& base = levels_[std::size_t(baseLevel_)];
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        if (id == 0 || format.indexOf(id) != i || !levels_[0].hasChannel(id))
            continue;
        // The pixel's sample is converted once to the channel's type. A null pixel skips the
        // conversion and fills with zeros; a conversion that fails leaves the channel alone.
        alignas(16) uint8_t value[256] = {};
        const DataChannel::ptr_t probe = base.channelRef(id);
        if (pixel && !ConvertSamples(value, static_cast<const uint8_t*>(pixel) + format.offset(i), probe->type(),
                                     format.pair(i).type, 1))
            continue;
        for (const IRect& r : region.rects()) {
            const IRect c = r.intersected(base.rect());
            if (c.isEmpty())
                continue;
            if (DataChannel* to = base.writableChannel(c, id))
                to->fill(c, value);
        }
    }
}

// Builds the conversion from the plane to level 0's colour channels. On an empty result, which a
// pyramid without levels also gives, convertFrom hands all channels to the plain assignment.
CMM::cProcessing::ptr_t DataPyramid::colourProcessing(const PixelPlane& plane) const
{
    if (levels_.empty())
        return {};
    eProcessingStatus status;
    CMM::cProcessing::ptr_t p = CreateColorProcessing(plane.pixelFormat(kSetColor), plane.profile(),
                                                      levels_[0].pixelFormat(kSetColor), profile_, -1, &status);
    checkColorProcessing(status, plane.channelSet(), levels_[0].channelSet());
    return p;
}

void DataPyramid::convertColourRect(const PixelPlane& plane, const CMM::cProcessing& processing, const IRect& r,
                                    IPoint pos)
{
    // Indexes levels_ without a test: convertFrom gets here only with a processing, which
    // colourProcessing never returns for an empty pyramid.
    Level& base = levels_[std::size_t(baseLevel_)];
    convertTiles(
        plane.rect(), [&](ChannelId id, const IRect&) { return plane.channelRef(id); }, base.rect(),
        [&](ChannelId id, const IRect& piece) {
            return base.hasChannel(id) ? base.writableChannel(piece, id) : nullptr;
        },
        processing, r, pos);
}

void DataPyramid::convertFrom(const PixelPlane& plane, const IRect& r, IPoint pos)
{
    const CMM::cProcessing::ptr_t processing = colourProcessing(plane);
    ChannelSet rest = plane.channelSet(kPlaneIds);
    // Converted colour channels are taken out of rest, or the assignment below would overwrite
    // them with unconverted samples. Without a processing rest stays complete, so assign may still
    // share the plane's channels.
    if (processing) {
        convertColourRect(plane, *processing, r, pos);
        rest &= kSetNonColor;
    }
    if (rest)
        assign(plane, rest, r, pos);
}

void DataPyramid::convertFrom(const PixelPlane& plane, const IRegion& region, IPoint offset)
{
    const CMM::cProcessing::ptr_t processing = colourProcessing(plane);
    ChannelSet rest = plane.channelSet(kPlaneIds);
    if (processing) {
        for (const IRect& r : region.rects())
            convertColourRect(plane, *processing, r, IPoint{r.left + offset.x, r.top + offset.y});
        rest &= kSetNonColor;
    }
    if (rest)
        assign(plane, rest, region, offset);
}

// ---------------------------------------------------------------- reads

void DataPyramidLevel::getData(const IRect& r, void* buffer, unsigned rowStride, const PixelFormat& format) const
{
    // For each channel the reader asks for, update runs on the clipped rectangle before the
    // reference is fetched, so a derived level is current when read. A missing channel is answered
    // with null.
    readInterleaved(r, rect(), buffer, rowStride, format, [&](ChannelId id, const IRect& clipped) {
        return hasChannel(id) ? (update(clipped, id), channelRef(id)) : DataChannel::ptr_t();
    });
}

void DataPyramidLevel::getPaletteColors(const IRect& r, uint32_t* buffer, unsigned rowStride,
                                        const DataPalette& palette) const
{
    const IRect C = r.intersected(rect());
    if (C.isEmpty())
        return;
    // Rows are addressed from r, not from the clipped C, so pixels keep their place in the buffer
    // and those outside the level are not written. With r.left = -2, column 0 lands at byte 8 of
    // its row. A rowStride of 0 means packed rows.
    const unsigned stride = rowStride ? rowStride : unsigned(r.width() * 4);
    auto* buf = reinterpret_cast<uint8_t*>(buffer);
    // An index beyond the palette's entries reads as transparent black.
    auto colour = [&](uint8_t index) { return index < palette.count ? palette.entries[index] : 0u; };
    update(C, kChIndexed);
    const DataChannel::ptr_t ch = channelRef(kChIndexed);
    if (!ch || ch->type() != kTypeU8)
        return;
    DataChannel::TileReadOnly cur(ch.get(), -1);
    forEachTilePiece(C, ch->tilesAcross(), [&](int n, const IRect& p) {
        cur.switchTo(n);
        for (int y = p.top; y < p.bottom; ++y) {
            auto* out = buf + std::ptrdiff_t(y - r.top) * stride + std::ptrdiff_t(p.left - r.left) * 4;
            // A uniform tile has one index for all pixels, so one lookup serves the row.
            if (cur.isUniform()) {
                uint8_t index = 0;
                cur.value(&index);
                const uint32_t c = colour(index);
                for (int x = 0; x < p.width(); ++x)
                    std::memcpy(out + x * 4, &c, 4);
                continue;
            }
            // Tiles are 64 samples wide, so the low six bits give the place within one: pixel (70,
            // 130) is at 2 * 64 + 6 = 134. The output goes through memcpy because the caller's
            // rowStride need not keep rows aligned to 4 bytes.
            const uint8_t* in = cur.data() + std::size_t(y & 63) * 64 + (p.left & 63);
            for (int x = 0; x < p.width(); ++x) {
                const uint32_t c = colour(in[x]);
                std::memcpy(out + x * 4, &c, 4);
            }
        }
    });
}

} // namespace Veltrin::DataStorage
