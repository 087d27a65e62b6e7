// The tilt-shift markup tool on a real viewport: the band's lines clipped to
// the image, the hit and drag tables, the signals and the cursors.
#include "../dataview/ViewShot.h"
#include "FilterFixture.h"

#include "filters/ui/TiltShiftMarkupTool.h"

#include <QDir>
#include <QSignalSpy>

using namespace FilterTest;
using Veltrin::Filters::TiltShiftMarkup;
using namespace Veltrin::Document::Filters::Tool;

namespace {

// Drives a TiltShiftMarkupTool on a 400 by 300 image with direct calls to its mouse handlers, then
// compares the markup, hits, cursors and lines with values worked out here. The fixture finds its
// press points from the markup the tool holds at that moment, so a markup must be set before a
// point is computed. Distances from the centre line are fractions of the image height, 300, while
// the centre is a fraction of width and height. One test stands apart and checks the line clipping
// without a window.
constexpr double kPi = 3.14159265358979323846;

class BandFixture : public FilterFixture {
protected:
    void OpenAt(double zoom)
    {
        Open({400, 300}, {400, 300});
        View(zoom, {200, 150});
        window->SetTool(&tool);
        // Starting from the defaults lets a test take its expected values from a
        // default-constructed TiltShiftMarkup.
        tool.setMarkup(TiltShiftMarkup());
    }
    void TearDown() override
    {
        // The tool is a member of this fixture, so the window must let go of it before the base
        // class tears down. The zoom test calls TearDown itself and the framework calls it once
        // more, hence the check for a null window.
        if (window)
            window->SetTool(nullptr);
        FilterFixture::TearDown();
    }
    // The viewport point at signed distance d (image pixels) from the centre
    // line, offset along the line by t.
    QPoint Across(double d, double t = 40) const
    {
        const TiltShiftMarkup& m = tool.markup();
        const DPoint c{m.centerX * 400, m.centerY * 300};
        // e runs along the line and n is e turned by a quarter. At angle 0, n is (0, 1), so a
        // positive d lies below the centre line: Across(30) is the image point 40 right of and 30
        // below the centre.
        const DPoint e{std::cos(m.angle), std::sin(m.angle)}, n{-std::sin(m.angle), std::cos(m.angle)};
        const DPoint v = Master()->ImageToViewport({c.x + d * n.x + t * e.x, c.y + d * n.y + t * e.y});
        return QPoint(int(std::lround(v.x)), int(std::lround(v.y)));
    }
    QPoint Handle(int side) const
    {
        // HandlePosition is already in viewport coordinates, so it needs rounding but no mapping.
        const DPoint h = tool.HandlePosition(side);
        return QPoint(int(std::lround(h.x)), int(std::lround(h.y)));
    }
    void Drag(QPoint from, QPoint to)
    {
        bool handled = false;
        tool.MousePress(from, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
        // Multiplying before dividing makes the fourth move land exactly on the target. A drag of
        // zero length still sends all four moves.
        for (int i = 1; i <= 4; ++i)
            tool.MouseMove(from + (to - from) * i / 4, Qt::LeftButton, Qt::NoModifier, &handled, 0, nullptr);
        tool.MouseRelease(to, Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    }
    TiltShiftMarkupTool tool;
};

} // namespace

TEST(BandLines, ClippedToTheImageOrShortOffIt)
{
    const ISize image{400, 300};
    struct Case {
        const char* what;
        DPoint anchor, e;
        DPoint a, b;
    };
    const std::vector<Case> cases = {
        {"horizontal: left and right edges", {200, 100}, {1, 0}, {0, 100}, {400, 100}},
        {"vertical: top and bottom edges", {120, 150}, {0, 1}, {120, 0}, {120, 300}},
        {"off the image: 112 pixels around the anchor", {200, 500}, {1, 0}, {256, 500}, {144, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto ends = clipBandLine(c.anchor, c.e, image);
        // The ends are compared by index, so their order counts. The clipped lines start at the
        // low coordinate, 0 before 400, but the short line starts on the side e points to: 200 +
        // 56 = 256, then 144.
        EXPECT_NEAR(ends[0].x, c.a.x, 1e-3);
        EXPECT_NEAR(ends[0].y, c.a.y, 1e-3);
        EXPECT_NEAR(ends[1].x, c.b.x, 1e-3);
        EXPECT_NEAR(ends[1].y, c.b.y, 1e-3);
    }
    // A diagonal meets two edges of the image.
    const auto d = clipBandLine({200, 150}, {std::cos(0.3), std::sin(0.3)}, image);
    for (const DPoint& p : d) {
        EXPECT_TRUE(p.x >= -1e-3 && p.x <= 400 + 1e-3 && p.y >= -1e-3 && p.y <= 300 + 1e-3);
        // Being within the image is not enough, since an end short of the border would pass that.
        // Here the ends are near (0, 88) and (400, 212), as 200 * tan(0.3) is about 62.
        EXPECT_TRUE(std::abs(p.x) < 1e-3 || std::abs(p.x - 400) < 1e-3 || std::abs(p.y) < 1e-3 ||
                    std::abs(p.y - 300) < 1e-3);
    }
}

TEST_F(BandFixture, HitTableAtSeveralZooms)
{
    for (double zoom : {0.5, 1.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        OpenAt(zoom);
        const double H = 300;
        const TiltShiftMarkup m;
        struct Case {
            const char* what;
            QPoint at;
            int part, side;
        };
        // Offsets scaled by this keep their size on screen: 10 px is 20 image pixels at zoom 0.5
        // and 2.5 at zoom 4.
        const double px = 1 / zoom; // one viewport pixel in image pixels
        const std::vector<Case> cases = {
            {"handle 1", Handle(0), TiltShiftMarkupTool::Handle, 0},
            {"handle 2", Handle(1), TiltShiftMarkupTool::Handle, 1},
            {"inside", Across(0), TiltShiftMarkupTool::Inside, 0},
            {"focus 1, 10 px off", Across(m.focus1 * H + 10 * px), TiltShiftMarkupTool::Focus, 0},
            {"focus 2", Across(-m.focus2 * H), TiltShiftMarkupTool::Focus, 1},
            {"outer 1", Across((m.focus1 + m.transition1) * H), TiltShiftMarkupTool::Outer, 0},
            {"middle 2", Across(-(m.focus2 + m.midpoint2 * m.transition2) * H), TiltShiftMarkupTool::Middle, 1},
            {"far outside", Across((m.focus1 + m.transition1) * H + 40 * px), TiltShiftMarkupTool::None, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Zoomed out, the tolerance of 12 viewport pixels spans more than
            // the 22 image pixels between neighbouring lines: the later line
            // in the test order wins there, so the table holds from zoom 1.
            if (zoom < 1 && c.part >= TiltShiftMarkupTool::Focus)
                continue;
            EXPECT_EQ(tool.HitTest(c.at), c.part);
            // HitSide reports on the latest HitTest, so it must follow that call. The side given
            // for None and Inside is a filler.
            if (c.part != TiltShiftMarkupTool::None && c.part != TiltShiftMarkupTool::Inside)
                EXPECT_EQ(tool.HitSide(), c.side);
        }
        // The next zoom opens its own window, so this one has to go first.
        TearDown();
    }
}

TEST_F(BandFixture, DragTable)
{
    OpenAt(1);
    const TiltShiftMarkup start;
    const double H = 300;
    struct Case {
        const char* what;
        // The drag is deferred because Across reads the tool's current markup: its points must be
        // computed after the reset to start, not while the table is built.
        std::function<void()> drag;
        std::function<void(const TiltShiftMarkup&)> check;
    };
    // A middle line lies at focus + midpoint * transition. Dragging it past a neighbouring line
    // stops the midpoint at 0.05 or 0.95 instead of letting the lines meet or cross.
    const std::vector<Case> cases = {
        {"focus across the centre line", [&] { Drag(Across(start.focus1 * H), Across(-30)); },
         [](const TiltShiftMarkup& m) {
             // The target is 30 pixels past the centre, yet the distance becomes neither negative
             // nor 30 / 300 = 0.1; both sides stop at the minimum.
             EXPECT_FLOAT_EQ(m.focus1, 0.001f);
             EXPECT_FLOAT_EQ(m.focus2, 0.001f);
         }},
        {"focus wider: both sides", [&] { Drag(Across(start.focus1 * H), Across(start.focus1 * H * 1.5)); },
         [&](const TiltShiftMarkup& m) {
             // Rounding to whole pixels can shift each end of the drag by half a pixel, together 1
             // / 300 or about 0.0033, which the tolerance covers.
             EXPECT_NEAR(m.focus1, start.focus1 * 1.5, 0.005);
             EXPECT_EQ(m.focus1, m.focus2);
         }},
        {"middle beyond the outer line",
         [&] { Drag(Across(-(start.focus2 + 0.5f * start.transition2) * H), Across(-140)); },
         [](const TiltShiftMarkup& m) { EXPECT_FLOAT_EQ(m.midpoint2, 0.95f); }},
        {"middle onto the focus line",
         [&] { Drag(Across((start.focus1 + 0.5f * start.transition1) * H), Across(start.focus1 * H - 1)); },
         [](const TiltShiftMarkup& m) { EXPECT_FLOAT_EQ(m.midpoint1, 0.05f); }},
        {"outer inwards stays positive", [&] { Drag(Across((start.focus1 + start.transition1) * H), Across(0, 40)); },
         [](const TiltShiftMarkup& m) { EXPECT_FLOAT_EQ(m.transition1, 0.001f); }},
        {"move inside", [&] { Drag(Across(0), Across(0) + QPoint(30, 20)); },
         [&](const TiltShiftMarkup& m) {
             // The press is 40 pixels from the centre, so this holds only if the centre moves by
             // the pointer's travel and does not jump to the pointer: 30 / 400 = 0.075.
             EXPECT_NEAR(m.centerX, start.centerX + 30.0 / 400, 1e-6);
             EXPECT_NEAR(m.centerY, start.centerY + 20.0 / 300, 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tool.setMarkup(start);
        c.drag();
        c.check(tool.markup());
    }

    // The handle turns the band by the difference of the pointer's angles
    // about the centre, never folded into one turn; both focus distances
    // stay equal.
    tool.setMarkup(start);
    const DPoint cv = Master()->ImageToViewport({200, 150});
    double expected = 0;
    for (int turn = 0; turn < 3; ++turn) {
        // The handle has moved with the band, so each turn must look it up again.
        const QPoint from = Handle(0);
        const double r = std::hypot(from.x() - cv.x, from.y() - cv.y);
        const double a0 = std::atan2(from.y() - cv.y, from.x() - cv.x);
        const QPoint to(int(std::lround(cv.x + r * std::cos(a0 + 1.0))),
                        int(std::lround(cv.y + r * std::sin(a0 + 1.0))));
        // The rounded target is not exactly 1 radian away, so the angle is measured from it. A
        // turn across the ±π seam of atan2 counts as 1 - 2π, about -5.28.
        expected += double(float(std::atan2(to.y() - cv.y, to.x() - cv.x) - a0));
        bool handled = false;
        tool.MousePress(from, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
        ASSERT_EQ(tool.HitPart(), TiltShiftMarkupTool::Handle);
        tool.MouseMove(to, Qt::LeftButton, Qt::NoModifier, &handled, 0, nullptr);
        tool.MouseRelease(to, Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
        EXPECT_EQ(tool.markup().focus1, tool.markup().focus2);
    }
    EXPECT_NEAR(tool.markup().angle, expected, 1e-3);
    // Three plain turns would add up to about 3, less than π. With one across the seam the sum is
    // 1 + 1 - 5.28 = -3.28, which shows that the angle is not folded.
    EXPECT_GT(std::abs(tool.markup().angle), kPi);
}

TEST_F(BandFixture, SignalsCursorsAndTinyBands)
{
    OpenAt(1);
    // Created after OpenAt, so nothing emitted during the setup is counted.
    QSignalSpy updates(&tool, &TiltShiftMarkupTool::UpdateResult);
    bool handled = false;
    const QPoint inside = Across(0);
    tool.MousePress(inside, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    tool.MouseRelease(inside, Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    EXPECT_EQ(updates.count(), 0);
    Drag(inside, inside + QPoint(5, 5));
    // Four moves and a release make one signal, not one for each move.
    EXPECT_EQ(updates.count(), 1);

    // Across the lines: the cursor follows the band's angle.
    struct Case {
        float angle;
        Qt::CursorShape shape;
    };
    // The cursor points along the normal n. At π/4 that runs from upper right to lower left, which
    // is SizeBDiagCursor.
    for (const Case& c : {Case{0.0f, Qt::SizeVerCursor}, Case{float(kPi / 2), Qt::SizeHorCursor},
                          Case{float(kPi / 4), Qt::SizeBDiagCursor}, Case{float(3 * kPi / 4), Qt::SizeFDiagCursor}}) {
        TiltShiftMarkup m;
        m.angle = c.angle;
        tool.setMarkup(m);
        // Cursor takes no position, so the hit on a focus line has to come first.
        ASSERT_EQ(tool.HitTest(Across(m.focus1 * 300)), TiltShiftMarkupTool::Focus);
        EXPECT_EQ(tool.Cursor().shape(), c.shape);
    }
    const Qt::CursorShape before = tool.Cursor().shape();
    tool.UpdateCursor(1);
    EXPECT_EQ(tool.Cursor().shape(), before);

    // A press on the centre line of a band thinner than a pixel.
    TiltShiftMarkup tiny;
    // 1e-6 of the height is 0.0003 pixels, so a division by such a distance could turn a field
    // into infinity or NaN.
    tiny.focus1 = tiny.focus2 = 1e-6f;
    tiny.transition1 = tiny.transition2 = 1e-6f;
    tool.setMarkup(tiny);
    const QPoint c = Across(0, 0);
    // The markup is not reset between these drags, so each starts from the result of the one
    // before.
    for (const QPoint to : {c, c + QPoint(0, 30), c + QPoint(20, -10)}) {
        Drag(c, to);
        for (int i = 0; i < TiltShiftMarkup::kFieldCount; ++i)
            EXPECT_TRUE(std::isfinite(tool.markup().get(i))) << i;
    }
}

TEST_F(BandFixture, TheBandOnTheView)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/filters-screens");
    QDir().mkpath(dir);
    OpenAt(1);
    TiltShiftMarkup m;
    m.angle = 0.4f;
    tool.setMarkup(m);
    // Runs the event loop so that the view can repaint before the shot.
    QTest::qWait(30);
    const QImage shot = ViewShot(window->GetGPUWidget(), {Master()});
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(dir + QStringLiteral("/tilt-shift-markup.png")));
    // The drawn ends are the clipped lines mapped into the viewport.
    for (int line = 0; line < 6; ++line) {
        const auto& ends = tool.LineEnds(line);
        EXPECT_GT(std::hypot(ends[1].x - ends[0].x, ends[1].y - ends[0].y), 100.0) << line;
    }
    EXPECT_TRUE(Master()->IsConnected(&tool.Lines()));
    const DPoint h = tool.HandlePosition(0);
    // m31 and m32 are the translation: the handle is drawn at the same viewport point that the
    // presses aim at.
    EXPECT_DOUBLE_EQ(tool.HandleDecoration(0).Transform().m31, h.x);
    EXPECT_DOUBLE_EQ(tool.HandleDecoration(0).Transform().m32, h.y);
}
