/*
 * Converts pixels between colour models and profiles, for planes, pyramid levels and interleaved
 * buffers. A conversion first obtains a processor and a status from the installed engine; a failed
 * status throws before the destination is touched, and a missing processor without failure means
 * the channels are simply copied. The processor's two format codes decide which channels are read
 * and written and how samples lie in a pixel. Work then goes tile by tile: source tiles are pinned
 * by read cursors, converted as whole runs or row by row, and written through cursors on the
 * destination tiles. A source piece that is uniform in its input channels is converted as one
 * pixel.
 */
#include "datastorage/PlaneColorConversion.h"

#include "datastorage/ColorFormat.h"
#include "datastorage/ChannelScan.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/Log.h"
#include "datastorage/PlanarProcessing.h"

#include <QLoggingCategory>

#include <array>
#include <cstring>
#include <vector>
#include <stdexcept>

namespace Veltrin::DataStorage {

using CMM::cProcessing;
namespace Field = CMM::ColorFormatField;

namespace {

const QLoggingCategory& cmmCategory()
{
    // Built on the first call and kept, so that it exists whenever a message is logged.
    static const QLoggingCategory category("lib.cmm");
    return category;
}

const char* modelName(ChannelSet set)
{
    // Used for message text only. The results are string literals, so callers need not copy or
    // free them.
    switch (colorModelOf(set)) {
    case kSetGray: return "Gray";
    case kSetRGB: return "RGB";
    case kSetCMYK: return "CMYK";
    case kSetLab: return "Lab";
    case kSetIndexed: return "Indexed";
    default: return "no colour model";
    }
}

bool hasConvertibleModel(ChannelSet set)
{
    // Indexed is left out: without an engine, an indexed side that needs converting ends as
    // NoColorModel rather than Failed.
    const ChannelSet m = colorModelOf(set);
    return m == kSetGray || m == kSetRGB || m == kSetCMYK || m == kSetLab;
}

constexpr int kMaxPairs = PixelFormat::kMaxPairs;

// The two layouts of a processor; false when either has none. A code whose
// extra channels the layout cannot name (more than one) is refused: its
// pixels would not line up with the layout's.
bool layoutsOf(const cProcessing& processing, PixelFormat& in, PixelFormat& out)
{
    // On false the callers return without writing pixels. The two formats may already have been
    // assigned by then, so they are meaningful only after true.
    const CMM::cXFormBase* xform = processing.xform();
    if (!xform)
        return false;
    in = PixelFormatFromColorFormat(xform->inputFormat);
    out = PixelFormatFromColorFormat(xform->outputFormat);
    if (in.count() == 0 || out.count() == 0)
        return false;
    // This throws instead of returning false, so the mismatch reaches the caller as an error and
    // not as a conversion that silently writes nothing.
    if (uint32_t(in.pixelSize()) != Field::PixelSize(xform->inputFormat) ||
        uint32_t(out.pixelSize()) != Field::PixelSize(xform->outputFormat))
        throw std::runtime_error("Colour conversion: a pixel layout with more than one extra channel");
    return true;
}

// Takes plane coordinates, since the masks drop the tile part. For (70, 130) the position in the
// tile is (6, 2), so the index is 2 * 64 + 6 = 134.
int elementIndex(int x, int y) { return (y & 63) * 64 + (x & 63); }

// The tile that elementIndex counts within: (70, 130) lies in tile column 1, row 2.
int tileOf(const DataChannel& c, int x, int y) { return c.tileNumber(x >> 6, y >> 6); }

// The pieces of a rectangle that fall into one 64 x 64 tile each, tile row by
// tile row.
template <class Fn>
void forEachTilePiece(const IRect& r, Fn fn)
{
    // The end is rounded up so that a partly covered last tile is visited: 60 to 130 gives the
    // pieces 60-64, 64-128 and 128-130. The rectangle must not be empty, because an empty one
    // inside a tile would still produce a call with an empty piece; callers test for that first.
    for (int ty = r.top >> 6; ty < (r.bottom + 63) >> 6; ++ty)
        for (int tx = r.left >> 6; tx < (r.right + 63) >> 6; ++tx)
            fn(r.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}));
}

// Non-filler ids of a layout in pair order (one cursor each).
int idsOf(const PixelFormat& f, std::array<ChannelId, kMaxPairs>& ids)
{
    // Cursor k belongs to the k-th non-filler pair, not to pair k: pairs with ids 1, 0, 2 give the
    // ids 1, 2 and a count of 2. Entries past the count are left as they were.
    int n = 0;
    for (int i = 0; i < f.count(); ++i)
        if (f.pair(i).id != 0)
            ids[std::size_t(n++)] = f.pair(i).id;
    return n;
}

