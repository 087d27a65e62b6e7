// The GL surface widget on the test display: the real capability check, the
// paint protocol, the kept back buffer, show and hide, the thread rule, the
// cursor stack, the report painted without OpenGL and unshared contexts.
#include "FakeGLPlatform.h"
#include "GLFixture.h"
#include "cmm/LogCapture.h"
#include "gpu/GPUCaps.h"
#include "gpu/OGLContext.h"
#include "gpu/MonotoneCache.h"
#include "gpu/Texture.h"
#include "gpu/TextureFormat.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <thread>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

class GPUWidgetTest : public GLFixture {};

TEST_F(GPUWidgetTest, RealCheckPassesUnderMesa)
{
    GPUCaps* caps = widget->Caps();
    EXPECT_EQ(caps->status, 1);
    EXPECT_GE(caps->maxTextureUnits, 2);
    EXPECT_GE(caps->maxTextureSize, 2048);
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(caps->textureFormats[code], code != TF_XRGB8888) << code;
    EXPECT_EQ(caps->Extensions(), GPUCaps::kViewportExtensions);
    EXPECT_TRUE(caps->Message().isEmpty());
    EXPECT_FALSE(caps->renderer.isEmpty());
    // The context is a compatibility one with the asked-for buffers.
    EXPECT_GE(widget->Context()->format.depthBits, 24);
    EXPECT_TRUE(widget->Context()->format.doubleBuffer);
    EXPECT_EQ(widget->Context()->state, 0); // reset by the first paint pass
}

TEST_F(GPUWidgetTest, PaintProtocol)
{
    // Nobody asks to paint: no PaintGPU, nothing shown.
    QSignalSpy paints(widget, &GPUWidget::PaintGPU);
    bool force = false;
    auto c = QObject::connect(widget, &GPUWidget::TestPaintGPU, [&](bool f, int*, int*) { force = f; });
    widget->repaint();
    QObject::disconnect(c);
    EXPECT_EQ(paints.count(), 0);

    // Painting clears the repaint-all request; the frame runs with the
    // widget's context current and the stack back to empty afterwards.
    OGL::Context* seen = nullptr;
    ASSERT_TRUE(Frame([&] { seen = OGL::CurrentContext(); }));
    EXPECT_EQ(seen, widget->Context());
    EXPECT_FALSE(widget->RepaintAll());
    EXPECT_EQ(OGL::CurrentContext(), nullptr);
    EXPECT_EQ(widget->CurrentContext(), nullptr);
    EXPECT_EQ(widget->CurrentCaps(), nullptr);
}

// Partial repaints draw over the last frame: pixels outside the redrawn
// rectangle survive two swaps, or the widget asks for a full repaint.
TEST_F(GPUWidgetTest, PixelsOutsideARedrawnRectangleSurviveSwaps)
{
    const auto full = [] {
        Clear(QColor(200, 30, 30));
        const FPoint q[4] = {{10, 10}, {60, 10}, {60, 50}, {10, 50}};
        widget->FillQuad(q, QColor(20, 20, 220));
    };
    const auto partial = [](int step) {
        const FPoint q[4] = {{100.0f + 20 * step, 100},
                             {116.0f + 20 * step, 100},
                             {116.0f + 20 * step, 116},
                             {100.0f + 20 * step, 116}};
        widget->FillQuad(q, QColor(30, 200, 30));
    };
    ASSERT_TRUE(Frame(full));
    int forced = 0;
    for (int step = 0; step < 2; ++step) {
        bool force = false;
        auto c = QObject::connect(widget, &GPUWidget::TestPaintGPU, [&](bool f, int*, int*) { force = f; });
        ASSERT_TRUE(Frame([&] {
            if (force) {
                ++forced;
                full();
                for (int s = 0; s < step; ++s)
                    partial(s);
            }
            partial(step);
        }));
        QObject::disconnect(c);
    }
    // Mesa offers the copying presentation, so nothing was forced.
    EXPECT_TRUE(widget->Context()->KeepsBackBuffer());
    EXPECT_EQ(forced, 0);
    QImage frame;
    ASSERT_TRUE(Frame([&] { frame = ReadBack(); }, false));
    EXPECT_EQ(frame.pixel(5, 5), qRgb(200, 30, 30));
    EXPECT_EQ(frame.pixel(30, 30), qRgb(20, 20, 220));
    EXPECT_EQ(frame.pixel(108, 108), qRgb(30, 200, 30));
    EXPECT_EQ(frame.pixel(128, 108), qRgb(30, 200, 30));
    EXPECT_EQ(frame.pixel(150, 150), qRgb(200, 30, 30));
    // What the display shows is the same frame.
    QTest::qWait(50);
    const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixel(30, 30), qRgb(20, 20, 220));
    EXPECT_EQ(shown.pixel(128, 108), qRgb(30, 200, 30));
    SaveScreenshot(shown, "kept_back_buffer");
}

