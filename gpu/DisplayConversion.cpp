/*
 * Turns the pixels of a DataPyramid into texels for a texture. Setup compares the stored with the
 * shown channels and chooses a texture format, a colour transform and one of three modes:
 * converted 64 by 64 tiles, a converted palette, or a direct read. FillTexels then serves
 * rectangles according to that mode. For converted tiles, PrepareTexels may run first to share the
 * work among threads, SetTransaction marks changed areas stale, and a byte budget limits the
 * buffers kept. The tile states in displayPyramid and the count in heldBytes tie these steps
 * together.
 */
#include "gpu/DisplayConversion.h"

#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "cmm/ShaperDisplayProcessing.h"
#include "cmm/WhitePoints.h"
#include "cmm/XFormManager.h"
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/ParallelItems.h"
#include "datastorage/PlaneColorConversion.h"
#include "gpu/Log.h"
#include "gpu/TextureFormat.h"
#include "gpu/TexturePixels.h"
#include "kernel/PixelFill.h"

#include <cmath>
#include <cstring>
#include <map>

namespace Veltrin::GPU {

using namespace DataStorage;

namespace {

// Channels that carry no colour. Setup accepts one of them beside the colour channels and drops
// them when there are more.
constexpr ChannelSet kNonColour = channelBit(kChAlpha) | channelBit(kChMask) | channelBit(kChSelection) |
                                  channelBit(kChExtra) | channelBit(kChVMask);

int bitCount(ChannelSet s) { return __builtin_popcount(s); }

// The lowest id in the set, such as 2 for bits 2 and 5. The empty set is handled apart because
// __builtin_ctz is undefined for 0.
ChannelId firstId(ChannelSet s) { return s ? ChannelId(__builtin_ctz(s)) : 0; }

// Relies on the ink ids lying next to each other from kChCyan to kChBlack.
bool isInk(ChannelId id) { return id >= kChCyan && id <= kChBlack; }

// The profile a composite's pixels are read in: its own, else the working
// profile of its colour model (CMYK and Lab only: an RGB image without a
// profile is shown as it is).
CMM::cProfile::ptr_t sourceProfileOf(const DataPyramid& pyramid, ChannelSet colour)
{
    // The image's own profile wins, whatever its colour model.
    if (pyramid.profile())
        return CMM::ToProfile(pyramid.profile());
    const int kind = colour == kSetCMYK ? 3 : (colour == kSetLab ? 4 : 0);
    if (!kind)
        return {};
    auto* manager = cManagerCMM_Profile::instance();
    return manager ? manager->GetProfile(manager->WorkingProfileName(kind)) : CMM::cProfile::ptr_t();
}

// CMYK and Lab have no display form without a transform: without a monitor
// profile they go to sRGB.
CMM::cProfile::ptr_t displayProfileOf(const CMM::cProfile::ptr_t* monitor, ChannelSet colour)
{
    // Both the pointer and the profile behind it may be null; either way no monitor profile is
    // known.
    if (monitor && *monitor)
        return *monitor;
    if (colour != kSetCMYK && colour != kSetLab)
        return {};
    auto* manager = cManagerCMM_Profile::instance();
    return manager ? manager->GetProfile(QStringLiteral("*sRGB")) : CMM::cProfile::ptr_t();
}

// The encoded neutral (L 50, a 0, b 0) of a Lab sample type.
void labNeutral(ChannelType type, ChannelId id, uint8_t* out)
{
    // L lies at half range, a and b at 128 of 255. As U8 both become 128; as U16, L becomes 32768
    // and a or b 32896. Up to 8 bytes are written, so out must have room for them.
    const double v = id == kChL ? 0.5 : 128.0 / 255.0;
    switch (type) {
    case kTypeU8: *out = uint8_t(std::lround(v * 255)); break;
    case kTypeU16: {
        const uint16_t s = uint16_t(std::lround(v * 65535));
        std::memcpy(out, &s, 2);
        break;
    }
    case kTypeFloat: {
        const float f = float(v);
        std::memcpy(out, &f, 4);
        break;
    }
    default: {
        const double d = v;
        std::memcpy(out, &d, 8);
    }
    }
}

} // namespace

// Null in, null out: a null processor stands for no conversion in the code below.
CMM::cProcessing::ptr_t MakeDisplayProcessing(const CMM::cXForm::ptr_t& transform)
{
    return transform ? CreateDisplayProcessing(transform) : CMM::cProcessing::ptr_t();
}

cTextureGrid::sCacheEntry::sCacheEntry(DataPyramid* source_, int channels_, const CMM::cProfile::ptr_t* monitor)
    : source(source_)
{
    Setup(0, channels_, monitor);
}

cTextureGrid::sCacheEntry::~sCacheEntry() = default;

// Can run again on an entry in use: the paths below all end in ClearDisplay, so no converted texel
// outlives a change of channels or transform. After a failure textureFormat is TF_None, which
// makes FillTexels return false.
void cTextureGrid::sCacheEntry::Setup(int transaction, int channels_, const CMM::cProfile::ptr_t* monitor)
{
    entryTransaction = transaction;
    channels = channels_;
    zeroHiddenRGB = false;
    textureFormat = TF_None;
    sourceCode = displayCode = 0;
    texelFormat = sourceFormat = planeFormat = PixelFormat();
    paletteDirty = false;
    mode = kDirect;
    CMM::cXForm::ptr_t previous = transform;

    const auto unsupported = [&] {
        // Set before ClearDisplay, which keeps the spare buffers when it finds kDisplayPlanes
        // here.
        mode = kDirect;
        ClearDisplay();
        transform = {};
        processor = {};
        textureFormat = TF_None;
        qCCritical(DvLogCategory(), "Unsupported channel set format\n");
    };
    if (!source || source->levelCount() == 0) {
        unsupported();
        return;
    }
    const DataPyramidLevel& l0 = source->level(0);
    PixelFormat all = l0.pixelFormat(DataPyramid::kIdMask);
    ChannelSet set = all.channelSet();
    // With two or more non-colour channels none is taken as transparency and they all go: RGB with
    // alpha and a mask, its three colours shown, ends up as TF_XRGB8888.
    if (bitCount(set & kNonColour) >= 2) {
        all = all.without(set & kNonColour).compacted();
        set = all.channelSet();
    }
    const ChannelSet colour = set & kSetColor;
    const ChannelSet shown = ChannelSet(channels) & kSetColor;
    const bool alpha = set & channelBit(kChAlpha);
    sourceFormat = all;
    // Colour channels that are switched off leave sourceFormat; ShownChannel checks this to put
    // constants in their place.
    if (colour != shown)
        sourceFormat = all.without(colour & ~shown);

    const auto withAlpha = [&](ChannelId id) {
        ChannelId ids[2] = {id, kChAlpha};
        return PixelFormat(ids, alpha ? 2 : 1, kTypeU8);
    };
    const ChannelSet model = colorModelOf(colour);
    if (model == kSetGray) {
        textureFormat = alpha ? TF_LuminanceAlpha8 : TF_Luminance8;
        texelFormat = withAlpha(kChGray);
    } else if (model == kSetRGB || model == kSetCMYK || model == kSetLab) {
        // A single channel of a composite is shown as grey levels: red alone of an RGB image gives
        // TF_Luminance8 with red in the texel. sourceCode stays 0, so no colour transform is
        // looked up.
        if (bitCount(shown & model) == 1) {
            textureFormat = alpha ? TF_LuminanceAlpha8 : TF_Luminance8;
            texelFormat = withAlpha(firstId(shown & model));
        } else if (bitCount(shown & model) >= 2) {
            // The code describes the full set, hidden channels included, because the transform
            // takes a complete colour and ShownChannel fills the gaps. Code 0 leaves textureFormat
            // at TF_None and ends in unsupported.
            sourceCode = int(ColorFormatFromPixelFormat(all));
            if (sourceCode) {
                textureFormat = alpha ? TF_ARGB8888 : TF_XRGB8888;
                displayCode = alpha ? kDisplayBGRA : kDisplayBGR;
                texelFormat = alpha ? PixelFormat::bgra8() : PixelFormat::bgra8().without(channelBit(kChAlpha));
                planeFormat = PixelFormatFromColorFormat(uint32_t(displayCode));
            }
        }
    } else if (model == kSetIndexed) {
        textureFormat = TF_ARGB8888;
        texelFormat = l0.pixelFormat(channelBit(kChIndexed));
        // The palette entries are converted, not the indexes, so both sides have the same
        // four-byte layout.
        sourceCode = displayCode = kDisplayBGRA;
    } else if (!colour && bitCount(set & kNonColour) == 1 && (ChannelSet(channels) & set & kNonColour)) {
        // A lone non-colour channel goes into the alpha of the texture, provided it is among the
        // shown channels.
        textureFormat = TF_Alpha8;
        texelFormat = PixelFormat(set & kNonColour, kTypeU8);
    }
    if (textureFormat == TF_None) {
        unsupported();
        return;
    }

    // Colour transform.
    transform = {};
    // For grey, single channels and lone masks sourceCode is 0, both profiles stay null and the
    // values pass without a colour transform.
    const CMM::cProfile::ptr_t from = sourceCode ? sourceProfileOf(*source, model) : CMM::cProfile::ptr_t();
    const CMM::cProfile::ptr_t to = sourceCode ? displayProfileOf(monitor, model) : CMM::cProfile::ptr_t();
    if (sourceCode && from && to && from != to) {
        if (auto* manager = cManagerCMM_Profile::instance())
            if (cManagerCMM_XForm* xforms = manager->XFormManager()) {
                // Two matrix-shapers join into one exact matrix; a table would
                // bend colours near the gamut edge.
                sXFormOptions options;
                if (CMM::IsMatrixShaper(*from) && CMM::IsMatrixShaper(*to))
                    options.flags = int32_t(xforms->defaultFlags() | CMM::kXFormNoPrecalc);
                transform = xforms->GetXForm(from, uint32_t(sourceCode), to, uint32_t(displayCode), options);
            }
    }
    // Building a processor is spared when the manager returns the very transform that was in use
    // before.
    if (!transform)
        processor = {};
    else if (transform != previous || !processor)
        processor = MakeDisplayProcessing(transform);

    // A processor without a palette means converting pixel by pixel, so the results are kept as
    // tiles for each level. With a palette, converting its entries is enough.
    if (processor && !source->palette()) {
        mode = kDisplayPlanes;
        // Everything converted before is stale: the transform or channels may
        // differ. Its buffers stay as spares for the conversions to come.
        ClearDisplay();
        displayPyramid.resize(std::size_t(source->levelCount()));
        for (int i = 0; i < source->levelCount(); ++i) {
            DisplayLevel& d = displayPyramid[std::size_t(i)];
            const DataPyramidLevel& l = source->level(i);
            // Tiles start in state kNone and without a buffer; memory is taken when a tile is
            // converted.
            const std::size_t tiles = std::size_t(l.tilesAcross()) * std::size_t(l.tilesDown());
            d.size = l.size();
            d.across = l.tilesAcross();
            d.pixels.resize(tiles);
            d.uniform.assign(tiles, 0);
            d.state.assign(tiles, DisplayLevel::kNone);
        }
    } else if (processor) {
        mode = kPalette;
        // The palette is converted by the first FillTexels, not here.
        paletteDirty = true;
        ClearDisplay();
    } else {
        mode = kDirect;
        ClearDisplay();
        // True when two of the three RGB channels are shown without a transform; ReadPerChannel
        // then leaves the hidden one at 0.
        zeroHiddenRGB = model == kSetRGB && (shown & kSetRGB) != kSetRGB &&
                        (textureFormat == TF_XRGB8888 || textureFormat == TF_ARGB8888);
        paletteDirty = bool(source->palette());
    }
}

void cTextureGrid::sCacheEntry::ClearDisplay()
{
    // Zeroed before the loop because ReleaseTile counts unused budget as room for spares; at 0 the
    // whole budget is open to the buffers given back.
    heldBytes = 0;
    for (DisplayLevel& d : displayPyramid)
        for (auto& tile : d.pixels)
            if (tile)
                ReleaseTile(tile);
    displayPyramid.clear();
    heldOrder.clear();
    // The constants depend on the level sizes and channel types of the source, which may be
    // different after a new Setup.
    constantChannels.clear();
    if (mode != kDisplayPlanes)
        tilePool.Clear();
}

// Takes the slot by reference and nulls it, so the same buffer is not given back twice. Adjusting
// heldBytes and the tile state is left to the caller.
void cTextureGrid::sCacheEntry::ReleaseTile(uint32_t*& tile)
{
    // Spare buffers fill what the budget leaves, and a few more: dropping and
    // converting again reuses pages that are already there.
    tilePool.Give(tile, std::max(kSpareBytes, displayBudget - heldBytes));
    tile = nullptr;
}

// Marks instead of converting, so a tile that is not asked for again costs nothing. A tile in
// state kNone stays so, since it has to be converted anyway.
void cTextureGrid::sCacheEntry::MarkDisplayDirty(const IRegion& level0)
{
    for (int i = 0; i < int(displayPyramid.size()); ++i) {
        DisplayLevel& d = displayPyramid[std::size_t(i)];
        const int f = 1 << i;
        const IRect bounds{0, 0, d.size.width, d.size.height};
        for (const IRect& r : level0.rects()) {
            // Level i is level 0 shrunk by 2^i, with rounding outward so that a partly covered
            // pixel counts. Columns 130 to 200 become 65 to 100 on level 1, which is tile 1, and
            // 32 to 50 on level 2, which is tile 0.
            const IRect s{int(std::floor(double(r.left) / f)), int(std::floor(double(r.top) / f)),
                          int(std::ceil(double(r.right) / f)), int(std::ceil(double(r.bottom) / f))};
            const IRect c = s.intersected(bounds);
            if (c.isEmpty())
                continue;
            for (int ty = c.top / 64; ty <= (c.bottom - 1) / 64; ++ty)
                for (int tx = c.left / 64; tx <= (c.right - 1) / 64; ++tx) {
                    uint8_t& state = d.state[std::size_t(ty * d.across + tx)];
                    if (state != DisplayLevel::kNone)
                        state |= DisplayLevel::kStale;
                }
        }
    }
}

void cTextureGrid::sCacheEntry::SetTransaction(int t)
{
    if (t == entryTransaction)
        return;
    entryTransaction = t;
    // The other modes read the source at each fill and hold no converted pixels that could go
    // stale.
    if (mode == kDisplayPlanes && source)
        MarkDisplayDirty(source->pending());
}

DataChannel::ptr_t cTextureGrid::sCacheEntry::ShownChannel(int level, ChannelId id, const IRect& piece)
{
    const DataPyramidLevel& src = source->level(level);
    // Null for a missing channel makes OpenPlanarTile give up and leave the tile to the generic
    // path.
    if (!src.hasChannel(id))
        return {};
    const ChannelSet colour = sourceFormat.channelSet() & kSetColor;
    // Hidden colour channels read as 0 (Lab: the neutral grey).
    if (id >= 1 && id <= 12 && !(ChannelSet(channels) & channelBit(id)) && !(colour & channelBit(id))) {
        // One constant channel per level and id, filled at full level size once and reused until
        // ClearDisplay.
        auto it = constantChannels.find({level, id});
        if (it == constantChannels.end()) {
            const ChannelType type = src.channelType(id);
            DataChannel::ptr_t c(new DataChannel(src.size(), type));
            // Zero bytes read as 0 in integer and floating-point samples alike; eight of them hold
            // the widest sample labNeutral writes.
            uint8_t value[8] = {};
            if (colorModelOf(src.channelSet(kSetColor)) == kSetLab)
                labNeutral(type, id, value);
            c->fill(src.rect(), value);
            it = constantChannels.emplace(std::make_pair(level, id), c).first;
        }
        return it->second;
    }
    // The level is brought up to date under piece before the channel is handed out; otherwise the
    // caller could convert old samples.
    src.update(piece, id);
    return src.channelRef(id);
}

// Converts the tiles under rect that are missing or stale and leaves the others alone. FillTexels
// runs it before CopyTexels, which converts nothing itself.
void cTextureGrid::sCacheEntry::RefreshDisplay(int level, const IRect& rect)
{
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    const IRect c = rect.intersected(IRect{0, 0, d.size.width, d.size.height});
    if (c.isEmpty())
        return;
    for (int ty = c.top / 64; ty <= (c.bottom - 1) / 64; ++ty)
        for (int tx = c.left / 64; tx <= (c.right - 1) / 64; ++tx) {
            const int n = ty * d.across + tx;
            const uint8_t state = d.state[std::size_t(n)];
            // Edge tiles are cut to the level: at a width of 100, tile 1 covers columns 64 to 100.
            if (state == DisplayLevel::kNone || (state & DisplayLevel::kStale))
                ConvertTile(level, n,
                            IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}.intersected(
                                IRect{0, 0, d.size.width, d.size.height}));
        }
}

