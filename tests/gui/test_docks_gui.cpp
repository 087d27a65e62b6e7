// Dock columns and floating panels in a demo host (test-only): a column on
// the left and a row on top holding tool palettes, driven by real pointer
// input through XTEST (tear-off, zones, docking), by synthetic events for the
// layout's splitters and the panel's edges, and saved and restored through
// the settings keys. The shadow's blur is checked against ImageMagick.
#include "FrameworkShots.h"
#include "XTestPointer.h"
#include "gui/DockFramework.h"
#include "gui/FloatingDock.h"
#include "gui/LineDock.h"
#include "gui/LineDockLayout.h"
#include "gui/RecursiveGaussian.h"
#include "gui/ToolPalette.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"
#include "style/StyleOptions.h"
#include "style/StyleTestSupport.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QGridLayout>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QToolButton>
#include <QTemporaryDir>
#include <map>

using namespace Veltrin;
using namespace Veltrin::GUI;

namespace {

// A palette of a few tool actions under an id.
ToolPalette* makePalette(const QString& id, QWidget* parent = nullptr)
{
    auto* palette = new ToolPalette(id.toLatin1().constData(), parent);
    // idsOf and the findChild calls of the tests look palettes up by this object name, so it has
    // to equal the id.
    palette->setObjectName(id);
    // The product's own drawn tool icons, three of their own for each palette
    // id, so that every button of a shot can be told from the others as in
    // the product; the text is the tool tip.
    static const QStringList ids = {QStringLiteral("T1"),   QStringLiteral("T2"), QStringLiteral("L1"),
                                    QStringLiteral("L2"),   QStringLiteral("L3"), QStringLiteral("A"),
                                    QStringLiteral("B"),    QStringLiteral("C"),  QStringLiteral("Lead"),
                                    QStringLiteral("Trail")};
    static const char* const icons[] = {"tools/pencil_red",
                                        "tools/pencil_blue",
                                        "tools/erase",
                                        "tools/history_brush",
                                        "tools/hand",
                                        "tools/zoom",
                                        "tools/eyedropper",
                                        "tools/ns_preview",
                                        "tools/tilt_blur",
                                        "topbar/open",
                                        "topbar/save",
                                        "topbar/print",
                                        "topbar/undo",
                                        "topbar/redo",
                                        "topbar/settings",
                                        "splitmodes/split_vert1",
                                        "splitmodes/split_hor1",
                                        "splitmodes/split_tabs",
                                        "topbar/load_preset",
                                        "topbar/save_preset",
                                        "topbar/batch",
                                        "topbar/info",
                                        "topbar/help",
                                        "tools/run"};
    // T1 takes icons 0 to 2 and C, the eighth id, takes 21 to 23, which uses up the 24 icons. Lead
    // starts at 24 and wraps to 0, so it shares its pictures with T1. An id missing from the list
    // gives index -1, which is raised to 0, and also gets T1's icons.
    const int first = 3 * std::max(0, int(ids.indexOf(id)));
    for (int i = 0; i < 3; ++i) {
        const char* name = icons[std::size_t(first + i) % std::size(icons)];
        // The palette is the action's parent and deletes it. The text, such as "L1-0", is what the
        // failure messages print to name a button.
        auto* action =
            new QAction(Style::icon(QString::fromLatin1(name)), QStringLiteral("%1-%2").arg(id).arg(i), palette);
        palette->addAction(action);
    }
    return palette;
}

QList<QString> idsOf(LineDock* column)
{
    // The ids come in layout order, which makes the result usable for checking where a drop or a
    // restore put a palette. Items that hold no widget are skipped. Floating panels can be passed
    // too, since a FloatingDock is a LineDock.
    QList<QString> ids;
    for (int i = 0; i < column->lineLayout()->count(); ++i)
        if (QWidget* w = column->lineLayout()->itemAt(i)->widget())
            ids << w->objectName();
    return ids;
}

// The demo host: a vertical column on the left, a horizontal one on top.
class DemoHost : public QWidget {
public:
    DemoHost()
    {
        auto* grid = new QGridLayout(this);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        // The first argument selects the side: 4 gives a horizontal row here and 1 a vertical
        // column. The row spans both grid columns, so the left column begins beneath it.
        top = new LineDock(4, this);
        left = new LineDock(1, this);
        auto* centre = new QWidget(this);
        // This minimum also keeps the whole host tall. AColumnOfPalettesIsNeverCutShort has to
        // clear its height before the host can be squeezed.
        centre->setMinimumSize(400, 300);
        grid->addWidget(top, 0, 0, 1, 2);
        grid->addWidget(left, 1, 0);
        grid->addWidget(centre, 1, 1);
        // The centre cell takes all the surplus room in both directions, so the docks stay at the
        // size they ask for.
        grid->setColumnStretch(1, 1);
        grid->setRowStretch(1, 1);
        // Placed before it is shown, so its size is scaled here.
        const double scale = Style::styleScale();
        resize(int(900 * scale), int(600 * scale));
    }
    // Kept apart from the constructor so that the restoring test can begin with an empty host and
    // insert the saved palettes itself. The palettes are made without a parent, and the docks
    // adopt them.
    void fill()
    {
        for (const char* id : {"T1", "T2"})
            top->addWidget(makePalette(QString::fromLatin1(id)));
        for (const char* id : {"L1", "L2", "L3"})
            left->addWidget(makePalette(QString::fromLatin1(id)));
    }
    // Both docks are children of the host and are deleted with it. A dock that loses its last item
    // deletes itself, as PinnedRunsScrollingAndStretch checks, so a test that empties one must not
    // use the pointer afterwards.
    LineDock* top;
    LineDock* left;
};

std::vector<FloatingDock*> floatingDocks()
{
    // The result is a separate vector, so the TearDown methods can delete panels while walking it,
    // whatever that does to the registry's own list.
    std::vector<FloatingDock*> out;
    for (BaseDock* d : DockList::instance()->docks())
        if (auto* f = qobject_cast<FloatingDock*>(d))
            out.push_back(f);
    return out;
}

// A widget's rectangle in another's coordinates.
QRect rectIn(const QWidget* w, const QWidget* in) { return {w->mapTo(in, QPoint(0, 0)), w->size()}; }

QPoint handleCentre(ToolPalette* palette)
{
    // The style computes the handle's rectangle from the palette's current option, so the point
    // follows scale and orientation. It is returned in screen coordinates because the XTEST
    // pointer is moved in those; it goes stale as soon as the palette moves.
    Style::ToolPaletteStyleOption option;
    palette->initStyleOption(&option);
    const QRect r = palette->style()->subElementRect(QStyle::SE_ToolBarHandle, &option, palette);
    return palette->mapToGlobal(r.center());
}

// The parameter is the style scale. Each test of this fixture gets a filled host that is already
// shown, and runs once for each scale listed at the suite's instantiation.
class DocksGUI : public StyleAppTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        StyleAppTest::SetUp();
        // The style comes before the host because DemoHost reads the style scale in its
        // constructor to choose its size.
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), GetParam());
        host = std::make_unique<DemoHost>();
        host->fill();
        host->move(60, 60);
        showActive(host.get());
        QTest::qWait(30);
    }
    void TearDown() override
    {
        // A panel that is a child of the host leaves its parent's child list when deleted, so the
        // reset of the host below does not delete it a second time.
        for (FloatingDock* f : floatingDocks())
            delete f;
        host.reset();
        // Runs the event loop briefly, so that deletions still queued happen before the base
        // fixture tears down.
        QTest::qWait(10);
        StyleAppTest::TearDown();
    }
    std::unique_ptr<DemoHost> host;
};

