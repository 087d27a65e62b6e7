// Uploads of 128 x 128 cells through cTexture lock and unlock (ARGB, XRGB,
// luminance-alpha, one uniform colour) beside plain glTexSubImage2D of the
// same bytes into the same texture. Needs a display: run under xvfb-run.
// Each row's time is one cell; compare the "ours" rows with the "plain" rows.
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"
#include "gpu/Texture.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>
#include <cstring>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

constexpr int kCell = 128;
GPUWidget* gWidget = nullptr;

std::vector<uint8_t> Bytes(int bytesPerPixel, bool uniform)
{
    std::vector<uint8_t> v(std::size_t(kCell) * kCell * bytesPerPixel);
    std::mt19937 random(3);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = uniform ? uint8_t(0x80 + i % bytesPerPixel) : uint8_t(random());
    return v;
}

// Context current for the whole benchmark.
struct Current {
    Current() { gWidget->MakeCurrentGPU(); }
    ~Current() { gWidget->DoneCurrentGPU(); }
};

// Through a lock of the whole cell and its unlock; `mode` asks for the
// single-colour test.
void Ours(benchmark::State& state, int format, bool uniform)
{
    Current current;
    const std::vector<uint8_t> src = Bytes(TextureBytesPerPixel(format), uniform);
    cTexture t;
    t.Setup(kCell, kCell, format, 1, false, TFK_Nearest, TFK_Nearest);
    sTextureLock lock;
    t.Lock(&lock, 0);
    t.Unlock(&lock);
    const IRect whole(0, 0, kCell, kCell);
    for (auto _ : state) {
        const bool locked = uniform ? t.Lock(&lock, MonotoneTest) : t.LockRect(&lock, &whole, MonotoneNone);
        if (!locked) {
            state.SkipWithError("lock failed");
            break;
        }
        std::memcpy(lock.data, src.data(), src.size());
        t.Unlock(&lock);
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
    gWidget->ReleaseGPU(false);
}

// The same bytes straight into the same kind of texture.
void Plain(benchmark::State& state, int format, bool uniform)
{
    Current current;
    const TextureFormatGL gl = TextureFormatInfo(format == TF_XRGB8888 ? TF_ARGB8888 : format);
    const std::vector<uint8_t> src = Bytes(gl.bytesPerPixel, uniform);
    std::vector<uint8_t> staging(src.size());
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, gl.bytesPerPixel);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, kCell, kCell, 0, gl.format, gl.type, src.data());
    for (auto _ : state) {
        std::memcpy(staging.data(), src.data(), src.size());  // the caller writes its cell, as above
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCell, kCell, gl.format, gl.type, staging.data());
        glFinish();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
    glDeleteTextures(1, &name);
}

#define UPLOAD_PAIR(label, format, uniform)                                                                    \
    BENCHMARK_CAPTURE(Ours, label, format, uniform)->Unit(benchmark::kMicrosecond);                             \
    BENCHMARK_CAPTURE(Plain, label, format, uniform)->Unit(benchmark::kMicrosecond)

UPLOAD_PAIR(ARGB, TF_ARGB8888, false);
UPLOAD_PAIR(XRGB, TF_XRGB8888, false);
UPLOAD_PAIR(LuminanceAlpha, TF_LuminanceAlpha8, false);
UPLOAD_PAIR(Uniform, TF_ARGB8888, true);

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    GPUWidget widget;
    widget.resize(256, 256);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || !widget.IsValid()) {
        std::fprintf(stderr, "bench_gpu: no GL context (run under xvfb-run)\n");
        return 1;
    }
    gWidget = &widget;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gWidget = nullptr;
    return 0;
}
