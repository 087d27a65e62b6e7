#pragma once
// Tilt Shift geometry: a straight sharp band across the image with a
// transition zone on each side. The strength object and the host text.

#include "document/filters/lens/IrisHelper.h"
#include "document/filters/lens/LensMarkupValHelper.h"

#include <QString>

namespace Veltrin::Document::Filters {

struct TiltShiftMarkup {
    double centerX = 0.5;
    double centerY = 0.5;
    float angle = 0; // radians, from +x towards +y
    float transition1 = 0.15f;
    float midpoint1 = 0.5f;
    float focus1 = 0.2f;
    float transition2 = 0.15f;
    float midpoint2 = 0.5f;
    float focus2 = 0.2f;

    static constexpr int kFieldCount = 9;
    double get(int i) const;
    void set(int i, double v);
    bool operator==(const TiltShiftMarkup& o) const; // within 1e-6
};

// Non-finite fields back to their defaults, transitions at least 1e-4, focus
// at least 0, midpoints within [0.01, 0.99].
TiltShiftMarkup sanitizeTiltShiftMarkup(const TiltShiftMarkup& m);

class TiltShiftHelper : public MarkupValHelper {
public:
    TiltShiftHelper(const TiltShiftMarkup& markup, const LensImageRect& image);
    float strength(int x, int y) const override;
    int fftLevelCount(const LensBlurParams& params, int level) const override;

private:
    float m_c[2] = {0, 0}, m_d[2] = {0, 0}, m_k[2] = {0, 0};
    float m_midpoint[2];
    float m_edge[2];
    float m_width[2];
    float m_cx, m_cy;
    float m_nx, m_ny;
    float m_levelScale;
};

QString tiltShiftTextFromParams(const LensBlurParams& params, const TiltShiftMarkup& markup);
void tiltShiftParamsFromText(const QString& text, LensBlurParams& params, TiltShiftMarkup& markup);

} // namespace Veltrin::Document::Filters
