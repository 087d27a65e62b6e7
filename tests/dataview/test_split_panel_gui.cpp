// The split panel of the view bar over a real image window and the product's
// application object: its stored keys (first start, unreadable values, -1 for
// nothing checked), the menus opened by left and right clicks, the entries
// driving the window and following its signals, the swap button, the colour
// dialog cancelled and accepted, the custom entry's context menu, theme and
// language changes, and screenshots of the bar and its menus at interface
// scales 1 and 2 (build/dataview-screens/).
#include "AppFixture.h"
#include "cmm/ColorExchange.h"
#include "dataview/ImageWindow.h"
#include "gpu/FastViewport.h"
#include "gui/ColorDialog.h"
#include "dataview/SplitPanel.h"
#include "style/StyleServices.h"

#include <QButtonGroup>
#include <QDir>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using namespace Veltrin;
using Veltrin::GUI::SplitPanel;

namespace {

QString keyOf(const char* key) { return QString::fromLatin1(key); }

// Runs act on the next popup menu or modal dialog once it is shown (for exec() calls).
void whenShown(std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    // Arm this before the click that opens the widget: exec() blocks the caller, but its nested
    // event loop still delivers the timer's ticks. The timer has no parent and removes itself once
    // find() returns a visible widget.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, find, act] {
        QWidget* w = find();
        if (!w || !w->isVisible())
            return;
        // deleteLater() takes effect only when control is back in an event loop, so the explicit
        // stop keeps another tick from scheduling act a second time.
        poll->stop();
        poll->deleteLater();
        // The 30 ms let the widget finish showing before act touches it. With w as the context
        // object, Qt drops the call if w is destroyed in the meantime.
        QTimer::singleShot(30, w, [w, act] { act(w); });
    });
    poll->start(10);
}

void whenPopup(std::function<void(QWidget*)> act)
{
    whenShown([] { return QApplication::activePopupWidget(); }, std::move(act));
}

void whenModal(std::function<void(QWidget*)> act)
{
    whenShown([] { return QApplication::activeModalWidget(); }, std::move(act));
}

QImage iconImage(const QIcon& icon, QIcon::State state = QIcon::Off)
{
    // Renders the icon at the largest size it offers within 64 x 64, so two icons can be compared
    // pixel by pixel. Two null icons would also compare equal, which is why the first test checks
    // isNull() separately.
    return icon.pixmap(icon.actualSize(QSize(64, 64)), QIcon::Normal, state).toImage();
}

