#pragma once
// Test support: images as double arrays, their channels and planes, and a
// brute-force reference of the resampling rules: every destination pixel on
// its own, in double precision, with the source reduced over global blocks.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "kernel/Matrix3x3.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace ResampleTest {

using Veltrin::IRect;
using Veltrin::ISize;
using Veltrin::Matrix3x3;
using namespace Veltrin::DataStorage;

// A grid of samples in the units of a type (0..255, 0..65535, or 0..1).
struct Grid {
    int w = 0, h = 0;
    std::vector<double> v;
    Grid() = default;
    Grid(int width, int height, double fill = 0) : w(width), h(height), v(std::size_t(width) * height, fill) {}
    double& at(int x, int y) { return v[std::size_t(y) * w + x]; }
    double at(int x, int y) const { return v[std::size_t(y) * w + x]; }
};

inline double typeMax(ChannelType t) { return t == kTypeU8 ? 255.0 : t == kTypeU16 ? 65535.0 : 1.0; }

// Smooth random field in [lo, hi] of the type's range (rounded for integers),
// optionally with a sharp rectangle of another level.
Grid smoothGrid(int w, int h, ChannelType type, std::mt19937& rng, double lo = 0.0, double hi = 1.0,
                bool sharpEdge = false);

DataChannel toChannel(const Grid& g, ChannelType type);
Grid fromChannel(const DataChannel& c);
Grid fromChannel(const DataChannel& c, const IRect& r);

// The reference's description of one call.
struct RefSource {
    std::vector<Grid> channels; // resampled channels
    std::optional<Grid> alpha;  // source Alpha that varies (absent: opaque)
    ChannelType type = kTypeU8;
};

struct RefPixel {
    bool touched = false;
    std::vector<double> colour;
    double alpha = 0;
};

enum class Family { Channel, Plane };

struct RefCall {
    Family family = Family::Plane;
    int kind = 0; // 0 nearest, 1 bilinear, 2 bicubic
    Matrix3x3 m;  // destination to source
    bool destAlpha = false;
    std::vector<double> background; // per channel (plane without Alpha, or channel)
    bool clampFloat = true;
};

// The value of destination pixel (x, y) by the rules; touched is false where
// the pixel keeps its pre-fill.
class Reference {
public:
    Reference(const RefSource& src, const RefCall& call);
    RefPixel pixel(int x, int y) const;

private:
    double reduced(int c, int i, int j) const; // colour block mean (c), or alpha (c = -1)
    const RefSource& s_;
    RefCall call_;
    int W_, H_, kx_ = 1, ky_ = 1, Wr_, Hr_;
    bool projective_ = false;
    double ux_ = 1, uy_ = 1;
    std::vector<Grid> reducedColour_;
    Grid reducedAlpha_;
};

} // namespace ResampleTest
