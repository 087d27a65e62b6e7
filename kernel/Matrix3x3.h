#pragma once
// The one 2D geometry of the image view, the viewport, the document and the
// scene graph: a projective 3x3 matrix applied to row vectors, points and
// rectangles of doubles. Header-only so that low libraries need not link the
// kernel for it.
#include "datastorage/Geometry.h"

#include <cmath>

namespace Veltrin {

struct DPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const DPoint&, const DPoint&) = default;
};

using DRect = Detail::RectT<double>;

// Single-precision point: the vertices of the GL primitives and the screen
// corners of texture cells.
struct FPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const FPoint&, const FPoint&) = default;
};

// Tolerance of the affine test: the single-precision value of 1e-6.
inline constexpr double kMatrixEps = double(1e-6f);

// (x, y) maps to (X / W, Y / W) with X = m11 x + m21 y + m31,
// Y = m12 x + m22 y + m32, W = m13 x + m23 y + m33. The two trailing words are
// copied with the matrix and never read by the geometry.
struct Matrix3x3 {
    double m11 = 1, m12 = 0, m13 = 0;
    double m21 = 0, m22 = 1, m23 = 0;
    double m31 = 0, m32 = 0, m33 = 1;
    quint64 extra[2] = {0, 0};

    // The nine coefficients row by row, for routines that take double[9].
    const double* data() const { return &m11; }
    double* data() { return &m11; }

    // Exactly the identity, value by value.
    bool IsIdentity() const
    {
        return m11 == 1 && m12 == 0 && m13 == 0 && m21 == 0 && m22 == 1 && m23 == 0 && m31 == 0 && m32 == 0 &&
               m33 == 1;
    }

    // Perspective terms within the tolerance.
    bool isPerspectiveFree() const { return std::fabs(m13) <= kMatrixEps && std::fabs(m23) <= kMatrixEps; }
    bool isAffine() const { return isPerspectiveFree() && std::fabs(m33 - 1.0) <= kMatrixEps; }

    DPoint Map(DPoint p) const
    {
        const double X = p.x * m11 + p.y * m21 + m31;
        const double Y = p.x * m12 + p.y * m22 + m32;
        if (isAffine())
            return {X, Y};
        const double W = p.x * m13 + p.y * m23 + m33;
        return {X / W, Y / W};
    }

    // Lengths of the images of the unit vectors along x and y.
    void Scales(double* sx, double* sy) const
    {
        const DPoint o = Map({0, 0}), ex = Map({1, 0}), ey = Map({0, 1});
        const double sxv = std::hypot(ex.x - o.x, ex.y - o.y);
        const double syv = std::hypot(ey.x - o.x, ey.y - o.y);
        if (sx)
            *sx = std::isfinite(sxv) ? sxv : 0.0;
        if (sy)
            *sy = std::isfinite(syv) ? syv : 0.0;
    }
    double ScaleX() const
    {
        double sx = 0;
        Scales(&sx, nullptr);
        return sx;
    }

    // Scales a point by s before the mapping.
    void PreScale(double s)
    {
        m11 *= s, m12 *= s, m13 *= s;
        m21 *= s, m22 *= s, m23 *= s;
    }

    // this then other (row vectors: p * this * other).
    Matrix3x3 operator*(const Matrix3x3& o) const
    {
        Matrix3x3 r;
        r.m11 = m11 * o.m11 + m12 * o.m21 + m13 * o.m31;
        r.m12 = m11 * o.m12 + m12 * o.m22 + m13 * o.m32;
        r.m13 = m11 * o.m13 + m12 * o.m23 + m13 * o.m33;
        r.m21 = m21 * o.m11 + m22 * o.m21 + m23 * o.m31;
        r.m22 = m21 * o.m12 + m22 * o.m22 + m23 * o.m32;
        r.m23 = m21 * o.m13 + m22 * o.m23 + m23 * o.m33;
        r.m31 = m31 * o.m11 + m32 * o.m21 + m33 * o.m31;
        r.m32 = m31 * o.m12 + m32 * o.m22 + m33 * o.m32;
        r.m33 = m31 * o.m13 + m32 * o.m23 + m33 * o.m33;
        r.extra[0] = extra[0];
        r.extra[1] = extra[1];
        return r;
    }

