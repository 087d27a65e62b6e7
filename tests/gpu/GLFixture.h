#pragma once
// A shown GPUWidget under the test display and the means to draw one frame
// into it and read the framebuffer back. Every frame runs with a KHR_debug
// callback that fails the test on any GL error.
#include "GpuTestApp.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"

#include <QImage>
#include <functional>
#include <gtest/gtest.h>

#define EXPECT_GL_OK() EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR))

class GLFixture : public ::testing::Test {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 192;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws one frame: `draw` runs inside PaintGPU with the context current,
    // a projection of viewport pixels (origin top-left, y down) and the
    // debug callback installed. Returns whether it ran.
    bool Frame(const std::function<void()>& draw, bool present = true);
    // The back buffer (top row first), or one pixel of it; inside a frame.
    static QImage ReadBack();
    static QRgb PixelAt(int x, int y);
    // Fills the back buffer with one colour; inside a frame.
    static void Clear(QColor c);
    // Writes the image as <build>/gpu-screens/<name>.png.
    static void SaveScreenshot(const QImage& image, const char* name);
    static void Projection(int width, int height);
    static void InstallDebugCallback();

    static Veltrin::GPU::GPUWidget* widget;
};
