// Text layers: glyph outlines beside Qt's own drawing, the banded render
// beside one QPainter drawing of the document, warped renders beside the
// warped outlines filled by QPainter, and the plane's size and clear rules.
#include "TextFixture.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/model/DocumentData.h"
#include "document/model/ScratchImages.h"
#include "document/vector/TextLayout2Path.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace TextTest;

namespace {

QTransform toQt(const Matrix3x3& m)
{
    return QTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33);
}

// The document drawn by Qt in one pass through the holder's render
// transform, as straight pixels.
QImage qtDrawing(TextLayerData& h, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    image.setDotsPerMeterX(h.layoutDevice.dotsPerMeterX());
    image.setDotsPerMeterY(h.layoutDevice.dotsPerMeterY());
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const DPoint F{h.position.x - std::floor(h.position.x), h.position.y - std::floor(h.position.y)};
    p.setTransform(toQt(PlacedTransform(h.placement, F, h.ContentSize()).matrix));
    h.document->drawContents(&p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

void render(TextLayerData& h, const IRegion& dirty = {}, IRegion* changed = nullptr)
{
    QAbstractTextDocumentLayout::PaintContext context;
    h.Render(dirty, context, changed);
}

const QString kParagraphs = QStringLiteral(
    "<p>Quick <b>bold</b> <i>slanted</i> <u>under</u> text</p><p style='font-size:40px'>Second block, larger</p>");

} // namespace

TEST(TextLayer, OutlinesMatchQtsDrawing)
{
    ensureApplication();
    for (bool italic : {false, true}) {
        // Large enough that Qt draws outlines too, rather than cached glyph masks.
        QFont font = roboto(80);
        font.setItalic(italic);
        QTextLayout layout(QStringLiteral("Warp me, AV fi! Second line"), font);
        layout.setPosition({5.25, 3.5});
        layout.beginLayout();
        for (double y = 0; layout.createLine().isValid(); y += 96) {
            QTextLine line = layout.lineAt(layout.lineCount() - 1);
            line.setLineWidth(700);
            line.setPosition({0, y});
        }
        layout.endLayout();
        QImage qt(800, 300, QImage::Format_ARGB32_Premultiplied), ours = qt;
        qt.fill(0);
        ours.fill(0);
        {
            QPainter p(&qt);
            p.setRenderHint(QPainter::Antialiasing);
            layout.draw(&p, {10, 4});
        }
        std::vector<std::pair<unsigned, sGlyphPath>> glyphs;
        TextLayout2Path(layout, {10, 4}, QRectF(), glyphs);
        ASSERT_EQ(glyphs.back().first, 1u); // two lines
        {
            QPainter p(&ours);
            p.setRenderHint(QPainter::Antialiasing);
            for (const auto& [line, g] : glyphs) {
                p.fillPath(g.path, Qt::black);
                EXPECT_NEAR(g.baseline, 4 + 3.5 + line * 96 + layout.lineAt(int(line)).ascent(), 1e-9);
            }
        }
        EXPECT_LE(maxDifference(qt, ours), 12) << "italic " << italic;
        // A clip that misses the second line leaves its glyphs out.
        std::vector<std::pair<unsigned, sGlyphPath>> first;
        TextLayout2Path(layout, {10, 4}, QRectF(0, 0, 800, 50), first);
        EXPECT_FALSE(first.empty());
        EXPECT_EQ(first.back().first, 0u);
    }
}

TEST(TextLayer, BandedRenderEqualsOneQtDrawing)
{
    const QString kWide = QStringLiteral("<p style='white-space:nowrap'>") +
                          QString(QStringLiteral("A wide line of text, ")).repeated(11) +
                          QStringLiteral("</p><p style='color:#3060c0'>blue second line</p>");
    struct Case {
        const char* name;
        QString html;
        int pixels;
        float angle;
        int seamTolerance;
    } cases[] = {
        {"one band", kParagraphs, 24, 0, 1},
        {"one band at a whole position", kParagraphs, 24, 0, 1},
        // Wider than the largest scratch image: two band columns.
        {"several bands", kWide, 30, 0, 1},
        {"rotated", kParagraphs, 24, 30, 2},
        {"several bands rotated", kWide, 30, 30, 2},
    };
    for (const Case& c : cases) {
        auto h = textHolder(c.html, c.pixels);
        h->position = std::string(c.name) == "one band at a whole position" ? DPoint{20, 10} : DPoint{20.25, 10.5};
        h->placement.angle = c.angle;
        render(*h);
        const QSize size(h->pixels.width(), h->pixels.height());
        ASSERT_GT(size.width(), 0) << c.name;
        if (std::string(c.name).rfind("several bands", 0) == 0) {
            ASSERT_GT(size.width(), 2048) << "one band only";
        }
        const QImage ours = imageOf(h->pixels, size.width(), size.height());
        const QImage qt = qtDrawing(*h, size);
        QPoint at;
        const int worst = maxDifference(ours, qt, &at);
        EXPECT_LE(worst, c.seamTolerance) << c.name << " at " << at.x() << "," << at.y();
        // Text without a colour of its own is black.
        bool opaqueBlack = false;
        for (int y = 0; y < size.height() && !opaqueBlack; ++y)
            for (int x = 0; x < size.width() && !opaqueBlack; ++x)
                opaqueBlack = ours.pixel(x, y) == qRgba(0, 0, 0, 255);
        EXPECT_TRUE(opaqueBlack) << c.name;
    }
}

TEST(TextLayer, UnpremultiplyingAgreesWithQt)
{
    // Every alpha with every colour byte, below a margin row left alone:
    // one alpha a row, and one alpha a column (steps that mix transparent,
    // opaque and partial pixels), from an odd column so the rows end in a
    // part of a step. The vector path and the plain loop agree exactly.
    for (const bool alphaAlongRows : {false, true}) {
        QImage premultiplied(256, 257, QImage::Format_ARGB32_Premultiplied);
        premultiplied.fill(0x80402010);
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c) {
                const int v = c * a / 255;
                const QRgb p = qRgba(v, (v * 3) / 4, v / 2, a);
                if (alphaAlongRows)
                    premultiplied.setPixel(a, c + 1, p);
                else
                    premultiplied.setPixel(c, a + 1, p);
            }
        const QImage qt = premultiplied.convertToFormat(QImage::Format_ARGB32).copy(3, 1, 250, 256);
        QImage byLevel[2];
        for (int level : {1, 2}) {
            Simd::ScopedLevelOverride scalar(level == 1 ? 1 : -1);
            QImage ours(256, 257, QImage::Format_ARGB32);
            ours.fill(0x12345678);
            UnpremultiplyRows(premultiplied, ours, 1, 3, 250, 256);
            EXPECT_EQ(ours.pixel(7, 0), 0x12345678u);
            EXPECT_EQ(ours.pixel(2, 9), 0x12345678u);
            EXPECT_EQ(ours.pixel(253, 9), 0x12345678u);
            byLevel[level - 1] = ours.copy(3, 1, 250, 256);
            EXPECT_LE(maxDifference(byLevel[level - 1], qt), 1) << alphaAlongRows << " level " << level;
        }
        EXPECT_EQ(byLevel[0], byLevel[1]) << alphaAlongRows;
    }
}

