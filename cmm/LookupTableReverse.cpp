/*
 * Searches for the three inputs whose forward Eval lands closest to a wanted Lab colour. Each pass
 * evaluates the current point, keeps it if it is the best so far, then evaluates three shifted
 * points to derive the next step. With four input channels the fourth is held at the target's
 * value and copied to the result.
 */
#include "cmm/ColorMath.h"
#include "cmm/LookupTable.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Veltrin::CMM {


namespace {

sCIELab LabOf(const uint16_t* v) { return DecodeLab16({v[0], v[1], v[2]}); }

} // namespace

// Newton's method on the three free inputs with a finite-difference
// Jacobian; stops when a step no longer improves the colour difference.
float cLUT::EvalReverse(const uint16_t target[4], uint16_t result[4], const uint16_t hint[4]) const
{
    if (!IsValid()) {
        qCCritical(CmmLogCategory(), "cLUT::EvalReverse, LUT is not valid\n");
        return 0;
    }
    const sCIELab goal = LabOf(target);
    const uint16_t k = inputChannels == 4 ? target[3] : 0;
    float x[3];
    for (int i = 0; i < 3; ++i)
        x[i] = hint[3] != 0 ? float(hint[i]) * (1.0f / 65535.0f) : 0.3f;

    auto evalAt = [&](const float* p, uint16_t* q) {
        uint16_t in[kMaxChannels] = {};
        uint16_t out[kMaxChannels] = {};
        for (int i = 0; i < 3; ++i)
            in[i] = uint16_t(RoundClamp(double(p[i] * 65535.0f), 0, 65535));
        in[3] = k;
        Eval(in, out);
        if (q)
            std::copy(in, in + 3, q);
        return LabOf(out);
    };

    // Holds the rounded inputs Eval really saw, so result and the returned error belong to the
    // same point.
    uint16_t best[3] = {0, 0, 0};
    float lastError = 1e20f;
    for (int iteration = 0; iteration < 30; ++iteration) {
        uint16_t q[3];
        const sCIELab fx = evalAt(x, q);
        const float error = DeltaE(fx, goal);
        if (error >= lastError)
            break;
        std::copy(q, q + 3, best);
        lastError = error;

        sMatrix3x3 jacobian;
        for (int j = 0; j < 3; ++j) {
            float xd[3] = {x[0], x[1], x[2]};
            // The step is about 65 units of 65535, wide enough to survive rounding to 16 bits.
            // From 0.9995 it goes down to 0.9985, because 1.0005 would be clamped and the slope
            // would be wrong.
            const float step = xd[j] < 0.999f ? 0.001f : -0.001f;
            xd[j] += step;
            const sCIELab fxd = evalAt(xd, nullptr);
            jacobian.m[0][j] = (fxd.L - fx.L) / step;
            jacobian.m[1][j] = (fxd.a - fx.a) / step;
            jacobian.m[2][j] = (fxd.b - fx.b) / step;
        }
        sMatrix3x3 inverse;
        // A flat or singular spot offers no step; best already holds this point.
        if (!InvertMatrix3(jacobian, inverse))
            break;
        const float d[3] = {fx.L - goal.L, fx.a - goal.a, fx.b - goal.b};
        for (int i = 0; i < 3; ++i) {
            const float t = inverse.m[i][0] * d[0] + inverse.m[i][1] * d[1] + inverse.m[i][2] * d[2];
            x[i] = std::clamp(x[i] - t, 0.0f, 1.0f);
        }
    }
    std::copy(best, best + 3, result);
    result[3] = k;
    return lastError;
}

} // namespace Veltrin::CMM