// Whether every pair of the layout holds one sample of one type, packed in
// pair order: the memory position of pair j is then j, as the codes count.
bool isPackedLayout(const PixelFormat& f)
{
    // Three 16-bit samples pass with e = 2, pixel size 6 and offsets 0, 2, 4. Passing also
    // guarantees that pixelSize / count is the element size, which convertTiles relies on.
    const int e = elementSizeOf(f.commonType());
    if (e <= 0 || f.pixelSize() != f.count() * e)
        return false;
    for (int j = 0; j < f.count(); ++j)
        if (f.offset(j) != j * e)
            return false;
    return true;
}

// Pins the source tile under (x, y) for every input id; true when all are
// uniform (filler pairs have no tile and count as uniform).
bool pinSource(const SourceChannelFn& sourceChannel, const std::array<ChannelId, kMaxPairs>& ids, int n,
               const IRect& piece, std::array<DataChannel::ptr_t, kMaxPairs>& held,
               std::array<DataChannel::TileReadOnly, kMaxPairs>& cursors)
{
    bool uniform = true;
    for (int k = 0; k < n; ++k) {
        // The reference kept here holds the channel alive while the cursor reads from it. For
        // pyramid levels the callback also brings the piece up to date, so it has to run before
        // the tile is pinned.
        held[std::size_t(k)] = sourceChannel(ids[std::size_t(k)], piece);
        DataChannel* c = held[std::size_t(k)].get();
        // Reset even for an absent channel, or the cursor would still show the tile of the
        // previous piece.
        cursors[std::size_t(k)].reset(c);
        if (!c)
            continue;
        cursors[std::size_t(k)].switchTo(tileOf(*c, piece.left, piece.top));
        // Absent channels were skipped above and do not clear the flag, so a piece with no input
        // channel present counts as uniform.
        uniform = uniform && cursors[std::size_t(k)].isUniform();
    }
    return uniform;
}

[[noreturn]] void throwConversionError(ChannelSet source, ChannelSet destination, const char* why)
{
    // Reads for example "Colour conversion from RGB to CMYK failed: the colour engine is not
    // running".
    throw std::runtime_error(std::string("Colour conversion from ") + modelName(source) + " to " +
                             modelName(destination) + " failed: " + why);
}

} // namespace

PixelFormat PixelFormatFromColorFormat(uint32_t code)
{
    // An empty format is the answer for a code that cannot be represented; layoutsOf recognises it
    // by its count of 0.
    PixelFormat format;
    if (Field::Flavour(code)) {
        qCCritical(cmmCategory()).noquote() << "CMM Flavor in color format not supported\n";
        return format;
    }
    // Wider samples are refused without a message, unlike the flavour case above.
    if (Field::BytesPerSample(code) > 2)
        return format;
    ChannelId ids[16];
    // The ids come in the order of the code's samples, and a result of 0 or less keeps the format
    // empty.
    const int n = CMM::ColorFormatChannelIds(code, ids);
    if (n > 0)
        format = PixelFormat(ids, n, CMM::ColorFormatChannelType(code));
    return format;
}

CMM::cProcessing::ptr_t CreateColorProcessing(const PixelFormat& source, const PixelPlane::ProfilePtr& sourceProfile,
                                              const PixelFormat& destination,
                                              const PixelPlane::ProfilePtr& destinationProfile, int32_t intent,
                                              eProcessingStatus* status)
{
    // Stands in when the caller passes no status, so the code below can write the result
    // unconditionally.
    eProcessingStatus dummy;
    eProcessingStatus& result = status ? *status : dummy;
    if (const CMM::ProcessingFactory factory = CMM::InstalledProcessingFactory())
        return factory(source, sourceProfile, destination, destinationProfile, intent, &result);
    // No engine: only what needs no conversion can go on.
    const ChannelSet from = source.channelSet(), to = destination.channelSet();
    // Channels outside the colour set play no part in this test. RGB to RGB with equal profiles is
    // Unneeded, whereas RGB to RGB with different profiles is Failed, as only an engine could
    // convert between them.
    if (sourceProfile == destinationProfile && colorModelOf(from) == colorModelOf(to) &&
        (from & kSetColor) == (to & kSetColor))
        result = eProcessingStatus::Unneeded;
    else if (!hasConvertibleModel(from) || !hasConvertibleModel(to))
        result = eProcessingStatus::NoColorModel;
    else {
        // Of the statuses set here, this is the one that checkColorProcessing turns into an
        // exception; the other two let the caller go on to copying.
        result = eProcessingStatus::Failed;
        qCCritical(cmmCategory(), "Colour conversion from %s to %s: the colour engine is not running\n",
                   modelName(from), modelName(to));
    }
    // No processor in all three cases, so only the status tells an unneeded conversion from an
    // impossible one.
    return {};
}