void cTextureGrid::sCacheEntry::ConvertTile(int level, int n, const IRect& tile)
{
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    uint32_t*& pixels = d.pixels[std::size_t(n)];
    // Noted before Take fills the slot, because KeepConverted must know whether this buffer is
    // already counted in heldBytes.
    const bool hadPixels = pixels != nullptr;
    if (!pixels)
        pixels = tilePool.Take();
    uint32_t value = 0;
    // -1 means not converted yet, 0 means pixels were written, 1 means a uniform tile whose single
    // texel is in value.
    int planar = -1;
    if (PlanarDisplayProcessing(processor.get())) {
        PlanarTile planes;
        if (OpenPlanarTile(level, tile, planes))
            planar = ConvertPlanes(planes, tile, pixels, &value);
    }
    if (planar < 0)
        ConvertTileGeneric(level, tile, pixels);
    KeepConverted(level, n, tile, hadPixels, planar, value);
}

void cTextureGrid::sCacheEntry::KeepConverted(int level, int n, const IRect& tile, bool hadPixels, int planar,
                                              uint32_t value)
{
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    uint32_t*& pixels = d.pixels[std::size_t(n)];
    if (planar == 1) {
        // One texel stands for the tile; its buffer goes back.
        ReleaseTile(pixels);
        // A buffer taken just for this conversion was not counted yet, so it is not subtracted
        // either.
        if (hadPixels)
            heldBytes -= kTileBytes;
        d.uniform[std::size_t(n)] = value;
        d.state[std::size_t(n)] = DisplayLevel::kUniform;
        convertedPixels += 1;
        return;
    }
    // The plain assignment also clears kStale.
    d.state[std::size_t(n)] = DisplayLevel::kPixels;
    convertedPixels += (long long)tile.width() * tile.height();
    // Counted and queued when the buffer is new; a stale tile converted again in place keeps its
    // position in heldOrder.
    if (!hadPixels) {
        heldOrder.emplace_back(level, n);
        heldBytes += kTileBytes;
    }
}

