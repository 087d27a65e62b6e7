// Theme icons (file families, folder fallbacks, reloading on a theme change),
// the application icon, cursors, button marks, and the SVG artwork itself.
#include "StyleTestSupport.h"
#include "gui/ProgressBarStyle.h"
#include "gui/ProgressWindow.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Veltrin::Style;

namespace {

// Every %1 takes the one side argument, so the document and its rectangle have the same size and
// no pixel stays transparent. A side of 24 gives a drawing whose default size is 24 x 24.
QByteArray square(const char* colour, int side = 24)
{
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\"><rect width=\"%1\" "
                          "height=\"%1\" fill=\"%2\"/></svg>")
        .arg(side)
        .arg(QLatin1String(colour))
        .toUtf8();
}

// One pixel is enough to tell which file an icon was made from, because the test drawings are flat
// squares.
QColor centre(const QPixmap& p) { return p.toImage().pixelColor(p.width() / 2, p.height() / 2); }

void writePng(const QString& path, const QColor& colour, int side = 10)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
}

// Each test gets an empty temporary folder, removed with the fixture, in which it builds icon
// families as files sharing a prefix.
class IconTest : public StyleAppTest {
protected:
    void SetUp() override
    {
        // The base runs first, so the test starts from the known theme at scale 1; a failed
        // assertion after it keeps the test body from running.
        StyleAppTest::SetUp();
        ASSERT_TRUE(dir.isValid());
    }
    QString prefix(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir dir;
};

} // namespace

TEST_F(IconTest, ResourcePathsOfRelativeAndAbsoluteNames)
{
    applyStyle(createStyle(QStringLiteral("ModernDarkShadow")), 1.0);
    EXPECT_EQ(resourcePath(QStringLiteral("topbar/run")), ":/Styles/ModernDarkShadow/topbar/run");
    // Names that already say where they are come back untouched: resource paths, absolute paths,
    // paths starting with a variable, network shares and drive letters. So does the empty name.
    // Only relative names are put below the theme's folder.
    for (const char* kept : {":/about/buy", "/usr/share/x", "$HOME/x", "\\\\server\\x", "C:/x", ""})
        EXPECT_EQ(resourcePath(QString::fromLatin1(kept)), QLatin1String(kept));
}

TEST_F(IconTest, SvgFamilyFillsMissingModesAndStates)
{
    // The family has just its normal drawing, so hovered, clicked and checked requests must all
    // come back red.
    writeFile(prefix("plain-normal.svg"), square("#ff0000"));
    MessageCapture capture;
    const QIcon plain = iconByPrefixAbs(prefix("plain"), QSize(24, 24), true);
    ASSERT_FALSE(plain.isNull());
    const QColor red(255, 0, 0);
    EXPECT_EQ(centre(plain.pixmap(24, QIcon::Normal, QIcon::Off)), red);
    EXPECT_EQ(centre(plain.pixmap(24, QIcon::Active, QIcon::Off)), red);
    EXPECT_EQ(centre(plain.pixmap(24, QIcon::Selected, QIcon::Off)), red);
    EXPECT_EQ(centre(plain.pixmap(24, QIcon::Active, QIcon::On)), red);
    // The disabled image is derived rather than loaded: 255 / 4 is about 64, and the tolerance of
    // 2 absorbs rounding.
    EXPECT_NEAR(centre(plain.pixmap(24, QIcon::Disabled, QIcon::Off)).alpha(), 64,
                2); // a quarter of the normal image

    // Three distinct colours show which file answers each request: green for hovered, blue for
    // checked. There is no clicked file and no checked one for hovering, so those two requests
    // have to fall back.
    writeFile(prefix("two-normal.svg"), square("#ff0000"));
    writeFile(prefix("two-normal-hovered.svg"), square("#00ff00"));
    writeFile(prefix("two-checked.svg"), square("#0000ff"));
    const QIcon two = iconByPrefixAbs(prefix("two"), QSize(24, 24), true);
    EXPECT_EQ(centre(two.pixmap(24, QIcon::Selected, QIcon::Off)),
              QColor(0, 255, 0)); // clicked falls back to hovered
    EXPECT_EQ(centre(two.pixmap(24, QIcon::Normal, QIcon::On)), QColor(0, 0, 255));
    EXPECT_EQ(centre(two.pixmap(24, QIcon::Active, QIcon::On)), QColor(0, 0, 255));
    // Absent optional files are normal and must not be reported; the capture has been active since
    // before the first family was loaded.
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join(QLatin1Char('\n')).toStdString();

    writeFile(prefix("broken-normal.svg"), square("#ff0000"));
    // A file that exists but can't be parsed is different from an absent one: the icon still
    // works, with the normal drawing in place of the checked one, and a message names the file.
    writeFile(prefix("broken-checked.svg"), "<svg this is not");
    const QIcon broken = iconByPrefixAbs(prefix("broken"), QSize(24, 24), true);
    EXPECT_EQ(centre(broken.pixmap(24, QIcon::Active, QIcon::On)), red);
    EXPECT_TRUE(capture.contains(QStringLiteral("Style::iconByPrefixAbsSvg('") + prefix("broken-checked.svg")));

    writeFile(prefix("bad-normal.svg"), "<svg nope");
    // The previous family left a message containing the same function name, so without this the
    // last check would pass on the old text.
    capture.clear();
    EXPECT_TRUE(iconByPrefixAbs(prefix("bad"), QSize(), true).isNull());
    EXPECT_TRUE(capture.contains(QStringLiteral("iconByPrefixAbsSvg")));
}

