/*
 * Builds a round brush dab as a square table of 16-bit coverage and reads it at sub-pixel
 * positions. prepare makes the table for a radius, place turns a dab centre into a whole-pixel
 * anchor and four integer weights, and valueAt combines up to four samples with them. prepare must
 * come before valueAt, and place must follow it, because the anchor depends on whether the side is
 * odd or even.
 */
#include "product/strokes/BrushStamp.h"

#include <algorithm>
#include <cmath>

namespace Veltrin {

namespace {

// Half away from zero.
int roundInt(double v) { return int(std::lround(v)); }

} // namespace

float BrushStamp::profile(float rho) const
{
    if (rho <= flat_)
        return 1.0f;
    // A smooth cubic from 1 at t = 0 through 0.5 at t = 0.5 to 0 at t = 1. Past t = 1 it rises
    // again, so rho must not exceed the radius; prepare keeps to that.
    const float t = (rho - flat_) / falloff_;
    return std::max(0.0f, ((2.0f * t) * t) * t + (-3.0f * t) * t + 1.0f);
}

bool BrushStamp::prepare(float radius, float innerRadius)
{
    if (radius == radius_ && innerRadius == inner_)
        return false;
    radius_ = radius;
    inner_ = innerRadius;
    const float r = radius;
    // The extra 4 leaves about two empty pixels on each side: radius 10 gives a side of 24 with
    // the centre at 12.
    const int n = roundInt(2.0 * double(r)) + 4;
    side_ = n;
    const float firstC = r - innerRadius;
    float c = firstC;
    // A hard brush still gets a two-pixel edge once it is large enough.
    if (c < 2.0f && r >= 10.0f)
        c = 2.0f;
    // Radius 10 with inner radius 9.5 gets a falloff of 2 and is flat to 8; radius 5 with inner
    // radius 4.8 gets a falloff of 1 and is flat to 4.
    falloff_ = c >= 1.0f ? c : std::min(r, 1.0f);
    flat_ = r - falloff_;
    // 0.71 is just over half a pixel's diagonal, so pixels crossed by the rim fall inside the
    // band.
    band_ = firstC <= 10.0f && r >= 1.0f ? 0.71f : 0.0f;

    samples_.assign(std::size_t(n) * n, 0);
    const float centre = float(n) / 2.0f;
    const float step = 0.11111111f;
    // For an odd side the middle row is computed too; the copy below fills only the rows after it.
    const int rows = r > 32.0f ? (n + 1) / 2 : n;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < n; ++j) {
            const float dx = float(j) + 0.5f - centre, dy = float(i) + 0.5f - centre;
            const float rho = std::sqrt(dx * dx + dy * dy);
            float v = 0.0f;
            if (rho > r + band_) {
                v = 0.0f;
            } else if (rho > r - band_) {
                // The edge band: the mean of 9 x 9 sub-samples inside the radius.
                float sum = 0.0f;
                for (int p = 0; p < 9; ++p)
                    for (int q = 0; q < 9; ++q) {
                        const float sx = float(j) + (float(q) + 0.5f) * step - centre;
                        const float sy = float(i) + (float(p) + 0.5f) * step - centre;
                        const float s = std::sqrt(sx * sx + sy * sy);
                        if (s < r)
                            sum += profile(s);
                    }
                v = sum / 81.0f;
            } else {
                v = profile(rho);
            }
            samples_[std::size_t(i) * n + j] = std::uint16_t(std::clamp(roundInt(double(v) * 65535.0), 0, 65535));
        }
    // Large stamps: the lower half is the upper half turned about the centre.
    for (int i = rows; i < n; ++i)
        for (int j = 0; j < n; ++j)
            samples_[std::size_t(i) * n + j] = samples_[std::size_t(n - 1 - i) * n + (n - 1 - j)];
    return true;
}

void BrushStamp::place(float x, float y)
{
    cx_ = x;
    cy_ = y;
    auto anchor = [this](float v, int& i, int& s) {
        i = int(std::floor(v));
        float o = v - float(i);
        if (side_ % 2 == 1) {
            o -= 0.5f;
        } else if (o >= 0.5f) {
            i += 1;
            o -= 1.0f;
        }
        // The neighbour lies opposite to the offset. With an even side, 10.3 gives anchor 10,
        // neighbour -1 and fraction 3000; 10.7 gives anchor 11, neighbour +1 and again 3000.
        s = o >= 0.0f ? -1 : 1;
        return roundInt(double(std::fabs(o)) * 10000.0);
    };
    const int fx = anchor(x, ix_, sx_);
    const int fy = anchor(y, iy_, sy_);
    w_[0] = (10000 - fy) * (10000 - fx) / 10000;
    w_[1] = (10000 - fy) * fx / 10000;
    w_[2] = (10000 - fx) * fy / 10000;
    w_[3] = fx * fy / 10000;
}

std::uint16_t BrushStamp::element(int column, int row) const
{
    if (column < 0 || row < 0 || column >= side_ || row >= side_)
        return 0;
    return sample(column, row);
}

std::uint32_t BrushStamp::valueAt(int x, int y) const
{
    // The anchor pixel reads the sample at side_ / 2. Neighbours beyond the table count as 0, so
    // the rim fades out.
    const int col = x + side_ / 2 - ix_;
    const int row = y + side_ / 2 - iy_;
    if (samplingMode == 1)
        return element(col, row);
    // The added 5000 rounds the division by 10000 to nearest.
    const std::uint64_t v = std::uint64_t(element(col, row)) * unsigned(w_[0]) +
                            std::uint64_t(element(col + sx_, row)) * unsigned(w_[1]) +
                            std::uint64_t(element(col, row + sy_)) * unsigned(w_[2]) +
                            std::uint64_t(element(col + sx_, row + sy_)) * unsigned(w_[3]) + 5000u;
    return std::uint32_t(v / 10000u);
}

} // namespace Veltrin
