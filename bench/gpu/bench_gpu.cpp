// Uploads of 128 x 128 cells through cTexture lock and unlock (ARGB, XRGB,
// luminance-alpha, one uniform colour) beside plain glTexSubImage2D of the
// same bytes into a texture of the same format. Both sides write the cell's
// bytes first (the caller fills the lock buffer; the plain side a staging
// buffer) and finish with glFinish. XRGB comes twice: written as any bytes
// (the unlock sets the fourth bytes to 255 itself), and written by a caller
// that sets them while it copies the pixels in, as the viewport's cells are
// (both sides then write and upload the same opaque words). Rounds of the two sides alternate, so that
// a busy machine slows both alike; the table gives the median and the fastest
// round per cell, and ours as a share of the plain rate.
// Needs a display: xvfb-run -a -s "-screen 0 1600x1200x24" bench/gpu/bench_gpu [rounds]
#include "gpu/GLHeaders.h"
#include "gpu/GPUWidget.h"
#include "gpu/Texture.h"
#include "gpu/TexturePixels.h"

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

constexpr int kCell = 128;
constexpr int kCellsPerRound = 200;

std::vector<uint8_t> Bytes(int bytesPerPixel, bool uniform)
{
    std::vector<uint8_t> v(std::size_t(kCell) * kCell * bytesPerPixel);
    std::mt19937 random(3);
    for (std::size_t i = 0; i < v.size(); ++i)
        v[i] = uniform ? uint8_t(0x80 + i % bytesPerPixel) : uint8_t(random());
    return v;
}

// Microseconds per cell of one round.
double Round(const std::function<void()>& upload)
{
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kCellsPerRound; ++i)
        upload();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kCellsPerRound;
}

struct Stats {
    double median, fastest;
};
Stats Summary(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front()};
}

void Row(const char* label, int format, bool uniform, int rounds, bool writtenOpaque = false)
{
    const std::vector<uint8_t> src = Bytes(TextureBytesPerPixel(format), uniform);

    cTexture ours;
    ours.Setup(kCell, kCell, format, 1, false, TFK_Nearest, TFK_Nearest);
    sTextureLock lock;
    ours.Lock(&lock, MonotoneNone);
    ours.Unlock(&lock);
    const IRect whole(0, 0, kCell, kCell);
    const auto viaLock = [&] {
        // A uniform cell is tested for one colour; others update in place.
        if (uniform ? ours.Lock(&lock, MonotoneTest) : ours.LockRect(&lock, &whole, MonotoneNone)) {
            if (writtenOpaque) {
                CopyOpaqueWords(lock.data, src.data(), src.size() / 4);
                lock.opaque = true;
            } else {
                std::memcpy(lock.data, src.data(), src.size());
            }
            ours.Unlock(&lock);
        }
        glFinish();
    };

    const TextureFormatGL gl = TextureFormatInfo(format == TF_XRGB8888 ? TF_ARGB8888 : format);
    std::vector<uint8_t> staging(src.size());
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, gl.bytesPerPixel);
    // Set up as ours is: a complete texture (one level, nearest filters,
    // edges clamped). The default mipmap filter would leave it incomplete,
    // and a driver keeps an incomplete texture's image aside, where an
    // update costs less than one that a draw could sample.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, kCell, kCell, 0, gl.format, gl.type, src.data());
    const auto plain = [&] {
        if (writtenOpaque)
            CopyOpaqueWords(staging.data(), src.data(), src.size() / 4);
        else
            std::memcpy(staging.data(), src.data(), src.size());
        glBindTexture(GL_TEXTURE_2D, name);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kCell, kCell, gl.format, gl.type, staging.data());
        glFinish();
    };

    std::vector<double> a, b;
    for (int r = 0; r < rounds; ++r) {
        a.push_back(Round(viaLock));
        b.push_back(Round(plain));
    }
    glDeleteTextures(1, &name);
    ours.ReleaseGL();
    const Stats s = Summary(a), p = Summary(b);
    std::printf("%-16s %10.2f %10.2f %10.2f %10.2f %9.2f %9.2f\n", label, s.median, p.median, s.fastest, p.fastest,
                p.median / s.median, p.fastest / s.fastest);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
    GPUWidget widget;
    widget.resize(256, 256);
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget) || !widget.IsValid() || !widget.MakeCurrentGPU()) {
        std::fprintf(stderr, "bench_gpu: no GL context (run under xvfb-run)\n");
        return 1;
    }
    std::printf("128 x 128 cells, %d alternating rounds of %d cells; microseconds per cell\n", rounds,
                kCellsPerRound);
    std::printf("%-16s %10s %10s %10s %10s %9s %9s\n", "cell", "ours med", "plain med", "ours min", "plain min",
                "rate med", "rate min");
    Row("ARGB", TF_ARGB8888, false, rounds);
    Row("XRGB", TF_XRGB8888, false, rounds);
    Row("XRGB set opaque", TF_XRGB8888, false, rounds, true);
    Row("LuminanceAlpha", TF_LuminanceAlpha8, false, rounds);
    Row("Uniform ARGB", TF_ARGB8888, true, rounds);
    widget.ReleaseGPU(false);
    widget.DoneCurrentGPU();
    return 0;
}
