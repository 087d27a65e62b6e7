// lumidor_skin_render svg <in.svg> <out.png> [<width> <height>]
//   renders an SVG at its own size or at the given size;
// lumidor_skin_render pixels <in.txt> <out.png>
//   writes an indexed image from rows of colour indexes 0 to 3 (0 transparent);
//   the painters replace entries 1 to 3 with theme colours.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

// Reports the problem and yields exit status 1, so that callers can return the call itself; wrong
// usage ends with 2 instead.
int fail(const char* what, const QString& path)
{
    std::fprintf(stderr, "lumidor_skin_render: %s: %s\n", what, qUtf8Printable(path));
    return 1;
}

int renderSvg(const QString& in, const QString& out, QSize size)
{
    QSvgRenderer renderer(in);
    if (!renderer.isValid())
        return fail("not a readable SVG", in);
    // A missing size arrives as the invalid QSize(), and an argument that is no number arrives as
    // 0. Either one falls back to the SVG's own size.
    if (!size.isValid() || size.isEmpty())
        size = renderer.defaultSize();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, and the SVG may not cover them all.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is saved.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    return image.save(out, "PNG") ? 0 : fail("cannot write", out);
}

int renderPixels(const QString& in, const QString& out)
{
    QFile file(in);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail("cannot read", in);
    QVector<QVector<int>> rows;
    QTextStream text(&file);
    while (!text.atEnd()) {
        const QString line = text.readLine().trimmed();
        // Blank lines and lines starting with # are skipped and do not count as rows.
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QVector<int> row;
        for (const QString& cell : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int index = cell.toInt(&ok);
            if (!ok || index < 0 || index > 3)
                return fail("colour indexes must be 0 to 3", in);
            row.append(index);
        }
        // The first row fixes the width. A shorter later row would leave pixels unset, a longer
        // one would write past the edge.
        if (!rows.isEmpty() && row.size() != rows.first().size())
            return fail("rows differ in length", in);
        rows.append(row);
    }
    if (rows.isEmpty())
        return fail("no pixels", in);
    QImage image(rows.first().size(), rows.size(), QImage::Format_Indexed8);
    // The table's position is the colour index: 0 is fully transparent, 1 to 3 go from dark gray
    // to white.
    image.setColorTable({qRgba(0, 0, 0, 0), qRgb(96, 96, 96), qRgb(176, 176, 176), qRgb(255, 255, 255)});
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixel(x, y, uint(rows[y][x]));
    return image.save(out, "PNG") ? 0 : fail("cannot write", out);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before the application object picks its platform plugin; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 4 && args[1] == QLatin1String("svg")) {
        QSize size;
        // A width without a height is ignored, and size stays invalid.
        if (args.size() >= 6)
            size = QSize(args[4].toInt(), args[5].toInt());
        return renderSvg(args[2], args[3], size);
    }
    if (args.size() == 4 && args[1] == QLatin1String("pixels"))
        return renderPixels(args[2], args[3]);
    std::fprintf(stderr, "usage: lumidor_skin_render svg <in.svg> <out.png> [<width> <height>]\n"
                         "       lumidor_skin_render pixels <in.txt> <out.png>\n");
    return 2;
}
