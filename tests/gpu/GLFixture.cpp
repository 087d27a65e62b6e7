/*
 * Keeps one GPUWidget alive for a whole test suite and runs each test's drawing inside that
 * widget's paint signal. Frame connects the draw function for one paint, and the paint handler
 * first installs the debug callback and sets the projection. ReadBack and PixelAt take their size
 * from the current viewport, so they depend on what Projection set for that frame.
 */
#include "GLFixture.h"

#include "gpu/GPUCaps.h"
#include "gpu/OGLContext.h"

#include <QDir>
#include <QTest>

using namespace Veltrin::GPU;

Veltrin::GPU::GPUWidget* GLFixture::widget = nullptr;

namespace {

void GLAPIENTRY onDebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message, const void*)
{
    if (type == GL_DEBUG_TYPE_ERROR)
        ADD_FAILURE() << "GL error: " << message;
}

// The context that last got the callback, compared by address only, so that it is installed once
// and not in every frame.
const OGL::Context* gCallbackContext = nullptr;

} // namespace

void GLFixture::SetUpTestSuite()
{
    // Qt needs the application object before any widget is constructed.
    gpuTestApp();
    widget = new GPUWidget();
    widget->resize(kWidth, kHeight);
    widget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(widget));
}

void GLFixture::TearDownTestSuite()
{
    delete widget;
    widget = nullptr;
    // A later widget's context could get the same address and would then be left without a
    // callback.
    gCallbackContext = nullptr;
}

void GLFixture::SetUp()
{
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->IsValid()) << widget->Caps()->Message().toStdString();
}

void GLFixture::InstallDebugCallback()
{
    const OGL::Context* context = OGL::CurrentContext();
    if (context == gCallbackContext)
        return;
    auto callback = reinterpret_cast<PFNGLDEBUGMESSAGECALLBACKPROC>(GetGLProcAddress("glDebugMessageCallback"));
    // A failed ASSERT returns from this function only; the frame that called it still goes on to
    // draw.
    ASSERT_NE(callback, nullptr);
    glEnable(GL_DEBUG_OUTPUT);
    // Makes the callback run within the GL call that caused the error, so the failure is recorded
    // while that test is still running.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    callback(onDebugMessage, nullptr);
    gCallbackContext = context;
}

void GLFixture::Projection(int width, int height)
{
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom and top are swapped to make y run down: with height 192, y = 0 is the top edge and y
    // = 192 the bottom.
    glOrtho(0, width, height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

bool GLFixture::Frame(const std::function<void()>& draw, bool present)
{
    bool ran = false;
    auto test = QObject::connect(widget, &GPUWidget::TestPaintGPU, [&](bool, int* paints, int* shown) {
        *paints = 1;
        *shown = present ? 1 : 0;
    });
    auto paint = QObject::connect(widget, &GPUWidget::PaintGPU, [&] {
        InstallDebugCallback();
        Projection(widget->width(), widget->height());
        EXPECT_GL_OK();
        draw();
        EXPECT_GL_OK();
        ran = true;
    });
    // repaint may return without having painted, so an update is then requested and events are
    // processed for up to two seconds.
    widget->repaint();
    if (!ran) {
        widget->update();
        (void)QTest::qWaitFor([&] { return ran; }, 2000);
    }
    // Both lambdas refer to locals of this call, so neither connection may outlive it.
    QObject::disconnect(test);
    QObject::disconnect(paint);
    return ran;
}

QImage GLFixture::ReadBack()
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    QImage image(viewport[2], viewport[3], QImage::Format_RGBA8888);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, image.bits());
    // GL delivers the bottom row first, QImage expects the top one, hence the vertical flip.
    return image.mirrored().convertToFormat(QImage::Format_ARGB32);
}

QRgb GLFixture::PixelAt(int x, int y)
{
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    uint8_t p[4] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Turns a top-down y into GL's bottom-up row: with height 192, y = 0 reads row 191.
    glReadPixels(x, viewport[3] - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return qRgba(p[0], p[1], p[2], p[3]);
}

void GLFixture::Clear(QColor c)
{
    glClearColor(c.redF(), c.greenF(), c.blueF(), c.alphaF());
    glClear(GL_COLOR_BUFFER_BIT);
}

void GLFixture::SaveScreenshot(const QImage& image, const char* name)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/gpu-screens");
    // QImage::save does not create missing directories.
    QDir().mkpath(dir);
    EXPECT_TRUE(image.save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
}
