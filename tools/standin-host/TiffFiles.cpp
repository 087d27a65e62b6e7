/*
 * Converts images between the host's in-memory sample encodings and TIFF files through libtiff.
 * Both directions meet in one table of modes: the reader finds its row by photometric
 * interpretation and sample size, the writer by image mode. Reading checks the tags, gathers
 * strips or tiles into one interleaved buffer and recodes that buffer in place; writing recodes
 * row by row through a scratch buffer, so the caller's pixels stay unchanged. Colour planes come
 * first in a pixel, then transparency, then the layer mask, and the two extras use the plain
 * coding. Failures surface as std::runtime_error.
 */
#include "TiffFiles.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Veltrin::StandinHost {
namespace {

// How the file stores one plane relative to the host's encoding.
enum class Coding { Plain, Inverted, SignedLab };

// One supported pairing of a host image mode with a TIFF layout. colourPlanes leaves out
// transparency and the layer mask, and bytes is the size of one sample, so a 16-bit CMYK pixel
// without extras takes 4 * 2 = 8 bytes.
struct TiffMode {
    std::int16_t imageMode;
    std::uint16_t photometric;
    int colourPlanes;
    int bytes;
};

// Each image mode and each pair of photometric and bytes occurs once, so both lookups have a
// single answer; a new row must keep that. There is no 4-byte row for CMYK or Lab, which is how
// 32-bit files of those kinds come to be rejected.
constexpr TiffMode kModes[] = {
    {1, PHOTOMETRIC_MINISBLACK, 1, 1},  {3, PHOTOMETRIC_RGB, 3, 1},         {4, PHOTOMETRIC_SEPARATED, 4, 1},
    {9, PHOTOMETRIC_CIELAB, 3, 1},      {10, PHOTOMETRIC_MINISBLACK, 1, 2}, {11, PHOTOMETRIC_RGB, 3, 2},
    {12, PHOTOMETRIC_CIELAB, 3, 2},     {13, PHOTOMETRIC_SEPARATED, 4, 2},  {16, PHOTOMETRIC_RGB, 3, 4},
    {17, PHOTOMETRIC_MINISBLACK, 1, 4},
};

// Lookup for writing. Null means the mode has no TIFF form, and writeTiffFile turns that into an
// exception.
const TiffMode* modeOf(std::int16_t imageMode)
{
    for (const TiffMode& m : kModes)
        if (m.imageMode == imageMode)
            return &m;
    return nullptr;
}

// Lookup for reading. The table has no row for PHOTOMETRIC_MINISWHITE, so the caller has to pass
// PHOTOMETRIC_MINISBLACK in its place.
const TiffMode* modeOf(std::uint16_t photometric, int bytes)
{
    for (const TiffMode& m : kModes)
        if (m.photometric == photometric && m.bytes == bytes)
            return &m;
    return nullptr;
}

// Picks the recoding of a colour plane from the file's photometric value. In Lab, plane 0 (L) is
// unsigned and stays plain, while planes 1 and 2 are signed. Callers ask for colour planes only;
// asking for a Lab file's alpha plane would wrongly give SignedLab.
Coding colourCoding(std::uint16_t photometric, int plane)
{
    if (photometric == PHOTOMETRIC_SEPARATED || photometric == PHOTOMETRIC_MINISWHITE)
        return Coding::Inverted;
    if (photometric == PHOTOMETRIC_CIELAB && plane > 0)
        return Coding::SignedLab;
    return Coding::Plain;
}

// 16-bit file samples (0..65535) and the host's (0..32768), rounded to the
// nearest so that every host value comes back from its file value.
std::uint16_t toHost16(std::uint16_t f) { return std::uint16_t((std::uint32_t(f) * 32768u + 32767u) / 65535u); }
// Inverse of toHost16 on 0..32768; larger input is clamped first. 16384 becomes (16384 * 65535 +
// 16384) / 32768 = 32768, and toHost16 brings that back to 16384. The largest product, 32768 *
// 65535 plus the rounding term, still fits in 32 bits.
std::uint16_t toFile16(std::uint16_t h)
{
    return std::uint16_t((std::uint32_t(std::min<std::uint16_t>(h, 32768)) * 65535u + 16384u) / 32768u);
}

// Recodes one sample in place. Float samples change only when inverted, so a plain 32-bit sample
// passes through untouched.
void fileToHost(unsigned char* s, int bytes, Coding c)
{
    if (bytes == 1) {
        // Signed 8-bit a/b: -128..127 becomes 0..255 with 128 neutral.
        *s = c == Coding::Inverted ? std::uint8_t(255 - *s) : c == Coding::SignedLab ? std::uint8_t(*s ^ 0x80) : *s;
    } else if (bytes == 2) {
        // The sample is copied through a local because s is a byte pointer with no promise of
        // alignment. In the Lab branch the + 1 lets the top value survive: host 32768 is stored as
        // 32767, and (32767 + 1) >> 1 = 16384 leads back to 32768. Odd file values round upwards,
        // so -3 gives -1 and the host value 16383.
        std::uint16_t v;
        std::memcpy(&v, s, 2);
        if (c == Coding::Plain)
            v = toHost16(v);
        else if (c == Coding::Inverted)
            v = std::uint16_t(32768 - toHost16(v));
        // a/b in 1/256 units; the host's in 1/128 units around 16384 (floor of half).
        else
            v = std::uint16_t(16384 + ((std::int32_t(std::int16_t(v)) + 1) >> 1));
        std::memcpy(s, &v, 2);
    } else if (c == Coding::Inverted) {
        // Reached for PHOTOMETRIC_MINISWHITE floats, since the mode table admits no 32-bit CMYK.
        float v;
        std::memcpy(&v, s, 4);
        v = 1.0f - v;
        std::memcpy(s, &v, 4);
    }
}

// Inverse of fileToHost, from one buffer to another so that the host's image can stay const.
void hostToFile(const unsigned char* h, unsigned char* s, int bytes, Coding c)
{
    if (bytes == 1) {
        *s = c == Coding::Inverted ? std::uint8_t(255 - *h) : c == Coding::SignedLab ? std::uint8_t(*h ^ 0x80) : *h;
    } else if (bytes == 2) {
        std::uint16_t v;
        std::memcpy(&v, h, 2);
        // Values above 32768 are cut before the inversion, because 32768 - v would otherwise go
        // negative and wrap to a large unsigned number. For a and b the clamp further down matters
        // at the top end: 2 * (32768 - 16384) = 32768 does not fit a signed 16-bit sample and is
        // stored as 32767.
        v = std::min<std::uint16_t>(v, 32768);
        if (c == Coding::Plain)
            v = toFile16(v);
        else if (c == Coding::Inverted)
            v = toFile16(std::uint16_t(32768 - v));
        else
            v = std::uint16_t(std::int16_t(std::clamp(2 * (std::int32_t(v) - 16384), -32768, 32767)));
        std::memcpy(s, &v, 2);
    } else {
        float v;
        std::memcpy(&v, h, 4);
        if (c == Coding::Inverted)
            v = 1.0f - v;
        std::memcpy(s, &v, 4);
    }
}

// One open TIFF file whose libtiff errors become the text of the exception.
class Tiff {
public:
    // The handlers receive this object's address and may already run inside TIFFOpenExt, which is
    // why the text of a failed open can appear in the exception. That stored address is also why
    // the class must not be copied. A single libtiff allocation is limited to 1 GiB. The options
    // are freed before fail can throw, as the destructor does not run for a constructor that
    // throws.
    Tiff(const std::string& path, const char* mode) : path_(path)
    {
        TIFFOpenOptions* o = TIFFOpenOptionsAlloc();
        TIFFOpenOptionsSetErrorHandlerExtR(o, &Tiff::onError, this);
        TIFFOpenOptionsSetWarningHandlerExtR(o, &Tiff::onWarning, this);
        TIFFOpenOptionsSetMaxSingleMemAlloc(o, tmsize_t(1) << 30);
        tif_ = TIFFOpenExt(path.c_str(), mode, o);
        TIFFOpenOptionsFree(o);
        if (!tif_)
            fail("cannot open the TIFF file");
    }
    ~Tiff()
    {
        if (tif_)
            TIFFClose(tif_);
    }
    Tiff(const Tiff&) = delete;
    Tiff& operator=(const Tiff&) = delete;

