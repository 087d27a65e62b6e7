// Fast viewports on a shown GPUWidget under the test display: the image read
// back at several zooms against the pyramid level over the checkerboard, two
// viewports side by side, a small image's bands and frame, a source update
// that redraws only its cells, partial frames against whole frames of the
// same state, the cell copies' program built ahead by a settled view, and the
// message text.
#include "GLFixture.h"
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "gpu/Decoration.h"
#include "gpu/FastViewport.h"
#include "gpu/VirtualImage.h"

#include <QTest>
#include <cmath>
#include <random>

using namespace Veltrin;
using namespace Veltrin::GPU;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kW = 640, kH = 480;

class ViewportGL : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        gpuTestApp();
        widget = new GPUWidget();
        widget->resize(kW, kH);
        // The surface the product's views draw on.
        FastViewport::PrepareSurface(widget);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
        QApplication::setActiveWindow(widget);
        gradient = MakeGradient(3000, 2000);
    }
    static void TearDownTestSuite()
    {
        delete widget;
        widget = nullptr;
        delete gradient;
        gradient = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(widget->IsValid()); }
    void TearDown() override
    {
        for (FastViewport* v : views) {
            v->DisconnectAll();
            v->SetWidget(nullptr);
            delete v;
        }
        views.clear();
    }

    // A gradient with alpha: red along x, green along y, alpha from 96 to 255.
    static DataPyramid* MakeGradient(int w, int h)
    {
        PixelPlane plane(ChannelSet(kSetRGB | channelBit(kChAlpha)), kTypeU8, ISize{w, h});
        std::vector<uint8_t> row(std::size_t(w) * 4);
        const ChannelId order[] = {kChRed, kChGreen, kChBlue, kChAlpha};
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                row[std::size_t(x) * 4 + 0] = uint8_t(x * 255 / (w - 1));
                row[std::size_t(x) * 4 + 1] = uint8_t(y * 255 / (h - 1));
                row[std::size_t(x) * 4 + 2] = 128;
                row[std::size_t(x) * 4 + 3] = uint8_t(96 + (x + y) * 159 / (w + h - 2));
            }
            tSetData(plane, IRect{0, 0, w, y + 1}.intersected(IRect{0, y, w, y + 1}), row.data(), unsigned(w * 4),
                     PixelFormat(order, 4, kTypeU8));
        }
        return new DataPyramid(plane);
    }

    FastViewport* AddView(const IRect& rect, DataPyramid* source, GPUWidget* on = nullptr)
    {
        auto* v = new FastViewport;
        v->SetWidget(on ? on : widget);
        v->SetViewportRect(rect);
        v->show();
        if (source)
            v->ConnectSource(source, {0, 0}, IDK_Base, 1, nullptr, 1.0f);
        views.push_back(v);
        return v;
    }

    // Frames until no viewport wants another; returns the last read-back.
    QImage Settle(int maxFrames = 200, GPUWidget* on = nullptr)
    {
        GPUWidget* const target = on ? on : widget;
        QImage shot;
        auto grab = QObject::connect(target, &GPUWidget::PaintGPU, [&] {
            GLFixture::InstallDebugCallback();
            EXPECT_GL_OK();
            shot = QImage(kW, kH, QImage::Format_RGBA8888);
            glViewport(0, 0, kW, kH);
            glPixelStorei(GL_PACK_ALIGNMENT, 4);
            glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
            shot = shot.mirrored().convertToFormat(QImage::Format_ARGB32);
        });
        for (int i = 0; i < maxFrames; ++i) {
            target->repaint();
            bool busy = false;
            for (FastViewport* v : views)
                busy |= v->TimerArmed() || v->PendingRequests() > 0;
            if (!busy && !shot.isNull())
                break;
        }
        QObject::disconnect(grab);
        return shot;
    }

    // One frame of a view drawn into the back buffer, read back whole;
    // `dirty` gets the frame's dirty region.
    static QImage PaintFrame(GPUWidget* on, FastViewport* v, bool whole, IRegion* dirty = nullptr)
    {
        QImage shot;
        if (!on->MakeCurrentGPU())
            return shot;
        int paints = 0, present = 0;
        v->OnTestPaintGPU(whole, &paints, &present);
        if (dirty)
            *dirty = v->Frame().dirty;
        v->OnPaintGPU();
        shot = ReadBack(on);
        on->DoneCurrentGPU();
        return shot;
    }

    // The back buffer as it stands, with the widget's context current.
    static QImage ReadBack(GPUWidget* on)
    {
        QImage shot(on->width(), on->height(), QImage::Format_RGBA8888);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, on->width(), on->height(), GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
        EXPECT_GL_OK();
        return shot.mirrored().convertToFormat(QImage::Format_RGB32);
    }

    static GPUWidget* widget;
    static DataPyramid* gradient;
    std::vector<FastViewport*> views;
};

