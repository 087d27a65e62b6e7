// A text layer of 2000 glyphs (Roboto, 18 pixels, rich text in six
// paragraphs) rendered into an 8-bit RGB plane with alpha, unwarped and bent
// by an Arc warp, beside QTextDocument::drawContents of the same document
// into one premultiplied ARGB32 image; both on the calling thread.
#include "bench/PairedTiming.h"
#include "cmm/ProcessorFactory.h"
#include "document/vector/TextLayer.h"
#include "resources/Resources.h"

#include <benchmark/benchmark.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

namespace {

constexpr int kGlyphs = 2000;

QString html()
{
    const QString words = QStringLiteral(
        "Light falls through the <b>blurred</b> window and the <i>picture</i> sharpens line by line; ");
    QString text;
    int glyphs = 0, paragraph = 0;
    text += QStringLiteral("<p>");
    while (glyphs < kGlyphs) {
        text += words;
        glyphs += 78; // characters of one phrase, spaces included
        if (glyphs / 340 > paragraph) {
            ++paragraph;
            text += QStringLiteral("</p><p style='color:#204080'>");
        }
    }
    return text + QStringLiteral("</p>");
}

TextLayerData& holder(int style)
{
    static TextLayerData* made[2] = {};
    TextLayerData*& h = made[style == 0 ? 0 : 1];
    if (!h) {
        h = new TextLayerData();
        QFont font(QStringLiteral("Roboto"));
        font.setPixelSize(18);
        h->document->setDefaultFont(font);
        h->document->setTextWidth(900);
        h->document->setHtml(html());
        h->warp = {style, 0, style == 0 ? 0 : 40, 0, 0};
        h->UpdateWarpedBox();
        h->pixels = PixelPlane(ChannelSet(kSetRGB | channelBit(kChAlpha)), kTypeU8, ISize{0, 0});
    }
    return *h;
}

void run(benchmark::State& state, int style)
{
    static const bool installed = (InstallCMMProcessing(), true);
    (void)installed;
    TextLayerData& h = holder(style);
    QAbstractTextDocumentLayout::PaintContext context;
    const QSizeF size = h.document->size();
    QImage image(int(std::ceil(size.width())), int(std::ceil(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(h.layoutDevice.dotsPerMeterX());
    image.setDotsPerMeterY(h.layoutDevice.dotsPerMeterY());

    auto ours = [&] { h.Render(IRegion(), context, nullptr); };
    auto theirs = [&] {
        image.fill(0);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        h.document->drawContents(&p);
    };
    // The first runs fill the glyph cache, allocate the plane's tiles and the
    // scratch images.
    ours();
    theirs();
    BenchTiming::paired(state, 5, ours, theirs, "qt", true);
    state.SetLabel(QStringLiteral("%1 glyphs, %2 x %3, %4")
                       .arg(h.document->characterCount())
                       .arg(image.width())
                       .arg(image.height())
                       .arg(style == 0 ? QStringLiteral("unwarped") : QStringLiteral("Arc 40"))
                       .toStdString());
}

void BM_TextLayerUnwarped(benchmark::State& state) { run(state, 0); }
void BM_TextLayerArc(benchmark::State& state) { run(state, Arc); }

BENCHMARK(BM_TextLayerUnwarped)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextLayerArc)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Nothing here is shown: without a display the offscreen platform serves.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerLibraryResources();
    for (const char* face : {"Regular", "Medium", "Bold"})
        QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Roboto-%1.ttf").arg(QLatin1String(face)));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
