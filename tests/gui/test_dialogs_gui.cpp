// The frameless dialog base and the message boxes driven as a user would,
// under Xvfb at interface scales 1 and 1.5 (screenshots at 1, 1.5 and 2 in
// build/screenshots/window-framework/).
#include "FrameworkShots.h"
#include "StyleTestSupport.h"
#include "gui/FileOptionsDialog.h"
#include "gui/ShadowDialogWidget.h"
#include "gui/VeltrinMessageBox.h"
#include "gui/WarningDlg.h"
#include "style/StyleServices.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Veltrin::GUI;
using namespace Veltrin::Style;
using namespace FrameworkDriving;

namespace {

class DialogsGuiTest : public StyleAppTest {};

// For the tests that run once per interface scale. The scale is applied in SetUp, before a test
// body creates its first dialog, so dialogs are built with it.
class DialogScaleTest : public StyleAppTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        StyleAppTest::SetUp();
        applyStyle(createStyle(QStringLiteral("VeltrinStyle")), GetParam());
    }
};

// A dialog with a little content.
class SampleDialog : public FileOptionsDialog {
public:
    // The size is given unscaled. The flags go straight to the base class, so each test picks the
    // title buttons and resizing behaviour it needs.
    SampleDialog(unsigned flags, QWidget* parent = nullptr) : FileOptionsDialog(parent, flags)
    {
        auto* layout = new QVBoxLayout(this);
        addTitleBarMargin(layout, TitleBar);
        layout->addWidget(new QLabel(QStringLiteral("Content of the dialog"), this));
        resize(360, 200);
    }
};

// The tolerance applies to each channel separately and includes the limit itself. Alpha is not
// compared.
bool sameColour(QRgb a, const QColor& b, int tolerance = 2)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

// Clicks a button of the modal dialog with the text shown.
void clickButtonText(QWidget* modal, const QString& text)
{
    // Compares the raw text, so a mnemonic such as the & in "&Yes" is part of the name. It returns
    // right after the click, because that may close the dialog and make the remaining list stale.
    for (QPushButton* b : modal->findChildren<QPushButton*>())
        if (b->text() == text && b->isVisible())
            return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << text.toStdString();
}

void clickClose(QWidget* modal)
{
    // The assertion returns from this helper only; the calling test goes on and is marked as
    // failed.
    auto* dialog = qobject_cast<FileOptionsDialog*>(modal);
    ASSERT_TRUE(dialog && dialog->closeButton());
    QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
}

} // namespace

TEST_P(DialogScaleTest, TitleBandGeometryAndButtons)
{
    const double s = GetParam();
    SampleDialog dialog(0x1d);
    showActive(&dialog);
    const int W = dialog.width();
    // Scaled sizes are cut off, not rounded: 27 * 1.5 is 40.5 and gives 40. The corner radius
    // comes out even, 8 * 1.5 = 12.
    EXPECT_EQ(FileOptionsDialog::titleBandHeight(), s == 1.0 ? 27 : 40);
    EXPECT_EQ(FileOptionsDialog::cornerRadius(), s == 1.0 ? 8 : 12);
    ASSERT_TRUE(dialog.closeButton());
    // The button is 16 wide and starts 24 from the right edge, which leaves a gap of 8. At 1.5 the
    // same numbers become 24, 36 and 12.
    EXPECT_EQ(dialog.closeButton()->geometry(), s == 1.0 ? QRect(W - 24, 6, 16, 16) : QRect(W - 36, 9, 24, 24));
    EXPECT_FALSE(dialog.menuButton());
    EXPECT_FALSE(dialog.maximizeButton());
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));
    // The same point is part of the top left resize zone in the dialog of
    // FrameZonesAtTheirBoundaries, which is created with other flags.
    EXPECT_TRUE(dialog.hitTestFrame(QPoint(1, 1)) == false); // not resizable

    // Menu-button positions with none, one or both of the other title buttons.
    struct Case {
        unsigned flags;
        int menuFromRight;
    } cases[] = {{0x80, 24}, {0x90, 48}, {0xc0, 48}, {0xd0, 72}};
    for (const Case& c : cases) {
        SampleDialog d(c.flags);
        d.show();
        QTest::qWait(20);
        ASSERT_TRUE(d.menuButton());
        // Every further title button pushes the menu button 24 units to the left. At 1.5 the
        // distances 24, 48 and 72 become 36, 72 and 108 pixels.
        EXPECT_EQ(d.menuButton()->x(), d.width() - int(c.menuFromRight * s)) << c.flags;
        EXPECT_EQ(d.menuButton()->y(), int(6 * s));
        if (d.maximizeButton()) {
            // The maximize button moves up to the edge position when there is no close button.
            EXPECT_EQ(d.maximizeButton()->x(), d.width() - int((d.closeButton() ? 48 : 24) * s));
        }
    }
    saveShot(&dialog, QStringLiteral("dialog"), s);
}