TEST_F(IconTest, PngFamiliesOldAndNewNaming)
{
    // The older naming has a bare name for the normal image and -hover for the hovered one. Both
    // files are 10 x 10, which the size checks below rely on.
    writePng(prefix("old.png"), Qt::red);
    writePng(prefix("old-hover.png"), Qt::green);
    const QIcon old = iconByPrefixAbs(prefix("old"), QSize(24, 24), true);
    EXPECT_EQ(centre(old.pixmap(10, QIcon::Active, QIcon::Off)), QColor(Qt::green));
    EXPECT_EQ(centre(old.pixmap(10, QIcon::Active, QIcon::On)), QColor(Qt::green)); // clicked falls back to hover
    // At scale 1 a PNG keeps its own size whatever was asked.
    EXPECT_EQ(old.availableSizes(), QList<QSize>({QSize(10, 10)}));

    // The newer naming spells out -normal and -checked. No hovered or clicked file is written, so
    // the Selected request falls back to the normal red.
    writePng(prefix("new-normal.png"), Qt::red);
    writePng(prefix("new-checked.png"), Qt::blue);
    const QIcon fresh = iconByPrefixAbs(prefix("new"), QSize(), true);
    EXPECT_EQ(centre(fresh.pixmap(10, QIcon::Normal, QIcon::On)), QColor(Qt::blue));
    EXPECT_EQ(centre(fresh.pixmap(10, QIcon::Selected, QIcon::Off)), QColor(Qt::red));
    EXPECT_TRUE(fresh.availableSizes(QIcon::Disabled, QIcon::Off).isEmpty()); // no faded copy for PNGs

    MessageCapture capture;
    EXPECT_TRUE(iconByPrefixAbs(prefix("missing"), QSize(), true).isNull());
    EXPECT_TRUE(capture.contains(QStringLiteral("Style::iconByPrefixAbs('") + prefix("missing-normal.*")));
    EXPECT_TRUE(iconByPrefixAbs(QString(), QSize(), true).isNull());

    // The scale applies to whichever size is in force: the file's 10 x 10 becomes 20 x 20, while a
    // requested 8 x 6 becomes 16 x 12 and overrides the square shape of the file.
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 2.0);
    EXPECT_EQ(iconByPrefixAbs(prefix("old"), QSize(), true).availableSizes(), QList<QSize>({QSize(20, 20)}));
    EXPECT_EQ(iconByPrefixAbs(prefix("old"), QSize(8, 6), true).availableSizes(), QList<QSize>({QSize(16, 12)}));
}