TEST_P(DocksGUI, TearOffZonesAndReleaseOutside)
{
    XTestPointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    FrameworkDriving::saveShot(host.get(), QStringLiteral("dock-host"), GetParam());
    // The column shows every button whole.
    for (const QToolButton* b : host->left->findChildren<QToolButton*>())
        EXPECT_TRUE(host->rect().contains(rectIn(b, host.get()))) << b->defaultAction()->text().toStdString();
    auto* palette = host->top->findChild<ToolPalette*>(QStringLiteral("T2"));
    ASSERT_TRUE(palette);
    ASSERT_EQ(palette->orientation(), Qt::Horizontal);
    // Taken in screen coordinates before the press, since the tear-off gives the palette a new
    // parent and turns it. The expected floating rectangle is computed from this one.
    const QRect before(palette->mapToGlobal(QPoint(0, 0)), palette->size());
    const QPoint h = handleCentre(palette);
    pointer.moveTo(h);
    pointer.press();
    // The distance is the sum of both axes: 15 + 10 = 25 leaves the palette docked, and one pixel
    // more, 16 + 10 = 26, tears it out. The offsets are not multiplied by the scale, so the
    // threshold is the same in both runs.
    pointer.moveTo(h + QPoint(15, 10)); // 25 pixels: nothing yet
    EXPECT_TRUE(floatingDocks().empty());
    EXPECT_EQ(palette->parentWidget(), host->top);
    pointer.moveTo(h + QPoint(16, 10)); // 26 pixels: torn out
    const auto panels = floatingDocks();
    ASSERT_EQ(panels.size(), 1u);
    FloatingDock* panel = panels[0];
    EXPECT_EQ(palette->parentWidget(), panel);
    EXPECT_TRUE(panel->isDragging());
    EXPECT_NEAR(panel->windowOpacity(), 0.75, 0.01);
    // Turned a quarter about the cursor: width and height swapped.
    const QRect turned = ToolPalette::floatingRect(before, Qt::Horizontal, h + QPoint(16, 10), h);
    // A palette of 120 by 40, for instance, would become 40 by 120.
    EXPECT_EQ(turned.size(), before.size().transposed());
    // The turned rectangle is the palette's own. The panel adds its margins around it, so the
    // panel's corner lies further left and up by exactly those margins.
    const QMargins m = panel->contentsMargins();
    EXPECT_EQ(panel->geometry().topLeft(), turned.topLeft() - QPoint(m.left(), m.top()));
    EXPECT_EQ(palette->orientation(), Qt::Vertical);
    EXPECT_TRUE(panel->shadow()->isVisible());
    EXPECT_EQ(idsOf(host->top), QList<QString>{QStringLiteral("T1")});

    // Over the entry strip of the left column's second palette: its zone shows.
    QWidget* second = host->left->lineLayout()->itemAt(1)->widget();
    // Five pixels below the palette's top edge lies inside the entry strip, which
    // EntryAndExitStrips measures as 12 pixels high at scale 1.
    const QPoint strip = second->mapToGlobal(QPoint(second->width() / 2, 5));
    pointer.moveTo(strip);
    EXPECT_EQ(DockList::instance()->currentDock(), host->left);
    EXPECT_TRUE(host->left->overlay()->isVisible());
    FrameworkDriving::saveShot(panel, QStringLiteral("floating-panel-dragged"), GetParam());
    FrameworkDriving::saveShot(host.get(), QStringLiteral("dock-zone"), GetParam());
    // The indicator marks the place between the palettes, over no button.
    const QRect zone = host->left->overlay()->geometry();
    // A button the zone does not touch gives an empty intersection of height 0. An overlap of 2
    // pixels is tolerated at scale 1, and of 4 at scale 2.
    for (const QToolButton* b : host->left->findChildren<QToolButton*>())
        EXPECT_LE((rectIn(b, host->left) & zone).height(), int(2 * GetParam()))
            << b->defaultAction()->text().toStdString();
    // A minimized column is never a target.
    host->left->setWindowState(Qt::WindowMinimized);
    // The shift of one pixel produces a fresh motion event after the state change, while the
    // pointer remains on the strip. The missing target is therefore due to the minimized state and
    // not to the place.
    pointer.moveTo(strip + QPoint(0, 1));
    EXPECT_EQ(DockList::instance()->currentDock(), nullptr);
    EXPECT_FALSE(host->left->overlay()->isVisible());
    // Restored before the next move, so that the empty result there comes from the pointer's
    // position alone.
    host->left->setWindowState(Qt::WindowNoState);
    // Far from every column (the panel itself is under the cursor): no zone.
    const QPoint empty = host->mapToGlobal(QPoint(600, 400));
    pointer.moveTo(empty);
    EXPECT_EQ(DockList::instance()->currentDock(), nullptr);
    // Remembered before the release: a drop outside every zone must leave the panel exactly where
    // it was, still holding the palette and fully opaque again.
    const QPoint at = panel->pos();
    pointer.release();
    QTest::qWait(30);
    ASSERT_EQ(floatingDocks().size(), 1u);
    EXPECT_DOUBLE_EQ(panel->windowOpacity(), 1.0);
    EXPECT_FALSE(panel->isDragging());
    EXPECT_EQ(panel->pos(), at);
    EXPECT_EQ(palette->parentWidget(), panel);
}

