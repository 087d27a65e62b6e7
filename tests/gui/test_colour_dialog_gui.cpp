// The colour dialog and the gradient stop editor under Xvfb, driven as a
// person would: picking from swatches and a colour source while a non-modal
// dialog is open, the eyedropper over a window of a known colour, placement
// at the screen's edges, the keyboard, the interface at 200 %, the gradient
// bar's clicks, drags and pixels, and screenshots of every mode and of the
// editor with its stop popup in the default theme at 1 and 2
// (build/screenshots/controls/).
#include "EnglishTexts.h"
#include "GuiDriving.h"
#include "StyleTestSupport.h"
#include "gui/ColorDialog.h"
#include "gui/ColorPickSource.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSamples.h"
#include "gui/ColorSet.h"
#include "gui/ColorWidget.h"
#include "gui/GradientContextUI.h"
#include "document/ui/GradientEdit.h"
#include "gui/PopupDialog.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <set>

using namespace Veltrin;
using namespace Veltrin::GUI;
using Veltrin::DataStorage::ColorExchange;
using Veltrin::Document::Gradient;
using Veltrin::Document::GradientStop;

namespace {

ColorExchange rgb(const QColor& c) { return ColorExchange::FromQColor(c); }
// QColor::rgb() sets alpha to 255, as qRgb() does, so the two compare equal when red, green and
// blue match. Transparency is lost here; a test that needs it reads alpha() from ToQColor()
// itself.
QRgb qrgb(const ColorExchange& c) { return c.ToQColor({}).rgb(); }

class ColourDialogGuiTest : public StyleAppTest {
protected:
    void SetUp() override
    {
        StyleAppTest::SetUp();
        DataStorage::RegisterColorExchangeMetaType();
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), 1.0);
    }
    void TearDown() override
    {
        // topLevelWidgets() returns a list by value, so deleting a dialog does not change what the
        // loop walks over. A dialog left behind by a failed assertion goes here, before the base
        // class tears down, and cannot be found by openDialog() or countDialogs() in the next
        // test.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<ColorDialog*>(w))
                delete w;
        StyleAppTest::TearDown();
    }
};

class ColourDialogScaleTest : public ColourDialogGuiTest, public ::testing::WithParamInterface<double> {
protected:
    void SetUp() override
    {
        // The parent applies the style at scale 1 first; the call after it applies the style again
        // at the parameter's scale. The order matters, because the last applyStyle() is the one
        // the test runs with.
        ColourDialogGuiTest::SetUp();
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), GetParam());
    }
};

QString shot(const QString& name, double scale)
{
    return screenshotDir() + QStringLiteral("/%1@%2.png").arg(name).arg(scale);
}

ColorDialog* openDialog()
{
    // Only visible dialogs count: one that has been closed but still waits for its deferred
    // deletion is also a top-level widget and must not be returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<ColorDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

int countDialogs()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ColorDialog*>(w) && w->isVisible())
            ++n;
    return n;
}

// Stands in for the program's colour source and records how it is used. The counters show whether
// picking was begun and ended once each, and give switches between delivering the colour and
// delivering nothing.
class FakeSource : public ColorPickSource {
public:
    void beginPicking() override { ++begins; }
    void endPicking() override { ++ends; }
    bool canPickAt(const QPoint&) override { return true; }
    ColorExchange pickAt(const QPoint& at) override
    {
        // Recorded before the answer is chosen, so the point is known even when give is false and
        // the source returns kind 0.
        lastAt = at;
        return give ? rgb(colour) : ColorExchange(0);
    }
    int begins = 0, ends = 0;
    bool give = true;
    QColor colour{40, 50, 60};
    QPoint lastAt;
};

// A window of one colour.
QWidget* paintedWindow(const QColor& colour, QRect geometry)
{
    // The window has no parent, so the caller owns it and must delete it.
    auto* w = new QWidget;
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    w->setGeometry(geometry);
    return w;
}

} // namespace