    TIFF* get() const { return tif_; }
    // Joins the path, the caller's description and the first libtiff message, if there was one.
    [[noreturn]] void fail(const std::string& what) const
    {
        throw std::runtime_error("stand-in host: " + path_ + ": " + what +
                                 (error_.empty() ? "" : " (" + error_ + ")"));
    }
    // Writes what is pending and closes; throws when that fails.
    void close()
    {
        // The result of the flush is kept until the handle is closed and cleared; throwing with
        // tif_ still set would make the destructor close it a second time. After this call get()
        // returns null.
        const bool ok = TIFFFlush(tif_) == 1;
        TIFFClose(tif_);
        tif_ = nullptr;
        if (!ok)
            fail("cannot write the TIFF file");
    }

private:
    // Keeps the first message, since later ones tend to be consequences of it. Text beyond 511
    // characters is cut by vsnprintf. Returning 1 tells libtiff that the message is dealt with, so
    // it does not go on to the global handler.
    static int onError(TIFF*, void* self, const char* module, const char* fmt, va_list ap)
    {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        auto* t = static_cast<Tiff*>(self);
        if (t->error_.empty())
            t->error_ = (module ? std::string(module) + ": " : std::string()) + text;
        return 1;
    }
    static int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

    std::string path_, error_;
    TIFF* tif_ = nullptr;
};

// Reads every sample into `raw`, interleaved and in this machine's byte
// order, from strips or tiles, stored contiguously or plane by plane.
void readSamples(const Tiff& t, unsigned char* raw, std::uint32_t w, std::uint32_t h, int spp, int bytes,
                 bool separate)
{
    // raw must hold w * h * spp * bytes bytes. With separate planes the outer loops run once per
    // plane and a stored unit is one sample; with contiguous data they run once and a unit is a
    // whole pixel.
    TIFF* tif = t.get();
    const std::size_t pixelBytes = std::size_t(spp) * std::size_t(bytes);
    const int stored = separate ? spp : 1;
    const std::size_t storedBytes = separate ? std::size_t(bytes) : pixelBytes;
    // Copies n stored units of row y, starting at column x0, to their place in raw. For separate
    // 16-bit RGB, 100 pixels wide, the plane 1 sample at x = 3, y = 2 goes to (2 * 100 + 3) * 6 +
    // 2 = byte 1220. Contiguous rows already have the target layout and are copied in one piece.
    auto place = [&](const unsigned char* src, std::uint32_t x0, std::uint32_t y, std::uint32_t n, int s) {
        unsigned char* dst = raw + (std::size_t(y) * w + x0) * pixelBytes + (separate ? std::size_t(s) * bytes : 0);
        if (!separate) {
            std::memcpy(dst, src, n * pixelBytes);
            return;
        }
        for (std::uint32_t i = 0; i < n; ++i)
            std::memcpy(dst + i * pixelBytes, src + i * storedBytes, storedBytes);
    };
    if (TIFFIsTiled(tif)) {
        std::uint32_t tw = 0, th = 0;
        TIFFGetField(tif, TIFFTAG_TILEWIDTH, &tw);
        TIFFGetField(tif, TIFFTAG_TILELENGTH, &th);
        // The copy below steps through the buffer by tw * storedBytes, so a tile that libtiff
        // reports as smaller than that would be read past its end. The product is formed in 64
        // bits to keep large tile sizes from wrapping.
        const tmsize_t tileSize = TIFFTileSize(tif);
        if (tw == 0 || th == 0 || tileSize <= 0 || std::uint64_t(tw) * th * storedBytes > std::uint64_t(tileSize))
            t.fail("inconsistent tile size");
        std::vector<unsigned char> buf(static_cast<std::size_t>(tileSize));
        for (int s = 0; s < stored; ++s)
            for (std::uint32_t ty = 0; ty < h; ty += th)
                for (std::uint32_t tx = 0; tx < w; tx += tw) {
                    if (TIFFReadTile(tif, buf.data(), tx, ty, 0, std::uint16_t(s)) < 0)
                        t.fail("cannot read a tile");
                    // Tiles at the right and bottom edges are stored full size with padding. For a
                    // width of 600 and tiles of 256 the last tile starts at 512 and just 88 of its
                    // columns are copied, though its rows are still 256 apart.
                    for (std::uint32_t y = 0; y < std::min(th, h - ty); ++y)
                        place(buf.data() + std::size_t(y) * tw * storedBytes, tx, ty + y, std::min(tw, w - tx), s);
                }
    } else {
        // Same guard for strips: place reads w stored units from the buffer, so a row must be at
        // least that long.
        const tmsize_t lineSize = TIFFScanlineSize(tif);
        if (lineSize <= 0 || std::uint64_t(w) * storedBytes > std::uint64_t(lineSize))
            t.fail("inconsistent row size");
        std::vector<unsigned char> buf(static_cast<std::size_t>(lineSize));
        // Rows are read in ascending order within a plane, which suits compressed strips, where a
        // row can be decoded only after those before it.
        for (int s = 0; s < stored; ++s)
            for (std::uint32_t y = 0; y < h; ++y) {
                if (TIFFReadScanline(tif, buf.data(), y, std::uint16_t(s)) < 0)
                    t.fail("cannot read row " + std::to_string(y));
                place(buf.data(), 0, y, w, s);
            }
    }
}

} // namespace