GPUWidget* ViewportGL::widget = nullptr;
DataPyramid* ViewportGL::gradient = nullptr;

// One texel of a level as R, G, B, A.
std::array<double, 4> Texel(const DataPyramid& p, int level, int x, int y)
{
    const ISize s = p.level(level).size();
    x = std::clamp(x, 0, s.width - 1), y = std::clamp(y, 0, s.height - 1);
    uint8_t px[4];
    const ChannelId order[] = {kChRed, kChGreen, kChBlue, kChAlpha};
    p.level(level).getData(IRect{x, y, x + 1, y + 1}, px, 4, PixelFormat(order, 4, kTypeU8));
    return {double(px[0]), double(px[1]), double(px[2]), double(px[3])};
}

// The level sampled at a viewport pixel's centre as the GL filter does.
std::array<double, 4> Sample(const DataPyramid& p, FastViewport& v, int vx, int vy)
{
    const LevelChoice c = ChooseLevel(p, v.GetZoom());
    const double f = double(1 << c.level);
    const DPoint ip = v.ViewportToImage({vx + 0.5, vy + 0.5});
    const double tx = ip.x / f, ty = ip.y / f;
    const bool linear = c.relative < 1 ? c.minFilter != 0 : c.magFilter != 0;
    if (!linear)
        return Texel(p, c.level, int(std::floor(tx)), int(std::floor(ty)));
    const double gx = tx - 0.5, gy = ty - 0.5;
    const int x0 = int(std::floor(gx)), y0 = int(std::floor(gy));
    const double ax = gx - x0, ay = gy - y0;
    std::array<double, 4> r{};
    const auto a = Texel(p, c.level, x0, y0), b = Texel(p, c.level, x0 + 1, y0), d = Texel(p, c.level, x0, y0 + 1),
               e = Texel(p, c.level, x0 + 1, y0 + 1);
    for (int i = 0; i < 4; ++i)
        r[std::size_t(i)] = (a[i] * (1 - ax) + b[i] * ax) * (1 - ay) + (d[i] * (1 - ax) + e[i] * ax) * ay;
    return r;
}

// Compares sampled pixels inside the image with the level over the checkerboard.
int WorstDifference(const QImage& shot, const DataPyramid& p, FastViewport& v, int samples)
{
    auto* item = dynamic_cast<VirtualImage*>(v.Items().front());
    if (!item || item->Grid().Nodes().empty())
        return 999;
    const FPoint origin = item->Grid().Nodes().front().corners[0];
    const IRect& vr = v.ViewportRect();
    const IRect image = v.ImageRectToViewportRounded(IRect{0, 0, p.size().width, p.size().height})
                            .intersected(IRect{0, 0, vr.width(), vr.height()});
    std::mt19937 rng(11);
    int worst = 0, checked = 0;
    for (int n = 0; n < samples * 4 && checked < samples; ++n) {
        const int x = image.left + 2 + int(rng() % unsigned(std::max(1, image.width() - 4)));
        const int y = image.top + 2 + int(rng() % unsigned(std::max(1, image.height() - 4)));
        const int px = int(std::floor(x - origin.x)), py = int(std::floor(y - origin.y));
        if ((((px & 7) == 0) || ((px & 7) == 7)) || (((py & 7) == 0) || ((py & 7) == 7)))
            continue;
        const double bg = ((px ^ py) & 8) == 0 ? 255 : 214;
        const auto s = Sample(p, v, x, y);
        const double a = s[3] / 255.0;
        const QRgb got = shot.pixel(vr.left + x, vr.top + y);
        const int want[3] = {int(std::lround(s[0] * a + bg * (1 - a))), int(std::lround(s[1] * a + bg * (1 - a))),
                             int(std::lround(s[2] * a + bg * (1 - a)))};
        worst = std::max(
            {worst, std::abs(qRed(got) - want[0]), std::abs(qGreen(got) - want[1]), std::abs(qBlue(got) - want[2])});
        ++checked;
    }
    return worst;
}