void checkColorProcessing(eProcessingStatus status, ChannelSet source, ChannelSet destination)
{
    // A missing processor alone is no error: Unneeded and NoColorModel pass here.
    if (status != eProcessingStatus::Failed)
        return;
    throwConversionError(source, destination,
                         CMM::InstalledProcessingFactory() ? "no colour transform between their profiles"
                                                           : "the colour engine is not running");
}

CMM::cProcessing::ptr_t CreatePlaneProcessing(const PixelPlane& source, const PixelPlane& destination,
                                              eProcessingStatus* status)
{
    // Limiting both formats to the colour channels keeps the others away from the processor;
    // convertThenCopy copies those afterwards.
    return CreateColorProcessing(source.pixelFormat(kSetColor), source.profile(), destination.pixelFormat(kSetColor),
                                 destination.profile(), -1, status);
}

CMM::cProcessing::ptr_t CreatePlaneProcessing(const DataPyramidLevel& source, const PixelPlane& destination,
                                              eProcessingStatus* status)
{
    return CreateColorProcessing(source.pixelFormat(kSetColor), source.profile(), destination.pixelFormat(kSetColor),
                                 destination.profile(), -1, status);
}

void convertTiles(const IRect& sourceBounds, const SourceChannelFn& sourceChannel, const IRect& targetBounds,
                  const TargetChannelFn& targetChannel, const cProcessing& processing, const IRect& srcRect,
                  IPoint dstPos)
{
    // Clipping happens on both sides. Source columns 10 to 110 going to 0, with a source 100 wide
    // and a destination 64 wide, become 10 to 100, then 0 to 64 in the destination, and finally 10
    // to 74 in the source.
    IRect S = srcRect.intersected(sourceBounds);
    if (S.isEmpty())
        return;
    // Taken from the unclipped rectangle, so cutting off its left or top edge does not shift the
    // remaining pixels in the destination.
    const int dx = dstPos.x - srcRect.left, dy = dstPos.y - srcRect.top;
    const IRect D = S.translated(dx, dy).intersected(targetBounds);
    if (D.isEmpty())
        return;
    // Moves the destination clipping back, so that source and destination rectangles have the same
    // size and no pixel is converted without a place to go.
    S = D.translated(-dx, -dy);
    PixelFormat in, out;
    if (!layoutsOf(processing, in, out))
        return;
    std::array<ChannelId, kMaxPairs> inIds{}, outIds{};
    const int nIn = idsOf(in, inIds), nOut = idsOf(out, outIds);
    const int inSize = in.pixelSize(), outSize = out.pixelSize();
    // Input and output staging are in use at the same time and so need separate buffers. One tile
    // of pixels is enough, as no single call below converts more than 64 * 64.
    uint8_t* inBuf = getScratchBuffer(uint64_t(inSize) * kTileElements, false);
    uint8_t* outBuf = getScratchBuffer2(uint64_t(outSize) * kTileElements, false);

    // A processor with a planar entry converts straight from the source tiles
    // into the destination tiles; others go through interleaved staging.
    const auto* planar = dynamic_cast<const CMM::cPlanarProcessing*>(&processing);
    // The planar entry numbers samples by their position in the code, which matches the pair index
    // only in a packed layout. Otherwise the interleaved path is used.
    if (!isPackedLayout(in) || !isPackedLayout(out))
        planar = nullptr;
    const int inElement = planar ? in.pixelSize() / in.count() : 0;
    const int outElement = planar ? out.pixelSize() / out.count() : 0;
    // Absent input channels read zero; absent output channels go nowhere.
    alignas(16) static const uint8_t kZeroTile[kTileElements * 4] = {};

    std::array<DataChannel::ptr_t, kMaxPairs> held;
    std::array<DataChannel::TileReadOnly, kMaxPairs> readers;
    std::array<DataChannel::TileReadWrite, kMaxPairs> writers;
    std::array<const void*, kMaxPairs> inPlanes{};
    std::array<void*, kMaxPairs> outPlanes{};
    // The planes of count pixels from element `from` of the source tiles and
    // `to` of the destination tiles.
    const auto convertPlanar = [&](int from, int to, int count) {
        // j counts pairs and k counts cursors; k advances only on non-filler pairs, matching the
        // order idsOf produced.
        for (int j = 0, k = 0; j < in.count(); ++j) {
            const uint8_t* data = in.pair(j).id != 0 ? readers[std::size_t(k++)].data() : nullptr;
            // The start index is not added for the zero tile, since it reads the same from
            // everywhere.
            inPlanes[std::size_t(j)] = data ? data + std::size_t(from) * std::size_t(inElement) : kZeroTile;
        }
        for (int j = 0, k = 0; j < out.count(); ++j) {
            uint8_t* data = out.pair(j).id != 0 ? writers[std::size_t(k++)].data() : nullptr;
            // Samples without a destination channel land in the otherwise idle output staging.
            // Several of them may share it, because nothing reads it back.
            outPlanes[std::size_t(j)] = data ? data + std::size_t(to) * std::size_t(outElement) : outBuf;
        }
        planar->ProcessPlanar(inPlanes.data(), outPlanes.data(), count);
    };
    // The outer loop follows source tiles and the inner one destination tiles, so each inner piece
    // lies in one tile on both sides. With dx = 10, source columns 0 to 64 become 10 to 74 and are
    // split at 64.
    forEachTilePiece(S, [&](const IRect& P) {
        const bool uniform = pinSource(sourceChannel, inIds, nIn, P, held, readers);
        const IRect Pd = P.translated(dx, dy);
        forEachTilePiece(Pd, [&](const IRect& Q) {
            // The piece is moved back into source coordinates first: destination column 64 with dx
            // = 10 is read from source column 54.
            const int from = elementIndex(Q.left - dx, Q.top - dy);
            if (uniform) {
                // One pixel converted, filled: covered tiles stay shared constant tiles.
                gatherPixels(inBuf, readers.data(), in, from, 1);
                processing.Process(inBuf, outBuf, 1);
                for (int k = 0; k < nOut; ++k)
                    if (DataChannel* c = targetChannel(outIds[std::size_t(k)], Q))
                        c->fill(Q, outBuf + out.offsetOf(outIds[std::size_t(k)]));
                return;
            }
            // A piece covering its whole tile writes every element: a shared
            // tile is then replaced without copying what it held.
            const bool whole = Q.width() == 64 && Q.height() == 64;
            for (int k = 0; k < nOut; ++k) {
                DataChannel* c = targetChannel(outIds[std::size_t(k)], Q);
                writers[std::size_t(k)].reset(c);
                if (c && whole)
                    writers[std::size_t(k)].switchToOverwrite(tileOf(*c, Q.left, Q.top));
                else if (c)
                    writers[std::size_t(k)].switchTo(tileOf(*c, Q.left, Q.top));
            }
            const int to = elementIndex(Q.left, Q.top);
            // A width of 64 means that the piece starts at column 0 of its tile on both sides, so
            // its rows follow each other without gaps and go through in one call, for example 2560
            // pixels for 40 rows.
            if (Q.width() == 64) {
                const int count = Q.height() * 64;
                if (planar) {
                    convertPlanar(from, to, count);
                } else {
                    gatherPixels(inBuf, readers.data(), in, from, count);
                    processing.Process(inBuf, outBuf, count);
                    scatterPixels(writers.data(), outBuf, out, to, count);
                }
            } else {
                // Narrower pieces leave gaps between rows, so each row is converted alone;
                // consecutive rows are 64 elements apart in both tiles.
                for (int row = 0; row < Q.height(); ++row) {
                    if (planar) {
                        convertPlanar(from + row * 64, to + row * 64, Q.width());
                        continue;
                    }
                    gatherPixels(inBuf, readers.data(), in, from + row * 64, Q.width());
                    processing.Process(inBuf, outBuf, Q.width());
                    scatterPixels(writers.data(), outBuf, out, to + row * 64, Q.width());
                }
            }
            // No cursor stays on a destination tile beyond its piece. The next piece may touch the
            // same tile and, if uniform, fills it through the channel instead of a cursor.
            for (int k = 0; k < nOut; ++k)
                writers[std::size_t(k)].release();
        });
    });
}