TEST(TextLayer, EmptyDocumentClearsTheWholePlane)
{
    auto h = textHolder(QString(), 20);
    h->pixels = PixelPlane(kRGBA, kTypeU8, ISize{64, 64});
    const uint8_t opaque[4] = {10, 20, 30, 255};
    h->pixels.fill(h->pixels.rect(), opaque, PixelFormat::bgra8());
    h->document->clear();
    h->document->setDocumentMargin(0);
    // Qt gives an empty document no width.
    ASSERT_LE(h->document->size().width(), 0);
    IRegion changed;
    render(*h, {}, &changed);
    EXPECT_EQ(changed.bounds(), (IRect{0, 0, 64, 64}));
    EXPECT_EQ(changed.area(), 64 * 64);
    const QImage after = imageOf(h->pixels, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(qAlpha(after.pixel(x, y)), 0) << x << "," << y;
}

TEST(TextLayer, PlaneKeepRule)
{
    // A warp style beyond the table with an amount takes the warped route
    // with the box's own outline, so the content is exactly the box.
    for (auto [box, want] : {std::pair{280, 320}, std::pair{100, 128}}) {
        auto h = textHolder(QStringLiteral("keep"), 20);
        h->pixels = PixelPlane(kRGBA, kTypeU8, ISize{320, 320});
        h->boxSize = {double(box), double(box)};
        h->warp = {16, 0, 30, 0, 0};
        h->UpdateWarpedBox();
        EXPECT_EQ(h->warpedBounds, (DRect{0, 0, double(box), double(box)}));
        EXPECT_EQ(h->ContentSize(), (DPoint{double(box), double(box)}));
        render(*h);
        EXPECT_EQ(h->pixels.size(), (ISize{want, want})) << box;
    }
}

TEST(TextLayer, WarpedRenderFillsTheWarpedOutlines)
{
    auto h = textHolder(QStringLiteral("<p>Bent text on two</p><p>lines of the box</p>"), 40);
    h->warp = {Arc, 0, 60, 20, -10};
    h->UpdateWarpedBox();
    render(*h);
    const QSize size(h->pixels.width(), h->pixels.height());
    ASSERT_GT(size.width(), 0);

    // The same outlines, warped and shifted, filled by QPainter in one image.
    QImage reference(size, QImage::Format_ARGB32_Premultiplied);
    reference.fill(0);
    {
        QPainter p(&reference);
        p.setRenderHint(QPainter::Antialiasing);
        // The plane starts at the whole pixel below the warped origin.
        const DPoint o = h->WarpedOrigin();
        p.translate(o.x - std::floor(o.x), o.y - std::floor(o.y));
        const auto warper = h->CreateWarper();
        for (QTextBlock b = h->document->begin(); b.isValid(); b = b.next()) {
            std::vector<std::pair<unsigned, sGlyphPath>> glyphs;
            TextLayout2Path(*b.layout(), {}, QRectF(), glyphs);
            QPainterPath all;
            all.setFillRule(Qt::WindingFill);
            for (const auto& g : glyphs)
                all.addPath(g.second.path);
            warper(&p, all);
            p.fillPath(all, Qt::black);
        }
    }
    EXPECT_LE(maxDifference(imageOf(h->pixels, size.width(), size.height()), reference), 1);
    // The warped outline's bounds set the content size.
    EXPECT_EQ(h->ContentSize(), (DPoint{h->warpedBounds.width(), h->warpedBounds.height()}));
}

TEST(TextLayer, BandTheWarpedOutlineMissesStaysTransparent)
{
    // Arch at full bend lifts the centre column by half the width: below it,
    // inside the warped bounds, lies empty space.
    auto h = textHolder(QStringLiteral("arch"), 20);
    h->boxSize = {400, 100};
    h->warp = {Arch, 0, 100, 0, 0};
    h->UpdateWarpedBox();
    render(*h);
    ASSERT_GE(h->pixels.height(), 300);
    const uint8_t opaque[4] = {0, 0, 0, 255};
    h->pixels.fill(h->pixels.rect(), opaque, PixelFormat::bgra8());
    // An area below the box: the warp lifts it into the hole under the arch
    // (the plane starts 200 above the box, where the arch's top is).
    ASSERT_EQ(h->warpedBounds.top, -200);
    IRegion changed;
    render(*h, IRegion(IRect{190, 150, 210, 250}), &changed);
    EXPECT_TRUE(changed.intersects(IRect{195, 195, 205, 205}));
    const QImage after = imageOf(h->pixels, h->pixels.width(), h->pixels.height());
    EXPECT_EQ(qAlpha(after.pixel(200, 200)), 0);
    EXPECT_EQ(qAlpha(after.pixel(5, 5)), 255); // outside the dirty area: untouched
}

TEST(TextLayer, LayerTransformsMovesAndValidation)
{
    auto h = textHolder(kParagraphs, 24);
    h->position = {30, 40};
    h->placement = {10.0f, 1.5, 0.75, 0.2, 0.1, 0, 0};
    Layer::ptr_t source(new TextLayer());
    static_cast<TextLayer&>(*source).HolderForChange() = h;
    source->SetPosition(30, 40);
    Layer::ptr_t target(static_cast<Layer*>(source->Clone()));

    // A pure rotation adds its angle and keeps the other placement terms;
    // the shared source holder is left as it was.
    PlanePool pool;
    LayerTransform X;
    X.angle = 25.0f;
    X.SetPlacement(DPoint{30, 40}, h->ContentSize());
    target->RenderTransformed(source.get(), X, {500, 500}, &pool, 0, nullptr);
    const auto& T = static_cast<const TextLayer&>(*target);
    ASSERT_NE(T.Holder().get(), h.get());
    EXPECT_EQ(T.Holder()->placement.angle, 35.0f);
    EXPECT_EQ(T.Holder()->placement.scaleX, 1.5);
    EXPECT_EQ(T.Holder()->placement.shearY, 0.2);
    EXPECT_EQ(h->placement.angle, 10.0f);
    EXPECT_EQ(h->pixels.width(), 0);
    EXPECT_GT(T.Holder()->pixels.width(), 0);

    // A move shifts layer and box and keeps the plane.
    const DataChannel* alpha = T.Holder()->pixels.channel(kChAlpha);
    const DPoint before = T.Holder()->position;
    target->Translate({5, -3});
    EXPECT_EQ(T.Holder()->position, (DPoint{before.x + 5, before.y - 3}));
    EXPECT_EQ(T.Holder()->pixels.channel(kChAlpha), alpha);

    // Validation into a 16-bit document: the snapshot keeps its 8-bit plane.
    DocumentData doc;
    doc.SetSize({300, 200});
    doc.SetWorkingChannels(kRGBA);
    doc.SetChannelType(kTypeU16);
    Layer::ptr_t snapshot(static_cast<Layer*>(target->Clone()));
    const TextLayerData* shared = T.Holder().get();
    target->Validate(doc, 0);
    EXPECT_NE(T.Holder().get(), shared);
    EXPECT_EQ(T.Holder()->pixels.channelType(), kTypeU16);
    EXPECT_EQ(shared->pixels.channelType(), kTypeU8);
    EXPECT_EQ(static_cast<const TextLayer&>(*snapshot).Holder().get(), shared);
}

TEST(TextLayer, WarpStyleIcons)
{
    ensureApplication();
    for (int style = 1; style <= kWarpStyleCount; ++style) {
        const QString name = QStringLiteral(":/textwarp/%1.svg").arg(QLatin1String(WarpStyleName(style)));
        QSvgRenderer icon(name);
        ASSERT_TRUE(icon.isValid()) << name.toStdString();
        QImage drawn(48, 48, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(0);
        QPainter p(&drawn);
        icon.render(&p);
        p.end();
        int covered = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                covered += qAlpha(drawn.pixel(x, y)) > 0;
        EXPECT_GT(covered, 100) << name.toStdString();
    }
    EXPECT_STREQ(WarpStyleName(0), "");
    EXPECT_STREQ(WarpStyleName(16), "");
}

TEST(TextLayer, DirtyAreaBelowTheTopIsRedrawnAsBefore)
{
    // A dirty area that starts below the content's top: the band carries the
    // first line's height above it, and the pixels come out as in a whole
    // render.
    auto h = textHolder(kParagraphs, 24);
    h->position = {3.5, 2.25};
    render(*h);
    const int w = h->pixels.width(), ht = h->pixels.height();
    const QImage whole = imageOf(h->pixels, w, ht);
    const IRect area{0, 30, w, 60};
    const uint8_t clear[4] = {0, 0, 0, 0};
    h->pixels.fill(area, clear, PixelFormat::bgra8());
    IRegion changed;
    render(*h, IRegion(area), &changed);
    EXPECT_TRUE(changed.intersects(IRect{0, 30, w, 60}));
    EXPECT_LE(maxDifference(imageOf(h->pixels, w, ht), whole), 0);
}
