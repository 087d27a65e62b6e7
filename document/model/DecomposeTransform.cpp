/*
 * Factors a row-vector placement matrix into scale, shear, perspective, rotation and translation,
 * and multiplies such a record back together. DecomposeTransform takes the perspective out of the
 * axis rows first, then picks one of two forms with one shear at zero, because four linear entries
 * cannot fix two scales, two shears and an angle. Compose uses the factor order the solver
 * assumes, so both must change together.
 */
#include "document/model/DecomposeTransform.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr double kDecomposeEps = double(1e-6f);
constexpr double kRadToDeg = 57.29577951308232;

} // namespace

PlacementParams sDecomposedTransform::Params() const
{
    PlacementParams p;
    p.angle = float(angle);
    p.scaleX = scaleX;
    p.scaleY = scaleY;
    p.shearY = shearY;
    p.shearX = shearX;
    p.perspX = perspX;
    p.perspY = perspY;
    return p;
}

Matrix3x3 sDecomposedTransform::Compose() const
{
    Matrix3x3 sh;
    sh.m12 = shearX;
    sh.m21 = shearY;
    Matrix3x3 pe;
    pe.m13 = perspX;
    pe.m23 = perspY;
    const double a = angle / kRadToDeg;
    Matrix3x3 r;
    r.m11 = std::cos(a), r.m12 = std::sin(a);
    r.m21 = -std::sin(a), r.m22 = std::cos(a);
    return Matrix3x3::Scaling(scaleX, scaleY) * sh * pe * r * Matrix3x3::Translation(dx, dy);
}

bool DecomposeTransform(const Matrix3x3& in, sDecomposedTransform& out)
{
    Matrix3x3 m = in;
    if (std::fabs(m.m33) <= kDecomposeEps)
        return false;
    // Homogeneous matrices are equal up to a factor, so the division keeps the mapping and gives
    // the m33 = 1 that the formulas below assume.
    if (std::fabs(m.m33 - 1) > kDecomposeEps) {
        double* d = m.data();
        const double w = m.m33;
        for (int i = 0; i < 9; ++i)
            d[i] /= w;
    }
    out.dx = m.m31;
    out.dy = m.m32;
    out.perspX = m.m13;
    out.perspY = m.m23;

    // The two axis rows without the perspective.
    const double bx = m.m11 - m.m13 * out.dx, by = m.m12 - m.m13 * out.dy;
    const double cx = m.m21 - m.m23 * out.dx, cy = m.m22 - m.m23 * out.dy;
    const double det = bx * cy - by * cx;
    if (std::fabs(det) <= kDecomposeEps)
        return false;

    // With cx or cy near zero, as for the identity or a quarter turn, the other branch runs. For
    // rows b = (0, 1), c = (-1, 0) it gives both scales 1, shearX 0 and angle 90.
    if (std::fabs(cx) > kDecomposeEps && std::fabs(cy) > kDecomposeEps) {
        // b = scaleX u, c = scaleY (shearY u + (-u.y, u.x)).
        out.scaleX = std::hypot(bx, by);
        double ux = bx / out.scaleX, uy = by / out.scaleX;
        out.shearY = (ux * cx + uy * cy) / (ux * cy - uy * cx);
        out.scaleY = cy / (uy * out.shearY + ux);
        out.shearX = 0;
        // For a mirrored matrix, u and both scales change sign together, which leaves b and c as
        // they were and puts the minus on scaleX.
        if (det < 0) {
            out.scaleX = -out.scaleX;
            out.scaleY = -out.scaleY;
            ux = -ux;
            uy = -uy;
        }
        out.angle = std::atan2(uy, ux) * kRadToDeg;
    } else {
        // c = scaleY v, b = scaleX (shearX v + (v.y, -v.x)). scaleX is the
        // cross product b x v: a quotient here would be 0/0 for exact
        // quarter turns, where v.x shearX + v.y vanishes.
        out.scaleY = std::hypot(cx, cy);
        const double vx = cx / out.scaleY, vy = cy / out.scaleY;
        out.shearX = (bx * vx + by * vy) / (bx * vy - by * vx);
        out.scaleX = bx * vy - by * vx;
        out.shearY = 0;
        if (det < 0) {
            out.scaleX = -out.scaleX;
            out.scaleY = -out.scaleY;
            out.angle = std::atan2(vx, -vy) * kRadToDeg;
        } else {
            out.angle = std::atan2(-vx, vy) * kRadToDeg;
        }
    }
    // One shear is zero here, so the two third-column equations solve by a single substitution.
    const double px = m.m13 / out.scaleX, py = m.m23 / out.scaleY;
    out.perspX = px - out.shearX * py;
    out.perspY = py - out.shearY * px;
    return true;
}

} // namespace Veltrin::Document