TEST_F(ViewportGL, ImageOverCheckerboardAtThreeZooms)
{
    FastViewport* v = AddView({0, 0, kW, kH}, gradient);
    ASSERT_EQ(v->GetImageSize(), (ISize{3000, 2000}));
    for (double zoom : {1.0, 0.3, 1.5}) {
        v->SetZoom({1500, 1000}, {zoom, zoom}, false);
        const QImage shot = Settle();
        ASSERT_FALSE(shot.isNull());
        GLFixture::SaveScreenshot(shot, QStringLiteral("viewport-zoom-%1").arg(zoom).toLatin1().constData());
        EXPECT_LE(WorstDifference(shot, *gradient, *v, 60), 1) << "zoom " << zoom;
    }
}

// An opaque image where one texel lands on one pixel (zoom 1, and zoom 1/2 on
// the level of half size) is copied cell by cell: every pixel of the view is
// its texel, exactly, and the copies happened.
TEST_F(ViewportGL, OpaqueImageOneTexelAPixelIsItsTexels)
{
    PixelPlane plane(ChannelSet(kSetRGB), kTypeU8, ISize{1500, 1100});
    std::vector<uint8_t> row(1500 * 3);
    for (int y = 0; y < 1100; ++y) {
        for (int x = 0; x < 1500; ++x) {
            row[std::size_t(x) * 3 + 0] = uint8_t(x * 7 + y);
            row[std::size_t(x) * 3 + 1] = uint8_t(y * 5 + (x >> 3));
            row[std::size_t(x) * 3 + 2] = uint8_t((x ^ y) * 3);
        }
        tSetData(plane, IRect{0, y, 1500, y + 1}, row.data(), unsigned(row.size()),
                 PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    }
    DataPyramid image(plane);
    FastViewport* v = AddView({0, 0, kW, kH}, &image);
    for (double zoom : {1.0, 0.5}) {
        v->SetZoom({700, 500}, {zoom, zoom}, false);
        const long long before = widget->CopiedCells();
        const QImage shot = Settle();
        ASSERT_FALSE(shot.isNull());
        EXPECT_GT(widget->CopiedCells(), before) << "zoom " << zoom;
        const LevelChoice c = ChooseLevel(image, zoom);
        const double f = double(1 << c.level);
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const DPoint ip = v->ViewportToImage({x + 0.5, y + 0.5});
                const auto t = Texel(image, c.level, int(std::floor(ip.x / f)), int(std::floor(ip.y / f)));
                wrong += (shot.pixel(x, y) & 0xFFFFFFu) != (qRgb(int(t[0]), int(t[1]), int(t[2])) & 0xFFFFFFu);
            }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
    }
    v->DisconnectAll();
}

TEST_F(ViewportGL, TwoViewportsShareOneConversion)
{
    FastViewport* left = AddView({0, 0, kW / 2, kH}, gradient);
    FastViewport* right = AddView({kW / 2, 0, kW, kH}, gradient);
    left->SetZoom({500, 500}, {1, 1}, false);
    right->SetZoom({2500, 1500}, {0.3, 0.3}, false);
    const QImage shot = Settle();
    ASSERT_FALSE(shot.isNull());
    GLFixture::SaveScreenshot(shot, "viewport-two");
    EXPECT_LE(WorstDifference(shot, *gradient, *left, 40), 1);
    EXPECT_LE(WorstDifference(shot, *gradient, *right, 40), 1);
    auto* a = dynamic_cast<VirtualImage*>(left->Items().front());
    auto* b = dynamic_cast<VirtualImage*>(right->Items().front());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Grid().Entry(), b->Grid().Entry());
}

TEST_F(ViewportGL, SmallImageGetsBandsAndFrame)
{
    DataPyramid small(ChannelSet(kSetRGB), kTypeU8, ISize{100, 80}, {});
    const uint8_t px[3] = {250, 40, 40};
    small.fillRegion(IRegion(IRect{0, 0, 100, 80}), px, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    FastViewport* v = AddView({0, 0, kW, kH}, &small);
    const QImage shot = Settle();
    ASSERT_FALSE(shot.isNull());
    GLFixture::SaveScreenshot(shot, "viewport-small");
    const IRect r = v->ImageRectToViewportRounded({0, 0, 100, 80});
    EXPECT_EQ(r, (IRect{270, 200, 370, 280}));
    const QColor bg = v->BackgroundColor();
    EXPECT_EQ(QColor(shot.pixel(5, 5)), bg);
    EXPECT_EQ(QColor(shot.pixel(kW - 5, kH - 5)), bg);
    for (const QPoint p :
         {QPoint(r.left - 1, r.top + 10), QPoint(r.right, r.top + 10), QPoint(r.left + 10, r.top - 1),
          QPoint(r.left + 10, r.bottom), QPoint(r.left - 1, r.top - 1)})
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFF, 0u) << p.x() << "," << p.y();
    EXPECT_EQ(QColor(shot.pixel(r.left - 2, r.top + 10)), bg);
    EXPECT_EQ(shot.pixel(r.left, r.top) & 0xFFFFFF, 0xFA2828u);
    EXPECT_EQ(shot.pixel(r.right - 1, r.bottom - 1) & 0xFFFFFF, 0xFA2828u);
    v->DisconnectAll();
}