// Builds a fresh panel, bar and image window for each test around one application object shared by
// the whole suite. SetUp() stops after init(); a test that depends on stored values calls
// loadSettings() itself, so it can write the keys first.
class SplitPanelGUI : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The sandbox comes first so the two presets land there and not in the user's own
        // settings, and both precede create() so the application starts with them in place.
        VeltrinTest::pointSettingsAtSandbox();
        VeltrinTest::presetSetting(false, QStringLiteral("NoInternet"), true);
        VeltrinTest::presetSetting(false, QStringLiteral("LangNo"), QStringLiteral("en"));
        // The application is created in a static, suitably aligned buffer, so its memory outlives
        // every test. The null check on app keeps a repeated run of the suite from creating it
        // twice in the same storage.
        alignas(VeltrinApplication) static unsigned char storage[sizeof(VeltrinApplication)];
        if (!app)
            app = VeltrinApplication::create(storage);
    }
    void SetUp() override
    {
        // Theme and language belong to the process, and other tests here change both, so each test
        // puts them back before it builds widgets.
        Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
        app->switchLanguage(QStringLiteral("en"));
        // Without these four keys loadSettings() sees a first start; values saved by an earlier
        // test would otherwise leak in.
        SettingsGroupRW top = app->settings();
        for (const char* key : {"splitModeNum", "splitSwapped", "splitColored", "splitCustomColor"})
            top.remove(keyOf(key));
        host = std::make_unique<QWidget>();
        // Adding bar and window to this layout makes them children of host, which then owns and
        // deletes them.
        auto* column = new QVBoxLayout(host.get());
        bar = new QWidget;
        new QHBoxLayout(bar);
        column->addWidget(bar);
        window = new DataView::ImageWindow;
        window->setMinimumSize(400, 300);
        column->addWidget(window, 1);
        host->resize(520, 420);
        host->show();
        // Simulated mouse clicks need a window that is really on screen. A failed assertion in
        // SetUp() also skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        panel.init(bar, window, QString());
    }
    // Deletes bar and window along with host, while panel lives on until the fixture itself is
    // destroyed. The raw pointers below are invalid from here on.
    void TearDown() override { host.reset(); }

    // Reads the master viewport only; tests that have a split check the slave viewport separately.
    QColor Background() const { return window->GetMasterViewport()->BackgroundColor(); }
    QVariant Stored(const char* key) { return app->settings().value(keyOf(key), QVariant()); }
    void Store(const char* key, const QVariant& value) { app->settings().setValue(keyOf(key), value); }
    bool ShowsIconOf(QToolButton* button, QToolButton* entry) const
    {
        // Compares the unchecked look of both icons, so a checked entry still matches the bar
        // button.
        return iconImage(button->icon()) == iconImage(entry->icon());
    }
    // Clicks a button as the user would; an entry of a closed menu through its click().
    static void Click(QToolButton* button, Qt::MouseButton which = Qt::LeftButton)
    {
        // A hidden button cannot take a real left click, so click() stands in for it. A right
        // click has no such substitute and goes out as a mouse event even when the entry's menu is
        // closed.
        if (which == Qt::LeftButton && !button->isVisible())
            button->click();
        else
            QTest::mouseClick(button, which, Qt::NoModifier, button->rect().center());
    }
    static bool WaitHidden(QWidget* w)
    {
        // Keeps processing events while it waits, for at most 3 seconds, and returns true at once
        // if the widget is already hidden.
        return QTest::qWaitFor([w] { return !w->isVisible(); }, 3000);
    }

    static VeltrinApplication* app;
    std::unique_ptr<QWidget> host;
    QWidget* bar = nullptr;
    DataView::ImageWindow* window = nullptr;
    SplitPanel panel;
};

VeltrinApplication* SplitPanelGUI::app = nullptr;

} // namespace

TEST_F(SplitPanelGUI, FirstStartDefaultsAndTheKeysWritten)
{
    panel.loadSettings();
    EXPECT_EQ(window->GetSplitMode(), 1);
    EXPECT_FALSE(window->IsSplitSwapped());
    // Stored and reported numbers count from one while the entry enums count from zero: Tabs is
    // entry 0 and number 1. Backgrounds run White 1, Gray 2, Black 3, Custom 4.
    EXPECT_EQ(panel.checkedModeNumber(), 1);
    EXPECT_EQ(panel.checkedBackgroundNumber(), 2);
    EXPECT_EQ(panel.customColor(), QColor(28, 12, 88));
    EXPECT_EQ(Background(), panel.grayColor());
    EXPECT_TRUE(ShowsIconOf(panel.modeButton(), panel.modeEntry(SplitPanel::Tabs)));
    EXPECT_TRUE(ShowsIconOf(panel.backgroundButton(), panel.backgroundEntry(SplitPanel::Gray)));
    EXPECT_EQ(panel.modeButton()->toolTip(), QStringLiteral("To set a tab mode or anything split mode"));
    EXPECT_EQ(panel.swapButton()->toolTip(), QStringLiteral("To swap views in split mode"));
    EXPECT_EQ(panel.backgroundButton()->toolTip(), QStringLiteral("To set a color of view background"));
    // Every entry has its theme artwork, with a checked look of its own.
    for (int i = 0; i < SplitPanel::ModeCount; ++i) {
        const QIcon icon = panel.modeEntry(i)->icon();
        ASSERT_FALSE(icon.isNull()) << i;
        // QIcon::On is the state a checked button draws; equal images would leave the user unable
        // to see which mode is active.
        EXPECT_NE(iconImage(icon, QIcon::On), iconImage(icon, QIcon::Off)) << i;
    }
    for (int i = 0; i < SplitPanel::BackgroundCount; ++i)
        EXPECT_FALSE(panel.backgroundEntry(i)->icon().isNull()) << i;
    EXPECT_FALSE(panel.swapButton()->icon().isNull());

    // Saving untouched defaults must still write all four keys.
    panel.saveSettings();
    EXPECT_EQ(Stored("splitModeNum").toInt(), 1);
    EXPECT_EQ(Stored("splitSwapped").toBool(), false);
    EXPECT_EQ(Stored("splitColored").toInt(), 2);
    // The colour is stored as one ARGB number: 28, 12, 88 are hex 1c, 0c, 58 behind an opaque ff.
    // That exceeds the range of a signed int, hence toUInt().
    EXPECT_EQ(Stored("splitCustomColor").toUInt(), 0xff1c0c58u);
}

