/*
 * Turns seven placement parameters into a matrix and its inverse. SetPlacement is the entry point:
 * it stores the size, derives the half size, lets CentreOffset work out where the centre must go,
 * and ends in UpdateMatrices. CentreOffset and UpdateMatrices both build on linearPart, so they
 * use the same factors in the same order. Writing the parameters alone leaves centre and both
 * matrices as they were, so SetPlacement has to follow.
 */
#include "document/model/LayerTransform.h"

#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr double kPlacementEps = double(1e-6f);
constexpr double kDegToRad = 0.017453292519943295;

// (-half) S SH P R with the absent factors left out.
Matrix3x3 linearPart(const PlacementParams& p, DPoint half)
{
    // With row vectors the leftmost factor acts first, so the content is centred on the origin
    // before it is scaled, sheared, put in perspective and turned.
    Matrix3x3 m;
    if (half.x != 0 || half.y != 0)
        m = Matrix3x3::Translation(-half.x, -half.y);
    if (p.HasScale())
        m = m * Matrix3x3::Scaling(p.scaleX, p.scaleY);
    if (p.HasShear()) {
        Matrix3x3 sh;
        sh.m12 = p.shearX;
        sh.m21 = p.shearY;
        m = m * sh;
    }
    if (p.HasPerspective()) {
        Matrix3x3 pe;
        pe.m13 = p.perspX;
        pe.m23 = p.perspY;
        m = m * pe;
    }
    if (p.HasRotation()) {
        const double a = double(p.angle) * kDegToRad;
        const double c = std::cos(a), s = std::sin(a);
        Matrix3x3 r;
        r.m11 = c, r.m12 = s;
        r.m21 = -s, r.m22 = c;
        m = m * r;
    }
    return m;
}

} // namespace

// The angle is not reduced to one turn, so 360 degrees counts as a rotation.
bool PlacementParams::HasRotation() const { return std::fabs(angle) > float(kPlacementEps); }
bool PlacementParams::HasScale() const
{
    return std::fabs(scaleX - 1) > kPlacementEps || std::fabs(scaleY - 1) > kPlacementEps;
}
bool PlacementParams::HasShear() const
{
    return std::fabs(shearY) > kPlacementEps || std::fabs(shearX) > kPlacementEps;
}
bool PlacementParams::HasPerspective() const
{
    return std::fabs(perspX) > kPlacementEps || std::fabs(perspY) > kPlacementEps;
}
bool PlacementParams::IsIdentity() const { return !HasRotation() && !HasScale() && !HasShear() && !HasPerspective(); }
bool PlacementParams::IsPureRotation() const { return !HasScale() && !HasShear() && !HasPerspective(); }

void LayerTransform::SetPlacement(DPoint pos, DPoint sz)
{
    position = pos;
    size = sz;
    halfSize = {sz.x * 0.5, sz.y * 0.5};
    // linearPart reads halfSize, so it must be set before this call.
    const DPoint off = CentreOffset();
    centre = {pos.x + off.x, pos.y + off.y};
    UpdateMatrices();
}

void LayerTransform::SetPlacement(IPoint pos, ISize sz)
{
    SetPlacement(DPoint{double(pos.x), double(pos.y)}, DPoint{double(sz.width), double(sz.height)});
}

DPoint LayerTransform::CentreOffset() const
{
    if (size.x <= 0 || size.y <= 0)
        return {0, 0};
    if (IsIdentity())
        return halfSize;
    // Content of 100 x 50 turned by 90 degrees spans about -25..25 by -50..50 around its centre,
    // so the offset is (25, 50).
    DRect box;
    MapRectBounds(linearPart(*this, halfSize), DRect(0, 0, size.x, size.y), box);
    return {-box.left, -box.top};
}

void LayerTransform::UpdateMatrices()
{
    matrix = linearPart(*this, halfSize);
    if (centre.x != 0 || centre.y != 0)
        matrix = matrix * Matrix3x3::Translation(centre.x, centre.y);
    inverse = matrix.Inverted();
}

DRect LayerTransform::Map(const DRect& r) const
{
    DRect out;
    MapRectBounds(matrix, r, out);
    return out;
}

PlacementParams LayerTransform::Relative(const LayerTransform& a, const LayerTransform& b)
{
    // Parameters are compared one by one, with no matrix involved: going from angle 30 and scale 2
    // to angle 75 and scale 3 gives 45 and 1.5.
    PlacementParams c;
    c.angle = b.angle - a.angle;
    c.scaleX = b.scaleX / a.scaleX;
    c.scaleY = b.scaleY / a.scaleY;
    c.shearY = b.shearY - a.shearY;
    c.shearX = b.shearX - a.shearX;
    c.perspX = b.perspX - a.perspX;
    c.perspY = b.perspY - a.perspY;
    return c;
}

} // namespace Veltrin::Document
