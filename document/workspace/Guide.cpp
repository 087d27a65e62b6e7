/*
 * Turns guides into text and back, and cuts them to a rectangle. One guide is written as x:y:angle
 * and a list ends each guide with a semicolon; the parsers read the same form. GuideSegment
 * answers vertical and horizontal guides directly and makes a long segment of a slanted one, which
 * ClipSegment then trims.
 */
#include "document/workspace/Guide.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace Veltrin::Document {

namespace {

constexpr double kEps = double(1e-6f);

QString shortest(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

bool readNumber(const QString& text, double& out)
{
    bool ok = false;
    out = text.toDouble(&ok);
    return ok && std::isfinite(out);
}

// The float's shortest decimal text, unless reading it back through a double
// rounds differently; then the double's, which always reads back exactly.
QString angleText(float angle)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, angle);
    QString text = QString::fromLatin1(buf, int(r.ptr - buf));
    double back = 0;
    if (!readNumber(text, back) || float(back) != angle)
        text = shortest(double(angle));
    return text;
}

} // namespace

float NormalizeGuideAngle(double a)
{
    // One step into [-180, 180] whatever the size (fmod is exact).
    a = std::fmod(a, 360.0);
    // 190 becomes -170, while 540 leaves 180 and stays: both 180 and -180 are possible results.
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    return float(a);
}

bool DSegment::HasLength() const { return std::fabs(x2 - x1) > kEps || std::fabs(y2 - y1) > kEps; }

bool Guide::IsVertical() const { return std::fabs(std::fabs(angle) - 90.0f) <= 1e-6f; }

bool Guide::IsHorizontal() const
{
    return std::fabs(angle) <= 1e-6f || std::fabs(std::fabs(angle) - 180.0f) <= 1e-6f;
}

bool Guide::IsHidden() const { return angle == kHiddenGuideAngle; }

QString FormatGuide(const Guide& guide)
{
    return QStringLiteral("%1:%2:%3").arg(shortest(guide.x), shortest(guide.y), angleText(guide.angle));
}

bool ParseGuide(const QString& text, Guide& guide)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return false;
    double v[3];
    for (int i = 0; i < 3; ++i)
        if (!readNumber(parts[i], v[i]))
            return false;
    if (std::fabs(v[0]) > kGuideCoordinateLimit || std::fabs(v[1]) > kGuideCoordinateLimit)
        return false;
    // Reached after each check has passed, so a failed parse leaves the caller's guide as it was.
    guide = Guide{};
    guide.x = v[0];
    guide.y = v[1];
    guide.angle = NormalizeGuideAngle(v[2]);
    return true;
}

QString FormatGuideList(const std::vector<Guide>& guides)
{
    QString text;
    for (const Guide& g : guides)
        text += FormatGuide(g) + QLatin1Char(';');
    return text;
}

int ParseGuideList(const QString& text, std::vector<Guide>& guides)
{
    int added = 0;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        Guide g;
        // A malformed entry is skipped and the rest are still read; what the list held before
        // stays.
        if (ParseGuide(part, g)) {
            guides.push_back(g);
            ++added;
        }
    }
    return added;
}

DSegment GuideSegment(const Guide& guide, const DRect& r)
{
    // Handled apart so that both ends get exactly the guide's x, which the rounded cosine of 90
    // degrees would not give. A guide on the border counts as inside.
    if (guide.IsVertical()) {
        if (r.left <= guide.x && guide.x <= r.right)
            return {guide.x, r.top, guide.x, r.bottom};
        return {};
    }
    if (guide.IsHorizontal()) {
        if (r.top <= guide.y && guide.y <= r.bottom)
            return {r.left, guide.y, r.right, guide.y};
        return {};
    }
    double far = 0;
    for (const DPoint c :
         {DPoint{r.left, r.top}, DPoint{r.right, r.top}, DPoint{r.left, r.bottom}, DPoint{r.right, r.bottom}})
        far = std::max(far, std::hypot(c.x - guide.x, c.y - guide.y));
    // No point of the rectangle is farther from the guide's point than its farthest corner, so
    // both ends lie outside. With the guide at (0, 0) and a rectangle from there to (30, 40), far
    // is 50 and half is 100.
    const double half = 2 * far; // half of four times the farthest corner
    const double a = double(guide.angle) * (M_PI / 180.0);
    const double dx = std::cos(a) * half, dy = std::sin(a) * half;
    DPoint p0{guide.x - dx, guide.y - dy}, p1{guide.x + dx, guide.y + dy};
    if (!ClipSegment(p0, p1, r))
        return {};
    return {p0.x, p0.y, p1.x, p1.y};
}

bool ClipSegment(DPoint& p0, DPoint& p1, const DRect& r)
{
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    double t0 = 0, t1 = 1;
    // One pair of edges: p * t <= q along the segment.
    const auto edge = [&](double p, double q) {
        // Parallel to this edge: the segment is wholly on one side, and q tells which.
        if (std::fabs(p) <= kEps)
            return q >= 0;
        const double t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    // A negative p enters and raises t0, a positive p leaves and lowers t1. For x from 0 to 10 and
    // edges at 2 and 5, t0 becomes 0.2 and t1 0.5.
    if (!edge(-dx, p0.x - r.left) || !edge(dx, r.right - p0.x) || !edge(-dy, p0.y - r.top) ||
        !edge(dy, r.bottom - p0.y))
        return false;
    // Both ends are computed from the old p0 before it is overwritten.
    const DPoint a{p0.x + t0 * dx, p0.y + t0 * dy}, b{p0.x + t1 * dx, p0.y + t1 * dy};
    p0 = a;
    p1 = b;
    return true;
}

} // namespace Veltrin::Document