TEST_F(IconTest, SvgIconsRenderAtTheInterfaceScale)
{
    writeFile(prefix("s-normal.svg"), square("#ff0000"));
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.5);
    const QIcon i = iconByPrefixAbs(prefix("s"), QSize(24, 24), false);
    // The requested 24 x 24 is multiplied by 1.5 and rendered at 36 x 36, with no 24 pixel version
    // kept.
    EXPECT_EQ(i.availableSizes(), QList<QSize>({QSize(36, 36)}));
    QSvgRenderer renderer(prefix("s-normal.svg"));
    EXPECT_EQ(renderSvgPixmap(renderer, QSize(), 1.5).size(), QSize(36, 36));
    // A size with a zero side is empty and counts as not given, so the drawing's own 24 x 24 is
    // doubled; the width of 10 has no effect.
    EXPECT_EQ(renderSvgPixmap(renderer, QSize(10, 0), 2.0).size(), QSize(48, 48));
    EXPECT_EQ(fadedPixmap(QPixmap(4, 4), 0.5).size(), QSize(4, 4));
}

TEST_F(IconTest, ThemeFoldersFallBackInTheirOrder)
{
    // Applies the theme before looking the icon up, since the theme decides which folders are
    // searched. An icon that isn't found gives an invalid colour, which the isValid() check below
    // relies on.
    auto colourUnder = [](const char* theme, const char* name) {
        applyStyle(createStyle(QString::fromLatin1(theme)), 1.0);
        const QIcon i = icon(QString::fromLatin1(name));
        return i.isNull() ? QColor() : centre(i.pixmap(8));
    };
    // The retired name is added by hand to the listed themes: each of them must end its search in
    // the classic folder.
    for (const QString& theme : styleNames() + QStringList{QStringLiteral("VeltrinOldStyle")})
        EXPECT_EQ(colourUnder(qPrintable(theme), "testicons/classic_only"), QColor(0, 0, 0xaa))
            << theme.toStdString();
    EXPECT_EQ(colourUnder("ModernDarkShadow", "testicons/mid_only"), QColor(0, 0xaa, 0));
    EXPECT_EQ(colourUnder("ModernDarkShadow", "testicons/both"), QColor(0xaa, 0, 0)); // DarkStyle before MidStyle
    EXPECT_EQ(colourUnder("MidStyle", "testicons/both"), QColor(0, 0xaa, 0xaa));      // its own folder first
    EXPECT_FALSE(colourUnder("ModernLightShadow", "testicons/mid_only").isValid());
    // Started only now, so the message can't come from the lookups above.
    MessageCapture capture;
    EXPECT_TRUE(icon(QStringLiteral("testicons/nowhere")).isNull());
    EXPECT_TRUE(capture.contains(QStringLiteral("Style::loadIconForEngine('testicons/nowhere') is failed")));
}

TEST_F(IconTest, ComponentIconsOfThePresetSelectorAndHistoryInEveryTheme)
{
    // Named by the preset selector's buttons and the history's checkpoint rows.
    const char* names[] = {"components/add",  "components/delete", "components/cancel",
                           "components/load", "components/save",   "components/checkpoint"};
    for (const QString& theme : styleNames()) {
        applyStyle(createStyle(theme), 1.0);
        // Made anew for each theme after it is applied, so a failure is reported under the theme
        // it belongs to. It ends with the loop's pass, before the next capture begins.
        MessageCapture capture;
        for (const char* name : names) {
            const QIcon i = icon(QString::fromLatin1(name));
            ASSERT_FALSE(i.isNull()) << theme.toStdString() << " " << name;
            // A glyph that stands out from the theme's window colour.
            const QImage image = i.pixmap(16).toImage();
            // Compares grey levels, so the check works for dark and light themes alike. A glyph
            // pixel of grey 60 on a window of 240 gives a contrast of 180; the strongest pixel
            // decides, and nearly transparent edges are ignored.
            const int window = qGray(QApplication::palette().color(QPalette::Window).rgb());
            int contrast = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) > 200)
                        contrast = std::max(contrast, std::abs(qGray(image.pixel(x, y)) - window));
            EXPECT_GT(contrast, 80) << theme.toStdString() << " " << name;
        }
        EXPECT_FALSE(capture.contains(QStringLiteral("is failed"))) << theme.toStdString();
    }
}

