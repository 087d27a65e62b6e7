// The warp-style icons: a box of text rows bent by each style's envelope at
// a moderate bend, as outline strokes. The resource "/textwarp/<style>.svg"
// is in one grey that reads on light and dark themes alike; the themes'
// forms ("TextWarp/<style>" in the light and the dark theme folder) take the
// theme's icon colours for the normal, hovered and checked states.
#include "document/vector/TextWarp.h"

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

QString iconFor(int style, const char* colour)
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
      << "  <path d=\"" << pathData(fit.map(frame)) << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"2\""
      << " stroke-linejoin=\"round\"/>\n"
      << "  <path d=\"" << pathData(fit.map(rows)) << "\" fill=\"none\" stroke=\"" << colour
      << "\" stroke-width=\"1.5\""
      << " stroke-linecap=\"round\"/>\n"
      << "</svg>\n";
    return svg;
}

bool write(const QString& path, const QString& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

struct ThemeForm {
    const char* folder;
    const char* suffix;
    const char* colour;
};

// The light theme's icon greys and blue, and the dark theme's.
constexpr ThemeForm kForms[] = {
    {"styles/VeltrinStyle/TextWarp", "-normal", "#505050"},
    {"styles/VeltrinStyle/TextWarp", "-normal-hovered", "#202020"},
    {"styles/VeltrinStyle/TextWarp", "-checked", "#2f7fd8"},
    {"styles/DarkStyle/TextWarp", "-normal", "#b4b4b4"},
    {"styles/DarkStyle/TextWarp", "-normal-hovered", "#e8e8e8"},
    {"styles/DarkStyle/TextWarp", "-checked", "#4aa3ff"},
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <resources folder>\n", argv[0]);
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (const char* folder : {"textwarp", kForms[0].folder, kForms[3].folder})
        if (!root.mkpath(QLatin1String(folder))) {
            std::fprintf(stderr, "cannot make %s\n", folder);
            return 1;
        }
    for (int style = 1; style <= kWarpStyleCount; ++style) {
        const QString name = QString::fromLatin1(WarpStyleName(style));
        if (!write(root.filePath(QStringLiteral("textwarp/") + name + QStringLiteral(".svg")),
                   iconFor(style, "#8a8a8a")))
            return 1;
        for (const ThemeForm& form : kForms)
            if (!write(root.filePath(QLatin1String(form.folder) + QLatin1Char('/') + name +
                                     QLatin1String(form.suffix) + QStringLiteral(".svg")),
                       iconFor(style, form.colour)))
                return 1;
    }
    return 0;
}