// After a resize the display shows the new frame over the whole new size,
// growing and shrinking: the presentation that copies the back buffer to the
// front must not keep drawing into a buffer of the old size.
TEST_F(GPUWidgetTest, TheDisplayFollowsAResize)
{
    const QSize sizes[] = {{kWidth + 120, kHeight + 90}, {kWidth - 60, kHeight - 50}, {kWidth, kHeight}};
    int step = 0;
    for (const QSize& size : sizes) {
        widget->resize(size);
        QTest::qWait(50);
        const QColor colour = QColor::fromHsv(step++ * 100, 200, 220);
        ASSERT_TRUE(Frame([&] { Clear(colour); }));
        QTest::qWait(50);
        const QImage shown = widget->screen()->grabWindow(widget->winId()).toImage();
        ASSERT_EQ(shown.size(), size);
        for (const QPoint p : {QPoint(2, 2), QPoint(size.width() - 3, 2), QPoint(2, size.height() - 3),
                               QPoint(size.width() - 3, size.height() - 3)})
            EXPECT_EQ(QColor(shown.pixel(p)).rgb(), colour.rgb())
                << size.width() << " x " << size.height() << " at " << p.x() << ", " << p.y();
    }
}

TEST_F(GPUWidgetTest, ResizeRules)
{
    QSignalSpy resized(widget, &GPUWidget::ResizeGPU);
    // A resize event to the current size: only the signal.
    ASSERT_TRUE(Frame([] {}));
    ASSERT_FALSE(widget->RepaintAll());
    QResizeEvent same(widget->size(), widget->size());
    QCoreApplication::sendEvent(widget, &same);
    EXPECT_EQ(resized.count(), 1);
    EXPECT_FALSE(widget->RepaintAll());

    // Not following the widget: only the signal, whatever the size.
    widget->format.followWidgetSize = false;
    QResizeEvent other(QSize(100, 80), widget->size());
    QCoreApplication::sendEvent(widget, &other);
    EXPECT_EQ(resized.count(), 2);
    EXPECT_EQ(resized.last().at(0).toInt(), 100);
    EXPECT_FALSE(widget->RepaintAll());
    EXPECT_EQ(widget->format.width, kWidth);
    widget->format.followWidgetSize = true;

    // A real resize follows the surface and asks for a full repaint.
    widget->resize(kWidth + 10, kHeight);
    EXPECT_EQ(widget->format.width, kWidth + 10);
    EXPECT_TRUE(widget->RepaintAll());
    EXPECT_EQ(widget->Context()->format.width, kWidth + 10);
    widget->resize(kWidth, kHeight);
    EXPECT_EQ(resized.last().at(0).toInt(), kWidth);
}

TEST_F(GPUWidgetTest, UpdateLaterIsHandled)
{
    QEvent later(QEvent::UpdateLater);
    EXPECT_TRUE(QCoreApplication::sendEvent(widget, &later));
}

