#pragma once
// What the deblur quality benchmark does to a sharp photo before the paths
// restore it: a blur (Gaussian, a defocus disc, linear motion or the curved
// path of a shaking hand, as tools/deblur-train draws them), then a sensor's
// noise (shot plus read noise, per channel, rounded to 8 bits), then a JPEG
// written by Qt at a given quality (4:2:0 chroma) and read back.
#include <cstdint>
#include <string>
#include <vector>

namespace DeblurBench {

// 8-bit RGB, interleaved.
struct Rgb {
    int w = 0, h = 0;
    std::vector<unsigned char> v;
};

// A point-spread function on a square grid of odd side; empty: no blur.
struct Kernel {
    int size = 0;
    std::vector<double> taps; // row-major, summing to 1
    bool empty() const { return taps.empty(); }
};

Kernel gaussianPsf(double sigma);                   // 21 x 21
Kernel diskPsf(double radius);                      // 21 x 21, anti-aliased (4 x 4 samples a pixel)
Kernel motionPsf(double length, double angle);      // 21 x 21, a straight stroke
Kernel shakePsf(double length, std::uint64_t seed); // 31 x 31, a hand's path of that length

// Noise of standard deviation `sigma` (8-bit steps) at mid-grey, half of its
// variance growing with the signal (shot), half not (read); then JPEG at
// `quality` (0: none).
struct Sensor {
    double sigma = 0;
    int quality = 0;
};

struct Degradation {
    std::string name;
    Kernel psf;
    Sensor sensor;
    bool blurred() const { return !psf.empty(); }
};

// The photo blurred (mirrored borders), exposed with noise drawn from
// `seed` and rounded to 8 bits, then written as JPEG and read back.
Rgb degrade(const Rgb& sharp, const Degradation& d, std::uint64_t seed);

// JPEG through Qt's writer at that quality, read back as 8-bit RGB.
Rgb jpegRoundTrip(const Rgb& img, int quality);

double psnr(const Rgb& a, const Rgb& b);

} // namespace DeblurBench
