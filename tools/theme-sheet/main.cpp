// The theme sheet as a window, or written to an image:
//   theme-sheet [--theme <name>] [--scale <factor>] [--screen <W>x<H>] [--shot <file.png>]
// --screen stands in a primary-screen size, which bounds the scale.
#include "ThemeSheet.h"

#include "style/StyleServices.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScrollArea>
#include <cstdio>

// Parses the options, applies the style at the requested scale, then builds the sheet, which
// either goes to an image with exit code 0 or 1, or opens in a scrollable window until the event
// loop ends.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption style(QStringLiteral("theme"), QStringLiteral("Theme name."), QStringLiteral("name"),
                                   QStringLiteral("VeltrinStyle"));
    const QCommandLineOption scale(QStringLiteral("scale"), QStringLiteral("Interface scale (0: automatic)."),
                                   QStringLiteral("factor"), QStringLiteral("1"));
    const QCommandLineOption shot(QStringLiteral("shot"), QStringLiteral("Write the sheet to a PNG file and quit."),
                                  QStringLiteral("file"));
    const QCommandLineOption screen(QStringLiteral("screen"),
                                    QStringLiteral("Primary-screen size that bounds the scale."),
                                    QStringLiteral("WxH"));
    parser.addOptions({style, scale, shot, screen});
    // Exits the process here on --help or an unknown option, so nothing below runs.
    parser.process(app);
    if (parser.isSet(screen)) {
        const QStringList wh = parser.value(screen).split(QLatin1Char('x'));
        // "1920x1080" splits into two parts and is used; "1920" gives one and is ignored.
        if (wh.size() == 2)
            Veltrin::Style::setScreenSizeOverride(QSize(wh[0].toInt(), wh[1].toInt()));
    }

    Veltrin::Style::applyStyle(Veltrin::Style::createStyle(parser.value(style)), parser.value(scale).toDouble());
    QWidget* sheet = Veltrin::ThemeSheet::buildSheet();
    if (parser.isSet(shot)) {
        const bool ok = Veltrin::ThemeSheet::renderSheet(sheet).save(parser.value(shot));
        // The sheet has no parent on this path, so it is deleted by hand.
        delete sheet;
        if (!ok)
            std::fprintf(stderr, "cannot write %s\n", qUtf8Printable(parser.value(shot)));
        return ok ? 0 : 1;
    }
    QScrollArea area;
    // The scroll area takes ownership of the sheet and, declared after app, is destroyed before
    // it.
    area.setWidget(sheet);
    area.setWindowTitle(sheet->windowTitle());
    area.resize(1200, 900);
    area.show();
    return app.exec();
}
