// The warp-style icons: a box of text rows and columns bent by each style's
// envelope at a moderate bend, as outline strokes in one grey that reads on
// light and dark themes alike.
#include "document/TextWarp.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstdio>

using namespace Veltrin::Document;

namespace {

constexpr double kLeft = 8, kTop = 14, kWidth = 32, kHeight = 20;

QString pathData(const QPainterPath& p)
{
    QString d;
    QTextStream s(&d);
    s.setRealNumberPrecision(4);
    for (int i = 0; i < p.elementCount(); ++i) {
        const QPainterPath::Element e = p.elementAt(i);
        if (e.isMoveTo()) {
            s << "M" << e.x << " " << e.y << " ";
        } else if (e.isLineTo()) {
            s << "L" << e.x << " " << e.y << " ";
        } else if (e.isCurveTo()) {
            const auto c2 = p.elementAt(i + 1), end = p.elementAt(i + 2);
            s << "C" << e.x << " " << e.y << " " << c2.x << " " << c2.y << " " << end.x << " " << end.y << " ";
            i += 2;
        }
    }
    return d.trimmed();
}

QString iconFor(int style)
{
    // A bend per style at which its shape reads in 48 pixels.
    static const int bends[kWarpStyleCount] = {50, 50, 50, 50, 50, 50, 50, 50, 100, 50, 25, 100, 50, 50, 100};
    const int bend = bends[style - 1];
    const sTextWarp warp{style, 0, bend, 0, 0};
    QPainterPath frame, rows;
    frame.addRect(QRectF(kLeft, kTop, kWidth, kHeight));
    for (int r = 1; r < 4; ++r) {
        rows.moveTo(kLeft + 3, kTop + r * kHeight / 4);
        rows.lineTo(kLeft + kWidth - 3, kTop + r * kHeight / 4);
    }
    for (QPainterPath* p : {&frame, &rows})
        ApplyTextWarp(*p, warp, kLeft, kTop, kLeft + kWidth, kTop + kHeight);
    // Fit the bent drawing into the 48 x 48 box with a margin of 3.
    const QRectF b = frame.boundingRect().united(rows.boundingRect());
    const double scale = std::min(1.0, std::min(42 / b.width(), 42 / b.height()));
    QTransform fit;
    fit.translate(24, 24);
    fit.scale(scale, scale);
    fit.translate(-b.center().x(), -b.center().y());
    QString svg;
    QTextStream s(&svg);
    s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\" viewBox=\"0 0 48 48\">\n"
      << "  <path d=\"" << pathData(fit.map(frame)) << "\" fill=\"none\" stroke=\"#8a8a8a\" stroke-width=\"2\""
      << " stroke-linejoin=\"round\"/>\n"
      << "  <path d=\"" << pathData(fit.map(rows)) << "\" fill=\"none\" stroke=\"#8a8a8a\" stroke-width=\"1.5\""
      << " stroke-linecap=\"round\"/>\n"
      << "</svg>\n";
    return svg;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    for (int style = 1; style <= kWarpStyleCount; ++style) {
        QFile f(out.filePath(QString::fromLatin1(WarpStyleName(style)) + QStringLiteral(".svg")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            return 1;
        }
        f.write(iconFor(style).toUtf8());
    }
    return 0;
}
