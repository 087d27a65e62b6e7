// Decorations, the selection outline, the path markers and the guides
// model's grid, guides and snap indicator drawn for real through the GL
// widget, read back from the framebuffer.
#include "GLFixture.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "dataview/Guidelines.h"
#include "gpu/Decoration.h"
#include "gpu/PathDecoration.h"
#include "gpu/SelectionDI.h"
#include "gpu/Texture.h"

#include <map>
#include <string>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// The widget as the device of a viewport at a zoom and origin.
class WidgetHost : public DrawItemHost {
public:
    explicit WidgetHost(GPUWidget* w) : widget(w) {}
    DrawDevice* PaintDevice() override { return widget; }
    cTexture* OutlinePattern() override { return &pattern; }
    void GetScale(double* sx, double* sy) override { *sx = *sy = zoom; }
    DPoint ImageToViewport(const DPoint& p, const DataStorage::DataPyramid*) override
    {
        return {p.x * zoom + origin.x, p.y * zoom + origin.y};
    }
    DRect VisibleImageRect(const DataStorage::DataPyramid*, bool) override { return {0, 0, 1e6, 1e6}; }
    bool ConnectDecoration(Decoration*, int, const Decoration*) override { return true; }
    void DisconnectDecoration(QObject*) override {}

    GPUWidget* widget;
    cTexture pattern;
    double zoom = 1;
    DPoint origin;
};

class Overlays : public GLFixture {};

std::string Row(const QImage& img, int y, int x0, int x1)
{
    std::string s;
    for (int x = x0; x < x1; ++x)
        s += img.pixel(x, y) == qRgb(255, 255, 255) ? '.' : '#';
    return s;
}

} // namespace

TEST_F(Overlays, ShapesLandOnTheirPixels)
{
    WidgetHost host(widget);
    const IRect clip{0, 0, kWidth, kHeight};
    Decoration area;
    area.Reset(2, true, 0, 1.0f);
    area.SetColor(Qt::black);
    area.AddArea(false, true, 1, 10, 10, 19, 14); // outline through pixels 10..19 and 10..14
    area.SetColor(QColor(0, 0, 255));
    area.AddPie({80, 60}, true, true, 2, 20, 1, 0, M_PI);
    area.SetColor(QColor(255, 0, 0));
    area.AddLine(true, 3, 120, 20, 200, 20);
    area.UpdateBounds();
    QImage img;
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::white);
        IRegion dirty;
        int pending = 0;
        area.PrepareFrame(&host, dirty, clip, pending);
        area.PaintOn(host, dirty);
        EXPECT_GL_OK();
        img = ReadBack();
    }));
    SaveScreenshot(img, "overlays-shapes");
    EXPECT_EQ(Row(img, 9, 8, 22), "..............");
    EXPECT_EQ(Row(img, 10, 8, 22), "..##########..");
    EXPECT_EQ(Row(img, 12, 8, 22), "..#........#..");
    EXPECT_EQ(Row(img, 14, 8, 22), "..##########..");
    EXPECT_EQ(Row(img, 15, 8, 22), "..............");
    // The upper half of the disc is blue, the lower half white.
    EXPECT_EQ(img.pixel(80, 50), qRgb(0, 0, 255));
    EXPECT_EQ(img.pixel(80, 70), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(150, 20), qRgb(255, 0, 0));
}

TEST_F(Overlays, SelectionOutlineOnTheOutermostPixels)
{
    WidgetHost host(widget);
    host.zoom = 4;
    host.origin = {20, 10};
    DataStorage::DataChannel mask(ISize{40, 30}, DataStorage::kTypeU8);
    const uint8_t full = 255;
    mask.fill(IRect{2, 3, 10, 8}, &full); // columns 2..9, rows 3..7
    DataStorage::DataPyramid pyramid(mask, DataStorage::kChSelection);
    SelectionDI item(&host, &pyramid, {0, 0});
    const IRect clip{0, 0, kWidth, kHeight};
    QImage img;
    ASSERT_TRUE(Frame([&] {
        // A pattern of one colour, so every outline pixel is black.
        MakeStripeTexture(&host.pattern, 4, Qt::black, Qt::black);
        Clear(Qt::white);
        IRegion dirty;
        int pending = 0;
        ASSERT_TRUE(item.PrepareFrame(host, dirty, clip, pending));
        item.PaintOn(host, dirty);
        EXPECT_GL_OK();
        img = ReadBack();
        host.pattern.ReleaseGL();
    }));
    SaveScreenshot(img, "overlays-selection");
    // Left edge at 20 + 8, right edge on the last pixel of column 9.
    const int y = 10 + 4 * 5;
    EXPECT_EQ(Row(img, y, 26, 30), "..#.");
    EXPECT_EQ(Row(img, y, 57, 62), "..#..");
    EXPECT_EQ(img.pixel(40, 10 + 12), qRgb(0, 0, 0)); // top edge
    EXPECT_EQ(img.pixel(40, 10 + 31), qRgb(0, 0, 0)); // bottom edge: the last row of row 7
    EXPECT_EQ(img.pixel(40, 10 + 32), qRgb(255, 255, 255));
}