// held keeps references to the channels because planes points into their data. After false the
// planes may be partly filled and must not be used.
bool cTextureGrid::sCacheEntry::OpenPlanarTile(int level, const IRect& tile, PlanarTile& t)
{
    const bool alpha = sourceFormat.channelSet() & channelBit(kChAlpha);
    const ChannelId ids[4] = {kChRed, kChGreen, kChBlue, kChAlpha};
    for (int k = 0; k < (alpha ? 4 : 3); ++k) {
        t.held[k] = ShownChannel(level, ids[k], tile);
        if (!t.held[k] || t.held[k]->type() != kTypeU8)
            return false;
        t.cursors[k].reset(t.held[k].get());
        t.cursors[k].switchTo(t.held[k]->tileNumber(tile.left / 64, tile.top / 64));
        t.planes[k] = t.cursors[k].data();
        // One varying plane, alpha included, is enough to make the tile non-uniform.
        t.same = t.same && t.cursors[k].isUniform();
    }
    return true;
}

// Reads the opened planes, writes through the given pointers and changes no member, which is what
// lets PrepareTexels run it on several threads.
int cTextureGrid::sCacheEntry::ConvertPlanes(const PlanarTile& t, const IRect& tile, uint32_t* pixels,
                                             uint32_t* uniform) const
{
    const cPlanarDisplayProcessing* planar = PlanarDisplayProcessing(processor.get());
    const uint8_t* const* planes = t.planes;
    if (t.same) {
        // One converted texel is enough where the samples do not vary; pixels is left unwritten.
        planar->ProcessPlanes(planes[0], planes[1], planes[2], planes[3], reinterpret_cast<uint8_t*>(uniform), 1);
        return 1;
    }
    const int w = tile.width();
    for (int y = 0; y < tile.height(); ++y) {
        // Rows are 64 elements apart even in a narrow edge tile: row 2 starts at 128 though just w
        // texels are converted. Without alpha the fourth plane is null and gets no offset.
        const int at = y * 64;
        planar->ProcessPlanes(planes[0] + at, planes[1] + at, planes[2] + at, planes[3] ? planes[3] + at : nullptr,
                              reinterpret_cast<uint8_t*>(pixels + at), w);
    }
    return 0;
}

