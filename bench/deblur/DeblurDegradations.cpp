/*
 * Builds blur kernels and applies them, with noise and JPEG loss, to 8-bit RGB images, and
 * measures how far two images differ. Each kernel is filled with unscaled weights on a zeroed grid
 * and then divided by its sum, so the builders need not care about absolute scale. Degrading runs
 * blur, noise, rounding and JPEG in that order, staying in doubles until the rounding. Randomness
 * comes only from generators seeded by the caller, so the order of the draws is part of the
 * result.
 */
#include "DeblurDegradations.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <random>
#include <stdexcept>

namespace DeblurBench {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kTextbookSize = 21; // the textbook kernels' grid, as training draws them
constexpr int kShakeSize = 31;    // paths of up to 25 pixels

// Makes the taps sum to 1, so that a blur keeps the mean brightness of a flat area. At least one
// tap must be non-zero, or this divides by zero.
Kernel normalised(Kernel k)
{
    double s = 0;
    for (double v : k.taps)
        s += v;
    for (double& v : k.taps)
        v /= s;
    return k;
}

Kernel grid(int size) { return {size, std::vector<double>(size_t(size) * size, 0.0)}; }

// Bilinear splat of weight w at (x, y) of the grid; outside it, nothing.
void splat(Kernel& k, double x, double y, double w)
{
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    // The splat also writes the next column and row, so the last index is refused too: on a
    // 21-wide grid ix may be 0 to 19. Weight dropped here is made up for when the kernel is
    // normalised.
    if (ix < 0 || iy < 0 || ix >= k.size - 1 || iy >= k.size - 1)
        return;
    const double fx = x - ix, fy = y - iy;
    double* row = &k.taps[size_t(iy) * k.size + ix];
    // The four shares add up to w. At x = 10.25, y = 10 the left tap gets 0.75 w, the right one
    // 0.25 w and the row below nothing.
    row[0] += (1 - fx) * (1 - fy) * w;
    row[1] += fx * (1 - fy) * w;
    row[k.size] += (1 - fx) * fy * w;
    row[k.size + 1] += fx * fy * w;
}

} // namespace

Kernel gaussianPsf(double sigma)
{
    Kernel k = grid(kTextbookSize);
    const int r = kTextbookSize / 2;
    for (int y = 0; y < k.size; ++y)
        for (int x = 0; x < k.size; ++x) {
            const double dx = x - r, dy = y - r;
            k.taps[size_t(y) * k.size + x] = std::exp(-(dx * dx + dy * dy) / (2 * sigma * sigma));
        }
    return normalised(k);
}

Kernel diskPsf(double radius)
{
    Kernel k = grid(kTextbookSize);
    const int r = kTextbookSize / 2;
    for (int y = 0; y < k.size; ++y)
        for (int x = 0; x < k.size; ++x)
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // The samples sit at -0.375, -0.125, 0.125 and 0.375 from the pixel's centre.
                    // The nearest to the middle of the disc is about 0.177 away, so a smaller
                    // radius would catch none and leave nothing to normalise.
                    const double dx = x - r + (sx + 0.5) / 4 - 0.5, dy = y - r + (sy + 0.5) / 4 - 0.5;
                    if (dx * dx + dy * dy <= radius * radius)
                        k.taps[size_t(y) * k.size + x] += 1;
                }
    return normalised(k);
}

Kernel motionPsf(double length, double angle)
{
    Kernel k = grid(kTextbookSize);
    const double r = kTextbookSize / 2;
    // Eight samples per pixel of length, and at least two because the next step divides by n - 1.
    // A length of 5 gives 40 samples, running from -2.5 to 2.5 about the centre.
    const int n = std::max(2, int(length * 8));
    for (int i = 0; i < n; ++i) {
        const double s = (double(i) / (n - 1) - 0.5) * length;
        splat(k, r + s * std::cos(angle), r + s * std::sin(angle), 1.0);
    }
    return normalised(k);
}

