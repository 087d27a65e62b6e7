#pragma once
// Splits a placement matrix back into a translation and the seven placement
// parameters, so that transformed objects keep their parameter form.
#include "document/model/LayerTransform.h"

namespace Veltrin::Document {

struct sDecomposedTransform {
    double dx = 0;
    double dy = 0;
    double angle = 0; // degrees
    double scaleX = 1;
    double scaleY = 1;
    double shearY = 0;
    double shearX = 0;
    double perspX = 0;
    double perspY = 0;

    // The seven placement parameters (angle in single precision).
    PlacementParams Params() const;
    // S SH P R T(dx, dy): the matrix the record describes (m33 = 1).
    Matrix3x3 Compose() const;
};

// Fills the record and returns true, or returns false for m33 near 0 or a
// singular linear part; callers pass the identity record and use it either
// way (after a singular part, dx, dy, perspX and perspY hold the normalised
// matrix's m31, m32, m13 and m23).
bool DecomposeTransform(const Matrix3x3& m, sDecomposedTransform& out);

} // namespace Veltrin::Document
