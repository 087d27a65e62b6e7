#pragma once
// Iris Blur geometry: sharp inside an ellipse or rounded rectangle, blur
// growing across a transition zone to full Radius, and the strength object.
//
// IrisMarkup is filled from: the host's record (read by the host bridge when
// a Start begins), the host's parameter tree (the iris group text), the
// markup tool and the document. Each entry passes it through
// sanitized() once; the strength object only asserts it.

#include "filters/lens/LensMarkupValHelper.h"

namespace Veltrin::Filters {

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h). The centre and radii are in
// fractions of the image (its width for x, its height for y), the centre
// within a few image sizes around it; the angle in degrees; roundness 0 is
// an ellipse, 1 a rounded rectangle; the blur is full from (1 + transition)
// x radius, and half at the midpoint's fraction of the transition. The
// markup travels only inside the iris group text, so no field has a code.
#define LUMIDOR_IRIS_FIELDS(FIELD)                                                                                   \
    FIELD(Real, centerX, 0.5, 0, kMarkupMinCentre, kMarkupMaxCentre, nullptr, 0, 0, nullptr)                         \
    FIELD(Real, centerY, 0.5, 0, kMarkupMinCentre, kMarkupMaxCentre, nullptr, 0, 0, nullptr)                         \
    FIELD(Real, angle, 0.0, 0, -720.0, 720.0, nullptr, 0, 0, nullptr)                                                \
    FIELD(Real, radiusX, 2.0 / 15.0, 0, kMarkupMinRadius, kMarkupMaxExtent, nullptr, 0, 0, nullptr)                  \
    FIELD(Real, radiusY, 2.0 / 15.0, 0, kMarkupMinRadius, kMarkupMaxExtent, nullptr, 0, 0, nullptr)                  \
    FIELD(Real, roundness, 0.0, 0, 0.0, 1.0, nullptr, 0, 0, nullptr)                                                 \
    FIELD(Real, transition, 2.0, 0, 0.0, 100.0, nullptr, 0, 0, nullptr)                                              \
    FIELD(Real, midpoint, 0.5, 0, kMarkupMinMidpoint, kMarkupMaxMidpoint, nullptr, 0, 0, nullptr)

struct IrisMarkup {
    LUMIDOR_RECORD_MEMBERS(LUMIDOR_IRIS_FIELDS)

    // The fields in record order, as the group text lists them.
    static constexpr int kFieldCount = 8;
    double& field(int i);
    double field(int i) const;
    bool operator==(const IrisMarkup& o) const; // within 1e-6 (in single precision)
};
LUMIDOR_RECORD_SCHEMA(IrisMarkup, LUMIDOR_IRIS_FIELDS, double(1e-6f));
static_assert(sizeof(IrisMarkup) == 64, "the host record's iris geometry is 64 bytes");

// The record's sanitizer: non-finite fields back to their defaults, the
// others into their ranges (the fields above).
IrisMarkup sanitized(const IrisMarkup& m);

// Image rectangle in the coordinates of the evaluated plane.
struct LensImageRect {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class IrisHelper : public MarkupValHelper {
public:
    IrisHelper(const IrisMarkup& markup, const LensImageRect& image);
    float strength(int x, int y) const override;
    // An ellipse's row four pixels at a time, the same operations in lanes.
    void strengthRow(int x0, int x1, int y, float* out) const override;
    int fftLevelCount(const LensBlurParams& params, int level) const override;

    float reach() const { return reach_; }

private:
    float cx_, cy_, cos_, sin_, sx_, sy_;
    float p_;
    float x_, a_, aa_, oneMinusA_;
    float limit_;
    float reach_;
};

} // namespace Veltrin::Filters