TEST_F(GPUWidgetTest, MakeCurrentFromAWorkerIsRefused)
{
    LogCapture log;
    bool result = true;
    std::thread worker([&] { result = widget->MakeCurrentGPU(); });
    worker.join();
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.contains(QStringLiteral("lib.dv:Attempt call GPU function from other thread")));
    EXPECT_EQ(widget->CurrentContext(), nullptr);
    EXPECT_EQ(widget->CurrentCaps(), nullptr);
    EXPECT_TRUE(OGL::ContextStack().empty());
}

TEST_F(GPUWidgetTest, CursorStack)
{
    widget->unsetCursor();
    widget->RestoreCursor(); // empty stack: nothing
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);

    widget->PushCursor(); // no cursor of its own
    widget->SetCursor(Qt::CrossCursor);
    widget->PushCursor();
    widget->SetCursor(Qt::SizeAllCursor);
    widget->RestoreCursor();
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    widget->PopCursor();
    EXPECT_EQ(widget->cursor().shape(), Qt::CrossCursor);
    widget->PopCursor(); // the entry without a cursor of its own unsets it
    EXPECT_EQ(widget->cursor().shape(), Qt::ArrowCursor);

    // A pop without its push keeps the cursor and warns.
    widget->SetCursor(Qt::IBeamCursor);
    LogCapture log;
    widget->PopCursor();
    EXPECT_EQ(widget->cursor().shape(), Qt::IBeamCursor);
    EXPECT_TRUE(log.contains(QStringLiteral("PopCursor without PushCursor")));

    widget->SetViewCursorVisible();
    EXPECT_EQ(widget->cursor().shape(), Qt::BlankCursor);
    widget->unsetCursor();
}

TEST_F(GPUWidgetTest, HideReleasesAndShowRecreates)
{
    QSignalSpy visible(widget, &GPUWidget::VisibleChanged);
    bool cleanedWithContext = false;
    auto c = QObject::connect(widget, &GPUWidget::CleanupGPU, [&](bool onlyVRAM) {
        cleanedWithContext = !onlyVRAM && OGL::CurrentContext() == widget->Context();
    });
    widget->hide();
    QObject::disconnect(c);
    EXPECT_TRUE(cleanedWithContext);
    EXPECT_EQ(widget->Context(), nullptr);
    EXPECT_FALSE(widget->IsValid());
    ASSERT_EQ(visible.count(), 1);
    EXPECT_FALSE(visible.at(0).at(0).toBool());
    EXPECT_TRUE(OGL::ContextStack().empty());

    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
    ASSERT_EQ(visible.count(), 2);
    EXPECT_TRUE(visible.at(1).at(0).toBool());
    EXPECT_TRUE(widget->IsValid());
    ASSERT_TRUE(Frame([] { Clear(Qt::black); }));
    EXPECT_EQ(widget->Context()->state, 0);
}

// Every widget has a context of its own: textures of one are no textures of the other.
TEST_F(GPUWidgetTest, ContextsAreNotShared)
{
    GPUWidget other;
    other.resize(64, 64);
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    ASSERT_TRUE(other.IsValid());
    EXPECT_NE(other.Context(), widget->Context());

    GLuint name = 0;
    ASSERT_TRUE(Frame([&] {
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_TRUE(glIsTexture(name));
    }));
    bool known = true;
    auto c = QObject::connect(&other, &GPUWidget::TestPaintGPU, [](bool, int* p, int*) { *p = 1; });
    auto p = QObject::connect(&other, &GPUWidget::PaintGPU, [&] { known = glIsTexture(name); });
    other.repaint();
    QObject::disconnect(c);
    QObject::disconnect(p);
    EXPECT_FALSE(known);
    ASSERT_TRUE(Frame([&] { glDeleteTextures(1, &name); }));
}

