#pragma once
// Guide lines as the document stores them and the image window's guide list
// holds them: the record, its document text form and the part of a guide
// inside a rectangle.
#include "kernel/Matrix3x3.h"

#include <QString>
#include <vector>

namespace Veltrin::Document {

// A segment between two image points.
struct DSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The ends lie apart by more than 1e-6 in x or in y.
    bool HasLength() const;
    friend bool operator==(const DSegment&, const DSegment&) = default;
};

struct Guide {
    Guide() = default;
    Guide(double x_, double y_, float angle_) : x(x_), y(y_), angle(angle_) {}

    double x = 0; // image pixels
    double y = 0;
    float angle = 0; // degrees in [-180, 180]; kHiddenGuideAngle while dragged
    // The part of the line inside the rectangle last used for drawing; all
    // zero when the line misses it.
    DSegment segment;

    bool IsVertical() const;
    bool IsHorizontal() const;
    bool IsHidden() const;
};

// The guide tool marks the guide it drags with this angle: neither drawn nor
// snapped to.
inline constexpr float kHiddenGuideAngle = 777.0f;

// Limit of a stored guide coordinate; anything larger cannot be a guide of
// an image and is refused when read.
inline constexpr double kGuideCoordinateLimit = 1e9;

// The angle brought into [-180, 180] in one step (a finite value expected).
float NormalizeGuideAngle(double angle);

// "x:y:angle", each in the shortest text that reads back exactly.
QString FormatGuide(const Guide& guide);
// Reads "x:y:angle" (empty pieces dropped). Refuses texts with another number
// of pieces, pieces that are not finite numbers, coordinates beyond the limit
// and angles that are not finite; brings the angle into [-180, 180].
bool ParseGuide(const QString& text, Guide& guide);

// The document form of a guide list: every guide's text followed by ";".
QString FormatGuideList(const std::vector<Guide>& guides);
// Appends every item of the text that ParseGuide accepts; empty items and
// refused ones are skipped. Returns the number appended.
int ParseGuideList(const QString& text, std::vector<Guide>& guides);

// Metadata place of the guide list in a document.
inline constexpr char kGuidesSection[] = "/VELTRIN";
inline constexpr char kGuidesKey[] = "Guidelines";

// The part of the guide inside r (image pixels); all zero when it misses.
DSegment GuideSegment(const Guide& guide, const DRect& r);
// Liang-Barsky clip of p0-p1 against r; false, leaving the points alone, when
// the segment misses r.
bool ClipSegment(DPoint& p0, DPoint& p1, const DRect& r);

} // namespace Veltrin::Document