TEST_F(IconTest, IconsFollowThemeAndScaleChanges)
{
    // This one icon object is kept across the theme change below. It has to pick up the new
    // drawing and scale by itself, without being looked up again.
    const QIcon back = icon(QStringLiteral("std/arrow_back"));
    ASSERT_FALSE(back.isNull());
    // Asking for far more than the icon has returns its own size, 16 at scale 1 and 32 after the
    // change to scale 2.
    EXPECT_EQ(back.actualSize(QSize(512, 512)), QSize(16, 16));
    // Finds the lowest grey among the nearly opaque pixels; starting from 255, it returns 255 when
    // there are none.
    auto darkestAlpha = [](const QIcon& i, int side) {
        const QImage image = i.pixmap(side).toImage();
        int best = 255;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y).alpha() > 200)
                    best = std::min(best, qGray(image.pixel(x, y)));
        return best;
    };
    EXPECT_LT(darkestAlpha(back, 16), 100); // dark glyph of the light theme
    applyStyle(createStyle(QStringLiteral("DarkStyle")), 2.0);
    EXPECT_EQ(back.actualSize(QSize(512, 512)), QSize(32, 32));
    EXPECT_GT(darkestAlpha(back, 32), 150); // the dark theme's light glyph
    QToolButton button;
    setButtonIcon(&button, QStringLiteral("std/view_list"), QStringLiteral("ToolButton"), QSize(0, 0));
    EXPECT_EQ(button.property("veltrinShape").toString(), "ToolButton");
    EXPECT_EQ(button.property("veltrinIcon").toString(), "std/view_list");
    // A size of 0 x 0 means none was chosen, so no property is stored, and the button ends up with
    // the icon's own size at the current scale: 16 * 2 = 32.
    EXPECT_FALSE(button.property("veltrinIconSize").isValid());
    setButtonShape(&button, "ToolType");
    EXPECT_EQ(button.property("veltrinShape").toString(), "ToolType");
    EXPECT_EQ(button.iconSize(), QSize(32, 32));
    setButtonIcon(&button, QStringLiteral("std/view_list"), QStringLiteral("None"), QSize(20, 20));
    // The chosen size is stored as given, not multiplied by the current scale of 2.
    EXPECT_EQ(button.property("veltrinIconSize").toSize(), QSize(20, 20));
}

TEST_F(IconTest, ApplicationIconPixmaps)
{
    QIcon appIcon;
    for (int side : {16, 24, 32, 48, 64, 96, 128, 256, 512})
        appIcon.addFile(QStringLiteral(":/appicon/Resources/Lumidor_%1x%1.png").arg(side), QSize(side, side));
    // addFile() reports no failure, so the icon is checked before the comparisons that depend on
    // it.
    ASSERT_FALSE(appIcon.pixmap(16).isNull());
    QApplication::setWindowIcon(appIcon);
    const QPixmap hundred = appIconPixmap(100, false);
    EXPECT_EQ(hundred.width(), 100);
    // There is no 100 pixel file, so the next larger one, 128, is reduced smoothly. Comparing
    // whole images shows that the source was not a smaller file enlarged.
    EXPECT_EQ(hundred.toImage(), appIcon.pixmap(128).scaledToWidth(100, Qt::SmoothTransformation).toImage());
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.5);
    // With scaling asked for, 32 * 1.5 = 48 matches a file exactly and must be used without
    // resampling.
    EXPECT_EQ(appIconPixmap(32, true).toImage(), appIcon.pixmap(48).toImage());
    // Above the largest file, 512, the image is enlarged so that the requested width still holds.
    EXPECT_EQ(appIconPixmap(600, false).width(), 600);
    EXPECT_TRUE(appIconPixmap(0, false).isNull());
    // The window icon belongs to the application shared by all tests, so it is removed again,
    // which also sets up the check without an icon.
    QApplication::setWindowIcon(QIcon());
    EXPECT_TRUE(appIconPixmap(32, false).isNull());
}