// The warm-up of the cell copies changes no pixel of the back buffer and
// leaves the state a frame expects (the frame after it is the frame before
// it); it runs once per context. A settled view of an image arms it and it
// runs when the view stays settled; a navigator arms nothing, nor does a view
// whose widget is warm, and a widget without a context warms nothing.
// (Whether the driver then builds the program ahead is measured by the
// viewport benchmark's first zoom-1 frame.)
TEST_F(ViewportGL, SettledViewBuildsCellCopiesAheadChangingNoPixel)
{
    GPUWidget own, other;
    // The views go before the widgets they draw on, however the test ends.
    struct ViewsFirst {
        std::vector<FastViewport*>& views;
        ~ViewsFirst()
        {
            for (FastViewport* v : views) {
                v->DisconnectAll();
                v->SetWidget(nullptr);
                delete v;
            }
            views.clear();
        }
    } viewsFirst{views};
    for (GPUWidget* on : {&own, &other}) {
        on->resize(kW, kH);
        FastViewport::PrepareSurface(on);
        on->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(on));
        ASSERT_TRUE(on->IsValid());
    }
    FastViewport* nav = AddView({0, 0, kW / 4, kH / 4}, gradient, &own);
    nav->SetWarmsCellCopies(false); // as the navigator sets it
    nav->FitImage(false);
    ASSERT_FALSE(Settle(200, &own).isNull());
    EXPECT_FALSE(nav->WarmUpArmed());
    nav->DisconnectAll();
    nav->hide();

    // The image covers the corner the warm-up copies to, and varies there along both axes.
    FastViewport* v = AddView({0, 0, kW, kH}, gradient, &own);
    v->SetZoom({1500, 1000}, {0.3, 0.3}, false);
    ASSERT_FALSE(Settle(200, &own).isNull());
    ASSERT_FALSE(own.CellCopiesWarm());
    EXPECT_TRUE(v->WarmUpArmed());
    const QImage frame = PaintFrame(&own, v, true);
    ASSERT_NE(frame.pixel(5, kH - 5), frame.pixel(100, kH - 5));
    ASSERT_NE(frame.pixel(5, kH - 5), frame.pixel(5, kH - 100));
    EXPECT_TRUE(own.WarmCellCopies());
    EXPECT_TRUE(own.CellCopiesWarm());
    EXPECT_FALSE(own.WarmCellCopies());
    ASSERT_TRUE(own.MakeCurrentGPU());
    EXPECT_TRUE(ReadBack(&own) == frame);
    own.DoneCurrentGPU();
    EXPECT_TRUE(PaintFrame(&own, v, true) == frame);
    v->SetZoom({1500, 1000}, {0.2, 0.2}, false);
    ASSERT_FALSE(Settle(200, &own).isNull());
    EXPECT_FALSE(v->WarmUpArmed());

    // Another widget, another context: its settled view has it warmed when idle.
    EXPECT_FALSE(other.CellCopiesWarm());
    FastViewport* w = AddView({0, 0, kW, kH}, gradient, &other);
    w->SetZoom({1500, 1000}, {0.15, 0.15}, false);
    ASSERT_FALSE(Settle(200, &other).isNull());
    EXPECT_TRUE(w->WarmUpArmed());
    EXPECT_TRUE(QTest::qWaitFor([&] { return other.CellCopiesWarm(); }, 5000));
    EXPECT_FALSE(w->WarmUpArmed());

    GPUWidget hidden;
    EXPECT_FALSE(hidden.WarmCellCopies());
}