// An optional step before FillTexels, which converts by itself whatever is missing, stale or
// dropped again. Processors without planar support are left to the fill.
void cTextureGrid::sCacheEntry::PrepareTexels(int level, const std::vector<IRect>& rects)
{
    if (mode != kDisplayPlanes || !PlanarDisplayProcessing(processor.get()) || !source || level < 0 ||
        level >= int(displayPyramid.size()) || level >= source->levelCount())
        return;
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    const IRect bounds{0, 0, d.size.width, d.size.height};
    // The tiles a fill would convert, each once. Opening them (and bringing
    // the pyramid up to date under them) and keeping the results stay on
    // this thread; only the conversions are shared out.
    struct Job {
        int n = 0;
        IRect tile;
        bool hadPixels = false;
        int planar = -1;
        uint32_t value = 0;
        PlanarTile planes;
    };
    std::vector<int> wanted;
    std::vector<bool> seen(d.state.size());
    for (const IRect& r : rects) {
        const IRect c = r.intersected(bounds);
        if (c.isEmpty())
            continue;
        for (int ty = c.top / 64; ty <= (c.bottom - 1) / 64; ++ty)
            for (int tx = c.left / 64; tx <= (c.right - 1) / 64; ++tx) {
                const int n = ty * d.across + tx;
                const uint8_t state = d.state[std::size_t(n)];
                // seen keeps a tile under two overlapping rectangles from becoming two jobs that
                // write the same buffer.
                if (seen[std::size_t(n)] || (state != DisplayLevel::kNone && !(state & DisplayLevel::kStale)))
                    continue;
                seen[std::size_t(n)] = true;
                wanted.push_back(n);
            }
    }
    // One tile is converted as fast where the fill finds it.
    if (wanted.size() < 2)
        return;
    std::vector<Job> jobs(wanted.size());
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        Job& j = jobs[i];
        j.n = wanted[i];
        // Back from the tile number to column and row: with 5 tiles across, tile 13 is column 3 of
        // row 2.
        const int tx = j.n % d.across, ty = j.n / d.across;
        j.tile = IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64}.intersected(bounds);
        uint32_t*& pixels = d.pixels[std::size_t(j.n)];
        j.hadPixels = pixels != nullptr;
        if (!pixels)
            pixels = tilePool.Take();
        // 0 marks a job ready for the workers, -1 one that waits for the generic conversion below.
        j.planar = OpenPlanarTile(level, j.tile, j.planes) ? 0 : -1;
    }
    // Workers write to their own job and tile buffer, and neither jobs nor d.pixels is resized
    // meanwhile.
    forEachItemParallel(int(jobs.size()), [&](int i) {
        Job& j = jobs[std::size_t(i)];
        if (j.planar == 0)
            j.planar = ConvertPlanes(j.planes, j.tile, d.pixels[std::size_t(j.n)], &j.value);
    });
    for (Job& j : jobs) {
        // Done one after another, because ConvertTileGeneric works in the shared scratchTile.
        if (j.planar < 0)
            ConvertTileGeneric(level, j.tile, d.pixels[std::size_t(j.n)]);
        KeepConverted(level, j.n, j.tile, j.hadPixels, j.planar, j.value);
    }
    DropOverBudget();
}

