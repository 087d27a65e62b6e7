#pragma once
// The stroke benchmarks' photo scene: the sample photo scaled to the size
// asked for, with scripted red and blue strokes painted as the pen paints.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "product/strokes/PenShapes.h"

#include <QImage>
#include <QPointF>

#include <cmath>
#include <cstdint>
#include <vector>

namespace StrokeBench {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

inline PixelPlane planeOf(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    const int w = rgb.width(), h = rgb.height();
    PixelPlane p(kSetRGB, kTypeU8, ISize{w, h});
    std::vector<std::uint8_t> row(std::size_t(w) * h);
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < h; ++y) {
            const uchar* s = rgb.constScanLine(y);
            for (int x = 0; x < w; ++x)
                row[std::size_t(y) * w + x] = s[x * 3 + c];
        }
        setData(*p.writableChannel(kChRed + c), p.rect(), row.data(), unsigned(w));
    }
    return p;
}

// A polyline painted with one pen, as the pen effect paints a stroke.
inline void paintStroke(DataChannel& map, std::uint8_t value, double size, const std::vector<QPointF>& points)
{
    PenPaint pen;
    pen.value = value;
    pen.radius = size * 0.5;
    paintPenDisc(map, pen, points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        paintPenCapsule(map, pen, points[i - 1], points[i]);
}

inline std::vector<QPointF> wave(double x0, double y0, double x1, double y1, double amplitude, int n = 40)
{
    std::vector<QPointF> p;
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        p.emplace_back(x0 + (x1 - x0) * t + amplitude * std::sin(t * 12.0),
                       y0 + (y1 - y0) * t + amplitude * std::cos(t * 9.0));
    }
    return p;
}

struct Scene {
    PixelPlane plane;
    DataChannel strokes;             // 0, 1 red, 3 blue
    std::vector<std::uint8_t> truth; // synthetic: 1 where the mix map should be above 0.5
};

// The photo with scripted strokes: red over the table and the background,
// blue over the cup and the saucer.
inline Scene photoScene(int w, int h)
{
    Scene s;
    QImage img(QStringLiteral(LUMIDOR_SAMPLE_DIR "/coffee.png"));
    s.plane = planeOf(img.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    s.strokes = DataChannel(ISize{w, h}, kTypeU8);
    const double sx = w / 600.0, sy = h / 400.0;
    auto at = [&](double x, double y) { return QPointF(x * sx, y * sy); };
    const double pen = 20 * sx;
    paintStroke(s.strokes, 1, pen, wave(at(20, 30).x(), at(20, 30).y(), at(580, 40).x(), at(580, 40).y(), 8 * sx));
    paintStroke(s.strokes, 1, pen,
                wave(at(30, 370).x(), at(30, 370).y(), at(570, 380).x(), at(570, 380).y(), 8 * sx));
    paintStroke(s.strokes, 1, pen, {at(15, 60), at(20, 200), at(25, 350)});
    paintStroke(s.strokes, 3, pen,
                wave(at(200, 150).x(), at(200, 150).y(), at(420, 170).x(), at(420, 170).y(), 10 * sx));
    paintStroke(s.strokes, 3, pen, {at(250, 250), at(330, 280), at(400, 250)});
    return s;
}

} // namespace StrokeBench