// Compares the byte order mark and version number in either byte order. The patterns contain zero
// bytes, hence memcmp over four bytes. A file that cannot be opened or is shorter than that gives
// false.
bool isTiffFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4))
        return false;
    return std::memcmp(magic, "II*\0", 4) == 0 || std::memcmp(magic, "MM\0*", 4) == 0 ||
           std::memcmp(magic, "II+\0", 4) == 0 || std::memcmp(magic, "MM\0+", 4) == 0;
}

FileImage readTiffFile(const std::string& path)
{
    // Read, not mapped: a mapped file's pages count as the host's own memory
    // until it is closed, on top of the pixels read out of them.
    Tiff t(path, "rm");
    TIFF* tif = t.get();
    std::uint32_t width = 0, height = 0;
    // These initial values stand when a tag has no value. A file without a bits-per-sample tag
    // counts as 1 bit and is refused below as unsupported.
    std::uint16_t spp = 1, bps = 1, format = SAMPLEFORMAT_UINT, photometric = 0, planar = PLANARCONFIG_CONTIG;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        t.fail("no image size");
    if (!TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric))
        t.fail("no photometric interpretation");
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLEFORMAT, &format);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    if (const std::string problem = imageSizeProblem(width, height, 1, 1); !problem.empty())
        t.fail(problem);
    // Sample size and format are checked together, so 16-bit signed or half-float data is refused
    // instead of being misread as unsigned.
    int bytes = 0;
    if (bps == 8 && format == SAMPLEFORMAT_UINT)
        bytes = 1;
    else if (bps == 16 && format == SAMPLEFORMAT_UINT)
        bytes = 2;
    else if (bps == 32 && format == SAMPLEFORMAT_IEEEFP)
        bytes = 4;
    else
        t.fail("unsupported samples: " + std::to_string(bps) + " bits, sample format " + std::to_string(format));
    if (photometric == PHOTOMETRIC_SEPARATED) {
        std::uint16_t inkset = INKSET_CMYK;
        TIFFGetFieldDefaulted(tif, TIFFTAG_INKSET, &inkset);
        if (inkset != INKSET_CMYK)
            t.fail("only CMYK separations are supported");
    }
    // White-is-zero gray borrows the black-is-zero row. The variable photometric keeps its own
    // value, so colourCoding still chooses Inverted and the host gets ordinary gray.
    const TiffMode* mode =
        modeOf(photometric == PHOTOMETRIC_MINISWHITE ? std::uint16_t(PHOTOMETRIC_MINISBLACK) : photometric, bytes);
    if (!mode)
        t.fail("unsupported photometric interpretation " + std::to_string(photometric) + " with " +
               std::to_string(bps) + "-bit samples");
    if (spp < mode->colourPlanes)
        t.fail("too few samples per pixel: " + std::to_string(spp));

    FileImage f;
    f.imageMode = mode->imageMode;
    // The extras must come as transparency, then mask, either of which may be absent. RGB with 5
    // samples marked unassociated and unspecified sets both flags; RGB with 4 samples and no
    // extra-samples tag counts as having a mask, because an untyped extra is taken as unspecified.
    // Whatever is left over after the two steps is refused.
    const int extras = spp - mode->colourPlanes;
    std::uint16_t extraCount = 0;
    std::uint16_t* extraTypes = nullptr;
    TIFFGetField(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extraTypes);
    auto extraType = [&](int i) { return i < extraCount && extraTypes ? extraTypes[i] : EXTRASAMPLE_UNSPECIFIED; };
    int next = 0;
    if (next < extras && extraType(next) == EXTRASAMPLE_ASSOCALPHA)
        t.fail("associated (premultiplied) alpha is not supported");
    if (next < extras && extraType(next) == EXTRASAMPLE_UNASSALPHA) {
        f.transparency = true;
        ++next;
    }
    if (next < extras && extraType(next) == EXTRASAMPLE_UNSPECIFIED) {
        f.layerMask = true;
        ++next;
    }
    if (next < extras)
        t.fail("extra samples beyond transparency and a layer mask are not supported");

    // The size is checked again now that samples per pixel and bytes are known, before the buffer
    // is allocated.
    if (const std::string problem = imageSizeProblem(width, height, spp, std::uint64_t(bytes)); !problem.empty())
        t.fail(problem);
    const std::uint64_t total = std::uint64_t(width) * height * spp * std::uint64_t(bytes);
    HostImage& img = f.image;
    img.width = std::int32_t(width);
    img.height = std::int32_t(height);
    img.planes = spp;
    img.bytesPerSample = bytes;
    img.pixels.resize(static_cast<std::size_t>(total));
    readSamples(t, img.pixels.data(), width, height, spp, bytes, planar == PLANARCONFIG_SEPARATE);

    // Value-initialised entries are Coding::Plain because that enumerator comes first. The extra
    // planes rely on this, as the loop fills in the colour planes alone.
    Coding codings[8] = {}; // at most 4 colour planes and 2 extra ones
    for (int p = 0; p < mode->colourPlanes; ++p)
        codings[p] = colourCoding(photometric, p);
    const std::size_t pixels = std::size_t(width) * height;
    unsigned char* s = img.pixels.data();
    for (std::size_t i = 0; i < pixels; ++i)
        for (int p = 0; p < spp; ++p, s += bytes)
            fileToHost(s, bytes, codings[p]);

    // The profile pointer refers to memory owned by libtiff, so the bytes are copied while the
    // file is still open. A file without a profile leaves iccProfile empty.
    std::uint32_t iccSize = 0;
    const void* icc = nullptr;
    if (TIFFGetField(tif, TIFFTAG_ICCPROFILE, &iccSize, &icc) && icc && iccSize > 0) {
        const auto* b = static_cast<const unsigned char*>(icc);
        f.iccProfile.assign(b, b + iccSize);
    }
    return f;
}

