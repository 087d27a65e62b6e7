/*
 * Opens a palette document, runs the matching XML reader over it and returns the resulting
 * palette, with both loaders sharing one template that takes the result type, a word for the debug
 * messages and the read function.
 */
#include "style/PaletteLoading.h"

#include <QDebug>
#include <QFile>
#include <QXmlStreamReader>
#include <stdexcept>

namespace Veltrin::Style {

namespace {

template <class Result, class Read>
Result loadDocument(const QString& path, const char* kind, Read read)
{
    // Serves twice: as the base handed to the read function and as the result when the file does
    // not open or the read throws.
    const Result defaults{};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qDebug().noquote() << QStringLiteral("Can not find %1 palette file:").arg(QLatin1String(kind)) << path;
        return defaults;
    }
    QXmlStreamReader reader(&file);
    try {
        Result result = read(reader, defaults);
        // An XML error is reported but not fatal: what the read function returned still goes to
        // the caller.
        if (reader.hasError())
            qDebug().noquote() << QStringLiteral("Can not parse %1 palette file:").arg(QLatin1String(kind)) << path
                               << QStringLiteral("(line %1: %2)").arg(reader.lineNumber()).arg(reader.errorString());
        return result;
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("Can not parse %1 palette file:").arg(QLatin1String(kind)) << path
                           << QStringLiteral("(%1)").arg(QString::fromUtf8(e.what()));
        return defaults;
    }
}

} // namespace

QPalette loadStandardPaletteFile(const QString& path)
{
    return loadDocument<QPalette>(path, "standard",
                                  [](QXmlStreamReader& r, const QPalette& d) { return readStandardPalette(r, d); });
}

ExtendedPalette loadExtendedPaletteFile(const QString& path)
{
    return loadDocument<ExtendedPalette>(
        path, "extended", [](QXmlStreamReader& r, const ExtendedPalette& d) { return readExtendedPalette(r, d); });
}

} // namespace Veltrin::Style