void cTextureGrid::sCacheEntry::ConvertTileGeneric(int level, const IRect& tile, uint32_t* pixels)
{
    // The scratch plane is reused from tile to tile and allocated again when the channel set
    // changes.
    if (scratchTile.size() != ISize{64, 64} || scratchTile.channelSet() != planeFormat.channelSet())
        scratchTile = PixelPlane(planeFormat, ISize{64, 64});
    const DataPyramidLevel& src = source->level(level);
    // The tile lands at the origin of the scratch plane wherever it lies in the level. Hidden
    // channels come in as constants through ShownChannel.
    convertTiles(
        src.rect(), [&](ChannelId id, const IRect& piece) { return ShownChannel(level, id, piece); },
        scratchTile.rect(), [&](ChannelId id, const IRect&) { return scratchTile.writableChannel(id); }, *processor,
        tile, IPoint{0, 0});
    // Without alpha the fourth byte is opaque, as the planar path writes it.
    if (!(texelFormat.channelSet() & channelBit(kChAlpha)))
        for (int i = 0; i < kTileElements; ++i)
            pixels[i] = 0xFF000000u;
    // The pitch of 256 bytes is 64 texels of 4 bytes; an edge tile fills just the left part of its
    // rows.
    tGetData(scratchTile, IRect{0, 0, tile.width(), tile.height()}, pixels, 256, texelFormat);
}

