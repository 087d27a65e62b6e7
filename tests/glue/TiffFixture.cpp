/*
 * Builds synthetic TIFF images in memory, stores them through libtiff and loads files back for
 * comparison. modeFixture turns a row of kTiffModes into a TiffImage with computed samples,
 * writeTiff stores it in the layout the image names, and readTiff fills a new TiffImage from a
 * file. The samples in memory are interleaved whatever the layout, so only writeTiff rearranges
 * them into tiles or planes. readTiff takes contiguous strips only, so it does not read back the
 * tiled and separate files written here.
 */
#include "TiffFixture.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace Veltrin::Testing {
namespace {

// unique_ptr calls this only for a non-null handle, so a failed open needs no special case, and
// early returns and exceptions still close the file.
struct Closer {
    void operator()(TIFF* t) const { TIFFClose(t); }
};
using TiffPtr = std::unique_ptr<TIFF, Closer>;

// Used for both width and height; TIFF requires tile sides to be multiples of 16.
constexpr std::uint32_t kTile = 32;

} // namespace

// The 8-bit and 16-bit rows between them use all three layouts; the 32-bit rows use strips and
// separate planes. The length is repeated in the header's extern declaration, so both change
// together.
const TiffMode kTiffModes[10] = {
    {"Gray8", 1, PHOTOMETRIC_MINISBLACK, 8, 1, TiffLayout::Strips},
    {"RGB8", 3, PHOTOMETRIC_RGB, 8, 3, TiffLayout::Tiles},
    {"CMYK8", 4, PHOTOMETRIC_SEPARATED, 8, 4, TiffLayout::Separate},
    {"Lab8", 9, PHOTOMETRIC_CIELAB, 8, 3, TiffLayout::Strips},
    {"Gray16", 10, PHOTOMETRIC_MINISBLACK, 16, 1, TiffLayout::Tiles},
    {"RGB48", 11, PHOTOMETRIC_RGB, 16, 3, TiffLayout::Separate},
    {"Lab48", 12, PHOTOMETRIC_CIELAB, 16, 3, TiffLayout::Tiles},
    {"CMYK64", 13, PHOTOMETRIC_SEPARATED, 16, 4, TiffLayout::Strips},
    {"RGB96", 16, PHOTOMETRIC_RGB, 32, 3, TiffLayout::Strips},
    {"Gray32", 17, PHOTOMETRIC_MINISBLACK, 32, 1, TiffLayout::Separate},
};