TEST_F(ViewportGL, SourceUpdateRedrawsOnlyItsCells)
{
    DataPyramid image(ChannelSet(kSetRGB), kTypeU8, ISize{1200, 900}, {});
    const uint8_t grey[3] = {90, 90, 90};
    image.fillRegion(IRegion(IRect{0, 0, 1200, 900}), grey, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    image.emitUpdated();
    FastViewport* v = AddView({0, 0, kW, kH}, &image);
    v->SetZoom({600, 450}, {1, 1}, false);
    Settle();
    // A change inside one cell: only that cell's box is dirty in the next frame.
    const DPoint at = v->ViewportToImage({300, 200});
    const IRect changed{int(at.x), int(at.y), int(at.x) + 10, int(at.y) + 10};
    const uint8_t white[3] = {255, 255, 255};
    PixelPlane patch(ChannelSet(kSetRGB), kTypeU8, ISize{10, 10});
    patch.fill(patch.rect(), white, PixelFormat(ChannelSet(kSetRGB), kTypeU8));
    image.assign(patch, ChannelSet(kSetRGB), patch.rect(), IPoint{changed.left, changed.top});
    image.emitUpdated();
    // The viewport's own region (this display keeps no back buffer, so the
    // widget itself asks every frame for everything).
    ASSERT_TRUE(widget->MakeCurrentGPU());
    int paints = 0, present = 0;
    v->OnTestPaintGPU(false, &paints, &present);
    const IRect dirtyBounds = v->Frame().dirty.bounds();
    v->OnPaintGPU();
    uint8_t px[4] = {};
    glReadPixels(305, kH - 1 - 205, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_GL_OK();
    widget->DoneCurrentGPU();
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(px[0], 255);
    const IRect cellBox =
        v->ImageRectToViewportRounded(IRect{changed.left / 128 * 128, changed.top / 128 * 128,
                                            changed.left / 128 * 128 + 128, changed.top / 128 * 128 + 128});
    EXPECT_FALSE(dirtyBounds.isEmpty());
    EXPECT_TRUE(cellBox.contains(dirtyBounds))
        << dirtyBounds.left << "," << dirtyBounds.top << " " << dirtyBounds.right << "," << dirtyBounds.bottom;
    v->DisconnectAll();
}

// Partial frames draw exactly what a whole frame of the same state draws,
// pixel for pixel, on the view's own surface without depth and on one with
// depth. A translucent layer over the image shows any pixel drawn twice or
// left out: cells changed in several places, a box moved (its old and new
// place), and a small image whose bands and frame stay while a box crosses
// its edge; at zoom 1 (cells copied) and enlarged (cells drawn as quads).
TEST_F(ViewportGL, PartialFramesDrawWhatWholeFramesDraw)
{
    GPUWidget deep;
    deep.resize(kW, kH);
    deep.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deep));
    ASSERT_TRUE(deep.IsValid());
    ASSERT_EQ(widget->Context()->format.depthBits, 0);
    ASSERT_GT(deep.Context()->format.depthBits, 0);
    enum Change { kCells, kMove, kSmall };
    struct Case {
        const char* name;
        Change change;
        double zoom;
    };
    const Case cases[] = {
        {"cells in three places", kCells, 1},
        {"cells in three places, enlarged", kCells, 1.5},
        {"a box moved", kMove, 1},
        {"a box moved, enlarged", kMove, 2},
        {"a small image's edge", kSmall, 1},
        {"a small image's edge, enlarged", kSmall, 1.5},
    };
    const PixelFormat rgb(ChannelSet(kSetRGB), kTypeU8);
    for (GPUWidget* on : {widget, &deep})
        for (const Case& c : cases) {
            const std::string name = std::string(c.name) + (on == widget ? "" : " (depth)");
            const ISize size = c.change == kSmall ? ISize{200, 150} : ISize{1200, 900};
            const uint8_t grey[3] = {90, 120, 60}, blue[3] = {20, 60, 230};
            DataPyramid image(ChannelSet(kSetRGB), kTypeU8, size, {}), layer(ChannelSet(kSetRGB), kTypeU8, size, {});
            image.fillRegion(IRegion(IRect{0, 0, size.width, size.height}), grey, rgb);
            layer.fillRegion(IRegion(IRect{0, 0, size.width, size.height}), blue, rgb);
            image.emitUpdated();
            layer.emitUpdated();
            FastViewport* v = AddView({0, 0, kW, kH}, &image, on);
            v->ConnectSource(&layer, {0, 0}, IDK_Opacity, 1, nullptr, 0.5f);
            v->SetZoom({size.width / 2.0, size.height / 2.0}, {c.zoom, c.zoom}, false);
            // Boxes in image pixels: a translucent one under a moving one.
            const double w = size.width, h = size.height;
            Decoration under, over;
            under.Reset(2, true, 0, 1.0f);
            under.SetColor(QColor(0, 200, 90, 110));
            under.AddArea(true, true, 1, w * 0.4, h * 0.4, w * 0.5, h * 0.5);
            under.UpdateBounds();
            over.Reset(2, true, 1, 0.6f);
            over.SetColor(QColor(255, 40, 0, 140));
            over.AddArea(true, true, 2, w * 0.45, h * 0.45, w * 0.55, h * 0.52);
            over.UpdateBounds();
            v->ConnectDecoration(&under, 1, nullptr);
            v->ConnectDecoration(&over, 1, nullptr);
            Settle(200, on);
            // Frames drawn into the back buffer alone from here on.
            PaintFrame(on, v, true);
            for (int i = 0; i < 10 && (v->FullRepaintDue() || v->PendingRequests() > 0); ++i)
                PaintFrame(on, v, false);
            if (c.change == kCells) {
                const uint8_t white[3] = {250, 250, 250};
                PixelPlane patch(ChannelSet(kSetRGB), kTypeU8, ISize{10, 10});
                patch.fill(patch.rect(), white, rgb);
                for (const DPoint f : {DPoint{0.3, 0.3}, DPoint{0.62, 0.55}, DPoint{0.45, 0.7}})
                    image.assign(patch, ChannelSet(kSetRGB), patch.rect(), IPoint{int(w * f.x), int(h * f.y)});
                image.emitUpdated();
            } else if (c.change == kMove) {
                over.SetArea(2, true, w * 0.3, h * 0.3, w * 0.36, h * 0.38);
                over.Update();
            } else {
                over.SetArea(2, true, w * 0.9, h * 0.2, w * 1.1, h * 0.4);
                over.Update();
            }
            // Partial frames until the view has nothing left to do.
            QImage partial;
            IRegion dirty, first;
            for (int i = 0; i < 50; ++i) {
                partial = PaintFrame(on, v, false, &dirty);
                if (i == 0)
                    first = dirty;
                if (v->PendingRequests() == 0 && !v->FullRepaintDue())
                    break;
            }
            EXPECT_GE(first.rects().size(), 2u) << name;
            long long area = 0;
            for (const IRect& r : first.rects())
                area += (long long)r.width() * r.height();
            EXPECT_LT(area, (long long)kW * kH / 2) << name;
            const QImage whole = PaintFrame(on, v, true);
            ASSERT_FALSE(partial.isNull() || whole.isNull()) << name;
            int differing = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x)
                    differing += partial.pixel(x, y) != whole.pixel(x, y);
            EXPECT_EQ(differing, 0) << name;
            if (on == widget && c.zoom == 1)
                GLFixture::SaveScreenshot(partial,
                                          (std::string("viewport-partial-") + std::to_string(int(c.change))).c_str());
            v->DisconnectDecoration(&under);
            v->DisconnectDecoration(&over);
            v->DisconnectAll();
            v->SetWidget(nullptr);
            views.erase(std::find(views.begin(), views.end(), v));
            delete v;
        }
}