// True when the whole of rect was written. Parts outside the level stay untouched in buffer and
// make the result false.
bool cTextureGrid::sCacheEntry::CopyTexels(int level, const IRect& rect, void* buffer, int pitch) const
{
    const DisplayLevel& d = displayPyramid[std::size_t(level)];
    const IRect c = rect.intersected(IRect{0, 0, d.size.width, d.size.height});
    if (c.isEmpty())
        return rect.isEmpty();
    bool whole = c == rect;
    // Pixels without alpha get 255 in the fourth byte as they are copied,
    // which spares the texture a pass of its own over them.
    const uint32_t opaque = textureFormat == TF_XRGB8888 ? 0xFF000000u : 0;
    auto* out = static_cast<uint8_t*>(buffer);
    for (int ty = c.top / 64; ty <= (c.bottom - 1) / 64; ++ty)
        for (int tx = c.left / 64; tx <= (c.right - 1) / 64; ++tx) {
            const IRect q = c.intersected(IRect{tx * 64, ty * 64, tx * 64 + 64, ty * 64 + 64});
            const std::size_t n = std::size_t(ty * d.across + tx);
            const uint32_t* pixels = d.pixels[n];
            const uint32_t value = d.uniform[n];
            for (int y = q.top; y < q.bottom; ++y) {
                // The target is relative to rect, the source to the tile: for a rect starting at
                // column 60, tile 1 begins 4 texels or 16 bytes into the row, and level row 70 is
                // read from tile row 6.
                uint8_t* row = out + std::ptrdiff_t(y - rect.top) * pitch + std::ptrdiff_t(q.left - rect.left) * 4;
                if (d.state[n] & DisplayLevel::kUniform) {
                    const uint32_t v = value | opaque;
                    for (int x = 0; x < q.width(); ++x)
                        std::memcpy(row + 4 * x, &v, 4);
                } else if (pixels && opaque) {
                    CopyOpaqueWords(row, pixels + (y & 63) * 64 + (q.left & 63), std::size_t(q.width()));
                } else if (pixels) {
                    std::memcpy(row, pixels + (y & 63) * 64 + (q.left & 63), std::size_t(q.width()) * 4);
                } else {
                    whole = false;
                }
            }
        }
    return whole;
}