// The samples depend only on position, plane and mode, so two calls with the same arguments give
// identical images. Extra samples follow the colour planes in each pixel and get values from the
// same formula.
TiffImage modeFixture(const TiffMode& m, std::uint32_t width, std::uint32_t height,
                      std::vector<std::uint16_t> extraSamples, std::vector<unsigned char> icc)
{
    TiffImage s;
    s.width = width;
    s.height = height;
    s.photometric = m.photometric;
    s.bitsPerSample = m.bitsPerSample;
    s.sampleFormat = m.bitsPerSample == 32 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT;
    // Must come before the move below, which empties extraSamples.
    s.samplesPerPixel = std::uint16_t(m.colourPlanes + extraSamples.size());
    s.extraSamples = std::move(extraSamples);
    s.inkSet = m.photometric == PHOTOMETRIC_SEPARATED ? INKSET_CMYK : 0;
    s.layout = m.layout;
    s.icc = std::move(icc);
    const std::size_t bytes = m.bitsPerSample / 8;
    s.samples.resize(std::size_t(width) * height * s.samplesPerPixel * bytes);
    unsigned char* out = s.samples.data();
    for (std::uint32_t y = 0; y < height; ++y)
        for (std::uint32_t x = 0; x < width; ++x)
            for (int p = 0; p < s.samplesPerPixel; ++p, out += bytes) {
                // The plane step of 101 makes neighbouring planes differ. For x = 1, y = 2, p = 1
                // this is 7 + 26 + 101 = 134; 8-bit samples keep the low byte.
                const std::uint32_t v = x * 7 + y * 13 + std::uint32_t(p) * 101;
                if (bytes == 1) {
                    *out = std::uint8_t(v);
                } else if (bytes == 2) {
                    // A value in 0..32768, both ends included, which is then scaled to the file's
                    // 16-bit range. For v = 134, 134 * 251 % 32769 = 865.
                    const std::int32_t h = std::int32_t(v * 251 % 32769);
                    // Only the second and third Lab planes are signed; lightness and extra samples
                    // take the unsigned scale.
                    const bool signedLab = m.photometric == PHOTOMETRIC_CIELAB && p > 0 && p < m.colourPlanes;
                    // Signed: 16384 maps to 0, 865 to -31038, and 32768 would give 32768, so the
                    // clamp makes it 32767. Unsigned: rounded to nearest, 865 gives 1730 and 32768
                    // gives 65535; the largest intermediate sum, 2147467264, still fits 32 bits.
                    const std::uint16_t f =
                        signedLab ? std::uint16_t(std::int16_t(std::clamp(2 * (h - 16384), -32768, 32767)))
                                  : std::uint16_t((std::uint32_t(h) * 65535u + 16384u) / 32768u);
                    std::memcpy(out, &f, 2);
                } else {
                    // The first two columns hold the values outside 0..1, so an image needs a
                    // width of at least 2 to contain both.
                    const float f = x == 0 ? 1.5f : x == 1 ? -0.25f : float(v % 1000) / 1000.0f;
                    std::memcpy(out, &f, 4);
                }
            }
    return s;
}

// The caller must supply width * height * samplesPerPixel samples of bitsPerSample / 8 bytes each,
// since the size of s.samples is not checked. A false return after the open can leave a partial
// file on disk.
bool writeTiff(const std::string& path, const TiffImage& s)
{
    TiffPtr t(TIFFOpen(path.c_str(), "w"));
    if (!t)
        return false;
    TIFF* tif = t.get();
    // All tags are set before the first row or tile, because libtiff fixes the layout once image
    // data is written. The sample count precedes the extra samples, which libtiff checks against
    // it.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, s.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, s.height);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, s.samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, s.bitsPerSample);
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, s.sampleFormat);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, s.photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    if (s.inkSet)
        TIFFSetField(tif, TIFFTAG_INKSET, s.inkSet);
    if (!s.extraSamples.empty())
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, std::uint16_t(s.extraSamples.size()), s.extraSamples.data());
    // TIFFSetField is variadic, so the count is cast to the exact 32-bit type libtiff reads for
    // this tag.
    if (!s.icc.empty())
        TIFFSetField(tif, TIFFTAG_ICCPROFILE, std::uint32_t(s.icc.size()), s.icc.data());
    const bool separate = s.layout == TiffLayout::Separate;
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
    const std::size_t bytes = s.bitsPerSample / 8;
    const std::size_t pixel = bytes * s.samplesPerPixel;
    if (s.layout == TiffLayout::Tiles) {
        TIFFSetField(tif, TIFFTAG_TILEWIDTH, kTile);
        TIFFSetField(tif, TIFFTAG_TILELENGTH, kTile);
        std::vector<unsigned char> tile(kTile * kTile * pixel, 0);
        for (std::uint32_t ty = 0; ty < s.height; ty += kTile)
            for (std::uint32_t tx = 0; tx < s.width; tx += kTile) {
                // Clears the previous tile's pixels, so the padding past the right and bottom
                // edges is zero. In an image 40 wide, the tile at tx = 32 receives only 8 pixels
                // per row.
                std::fill(tile.begin(), tile.end(), 0);
                for (std::uint32_t y = ty; y < std::min(ty + kTile, s.height); ++y)
                    std::memcpy(tile.data() + (y - ty) * kTile * pixel,
                                s.samples.data() + (std::size_t(y) * s.width + tx) * pixel,
                                std::min(kTile, s.width - tx) * pixel);
                if (TIFFWriteTile(tif, tile.data(), tx, ty, 0, 0) < 0)
                    return false;
            }
    } else {
        // With 7 rows per strip, the last strip is usually short: 20 rows make strips of 7, 7 and
        // 6.
        TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 7u);
        const int planes = separate ? s.samplesPerPixel : 1;
        std::vector<unsigned char> row(std::size_t(s.width) * (separate ? bytes : pixel));
        // Planes form the outer loop, so each plane's rows are written in ascending order.
        // Contiguous images make a single pass with p = 0.
        for (int p = 0; p < planes; ++p)
            for (std::uint32_t y = 0; y < s.height; ++y) {
                const unsigned char* src = s.samples.data() + std::size_t(y) * s.width * pixel;
                // Picks one sample out of each interleaved pixel. For RGB48 and plane 1, a pixel
                // is 6 bytes and the sample starts at x * 6 + 2.
                if (separate)
                    for (std::uint32_t x = 0; x < s.width; ++x)
                        std::memcpy(&row[x * bytes], src + x * pixel + p * bytes, bytes);
                else
                    std::memcpy(row.data(), src, row.size());
                if (TIFFWriteScanline(tif, row.data(), y, std::uint16_t(p)) < 0)
                    return false;
            }
    }
    // Flushes explicitly because TIFFClose returns nothing, so an error while writing the
    // remaining data or the directory would otherwise go unnoticed.
    return TIFFFlush(tif) == 1;
}