// A host asked to be shorter than its column of palettes: palettes do not
// scroll, so the column keeps their length as its minimum, the host follows,
// and no palette is cut off at the bottom.
TEST_P(DocksGUI, AColumnOfPalettesIsNeverCutShort)
{
    auto* grid = static_cast<QGridLayout*>(host->layout());
    // Cell (1, 1) holds the centre widget. With its minimum of 300 left in place, it would keep
    // the host tall by itself, and the test would say nothing about the column.
    grid->itemAtPosition(1, 1)->widget()->setMinimumHeight(0);
    // Asks for only 150 scaled pixels beneath the top row. The layout's minimum then overrides the
    // request, and the buttons are checked against the height the host really got.
    host->resize(host->width(), host->top->height() + int(150 * GetParam()));
    QTest::qWait(30);
    FrameworkDriving::saveShot(host.get(), QStringLiteral("dock-host-short"), GetParam());
    const QList<QToolButton*> buttons = host->left->findChildren<QToolButton*>();
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(buttons.isEmpty());
    for (const QToolButton* b : buttons)
        EXPECT_TRUE(host->rect().contains(rectIn(b, host.get()))) << b->defaultAction()->text().toStdString();
    // The scroll bar belongs to overflowing plain panels, as in PinnedRunsScrollingAndStretch; a
    // column of palettes grows instead.
    EXPECT_FALSE(host->left->lineLayout()->scrollBar()->isVisible());
}