// A shaking hand over the exposure, positions at equal times: its heading
// turns at a rate that wanders slowly, its speed wanders too (where it slows
// the blur is bright), and in about a third of the paths it turns back once;
// scaled to the path length and centred on its mean position, then drawn
// with splats a quarter pixel apart, every stretch weighing alike. The same
// model as tools/deblur-train/degradation.py, with its own random numbers.
Kernel shakePsf(double length, std::uint64_t seed)
{
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::normal_distribution<double> normal(0.0, 1.0);
    constexpr int kSteps = 100;
    double heading = 2 * kPi * uniform(random);
    const double wander = 0.003 + 0.02 * uniform(random);
    // The turning step falls between 20 and 79, away from both ends of the path; -1 matches no
    // step.
    const int back = uniform(random) < 0.35 ? kSteps / 5 + int(uniform(random) * (3 * kSteps / 5)) : -1;
    double turn = 0, logSpeed = 0, px = 0, py = 0;
    std::vector<std::pair<double, double>> path;
    for (int i = 0; i < kSteps; ++i) {
        // Both values decay towards zero while taking fresh noise, so they drift without running
        // away. The speed is kept as a logarithm, which makes each step's length positive and the
        // travel below non-zero.
        turn = 0.95 * turn + wander * normal(random);
        logSpeed = 0.9 * logSpeed + 0.2 * normal(random);
        heading += turn;
        // Turns by 108 to 180 degrees, to either side.
        if (i == back)
            heading += kPi * (0.6 + 0.4 * uniform(random)) * (uniform(random) < 0.5 ? -1 : 1);
        px += std::exp(logSpeed) * std::cos(heading);
        py += std::exp(logSpeed) * std::sin(heading);
        path.emplace_back(px, py);
    }
    double travel = 0, mx = 0, my = 0;
    for (size_t i = 1; i < path.size(); ++i)
        travel += std::hypot(path[i].first - path[i - 1].first, path[i].second - path[i - 1].second);
    // The mean is summed from points already scaled, so it can be subtracted from them directly.
    for (auto& [x, y] : path) {
        x *= length / travel;
        y *= length / travel;
        mx += x / kSteps;
        my += y / kSteps;
    }
    Kernel k = grid(kShakeSize);
    const double r = kShakeSize / 2;
    for (size_t i = 1; i < path.size(); ++i) {
        const double ax = path[i - 1].first - mx, ay = path[i - 1].second - my;
        const double bx = path[i].first - mx, by = path[i].second - my;
        // Each stretch weighs 1 in total however long it is, so slow ones put more weight on each
        // pixel. A stretch of 0.6 pixels gets 3 splats of a third each, at 1/6, 1/2 and 5/6 of its
        // way.
        const int n = std::max(1, int(std::ceil(std::hypot(bx - ax, by - ay) * 4)));
        for (int j = 0; j < n; ++j) {
            const double t = (j + 0.5) / n;
            splat(k, r + ax + (bx - ax) * t, r + ay + (by - ay) * t, 1.0 / n);
        }
    }
    return normalised(k);
}

Rgb jpegRoundTrip(const Rgb& img, int quality)
{
    // Wraps the caller's bytes without copying. The stride is given because rows here are packed,
    // while QImage would otherwise expect them aligned to 4 bytes.
    const QImage q(img.v.data(), img.w, img.h, img.w * 3, QImage::Format_RGB888);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!q.save(&buffer, "JPG", quality))
        throw std::runtime_error("Qt cannot write JPEG (its image format plugin is missing)");
    QImage back = QImage::fromData(bytes, "JPG").convertToFormat(QImage::Format_RGB888);
    // A failed decode gives a null image of size 0 x 0, which is caught here as well.
    if (back.width() != img.w || back.height() != img.h)
        throw std::runtime_error("Qt cannot read back its JPEG");
    Rgb out{img.w, img.h, {}};
    // Copied row by row, since QImage pads its rows: 5 pixels use 15 bytes of 16.
    for (int y = 0; y < img.h; ++y)
        out.v.insert(out.v.end(), back.constScanLine(y), back.constScanLine(y) + img.w * 3);
    return out;
}

Rgb degrade(const Rgb& sharp, const Degradation& d, std::uint64_t seed)
{
    const int W = sharp.w, H = sharp.h;
    std::vector<double> light(sharp.v.begin(), sharp.v.end());
    if (!d.psf.empty()) {
        const Kernel& k = d.psf;
        const int r = k.size / 2;
        // Reflects about the edge pixel without repeating it: -1 becomes 1 and n becomes n - 2. It
        // reflects once only, so each side of the image must exceed the kernel's radius: at least
        // 16 pixels for a 31 x 31 kernel.
        auto mirror = [](int i, int n) { return i < 0 ? -i : (i >= n ? 2 * n - 2 - i : i); };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                double acc[3] = {0, 0, 0};
                for (int j = -r; j <= r; ++j) {
                    const int yy = mirror(y - j, H);
                    for (int i = -r; i <= r; ++i) {
                        const double t = k.taps[size_t(j + r) * k.size + i + r];
                        if (t == 0)
                            continue;
                        // Reads from the untouched input, not from light, which already holds
                        // blurred pixels. Subtracting the offsets makes this a true convolution: a
                        // lone bright dot spreads into the kernel's own shape.
                        const unsigned char* p = &sharp.v[(size_t(yy) * W + mirror(x - i, W)) * 3];
                        for (int c = 0; c < 3; ++c)
                            acc[c] += t * p[c];
                    }
                }
                std::copy_n(acc, 3, &light[(size_t(y) * W + x) * 3]);
            }
    }
    if (d.sensor.sigma > 0) {
        std::mt19937_64 random(seed);
        std::normal_distribution<double> normal(0.0, 1.0);
        const double s2 = d.sensor.sigma * d.sensor.sigma;
        // With sigma 4 the variance is 8 at black, 16 at mid-grey and 24 at white.
        for (double& v : light)
            v += std::sqrt(s2 * (0.5 + 0.5 * std::max(v, 0.0) / 127.5)) * normal(random);
    }
    Rgb out{W, H, std::vector<unsigned char>(light.size())};
    for (size_t i = 0; i < light.size(); ++i)
        out.v[i] = (unsigned char)std::clamp(std::lround(light[i]), 0L, 255L);
    return d.sensor.quality > 0 ? jpegRoundTrip(out, d.sensor.quality) : out;
}

// Both images must have the same size. The floor on the mean error caps the result at 120 dB for
// identical images; a difference of one step everywhere gives about 48.1 dB.
double psnr(const Rgb& a, const Rgb& b)
{
    double se = 0;
    for (size_t i = 0; i < a.v.size(); ++i) {
        const double d = (double(a.v[i]) - double(b.v[i])) / 255.0;
        se += d * d;
    }
    return 10 * std::log10(1.0 / std::max(se / double(a.v.size()), 1e-12));
}

} // namespace DeblurBench