TEST_F(SplitPanelGUI, StoredValuesAndUnreadableOnes)
{
    // The first four fields are what gets stored, the rest what must come out. A wantDir of -1
    // means the direction is not checked, as for the rows that end in tabs.
    struct Case {
        QVariant mode, swapped, colored, custom;
        int wantMode, wantDir, wantEntry, wantBackground;
        bool wantSwapped;
        QColor wantColour;
    };
    const QColor custom = QColor::fromRgba(0xff30a050);
    // Numbers 2 and 3 are the vertical entries (direction 0), 4 and 5 the horizontal ones
    // (direction 1); so 4 gives mode 2, direction 1. An out-of-range or unreadable mode becomes
    // tabs. An unreadable background becomes white, not the gray of a first start, which applies
    // when the key is absent.
    const Case cases[] = {
        {4, true, 3, QVariant(), 2, 1, SplitPanel::Horizontal1, SplitPanel::Black, true, Qt::black},
        {3, false, 4, uint(custom.rgba()), 3, 0, SplitPanel::Vertical2, SplitPanel::Custom, false, custom},
        {7, false, 9, QVariant(), 1, -1, SplitPanel::Tabs, SplitPanel::White, false, Qt::white},
        {0, false, 1, QVariant(), 1, -1, SplitPanel::Tabs, SplitPanel::White, false, Qt::white},
        {QStringLiteral("five"), false, QStringLiteral("grey"), QStringLiteral("red"), 1, -1, SplitPanel::Tabs,
         SplitPanel::White, false, Qt::white},
        {5, false, 2, QVariant(), 3, 1, SplitPanel::Horizontal2, SplitPanel::Gray, false, panel.grayColor()},
    };
    int row = 0;
    for (const Case& c : cases) {
        Store("splitModeNum", c.mode);
        Store("splitSwapped", c.swapped);
        Store("splitColored", c.colored);
        // An invalid QVariant in the table stands for a missing key. It has to be removed, because
        // an earlier row may have stored a colour.
        if (c.custom.isValid())
            Store("splitCustomColor", c.custom);
        else
            app->settings().remove(QStringLiteral("splitCustomColor"));
        // The same panel is loaded again for every row, so a value left over from the row before
        // would show up as a failure.
        panel.loadSettings();
        EXPECT_EQ(window->GetSplitMode(), c.wantMode) << row;
        if (c.wantDir >= 0) {
            EXPECT_EQ(window->GetSplitDirection(), c.wantDir) << row;
        }
        EXPECT_EQ(window->IsSplitSwapped(), c.wantSwapped) << row;
        EXPECT_TRUE(panel.modeEntry(c.wantEntry)->isChecked()) << row;
        EXPECT_TRUE(panel.backgroundEntry(c.wantBackground)->isChecked()) << row;
        EXPECT_EQ(Background(), c.wantColour) << row;
        if (window->GetSlaveViewport()) {
            EXPECT_EQ(window->GetSlaveViewport()->BackgroundColor(), c.wantColour) << row;
        }
        EXPECT_TRUE(ShowsIconOf(panel.modeButton(), panel.modeEntry(c.wantEntry))) << row;
        EXPECT_TRUE(ShowsIconOf(panel.backgroundButton(), panel.backgroundEntry(c.wantBackground))) << row;
        ++row;
    }
    // The custom colour fills the custom entry and, when chosen, the bar's button.
    EXPECT_EQ(panel.customColor(), QColor(28, 12, 88));
    EXPECT_EQ(panel.backgroundEntry(SplitPanel::Custom)->palette().color(QPalette::Button), QColor(28, 12, 88));
}