namespace {

// Expects an image that writeTiffFile has already checked against mode; the row pointer arithmetic
// depends on it.
void writeImage(Tiff& t, const FileImage& f, const TiffMode& mode)
{
    TIFF* tif = t.get();
    const HostImage& img = f.image;
    const int spp = img.planes;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, std::uint32_t(img.width));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, std::uint32_t(img.height));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, mode.bytes * 8);
    TIFFSetField(tif, TIFFTAG_SAMPLEFORMAT, mode.bytes == 4 ? SAMPLEFORMAT_IEEEFP : SAMPLEFORMAT_UINT);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, mode.photometric);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    if (mode.photometric == PHOTOMETRIC_SEPARATED)
        TIFFSetField(tif, TIFFTAG_INKSET, INKSET_CMYK);
    // Transparency goes before the mask, the order in which readTiffFile looks for them and in
    // which the planes lie in the pixels.
    std::uint16_t extras[2];
    std::uint16_t extraCount = 0;
    if (f.transparency)
        extras[extraCount++] = EXTRASAMPLE_UNASSALPHA;
    if (f.layerMask)
        extras[extraCount++] = EXTRASAMPLE_UNSPECIFIED;
    if (extraCount)
        TIFFSetField(tif, TIFFTAG_EXTRASAMPLES, extraCount, extras);
    if (!f.iccProfile.empty())
        TIFFSetField(tif, TIFFTAG_ICCPROFILE, std::uint32_t(f.iccProfile.size()), f.iccProfile.data());
    // The default strip size is worked out from the length of a row, so width, samples per pixel
    // and bits per sample must be set before this.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));

    Coding codings[8] = {};
    for (int p = 0; p < mode.colourPlanes; ++p)
        codings[p] = colourCoding(mode.photometric, p);
    const std::size_t rowBytes = std::size_t(img.width) * spp * mode.bytes;
    std::vector<unsigned char> row(rowBytes);
    for (std::int32_t y = 0; y < img.height; ++y) {
        const unsigned char* h = img.pixels.data() + std::size_t(y) * rowBytes;
        unsigned char* s = row.data();
        for (std::int32_t x = 0; x < img.width; ++x)
            for (int p = 0; p < spp; ++p, h += mode.bytes, s += mode.bytes)
                hostToFile(h, s, mode.bytes, codings[p]);
        if (TIFFWriteScanline(tif, row.data(), std::uint32_t(y), 0) < 0)
            t.fail("cannot write row " + std::to_string(y));
    }
}

} // namespace