TEST_F(ViewportGL, MessageTextRightAlignedAtItsOpacity)
{
    FastViewport* v = AddView({0, 0, kW, kH}, nullptr);
    v->SetText(QStringLiteral("Before"));
    sTextStyle style = v->GetTextStyle();
    style.alignment = int(Qt::AlignRight | Qt::AlignVCenter);
    v->SetTextStyle(style);
    const QImage shot = Settle();
    ASSERT_FALSE(shot.isNull());
    GLFixture::SaveScreenshot(shot, "viewport-text");
    const QRgb bg = v->BackgroundColor().rgb();
    int rightmost = -1, brightest = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const QRgb p = shot.pixel(x, y);
            if ((p & 0xFFFFFF) == (bg & 0xFFFFFF))
                continue;
            rightmost = std::max(rightmost, x);
            brightest = std::max(brightest, qRed(p));
        }
    // The text image ends 10 pixels from the right edge; its outer pixels are halo.
    EXPECT_LE(rightmost, kW - 10 - 1);
    EXPECT_GE(rightmost, kW - 10 - 5);
    // Opaque white ink shown at 160/255 over the background.
    const int want = int(std::lround(255 * 160 / 255.0 + qRed(bg) * (1 - 160 / 255.0)));
    EXPECT_NEAR(brightest, want, 1);
}

} // namespace
