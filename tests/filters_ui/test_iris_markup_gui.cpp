// The iris markup tool on a real viewport: the boundary, the hit and drag
// tables at several zooms, its signals, the radius pop-up and what it hands
// the viewport to draw.
#include "../dataview/ViewShot.h"
#include "FilterFixture.h"

#include "dataview/PenTool.h"
#include "filters/ui/IrisMarkupTool.h"
#include "gpu/FastViewport.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QDir>
#include <QStyle>
#include <QKeyEvent>
#include <QSignalSpy>

using namespace FilterTest;
using Veltrin::Filters::IrisMarkup;
using namespace Veltrin::Document::Filters::Tool;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The tool belongs to the fixture and outlives each window, so one object passes through every
// OpenAt and TearDown of a test. Positions come from the tool's own Placement, so the tests aim at
// shape features instead of fixed pixels.
class IrisFixture : public FilterFixture {
protected:
    // Ends with a default markup on the tool, whatever an earlier round left there. Tests that
    // loop over zooms therefore start each round from the same shape.
    void OpenAt(double zoom)
    {
        Open({400, 300}, {400, 300});
        View(zoom, {200, 150});
        window->SetTool(&tool);
        tool.setMarkup(IrisMarkup());
    }
    // Some tests call this at the end of each loop round and the framework calls it once more
    // afterwards, so it must bear repeated runs. The tool leaves the window before the base class
    // takes its own things down.
    void TearDown() override
    {
        if (window)
            window->SetTool(nullptr);
        FilterFixture::TearDown();
    }
    // Maps a point of the shape's unit frame, where (1, 0) and (0, 1) are the ends of the two
    // axes, to the nearest viewport pixel. The result holds for the current markup and zoom only,
    // and rounding can move it by half a pixel on each axis.
    QPoint At(DPoint unit) const
    {
        const DPoint p = tool.Placement().Map(unit);
        return QPoint(int(std::lround(p.x)), int(std::lround(p.y)));
    }
    // Boundary point of the current shape at an angle, scaled.
    QPoint OnShape(double degrees, double scale = 1) const
    {
        // The angle counts in the shape's own frame, before Placement turns it. With the default
        // markup, scale 1 is the edge, 2 the middle ring and 3 the outer ring.
        const DPoint b = irisBoundaryPoint(degrees * kPi / 180, irisExponent(tool.markup().roundness));
        return At({b.x * scale, b.y * scale});
    }
    // Sends a press, four moves and a release straight to the tool, without the window's event
    // handling. Both points are worked out by the caller before the press, so the shape changing
    // under the drag does not shift the target.
    void Drag(QPoint from, QPoint to)
    {
        bool handled = false;
        tool.MousePress(from, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
        for (int i = 1; i <= 4; ++i) {
            // Multiplying before dividing makes the fourth step land exactly on the target. For 40
            // pixels the moves stop at 10, 20, 30 and 40.
            const QPoint step = from + (to - from) * i / 4;
            tool.MouseMove(step, Qt::LeftButton, Qt::NoModifier, &handled, 0, nullptr);
        }
        tool.MouseRelease(to, Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    }
    IrisMarkupTool tool;
};

} // namespace

// Checks two things for each point: it satisfies |x|^p + |y|^p = 1, and it lies in the direction
// asked for. At 45 degrees both coordinates are about 0.707 for p = 2 and about 0.917 for p = 8,
// so the corner moves outwards as p grows.
TEST(IrisBoundary, PointsLieOnTheSuperellipseAlongTheirRay)
{
    for (double p : {2.0, 5.0, 8.0}) {
        // The list includes the axes, where one coordinate vanishes, and angles in all four
        // quadrants, where the signs must be right.
        for (double deg : {0.0, 10.0, 45.0, 89.0, 90.0, 135.0, 180.0, 225.0, 270.0, 300.0}) {
            SCOPED_TRACE(testing::Message() << "p " << p << " angle " << deg);
            const double theta = deg * kPi / 180;
            const DPoint b = irisBoundaryPoint(theta, p);
            EXPECT_NEAR(std::pow(std::abs(b.x), p) + std::pow(std::abs(b.y), p), 1.0, 1e-4);
            // atan2 answers within -180 to 180 degrees, so 225 comes back as -135. The remainder
            // folds that difference of a full turn to 0.
            EXPECT_NEAR(std::remainder(std::atan2(b.y, b.x) - theta, 2 * kPi), 0.0, 1e-4);
        }
    }
}

TEST_F(IrisFixture, HitTableAtSeveralZooms)
{
    for (double zoom : {0.5, 1.0, 4.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << zoom);
        OpenAt(zoom);
        struct Case {
            const char* what;
            QPoint at;
            int part;
        };
        const QPoint right = At({1, 0}), diagonal = OnShape(45);
        // The edge and ring cases use 22.5 degrees, midway between the round handle at 0 and the
        // square one at 45, because a handle wins over the edge beneath it. The last case goes a
        // quarter further out than the outer ring, to scale 3.75.
        const std::vector<Case> cases = {
            {"round handle", right, IrisMarkupTool::RoundHandle},
            {"round handle, 5 px off", right + QPoint(5, -5), IrisMarkupTool::RoundHandle},
            {"square handle", diagonal, IrisMarkupTool::SquareHandle},
            {"square handle, 5 px off", diagonal + QPoint(-5, 5), IrisMarkupTool::SquareHandle},
            {"inside", At({0, 0}) + QPoint(0, 0), IrisMarkupTool::Inside},
            {"edge", OnShape(22.5), IrisMarkupTool::Edge},
            {"middle ring", OnShape(22.5, 2), IrisMarkupTool::MiddleRing},
            {"outer ring", OnShape(22.5, 3), IrisMarkupTool::OuterRing},
            {"outside all", OnShape(22.5, 3) + (OnShape(22.5, 3) - At({0, 0})) / 4, IrisMarkupTool::None},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(tool.HitTest(c.at), c.part);
        }
        // The handle box is 12 pixels wide whatever the zoom.
        EXPECT_NE(tool.HitTest(right + QPoint(0, 8)), IrisMarkupTool::RoundHandle);
        // HitAxis takes no position and answers from the tool's state, so it has to be read after
        // the matching HitTest: 0 for the handle on the first axis, 1 for the one on the second.
        EXPECT_EQ(tool.HitAxis(), 0);
        EXPECT_EQ(tool.HitTest(At({0, 1})), IrisMarkupTool::RoundHandle);
        EXPECT_EQ(tool.HitAxis(), 1);
        // Closes this round's window so that the next zoom opens a fresh one.
        TearDown();
    }
}

// Viewport y runs downwards, so 60 degrees is at the lower right and wants the falling diagonal,
// while 150 is at the lower left and wants the rising one. The angles avoid 0, 45 and 90, where a
// handle would be hit and not the edge.
TEST_F(IrisFixture, CursorsFollowTheEdgeDirection)
{
    OpenAt(1);
    struct Case {
        double degrees;
        Qt::CursorShape shape;
    };
    const Case cases[] = {{10, Qt::SizeHorCursor},  {100, Qt::SizeVerCursor},  {190, Qt::SizeHorCursor},
                          {280, Qt::SizeVerCursor}, {60, Qt::SizeFDiagCursor}, {150, Qt::SizeBDiagCursor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // This call is more than a check: Cursor has no position argument and follows the part
        // found by the last HitTest.
        ASSERT_EQ(tool.HitTest(OnShape(c.degrees)), IrisMarkupTool::Edge);
        EXPECT_EQ(tool.Cursor().shape(), c.shape);
    }
    tool.HitTest(At({0, 0}));
    EXPECT_EQ(tool.Cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(IrisFixture, DragTableKeepsEveryValueInItsRange)
{
    OpenAt(1);
    const IrisMarkup start = tool.markup();
    struct Case {
        const char* what;
        // A function, not a pair of points, so that OnShape and At are evaluated after the loop
        // has put the start markup back.
        std::function<void()> drag;
        std::function<void(const IrisMarkup&)> check;
    };
    const std::vector<Case> cases = {
        {"outer ring inwards stops at 0.1",
         [&] {
             Drag(OnShape(22.5, 3), At({0, 0}) + QPoint(2, 1));
         },
         [](const IrisMarkup& m) { EXPECT_DOUBLE_EQ(m.transition, 0.1); }},
        {"shape outwards stops at the outer ring", [&] { Drag(OnShape(22.5), OnShape(22.5, 10)); },
         [&](const IrisMarkup& m) {
             // The outer ring stays where it was, at 3 times the start radius. The edge can grow
             // until the transition has shrunk to its minimum of 0.1, which gives radius * 1.1 = 3
             // * start, or about 2.73 times the start radius.
             EXPECT_DOUBLE_EQ(m.transition, 0.1);
             EXPECT_NEAR(m.radiusX, start.radiusX * 3 / 1.1, 1e-12);
             EXPECT_NEAR(m.radiusY, start.radiusY * 3 / 1.1, 1e-12);
         }},
        {"middle ring stays within 0.05..0.95", [&] { Drag(OnShape(22.5, 2), OnShape(22.5, 8)); },
         [](const IrisMarkup& m) { EXPECT_DOUBLE_EQ(m.midpoint, 0.95); }},
        {"middle ring inwards",
         [&] {
             Drag(OnShape(22.5, 2), At({0, 0}) + QPoint(3, 1));
         },
         [](const IrisMarkup& m) { EXPECT_DOUBLE_EQ(m.midpoint, 0.05); }},
        {"square handle outwards: roundness at most 1", [&] { Drag(OnShape(45), OnShape(45, 4)); },
         [](const IrisMarkup& m) { EXPECT_DOUBLE_EQ(m.roundness, 1.0); }},
        {"square handle inwards: roundness at least 0",
         [&] {
             Drag(OnShape(45), At({0, 0}) + QPoint(2, 2));
         },
         [](const IrisMarkup& m) { EXPECT_DOUBLE_EQ(m.roundness, 0.0); }},
        {"move inside",
         [&] {
             Drag(At({0, 0}), At({0, 0}) + QPoint(40, -30));
         },
         [&](const IrisMarkup& m) {
             // At zoom 1 one viewport pixel is one image pixel, and the centre is stored as a
             // fraction of the image: 40 of 400 pixels adds 0.1, and 30 of 300 upwards takes 0.1
             // away.
             EXPECT_NEAR(m.centerX, start.centerX + 40.0 / 400, 1e-6);
             EXPECT_NEAR(m.centerY, start.centerY - 30.0 / 300, 1e-6);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins from the same markup; otherwise a limit reached by one drag would move
        // the handles and rings that the next one aims at.
        tool.setMarkup(start);
        c.drag();
        c.check(tool.markup());
    }

    // Turning past 180 degrees goes on at -180.
    IrisMarkup turned = start;
    turned.angle = 170;
    tool.setMarkup(turned);
    const QPoint c = At({0, 0});
    const QPoint from = At({1, 0});
    const double r = std::hypot(from.x() - c.x(), from.y() - c.y());
    // The target lies on the circle through the handle, 30 degrees further on. 170 + 30 = 200 has
    // to be stored as 200 - 360 = -160; the tolerance of 1.5 degrees covers the rounding of both
    // ends to whole pixels.
    const double a = (170.0 + 30.0) * kPi / 180;
    Drag(from, c + QPoint(int(std::lround(r * std::cos(a))), int(std::lround(r * std::sin(a)))));
    EXPECT_NEAR(tool.markup().angle, -160.0, 1.5);
}

TEST_F(IrisFixture, AClickEmitsNothingADragOneUpdateAtRelease)
{
    OpenAt(1);
    QSignalSpy updates(&tool, &IrisMarkupTool::UpdateResult);
    bool handled = false;
    const QPoint c = At({0, 0});
    tool.MousePress(c, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    tool.MouseRelease(c, Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    EXPECT_EQ(updates.count(), 0);
    tool.MousePress(c, Qt::LeftButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    tool.MouseMove(c + QPoint(10, 0), Qt::LeftButton, Qt::NoModifier, &handled, 0, nullptr);
    // Moves change the markup silently. The signal waits for the release, so one drag asks for one
    // update however many moves it has.
    EXPECT_EQ(updates.count(), 0);
    tool.MouseRelease(c + QPoint(10, 0), Qt::NoButton, Qt::NoModifier, Qt::LeftButton, &handled, 0, nullptr);
    EXPECT_EQ(updates.count(), 1);
}

TEST_F(IrisFixture, APressOnTheCentreOfATinyShapeStoresFiniteValues)
{
    OpenAt(0.5);
    IrisMarkup tiny;
    tiny.radiusX = tiny.radiusY = 1e-4;
    tool.setMarkup(tiny);
    const DPoint centre = tool.Placement().Map({0, 0});
    const QPoint c(int(std::floor(centre.x)), int(std::floor(centre.y)));
    // The first target equals the press point, so that drag sends moves without any travel.
    // Distances from the centre are close to zero here, and a division by one must not leave an
    // infinity or NaN in a field.
    for (const QPoint to : {c, c + QPoint(30, 0), c + QPoint(0, -20), c + QPoint(-7, 9)}) {
        Drag(c, to);
        for (int i = 0; i < IrisMarkup::kFieldCount; ++i)
            EXPECT_TRUE(std::isfinite(tool.markup().field(i))) << i;
    }
}

TEST_F(IrisFixture, EscapeInThePopupGivesTheOldRadiusBack)
{
    OpenAt(1);
    tool.setAmount(10);
    // The spy starts after setAmount(10), so it counts only what the pop-up causes: at least one
    // signal for 25 and one for the return to 10.
    QSignalSpy amounts(&tool, &IrisMarkupTool::AmountChanged);
    QWidget* popup = tool.CreateContextUI();
    ASSERT_NE(popup, nullptr);
    popup->show();
    tool.OnAmountChangedUI(25);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(popup, &escape);
    ASSERT_GE(amounts.count(), 2);
    EXPECT_EQ(amounts.last()[0].toInt(), 10);
    EXPECT_EQ(tool.amount(), 10);
}

// The shape's outline takes the whole placement as its transform, so it scales with the zoom. A
// handle takes only the translation and keeps a scale of 1, which is why the test runs at zoom 4,
// where the two differ clearly.
TEST_F(IrisFixture, DecorationsFollowThePlacement)
{
    OpenAt(4);
    const Matrix3x3& m = tool.Placement();
    const Matrix3x3& t = tool.ShapeDecoration().Transform();
    for (int i = 0; i < 9; ++i)
        EXPECT_DOUBLE_EQ(t.data()[i], m.data()[i]);
    EXPECT_TRUE(Master()->IsConnected(&tool.ShapeDecoration()));
    for (int i = 0; i < 8; ++i) {
        const DPoint at = m.Map(tool.ShapePoints()[std::size_t(IrisMarkupTool::HandlePoint(i))]);
        const Matrix3x3& h = tool.Handle(i).Transform();
        EXPECT_DOUBLE_EQ(h.m31, at.x);
        EXPECT_DOUBLE_EQ(h.m32, at.y);
        EXPECT_DOUBLE_EQ(h.m11, 1.0);
    }
    // The rings are the shape scaled by the midpoint and the transition.
    const IrisMarkup& k = tool.markup();
    EXPECT_DOUBLE_EQ(tool.MiddlePoints()[16].x, tool.ShapePoints()[16].x * (1 + k.midpoint * k.transition));
    EXPECT_DOUBLE_EQ(tool.OuterPoints()[16].y, tool.ShapePoints()[16].y * (1 + k.transition));
    // Point 128 repeats point 0, which closes the outline.
    EXPECT_EQ(tool.ShapePoints()[128].x, tool.ShapePoints()[0].x);
    window->SetTool(nullptr);
    EXPECT_FALSE(Master()->IsConnected(&tool.ShapeDecoration()));
}

// Writes one picture per zoom for a person to look at. The test itself only requires that a
// picture was drawn and saved and that the handle's scale stayed 1.
TEST_F(IrisFixture, TheMarkupOnTheView)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/filters-screens");
    QDir().mkpath(dir);
    for (double zoom : {1.0, 1.5, 2.0}) {
        OpenAt(zoom);
        IrisMarkup m;
        m.angle = 20;
        m.roundness = 0.5;
        m.transition = 1;
        tool.setMarkup(m);
        QTest::qWait(30);
        const QImage shot = ViewShot(window->GetGPUWidget(), {Master()});
        ASSERT_FALSE(shot.isNull());
        // Handles keep their pixel size at every zoom.
        EXPECT_DOUBLE_EQ(tool.Handle(0).Transform().m11, 1.0);
        EXPECT_TRUE(shot.save(QStringLiteral("%1/iris-markup-zoom%2.png").arg(dir).arg(int(zoom * 100))));
        TearDown();
    }
}

// What the view draws over the image grows with the interface scale as the
// window's texts do: the markup's handles, lines and their reach, the
// stroke windows' captions and the brush cursor's outline and cross.
TEST_F(IrisFixture, OverlaysGrowWithTheInterfaceScale)
{
    // The style belongs to the whole application, so its name is kept here and applied again at
    // the end for the tests that follow.
    const QString previous = QApplication::style()->objectName();
    double caption100 = 0;
    for (const double scale : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), scale);
        ASSERT_EQ(Style::styleScale(), scale);
        OpenAt(1);
        // A round handle: a disc of radius 5 at 100 %, caught within 6 pixels.
        EXPECT_DOUBLE_EQ(tool.Handle(0).Transform().m11, scale);
        EXPECT_NEAR(tool.Handle(0).GetScreenBounds().width(), 10 * scale, 2);
        for (int id : {1, 2, 3})
            EXPECT_DOUBLE_EQ(tool.ShapeDecoration().FindShape(0, id)->style.width, scale) << id;
        const QPoint handle = At(tool.ShapePoints()[std::size_t(IrisMarkupTool::HandlePoint(0))]);
        // The offset is 5, 7 and 10 pixels at the three scales. A reach fixed at 6 pixels would
        // miss the last two.
        EXPECT_EQ(tool.HitTest(handle + QPoint(int(5 * scale), 0)), IrisMarkupTool::RoundHandle);
        window->SetTool(nullptr);

        // The caption: 30 pixels at 100 %.
        Master()->SetText(QStringLiteral("Before"));
        const double caption = Master()->TextDecoration().Bounds().height();
        if (scale == 1.0)
            caption100 = caption;
        // The first round sets the reference height, so scale 1.0 has to stay first in the list.
        // Ten percent is allowed because text height need not grow in exact proportion.
        EXPECT_NEAR(caption, caption100 * scale, 0.1 * caption100 * scale);
        Master()->SetText(QString());

        // The brush cursor: 1-pixel outlines and a 9-pixel cross at 100 %.
        Veltrin::DataView::PenTool pen(0);
        pen.SetSize(100);
        window->SetTool(&pen);
        for (int id : {1, 3})
            EXPECT_DOUBLE_EQ(pen.Cursor().FindShape(0, id)->style.width, scale) << id;
        // The pen lives only for this round, so the window must let go of it before it is
        // destroyed.
        window->SetTool(nullptr);
    }
    Style::applyStyle(Style::createStyle(previous), 1.0);
}
