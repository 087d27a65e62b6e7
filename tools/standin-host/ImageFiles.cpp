/*
 * Moves images between files and the planes of a HostImage, sending TIFF files to their own reader
 * and writer and the rest through QImage. readQtImage checks the size the header claims, decodes,
 * picks a host mode from the image's depth, grayness and alpha, and copies sample by sample;
 * writeQtImage does the reverse for the modes Qt can hold. Samples of 16 bits run from 0 to 32768
 * in the host and from 0 to 65535 in Qt, so both directions rescale them. Failures are thrown as
 * std::runtime_error.
 */
#include "ImageFiles.h"

#include "TiffFiles.h"

#include <QColorSpace>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace Veltrin::StandinHost {
namespace {

FileImage readQtImage(const std::string& path)
{
    // The header's claim is checked before the image is decoded into memory,
    // at the most the decoded image can take: four 16-bit samples a pixel
    // for the deep formats, four bytes for the rest.
    QImageReader reader(QString::fromStdString(path));
    // Comes from the header without decoding. A format that cannot tell its size gives an invalid
    // one, and the check is then skipped.
    const QSize claimed = reader.size();
    if (claimed.isValid()) {
        const QImage::Format format = reader.imageFormat();
        const bool deep = format == QImage::Format_RGBA64 || format == QImage::Format_RGBX64 ||
                          format == QImage::Format_RGBA64_Premultiplied || format == QImage::Format_Grayscale16;
        // Four samples are assumed whatever the file holds. 30000 x 30000 pixels pass at one byte
        // a sample (3.6 billion bytes) but not at two (7.2 billion).
        const std::string problem = imageSizeProblem(std::uint64_t(std::max(claimed.width(), 0)),
                                                     std::uint64_t(std::max(claimed.height(), 0)), 4, deep ? 2 : 1);
        if (!problem.empty())
            throw std::runtime_error("stand-in host: " + path + ": " + problem);
    }
    QImage q = reader.read();
    if (q.isNull())
        throw std::runtime_error("stand-in host: cannot read " + path);
    FileImage f;
    // Empty when the image has no valid colour space, which matches the meaning of an empty
    // iccProfile.
    const QByteArray icc = q.colorSpace().iccProfile();
    f.iccProfile.assign(icc.begin(), icc.end());
    HostImage& img = f.image;
    img.width = q.width();
    img.height = q.height();
    f.transparency = q.hasAlphaChannel();
    // Qt also calls a 32-bit colour image gray when every pixel has equal channels, so such a file
    // is read as one plane. Gray with alpha stays on the colour path, which has a place for the
    // transparency plane.
    const bool gray = q.isGrayscale() && !f.transparency;
    // The depth decides before the colour model: 16-bit gray stays 16-bit.
    const bool deep = q.depth() == 64 || q.format() == QImage::Format_Grayscale16;
    if (gray && deep) {
        q = q.convertToFormat(QImage::Format_Grayscale16);
        f.imageMode = 10;
        img.planes = 1;
        img.bytesPerSample = 2;
    } else if (gray) {
        q = q.convertToFormat(QImage::Format_Grayscale8);
        f.imageMode = 1;
        img.planes = 1;
        img.bytesPerSample = 1;
    } else if (deep) {
        // Both formats take eight bytes a pixel. Without transparency the fourth sample is padding
        // and only three planes are copied.
        q = q.convertToFormat(f.transparency ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
        f.imageMode = 11;
        img.planes = f.transparency ? 4 : 3;
        img.bytesPerSample = 2;
    } else {
        q = q.convertToFormat(f.transparency ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        f.imageMode = 3;
        img.planes = f.transparency ? 4 : 3;
        img.bytesPerSample = 1;
    }
    // The cast comes first so that the whole product is computed in std::size_t and not in int.
    img.pixels.resize(std::size_t(img.width) * img.height * img.planes * img.bytesPerSample);
    for (int y = 0; y < img.height; ++y) {
        // Qt pads its scan lines, so each row is fetched on its own.
        const uchar* row = q.constScanLine(y);
        for (int x = 0; x < img.width; ++x)
            for (int p = 0; p < img.planes; ++p) {
                unsigned char* dst = img.pixels.data() + img.sampleOffset(x, y, p);
                if (img.bytesPerSample == 1) {
                    *dst = row[x * (gray ? 1 : f.transparency ? 4 : 3) + p];
                } else {
                    std::uint16_t v;
                    std::memcpy(&v, row + x * (gray ? 2 : 8) + p * 2, 2);
                    // Maps 65535 to 32768 and 32768 to 16384, rounding to nearest. The largest
                    // intermediate value is 2147483647, which fits 32 bits.
                    v = std::uint16_t((std::uint32_t(v) * 32768u + 32767u) / 65535u); // host 16-bit range
                    std::memcpy(dst, &v, 2);
                }
            }
    }
    return f;
}

void writeQtImage(const std::string& path, const FileImage& f)
{
    const HostImage& img = f.image;
    const bool transparency = f.transparency;
    if (f.layerMask)
        throw std::runtime_error("stand-in host: a layer mask needs a TIFF output file");
    QImage q;
    // Gray with transparency matches no branch here and ends in the exception below, like the
    // modes that Qt has no form for.
    if (f.imageMode == 1 && !transparency) {
        q = QImage(img.width, img.height, QImage::Format_Grayscale8);
    } else if (f.imageMode == 10 && !transparency) {
        q = QImage(img.width, img.height, QImage::Format_Grayscale16);
    } else if (f.imageMode == 11) {
        q = QImage(img.width, img.height, transparency ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    } else if (f.imageMode == 3) {
        q = QImage(img.width, img.height, transparency ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    } else {
        throw std::runtime_error("stand-in host: image mode " + std::to_string(f.imageMode) +
                                 " needs a TIFF output file");
    }
    const bool gray = f.imageMode == 1 || f.imageMode == 10;
    const int planes = gray ? 1 : transparency ? 4 : 3;
    // Used only for two-byte samples; one-byte pixels are as wide as their number of planes.
    const int stride = gray ? 2 : 8; // bytes per pixel of the 16-bit forms
    for (int y = 0; y < img.height; ++y) {
        uchar* row = q.scanLine(y);
        for (int x = 0; x < img.width; ++x) {
            if (f.imageMode == 11 && !transparency) {
                // Qt requires the unused fourth sample of RGBX64 to be 65535.
                const std::uint16_t opaque = 0xFFFF;
                std::memcpy(row + x * 8 + 6, &opaque, 2);
            }
            for (int p = 0; p < planes; ++p) {
                const unsigned char* src = img.pixels.data() + img.sampleOffset(x, y, p);
                if (img.bytesPerSample == 1) {
                    row[x * planes + p] = *src;
                } else {
                    std::uint16_t v;
                    std::memcpy(&v, src, 2);
                    // The inverse of the scaling in readQtImage: 16384 becomes 32768 and 32768
                    // becomes 65535. Larger samples are clamped first, as their result would not
                    // fit 16 bits.
                    v = std::uint16_t((std::uint32_t(std::min<std::uint16_t>(v, 32768)) * 65535u + 16384u) / 32768u);
                    std::memcpy(row + x * stride + p * 2, &v, 2);
                }
            }
        }
    }
    if (!f.iccProfile.empty()) {
        const QColorSpace cs = QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(f.iccProfile.data()), int(f.iccProfile.size())));
        // A profile Qt cannot use is dropped, and the image is still written without it.
        if (cs.isValid())
            q.setColorSpace(cs);
    }
    if (!q.save(QString::fromStdString(path)))
        throw std::runtime_error("stand-in host: cannot write " + path);
}

bool hasTiffName(const std::string& path)
{
    std::string lower = path;
    // tolower is undefined for negative values, so the characters pass through as unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    auto endsWith = [&](const char* e) {
        const std::size_t n = std::strlen(e);
        // The length test comes first, because the subtraction would wrap around for a name
        // shorter than the ending.
        return lower.size() >= n && lower.compare(lower.size() - n, n, e) == 0;
    };
    return endsWith(".tif") || endsWith(".tiff");
}

} // namespace

std::string imageSizeProblem(std::uint64_t width, std::uint64_t height, std::uint64_t samplesPerPixel,
                             std::uint64_t bytesPerSample)
{
    constexpr std::uint64_t kMaxSide = 300000;
    constexpr std::uint64_t kMaxBytes = std::uint64_t(4) << 30;
    // Bounding the sides here is what keeps the product below from overflowing.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return "unsupported image size " + std::to_string(width) + " x " + std::to_string(height);
    // Sides up to kMaxSide and a few samples a pixel cannot overflow 64 bits.
    if (width * height * samplesPerPixel * bytesPerSample > kMaxBytes)
        return "image too large";
    // Exactly 4 GiB is still accepted, for example 32768 x 32768 with four one-byte samples.
    return {};
}

// Reading goes by the file's contents and writing by its name, so a TIFF file named .png is read
// as TIFF but written through Qt.
FileImage readImageFile(const std::string& path) { return isTiffFile(path) ? readTiffFile(path) : readQtImage(path); }

void writeImageFile(const std::string& path, const FileImage& file)
{
    if (hasTiffName(path))
        writeTiffFile(path, file);
    else
        writeQtImage(path, file);
}

} // namespace Veltrin::StandinHost
