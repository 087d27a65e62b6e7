#pragma once
// Tilt Shift geometry: a straight sharp band across the image with a
// transition zone on each side. The strength object and the host text.
//
// TiltShiftMarkup is filled from: the host's record (read by the host bridge
// when a Start begins), the host's parameter tree (the tilt-shift group
// text), the markup tool and the document. Each entry passes it through
// sanitizeTiltShiftMarkup() once.

#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensMarkupValHelper.h"

#include <QString>

namespace Veltrin::Document::Filters {

// 44 bytes (two doubles, seven floats, no tail padding), as the host's record
// keeps it.
#pragma pack(push, 4)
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
#pragma pack(pop)
static_assert(sizeof(TiltShiftMarkup) == 44, "the host record's band geometry is 44 bytes");

// The record's sanitizer: non-finite fields back to their defaults; the
// centre within [-4, 5] (a few image sizes around the image), the angle
// within +-4 pi, transitions within [1e-4, 10], focus distances within
// [0, 10] and midpoints within [0.01, 0.99].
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
