#pragma once
// An antialiased scanline rasteriser for filled paths. The path is flattened
// into lines once, as Qt's painter flattens it (curves split until their
// control points lie within a quarter device pixel of the chord, vertices on
// a 1/64-pixel grid); each band of rows then gets the exact signed area that
// the path covers in every pixel: each line adds its area and cover into an
// accumulator row and one prefix sum along the row gives the winding-weighted
// coverage, to which the fill rule applies.
#include <QPainterPath>
#include <QTransform>

#include <cstdint>
#include <vector>

namespace Veltrin::Document {

class ScanRaster {
public:
    // The path mapped through toRaster (to raster pixels), each subpath
    // closed.
    ScanRaster(const QPainterPath& path, const QTransform& toRaster);

    bool isEmpty() const { return lines_.empty(); }

    // Accumulator floats a band needs: rows x (width + 2).
    static int accumulatorStride(int width) { return width + 2; }

    // Adds the lines' area and cover in the raster rectangle (left, top,
    // width, rows) into acc (rows of accumulatorStride(width) floats, all
    // zero before).
    void accumulate(int left, int top, int width, int rows, float* acc) const;

    // One accumulated row into 8-bit coverage as Qt's grey rasteriser
    // quantises it (256ths, truncated, full coverage 255), resetting the row
    // to zero.
    void coverageRow(float* acc, int width, uint8_t* out) const;

    // The coverage of a winding sum (in pixels) under the path's fill rule:
    // the sum in 256ths rounded down and its magnitude taken, as Qt's
    // rasteriser shifts its areas. A sum within kCoverageNoise of a step is
    // taken as the step: sums of cancelling lines leave float noise that
    // must not cover a pixel.
    uint8_t quantised(float sum) const
    {
        const float t = sum * 256 + kCoverageNoise;
        int c = int(t);
        c -= float(c) > t; // rounded down
        c = c < 0 ? -c : c;
        if (evenOdd_) {
            c &= 511;
            return uint8_t(c > 256 ? 512 - c : c == 256 ? 255 : c);
        }
        return uint8_t(c > 255 ? 255 : c);
    }

private:
    static constexpr float kCoverageNoise = 0.01f;
    struct Line {
        float x0, y0, x1, y1;
    };
    void addLine(double x0, double y0, double x1, double y1);
    void index();

    std::vector<Line> lines_;
    bool evenOdd_ = false;
    // Lines by the blocks of kBucketRows rows they touch.
    int firstBucket_ = 0;
    std::vector<uint32_t> bucketStart_;
    std::vector<uint32_t> bucketLines_;
};

// Source-over of a premultiplied colour with 8-bit coverage onto
// premultiplied ARGB32 pixels, rounding exactly as Qt's raster engine blends
// a solid brush's spans.
struct CoverageColor {
    explicit CoverageColor(const QColor& color);
    uint32_t premultiplied = 0;
    uint32_t byCoverage[256] = {}; // the colour's pixel over nothing, by coverage
    uint32_t over(uint32_t dest, uint8_t coverage) const;
};

// Each byte of x times a / 255, rounded as Qt rounds it.
inline uint32_t ByteMul(uint32_t x, uint32_t a)
{
    uint64_t t = ((uint64_t(x) | (uint64_t(x) << 24)) & 0x00ff00ff00ff00ffull) * a;
    t = (t + ((t >> 8) & 0x00ff00ff00ff00ffull) + 0x0080008000800080ull) >> 8;
    t &= 0x00ff00ff00ff00ffull;
    return uint32_t(t) | uint32_t(t >> 24);
}

inline uint32_t CoverageColor::over(uint32_t dest, uint8_t coverage) const
{
    const uint32_t c = byCoverage[coverage];
    return c + ByteMul(dest, 255 - (c >> 24));
}

// One layer of a painted row: a raster with its accumulated row and the
// colour its coverage paints.
struct CoverageLayer {
    const ScanRaster* raster = nullptr;
    float* acc = nullptr;
    const CoverageColor* color = nullptr;
};

// Paints a row of width pixels onto nothing: the fill's coverage, then the
// stroke's over it (either layer may have no raster), resetting the
// accumulated rows to zero. Every pixel of the row is written; runs that no
// line touches take the pixel before them.
void PaintCoverageRow(uint32_t* out, int width, const CoverageLayer& fill, const CoverageLayer& stroke);

} // namespace Veltrin::Document