void convertPlaneRect(PixelPlane& destination, const PixelPlane& source, const cProcessing& processing,
                      const IRect& srcRect, IPoint dstPos)
{
    // Destination channels are requested per piece, so a shared one is detached at the first piece
    // that writes it. Channels the destination lacks are not created.
    convertTiles(
        source.rect(), [&](ChannelId id, const IRect&) { return source.channelRef(id); }, destination.rect(),
        [&](ChannelId id, const IRect&) { return destination.writableChannel(id); }, processing, srcRect, dstPos);
}

void convertPlaneRect(PixelPlane& destination, const DataPyramidLevel& source, const cProcessing& processing,
                      const IRect& srcRect, IPoint dstPos)
{
    convertTiles(
        source.rect(),
        [&](ChannelId id, const IRect& piece) {
            // An empty reference makes the channel read as zero.
            if (!source.hasChannel(id))
                return DataChannel::ptr_t();
            // Only the piece about to be read is updated, and this must come before its tile is
            // pinned, or old content would be converted.
            source.update(piece, id);
            return source.channelRef(id);
        },
        destination.rect(), [&](ChannelId id, const IRect&) { return destination.writableChannel(id); }, processing,
        srcRect, dstPos);
}

void getDataCMM(const PixelPlane& plane, const IRect& r, void* buffer, unsigned stride, const cProcessing& processing)
{
    // Pixels of r outside the plane keep their buffer bytes. Addresses are still counted from r,
    // not from the clipped rectangle.
    const IRect C = r.intersected(plane.rect());
    if (C.isEmpty())
        return;
    PixelFormat in, out;
    if (!layoutsOf(processing, in, out))
        return;
    const int outSize = out.pixelSize();
    // Uses the unclipped width because the buffer is laid out for r: 100 pixels of 4 bytes give
    // 400, even if the plane covers only 60 of them.
    if (stride == 0)
        stride = unsigned(outSize * r.width());
    std::array<ChannelId, kMaxPairs> ids{};
    const int n = idsOf(in, ids);
    // One row of a tile is enough, since pieces are at most 64 pixels wide.
    std::vector<uint8_t> row(std::size_t(in.pixelSize()) * 64, 0);
    std::array<DataChannel::ptr_t, kMaxPairs> held;
    std::array<DataChannel::TileReadOnly, kMaxPairs> readers;
    auto* buf = static_cast<uint8_t*>(buffer);
    // With r starting at (10, 5), a stride of 400 and 4 bytes per pixel, (12, 6) lies at 400 + 2 *
    // 4 = 408.
    const auto at = [&](int x, int y) {
        return buf + std::ptrdiff_t(y - r.top) * stride + std::ptrdiff_t(x - r.left) * outSize;
    };
    forEachTilePiece(C, [&](const IRect& P) {
        const bool uniform =
            pinSource([&](ChannelId id, const IRect&) { return plane.channelRef(id); }, ids, n, P, held, readers);
        if (uniform) {
            gatherPixels(row.data(), readers.data(), in, elementIndex(P.left, P.top), 1);
            uint8_t pixel[64];
            processing.Process(row.data(), pixel, 1);
            for (int y = P.top; y < P.bottom; ++y)
                for (int x = P.left; x < P.right; ++x)
                    std::memcpy(at(x, y), pixel, std::size_t(outSize));
            return;
        }
        // The caller's buffer already has the processor's output layout, so rows are converted
        // straight into it and only the input is staged.
        for (int y = P.top; y < P.bottom; ++y) {
            gatherPixels(row.data(), readers.data(), in, elementIndex(P.left, y), P.width());
            processing.Process(row.data(), at(P.left, y), P.width());
        }
    });
}