// Takes one dialog through its whole life, and each step builds on the last. Its colour runs from
// red to 10, 160, 220, then 40, 50, 60, then 0, 255, 0, and that last value is what the requester
// must hold after OK.
TEST_F(ColourDialogGuiTest, NonModalDialogPicksFromSwatchesAndTheSource)
{
    FakeSource source;
    const std::shared_ptr<ColorSet> colourSet = ColorSet::shared(); // held: the source lives in it
    colourSet->setColorSource(&source);

    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* requester = new ColorWidget(&window);
    requester->setFixedSize(60, 24);
    requester->setColor(rgb(Qt::red));
    auto* other = new ColorWidget(&window);
    other->setFixedSize(60, 24);
    other->setColor(rgb(QColor(10, 160, 220)));
    auto* edit = new QLineEdit(&window);
    auto* plain = new QWidget(&window);
    plain->setFixedSize(60, 30);
    auto* navigator = new QWidget(&window);
    // A plain QWidget with this object name is enough for the exemption from key swallowing. The
    // field inside it is compared later with the ordinary field, which must stay empty.
    navigator->setObjectName(QStringLiteral("Navigator"));
    auto* navigatorEdit = new QLineEdit(navigator);
    navigator->setFixedSize(120, 30);
    for (QWidget* w : {static_cast<QWidget*>(requester), static_cast<QWidget*>(other), static_cast<QWidget*>(edit),
                       plain, navigator})
        layout->addWidget(w);
    window.move(40, 40);
    showActive(&window);

    // With a colour source set, this call returns while the dialog is still showing, so the test
    // can go on clicking. The placement test below sets no source and meets a modal dialog, where
    // the same call blocks until it is closed.
    ColorDialog::openColorDialog(requester->color(), requester, QStringLiteral("Select Color"));
    // The QPointer turns null when the dialog is destroyed, which is how the end of the test knows
    // that it was deleted and not merely hidden.
    QPointer<ColorDialog> dialog = openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->isModal());
    EXPECT_TRUE(ColorDialog::isNonModalDialogOpen());
    EXPECT_EQ(source.begins, 1);
    EXPECT_EQ(qrgb(dialog->currentColor()), qRgb(255, 0, 0));

    // A left click on another swatch takes its colour and does not press it.
    QSignalSpy otherSelected(other, &ColorWidget::colorSelected);
    QSignalSpy otherChanged(other, &ColorWidget::changed);
    other->swatchId = 3;
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_EQ(qrgb(dialog->currentColor()), qRgb(10, 160, 220));
    EXPECT_TRUE(otherSelected.isEmpty());
    EXPECT_TRUE(otherChanged.isEmpty());
    EXPECT_EQ(countDialogs(), 1);

    // Elsewhere the source gives the colour at the global point.
    QTest::mouseClick(plain, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(source.lastAt, plain->mapToGlobal(QPoint(5, 6)));
    EXPECT_EQ(qrgb(dialog->currentColor()), qRgb(40, 50, 60));
    source.give = false; // kind 0: nothing
    QTest::mouseClick(plain, Qt::LeftButton);
    // Still the colour of the click before: an empty answer from the source leaves the current
    // colour alone instead of resetting it.
    EXPECT_EQ(qrgb(dialog->currentColor()), qRgb(40, 50, 60));

    // Keys to other windows are swallowed; widgets under a Navigator keep working.
    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_TRUE(edit->text().isEmpty());
    QTest::keyClicks(navigatorEdit, QStringLiteral("abc"));
    EXPECT_EQ(navigatorEdit->text(), "abc");
    // The dialog's own fields take keys.
    dialog->webText()->setFocus();
    // Selecting all makes the typed digits replace the old text instead of being added to it. No
    // Return follows, so the typed text alone must change the current colour.
    dialog->webText()->selectAll();
    QTest::keyClicks(dialog->webText(), QStringLiteral("00FF00"));
    EXPECT_EQ(qrgb(dialog->currentColor()), qRgb(0, 255, 0));

    // A second request is ignored.
    ColorDialog::openColorDialog(other->color(), other, QString());
    QTest::qWait(20);
    EXPECT_EQ(countDialogs(), 1);

    // Accepting hands the colour to the requester; the dialog goes and the source ends.
    QSignalSpy requesterSelected(requester, &ColorWidget::colorSelected);
    QTest::mouseClick(dialog->buttonBox()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_EQ(requesterSelected.count(), 1);
    EXPECT_EQ(qrgb(requester->color()), qRgb(0, 255, 0));
    EXPECT_EQ(source.ends, 1);
    EXPECT_FALSE(ColorDialog::isNonModalDialogOpen());
    QTest::qWait(20);
    // deleteLater() only posts an event. Sending the DeferredDelete events by hand makes sure the
    // deletion has happened before the pointer is checked, without relying on the application's
    // main event loop, which does not run here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
    // Input reaches the rest of the program again.
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), "x");
}

