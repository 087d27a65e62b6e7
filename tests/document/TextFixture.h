#pragma once
// Text layers built for tests: an offscreen GUI application with the
// compiled-in Roboto faces, holders laid out at 72 dpi with antialiasing,
// no warp and no placement, and their planes as straight pixels.
#include "datastorage/PixelPlane.h"
#include "document/vector/TextLayer.h"
#include "resources/Resources.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>

#include <vector>

namespace TextTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

inline constexpr ChannelSet kRGBA = kSetRGB | channelBit(kChAlpha);

// The application and the fonts, once per process.
inline void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "text_layers";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    registerLibraryResources();
    for (const char* face : {"Regular", "Medium", "Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(face)));
}

inline QFont roboto(int pixels)
{
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(pixels);
    return f;
}

inline SharedPtr<TextLayerData> textHolder(const QString& html, int pixels)
{
    ensureApplication();
    SharedPtr<TextLayerData> h(new TextLayerData());
    h->document->setDefaultFont(roboto(pixels));
    h->document->setDocumentMargin(4);
    h->document->setHtml(html);
    h->pixels = PixelPlane(kRGBA, kTypeU8, ISize{0, 0});
    h->UpdateWarpedBox();
    return h;
}

// The plane's pixels as a straight ARGB32 image of w x h from (0, 0).
inline QImage imageOf(const PixelPlane& plane, int w, int h)
{
    QImage out(w, h, QImage::Format_ARGB32);
    out.fill(0);
    tGetData(plane, IRect{0, 0, w, h}, out.bits(), unsigned(out.bytesPerLine()), PixelFormat::bgra8());
    return out;
}

// Largest difference of any channel between two images of one size.
inline int maxDifference(const QImage& a, const QImage& b, QPoint* where = nullptr)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const QRgb* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const QRgb* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            const int d =
                std::max({std::abs(qAlpha(p[col]) - qAlpha(q[col])), std::abs(qRed(p[col]) - qRed(q[col])),
                          std::abs(qGreen(p[col]) - qGreen(q[col])), std::abs(qBlue(p[col]) - qBlue(q[col]))});
            if (d > worst) {
                worst = d;
                if (where)
                    *where = {col, row};
            }
        }
    }
    return worst;
}

} // namespace TextTest
