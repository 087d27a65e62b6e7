#include "gpu/DisplayConversion.h"

#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "cmm/WhitePoints.h"
#include "cmm/XFormManager.h"
#include "datastorage/ConvertSamples.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PlaneColorConversion.h"
#include "gpu/Log.h"
#include "gpu/TextureFormat.h"

#include <cmath>
#include <cstring>
#include <map>

namespace Veltrin::GPU {

using namespace DataStorage;

namespace {

constexpr ChannelSet kNonColour =
    channelBit(kChAlpha) | channelBit(kChMask) | channelBit(kChSelection) | channelBit(kChExtra) | channelBit(kChVMask);

int bitCount(ChannelSet s) { return __builtin_popcount(s); }

ChannelId firstId(ChannelSet s) { return s ? ChannelId(__builtin_ctz(s)) : 0; }

bool isInk(ChannelId id) { return id >= kChCyan && id <= kChBlack; }

// The profile a composite's pixels are read in: its own, else the working
// profile of its colour model (CMYK and Lab only: an RGB image without a
// profile is shown as it is).
CMM::cProfile::ptr_t sourceProfileOf(const DataPyramid& pyramid, ChannelSet colour)
{
    if (pyramid.profile()) return CMM::ToProfile(pyramid.profile());
    const int kind = colour == kSetCMYK ? 3 : (colour == kSetLab ? 4 : 0);
    if (!kind) return {};
    auto* manager = cManagerCMM_Profile::instance();
    return manager ? manager->GetProfile(manager->WorkingProfileName(kind)) : CMM::cProfile::ptr_t();
}

// CMYK and Lab have no display form without a transform: without a monitor
// profile they go to sRGB.
CMM::cProfile::ptr_t displayProfileOf(const CMM::cProfile::ptr_t* monitor, ChannelSet colour)
{
    if (monitor && *monitor) return *monitor;
    if (colour != kSetCMYK && colour != kSetLab) return {};
    auto* manager = cManagerCMM_Profile::instance();
    return manager ? manager->GetProfile(QStringLiteral("*sRGB")) : CMM::cProfile::ptr_t();
}

// The encoded neutral (L 50, a 0, b 0) of a Lab sample type.
void labNeutral(ChannelType type, ChannelId id, uint8_t* out)
{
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

}  // namespace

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
        mode = kDirect;
        displayPyramid.clear();
        heldOrder.clear();
        heldBytes = 0;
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
    if (bitCount(set & kNonColour) >= 2) {
        all = all.without(set & kNonColour).compacted();
        set = all.channelSet();
    }
    const ChannelSet colour = set & kSetColor;
    const ChannelSet shown = ChannelSet(channels) & kSetColor;
    const bool alpha = set & channelBit(kChAlpha);
    sourceFormat = all;
    if (colour != shown) sourceFormat = all.without(colour & ~shown);

