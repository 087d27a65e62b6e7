#pragma once
// What a viewport of the product window shows, compared with the host image
// under each of its pixels: means, the correlation of the pattern, and the
// samples that show the ground or black where the image lies.
#include "StandinHost.h"
#include "gpu/FastViewport.h"

#include <QImage>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

// A host sample (0..32768) as the 8-bit value the view shows.
inline int shown8(std::uint16_t v) { return int(std::lround(v * 255.0 / 32768.0)); }

struct ViewCheck {
    double meanShot[3] = {0, 0, 0};
    double meanImage[3] = {0, 0, 0};
    double correlation = 0; // of the shot's green with the image's under it
    int samples = 0;
    int foreign = 0;       // image-area samples in the background colour or black
    int badBackground = 0; // samples outside the image not in the background colour
    int backgroundSamples = 0;
};

// Compares what viewport v shows in shot (the GPU widget's read-back) with
// the host image under each of its pixels.
inline ViewCheck checkViewport(const QImage& shot, Veltrin::GPU::FastViewport* v,
                               const Veltrin::StandinHost::HostImage& img, double dx = 0, double dy = 0)
{
    ViewCheck c;
    const Veltrin::IRect r = v->ViewportRect();
    const QColor bg = v->BackgroundColor();
    const Veltrin::DPoint p0 = v->ImageToViewport({0, 0});
    const Veltrin::DPoint k = v->GetScale();
    double sxy = 0, sx = 0, sy = 0, sxx = 0, syy = 0;
    for (int y = 2; y < r.height() - 2; y += 3)
        for (int x = 2; x < r.width() - 2; x += 3) {
            const QRgb s = shot.pixel(r.left + x, r.top + y);
            const double ix = (x + 0.5 - p0.x) / k.x + dx, iy = (y + 0.5 - p0.y) / k.y + dy;
            // Pixels on the image's edge mix image and ground.
            const double margin = 1.5 / k.x;
            if (ix < -margin || iy < -margin || ix > img.width + margin || iy > img.height + margin) {
                ++c.backgroundSamples;
                if (std::abs(qRed(s) - bg.red()) > 2 || std::abs(qGreen(s) - bg.green()) > 2 ||
                    std::abs(qBlue(s) - bg.blue()) > 2)
                    ++c.badBackground;
                continue;
            }
            if (ix < margin || iy < margin || ix > img.width - margin || iy > img.height - margin)
                continue;
            int e[3];
            for (int ch = 0; ch < 3; ++ch) {
                std::uint16_t v16;
                std::memcpy(&v16, img.pixels.data() + img.sampleOffset(int(ix), int(iy), ch), 2);
                e[ch] = shown8(v16);
            }
            const int got[3] = {qRed(s), qGreen(s), qBlue(s)};
            for (int ch = 0; ch < 3; ++ch)
                c.meanShot[ch] += got[ch], c.meanImage[ch] += e[ch];
            if ((std::abs(got[0] - bg.red()) <= 1 && std::abs(got[1] - bg.green()) <= 1 &&
                 std::abs(got[2] - bg.blue()) <= 1) ||
                (got[0] + got[1] + got[2] == 0))
                ++c.foreign;
            sxy += double(got[1]) * e[1], sx += got[1], sy += e[1], sxx += double(got[1]) * got[1],
                syy += double(e[1]) * e[1];
            ++c.samples;
        }
    if (c.samples > 0) {
        const double n = c.samples;
        for (int ch = 0; ch < 3; ++ch)
            c.meanShot[ch] /= n, c.meanImage[ch] /= n;
        const double cov = sxy / n - sx / n * sy / n;
        const double vx = sxx / n - sx / n * sx / n, vy = syy / n - sy / n * sy / n;
        c.correlation = vx > 0 && vy > 0 ? cov / std::sqrt(vx * vy) : 0;
    }
    return c;
}

// The viewports of the product window's view that show something.
template <class Window>
std::vector<Veltrin::GPU::FastViewport*> shownViewports(Window& w)
{
    std::vector<Veltrin::GPU::FastViewport*> list;
    for (Veltrin::GPU::FastViewport* v : {w.mainView->GetMasterViewport(), w.mainView->GetSlaveViewport()})
        if (v && v->IsShown() && !v->ViewportRect().isEmpty())
            list.push_back(v);
    return list;
}
