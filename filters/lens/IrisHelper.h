#pragma once
// Iris Blur geometry: sharp inside an ellipse or rounded rectangle, blur
// growing across a transition zone to full Radius. The strength object and
// the host text of the geometry.
//
// IrisMarkup is filled from: the host's record (read by the host bridge when
// a Start begins), the host's parameter tree (the iris group text), the
// markup tool and the document. Each entry passes it through
// sanitizeIrisMarkup() once.

#include "filters/lens/LensMarkupValHelper.h"

#include <QString>

namespace Veltrin::Document::Filters {

struct IrisMarkup {
    double centerX = 0.5;
    double centerY = 0.5;
    double angle = 0; // degrees
    double radiusX = 2.0 / 15.0;
    double radiusY = 2.0 / 15.0;
    double roundness = 0;  // 0 ellipse .. 1 rounded rectangle
    double transition = 2; // full blur from (1 + transition) x radius
    double midpoint = 0.5; // strength 0.5 at this fraction of the transition

    static constexpr int kFieldCount = 8;
    double& field(int i);
    double field(int i) const;
    bool operator==(const IrisMarkup& o) const; // within 1e-6
};
static_assert(sizeof(IrisMarkup) == 64, "the host record's iris geometry is 64 bytes");

// The record's sanitizer: non-finite fields back to their defaults; the
// centre within [-4, 5] (a few image sizes around the image), the angle
// within +-720 degrees, radii within [1e-4, 10], roundness within [0, 1],
// the transition within [0, 100] and the midpoint within [0.01, 0.99].
IrisMarkup sanitizeIrisMarkup(const IrisMarkup& m);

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

    float reach() const { return m_reach; }

private:
    float m_cx, m_cy, m_cos, m_sin, m_sx, m_sy;
    float m_p;
    float m_x, m_a, m_aa, m_oneMinusA;
    float m_limit;
    float m_reach;
};

// Lens text then "<BlurIris>" eight numbers "<BlurIris/>".
QString irisTextFromParams(const LensBlurParams& params, const IrisMarkup& markup);
// Tagged form or the older fifteen-value form; both results are clamped.
void irisParamsFromText(const QString& text, LensBlurParams& params, IrisMarkup& markup);

} // namespace Veltrin::Document::Filters