TEST_P(DocksGUI, ThreePalettesDockInFrontOfTheSecondItem)
{
    XTestPointer pointer;
    ASSERT_TRUE(pointer.isOpen());
    // A guarded pointer, because the panel deletes itself once its palettes have been dropped into
    // the column; the test checks that it has become null.
    QPointer<FloatingDock> panel = new FloatingDock(host.get());
    for (const char* id : {"A", "B", "C"})
        panel->addWidget(makePalette(QString::fromLatin1(id)));
    panel->move(host->mapToGlobal(QPoint(500, 200)));
    panel->show();
    QTest::qWait(50);
    panel->adjustSize();
    QTest::qWait(30);
    FrameworkDriving::saveShot(panel, QStringLiteral("floating-panel"), GetParam());
    // The shadow is tracked on its own, to prove that it goes away together with its panel.
    QPointer<ShadowWidget> shadow = panel->shadow();
    auto* a = panel->findChild<ToolPalette*>(QStringLiteral("A"));
    ASSERT_TRUE(a);
    pointer.moveTo(handleCentre(a));
    pointer.press();
    // The press alone starts the drag here. The palette already floats, so the 26 pixels needed to
    // tear it out of a dock do not apply.
    EXPECT_TRUE(panel->isDragging());
    QWidget* second = host->left->lineLayout()->itemAt(1)->widget();
    // The first move goes over the body of L2 and the second up into its entry strip, so the
    // target is found by motion within the column and not just on arrival.
    pointer.moveTo(second->mapToGlobal(QPoint(second->width() / 2, 30)));
    pointer.moveTo(second->mapToGlobal(QPoint(second->width() / 2, 4)));
    ASSERT_EQ(DockList::instance()->currentDock(), host->left);
    // The registry hands out the options by their base type. The cast reaches the line dock's own
    // options, which carry the insertion index; the null check must come before index is read.
    auto options = std::dynamic_pointer_cast<LineDock::Options>(DockList::instance()->currentOptions());
    ASSERT_TRUE(options);
    // Index 1 means in front of the item now at 1, which is L2. The three palettes are thus
    // expected at 1, 2 and 3 in their own order, and L2 moves on to 4.
    EXPECT_EQ(options->index, 1);
    pointer.release();
    EXPECT_EQ(idsOf(host->left), (QList<QString>{QStringLiteral("L1"), QStringLiteral("A"), QStringLiteral("B"),
                                                 QStringLiteral("C"), QStringLiteral("L2"), QStringLiteral("L3")}));
    EXPECT_FALSE(host->left->overlay()->isVisible());
    // The emptied panel and its shadow are deleted from the event loop, not during the drop, so
    // the loop has to run before the pointers are checked.
    QTest::qWait(50);
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(shadow.isNull());
    FrameworkDriving::saveShot(host.get(), QStringLiteral("dock-after-drop"), GetParam());
    // Each group once in the host, and no two buttons alike.
    const QList<QString> all = idsOf(host->top) + idsOf(host->left);
    // Two palettes on top, three original ones on the left and the three dropped ones. The count
    // for each id below then rules out a palette that was lost while another was doubled.
    EXPECT_EQ(all.size(), 8);
    for (const char* id : {"T1", "T2", "L1", "L2", "L3", "A", "B", "C"})
        EXPECT_EQ(all.count(QString::fromLatin1(id)), 1) << id;
    std::vector<std::pair<QString, QImage>> icons;
    for (const ToolPalette* palette : host->findChildren<ToolPalette*>())
        for (const QAction* action : palette->actions())
            icons.emplace_back(action->text(), action->icon().pixmap(16).toImage());
    // Eight palettes of three actions use each entry of the icon table exactly once. A ninth
    // palette would wrap round to the first icons and fail the comparison below.
    EXPECT_EQ(icons.size(), 24u);
    for (std::size_t i = 0; i < icons.size(); ++i)
        for (std::size_t j = i + 1; j < icons.size(); ++j)
            EXPECT_FALSE(icons[i].second == icons[j].second)
                << icons[i].first.toStdString() << " looks like " << icons[j].first.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, DocksGUI, ::testing::Values(1.0, 2.0));

// ---- zones, layout, splitters and the panel's edges ----

class DockLayoutGUI : public StyleAppTest {
protected:
    void SetUp() override
    {
        StyleAppTest::SetUp();
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), 1.0);
    }
    void TearDown() override
    {
        // The windows a test keeps on its stack are already gone here and took their child panels
        // with them; this loop clears away what is still registered.
        for (FloatingDock* f : floatingDocks())
            delete f;
        StyleAppTest::TearDown();
    }
};

void grabAndSave(QWidget* w, const QString& name) { FrameworkDriving::saveShot(w, name, 1.0); }

// A plain panel of a fixed hint that the layout may resize, filled with a
// colour of its own so that a shot shows where it lies.
QWidget* panelWidget(const QString& name, QSize size, QWidget* parent = nullptr)
{
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    // A plain widget without a layout has no size hint of its own, so the size set here stands in
    // as the length the dock works with.
    w->resize(size);
    w->setMinimumSize(40, 40);
    QPalette p = w->palette();
    // The remainder 0 to 11 times 30 gives a hue from 0 to 330; a remainder of 7 gives 210. Two
    // names can fall on the same hue, so the colours help the eye and no check relies on them.
    p.setColor(QPalette::Window, QColor::fromHsv(int(qHash(name) % 12) * 30, 90, 150));
    w->setPalette(p);
    w->setAutoFillBackground(true);
    return w;
}