void writeTiffFile(const std::string& path, const FileImage& f)
{
    const TiffMode* mode = modeOf(f.imageMode);
    if (!mode)
        throw std::runtime_error("stand-in host: no TIFF form for image mode " + std::to_string(f.imageMode));
    // The plane count must equal the colour planes plus the flagged extras, and the buffer must
    // have exactly the matching size. For 8-bit RGB with transparency at 100 x 50 that is 4 planes
    // and 20000 bytes.
    const HostImage& img = f.image;
    const int planes = mode->colourPlanes + (f.transparency ? 1 : 0) + (f.layerMask ? 1 : 0);
    if (img.width <= 0 || img.height <= 0 || img.planes != planes || img.bytesPerSample != mode->bytes ||
        img.pixels.size() !=
            std::size_t(img.width) * std::size_t(img.height) * std::size_t(planes) * std::size_t(mode->bytes))
        throw std::runtime_error("stand-in host: the image does not match image mode " + std::to_string(f.imageMode));
    // Classic TIFF offsets end at 4 GiB; larger images need BigTIFF.
    const bool big = img.pixels.size() > (std::size_t(0xF0000000u));
    // The threshold for BigTIFF, 3.75 GiB of uncompressed pixels, leaves 256 MiB below the classic
    // limit for tags and for data that LZW enlarges. On an exception the Tiff object is destroyed
    // before the handler runs, so the file is closed by the time it is removed.
    try {
        Tiff t(path, big ? "w8" : "w");
        writeImage(t, f, *mode);
        t.close();
    } catch (...) {
        std::remove(path.c_str()); // no half-written image stays behind
        throw;
    }
}

} // namespace Veltrin::StandinHost