TEST_P(DialogScaleTest, ShadowThemeBandAndBodyEitherSideOfTheEdge)
{
    const double s = GetParam();
    // Replaces the style set in SetUp, and has to come before the dialog is created and grabbed.
    applyStyle(createStyle(QStringLiteral("ModernDarkShadow")), s);
    SampleDialog dialog(0x1d);
    dialog.setWindowTitle(QStringLiteral("Shadow theme"));
    showActive(&dialog);
    const QImage shot = dialog.grab().toImage();
    const int T = FileOptionsDialog::titleBandHeight(), x = dialog.width() / 2;
    const QColor band = extendedColor(ExtendedRole::TabBackgroundColor, QColor());
    const QColor body = extendedColor(ExtendedRole::TabRealBackgroundColor, QColor());
    ASSERT_TRUE(band.isValid() && body.isValid());
    // If the theme gave both areas one colour, the comparisons below could not tell on which side
    // of the edge a pixel lies.
    ASSERT_NE(band.rgb(), body.rgb());
    // The sampled rows lie close to the edge. With a band of 27 they are row 24 for the band, 26
    // for the border line and 29 for the body.
    EXPECT_TRUE(sameColour(shot.pixel(x, T - 3), band)) << std::hex << shot.pixel(x, T - 3);
    EXPECT_TRUE(sameColour(shot.pixel(x, T + 2), body)) << std::hex << shot.pixel(x, T + 2);
    EXPECT_TRUE(sameColour(shot.pixel(x, dialog.height() - 4), body));
    EXPECT_TRUE(sameColour(shot.pixel(x, T - 1), extendedColor(ExtendedRole::TabBorder, QColor())));
    // Outside the rounded corner the dialog stays transparent.
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0);
    EXPECT_TRUE(shot.save(shotPath(QStringLiteral("dialog-shadow-theme"), s)));
}

TEST_P(DialogScaleTest, LongTitleIsElidedBeforeTheRoom)
{
    const double s = GetParam();
    SampleDialog dialog(0x08 | 0x01); // title only: the band right of the room stays empty
    // Two hundred wide letters overfill the title room at either scale, so the text has to be
    // shortened.
    dialog.setWindowTitle(QString(200, QLatin1Char('W')));
    showActive(&dialog);
    const QImage shot = dialog.grab().toImage();
    const int T = FileOptionsDialog::titleBandHeight(), W = dialog.width();
    // For a dialog 360 wide at scale 1 the text starts at 8 - 1 + 4 = 11 and has 360 - 24 = 336
    // pixels, columns 11 to 346. The columns checked for emptiness are then 349 to 356.
    const int start = int(8 * s) - 1 + int(4 * s), room = W - 3 * int(8 * s);
    // The reference colour is taken near the right edge, beyond the room for the title.
    const QRgb band = shot.pixel(W - 5, T / 2);
    bool textSeen = false;
    // Starts below the rounded corners and stops above the border line at the foot of the band,
    // since both have other colours than the band.
    for (int y = FileOptionsDialog::cornerRadius() + 1; y < T - 2; ++y) {
        for (int x = start; x < start + room; ++x)
            textSeen |= shot.pixel(x, y) != band;
        for (int x = start + room + 2; x < W - 3; ++x)
            ASSERT_EQ(shot.pixel(x, y), band) << x << "," << y;
    }
    EXPECT_TRUE(textSeen);
}