TEST_F(SplitPanelGUI, EntriesDriveTheWindowAndFollowItsSignals)
{
    panel.loadSettings();
    struct Case {
        int entry, mode, dir;
    };
    // The order matters: Tabs is expected to keep direction 1, which the Horizontal1 row before it
    // has set. Moving that row changes the value to expect.
    for (const Case& c :
         {Case{SplitPanel::Vertical1, 2, 0}, Case{SplitPanel::Horizontal2, 3, 1}, Case{SplitPanel::Horizontal1, 2, 1},
          Case{SplitPanel::Tabs, 1, 1}, Case{SplitPanel::Vertical2, 3, 0}}) {
        Click(panel.modeEntry(c.entry));
        EXPECT_EQ(window->GetSplitMode(), c.mode) << c.entry;
        EXPECT_EQ(window->GetSplitDirection(), c.dir) << c.entry;
        EXPECT_EQ(panel.checkedModeNumber(), c.entry + 1);
        EXPECT_TRUE(ShowsIconOf(panel.modeButton(), panel.modeEntry(c.entry))) << c.entry;
    }
    // Changes made elsewhere: the menu and the bar's button follow.
    window->SetSplitMode(2, 1);
    EXPECT_TRUE(panel.modeEntry(SplitPanel::Horizontal1)->isChecked());
    window->SetSplitMode(2, 0);
    EXPECT_TRUE(panel.modeEntry(SplitPanel::Vertical1)->isChecked());
    EXPECT_TRUE(ShowsIconOf(panel.modeButton(), panel.modeEntry(SplitPanel::Vertical1)));
    // Mode 0 checks the Tabs entry just as mode 1 does. It also leaves the window without a split
    // for the swap check that follows.
    window->SetSplitMode(0, 0);
    EXPECT_TRUE(panel.modeEntry(SplitPanel::Tabs)->isChecked());

    // The swap button does nothing without a split, and toggles with one.
    Click(panel.swapButton());
    EXPECT_FALSE(window->IsSplitSwapped());
    window->SetSplitMode(2, 0);
    Click(panel.swapButton());
    EXPECT_TRUE(window->IsSplitSwapped());
    Click(panel.swapButton());
    EXPECT_FALSE(window->IsSplitSwapped());

    // Custom is left out because choosing it opens a modal dialog. The split set above is still
    // on, so the slave viewport exists and can be read without a null check.
    for (int i : {SplitPanel::White, SplitPanel::Black, SplitPanel::Gray}) {
        Click(panel.backgroundEntry(i));
        EXPECT_EQ(Background(), i == SplitPanel::White   ? QColor(Qt::white)
                                : i == SplitPanel::Black ? QColor(Qt::black)
                                                         : panel.grayColor());
        EXPECT_EQ(window->GetSlaveViewport()->BackgroundColor(), Background());
        EXPECT_TRUE(ShowsIconOf(panel.backgroundButton(), panel.backgroundEntry(i)));
    }
}

