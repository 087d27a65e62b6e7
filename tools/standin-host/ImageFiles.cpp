#include "ImageFiles.h"

#include <QImage>

#include <cstring>
#include <stdexcept>

namespace Veltrin::StandinHost {

FileImage readImageFile(const std::string& path) {
    QImage q(QString::fromStdString(path));
    if (q.isNull()) throw std::runtime_error("stand-in host: cannot read " + path);
    FileImage f;
    HostImage& img = f.image;
    img.width = q.width();
    img.height = q.height();
    f.transparency = q.hasAlphaChannel();
    const bool gray = q.isGrayscale() && !f.transparency;
    const bool deep = q.depth() == 64 || q.format() == QImage::Format_Grayscale16;
    if (gray) {
        q = q.convertToFormat(QImage::Format_Grayscale8);
        f.imageMode = 1;
        img.planes = 1;
        img.bytesPerSample = 1;
    } else if (deep) {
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
    img.pixels.resize(std::size_t(img.width) * img.height * img.planes * img.bytesPerSample);
    for (int y = 0; y < img.height; ++y) {
        const uchar* row = q.constScanLine(y);
        for (int x = 0; x < img.width; ++x)
            for (int p = 0; p < img.planes; ++p) {
                unsigned char* dst = img.pixels.data() + img.sampleOffset(x, y, p);
                if (img.bytesPerSample == 1) {
                    *dst = row[x * (gray ? 1 : f.transparency ? 4 : 3) + p];
                } else {
                    std::uint16_t v;
                    std::memcpy(&v, row + x * 8 + p * 2, 2);
                    v = std::uint16_t((std::uint32_t(v) * 32768u + 32767u) / 65535u);  // host 16-bit range
                    std::memcpy(dst, &v, 2);
                }
            }
    }
    return f;
}

void writeImageFile(const std::string& path, const HostImage& img, std::int16_t imageMode, bool transparency) {
    QImage q;
    if (imageMode == 1) {
        q = QImage(img.width, img.height, QImage::Format_Grayscale8);
    } else if (imageMode == 11) {
        q = QImage(img.width, img.height, transparency ? QImage::Format_RGBA64 : QImage::Format_RGBX64);
    } else if (imageMode == 3) {
        q = QImage(img.width, img.height, transparency ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    } else {
        throw std::runtime_error("stand-in host: no file form for image mode " + std::to_string(imageMode));
    }
    const int planes = imageMode == 1 ? 1 : transparency ? 4 : 3;
    for (int y = 0; y < img.height; ++y) {
        uchar* row = q.scanLine(y);
        for (int x = 0; x < img.width; ++x) {
            if (imageMode == 11 && !transparency) {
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
                    v = std::uint16_t((std::uint32_t(std::min<std::uint16_t>(v, 32768)) * 65535u + 16383u) / 32768u);
                    std::memcpy(row + x * 8 + p * 2, &v, 2);
                }
            }
        }
    }
    if (!q.save(QString::fromStdString(path))) throw std::runtime_error("stand-in host: cannot write " + path);
}

}  // namespace Veltrin::StandinHost
