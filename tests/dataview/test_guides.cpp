// Guide records: the document text, the segment of a guide inside a
// rectangle and the segment clip, the latter two against Boost.Geometry.
#include "document/workspace/Guide.h"

#include <boost/geometry.hpp>
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <random>

using namespace Veltrin;
using namespace Veltrin::Document;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BBox = bg::model::box<BPoint>;
using BLine = bg::model::linestring<BPoint>;
using BLines = bg::model::multi_linestring<BLine>;

TEST(GuideText, ParseTable)
{
    struct Row {
        const char* text;
        bool ok;
        double x, y;
        float angle;
    };
    const Row rows[] = {
        {"120:0:90", true, 120, 0, 90},
        {"10:20", false, 0, 0, 0},
        {"a:2:3", false, 0, 0, 0},
        {"1:2:-190", true, 1, 2, 170},
        {"1::2:3", true, 1, 2, 3},
        {":1:2:3:", true, 1, 2, 3},
        {"1:2:3:4", false, 0, 0, 0},
        {"1:2:540", true, 1, 2, 180},
        {"1:2:-540", true, 1, 2, -180},
        {"1:2:200", true, 1, 2, -160},
        {"-5.5:1e3:45.25", true, -5.5, 1000, 45.25f},
        {" 7 : 8 : 9 ", true, 7, 8, 9},
        {"", false, 0, 0, 0},
        {"1,5:2:3", false, 0, 0, 0},
        // Non-finite or absurd numbers are refused rather than carried into
        // the view; a huge angle is brought into range in one step.
        {"inf:0:90", false, 0, 0, 0},
        {"0:nan:0", false, 0, 0, 0},
        {"0:0:inf", false, 0, 0, 0},
        {"0:0:-nan", false, 0, 0, 0},
        {"1e300:0:0", false, 0, 0, 0},
        {"0:-2e9:0", false, 0, 0, 0},
        {"1e9:-1e9:0", true, 1e9, -1e9, 0},
        {"0:0:1e300", true, 0, 0,
         float(std::fmod(1e300, 360.0) > 180 ? std::fmod(1e300, 360.0) - 360 : std::fmod(1e300, 360.0))},
        {"0:0:-1e300", true, 0, 0,
         float(std::fmod(-1e300, 360.0) < -180 ? std::fmod(-1e300, 360.0) + 360 : std::fmod(-1e300, 360.0))},
    };
    for (const Row& r : rows) {
        Guide g;
        g.segment = {1, 2, 3, 4};
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ParseGuide(QString::fromLatin1(r.text), g), r.ok) << r.text;
        // Only catches an angle brought into range step by step, which would
        // never end for 1e300; the first parse also pays one-time set-up, so
        // the bound is loose enough for a loaded sanitizer run.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << r.text;
        if (!r.ok)
            continue;
        EXPECT_EQ(g.x, r.x) << r.text;
        EXPECT_EQ(g.y, r.y) << r.text;
        EXPECT_EQ(g.angle, r.angle) << r.text;
        EXPECT_GE(g.angle, -180.0f);
        EXPECT_LE(g.angle, 180.0f);
        EXPECT_EQ(g.segment, DSegment{}) << "a parsed guide starts without a cached segment";
    }
    Guide g;
    ASSERT_TRUE(ParseGuide("120:0:90", g));
    EXPECT_TRUE(g.IsVertical());
    EXPECT_FALSE(g.IsHorizontal());
}

TEST(GuideText, FormatAndList)
{
    EXPECT_EQ(FormatGuide({120, 0, 90}), QStringLiteral("120:0:90"));
    EXPECT_EQ(FormatGuide({120.5, 0, 90}), QStringLiteral("120.5:0:90"));
    EXPECT_EQ(FormatGuide({1234.567, -0.25, 0.1f}), QStringLiteral("1234.567:-0.25:0.1"));
    EXPECT_EQ(FormatGuideList({{120.5, 0, 90}, {0, 40, 0}}), QStringLiteral("120.5:0:90;0:40:0;"));
    EXPECT_TRUE(FormatGuideList({}).isEmpty());

    std::vector<Guide> list{{1, 1, 0}};
    EXPECT_EQ(ParseGuideList(";;120.5:0:90;junk;0:40:0;1:2;0:45.5:0", list), 3);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].x, 120.5);
    EXPECT_EQ(list[2].y, 40);
    EXPECT_EQ(list[3].y, 45.5);

    // Read, written and read again: the same list, to the last bit.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> coord(-1e6, 1e6), angle(-180, 180);
    std::vector<Guide> many;
    for (int i = 0; i < 2000; ++i)
        many.push_back({coord(rng), coord(rng), float(angle(rng))});
    many.push_back({0, 0, -180});
    many.push_back({-0.0, 1e-300, 180});
    std::vector<Guide> back;
    ASSERT_EQ(ParseGuideList(FormatGuideList(many), back), int(many.size()));
    for (std::size_t i = 0; i < many.size(); ++i) {
        EXPECT_EQ(back[i].x, many[i].x);
        EXPECT_EQ(back[i].y, many[i].y);
        EXPECT_EQ(back[i].angle, many[i].angle) << i;
    }
}