TEST_F(SplitPanelGUI, MenusOpenBesideTheButtonOnEitherClick)
{
    panel.loadSettings();
    // The bar lays its buttons out again once they have icons.
    QTest::qWait(20);
    for (Qt::MouseButton which : {Qt::LeftButton, Qt::RightButton}) {
        QPoint shownAt, wanted;
        bool wasModeMenu = false;
        whenPopup([&](QWidget* popup) {
            shownAt = popup->pos();
            // Just right of the button's right edge, level with its top.
            QToolButton* b = panel.modeButton();
            // Measured while the menu is open, because the button can move when the bar is laid
            // out. A button 24 pixels wide covers columns 0 to 23, so the menu starts at 25.
            wanted = b->mapToGlobal(QPoint(b->width() + 1, 0));
            wasModeMenu = popup == panel.modeMenu();
            // Choose the continuous top/bottom split inside the open menu.
            QToolButton* entry = panel.modeEntry(SplitPanel::Horizontal1);
            // This one click must both choose the split and close the menu; the code below waits
            // for the menu to hide before it looks at the results.
            QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
        });
        Click(panel.modeButton(), which);
        EXPECT_TRUE(WaitHidden(panel.modeMenu()));
        EXPECT_TRUE(wasModeMenu) << which;
        EXPECT_EQ(shownAt, wanted) << which;
        EXPECT_EQ(window->GetSplitMode(), 2);
        EXPECT_EQ(window->GetSplitDirection(), 1);
        // Back to tabs, so the right-click pass has to produce mode 2, direction 1 by itself
        // instead of inheriting it.
        window->SetSplitMode(1, 0);
    }
    whenPopup([&](QWidget* popup) {
        EXPECT_EQ(popup, panel.backgroundMenu());
        QToolButton* entry = panel.backgroundEntry(SplitPanel::Black);
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    });
    Click(panel.backgroundButton(), Qt::RightButton);
    EXPECT_TRUE(WaitHidden(panel.backgroundMenu()));
    EXPECT_EQ(Background(), QColor(Qt::black));
}