    const auto withAlpha = [&](ChannelId id) {
        ChannelId ids[2] = {id, kChAlpha};
        return PixelFormat(ids, alpha ? 2 : 1, kTypeU8);
    };
    const ChannelSet model = colorModelOf(colour);
    if (model == kSetGray) {
        textureFormat = alpha ? TF_LuminanceAlpha8 : TF_Luminance8;
        texelFormat = withAlpha(kChGray);
    } else if (model == kSetRGB || model == kSetCMYK || model == kSetLab) {
        if (bitCount(shown & model) == 1) {
            textureFormat = alpha ? TF_LuminanceAlpha8 : TF_Luminance8;
            texelFormat = withAlpha(firstId(shown & model));
        } else if (bitCount(shown & model) >= 2) {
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
        sourceCode = displayCode = kDisplayBGRA;
    } else if (!colour && bitCount(set & kNonColour) == 1 && (ChannelSet(channels) & set & kNonColour)) {
        textureFormat = TF_Alpha8;
        texelFormat = PixelFormat(set & kNonColour, kTypeU8);
    }
    if (textureFormat == TF_None) {
        unsupported();
        return;
    }

    // Colour transform.
    transform = {};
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
    if (!transform) processor = {};
    else if (transform != previous || !processor) processor = MakeDisplayProcessing(transform);

    if (processor && !source->palette()) {
        mode = kDisplayPlanes;
        const bool reuse = !displayPyramid.empty() && displayPyramid[0].plane.size() == l0.size() &&
                           displayPyramid[0].plane.channelSet() == planeFormat.channelSet() &&
                           int(displayPyramid.size()) == source->levelCount();
        if (!reuse) {
            displayPyramid.clear();
            heldOrder.clear();
            heldBytes = 0;
            displayPyramid.resize(std::size_t(source->levelCount()));
            for (int i = 0; i < source->levelCount(); ++i) {
                DisplayLevel& d = displayPyramid[std::size_t(i)];
                d.plane = PixelPlane(planeFormat, source->level(i).size());
                d.held.assign(std::size_t(d.plane.tilesAcross()) * std::size_t(d.plane.tilesDown()), 0);
            }
        }
        for (int i = 0; i < int(displayPyramid.size()); ++i) {
            DisplayLevel& d = displayPyramid[std::size_t(i)];
            d.dirty = IRegion(d.plane.rect());
        }
    } else if (processor) {
        mode = kPalette;
        paletteDirty = true;
        displayPyramid.clear();
        heldOrder.clear();
        heldBytes = 0;
    } else {
        mode = kDirect;
        displayPyramid.clear();
        heldOrder.clear();
        heldBytes = 0;
        zeroHiddenRGB = model == kSetRGB && (shown & kSetRGB) != kSetRGB &&
                        (textureFormat == TF_XRGB8888 || textureFormat == TF_ARGB8888);
        paletteDirty = bool(source->palette());
    }
}

void cTextureGrid::sCacheEntry::MarkDisplayDirty(const IRegion& level0)
{
    for (int i = 0; i < int(displayPyramid.size()); ++i) {
        DisplayLevel& d = displayPyramid[std::size_t(i)];
        const int f = 1 << i;
        for (const IRect& r : level0.rects()) {
            const IRect s{int(std::floor(double(r.left) / f)), int(std::floor(double(r.top) / f)),
                          int(std::ceil(double(r.right) / f)), int(std::ceil(double(r.bottom) / f))};
            const IRect c = s.intersected(d.plane.rect());
            if (!c.isEmpty()) d.dirty.add(c);
        }
    }
}

void cTextureGrid::sCacheEntry::SetTransaction(int t)
{
    if (t == entryTransaction) return;
    entryTransaction = t;
    if (mode == kDisplayPlanes && source) MarkDisplayDirty(source->pending());
}

void cTextureGrid::sCacheEntry::RefreshDisplay(int level, const IRect& rect)
{
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    const IRegion todo = d.dirty.intersected(rect);
    if (todo.isEmpty()) return;
    const DataPyramidLevel& src = source->level(level);
    const ChannelSet shown = ChannelSet(channels);
    const ChannelSet colour = sourceFormat.channelSet() & kSetColor;
    const bool lab = colorModelOf(src.channelSet(kSetColor)) == kSetLab;
    // Hidden colour channels read as 0 (Lab: the neutral grey).
    std::map<ChannelId, DataChannel::ptr_t> constants;
    const auto channelOf = [&](ChannelId id, const IRect& piece) -> DataChannel::ptr_t {
        if (!src.hasChannel(id)) return {};
        if (id >= 1 && id <= 12 && !(shown & channelBit(id)) && !(colour & channelBit(id))) {
            auto it = constants.find(id);
            if (it == constants.end()) {
                const ChannelType type = src.channelType(id);
                DataChannel::ptr_t c(new DataChannel(src.size(), type));
                uint8_t value[8] = {};
                if (lab) labNeutral(type, id, value);
                c->fill(src.rect(), value);
                it = constants.emplace(id, c).first;
            }
            return it->second;
        }
        src.update(piece, id);
        return src.channelRef(id);
    };
    PixelPlane& plane = d.plane;
    for (const IRect& r : todo.rects()) {
        convertTiles(src.rect(), channelOf, plane.rect(),
                     [&](ChannelId id, const IRect&) { return plane.writableChannel(id); }, *processor, r,
                     IPoint{r.left, r.top});
        convertedPixels += (long long)r.width() * r.height();
        HoldConverted(level, r);
    }
    for (const IRect& r : todo.rects()) d.dirty.subtract(r);
}

void cTextureGrid::sCacheEntry::HoldConverted(int level, const IRect& rect)
{
    DisplayLevel& d = displayPyramid[std::size_t(level)];
    const long long tileBytes = (long long)kTileElements * planeFormat.pixelSize();
    const int across = d.plane.tilesAcross();
    for (int ty = rect.top / 64; ty < (rect.bottom + 63) / 64; ++ty)
        for (int tx = rect.left / 64; tx < (rect.right + 63) / 64; ++tx) {
            const int n = ty * across + tx;
            if (d.held[std::size_t(n)]) continue;
            d.held[std::size_t(n)] = 1;
            heldOrder.emplace_back(level, n);
            heldBytes += tileBytes;
        }
}

void cTextureGrid::sCacheEntry::DropOverBudget()
{
    if (heldBytes <= displayBudget) return;
    const long long tileBytes = (long long)kTileElements * planeFormat.pixelSize();
    const uint8_t zero[8] = {};
    while (heldBytes > displayBudget && !heldOrder.empty()) {
        const auto [level, n] = heldOrder.front();
        heldOrder.pop_front();
        DisplayLevel& d = displayPyramid[std::size_t(level)];
        d.held[std::size_t(n)] = 0;
        heldBytes -= tileBytes;
        const int across = d.plane.tilesAcross();
        const IRect tile = IRect{n % across * 64, n / across * 64, n % across * 64 + 64, n / across * 64 + 64}
                               .intersected(d.plane.rect());
        for (int k = 0; k < planeFormat.count(); ++k) {
            const ChannelId id = planeFormat.pair(k).id;
            if (d.plane.hasChannel(id)) d.plane.writableChannel(id)->setTileValue(n, zero);
        }
        d.dirty.add(tile);
    }
}

void cTextureGrid::sCacheEntry::ReadPalette(int level, const IRect& rect, void* buffer, int pitch,
                                            const DataPalette& palette)
{
    source->level(level).getPaletteColors(rect, static_cast<uint32_t*>(buffer), unsigned(pitch), palette);
}

void cTextureGrid::sCacheEntry::ReadPerChannel(int level, const IRect& rect, void* buffer, int pitch)
{
    const DataPyramidLevel& src = source->level(level);
    // Hidden channels stay 0: the buffer is cleared and they are read as fillers.
    const int ps = texelFormat.pixelSize();
    auto* out = static_cast<uint8_t*>(buffer);
    for (int y = 0; y < rect.height(); ++y) std::memset(out + std::ptrdiff_t(y) * pitch, 0, std::size_t(rect.width() * ps));
    PixelFormat read = texelFormat;
    if (zeroHiddenRGB) read = texelFormat.without(kSetRGB & ~ChannelSet(channels));
    src.getData(rect, buffer, unsigned(pitch), read);
    // Ink channels read as how much ink: shown inverted.
    const ChannelId first = texelFormat.count() ? texelFormat.pair(0).id : 0;
    if (isInk(first))
        for (int y = 0; y < rect.height(); ++y) {
            uint8_t* row = out + std::ptrdiff_t(y) * pitch;
            for (int x = 0; x < rect.width(); ++x) row[x * ps] = uint8_t(255 - row[x * ps]);
        }
}

bool cTextureGrid::sCacheEntry::FillTexels(int level, const IRect& rect, void* buffer, int pitch)
{
    if (textureFormat == TF_None || !source || level < 0 || level >= source->levelCount()) return false;
    switch (mode) {
    case kPalette:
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
        RefreshDisplay(level, rect);
        tGetData(displayPyramid[std::size_t(level)].plane, rect, buffer, unsigned(pitch), texelFormat);
        DropOverBudget();
        return true;
    default:
        if (source->palette()) {
            ReadPalette(level, rect, buffer, pitch, *source->palette());
            return true;
        }
        if (sourceCode && !processor && colorModelOf(source->level(0).channelSet(kSetColor)) != kSetRGB) {
            // A CMYK or Lab composite that could not be converted: black, never stale bytes.
            auto* out = static_cast<uint8_t*>(buffer);
            for (int y = 0; y < rect.height(); ++y) {
                uint8_t* row = out + std::ptrdiff_t(y) * pitch;
                std::memset(row, 0, std::size_t(rect.width()) * 4);
                for (int x = 0; x < rect.width(); ++x) row[x * 4 + 3] = 255;
            }
            return true;
        }
        ReadPerChannel(level, rect, buffer, pitch);
        return true;
    }
}

}  // namespace Veltrin::GPU