TEST_F(Overlays, MarchingOutlineAlternatesThePatternAroundAHole)
{
    WidgetHost host(widget);
    host.zoom = 3;
    host.origin = {8, 6};
    DataStorage::DataChannel mask(ISize{80, 60}, DataStorage::kTypeU8);
    const uint8_t full = 255, none = 0;
    mask.fill(IRect{5, 5, 45, 40}, &full);   // columns 5..44, rows 5..39
    mask.fill(IRect{15, 15, 30, 25}, &none); // a hole: columns 15..29, rows 15..24
    DataStorage::DataPyramid pyramid(mask, DataStorage::kChSelection);
    SelectionDI item(&host, &pyramid, {0, 0});
    const IRect clip{0, 0, kWidth, kHeight};
    QImage img;
    ASSERT_TRUE(Frame([&] {
        MakeStripeTexture(&host.pattern, 4, Qt::red, Qt::blue);
        Clear(Qt::white);
        IRegion dirty;
        int pending = 0;
        ASSERT_TRUE(item.PrepareFrame(host, dirty, clip, pending));
        item.PaintOn(host, dirty);
        EXPECT_GL_OK();
        img = ReadBack();
        host.pattern.ReleaseGL();
    }));
    SaveScreenshot(img, "overlays-marching");
    EXPECT_EQ(item.Outline().ContourCount(), 2);
    // Along the outer top edge and the hole's top edge: no gap, both colours.
    const auto edge = [&](int y, int x0, int x1) {
        int red = 0, blue = 0, other = 0;
        for (int x = x0; x < x1; ++x) {
            const QRgb c = img.pixel(x, y);
            c == qRgb(255, 0, 0) ? ++red : c == qRgb(0, 0, 255) ? ++blue : ++other;
        }
        EXPECT_GT(red, 0) << "row " << y;
        EXPECT_GT(blue, 0) << "row " << y;
        EXPECT_EQ(other, 0) << "row " << y;
    };
    edge(6 + 3 * 5, 8 + 3 * 5 + 2, 8 + 3 * 45 - 2);
    edge(6 + 3 * 15 - 1, 8 + 3 * 15 + 2, 8 + 3 * 30 - 2);
    // Inside the selection and inside the hole nothing is drawn.
    EXPECT_EQ(img.pixel(8 + 3 * 10, 6 + 3 * 10), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(8 + 3 * 22, 6 + 3 * 20), qRgb(255, 255, 255));
}

TEST_F(Overlays, PathMarkersFollowTheInterfaceScale)
{
    WidgetHost host(widget);
    const IRect clip{0, 0, kWidth, kHeight};
    QPainterPath triangle;
    triangle.moveTo(20, 20);
    triangle.lineTo(100, 20);
    triangle.lineTo(60, 80);
    triangle.closeSubpath();
    PathDecoration deco;
    deco.SetPaths(PainterPathSet::Make({triangle}), {{0, {0}}}, DAffineTransform{}, true);
    const auto draw = [&](double scale, const char* name) {
        deco.Rescale(scale);
        QImage img;
        EXPECT_TRUE(Frame([&] {
            Clear(Qt::white);
            for (Decoration* d : {&deco.Outline(), &deco.Markers()}) {
                IRegion dirty;
                int pending = 0;
                d->PrepareFrame(&host, dirty, clip, pending);
                d->PaintOn(host, dirty);
            }
            EXPECT_GL_OK();
            img = ReadBack();
        }));
        SaveScreenshot(img, name);
        return img;
    };
    struct Case {
        double scale;
        int size;
        const char* name;
    };
    for (const auto& [scale, size, name] : {Case{1.0, 7, "overlays-path-100"}, Case{2.0, 14, "overlays-path-200"}}) {
        const QImage img = draw(scale, name);
        const int half = size / 2;
        // The hollow marker on the apex: its bottom edge is a black run of the
        // marker's size, its inside white.
        EXPECT_EQ(Row(img, 80 - half + size - 1, 40, 80),
                  std::string(20 - half, '.') + std::string(size, '#') + std::string(20 - (size - half), '.'))
            << scale;
        EXPECT_EQ(img.pixel(101, 21), qRgb(255, 255, 255)) << scale;
        // The selected anchor is filled in the path colour; the outline, in
        // that colour too, is drawn between the anchors.
        EXPECT_EQ(img.pixel(21, 21), PathDecoration::PathColor().rgb()) << scale;
        const QRgb edge = img.pixel(60, 20);
        EXPECT_GT(qBlue(edge), qRed(edge) + 60) << scale;
        EXPECT_EQ(img.pixel(60, 30), qRgb(255, 255, 255)) << scale;
    }
}