// A context that dies with single-colour textures still cached says so and
// deletes them with itself current; the stack keeps what was above it.
TEST_F(GPUWidgetTest, ContextDyingWithCachedTextures)
{
    GPUFormat f;
    f.colorBits = 24;
    auto context = std::make_unique<OGL::Context>(f, nullptr);
    ASSERT_TRUE(OGL::Create(*context));
    OGL::PushCurrent(context.get());
    cTexture uniform;
    uniform.Setup(64, 64, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
    sTextureLock lock;
    ASSERT_TRUE(uniform.Lock(&lock, MonotoneTest));
    std::fill_n(reinterpret_cast<uint32_t*>(lock.data), 64 * 64, 0xFF808080u);
    uniform.Unlock(&lock);
    EXPECT_EQ(uniform.State(), 1);
    EXPECT_FALSE(context->cache->IsEmpty());
    uniform.ReleaseGL();
    OGL::DoneCurrent(context.get());
    LogCapture log;
    context.reset();
    EXPECT_TRUE(log.contains(QStringLiteral("MonotoneCache has texture object")));
    EXPECT_TRUE(OGL::ContextStack().empty());
    ASSERT_TRUE(Frame([] { Clear(Qt::black); }));
}

bool isBlue(QRgb p) { return qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) > 200; }
bool isWhite(QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; }

// The report a widget paints without a context: blue, white text from (1, 1).
void expectReport(GPUWidget& w, const char* screenshot)
{
    const QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
    GLFixture::SaveScreenshot(image, screenshot);
    ASSERT_EQ(image.size(), QSize(360, 120));
    // Column 0 and row 0 stay background; text starts at (1, 1).
    for (int y = 0; y < image.height(); ++y)
        EXPECT_TRUE(isBlue(image.pixel(0, y))) << y;
    for (int x = 0; x < image.width(); ++x)
        EXPECT_TRUE(isBlue(image.pixel(x, 0))) << x;
    int white = 0, left = image.width(), top = image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isWhite(image.pixel(x, y))) {
                ++white;
                left = std::min(left, x);
                top = std::min(top, y);
            }
    EXPECT_GT(white, 200);
    EXPECT_LE(left, 4);
    EXPECT_LE(top, 6);
    EXPECT_TRUE(isBlue(image.pixel(image.width() - 2, image.height() - 2)));
}

TEST_F(GPUWidgetTest, FailedCapsPaintTheReport)
{
    GPUCaps* caps = widget->Caps();
    const int status = caps->status;
    const QString message = caps->message;
    caps->SetStatus(-1,
                    QStringLiteral("Videocard < X > not supported required caps:\n Too small texture size: 64x64\n"));
    {
        GPUWidget failed;
        failed.resize(360, 120);
        QSignalSpy visible(&failed, &GPUWidget::VisibleChanged);
        failed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&failed));
        EXPECT_FALSE(failed.IsValid());
        EXPECT_FALSE(failed.testAttribute(Qt::WA_PaintOnScreen));
        ASSERT_EQ(visible.count(), 1);
        EXPECT_TRUE(visible.at(0).at(0).toBool());
        EXPECT_FALSE(failed.MakeCurrentGPU());
        expectReport(failed, "caps_report");
    }
    caps->SetStatus(status, message);
}

TEST_F(GPUWidgetTest, FailedContextPaintsItsError)
{
    GPUCaps* caps = widget->Caps();
    const QString message = caps->message;
    {
        FakeGLPlatform fake;
        fake.refuseFormat = true;
        LogCapture log;
        GPUWidget failed;
        failed.resize(360, 120);
        failed.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&failed));
        EXPECT_FALSE(failed.IsValid());
        EXPECT_TRUE(caps->Message().startsWith(QStringLiteral("ERROR: OGL::Create, Unsupported PixelFormat( [0] ")))
            << caps->Message().toStdString();
        EXPECT_TRUE(caps->Message().contains(QStringLiteral("\nVideocard: ")));
        expectReport(failed, "context_error_report");
    }
    caps->SetStatus(1, message);
}

} // namespace
