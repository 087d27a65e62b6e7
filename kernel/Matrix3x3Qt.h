#pragma once
// Conversions between Matrix3x3 and QTransform: both apply row vectors with
// the same nine coefficients (QTransform's dx, dy are m31, m32).
#include "kernel/Matrix3x3.h"

#include <QTransform>

namespace Veltrin {

inline QTransform toQTransform(const Matrix3x3& m)
{
    return QTransform(m.m11, m.m12, m.m13, m.m21, m.m22, m.m23, m.m31, m.m32, m.m33);
}

inline Matrix3x3 fromQTransform(const QTransform& t)
{
    Matrix3x3 m;
    m.m11 = t.m11(), m.m12 = t.m12(), m.m13 = t.m13();
    m.m21 = t.m21(), m.m22 = t.m22(), m.m23 = t.m23();
    m.m31 = t.m31(), m.m32 = t.m32(), m.m33 = t.m33();
    return m;
}

} // namespace Veltrin