TEST_F(ColourDialogGuiTest, EyedropperTakesTheScreenPixel)
{
    const QColor known(12, 200, 90);
    std::unique_ptr<QWidget> target(paintedWindow(known, QRect(900, 300, 200, 150)));
    showActive(target.get());
    ColorDialog dialog;
    // The colour is read from the screen, so the dialog must not cover the centre of the target
    // window, which starts at 900, 300.
    dialog.move(60, 60);
    showActive(&dialog);
    // Gives both windows time to be painted; until then the screen may still show something else
    // at the target's place.
    QTest::qWait(50);

    QTest::mouseClick(dialog.eyedropperButton(), Qt::LeftButton);
    ASSERT_TRUE(dialog.eyedropperArmed());
    EXPECT_TRUE(dialog.eyedropperButton()->isChecked());
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    const QPoint centre = target->mapToGlobal(target->rect().center());
    // The real pointer is moved to the same point that the release event names, so the cursor
    // position and the event agree.
    movePointer(centre);
    QTest::qWait(20);
    // No press is sent to the target: the release alone takes the colour and disarms the
    // eyedropper.
    mouse(target.get(), QEvent::MouseButtonRelease, target->rect().center(), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(dialog.eyedropperArmed());
    EXPECT_FALSE(dialog.eyedropperButton()->isChecked());
    // An override cursor applies to the whole application, so one left set would stay in every
    // window after the pick.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(qrgb(dialog.currentColor()), known.rgb());
    // Two upper-case hex digits for each channel and no leading "#": 12 is 0C, 200 is C8, 90 is
    // 5A.
    EXPECT_EQ(dialog.webText()->text(), "0CC85A");
}

TEST_F(ColourDialogGuiTest, PlacedUnderTheSwatchInsideTheScreen)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect avail = screen->availableGeometry();
    // The first position leaves room, so the exact place is checked. The other two put the 70 by
    // 30 window close to the bottom right corner and to the right edge, where the dialog has to
    // give way and only staying inside the available area is required.
    struct Case {
        QPoint at;
        bool underSwatch;
    } cases[] = {{avail.topLeft() + QPoint(200, 100), true},
                 {avail.bottomRight() - QPoint(80, 40), false},
                 {QPoint(avail.right() - 80, avail.top() + 50), false}};
    for (const Case& c : cases) {
        QWidget window;
        window.setGeometry(QRect(c.at, QSize(70, 30)));
        auto* swatch = new ColorWidget(&window);
        swatch->setGeometry(5, 3, 60, 24);
        swatch->setColor(rgb(Qt::blue));
        showActive(&window);
        QRect placed;
        // Must be started before openColorDialog(), which blocks in the dialog's own event loop.
        // The callback runs inside that loop, notes the frame and rejects the dialog, and only
        // then does the call return.
        QTimer::singleShot(50, [&] {
            auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
            if (!d)
                return;
            placed = d->frameGeometry();
            d->reject();
        });
        ColorDialog::openColorDialog(swatch->color(), swatch, QString());
        // A default QRect is invalid, so this also fails when the callback found no modal dialog
        // and never filled it in.
        ASSERT_TRUE(placed.isValid());
        EXPECT_TRUE(avail.contains(placed))
            << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
        if (c.underSwatch) {
            // The expected corner is the middle of the swatch's bottom edge. A 60 by 24 swatch at
            // global 205, 103 gives 205 + 30 and 103 + 24, so 235, 127.
            const QPoint g = swatch->mapToGlobal(QPoint(0, 0));
            EXPECT_EQ(placed.topLeft(), QPoint(g.x() + swatch->width() / 2, g.y() + swatch->height()));
        }
    }
}