// The returned layout stays at its default, Strips. Every exception leaves through TiffPtr, which
// closes the file.
TiffImage readTiff(const std::string& path)
{
    TiffPtr t(TIFFOpen(path.c_str(), "r"));
    if (!t)
        throw std::runtime_error("cannot open " + path);
    TIFF* tif = t.get();
    TiffImage s;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &s.width);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &s.height);
    // The Defaulted calls supply the TIFF default for an absent tag; with plain TIFFGetField an
    // absent tag leaves the member's initial value.
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &s.samplesPerPixel);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &s.bitsPerSample);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &s.sampleFormat);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &s.photometric);
    TIFFGetField(tif, TIFFTAG_INKSET, &s.inkSet);
    std::uint16_t count = 0;
    std::uint16_t* extras = nullptr;
    // libtiff owns this array and the profile below, so both are copied before the handle closes.
    if (TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &count, &extras))
        s.extraSamples.assign(extras, extras + count);
    std::uint32_t iccSize = 0;
    const void* icc = nullptr;
    if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccSize, &icc))
        s.icc.assign(static_cast<const unsigned char*>(icc), static_cast<const unsigned char*>(icc) + iccSize);
    std::uint16_t planar = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    // The loop below reads whole interleaved rows, which suits neither tiles nor separate planes.
    if (planar != PLANARCONFIG_CONTIG || TIFFIsTiled(tif))
        throw std::runtime_error("not contiguous strips: " + path);
    const std::size_t rowBytes = std::size_t(s.width) * s.samplesPerPixel * (s.bitsPerSample / 8);
    // TIFFReadScanline writes as many bytes as libtiff computes for a row, so a different size
    // would overrun or misalign the buffer. A 1-bit file stops here, since 1 / 8 gives 0.
    if (TIFFScanlineSize(tif) != tmsize_t(rowBytes))
        throw std::runtime_error("unexpected row size: " + path);
    s.samples.resize(rowBytes * s.height);
    for (std::uint32_t y = 0; y < s.height; ++y)
        if (TIFFReadScanline(tif, s.samples.data() + y * rowBytes, y, 0) < 0)
            throw std::runtime_error("bad row: " + path);
    return s;
}

} // namespace Veltrin::Testing
