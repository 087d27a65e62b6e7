#pragma once
// The rasterised dab of the history brush: a round, soft-edged coverage
// profile of n x n 16-bit samples (65535 = full), flat out to the inner
// radius and falling off smoothly to the radius; narrow edges are
// supersampled. A dab is placed at a sub-pixel centre and read with
// bilinear weights in units of 1/10000.
#include <QPointF>

#include <cstdint>
#include <vector>

namespace Veltrin {

class BrushStamp {
public:
    // Rebuilds the samples when the radius or the inner radius (single
    // precision) differ from the stamp's; returns whether it did.
    bool prepare(float radius, float innerRadius);

    // The falloff of the built stamp at distance rho from its centre.
    float profile(float rho) const;

    // Anchors the stamp at a dab centre (image pixels).
    void place(float x, float y);
    // The bilinear value of the placed stamp at image pixel (X, Y); 0 outside.
    std::uint32_t valueAt(int x, int y) const;

    int side() const { return side_; }
    float radius() const { return radius_; }
    float innerRadius() const { return inner_; }
    float flatRadius() const { return flat_; }
    float falloffWidth() const { return falloff_; }
    float edgeBand() const { return band_; }
    // Row-major samples.
    const std::vector<std::uint16_t>& samples() const { return samples_; }
    std::uint16_t sample(int column, int row) const { return samples_[std::size_t(row) * side_ + column]; }

    // Bilinear placement of the current dab.
    int anchorX() const { return ix_; }
    int anchorY() const { return iy_; }
    int directionX() const { return sx_; }
    int directionY() const { return sy_; }
    const int* weights() const { return w_; } // w00, w01, w10, w11

    int samplingMode = 2; // 1 nearest, 2 bilinear
    int shape = 1;        // round
    float aspect = 1.0f;
    float angle = 0.0f;

private:
    std::uint16_t element(int column, int row) const;

    float inner_ = -1.0f;
    float radius_ = -1.0f;
    float flat_ = 0.0f;
    float falloff_ = 1.0f;
    float band_ = 0.0f;
    int side_ = 0;
    std::vector<std::uint16_t> samples_;
    float cx_ = 0.0f, cy_ = 0.0f;
    int ix_ = 0, iy_ = 0;
    int sx_ = -1, sy_ = -1;
    int w_[4] = {10000, 0, 0, 0};
};

} // namespace Veltrin