TEST_F(ColourDialogGuiTest, KeyboardWalksAcceptsAndCancels)
{
    std::set<QWidget*> visited;
    // Scheduled before getColor(), which blocks until the dialog closes. Once the dialog is found,
    // each way out of the callback has to close it, or getColor() would not return and the test
    // would hang; hence reject() after a failure in place of a bare assertion.
    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        if (!QTest::qWaitForWindowActive(d) || !QApplication::focusWidget()) {
            ADD_FAILURE() << "the dialog has no focus";
            return d->reject();
        }
        for (int i = 0; i < 12; ++i) {
            QWidget* f = QApplication::focusWidget();
            if (!f) {
                ADD_FAILURE() << "focus lost after " << i << " tabs";
                return d->reject();
            }
            // Tab must go round inside the dialog and never leave it. The set ignores repeats, so
            // twelve steps may pass the same widget more than once.
            EXPECT_TRUE(d->isAncestorOf(f)) << i << " " << f->metaObject()->className();
            visited.insert(f);
            QTest::keyClick(f, Qt::Key_Tab);
        }
        // Focus may be gone after the last Tab; the key then goes to the dialog itself so that it
        // still closes.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
    });
    const ColorExchange cancelled = ColorDialog::getColor(rgb(Qt::red), nullptr, QString());
    // Cancelling returns a fully transparent colour, not the red that was passed in. qrgb() would
    // hide this, since it drops alpha.
    EXPECT_EQ(cancelled.ToQColor({}).alpha(), 0);
    EXPECT_GE(visited.size(), 5u); // hex text, spin boxes, the eyedropper, the buttons

    QTimer::singleShot(50, [&] {
        auto* d = qobject_cast<ColorDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->webText()->setFocus();
        d->webText()->selectAll();
        QTest::keyClicks(d->webText(), QStringLiteral("336699"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Return);
    });
    EXPECT_EQ(qrgb(ColorDialog::getColor(rgb(Qt::red), nullptr, QString())), qRgb(0x33, 0x66, 0x99));
}

TEST_P(ColourDialogScaleTest, EveryModeFitsWithoutClippedText)
{
    const double scale = GetParam();
    // The shots show the product's texts: its title is "Color", never the form's name.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // Built after the texts are loaded, because the title is checked straight after construction.
    ColorDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Color"));
    dialog.setCurrentColor(rgb(QColor(200, 120, 40)));
    // Written directly into the cells before the dialog is first shown, so the first paint already
    // has the two colours.
    dialog.customCell(0)->colorValue = rgb(Qt::red);
    dialog.customCell(3)->colorValue = rgb(QColor(20, 90, 200));
    dialog.move(20, 20);
    showActive(&dialog);
    QTest::qWait(30);
    EXPECT_LE(dialog.frameGeometry().width(), 2560);
    EXPECT_LE(dialog.frameGeometry().height(), 1440);
    // The order must match the indexes of modeAction(). The names go only into the file names, so
    // a wrong order would mislabel the pictures without failing the test.
    const char* names[5] = {"rgb", "lab", "hsl", "gray", "cmyk"};
    for (int mode = 0; mode < 5; ++mode) {
        dialog.modeAction(mode)->trigger();
        // Lets the layout settle after the change of mode; the sizes below would otherwise be
        // those of the previous mode.
        QTest::qWait(30);
        for (QWidget* w : dialog.findChildren<QWidget*>()) {
            if (!w->isVisible() || !(qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)))
                continue;
            if (qobject_cast<QLabel*>(w) && w->objectName().isEmpty())
                continue; // the rows' one-letter labels
            const auto* label = qobject_cast<QLabel*>(w);
            const auto* button = qobject_cast<QAbstractButton*>(w);
            // The filter above lets through only labels and buttons, so when label is null, button
            // is not.
            if ((label ? label->text() : button->text()).isEmpty())
                continue; // icons only
            EXPECT_GE(w->width(), w->sizeHint().width()) << qPrintable(w->objectName()) << " mode " << mode;
            // A widget whose height is capped need only reach its cap: with a hint of 30 and a
            // maximum of 24, a height of 24 passes.
            EXPECT_GE(w->height(), std::min(w->sizeHint().height(), w->maximumHeight()))
                << qPrintable(w->objectName()) << " mode " << mode;
            // geometry() is relative to the parent, so it is shifted by the parent's origin within
            // the dialog. A child at 5, 5 in a parent at 10, 50 is tested at 15, 55, however deep
            // the nesting.
            EXPECT_TRUE(dialog.rect().contains(w->geometry().translated(w->parentWidget()->mapTo(&dialog, QPoint()))))
                << qPrintable(w->objectName());
        }
        EXPECT_TRUE(dialog.grab().save(shot(QStringLiteral("colour-dialog-%1").arg(names[mode]), scale)));
    }
    // The mode menu hangs on the title bar's menu button.
    ASSERT_NE(dialog.menuButton(), nullptr);
    EXPECT_EQ(dialog.menuButton()->menu(), dialog.modeMenu());
}