// Buffers go in the order they were queued, not by last use. Uniform tiles hold none and stay. A
// dropped tile returns to kNone and is converted again when next needed.
void cTextureGrid::sCacheEntry::DropOverBudget()
{
    while (heldBytes > displayBudget && !heldOrder.empty()) {
        const auto [level, n] = heldOrder.front();
        heldOrder.pop_front();
        DisplayLevel& d = displayPyramid[std::size_t(level)];
        uint32_t*& pixels = d.pixels[std::size_t(n)];
        // A tile that became uniform since gave its buffer back already.
        if (!pixels)
            continue;
        ReleaseTile(pixels);
        heldBytes -= kTileBytes;
        d.state[std::size_t(n)] = DisplayLevel::kNone;
    }
}

void cTextureGrid::sCacheEntry::ReadPalette(int level, const IRect& rect, void* buffer, int pitch,
                                            const DataPalette& palette)
{
    source->level(level).getPaletteColors(rect, static_cast<uint32_t*>(buffer), unsigned(pitch), palette);
}

bool cTextureGrid::sCacheEntry::ReadPerChannel(int level, const IRect& rect, void* buffer, int pitch)
{
    const DataPyramidLevel& src = source->level(level);
    // Hidden channels stay 0: the buffer is cleared and they are read as
    // fillers. Pixels without alpha are cleared to alpha 255 instead (the
    // read leaves their fourth byte), which spares the texture its own pass.
    const int ps = texelFormat.pixelSize();
    auto* out = static_cast<uint8_t*>(buffer);
    const bool opaque = textureFormat == TF_XRGB8888 && ps == 4 && !texelFormat.contains(kChAlpha);
    if (opaque) {
        const uint32_t black = 0xFF000000u;
        fillPixelRect(out, &black, 4, rect.width(), rect.height(), pitch);
    } else {
        for (int y = 0; y < rect.height(); ++y)
            std::memset(out + std::ptrdiff_t(y) * pitch, 0, std::size_t(rect.width() * ps));
    }
    PixelFormat read = texelFormat;
    if (zeroHiddenRGB)
        read = texelFormat.without(kSetRGB & ~ChannelSet(channels));
    src.getData(rect, buffer, unsigned(pitch), read);
    // Ink channels read as how much ink: shown inverted.
    const ChannelId first = texelFormat.count() ? texelFormat.pair(0).id : 0;
    // The first channel is an ink when a single ink is shown: full ink 255 becomes 0, which is
    // black, and 200 becomes 55. An alpha byte beside it is not changed.
    if (isInk(first))
        for (int y = 0; y < rect.height(); ++y) {
            uint8_t* row = out + std::ptrdiff_t(y) * pitch;
            for (int x = 0; x < rect.width(); ++x)
                row[x * ps] = uint8_t(255 - row[x * ps]);
        }
    return opaque;
}

