#pragma once
// Placement of a layer's, selection's or path's own pixels in the document:
// seven parameters applied about the content's centre, positioned so that the
// bounding box of the placed content starts at the given point.
#include "datastorage/Geometry.h"
#include "kernel/Matrix3x3.h"

namespace Veltrin::Document {

// The seven placement parameters, kept by objects that carry a placement and
// copied in and out of a LayerTransform as one block.
struct PlacementParams {
    float angle = 0; // rotation in degrees
    double scaleX = 1;
    double scaleY = 1;
    double shearY = 0; // adds shearY * y to x
    double shearX = 0; // adds shearX * x to y
    double perspX = 0; // the homogeneous weight gains perspX * x
    double perspY = 0; // ... and perspY * y

    // Each factor counts as absent within the single-precision 1e-6.
    bool HasRotation() const;
    bool HasScale() const;
    bool HasShear() const;
    bool HasPerspective() const;
    // No rotation, no scale, no shear, no perspective.
    bool IsIdentity() const;
    // Only a rotation (scales, shears and perspective absent).
    bool IsPureRotation() const;

    friend bool operator==(const PlacementParams&, const PlacementParams&) = default;
};

struct LayerTransform : PlacementParams {
    DPoint position; // top-left of the placed content's bounding box
    DPoint size;     // content width and height in its own pixels
    DPoint halfSize;
    DPoint centre;    // where the content's centre goes
    Matrix3x3 matrix; // content -> document, row vectors
    Matrix3x3 inverse;

    void Reset() { *this = LayerTransform(); }
    PlacementParams& Params() { return *this; }
    const PlacementParams& Params() const { return *this; }
    void SetParams(const PlacementParams& p) { Params() = p; }

    void SetPlacement(DPoint position, DPoint size);
    void SetPlacement(IPoint position, ISize size);
    // Offset from position to centre that puts the placed bounding box's
    // top-left at position.
    DPoint CentreOffset() const;
    void UpdateMatrices();
    // Bounding box of the rectangle mapped through matrix.
    DRect Map(const DRect& r) const;

    // The parameters that take placement a to placement b.
    static PlacementParams Relative(const LayerTransform& a, const LayerTransform& b);
};

} // namespace Veltrin::Document