// The values belong to the fixture and not to the tests above this line, so GradientStopPopup
// further down runs at both scales as well.
INSTANTIATE_TEST_SUITE_P(Scales, ColourDialogScaleTest, ::testing::Values(1.0, 2.0));

// ---- gradient stop editor --------------------------------------------------

namespace {

// A gradient editor of fixed size in its own window, which owns it through the layout. At the
// default width of 1400 one pixel is less than 0.1 % of the bar, which is fine enough for the
// position tolerances of the drag test. The window stays hidden until the test shows it.
struct Bar {
    explicit Bar(int width = 1400, int height = 28)
    {
        editor = new GradientEdit(&window);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(editor);
        editor->setFixedSize(width, height);
        window.move(20, 200);
    }
    int r() const { return GradientEdit::markerRadius(); }
    // A point on the marker strip at bar fraction t.
    QPoint stripAt(double t) const
    {
        // The strip is inset by one marker radius on both sides, so t = 0 and t = 1 fall on the
        // centres of the end markers. Adding 0.5 before the cast rounds to the nearest pixel: with
        // width 1400 and a radius of, say, 6, t = 0.5 gives 6 + 693.5 + 0.5 = 700.
        return QPoint(int(r() + t * (editor->width() - 1 - 2 * r()) + 0.5), editor->height() - r() - 3);
    }
    QWidget window;
    GradientEdit* editor;
};

int levels(QRgb a, QRgb b)
{
    // The largest difference in any one channel, alpha included, not a sum: 10, 20, 30 against 12,
    // 20, 25 gives 5.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Position is a fraction of the bar from 0 to 1, while opacity is a percentage kept apart from the
// colour.
GradientStop stop(float position, const QColor& c, int opacity = 100)
{
    GradientStop s;
    s.position = position;
    s.color = rgb(c);
    s.opacity = opacity;
    return s;
}

Gradient gradientOf(std::vector<GradientStop> stops, int smoothness)
{
    Gradient g;
    g.stops = std::move(stops);
    g.smoothness = smoothness;
    return g;
}

} // namespace

TEST_F(ColourDialogGuiTest, GradientBarClicksAndDrags)
{
    Bar bar;
    showActive(&bar.window);
    GradientEdit* e = bar.editor;
    QSignalSpy changed(e, &GradientEdit::dataChanged);

    // No stop within 1 % of the ends.
    for (double t : {0.005, 0.995}) {
        QTest::mouseClick(e, Qt::LeftButton, {}, bar.stripAt(t));
        EXPECT_EQ(e->gradient.stops.size(), 2u) << t;
    }
    EXPECT_TRUE(changed.isEmpty());
    // A click at the middle adds the interpolated stop.
    QTest::mouseClick(e, Qt::LeftButton, {}, bar.stripAt(0.5));
    ASSERT_EQ(e->gradient.stops.size(), 3u);
    // A reference into the vector, valid only until stops are added or removed. The drags below do
    // both, so the later checks index the vector again.
    const GradientStop& mid = e->gradient.stops[1];
    EXPECT_NEAR(mid.position, 0.5, 0.002);
    // Halfway between 0 and 255 is the same for a linear and a smooth blend: 0.5² × (3 − 2 × 0.5)
    // is 0.5 too.
    EXPECT_NEAR(qRed(qrgb(mid.color)), 128, 2);
    EXPECT_EQ(mid.opacity, 100);
    EXPECT_EQ(changed.count(), 1);

    // Dragged off the bar it goes; back on, it returns at the new place; dataChanged at the release.
    changed.clear();
    const QPoint from = bar.stripAt(0.5);
    const QPoint off(from.x() + 100, e->height() + 15);
    movePointer(e->mapToGlobal(from));
    mouse(e, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    // As in Qt's own move events, the button that caused the event is NoButton, and the held left
    // button appears only in the button state.
    mouse(e, QEvent::MouseMove, off, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(e->gradient.stops.size(), 2u);
    EXPECT_EQ(e->selectedStop(), -1);
    const QPoint back = bar.stripAt(0.7);
    mouse(e, QEvent::MouseMove, back, Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(e->gradient.stops.size(), 3u);
    EXPECT_NEAR(e->gradient.stops[1].position, 0.7, 0.003);
    // Neither the removal nor the return has been reported yet, although the gradient itself has
    // already changed twice.
    EXPECT_TRUE(changed.isEmpty());
    mouse(e, QEvent::MouseButtonRelease, back, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(changed.count(), 1);
    // Released off the bar it stays removed, and that is a change too.
    drag(e, {bar.stripAt(0.7), QPoint(bar.stripAt(0.7).x(), e->height() + 20)});
    EXPECT_EQ(e->gradient.stops.size(), 2u);
    // The spy was not cleared after the last drag, so the count is one release from that drag and
    // one from this.
    EXPECT_EQ(changed.count(), 2);

    // End stops do not move.
    changed.clear();
    drag(e, {bar.stripAt(0.0), bar.stripAt(0.3)});
    drag(e, {bar.stripAt(1.0), bar.stripAt(0.6)});
    EXPECT_FLOAT_EQ(e->gradient.stops.front().position, 0.0f);
    EXPECT_FLOAT_EQ(e->gradient.stops.back().position, 1.0f);
    // A drag that moves nothing must not be reported as a change.
    EXPECT_TRUE(changed.isEmpty());

    // A stop dragged past its neighbour keeps its marker under the pointer.
    e->setGradient(
        gradientOf({stop(0, Qt::black), stop(0.3f, Qt::red), stop(0.6f, Qt::blue), stop(1, Qt::white)}, 100));
    drag(e, {bar.stripAt(0.3), bar.stripAt(0.5), bar.stripAt(0.8)});
    ASSERT_EQ(e->gradient.stops.size(), 4u);
    // The stops stay sorted by position, so red, dragged from 0.3 past blue at 0.6, moves from
    // index 1 to index 2. The drag must follow the stop and not its old index, or it would carry
    // blue along from there.
    EXPECT_EQ(qrgb(e->gradient.stops[2].color), qRgb(255, 0, 0));
    EXPECT_NEAR(e->gradient.stops[2].position, 0.8, 0.003);
}

TEST_F(ColourDialogGuiTest, GradientBarPixels)
{
    Bar bar(520, 28);
    showActive(&bar.window);
    GradientEdit* e = bar.editor;
    // First and last column of the colour bar, both included. At width 520 and a radius of, say, 6
    // they are 7 and 512, which makes 506 columns.
    const int r = bar.r(), x1 = r + 1, x2 = e->width() - r - 2;

    // Smoothness 0: Qt's linear gradient over the same columns, within 2 levels.
    e->setGradient(gradientOf(
        {stop(0, Qt::black), stop(0.25f, QColor(255, 40, 0)), stop(0.7f, QColor(0, 90, 255)), stop(1, Qt::white)},
        0));
    // Wide enough that a column of the widget is also the x in this image. Its pixels start
    // uninitialised, and the opaque fill below sets them all.
    QImage reference(x2 + 2, 1, QImage::Format_ARGB32);
    {
        // The block ends the painter before the image is read. Half a pixel is added at both ends
        // of the gradient so that the centre of column x1 gives t = 0 and that of x2 falls just
        // short of 1.
        QPainter p(&reference);
        // Column x shows t = (x - x1) / (x2 - x1 + 1); Qt samples pixel centres.
        QLinearGradient lg(x1 + 0.5, 0, x2 + 1.5, 0);
        for (const GradientStop& s : e->gradient.stops)
            lg.setColorAt(s.position, s.color.ToQColor({}));
        p.fillRect(reference.rect(), lg);
    }
    std::vector<QRgb> columns = e->barColumns(true);
    ASSERT_EQ(int(columns.size()), x2 - x1 + 1);
    const QImage painted = e->grab().toImage();
    for (int x = x1; x <= x2; ++x) {
        EXPECT_LE(levels(columns[std::size_t(x - x1)], reference.pixel(x, 0)), 2) << x;
        // Row 3 lies within the bar. All stops are opaque here, so forcing the alpha of the
        // painted pixel to 255 leaves only the colours to compare.
        EXPECT_EQ(painted.pixel(x, 3) | 0xFF000000u, columns[std::size_t(x - x1)]) << x; // painted as computed
    }
    // Smoothness 100 follows x² (3 − 2x).
    e->setGradient(gradientOf({stop(0, Qt::black), stop(1, Qt::white)}, 100));
    columns = e->barColumns(true);
    for (int x = x1; x <= x2; ++x) {
        const double t = double(x - x1) / (x2 - x1 + 1);
        // The curve differs clearly from a linear one: at t = 0.25 it gives 255 × 0.0625 × 2.5,
        // about 40, where a linear blend gives about 64.
        EXPECT_NEAR(qRed(columns[std::size_t(x - x1)]), 255 * t * t * (3 - 2 * t), 1.0) << x;
    }
    // Opacity interpolates into alpha.
    e->setGradient(gradientOf({stop(0, Qt::red, 0), stop(1, Qt::red, 100)}, 0));
    columns = e->barColumns(true);
    EXPECT_EQ(qAlpha(columns.front()), 0);
    EXPECT_NEAR(qAlpha(columns[columns.size() / 2]), 127, 2);
    // Disabled: greys between 51 and 255, alpha kept.
    e->setGradient(gradientOf({stop(0, Qt::black), stop(0.5f, Qt::blue), stop(1, Qt::white)}, 50));
    e->setEnabled(false);
    for (QRgb c : e->barColumns(false)) {
        EXPECT_EQ(qRed(c), qGreen(c));
        EXPECT_EQ(qGreen(c), qBlue(c));
        // The gradient begins with black, so the lower bound shows that dark colours are lifted
        // when the bar is disabled.
        EXPECT_GE(qRed(c), 51);
        EXPECT_LE(qRed(c), 255);
    }
    EXPECT_TRUE(bar.window.grab().save(shot(QStringLiteral("gradient-bar-disabled"), 1)));
    // A disabled widget takes no mouse clicks, and the loop below needs them.
    e->setEnabled(true);

    // Degenerate gradients paint without a crash; outside the stops the end colour holds.
    const std::vector<std::vector<GradientStop>> odd = {
        {},
        {stop(0.4f, Qt::green)},
        {stop(0.5f, Qt::red), stop(0.5f, Qt::blue)},
        {stop(0, Qt::red), stop(0.5f, Qt::green), stop(0.5f, Qt::blue), stop(1, Qt::white)},
        {stop(0.2f, Qt::red), stop(0.8f, Qt::blue)},
    };
    for (const auto& stops : odd) {
        // Written past setGradient(), which would replace a list of fewer than two stops with the
        // default and so hide these cases from the painting code.
        e->gradient.stops = stops; // as an owner might leave it
        EXPECT_FALSE(e->grab().isNull());
        const std::vector<QRgb> c = e->barColumns(true);
        // front() and back() need at least one stop; for the empty list, painting without a crash
        // is all that is tested, and no click follows.
        if (stops.empty())
            continue;
        EXPECT_LE(levels(c.front(), stops.front().color.ToQColor({}).rgba()), 2);
        EXPECT_LE(levels(c.back(), stops.back().color.ToQColor({}).rgba()), 2);
        if (stops.front().position > 0.1f) {
            // Column 3 lies far before a stop beyond 0.1 of the bar, so nothing is interpolated
            // there and the colour must match exactly.
            EXPECT_EQ(c[3], stops.front().color.ToQColor({}).rgba());
        }
        QTest::mouseClick(e, Qt::LeftButton, {}, bar.stripAt(0.5)); // inserting never crashes either
    }
    e->setGradient(gradientOf({stop(0.4f, Qt::green)}, 100));
    EXPECT_EQ(e->gradient, Gradient()); // fewer than two stops: the default gradient
}

TEST_P(ColourDialogScaleTest, GradientStopPopup)
{
    const double scale = GetParam();
    Bar bar(360, int(28 * scale));
    showActive(&bar.window);
    GradientEdit* e = bar.editor;
    e->setGradient(
        gradientOf({stop(0, QColor(20, 40, 200)), stop(0.4f, QColor(250, 200, 0)), stop(1, Qt::white)}, 100));
    QSignalSpy changed(e, &GradientEdit::dataChanged);
    QSignalSpy eyedropper(e, &GradientEdit::EyedropperEnabled);

    // A right click on an end stop opens the popup with the position locked.
    movePointer(e->mapToGlobal(bar.stripAt(0.0)));
    QTest::mouseClick(e, Qt::RightButton, {}, bar.stripAt(0.0));
    QTest::qWait(50);
    ASSERT_NE(e->stopPopup(), nullptr);
    ASSERT_TRUE(e->stopPopup()->isVisible());
    // The same panel pointer is used for both openings below, so the test relies on the panel
    // outliving the first accept().
    GradientContextUI* panel = e->contextPanel();
    EXPECT_TRUE(panel->positionLocked);
    EXPECT_FALSE(panel->positionBox()->isEnabled());
    ASSERT_EQ(eyedropper.count(), 1);
    EXPECT_TRUE(eyedropper[0][0].toBool());
    // The mouse is ignored on the bar while the popup is open.
    QTest::mouseClick(e, Qt::LeftButton, {}, bar.stripAt(0.7));
    // On a bar without an open popup, a left click between two stops would have added a fourth.
    EXPECT_EQ(e->gradient.stops.size(), 3u);
    e->stopPopup()->accept();
    QTest::qWait(20);

    // A double click on the inner stop edits it; each panel change applies at once.
    movePointer(e->mapToGlobal(bar.stripAt(0.4)));
    QTest::mouseDClick(e, Qt::LeftButton, {}, bar.stripAt(0.4));
    QTest::qWait(50);
    ASSERT_TRUE(e->stopPopup()->isVisible());
    EXPECT_FALSE(panel->positionLocked);
    // The panel shows the position as a percentage, so 0.4 appears as 40, and 55 typed below
    // becomes 0.55.
    EXPECT_EQ(panel->positionBox()->value(), 40);
    changed.clear();
    panel->opacityBox()->spinBox()->setValue(60);
    EXPECT_EQ(e->gradient.stops[1].opacity, 60);
    // At least one signal, because a single edit may be reported more than once.
    EXPECT_GE(changed.count(), 1);
    panel->positionBox()->spinBox()->setValue(55);
    EXPECT_NEAR(e->gradient.stops[1].position, 0.55, 1e-6);
    QTest::qWait(30);
    const QRect popupRect = e->stopPopup()->frameGeometry();
    // Nothing of the panel lies outside the popup.
    for (QWidget* w : panel->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        // Mapped into the popup's own coordinates, so that widgets at any depth of the panel can
        // be compared with its rect.
        const QRect r(w->mapTo(e->stopPopup(), QPoint()), w->size());
        EXPECT_TRUE(e->stopPopup()->rect().contains(r)) << w->metaObject()->className() << " " << r.y() << "+"
                                                        << r.height() << " in " << e->stopPopup()->height();
    }
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(popupRect));
    // Editor and popup together, as on screen.
    const QRect area = bar.window.frameGeometry().united(popupRect).adjusted(-4, -4, 4, 4);
    // Editor and popup are separate windows, so grabbing either widget would miss the other; the
    // area around both is taken from the screen instead.
    const QPixmap screen =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    EXPECT_TRUE(screen.save(shot(QStringLiteral("gradient-editor-popup"), scale)));
    e->stopPopup()->accept();
    QTest::qWait(20);
    // Closing the popup must report false as the last signal, the counterpart of the true sent on
    // opening.
    EXPECT_FALSE(eyedropper.last()[0].toBool());
}