// Returns false without writing texels for an unsupported entry or a level out of range. opaque,
// which may be null, reports that the fourth bytes already hold 255.
bool cTextureGrid::sCacheEntry::FillTexels(int level, const IRect& rect, void* buffer, int pitch, bool* opaque)
{
    bool written = false;
    if (!opaque)
        opaque = &written;
    *opaque = false;
    if (textureFormat == TF_None || !source || level < 0 || level >= source->levelCount())
        return false;
    switch (mode) {
    case kPalette:
        // Converted on the first fill after Setup and reused from then on. At most 256 entries are
        // converted; the copy gives any others their source values.
        if (paletteDirty && source->palette()) {
            const DataPalette& p = *source->palette();
            displayPalette.count = p.count;
            displayPalette.flags = p.flags;
            displayPalette.entries = p.entries;
            if (processor)
                processor->Process(p.entries.data(), displayPalette.entries.data(),
                                   int(std::min<int64_t>(p.count, 256)));
            paletteDirty = false;
        }
        ReadPalette(level, rect, buffer, pitch, displayPalette);
        return true;
    case kDisplayPlanes:
        // The order matters: refresh so that the tiles exist, copy, and drop last, since dropping
        // earlier could take away a tile of this very rectangle.
        RefreshDisplay(level, rect);
        *opaque = CopyTexels(level, rect, buffer, pitch) && textureFormat == TF_XRGB8888;
        DropOverBudget();
        return true;
    default:
        // An indexed image without a transform uses its palette as stored.
        if (source->palette()) {
            ReadPalette(level, rect, buffer, pitch, *source->palette());
            return true;
        }
        // A set sourceCode goes with four-byte texels, so the step of 4 below fits. RGB is
        // excepted because its values can be shown unconverted.
        if (sourceCode && !processor && colorModelOf(source->level(0).channelSet(kSetColor)) != kSetRGB) {
            // A CMYK or Lab composite that could not be converted: black, never stale bytes.
            auto* out = static_cast<uint8_t*>(buffer);
            for (int y = 0; y < rect.height(); ++y) {
                uint8_t* row = out + std::ptrdiff_t(y) * pitch;
                std::memset(row, 0, std::size_t(rect.width()) * 4);
                for (int x = 0; x < rect.width(); ++x)
                    row[x * 4 + 3] = 255;
            }
            return true;
        }
        *opaque = ReadPerChannel(level, rect, buffer, pitch);
        return true;
    }
}

} // namespace Veltrin::GPU