TEST_F(DockLayoutGUI, EntryAndExitStrips)
{
    QWidget window;
    window.resize(300, 500);
    auto* column = new LineDock(1, &window);
    column->setGeometry(0, 0, 120, 500);
    // An index of -1 appends the widget at the end.
    column->insertWidget(-1, panelWidget(QStringLiteral("P1"), {120, 100}), true, false);
    column->insertWidget(-1, panelWidget(QStringLiteral("P2"), {120, 100}), true, false);
    showActive(&window);
    QTest::qWait(20);
    QWidget* first = column->lineLayout()->itemAt(0)->widget();
    const QPoint top = first->mapToGlobal(QPoint(10, 0));
    // The strip covers rows 0 to 11, twelve in all, so row 11 is the last that hits it. Row 12
    // yields no options at all, as checked below.
    auto zone = std::dynamic_pointer_cast<LineDock::Options>(column->dockOptionsAt(top + QPoint(0, 11)));
    ASSERT_TRUE(zone);
    EXPECT_EQ(zone->index, 0);
    EXPECT_EQ(zone->rect.height(), 12);
    EXPECT_FALSE(column->dockOptionsAt(top + QPoint(0, 12)));
    // Two pixels beyond the last item still append.
    QWidget* last = column->lineLayout()->itemAt(1)->widget();
    // The widget's own rows end at height - 1, so height + 1 is the second pixel beyond it.
    const QPoint end = last->mapToGlobal(QPoint(10, last->height() + 1));
    auto append = std::dynamic_pointer_cast<LineDock::Options>(column->dockOptionsAt(end));
    ASSERT_TRUE(append);
    // Appending is reported as -1, the same value that insertWidget takes for the end, and not as
    // the item count.
    EXPECT_EQ(append->index, -1);
    // Between the two: the exit strip of the first and the entry of the second.
    auto between = std::dynamic_pointer_cast<LineDock::Options>(
        column->dockOptionsAt(last->mapToGlobal(QPoint(10, 0)) - QPoint(0, 2)));
    ASSERT_TRUE(between);
    // Both strips name the same gap, and it is reported as the position in front of the second
    // item.
    EXPECT_EQ(between->index, 1);
}

TEST_F(DockLayoutGUI, PinnedRunsScrollingAndStretch)
{
    QWidget window;
    window.resize(600, 200);
    auto* row = new LineDock(4, &window);
    // The three panels of 300 need 900 pixels, far more than the 500 of the row. The middle run
    // therefore has to scroll while the palettes at both ends stay pinned.
    row->setGeometry(0, 0, 500, 60);
    row->addWidget(makePalette(QStringLiteral("Lead")));
    for (int i = 0; i < 3; ++i)
        row->insertWidget(-1, panelWidget(QStringLiteral("M%1").arg(i), {300, 50}), true, false);
    row->addWidget(makePalette(QStringLiteral("Trail")));
    showActive(&window);
    QTest::qWait(30);
    LineDockLayout* l = row->lineLayout();
    // Lays the row out at once for its present rectangle, so the positions read below do not
    // depend on when a pending layout event arrives.
    l->setGeometry(row->rect());
    QWidget* lead = l->itemAt(0)->widget();
    // The order is Lead, M0, M1, M2, Trail, which puts the trailing palette at index 4 and M2 at
    // 3.
    QWidget* trail = l->itemAt(4)->widget();
    EXPECT_EQ(lead->x(), 0);
    // The bands sit right after the leading and right before the trailing palette.
    EXPECT_FALSE(l->leadSeparator().isNull());
    // QRect::right() is the last pixel inside the rectangle, so the band's first pixel is one
    // further.
    EXPECT_EQ(l->leadSeparator().left(), lead->geometry().right() + 1);
    EXPECT_FALSE(l->trailSeparator().isNull());
    EXPECT_EQ(l->trailSeparator().left() + l->separatorExtent(), trail->x());
    EXPECT_EQ(trail->geometry().right(), row->rect().right());
    EXPECT_GT(l->overflow(), 0);
    EXPECT_TRUE(l->scrollBar()->isVisible());
    // Scrolled panels outside the view are masked, not hidden.
    QWidget* m2 = l->itemAt(3)->widget();
    EXPECT_TRUE(m2->isVisible());
    // A widget without a mask returns an empty region, so a region that is not empty proves that a
    // mask was set.
    EXPECT_FALSE(m2->mask().isEmpty());
    grabAndSave(&window, QStringLiteral("dock-row-scrolled"));
    // Scrolled to the end, then the row grows: the offset is clamped.
    l->scrollBar()->setValue(l->scrollBar()->maximum());
    // Offsets run from 0 downwards: with an overflow of 400, for example, the end of the scroll
    // range is at -400.
    EXPECT_EQ(l->scrollOffset(), -l->overflow());
    row->setGeometry(0, 0, 900, 60);
    l->setGeometry(row->rect());
    // The overflow can be negative once everything fits. Limiting it to 0 first makes the check
    // demand an offset of at least 0 in that case.
    EXPECT_GE(l->scrollOffset(), -std::max(l->overflow(), 0));

    // A column with one stretchable panel takes the surplus up to its maximum.
    auto* column = new LineDock(1, &window);
    auto* fixed = panelWidget(QStringLiteral("F"), {80, 60});
    auto* stretch = panelWidget(QStringLiteral("S"), {80, 60});
    stretch->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // The column has 400 pixels for two panels of 60, far more than the 90 this one can still grow
    // by. It stops at 150, the other keeps its 60, and the rest stays empty.
    stretch->setMaximumHeight(150);
    column->insertWidget(-1, fixed, true, false);
    column->insertWidget(-1, stretch, true, false);
    column->setGeometry(0, 70, 80, 400);
    column->show();
    column->lineLayout()->setGeometry(column->rect());
    EXPECT_EQ(stretch->height(), 150);
    EXPECT_EQ(fixed->height(), 60);

    // Emptied, the column hides and deletes itself after the event.
    QPointer<LineDock> gone = column;
    // Taking a widget out hands it to the caller, who deletes it. The second call uses index 0
    // again because the remaining item has moved up.
    delete column->takeWidgetAt(0);
    delete column->takeWidgetAt(0);
    // The column is hidden at once but deleted only from the event loop, so the plain pointer
    // still works on this line and no longer after the wait.
    EXPECT_TRUE(column->isHidden());
    QTest::qWait(20);
    EXPECT_TRUE(gone.isNull());
}

