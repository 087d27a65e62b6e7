/*
 * Loads the photographs for the benchmark as packed 8-bit RGB, in two sets. One set takes fixed
 * regions of sample images and stops with an exception if a file can't be read. The other takes
 * system backgrounds, shrinks them by block means and cuts a centred crop; files it can't read are
 * reported to the caller and passed over. Both go through the same conversion, which drops
 * QImage's row padding.
 */
#include "DeblurPhotos.h"

#include <QImage>

#include <algorithm>
#include <stdexcept>

namespace DeblurBench {

namespace {

// The region is half-open: x1 and y1 are excluded. Only its right and bottom are cut to the image,
// so x0 and y0 must lie inside it.
Rgb rgbOf(const QImage& image, int x0, int y0, int x1, int y1)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB888);
    x1 = std::min(x1, img.width());
    y1 = std::min(y1, img.height());
    Rgb out{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y)
        out.v.insert(out.v.end(), img.constScanLine(y) + x0 * 3, img.constScanLine(y) + x1 * 3);
    return out;
}

// The mean of each f x f block (the remainder at the right and bottom dropped).
Rgb reduced(const Rgb& in, int f)
{
    Rgb out{in.w / f, in.h / f, {}};
    out.v.resize(size_t(out.w) * out.h * 3);
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.w; ++x)
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int j = 0; j < f; ++j)
                    for (int i = 0; i < f; ++i)
                        sum += in.v[((size_t(y) * f + j) * in.w + size_t(x) * f + i) * 3 + c];
                // Adding half the divisor rounds to nearest: with f = 3 a sum of 13 gives 1 and a
                // sum of 14 gives 2.
                out.v[(size_t(y) * out.w + x) * 3 + c] = (unsigned char)((sum + f * f / 2) / (f * f));
            }
    return out;
}

// Training's held-out photographs (tools/deblur-train/degradation.py,
// TABLE_PHOTOS): path under /usr/share/backgrounds and reduction.
struct HeldOut {
    const char* path;
    int reduction;
};
constexpr HeldOut kHeldOut[] = {
    {"Bridge_by_Sander_Klootwijk.jpg", 3}, {"Kleiber_by_Lukas_Baubkus.jpg", 4},
    {"Picture_0B_by_freespace.jpg", 2},    {"Picture_1A_by_freespace.jpg", 2},
    {"Wine_by_Jakkub_Mede.jpg", 3},        {"friends_by_Aitzol_Berasategi.jpg", 2},
    {"life_by_Aitzol_Berasategi.jpg", 2},  {"greentock_by_Peter_Nerlich.jpg", 2},
    {"mate/nature/LadyBird.jpg", 2},
};
constexpr const char* kBackgrounds = "/usr/share/backgrounds/";
constexpr int kCropWidth = 512, kCropHeight = 384;

} // namespace

std::vector<Photo> samplePhotos(const std::string& sampleDir)
{
    struct Region {
        const char* label;
        const char* file;
        int x0, y0, x1, y1;
    };
    const Region regions[] = {{"chelsea", "chelsea.png", 0, 0, 451, 300},
                              {"coffee x 360-600", "coffee.png", 360, 0, 600, 400},
                              {"astronaut x 256-512", "astronaut.png", 256, 0, 512, 512}};
    std::vector<Photo> out;
    for (const Region& r : regions) {
        const QImage img(QString::fromStdString(sampleDir + "/" + r.file));
        if (img.isNull())
            throw std::runtime_error(std::string("cannot read ") + r.file);
        out.push_back({r.label, rgbOf(img, r.x0, r.y0, r.x1, r.y1)});
    }
    return out;
}

// Names are appended to missing, which is not cleared first, and the result may be empty.
std::vector<Photo> heldOutPhotos(std::vector<std::string>& missing)
{
    std::vector<Photo> out;
    for (const HeldOut& h : kHeldOut) {
        const QImage img(QString(kBackgrounds) + h.path);
        if (img.isNull()) {
            missing.push_back(h.path);
            continue;
        }
        const Rgb small = reduced(rgbOf(img, 0, 0, img.width(), img.height()), h.reduction);
        const int w = std::min(kCropWidth, small.w), hh = std::min(kCropHeight, small.h);
        // Centres the crop, then rounds the offset down to an even number: a width of 1003 leaves
        // 491 spare, half is 245, and the crop starts at 244. An image narrower than the crop
        // keeps its full width from 0.
        const int x0 = (small.w - w) / 2 & ~1, y0 = (small.h - hh) / 2 & ~1;
        Rgb crop{w, hh, {}};
        for (int y = y0; y < y0 + hh; ++y)
            crop.v.insert(crop.v.end(), &small.v[(size_t(y) * small.w + x0) * 3],
                          &small.v[(size_t(y) * small.w + x0 + w) * 3]);
        std::string label = h.path;
        // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name stays.
        label = label.substr(label.rfind('/') + 1);
        // Cuts at "_by_", or at the first dot if there is none: "mate/nature/LadyBird.jpg" ends up
        // as "LadyBird".
        label = label.substr(0, label.find("_by_") == std::string::npos ? label.find('.') : label.find("_by_"));
        out.push_back({label, std::move(crop)});
    }
    return out;
}

} // namespace DeblurBench