TEST_F(SplitPanelGUI, ColourDialogCancelledAndAccepted)
{
    panel.loadSettings();
    Click(panel.backgroundEntry(SplitPanel::White));
    ASSERT_EQ(Background(), QColor(Qt::white));
    const QPalette before = panel.backgroundButton()->palette();

    // Cancelled: the white background stays, and so does its entry.
    QString title;
    // The handler is armed before the click, since the click does not return until the dialog has
    // closed. That is also why title can be read straight afterwards.
    whenModal([&](QWidget* dialog) {
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    Click(panel.backgroundEntry(SplitPanel::Custom));
    EXPECT_EQ(title, QStringLiteral("Select Color"));
    EXPECT_EQ(Background(), QColor(Qt::white));
    EXPECT_TRUE(panel.backgroundEntry(SplitPanel::White)->isChecked());
    EXPECT_EQ(panel.checkedBackgroundNumber(), 1);
    EXPECT_EQ(panel.backgroundButton()->palette().color(QPalette::Window), before.color(QPalette::Window));
    EXPECT_EQ(panel.customColor(), QColor(28, 12, 88));

    // Accepted: the chosen colour becomes the custom one and the background.
    const QColor chosen(200, 120, 40);
    whenModal([&](QWidget* dialog) {
        auto* d = static_cast<GUI::ColorDialog*>(dialog);
        // The dialog takes its colour as a ColorExchange, so the QColor is converted first.
        d->setCurrentColor(DataStorage::ColorExchange::FromQColor(chosen));
        d->accept();
    });
    Click(panel.backgroundEntry(SplitPanel::Custom));
    EXPECT_EQ(panel.customColor(), chosen);
    EXPECT_EQ(Background(), chosen);
    EXPECT_EQ(panel.backgroundButton()->palette().color(QPalette::Button), chosen);
    // The palette colour alone is not enough: the button must also fill its own background to show
    // it.
    EXPECT_TRUE(panel.backgroundButton()->autoFillBackground());

    // Cancelled over a custom background: none of white, gray and black is checked again.
    whenModal([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    Click(panel.backgroundEntry(SplitPanel::Custom));
    EXPECT_EQ(Background(), chosen);
    EXPECT_EQ(panel.checkedBackgroundNumber(), 4);
    panel.saveSettings();
    EXPECT_EQ(Stored("splitColored").toInt(), 4);
    EXPECT_EQ(Stored("splitCustomColor").toUInt(), uint(chosen.rgba()));
}

TEST_F(SplitPanelGUI, CustomEntryContextMenu)
{
    panel.loadSettings();
    const auto choose = [&](const QString& text) {
        // The text is copied into the handler, which runs later from a timer, while the argument
        // of choose() may be a temporary.
        whenPopup([text](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            QStringList texts;
            for (QAction* a : menu->actions())
                texts << a->text();
            // Checks wording and order together. The labels are English because SetUp() selects
            // that language.
            EXPECT_EQ(texts, QStringList({"Run color dialog", "Set custom color", "Reset to default"}));
            for (QAction* a : menu->actions())
                if (a->text() == text) {
                    // actionGeometry() is in the menu's own coordinates, so its centre can be
                    // clicked directly, as a user would.
                    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(a).center());
                    return;
                }
        });
        Click(panel.backgroundEntry(SplitPanel::Custom), Qt::RightButton);
    };
    choose(QStringLiteral("Set custom color"));
    EXPECT_TRUE(panel.backgroundEntry(SplitPanel::Custom)->isChecked());
    EXPECT_EQ(Background(), QColor(28, 12, 88));

    const QColor other(10, 200, 10);
    // Two handlers wait at once here. An open menu is a popup and not a modal widget, so this one
    // stays idle until the menu entry has brought up the dialog.
    whenModal([&](QWidget* dialog) {
        auto* d = static_cast<GUI::ColorDialog*>(dialog);
        d->setCurrentColor(DataStorage::ColorExchange::FromQColor(other));
        d->accept();
    });
    choose(QStringLiteral("Run color dialog"));
    EXPECT_EQ(Background(), other);

    choose(QStringLiteral("Reset to default"));
    EXPECT_EQ(panel.customColor(), QColor(28, 12, 88));
    // Custom is still the chosen background, so resetting its colour must repaint the view as
    // well.
    EXPECT_EQ(Background(), QColor(28, 12, 88));
}

TEST_F(SplitPanelGUI, NothingCheckedSavesMinusOneAndAThemeChangeRestoresGray)
{
    panel.loadSettings();
    Click(panel.modeEntry(SplitPanel::Vertical2));
    for (QToolButton* b : {panel.modeEntry(SplitPanel::Vertical2), panel.backgroundEntry(SplitPanel::Gray)}) {
        // An exclusive QButtonGroup does not let its checked button be unchecked, so exclusivity
        // is lifted for a moment to reach the state with nothing checked.
        b->group()->setExclusive(false);
        b->setChecked(false);
        b->group()->setExclusive(true);
    }
    panel.saveSettings();
    EXPECT_EQ(Stored("splitModeNum").toInt(), -1);
    EXPECT_EQ(Stored("splitColored").toInt(), -1);

    // The dark theme: the bar's buttons show its artwork; gray is checked again.
    panel.modeEntry(SplitPanel::Horizontal1)->setChecked(true);
    const QImage lightMode = iconImage(panel.modeButton()->icon());
    Style::applyStyle(Style::createStyle(QStringLiteral("DarkStyle")), 1.0);
    QApplication::processEvents();
    EXPECT_TRUE(panel.backgroundEntry(SplitPanel::Gray)->isChecked());
    EXPECT_TRUE(ShowsIconOf(panel.modeButton(), panel.modeEntry(SplitPanel::Horizontal1)));
    EXPECT_TRUE(ShowsIconOf(panel.backgroundButton(), panel.backgroundEntry(SplitPanel::Gray)));
    EXPECT_NE(iconImage(panel.modeButton()->icon()), lightMode);
}

TEST_F(SplitPanelGUI, TooltipsFollowTheLanguage)
{
    const struct {
        const char* code;
        const char* swap;
    } langs[] = {{"de", "Ansichten in der geteilten Ansicht tauschen"},
                 {"fr", "Permuter les vues en vue partagée"},
                 {"es", "Intercambiar las vistas en la vista dividida"},
                 {"it", "Scambia le viste nella vista divisa"},
                 {"pt", "Trocar as vistas na vista dividida"},
                 {"ru", "Поменять виды местами в разделённом виде"},
                 {"jp", "分割表示でビューを入れ替え"},
                 {"en", "To swap views in split mode"}};
    for (const auto& l : langs) {
        // Tooltips are read right after this call with no event processing in between, so they
        // must be up to date when it returns.
        app->switchLanguage(QString::fromLatin1(l.code));
        EXPECT_EQ(panel.swapButton()->toolTip(), QString::fromUtf8(l.swap)) << l.code;
        EXPECT_FALSE(panel.modeButton()->toolTip().isEmpty()) << l.code;
        EXPECT_FALSE(panel.backgroundButton()->toolTip().isEmpty()) << l.code;
    }
}

TEST_F(SplitPanelGUI, ScreenshotsOfTheBarAndMenus)
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/dataview-screens");
    // Creates missing parent directories too, and succeeds if the directory already exists.
    QDir().mkpath(dir);
    // A screen that allows the interface scale 2.
    Style::setScreenSizeOverride(QSize(2560, 1440));
    for (const char* theme : {"VeltrinStyle", "DarkStyle"}) {
        for (double scale : {1.0, 2.0}) {
            Style::applyStyle(Style::createStyle(QString::fromLatin1(theme)), scale);
            QApplication::processEvents();
            // The continuous left/right split over the custom background.
            Store("splitModeNum", 2);
            Store("splitColored", 4);
            panel.loadSettings();
            // Names the file after theme and percentage, for example DarkStyle_200 for scale 2.
            const QString suffix = QStringLiteral("%1_%2").arg(QLatin1String(theme)).arg(int(scale * 100));
            // Stops here if the requested scale was not granted, since the icon sizes and
            // screenshots below would be wrong for their file names.
            ASSERT_EQ(Style::styleScale(), scale);
            const QSize icon = panel.modeButton()->iconSize();
            EXPECT_EQ(icon, QSize(int(16 * scale), int(16 * scale))) << theme << scale;
            EXPECT_TRUE(
                bar->grab().save(dir + QStringLiteral("/split_panel_bar_") + suffix + QStringLiteral(".png")));
            for (QMenu* menu : {panel.modeMenu(), panel.backgroundMenu()}) {
                QImage shot;
                whenPopup([&](QWidget* popup) {
                    // The picture must be taken before close(). A filled shot is also the sign
                    // that the handler has run, and as shot is captured by reference, the wait
                    // below must finish before it goes out of scope.
                    shot = popup->grab().toImage();
                    popup->close();
                });
                Click(menu == panel.modeMenu() ? panel.modeButton() : panel.backgroundButton());
                // On a busy machine the menu may show only after the click has returned:
                // wait for the shot itself, not just for the menu to be hidden.
                EXPECT_TRUE(QTest::qWaitFor([&] { return !shot.isNull(); }, 5000));
                EXPECT_TRUE(WaitHidden(menu));
                ASSERT_FALSE(shot.isNull());
                EXPECT_TRUE(shot.save(dir +
                                      (menu == panel.modeMenu() ? QStringLiteral("/split_panel_modes_")
                                                                : QStringLiteral("/split_panel_backgrounds_")) +
                                      suffix + QStringLiteral(".png")));
            }
        }
    }
    // The screen size override is global and SetUp() does not reset it, so it is undone here
    // together with theme and scale.
    Style::setScreenSizeOverride(QSize());
    Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), 1.0);
}