TEST_P(DialogScaleTest, FrameZonesAtTheirBoundaries)
{
    const double s = GetParam();
    SampleDialog dialog(0x1f);
    dialog.setMinimumSize(300, 150);
    dialog.resize(400, 300);
    showActive(&dialog);
    // The outermost pixel on each side belongs to no zone, so the zones begin at 1 and end at
    // width - 2 or height - 2. Here e is the side length of a corner, 8 at scale 1 and 12 at 1.5.
    const int e = qRound(8 * s), l = 1, t = 1, r = dialog.width() - 2, b = dialog.height() - 2;
    using Z = FileOptionsDialog::FrameZone;
    // The cases sit on both sides of each limit. Edges are 10 pixels deep at either scale, so l +
    // 9 is still Left and l + 10 is None. Corners grow with the scale: at scale 1 the point (8, 8)
    // is TopLeft, while (1, 9) is already Left.
    struct Case {
        QPoint at;
        Z zone;
        Qt::CursorShape cursor;
    } cases[] = {
        {{l, t + e}, Z::Left, Qt::SizeHorCursor},
        {{l + 9, b - e}, Z::Left, Qt::SizeHorCursor},
        {{l + 10, 100}, Z::None, Qt::ArrowCursor},
        {{l + e, t}, Z::Top, Qt::SizeVerCursor},
        {{200, t + 9}, Z::Top, Qt::SizeVerCursor},
        {{200, t + 10}, Z::None, Qt::ArrowCursor},
        {{r, t + e}, Z::Right, Qt::SizeHorCursor},
        {{r - 9, 100}, Z::Right, Qt::SizeHorCursor},
        {{r - 10, 100}, Z::None, Qt::ArrowCursor},
        {{r - e, b}, Z::Bottom, Qt::SizeVerCursor},
        {{200, b - 9}, Z::Bottom, Qt::SizeVerCursor},
        {{l, t}, Z::TopLeft, Qt::SizeFDiagCursor},
        {{l + e - 1, t + e - 1}, Z::TopLeft, Qt::SizeFDiagCursor},
        {{r, t}, Z::TopRight, Qt::SizeBDiagCursor},
        {{r - e + 1, t + e - 1}, Z::TopRight, Qt::SizeBDiagCursor},
        {{l, b}, Z::BottomLeft, Qt::SizeBDiagCursor},
        {{r, b}, Z::BottomRight, Qt::SizeFDiagCursor},
        {{0, 100}, Z::None, Qt::ArrowCursor},
        {{r + 1, b + 1}, Z::None, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        // The hit test comes first because the zone and the cursor read afterwards are its results
        // for this point.
        EXPECT_EQ(dialog.hitTestFrame(c.at), c.zone != Z::None) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(dialog.frameZone(), c.zone) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(dialog.cursor().shape(), c.cursor) << c.at.x() << "," << c.at.y();
    }
    // The real pointer hovering the right edge shows the resize cursor.
    pointerTo(&dialog, QPoint(r - 2, 100));
    // Gives the pointer's move time to arrive as an event; this time the test does not call the
    // hit test itself.
    QTest::qWait(30);
    EXPECT_EQ(dialog.cursor().shape(), Qt::SizeHorCursor);
}

TEST_P(DialogScaleTest, EdgeResizePastTheLimitPullsThePointerBack)
{
    SampleDialog dialog(0x1f);
    dialog.setMinimumSize(300, 150);
    dialog.setMaximumSize(700, 600);
    dialog.resize(400, 300);
    showActive(&dialog);
    const QRect before = dialog.geometry();
    // One pixel inside the right zone, which ends at width - 2.
    const QPoint edge(dialog.width() - 3, 100);
    pointerTo(&dialog, edge);
    mouse(&dialog, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(dialog.frameZone(), FileOptionsDialog::Right);
    // The limits took the interface scale with the rest of the form.
    const double s = GetParam();
    // At 1.5 the minimum of 300 x 150 set above has become 450 x 225. The distances below are
    // therefore taken from the dialog and not from the literals.
    EXPECT_EQ(dialog.minimumSize(), QSize(int(300 * s), int(150 * s)));
    // Far to the left: the width stops at the minimum and the pointer returns to the edge.
    const int W = dialog.width(), minW = dialog.minimumWidth(), dx = -(W - minW) - 120;
    const QPoint far = dialog.mapToGlobal(edge) + QPoint(dx, 0);
    QMouseEvent move(QEvent::MouseMove, dialog.mapFromGlobal(far), far, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.width(), minW);
    // Dragging the right edge must leave the left side in place even when the width hits its
    // limit.
    EXPECT_EQ(dialog.x(), before.x());
    EXPECT_EQ(QCursor::pos(), far + QPoint(120, 0));
    // Ends the first resize, so the next press picks its zone afresh.
    mouse(&dialog, QEvent::MouseButtonRelease, dialog.mapFromGlobal(QCursor::pos()), Qt::LeftButton, Qt::NoButton);

    // The left edge moves the left side; the right side stays.
    const QRect mid = dialog.geometry();
    const QPoint left(2, 100);
    pointerTo(&dialog, left);
    mouse(&dialog, QEvent::MouseButtonPress, left, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(dialog.frameZone(), FileOptionsDialog::Left);
    // Taken in global coordinates before the move, because the dialog's own origin shifts when its
    // left side is dragged.
    const QPoint out = dialog.mapToGlobal(left) - QPoint(60, 0);
    QMouseEvent grow(QEvent::MouseMove, dialog.mapFromGlobal(out), out, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &grow);
    EXPECT_EQ(dialog.width(), mid.width() + 60);
    EXPECT_EQ(dialog.geometry().right(), mid.right());
    // Mapped again after the move, as the same global point now has other local coordinates.
    mouse(&dialog, QEvent::MouseButtonRelease, dialog.mapFromGlobal(out), Qt::LeftButton, Qt::NoButton);
}

TEST_P(DialogScaleTest, ShadowWindowFollowsMoveResizeAndShow)
{
    SampleDialog dialog(0x1d);
    ShadowDialogWidget* shadow = dialog.shadowWindow();
    ASSERT_TRUE(shadow);
    // The shadow window is the Qt parent of the dialog, not the other way round.
    EXPECT_EQ(dialog.parentWidget(), shadow);
    EXPECT_EQ(shadow->objectName(), QStringLiteral("JustShadow"));
    // Evaluated anew at each call, so it follows the dialog's current geometry. The margins do not
    // depend on the scale: a dialog at (100, 100) of 360 x 200 has a shadow at (96, 96) of 374 x
    // 214.
    auto expected = [&] { return dialog.geometry().adjusted(-4, -4, 10, 10); };
    showActive(&dialog);
    QTest::qWait(20);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(shadow->geometry(), expected());
    dialog.move(dialog.pos() + QPoint(37, 21));
    // The new geometry reaches the shadow through events, so the loop has to run before the
    // comparison. The same holds after the resize.
    QTest::qWait(20);
    EXPECT_EQ(shadow->geometry(), expected());
    dialog.resize(dialog.size() + QSize(50, 30));
    QTest::qWait(20);
    EXPECT_EQ(shadow->geometry(), expected());
    // Dragging the body moves the dialog and its shadow.
    const QPoint before = dialog.pos();
    // Each step moves the pointer 20, 10 further; the dialog follows, so the
    // pointer stays at the same point of the dialog.
    const QPoint grip(150, 120);
    pointerTo(&dialog, grip);
    mouse(&dialog, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    for (int step = 0; step < 2; ++step)
        mouse(&dialog, QEvent::MouseMove, grip + QPoint(20, 10), Qt::NoButton, Qt::LeftButton);
    mouse(&dialog, QEvent::MouseButtonRelease, grip, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(dialog.pos(), before + QPoint(40, 20));
    EXPECT_EQ(shadow->geometry(), expected());
}

// Runs each of the tests above at both scales. Their expectations of the form s == 1.0 ? a : b fit
// these two values only, so a further scale needs expectations of its own.
INSTANTIATE_TEST_SUITE_P(Scales, DialogScaleTest, ::testing::Values(1.0, 1.5));

TEST_F(DialogsGuiTest, PlacementCloseButtonMenuAndShadowLifetime)
{
    // Alone: centred on the primary screen's available area.
    {
        // Lives in its own block, so it is gone before the larger window appears and the second
        // placement is checked.
        SampleDialog dialog(0x1d);
        dialog.show();
        QTest::qWait(20);
        const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_EQ(dialog.pos(),
                  a.topLeft() + QPoint((a.width() - dialog.width()) / 2, (a.height() - dialog.height()) / 2));
    }
    // With a larger window open: centred on it.
    QWidget big;
    big.setGeometry(100, 80, 900, 700);
    showActive(&big);
    // A QPointer turns null when its object is destroyed, which is how the end of the shadow is
    // seen after its dialog has gone.
    QPointer<ShadowDialogWidget> shadow;
    {
        SampleDialog dialog(0x9d, &big);
        shadow = dialog.shadowWindow();
        QMenu menu;
        QAction* item = menu.addAction(QStringLiteral("Item"));
        dialog.setMenu(&menu);
        QSignalSpy triggered(item, &QAction::triggered);
        // Has to be set up before exec(), which blocks until the dialog closes. The steps inside
        // run from the dialog's own event loop.
        whenModal([&](QWidget*) {
            const QPoint centre = big.geometry().topLeft() +
                                  QPoint(qRound((900 - dialog.width()) * 0.5), qRound((700 - dialog.height()) * 0.5));
            EXPECT_EQ(dialog.pos(), centre);
            // Queued before the menu button is clicked, so it can run while the menu is open. Down
            // and Return pick the only item, and a second timer closes the dialog after the menu
            // has gone.
            QTimer::singleShot(100, &menu, [&] {
                EXPECT_TRUE(menu.isVisible());
                EXPECT_EQ(menu.pos(), dialog.menuButton()->mapToGlobal(dialog.menuButton()->rect().bottomLeft()));
                menu.activateWindow();
                QTest::keyClick(&menu, Qt::Key_Down);
                QTest::keyClick(&menu, Qt::Key_Return);
                QTimer::singleShot(50, &dialog, [&] { clickClose(&dialog); });
            });
            QTest::mouseClick(dialog.menuButton(), Qt::LeftButton);
        });
        // The value 0 is QDialog::Rejected.
        EXPECT_EQ(dialog.exec(), 0); // the close button rejects
        EXPECT_EQ(triggered.count(), 1);
    }
    ASSERT_TRUE(shadow); // deleted on the next turn of the event loop
    QTest::qWait(20);
    // Carries out deletions that are still queued, so the check below does not depend on the wait
    // having handled them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shadow);
}

TEST_F(DialogsGuiTest, MaximizeAndRestore)
{
    SampleDialog dialog(0x5d);
    showActive(&dialog);
    // Taken after showing, when the window has its real position and size. Restoring must bring
    // back exactly this rectangle.
    const QRect normal = dialog.geometry();
    QTest::mouseClick(dialog.maximizeButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isMaximized());
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(dialog.geometry()));
    EXPECT_GT(dialog.width(), normal.width());
    QTest::mouseClick(dialog.maximizeButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog.isMaximized());
    EXPECT_EQ(dialog.geometry(), normal);
}

TEST_F(DialogsGuiTest, ResultOfEveryBox)
{
    // With this variable set the boxes answer at once and never appear, so the actions queued
    // below would find no dialog.
    qunsetenv("VELTRIN_UNATTENDED");
    // Standard buttons: the clicked one.
    whenModal([](QWidget* m) {
        QTest::mouseClick(m->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::No), Qt::LeftButton);
    });
    // The expected number is the value of QMessageBox::No. The action is queued before the call,
    // because the call returns only when the box has closed.
    EXPECT_EQ(VeltrinMessageBox::question(nullptr, QStringLiteral("Q"), QStringLiteral("Really?")), 0x10000);
    // No buttons: closing through the title bar gives 0.
    whenModal([](QWidget* m) {
        EXPECT_TRUE(m->findChild<QDialogButtonBox*>()->buttons().isEmpty());
        clickClose(m);
    });
    EXPECT_EQ(VeltrinMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("Nothing to press"), {}), 0);
    // Text buttons with the middle one missing: the third text has index 1; closing gives -1.
    whenModal([](QWidget* m) {
        EXPECT_EQ(static_cast<VeltrinMessageBox*>(m)->customButtons().size(), 2);
        clickButtonText(m, QStringLiteral("Third"));
    });
    // The empty second text makes no button, and the result counts the buttons that exist: "First"
    // is 0 and "Third" is 1.
    EXPECT_EQ(VeltrinMessageBox::information(nullptr, QStringLiteral("I"), QStringLiteral("Pick"),
                                             QStringLiteral("First"), QString(), QStringLiteral("Third")),
              1);
    whenModal([](QWidget* m) { clickClose(m); });
    // Closing a box with text buttons gives -1, so it cannot be mistaken for the first button,
    // which is 0.
    EXPECT_EQ(VeltrinMessageBox::information(nullptr, QStringLiteral("I"), QStringLiteral("Pick"), QString()), -1);
    // With every text empty the box still has one button, labelled OK in Qt's own translation, and
    // its index is 0.
    whenModal([](QWidget* m) { clickButtonText(m, QCoreApplication::translate("QDialogButtonBox", "OK")); });
    EXPECT_EQ(VeltrinMessageBox::critical(nullptr, QStringLiteral("C"), QStringLiteral("Pick"), QString(), QString()),
              0);
    // The yes/no question.
    whenModal([](QWidget* m) { clickButtonText(m, QCoreApplication::translate("QPlatformTheme", "&Yes")); });
    EXPECT_EQ(WarningDlg::askYesNo(nullptr, QStringLiteral("Overwrite?"), QStringLiteral("Preset")), 0x4000);
    whenModal([](QWidget* m) { clickButtonText(m, QCoreApplication::translate("QPlatformTheme", "&No")); });
    EXPECT_EQ(WarningDlg::askYesNo(nullptr, QStringLiteral("Overwrite?"), QStringLiteral("Preset")), 0x10000);
    whenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    // Escape gives 0, which differs from both Yes (0x4000) and No (0x10000). A caller can
    // therefore tell a dismissed question from a refused one.
    EXPECT_EQ(WarningDlg::askYesNo(nullptr, QStringLiteral("Overwrite?"), QStringLiteral("Preset")), 0);
    // Save changes: "apply" in this edition; closing is Cancel.
    whenModal([](QWidget* m) {
        EXPECT_TRUE(m->findChild<QLabel*>()->text() == QStringLiteral("Do you want to apply the changes?"));
        clickButtonText(m, QStringLiteral("&Apply"));
    });
    // The "&Apply" button returns the value of QMessageBox::Save, so callers deal with the
    // standard codes whatever the label says.
    EXPECT_EQ(askSaveChanges(nullptr, QString()), 0x800);
    whenModal([](QWidget* m) { QTest::keyClick(m, Qt::Key_Escape); });
    EXPECT_EQ(askSaveChanges(nullptr, QStringLiteral("photo.psd")), 0x400000);
    // Under this style the question is a different dialog class. The results must stay the same:
    // closing gives Cancel (0x400000) and "&Don't apply" gives Discard (0x800000).
    applyStyle(createStyle(QStringLiteral("ModernStyle")), 1.0);
    whenModal([](QWidget* m) {
        EXPECT_TRUE(qobject_cast<RoundedShadowdedDialog*>(m));
        clickClose(m);
    });
    EXPECT_EQ(askSaveChanges(nullptr, QStringLiteral("photo.psd")), 0x400000);
    whenModal([](QWidget* m) { clickButtonText(m, QStringLiteral("&Don't apply")); });
    EXPECT_EQ(askSaveChanges(nullptr, QStringLiteral("photo.psd")), 0x800000);
}

TEST_F(DialogsGuiTest, RichTextIsShownLiterally)
{
    const QString hostile = QStringLiteral("<img src=\"/etc/passwd\"><b>Preset</b>");
    VeltrinMessageBox box(QMessageBox::Warning, QStringLiteral("T"), hostile, QMessageBox::Ok);
    WarningDlg question;
    auto labels = [](QWidget* w) {
        QList<QLabel*> shown;
        // Finds the message by its markup, so icon and other labels are not counted. Exactly one
        // label per dialog may match.
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->text().contains(QLatin1String("<img")))
                shown << l;
        return shown;
    };
    question.form()->msgLabel->setText(hostile);
    for (QWidget* w : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&question)}) {
        const auto shown = labels(w);
        ASSERT_EQ(shown.size(), 1);
        // A QLabel left at its default format would recognise the tags and render them, which
        // could load the named image and hide the text.
        EXPECT_EQ(shown[0]->textFormat(), Qt::PlainText);
    }
    qunsetenv("VELTRIN_UNATTENDED");
    whenModal([&](QWidget* m) {
        QLabel* label = m->findChild<QLabel*>();
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        // The name must appear in the question character for character, tags included.
        EXPECT_EQ(label->text(), QStringLiteral("Do you want to apply the changes to %1?").arg(hostile));
        QTest::keyClick(m, Qt::Key_Escape);
    });
    askSaveChanges(nullptr, hostile);
}