TEST_F(IconTest, CursorsFromTheSharedFolder)
{
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 2.0);
    const QCursor slider = cursor("slider_cursor.svg", 18, 6);
    EXPECT_EQ(slider.shape(), Qt::BitmapCursor);
    EXPECT_EQ(slider.pixmap().size(), QSize(72, 26));
    // The hot spot is returned as it was passed in, although the pixmap is rendered at scale 2.
    EXPECT_EQ(slider.hotSpot(), QPoint(18, 6));
    // An explicit size is final: 20 x 20 stays 20 x 20 at scale 2.
    EXPECT_EQ(cursor("move_cursor.svg", -1, -1, QSize(20, 20)).pixmap().size(), QSize(20, 20));
    EXPECT_EQ(cursor("EyeDrop_32x32.png", 2, 15).pixmap().size(), QSize(64, 64));
    // A missing file gives the ordinary arrow instead of an empty cursor. That is why the loop
    // below can use the bitmap shape as proof that each drawing was found.
    EXPECT_EQ(cursor("no_such_cursor.svg").shape(), Qt::ArrowCursor);
    const char* const names[] = {"split_hor_cursor.svg",      "split_ver_cursor.svg",     "split_hor_copy_cursor.svg",
                                 "split_ver_copy_cursor.svg", "size_hor_cursor.svg",      "size_ver_cursor.svg",
                                 "size_hor_copy_cursor.svg",  "size_ver_copy_cursor.svg", "move_cursor.svg",
                                 "move_pivot_cursor.svg",     "copy_cursor.svg",          "rotate_cursor.svg",
                                 "copy_rotate_cursor.svg",    "slider_cursor.svg"};
    for (const char* name : names)
        EXPECT_EQ(cursor(name).shape(), Qt::BitmapCursor) << name;
}

