// The preferences dialog driven by clicks: what OK writes, what Cancel and
// Default leave alone, and what the window is told to apply afterwards.
// Screenshots at 100, 150 and 200 % in build/screenshots/window-parts/.
#include "kernel/AppFixture.h"
#include "gui/ScaledShots.h"
#include "product/window/parts/OptionsUI.h"

#include "ui_OptionsUI.h"

#include "gui/VeltrinParam.h"
#include "gui/VeltrinSlider.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Veltrin;
using VeltrinTest::AppTest;

namespace {

// Builds the file name from the scale as a percentage: "options" at 1.5 becomes options-150.png.
// The folder is created first because saving an image does not create missing folders.
QString shotPath(const QString& name, double scale)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/window-parts");
    QDir().mkpath(dir);
    return QStringLiteral("%1/%2-%3.png").arg(dir, name).arg(int(scale * 100));
}

// Each test opens the real dialog against the application's settings, then reads the same settings
// back through stored() to see what the dialog wrote.
class OptionsTest : public AppTest {
protected:
    void SetUp() override
    {
        startApp();
        // Several tests check that a key is absent or was written by OK, so values left by an
        // earlier test must be gone before each one starts.
        app->settings().remove(QString());
    }
    // A key that is not stored gives an invalid QVariant, which is how the tests tell "not
    // written" from a written zero or false.
    QVariant stored(const QString& key) { return app->settings().value(key); }
    // Runs the dialog modally; `act` drives the open dialog and ends it.
    std::optional<OptionsResult> run(const std::function<void(OptionsUI&)>& act)
    {
        // The call below blocks in the dialog's own event loop, so the work has to be queued
        // before it. The zero timer fires once that loop runs, when the dialog is already open.
        // `act` must end the dialog with OK or Cancel, or run() does not return.
        QTimer::singleShot(0, [act] {
            // The cast gives null both when no modal window is open and when the open one is of
            // another type; `act` is then skipped.
            auto* dialog = qobject_cast<OptionsUI*>(QApplication::activeModalWidget());
            if (!dialog) {
                ADD_FAILURE() << "no options dialog";
                return;
            }
            act(*dialog);
        });
        return runOptionsDialog(nullptr);
    }
};

// Hits the button 6 pixels from its left edge at half its height: one 24 pixels high is pressed at
// (6, 12).
void click(QAbstractButton* b) { QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2)); }

} // namespace