TEST_F(Overlays, GridGuidesAndSnapIndicator)
{
    WidgetHost host(widget);
    const IRect clip{0, 0, kWidth, kHeight};
    DataView::Guidelines model;
    model.SetViewport(0, &host);
    DataView::ViewRecord view;
    view.imageSize = {kWidth, kHeight};
    view.viewportSize = {kWidth, kHeight};
    view.visibleImage = {0, 0, double(kWidth), double(kHeight)};
    model.SetView(0, &view);
    model.SetGridVisible(true);
    model.SetGuidesVisible(true);
    model.SetGuides({{150, 0, 90}, {0, 40, 0}, {20, 180, 45}});
    model.Update(false, true, false, true);
    int flags[2] = {0, 0};
    const DPoint moved = model.Snap({152, 120}, flags, DataView::kSnapGuides);
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(moved.x, -2);
    const auto paint = [&](std::initializer_list<int> decorations, QColor background) {
        QImage img;
        EXPECT_TRUE(Frame([&] {
            Clear(background);
            for (int i : decorations) {
                IRegion dirty;
                int pending = 0;
                GPU::Decoration* d = model.GetDecoration(i);
                d->PrepareFrame(&host, dirty, clip, pending);
                d->PaintOn(host, dirty);
            }
            EXPECT_GL_OK();
            img = ReadBack();
        }));
        return img;
    };
    using G = DataView::Guidelines;
    QImage img = paint({G::kGrid0, G::kGuides0, G::kSnapIndicator}, Qt::white);
    SaveScreenshot(img, "overlays-guides-grid");
    const QRgb cyan = qRgb(0, 255, 255), white = qRgb(255, 255, 255);
    // Guides in full colour, the 45 degree one going down to the right
    // (image y points down); the snapped guide carries the indicator.
    EXPECT_EQ(img.pixel(10, 40), cyan);
    EXPECT_EQ(img.pixel(10, 170), cyan);
    EXPECT_EQ(img.pixel(150, 10), qRgb(255, 0, 255));
    // Grid lines one pixel before every 100, dashed three on and one off at
    // 0.8 opacity; subdivisions every 25, every other pixel at 0.4; nothing
    // between. 20 rows clear of the horizontal lines.
    const QColor grey = model.GridColor();
    const auto over = [&](QRgb c, double alpha) {
        const auto near = [&](int got, int of) {
            return std::abs(got - qRound(alpha * of + (1 - alpha) * 255)) <= 1;
        };
        return near(qRed(c), grey.red()) && near(qGreen(c), grey.green()) && near(qBlue(c), grey.blue());
    };
    const auto column = [&](int x) {
        std::map<std::string, int> n;
        for (int y = 76; y < 96; ++y) {
            const QRgb c = img.pixel(x, y);
            ++n[c == white ? "white" : over(c, 0.8) ? "major" : over(c, 0.4) ? "minor" : "other"];
        }
        return n;
    };
    using Counts = std::map<std::string, int>;
    EXPECT_EQ(column(99), (Counts{{"major", 15}, {"white", 5}}));
    EXPECT_EQ(column(124), (Counts{{"minor", 10}, {"white", 10}}));
    EXPECT_EQ(column(110), (Counts{{"white", 20}}));

    // Zoomed in far enough, the pixel grid separates the pixels.
    view.scaleX = view.scaleY = 8;
    view.visibleImage = {0, 0, kWidth / 8.0, kHeight / 8.0};
    model.SetView(0, &view);
    model.SetPixelGridVisible(true);
    model.Update(false, false, true, false);
    img = paint({G::kPixelGrid0}, Qt::black);
    SaveScreenshot(img, "overlays-pixel-grid");
    EXPECT_NE(img.pixel(16, 20), qRgb(0, 0, 0));
    EXPECT_EQ(img.pixel(17, 20), qRgb(0, 0, 0));
    EXPECT_NE(img.pixel(20, 24), qRgb(0, 0, 0));
    model.SetViewport(0, nullptr);
}
