#pragma once
// Tilt Shift geometry: a straight sharp band across the image with a
// transition zone on each side, and the strength object.
//
// TiltShiftMarkup is filled from: the host's record (read by the host bridge
// when a Start begins), the host's parameter tree (the tilt-shift group
// text), the markup tool and the document. Each entry passes it through
// sanitized() once; the strength object only asserts it.

#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensMarkupValHelper.h"

#include <cmath>

namespace Veltrin::Filters {

// Columns: kind, name, default, code, range, settings key, order, preset
// file position, panel row (RecordFields.h). The centre is in fractions of
// the image, within a few image sizes around it; the angle in radians, from
// +x towards +y; then for each side of the band its transition width, curve
// midpoint and sharp half-width, in fractions of the image height. The
// markup travels only inside the tilt-shift group text, so no field has a
// code.
#define LUMIDOR_TILT_SHIFT_FIELDS(FIELD)                                                                             \
    FIELD(Real, centerX, 0.5, 0, kMarkupMinCentre, kMarkupMaxCentre, nullptr, 0, 0, nullptr)                         \
    FIELD(Real, centerY, 0.5, 0, kMarkupMinCentre, kMarkupMaxCentre, nullptr, 0, 0, nullptr)                         \
    FIELD(Float, angle, 0.0f, 0, -4.0 * M_PI, 4.0 * M_PI, nullptr, 0, 0, nullptr)                                    \
    FIELD(Float, transition1, 0.15f, 0, kMarkupMinRadius, kMarkupMaxExtent, nullptr, 0, 0, nullptr)                  \
    FIELD(Float, midpoint1, 0.5f, 0, kMarkupMinMidpoint, kMarkupMaxMidpoint, nullptr, 0, 0, nullptr)                 \
    FIELD(Float, focus1, 0.2f, 0, 0.0, kMarkupMaxExtent, nullptr, 0, 0, nullptr)                                     \
    FIELD(Float, transition2, 0.15f, 0, kMarkupMinRadius, kMarkupMaxExtent, nullptr, 0, 0, nullptr)                  \
    FIELD(Float, midpoint2, 0.5f, 0, kMarkupMinMidpoint, kMarkupMaxMidpoint, nullptr, 0, 0, nullptr)                 \
    FIELD(Float, focus2, 0.2f, 0, 0.0, kMarkupMaxExtent, nullptr, 0, 0, nullptr)

// 44 bytes (two doubles, seven floats, no tail padding), as the host's record
// keeps it.
#pragma pack(push, 4)
struct TiltShiftMarkup {
    LUMIDOR_RECORD_MEMBERS(LUMIDOR_TILT_SHIFT_FIELDS)

    // The fields in record order, as the group text lists them.
    static constexpr int kFieldCount = 9;
    double get(int i) const;
    void set(int i, double v);
    bool operator==(const TiltShiftMarkup& o) const; // within 1e-6
};
#pragma pack(pop)
LUMIDOR_RECORD_SCHEMA(TiltShiftMarkup, LUMIDOR_TILT_SHIFT_FIELDS, 1e-6);
static_assert(sizeof(TiltShiftMarkup) == 44, "the host record's band geometry is 44 bytes");

// The record's sanitizer: non-finite fields back to their defaults, the
// others into their ranges (the fields above).
TiltShiftMarkup sanitized(const TiltShiftMarkup& m);

class TiltShiftHelper : public MarkupValHelper {
public:
    TiltShiftHelper(const TiltShiftMarkup& markup, const LensImageRect& image);
    float strength(int x, int y) const override;
    int fftLevelCount(const LensBlurParams& params, int level) const override;

private:
    float c_[2] = {0, 0}, d_[2] = {0, 0}, k_[2] = {0, 0};
    float midpoint_[2];
    float edge_[2];
    float width_[2];
    float cx_, cy_;
    float nx_, ny_;
    float levelScale_;
};

} // namespace Veltrin::Filters