TEST_F(OptionsTest, FormHoldsStoredValuesAndOkWritesEveryKey)
{
    app->settings().setValue("PenAlpha", 0.05);
    app->settings().setValue("InitZoom", true);
    app->settings().setValue("showHints", "left");
    app->settings().setValue("Topbar/LockPanel", false);
    app->settings().setValue("MixmapLumidor/Option/PreviewSize", 650);
    {
        // Built directly instead of through run(), so the form can be read without a modal loop.
        // The block destroys this dialog before run() opens the next one.
        OptionsUI dialog;
        auto& f = dialog.form();
        EXPECT_EQ(dialog.objectName(), QStringLiteral("OptionsUIClass"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Preferences"));
        EXPECT_TRUE(f.btnZoom100->isChecked());
        EXPECT_EQ(f.previewSize->value(), 650);
        EXPECT_TRUE(f.previewSize->text().startsWith(QStringLiteral("Preview window size")));
        EXPECT_EQ(f.sliderOpacity->value(), 20); // 0.05 shown limited
        EXPECT_EQ(f.spinBoxOpacity->value(), 20);
        EXPECT_FALSE(f.chkLockTopPanel->isChecked());
        EXPECT_EQ(f.hintsCombo->currentData().toString(), QStringLiteral("left"));
        EXPECT_EQ(f.hintsCombo->count(), 3);
        EXPECT_EQ(f.btnOk->isDefault(), true);
        // A child widget reports itself invisible until its window is shown, so the two hidden
        // rows can be checked only after this call.
        dialog.show();
        EXPECT_FALSE(f.widgetOpacity->isVisible());
        EXPECT_FALSE(f.widgetRecent->isVisible());
        EXPECT_GE(f.langCombo->minimumWidth(), 130);
    }

    // OK without a change writes every key back; the opacity limited.
    auto r = run([](OptionsUI& d) { click(d.form().btnOk); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->lockChanged);
    // The form raised the stored 0.05 to 20 percent when it opened, and OK writes what the form
    // shows: 20 / 100 = 0.2.
    EXPECT_DOUBLE_EQ(stored("PenAlpha").toDouble(), 0.2);
    EXPECT_EQ(stored("InitZoom").toBool(), true);
    EXPECT_EQ(stored("showHints").toString(), QStringLiteral("left"));
    EXPECT_EQ(stored("MixmapLumidor/Option/PreviewSize").toInt(), 650);
    // The test did not store these two keys, so their presence shows that OK also writes settings
    // the user left alone.
    EXPECT_TRUE(stored("Style").isValid());
    EXPECT_TRUE(stored("UIScale").isValid());
    EXPECT_EQ(r->after.hintsPosition, 1);
    EXPECT_DOUBLE_EQ(r->after.penAlpha, 0.2);
    // Once the theme is stored, OK without a change asks for no refresh.
    r = run([](OptionsUI& d) { click(d.form().btnOk); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->themeChanged);
    EXPECT_FALSE(r->lockChanged);

    // Default then OK: the defaults, and the lock change is reported.
    r = run([](OptionsUI& d) {
        click(d.form().btnReset);
        EXPECT_EQ(d.form().spinBoxOpacity->value(), 60);
        click(d.form().btnOk);
    });
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(stored("PenAlpha").toDouble(), 0.6);
    EXPECT_EQ(stored("InitZoom").toBool(), false);
    EXPECT_EQ(stored("showHints").toString(), QStringLiteral("right"));
    EXPECT_EQ(stored("MixmapLumidor/Option/PreviewSize").toInt(), 500);
    EXPECT_EQ(stored("Topbar/LockPanel").toBool(), true);
    EXPECT_EQ(stored("UIScale").toDouble(), 0.0);
    EXPECT_EQ(stored("Style").toString(), Style::defaultStyleName());
    // The lock was stored as false at the top and the default is true, so Default followed by OK
    // counts as a change.
    EXPECT_TRUE(r->lockChanged);
    EXPECT_EQ(r->after.hintsPosition, 0);
    EXPECT_EQ(r->after.previewSize, 500);
}

TEST_F(OptionsTest, CancelWritesNothingAndDefaultLeavesLanguage)
{
    app->settings().setValue("PenAlpha", 0.05);
    const QString language = app->currentLanguage();
    const auto r = run([](OptionsUI& d) {
        auto& f = d.form();
        // Taken before Default is clicked, since the language is the one choice here that must
        // keep its index.
        const int lang = f.langCombo->currentIndex();
        // Moves these fields off their defaults first, so that Default has something to put back:
        // "hide" returns to "right" and 800 to 500.
        f.hintsCombo->setCurrentIndex(2);
        f.previewSize->setValue(800);
        click(f.btnReset);
        EXPECT_EQ(f.langCombo->currentIndex(), lang);
        EXPECT_EQ(f.hintsCombo->currentData().toString(), QStringLiteral("right"));
        EXPECT_EQ(f.previewSize->value(), 500);
        EXPECT_TRUE(f.btnZoomFit->isChecked());
        EXPECT_EQ(f.scaleCombo->currentIndex(), 0);
        click(f.btnCancel);
    });
    EXPECT_FALSE(r);
    // The form would show this value as 20 percent, so 0.05 here proves that the limited value was
    // not written on Cancel.
    EXPECT_DOUBLE_EQ(stored("PenAlpha").toDouble(), 0.05);
    for (const char* key :
         {"Style", "UIScale", "InitZoom", "showHints", "Topbar/LockPanel", "MixmapLumidor/Option/PreviewSize"})
        EXPECT_FALSE(stored(key).isValid()) << key;
    EXPECT_EQ(app->currentLanguage(), language);
}

TEST_F(OptionsTest, HintChoicesAndPreviewSizeReachTheSnapshot)
{
    struct Case {
        int item;
        const char* data;
        int position;
    } cases[] = {{0, "right", 0}, {1, "left", 1}, {2, "hide", 2}};
    for (const Case& c : cases) {
        const auto r = run([&c](OptionsUI& d) {
            d.form().hintsCombo->setCurrentIndex(c.item);
            d.form().previewSize->setValue(800);
            click(d.form().btnOk);
        });
        ASSERT_TRUE(r);
        EXPECT_EQ(stored("showHints").toString(), QLatin1String(c.data));
        EXPECT_EQ(r->after.hintsPosition, c.position);
        EXPECT_EQ(r->after.previewSize, 800);
    }
    // A stored text of another case hides the hints.
    app->settings().setValue("showHints", "Right");
    // Reads the settings without a dialog. The text matches neither "right" nor "left" exactly, so
    // the position is 2, the same as for "hide".
    EXPECT_EQ(OptionsSnapshot::read().hintsPosition, 2);
}

TEST_F(OptionsTest, ScreenshotsAtThreeScales)
{
    // Declared outside the loop so that one object receives the shots of all three scales.
    ScaledShots sizes;
    for (const double scale : {1.0, 1.5, 2.0}) {
        // The style is applied before the dialog is constructed, so the dialog is built and laid
        // out at this scale.
        Style::applyStyle(Style::createStyle(QStringLiteral("ModernDarkShadow")), scale);
        OptionsUI dialog;
        dialog.show();
        // The geometry checks below need the final layout, which is not settled before the window
        // is on the display.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        QTest::qWait(30);
        auto& f = dialog.form();
        // Every row is whole: buttons and combos inside the dialog, below each other.
        EXPECT_LT(f.langCombo->geometry().bottom(), f.scaleCombo->geometry().top());
        // The button's corner is in its own coordinates and has to be mapped to the dialog before
        // the two can be compared.
        EXPECT_TRUE(dialog.rect().contains(f.btnCancel->mapTo(&dialog, f.btnCancel->rect().bottomRight())));
        EXPECT_GE(f.btnOk->width(), f.btnOk->sizeHint().width());
        EXPECT_TRUE(
            sizes.shoot(&dialog, QStringLiteral("options"), scale, shotPath(QStringLiteral("options"), scale)));
    }
}

TEST_F(OptionsTest, ThemeIsReappliedOnlyWhenItChanged)
{
    // The settings start without a theme, so this first OK stores one. The style pointer is taken
    // after it, as this run may itself install a style.
    run([](OptionsUI& d) { click(d.form().btnOk); });
    QStyle* before = QApplication::style();
    run([](OptionsUI& d) { click(d.form().btnOk); });
    EXPECT_EQ(QApplication::style(), before); // nothing changed: the installed style stays

    QString chosen;
    const auto r = run([&chosen](OptionsUI& d) {
        QComboBox* themes = d.form().styleCombo;
        ASSERT_GT(themes->count(), 1);
        // Steps to the next theme and wraps at the end: with three themes, index 2 gives (2 + 1) %
        // 3 = 0. With a single theme the index would not move, hence the check above.
        themes->setCurrentIndex((themes->currentIndex() + 1) % themes->count());
        chosen = themes->currentData().toString();
        click(d.form().btnOk);
    });
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->themeChanged);
    EXPECT_NE(QApplication::style(), before);
    EXPECT_EQ(QApplication::style()->objectName(), chosen);
    EXPECT_EQ(stored("Style").toString(), chosen);
}