TEST_F(DialogsGuiTest, UnattendedRunsAnswerAtOnce)
{
    qputenv("VELTRIN_UNATTENDED", "1");
    // No button is named as the default here, and Yes is the answer. The yes/no question further
    // down answers No instead, so a deletion is not confirmed unattended.
    EXPECT_EQ(VeltrinMessageBox::warning(nullptr, QStringLiteral("W"), QStringLiteral("x"),
                                         QMessageBox::Yes | QMessageBox::No),
              int(QMessageBox::Yes));
    // The last argument picks the answer: index 1, the button "B".
    EXPECT_EQ(VeltrinMessageBox::information(nullptr, QStringLiteral("I"), QStringLiteral("x"), QStringLiteral("A"),
                                             QStringLiteral("B"), QString(), 1),
              1);
    EXPECT_EQ(WarningDlg::askYesNo(nullptr, QStringLiteral("Delete?"), QStringLiteral("Preset")), 0x10000);
    EXPECT_EQ(askSaveChanges(nullptr, QString()), 0x800);
    // The environment belongs to the whole process, so the variable is removed again for tests
    // that need visible dialogs.
    qunsetenv("VELTRIN_UNATTENDED");
}

TEST_F(DialogsGuiTest, ScreenshotsOfTheBoxes)
{
    for (double scale : {1.0, 1.5, 2.0}) {
        for (const char* theme : {"VeltrinStyle", "ModernDarkShadow"}) {
            // Applied before either box is created, so both are built and sized for this theme and
            // scale.
            applyStyle(createStyle(QString::fromLatin1(theme)), scale);
            const QString suffix = QString::fromLatin1(theme);
            VeltrinMessageBox box(QMessageBox::Question, QStringLiteral("Presets"),
                                  QStringLiteral("A preset named \"Portrait\" exists. Replace it?"),
                                  QMessageBox::Yes | QMessageBox::No);
            // Shown with show() and not executed, so the loop goes on and both boxes can be
            // grabbed.
            box.show();
            WarningDlg question;
            question.setWindowTitle(QStringLiteral("Preset"));
            question.form()->buttonBox->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
            question.form()->msgLabel->setText(QStringLiteral("Delete the preset \"Portrait\"?"));
            // Called after the buttons and the text are set, so the size is worked out from the
            // final content.
            question.fitToText();
            question.show();
            QTest::qWait(30);
            EXPECT_GE(question.width(), 300);
            saveShot(&box, QStringLiteral("messagebox-") + suffix, scale);
            saveShot(&question, QStringLiteral("question-") + suffix, scale);
        }
    }
}