namespace {

// Boost's clip of a segment by a box; false when nothing of length remains.
bool boostClip(DPoint a, DPoint b, const DRect& r, DPoint& p, DPoint& q)
{
    const BBox box(BPoint(r.left, r.top), BPoint(r.right, r.bottom));
    BLine line{BPoint(a.x, a.y), BPoint(b.x, b.y)};
    BLines out;
    bg::intersection(box, line, out);
    if (out.empty() || out.front().size() < 2)
        return false;
    p = {out.front().front().x(), out.front().front().y()};
    q = {out.front().back().x(), out.front().back().y()};
    return true;
}

// Same ends in either order.
void expectSameSegment(DPoint p, DPoint q, DPoint a, DPoint b, double tol)
{
    const bool direct = std::hypot(p.x - a.x, p.y - a.y) <= tol && std::hypot(q.x - b.x, q.y - b.y) <= tol;
    const bool swapped = std::hypot(p.x - b.x, p.y - b.y) <= tol && std::hypot(q.x - a.x, q.y - a.y) <= tol;
    EXPECT_TRUE(direct || swapped) << "(" << p.x << "," << p.y << ")-(" << q.x << "," << q.y << ") vs (" << a.x << ","
                                   << a.y << ")-(" << b.x << "," << b.y << ")";
}

} // namespace

TEST(GuideSegments, ClipAgainstBoostGeometry)
{
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> v(-300, 300);
    int crossing = 0;
    for (int i = 0; i < 5000; ++i) {
        DRect r{v(rng), v(rng), 0, 0};
        r.right = r.left + std::fabs(v(rng)) + 1;
        r.bottom = r.top + std::fabs(v(rng)) + 1;
        DPoint a{v(rng), v(rng)}, b{v(rng), v(rng)};
        DPoint p = a, q = b;
        const bool ours = ClipSegment(p, q, r);
        DPoint bp, bq;
        const bool theirs = boostClip(a, b, r, bp, bq);
        // Touching a corner or an edge for no length is a matter of rounding.
        if (ours != theirs) {
            EXPECT_LT(std::hypot(p.x - q.x, p.y - q.y), 1e-6) << i;
            continue;
        }
        if (!ours) {
            EXPECT_EQ(p, a);
            EXPECT_EQ(q, b);
            continue;
        }
        ++crossing;
        expectSameSegment(p, q, bp, bq, 1e-9);
    }
    EXPECT_GT(crossing, 500);

    // Axis-parallel segments: the zero component rejects outside its edges.
    DPoint p{5, -10}, q{5, 50};
    EXPECT_TRUE(ClipSegment(p, q, {0, 0, 10, 20}));
    EXPECT_EQ(p, (DPoint{5, 0}));
    EXPECT_EQ(q, (DPoint{5, 20}));
    p = {-5, -10}, q = {-5, 50};
    EXPECT_FALSE(ClipSegment(p, q, {0, 0, 10, 20}));
    EXPECT_EQ(p, (DPoint{-5, -10}));
}

TEST(GuideSegments, GuideSegmentAgainstBoostGeometry)
{
    const DRect R{60, 0, 500, 400};
    EXPECT_EQ(GuideSegment({50, 0, 90}, R), DSegment{}); // vertical guide left of the area
    EXPECT_EQ(GuideSegment({100, 7, -90}, R), (DSegment{100, 0, 100, 400}));
    EXPECT_EQ(GuideSegment({3, 250, 180}, R), (DSegment{60, 250, 500, 250}));
    EXPECT_EQ(GuideSegment({3, 401, 0}, R), DSegment{});
    // 45 degrees through the centre of a square: corner to corner.
    const DSegment d = GuideSegment({150, 150, 45}, {0, 0, 300, 300});
    expectSameSegment({d.x1, d.y1}, {d.x2, d.y2}, {0, 0}, {300, 300}, 1e-9);

    std::mt19937_64 rng(5);
    std::uniform_real_distribution<double> v(-400, 400), a(-180, 180);
    for (int i = 0; i < 3000; ++i) {
        const Guide g{v(rng), v(rng), float(a(rng))};
        if (g.IsVertical() || g.IsHorizontal())
            continue;
        const DRect r{-100, -50, 250, 300};
        const DSegment s = GuideSegment(g, r);
        // The whole line through the guide, far longer than the rectangle.
        const double t = 1e5, rad = double(g.angle) * M_PI / 180;
        DPoint bp, bq;
        const bool hits = boostClip({g.x - t * std::cos(rad), g.y - t * std::sin(rad)},
                                    {g.x + t * std::cos(rad), g.y + t * std::sin(rad)}, r, bp, bq);
        if (!hits) {
            EXPECT_FALSE(s.HasLength()) << i;
            continue;
        }
        if (std::hypot(bp.x - bq.x, bp.y - bq.y) < 1e-6)
            continue;
        expectSameSegment({s.x1, s.y1}, {s.x2, s.y2}, bp, bq, 1e-7);
    }
}