// Bitmaps that a theme draws exist at 2x or are drawn from vectors: every
// raster in the theme bundle has its drawing (or a 2x copy) beside it, and
// at scale 2 the skins, the cursors and the progress pieces are drawn again
// from it, not enlarged from the 1x pixels.
TEST_F(IconTest, BitmapsAThemeDrawsComeFromDrawingsAtEveryScale)
{
    // Drawn unscaled: the tool-bar grips, recoloured pixel patterns tiled as they are.
    const auto unscaled = [](const QString& path) { return path.contains(QLatin1String("toolbar-handle")); };
    int rasters = 0;
    for (const char* root : {":/Styles", ":/OldStyle", ":/cursors", ":/png"}) {
        QDirIterator it(QString::fromLatin1(root), {QStringLiteral("*.png")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // The @2x files are the companions being looked for, so they need none of their own.
            if (unscaled(path) || path.endsWith(QLatin1String("@2x.png")))
                continue;
            ++rasters;
            // Cuts the 4 characters of ".png", leaving the stem that the drawing and the 2x copy
            // share.
            const QString stem = path.left(path.size() - 4);
            EXPECT_TRUE(QFile::exists(stem + QLatin1String(".svg")) || QFile::exists(stem + QLatin1String("@2x.png")))
                << path.toStdString();
        }
    }
    // Without this, resource folders that were not registered would make the loop pass without
    // looking at a file.
    EXPECT_GT(rasters, 0);

    // QImage comparison also takes the pixel format into account, so both sides are brought to the
    // same one first.
    const auto pixels = [](const QPixmap& p) {
        return p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // Builds the expected image: the SVG beside the PNG, rendered at the PNG's size times the
    // scale. An enlarged copy of the 1x pixels would differ from it.
    const auto drawing = [&](const QString& png, double scale) {
        QSvgRenderer renderer(png.left(png.size() - 4) + QLatin1String(".svg"));
        return pixels(renderSvgPixmap(renderer, QPixmap(png).size(), scale));
    };
    const char* const skins[] = {
        ":/Styles/VeltrinStyle/skin/statusbar-resizeico.png",
        ":/Styles/DarkStyle/skin/statusbar-resizeico-hover.png",
        ":/Styles/ModernGray/skin/progress_bar_left.png",
        ":/Styles/ModernStyle/skin/progress_bar_bar.png",
        ":/OldStyle/skin/progress_bar_no_bar.png",
        ":/png/Resources/workbar.png",
    };
    // The fractional scale is included because doubling alone could be served by a 2x raster.
    for (double scale : {1.5, 2.0}) {
        applyStyle(createStyle(QStringLiteral("VeltrinStyle")), scale);
        for (const char* name : skins) {
            const QString path = QString::fromLatin1(name);
            QPixmap loaded;
            ASSERT_TRUE(loadScaledPixmap(loaded, path)) << name;
            EXPECT_EQ(pixels(loaded), drawing(path, scale)) << name << " " << scale;
        }
        EXPECT_EQ(pixels(cursor("EyeDrop_32x32.png", 2, 15).pixmap()),
                  drawing(QStringLiteral(":/cursors/EyeDrop_32x32.png"), scale));
    }
    // What the theme paints: the size grip at 200 % is the drawing, and the
    // progress pieces grow with the scale.
    applyStyle(createStyle(QStringLiteral("DarkStyle")), 2.0);
    QStyleOption option;
    option.rect = QRect(0, 0, 64, 64);
    option.state = QStyle::State_Enabled;
    option.palette = QApplication::palette();
    // Has the same 64 x 64 size as the option's rectangle, so painted positions can be compared
    // directly.
    QImage painted = blankImage(64, 64);
    {
        QPainter p(&painted);
        QApplication::style()->drawControl(QStyle::CE_SizeGrip, &option, &p);
    }
    const QImage grip = drawing(QStringLiteral(":/Styles/DarkStyle/skin/statusbar-resizeico.png"), 2.0);
    // The grip is painted 5 rows higher than its drawing, with those rows cut off: row 0 of the
    // painted image equals row 5 of the drawing. Both copies are therefore 5 rows shorter than the
    // drawing.
    EXPECT_EQ(painted.copy(0, 0, grip.width(), grip.height() - 5), grip.copy(0, 5, grip.width(), grip.height() - 5));
    VNProgressBarStyle bars;
    // QPixmap loads the file at its 1x size, so the factor 2 is the interface scale.
    EXPECT_EQ(bars.sizeFromContents(QStyle::CT_ProgressBar, nullptr, QSize(10, 10)).height(),
              2 * QPixmap(QStringLiteral(":/Styles/DarkStyle/skin/progress_bar_no_bar.png")).height());
}

// The progress window takes its skins from the theme folder and its icon at the interface scale.
TEST_F(IconTest, ProgressWindowSkinsAndIcon)
{
    QIcon appIcon;
    for (int side : {16, 24, 32, 48, 64, 96, 128, 256, 512})
        appIcon.addFile(QStringLiteral(":/appicon/Resources/Lumidor_%1x%1.png").arg(side), QSize(side, side));
    QApplication::setWindowIcon(appIcon);
    for (const char* theme : {"VeltrinStyle", "ModernDarkShadow", "ModernLightShadow"}) {
        // The theme and scale are set before the bar style and the window are created, so both are
        // built under them.
        applyStyle(createStyle(QString::fromLatin1(theme)), 1.5);
        VNProgressBarStyle bars;
        // The content height of 10 passed in doesn't decide the result: every theme here gives 30,
        // which is 20 at scale 1.5.
        EXPECT_EQ(bars.sizeFromContents(QStyle::CT_ProgressBar, nullptr, QSize(10, 10)).height(), 30) << theme;
        VeltrinProgressWindow window(QStringLiteral("Working..."), QStringLiteral("Title"), 0, 100);
        const QLabel* label = window.findChild<QLabel*>(QStringLiteral("appIcon"));
        ASSERT_NE(label, nullptr);
        // 48 is 32 at scale 1.5 and one of the sizes added above.
        EXPECT_EQ(label->pixmap()->width(), 48) << theme;
    }
    // Removed again because the application, and with it the window icon, outlives this test.
    QApplication::setWindowIcon(QIcon());
}