void setDataCMM(PixelPlane& plane, const IRect& r, const void* buffer, unsigned stride, const cProcessing& processing)
{
    const IRect C = r.intersected(plane.rect());
    if (C.isEmpty())
        return;
    PixelFormat in, out;
    if (!layoutsOf(processing, in, out))
        return;
    const int inSize = in.pixelSize();
    if (stride == 0)
        stride = unsigned(inSize * r.width());
    // The roles are reversed from getDataCMM: the buffer has the input layout, and the plane's
    // channels are those of the output layout.
    std::array<ChannelId, kMaxPairs> ids{};
    const int n = idsOf(out, ids);
    std::vector<uint8_t> row(std::size_t(out.pixelSize()) * 64, 0);
    std::array<DataChannel::TileReadWrite, kMaxPairs> writers;
    std::array<DataChannel*, kMaxPairs> channels{};
    // Shared channels are detached once, before the tile loop. An absent channel stays null and
    // its samples are dropped.
    for (int k = 0; k < n; ++k)
        channels[std::size_t(k)] = plane.writableChannel(ids[std::size_t(k)]);
    const auto* buf = static_cast<const uint8_t*>(buffer);
    forEachTilePiece(C, [&](const IRect& P) {
        for (int k = 0; k < n; ++k) {
            DataChannel* c = channels[std::size_t(k)];
            writers[std::size_t(k)] = DataChannel::TileReadWrite(c, -1, 1);
            if (c)
                writers[std::size_t(k)].switchTo(tileOf(*c, P.left, P.top));
        }
        for (int y = P.top; y < P.bottom; ++y) {
            // Each row is read at its place relative to the unclipped r, then spread from the
            // staging row over the channel tiles.
            processing.Process(buf + std::ptrdiff_t(y - r.top) * stride + std::ptrdiff_t(P.left - r.left) * inSize,
                               row.data(), P.width());
            scatterPixels(writers.data(), row.data(), out, elementIndex(P.left, y), P.width());
        }
        for (int k = 0; k < n; ++k)
            writers[std::size_t(k)].release();
    });
}