TEST_F(DockLayoutGUI, SplitterDragsOfThreeAndFourPixels)
{
    QWidget window;
    window.resize(200, 500);
    auto* column = new LineDock(2, &window);
    column->setGeometry(0, 0, 120, 480);
    auto* upper = panelWidget(QStringLiteral("U"), {120, 100});
    // With a starting height of 100 this leaves 30 pixels of growth, the limit that the long drag
    // below runs into.
    upper->setMaximumHeight(130);
    column->insertWidget(-1, upper, true, false);
    column->insertWidget(-1, panelWidget(QStringLiteral("D"), {120, 100}), true, false);
    showActive(&window);
    QTest::qWait(20);
    column->lineLayout()->setGeometry(column->rect());
    // Handles are looked up by index, and the one between the two panels is found under 0. The
    // check comes first because at(0) needs the entry to exist.
    ASSERT_EQ(column->lineLayout()->handles().count(0), 1u);
    const QRect handle = column->lineLayout()->handles().at(0);
    const QPoint at = handle.center();
    const int h0 = upper->height();
    mouse(column, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(column, QEvent::MouseMove, at + QPoint(0, 3), Qt::NoButton, Qt::LeftButton);
    // Three pixels are still below the drag threshold. At four the whole distance counts, not just
    // the part beyond the threshold, so the height becomes h0 + 4.
    EXPECT_EQ(upper->height(), h0);
    mouse(column, QEvent::MouseMove, at + QPoint(0, 4), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(upper->height(), h0 + 4);
    // Past the maximum: limited, and the pointer is kept on the handle.
    QCursor::setPos(column->mapToGlobal(at + QPoint(0, 4)));
    mouse(column, QEvent::MouseMove, at + QPoint(0, 60), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(upper->height(), 130);
    // Synthetic events do not move the real cursor, which was set 4 pixels below the start. The
    // panel can grow only from 100 to 130, so finding the cursor 30 pixels below the start shows
    // that the drag moved it back to the handle.
    EXPECT_EQ(QCursor::pos().y(), column->mapToGlobal(at).y() + 30);
    mouse(column, QEvent::MouseButtonRelease, at + QPoint(0, 60), Qt::LeftButton, Qt::NoButton);
    // An index of -1 means that no splitter is being dragged.
    EXPECT_EQ(column->lineLayout()->dragIndex, -1);
    EXPECT_EQ(upper->height(), 130);
}

TEST_F(DockLayoutGUI, FloatingPanelEdgesAndHeightLimit)
{
    QWidget host;
    host.resize(300, 300);
    showActive(&host);
    auto* panel = new FloatingDock(&host);
    auto* content = panelWidget(QStringLiteral("Content"), {200, 200});
    // This minimum passes through the layout into the panel's own minimum width, where the drag
    // below must stop.
    content->setMinimumSize(150, 100);
    panel->insertWidget(-1, content, true, false);
    panel->move(300, 300);
    panel->show();
    QTest::qWait(50);
    panel->resize(240, 240);
    QTest::qWait(20);
    // A panel of plain widgets can be resized from its left edge, down to its minimum.
    ASSERT_EQ(panel->resizeEdgesAt(QPoint(1, 120)), 1);
    // A resize from the left edge must move only that edge, so the right one is noted for
    // comparison.
    const int right = panel->geometry().right();
    mouse(panel, QEvent::MouseButtonPress, QPoint(1, 120), Qt::LeftButton, Qt::LeftButton);
    // The pointer travels 199 pixels to the right, which would leave 41 of the 240. That is less
    // than the content's minimum of 150, so the width must stop at the panel's minimum.
    mouse(panel, QEvent::MouseMove, QPoint(200, 120), Qt::NoButton, Qt::LeftButton);
    mouse(panel, QEvent::MouseButtonRelease, QPoint(200, 120), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(panel->width(), panel->minimumWidth());
    EXPECT_EQ(panel->geometry().right(), right);
    // Palettes are never resizable.
    auto* palettes = new FloatingDock(&host);
    palettes->addWidget(makePalette(QStringLiteral("P")));
    palettes->show();
    QTest::qWait(30);
    EXPECT_EQ(palettes->resizeEdgesAt(QPoint(1, 20)), 0);
    // Taller than nine tenths of the screen: limited.
    content->resize(200, 3000);
    // The content's size was changed from outside the layout, so its cached sizes are dropped
    // before the panel is fitted again.
    panel->lineLayout()->invalidate();
    panel->adjustSize();
    const QRect screen = QGuiApplication::screenAt(panel->pos())->geometry();
    // The difference of bottom and top is one less than the screen's height, and adding 9 before
    // dividing by 10 rounds up. For a height of 1080 this is (9 * 1079 + 9) / 10 = 972.
    EXPECT_EQ(panel->height(), (9 * (screen.bottom() - screen.top()) + 9) / 10);
}

// ---- saving and restoring an arrangement ----

// Restores columns and floating panels from the keys the docks wrote.
struct Arrangement {
    std::map<QString, std::vector<std::pair<int, QString>>> palettes; // group -> (index, id)
    std::map<QString, bool> visible;                                  // id -> visible
    std::map<QString, QSize> sizes;                                   // group -> saved size
    // Holds one geometry, so an arrangement with several floating panels would keep just the last
    // one read.
    QByteArray floatingGeometry;
};

Arrangement readArrangement(ISettings& store)
{
    Arrangement a;
    // "Left/LineDock/2/ToolPalette/IdString" yields the group Left, the kind and the number 2. The
    // numbers in the keys start at 1, so the stored index is 1.
    const QRegularExpression entry(QStringLiteral("^(\\w+)/(LineDock|FloatingDock)/(\\d+)/ToolPalette/IdString$"));
    for (const QString& key : store.allKeys()) {
        const auto m = entry.match(key);
        if (!m.hasMatch())
            continue;
        const QString id = store.value(key).toString();
        a.palettes[m.captured(1)].push_back({m.captured(3).toInt() - 1, id});
        // Cutting the 8 characters of "IdString" leaves the prefix shared by this palette's keys,
        // to which the name of its visibility key is added.
        a.visible[id] = store.value(key.left(key.size() - 8) + QStringLiteral("Visible")).toBool();
    }
    for (auto& [group, list] : a.palettes) {
        // The keys need not arrive in numeric order; sorted as text, 10 comes before 2. The pairs
        // sort by index first, which the insertion by index later relies on.
        std::sort(list.begin(), list.end());
        for (const char* kind : {"LineDock", "FloatingDock"}) {
            const QString base = group + QLatin1Char('/') + QLatin1String(kind) + QLatin1Char('/');
            if (store.contains(base + QStringLiteral("SavedWidth")))
                a.sizes[group] = QSize(store.value(base + QStringLiteral("SavedWidth")).toInt(),
                                       store.value(base + QStringLiteral("SavedHeight")).toInt());
            if (store.contains(base + QStringLiteral("Geometry")))
                a.floatingGeometry = store.value(base + QStringLiteral("Geometry")).toByteArray();
        }
    }
    return a;
}

TEST_F(DockLayoutGUI, SaveAndRestoreTheArrangement)
{
    DemoHost first;
    first.fill();
    first.move(40, 40);
    showActive(&first);
    auto* floating = new FloatingDock(&first);
    floating->addWidget(makePalette(QStringLiteral("F1")));
    floating->move(700, 300);
    floating->show();
    QTest::qWait(50);
    // Hidden before saving, so that both the visibility key and a size hint with a hidden palette
    // go through the round trip.
    first.left->findChild<ToolPalette*>(QStringLiteral("L2"))->setVisible(false);
    SettingsMap store;
    {
        // The group names become the first part of each key, which readArrangement captures to
        // tell the docks apart. The block ends the views before the store is read.
        SettingsGroupRW top(&store, QStringLiteral("Top")), left(&store, QStringLiteral("Left")),
            panel(&store, QStringLiteral("Panel"));
        first.top->saveSettings(top);
        first.left->saveSettings(left);
        floating->saveSettings(panel);
    }
    const Arrangement saved = readArrangement(store);
    ASSERT_EQ(saved.palettes.size(), 3u);
    EXPECT_TRUE(store.contains(QStringLiteral("Panel/FloatingDock/Area")));

    // A new window built from the keys.
    DemoHost second;
    second.move(40, 40);
    // A saved group that is not in this map, here Panel, goes to the floating panel in the loop
    // below.
    std::map<QString, LineDock*> columns{{QStringLiteral("Top"), second.top}, {QStringLiteral("Left"), second.left}};
    FloatingDock* restored = new FloatingDock(&second);
    for (const auto& [group, list] : saved.palettes) {
        LineDock* target = columns.count(group) ? columns[group] : restored;
        for (const auto& [index, id] : list) {
            ToolPalette* p = makePalette(id);
            // The list is sorted from 0 upwards, so each index equals the number of palettes
            // already inserted and is valid when it is used.
            target->insertWidget(index, p, true, false);
            // Set after the insertion: a palette without a parent would open as a window of its
            // own if made visible. An explicit hide also lasts when the window is shown later,
            // which keeps L2 hidden.
            p->setVisible(saved.visible.at(id));
        }
    }
    showActive(&second);
    // Applied before the panel is shown, so that it appears at its saved place straight away.
    restored->restoreGeometry(saved.floatingGeometry);
    restored->show();
    QTest::qWait(50);
    EXPECT_EQ(idsOf(second.top), idsOf(first.top));
    EXPECT_EQ(idsOf(second.left), idsOf(first.left));
    EXPECT_EQ(idsOf(restored), idsOf(floating));
    EXPECT_FALSE(second.left->findChild<ToolPalette*>(QStringLiteral("L2"))->isVisible());
    EXPECT_EQ(restored->geometry(), floating->geometry());
    // The saved width and height are compared with the size hint and not with the dock's current
    // size, which the host's grid may have stretched.
    EXPECT_EQ(second.left->sizeHint(), saved.sizes.at(QStringLiteral("Left")));
    EXPECT_EQ(second.top->sizeHint(), saved.sizes.at(QStringLiteral("Top")));
    // The same keys once more.
    SettingsMap again;
    {
        SettingsGroupRW top(&again, QStringLiteral("Top")), left(&again, QStringLiteral("Left"));
        second.top->saveSettings(top);
        second.left->saveSettings(left);
    }
    // Walks the keys of the second save, which covers the two columns. The floating panel's keys
    // exist in the first store alone and are not compared.
    for (const QString& key : again.allKeys())
        EXPECT_EQ(again.value(key), store.value(key)) << key.toStdString();
}

// ---- shadow ----

TEST_F(DockLayoutGUI, ShadowGeometryAndBlurAgainstImageMagick)
{
    QWidget target;
    target.resize(100, 50);
    ShadowWidget shadow(nullptr, &target, 4, 3);
    const QMargins m = shadow.contentsMargins();
    EXPECT_EQ(m, QMargins(4, 4, 10, 10));
    // The margins add 4 + 10 = 14 in each direction, turning 100 by 50 into 114 by 64. The size is
    // set by hand because the widget is never shown here.
    shadow.resize(target.width() + m.left() + m.right(), target.height() + m.top() + m.bottom());
    EXPECT_EQ(shadow.size(), QSize(114, 64));
    target.setMask(QRegion(0, 0, 100, 50));
    // Only the opacity matters for the checks. The point (57, 32) sampled below is the middle of
    // the dark shape: 7 + 50 across and 7 + 25 down.
    const QImage alpha = shadow.shadowPixmap().toImage().convertToFormat(QImage::Format_Alpha8);
    // The dark shape starts at (7, 7): the centre is 96, well outside it nothing.
    EXPECT_NEAR(qAlpha(alpha.pixel(57, 32)), 96, 1);
    EXPECT_EQ(qAlpha(alpha.pixel(0, 0)), 0);
    // Column 7 is the shape's left edge and column 3 lies four pixels outside it, so the opacity
    // must fall off between them.
    EXPECT_GT(qAlpha(alpha.pixel(7, 32)), qAlpha(alpha.pixel(3, 32)));

    // The blur against ImageMagick's Gaussian of sigma 4 on a padded canvas.
    QImage canvas(200, 140, QImage::Format_Grayscale8);
    canvas.fill(0);
    // The block covers columns 50 to 149 and rows 40 to 99. At least 40 pixels, ten times the
    // sigma, stay black on each side, so the blur has faded out before it reaches the canvas
    // border.
    for (int y = 40; y < 100; ++y)
        for (int x = 50; x < 150; ++x)
            canvas.scanLine(y)[x] = 96;
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.pgm")), out = dir.filePath(QStringLiteral("out.pgm"));
    // Has to be written before the blur further down, which works on the canvas in place.
    ASSERT_TRUE(canvas.save(in));
    QProcess convert;
    // In "0x4" the radius 0 lets ImageMagick choose a radius to suit the sigma of 4.
    convert.start(QStringLiteral("convert"), {in, QStringLiteral("-gaussian-blur"), QStringLiteral("0x4"), out});
    // This also fails when the program cannot be started, so the test needs ImageMagick's convert
    // on the path.
    ASSERT_TRUE(convert.waitForFinished(20000));
    ASSERT_EQ(convert.exitCode(), 0) << convert.readAllStandardError().toStdString();
    QImage reference(out);
    ASSERT_FALSE(reference.isNull());
    reference = reference.convertToFormat(QImage::Format_Grayscale8);
    // The line length in bytes is passed separately from the width because QImage pads its lines
    // to multiples of four bytes.
    recursiveGaussianBlur8(canvas.bits(), canvas.width(), canvas.height(), canvas.bytesPerLine(), 4.0f,
                           GaussianEdges::Panel);
    int worst = 0;
    // A border of 16 pixels, four times the sigma, is left out, so differences in how the two
    // blurs treat the image edge do not count.
    for (int y = 16; y < canvas.height() - 16; ++y)
        for (int x = 16; x < canvas.width() - 16; ++x)
            worst = std::max(worst, std::abs(int(canvas.scanLine(y)[x]) - int(reference.scanLine(y)[x])));
    // The limit applies to the single worst pixel and not to an average: 3 grey levels where the
    // block itself has 96.
    EXPECT_LE(worst, 3);
}

} // namespace