    double Determinant() const
    {
        return m11 * (m22 * m33 - m23 * m32) - m12 * (m21 * m33 - m23 * m31) + m13 * (m21 * m32 - m22 * m31);
    }

    // Adjugate over determinant, without a test for a zero determinant; the
    // trailing words travel unchanged.
    Matrix3x3 Inverted() const
    {
        const double d = Determinant();
        Matrix3x3 r;
        r.m11 = (m22 * m33 - m23 * m32) / d;
        r.m12 = (m13 * m32 - m12 * m33) / d;
        r.m13 = (m12 * m23 - m13 * m22) / d;
        r.m21 = (m23 * m31 - m21 * m33) / d;
        r.m22 = (m11 * m33 - m13 * m31) / d;
        r.m23 = (m13 * m21 - m11 * m23) / d;
        r.m31 = (m21 * m32 - m22 * m31) / d;
        r.m32 = (m12 * m31 - m11 * m32) / d;
        r.m33 = (m11 * m22 - m12 * m21) / d;
        r.extra[0] = extra[0];
        r.extra[1] = extra[1];
        return r;
    }

    static Matrix3x3 Translation(double dx, double dy)
    {
        Matrix3x3 r;
        r.m31 = dx;
        r.m32 = dy;
        return r;
    }
    static Matrix3x3 Scaling(double sx, double sy)
    {
        Matrix3x3 r;
        r.m11 = sx;
        r.m22 = sy;
        return r;
    }

    friend bool operator==(const Matrix3x3&, const Matrix3x3&) = default;
};

// The image view's name for the same record (dx, dy are m31, m32).
using DAffineTransform = Matrix3x3;

inline bool isFinite(const DPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
inline bool isFinite(const DRect& r)
{
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// Bounding box of the four mapped corners; true when the matrix is projective
// (a perspective term beyond the tolerance). A corner that maps to no finite
// point (a perspective at its horizon, non-finite input) gives the empty box.
inline bool MapRectBounds(const Matrix3x3& m, const DRect& r, DRect& out)
{
    const DPoint c[4] = {m.Map({r.left, r.top}), m.Map({r.right, r.top}), m.Map({r.left, r.bottom}),
                         m.Map({r.right, r.bottom})};
    if (!isFinite(c[0]) || !isFinite(c[1]) || !isFinite(c[2]) || !isFinite(c[3])) {
        out = {};
        return !m.isPerspectiveFree();
    }
    out = {c[0].x, c[0].y, c[0].x, c[0].y};
    for (int i = 1; i < 4; ++i) {
        out.left = std::fmin(out.left, c[i].x);
        out.top = std::fmin(out.top, c[i].y);
        out.right = std::fmax(out.right, c[i].x);
        out.bottom = std::fmax(out.bottom, c[i].y);
    }
    return !m.isPerspectiveFree();
}

inline void MapRectBounds(const Matrix3x3& m, const IRect& r, DRect& out)
{
    MapRectBounds(m, DRect(r.left, r.top, r.right, r.bottom), out);
}

// Four-double form: {left, top, right, bottom} in and out.
inline bool MapRectBounds(const Matrix3x3& m, const double r[4], double out[4])
{
    DRect o;
    const bool projective = MapRectBounds(m, DRect(r[0], r[1], r[2], r[3]), o);
    out[0] = o.left, out[1] = o.top, out[2] = o.right, out[3] = o.bottom;
    return projective;
}

// Destination lengths of the source unit vectors; a degenerate transform
// yields 0.
inline void TransformScale(const Matrix3x3& m, double* sx, double* sy) { m.Scales(sx, sy); }

} // namespace Veltrin

// Transforms travel through signals and slots (decorations, viewports).
Q_DECLARE_METATYPE(Veltrin::Matrix3x3)