// ---- PixelPlane ----

namespace {

// The colour channels through the processor when there is one, then every
// channel it did not cover copied; a failed needed conversion throws first.
template <class Source, class Convert, class Copy>
void convertThenCopy(PixelPlane& self, const Source& source, ChannelSet sourceIds, Convert convert, Copy copy)
{
    eProcessingStatus status;
    const cProcessing::ptr_t processing = CreatePlaneProcessing(source, self, &status);
    // Must come before the conversion and the copy: a plane whose colours cannot be converted is
    // then left unchanged.
    checkColorProcessing(status, source.channelSet(), self.channelSet());
    if (processing)
        convert(*processing);
    // With a processor only non-colour channels remain to be copied. Without one the colour
    // channels are copied too, unconverted, under their own ids. Nothing is called when the source
    // has no channel left.
    if (const ChannelSet copied = source.channelSet(processing ? sourceIds & kSetNonColor : sourceIds))
        copy(copied);
}

} // namespace

void PixelPlane::convertFrom(const PixelPlane& source, const IRect& srcRect, IPoint dstPos)
{
    // The mask has bits 1 to 30 set, leaving out id 0.
    convertThenCopy(
        *this, source, 0x7FFFFFFE, [&](const cProcessing& p) { convertPlaneRect(*this, source, p, srcRect, dstPos); },
        [&](ChannelSet set) { copyFrom(source, set, srcRect, dstPos); });
}

void PixelPlane::convertFrom(const DataPyramid& source, const IRect& srcRect, IPoint dstPos)
{
    if (source.levelCount() == 0)
        return;
    // The colour conversion reads this level directly, while the copy below goes through the
    // pyramid, whose copyFrom reads the same base level.
    const DataPyramidLevel& level = source.level(source.baseLevel());
    convertThenCopy(
        *this, level, DataPyramid::kIdMask,
        [&](const cProcessing& p) { convertPlaneRect(*this, level, p, srcRect, dstPos); },
        [&](ChannelSet set) { copyFrom(source, set, srcRect, dstPos); });
}

void PixelPlane::convertRegionFrom(const PixelPlane& source, const IRegion& region, IPoint offset)
{
    convertThenCopy(
        *this, source, 0x7FFFFFFE,
        [&](const cProcessing& p) {
            // The destination corner is set per rectangle, so the shift inside convertTiles equals
            // the offset for all of them. One processor serves the whole region.
            for (const IRect& r : region.rects())
                convertPlaneRect(*this, source, p, r, IPoint{r.left + offset.x, r.top + offset.y});
        },
        [&](ChannelSet set) { copyRegionFrom(source, set, region, offset); });
}

void PixelPlane::convertRegionFrom(const DataPyramidLevel& source, const IRegion& region, IPoint offset)
{
    convertThenCopy(
        *this, source, DataPyramid::kIdMask,
        [&](const cProcessing& p) {
            // Each rectangle brings only the level's pieces it reads up to date, so the rest of
            // the level is not updated for the conversion.
            for (const IRect& r : region.rects())
                convertPlaneRect(*this, source, p, r, IPoint{r.left + offset.x, r.top + offset.y});
        },
        [&](ChannelSet set) { copyRegionFrom(source, set, region, offset); });
}

} // namespace Veltrin::DataStorage
