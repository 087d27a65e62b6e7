// Modern and shadow painting under Xvfb: the keyboard-focus frame walking a
// form with Tab, state pixels of buttons, fields and bars, the text glow,
// the family's own controls, text contrast in every theme, and the mended
// cases (controls without a widget, separator lists of different lengths,
// thin busy bars).
#include "StyleTestSupport.h"
#include "style/ModernStyles.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmapCache>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

using namespace Veltrin::Style;

namespace {

// The shadow themes share one keyboard-focus colour, so the focus walk runs over this list. Other
// tests name their themes themselves, since they also cover flat ones or need a value per theme.
const char* const kShadow[] = {"ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"};

// Tests call install() first and then paint either real widgets or hand-filled style options into
// an image. Expected colours come from ext(), so most checks compare a pixel with the theme's own
// role rather than with a fixed number.
class ModernPaintingTest : public StyleAppTest {
protected:
    // Makes the theme the application's style at the given scale and reads it back from
    // QApplication. The cast gives null when the style in force is not a ModernStyle, so a caller
    // that uses the result must have asked for a modern theme.
    ModernStyle* install(const char* theme, double scale)
    {
        applyStyle(createStyle(QString::fromLatin1(theme)), scale);
        return qobject_cast<ModernStyle*>(QApplication::style());
    }
    // Reads the colour from the style in force at the moment of the call, so a colour fetched
    // before another install() belongs to the earlier theme. The cast result is used unchecked: a
    // VeltrinStyle must be installed. An invalid QColor is passed as the fallback.
    QColor ext(int role) const
    {
        return qobject_cast<VeltrinStyle*>(QApplication::style())->extendedPalette()->color(role, QColor());
    }
};

QString screenshotDir()
{
    // The macro is pasted to the literal by the preprocessor, so it must itself be a string
    // literal. mkpath makes missing parent folders and accepts a folder that is already there.
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/themes");
    QDir().mkpath(dir);
    return dir;
}

// The largest of the three channel differences, alpha left out. For (0, 116, 214) and (0, 120,
// 211) the differences are 0, 4 and 3, so the distance is 4 and a tolerance of 4 would still
// match.
int channelDistance(const QColor& a, const QColor& b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
}

// Counts the pixels of the area whose distance from the colour is within the tolerance; tolerance
// 0 asks for the exact RGB value.
int countNear(const QImage& image, const QRect& area, const QColor& colour, int tolerance)
{
    int n = 0;
    // Clipping keeps pixelColor inside the image. QRect's right() and bottom() are inclusive,
    // hence the <= in the loops; an area wholly outside gives an empty rectangle and a count of 0.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += channelDistance(image.pixelColor(x, y), colour) <= tolerance;
    return n;
}

// The longest horizontal run of pixels of the colour on a row.
int runOnRow(const QImage& image, int y, int x0, int x1, const QColor& colour, int tolerance)
{
    int best = 0, run = 0;
    for (int x = x0; x <= x1; ++x) {
        // A pixel of another colour sets the run back to 0, so separate stretches are not added
        // up: two matches, a gap and one more match give 2. Nothing is clipped here, so the caller
        // must keep y and x0 to x1 inside the image.
        run = channelDistance(image.pixelColor(x, y), colour) <= tolerance ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// Relative luminance as WCAG defines it: the sRGB channels are made linear and then weighted. The
// weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& c)
{
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

// The WCAG contrast ratio. Taking the lighter colour as the numerator makes the order of the
// arguments irrelevant. Equal colours give 1, and black against white gives 1.05 / 0.05 = 21, the
// highest value.
double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A spin box whose number can be taken away, its arrows left as they are.
class BlankableSpinBox : public QSpinBox {
public:
    // The flag has to be set before the suffix, because setting the suffix makes the spin box ask
    // textFromValue() for its text again. The value itself stays as it was, and there is no way
    // back to showing the number.
    void blank()
    {
        m_blank = true;
        setSuffix(suffix()); // shows the text anew
    }

protected:
    // QSpinBox builds its displayed text through this virtual, so returning an empty string takes
    // the number away without touching value or range.
    QString textFromValue(int value) const override { return m_blank ? QString() : QSpinBox::textFromValue(value); }

private:
    bool m_blank = false;
};

// The ink of a text: the control painted with (`shot`) and without (`bare`)
// its text; the pixels that differ are the text, and each is measured
// against the pixel behind it. The contrast that a quarter of the text's
// pixels reach is the ink's: the glyphs' cores, not their antialiased rims
// (a few stray pixels neither make nor break it).
struct TextInk {
    double contrast = 0;
    int pixels = 0;
    // The colour of the text pixel with the highest contrast against its own background; it stays
    // an invalid QColor when no pixel was counted.
    QColor strongest;
};

// Both images must show the same layout at the same size, since pixels are compared by position.
// The optional predicate narrows the count to chosen points, such as those over a progress bar's
// chunk; without it, each differing pixel of the area counts.
TextInk textInk(const QImage& shot, const QImage& bare, const QRect& area,
                const std::function<bool(const QPoint&)>& counts = {})
{
    std::vector<double> ratios;
    TextInk ink;
    double best = 0;
    const QRect r = area & shot.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = shot.pixelColor(x, y), behind = bare.pixelColor(x, y);
            // An empty std::function tests as false, so the predicate is called only when one was
            // given, and only for pixels that already differ.
            if (c == behind || (counts && !counts(QPoint(x, y))))
                continue;
            const double ratio = contrast(c, behind);
            ratios.push_back(ratio);
            if (ratio > best)
                best = ratio, ink.strongest = c;
        }
    ink.pixels = int(ratios.size());
    // Without this return the index below would point past the end of an empty vector. The caller
    // sees 0 pixels and a contrast of 0, which fails a minimum contrast check.
    if (ratios.empty())
        return ink;
    // nth_element puts in place just the one value that is needed, without a full sort. With 8
    // ratios the index is 6: the ratios at 6 and 7, a quarter of them, are at least as high as the
    // result. A single ratio gives index 0.
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() * 3 / 4, ratios.end());
    ink.contrast = ratios[ratios.size() * 3 / 4];
    return ink;
}

// A minimal dock separator with a fixed line that never calls itself empty. The widget is
// borrowed, not owned, and must outlive the painting, as must the item itself when an option
// points to it.
struct Separator : DockSeparatorItem {
    Separator(QLine l, QWidget* w) : m_line(l), m_widget(w) {}
    QLine line() const override { return m_line; }
    bool isEmpty() const override { return false; }
    QWidget* widget() const override { return m_widget; }
    QLine m_line;
    QWidget* m_widget;
};

} // namespace

// Tab walks a form; the focused control, and only it, shows the focus colour
// in a 2 px frame (the radio button's ring is thinner and antialiased).
TEST_F(ModernPaintingTest, KeyboardFocusWalksTheForm)
{
    for (const char* theme : kShadow) {
        for (double scale : {1.0, 1.5, 2.0}) {
            install(theme, scale);
            const QColor focus = ext(ExtendedRole::OnKeyBoardFocusColor);
            // Pins the focus colour to a fixed value in the shadow themes. The pixel counts below
            // search for it, so a wrong colour here stops the test before they could mislead.
            ASSERT_EQ(focus, QColor(0, 116, 214));
            QWidget window;
            auto* form = new QVBoxLayout(&window);
            auto* push = new QPushButton(QStringLiteral("Push"));
            auto* tool = new QToolButton;
            tool->setText(QStringLiteral("Tool"));
            auto* check = new QCheckBox(QStringLiteral("Check"));
            auto* radio = new QRadioButton(QStringLiteral("Radio"));
            auto* edit = new QLineEdit(QStringLiteral("Text"));
            auto* spin = new QSpinBox;
            auto* combo = new QComboBox;
            combo->addItems({QStringLiteral("One"), QStringLiteral("Two")});
            // The expected Tab order. The widgets are added to the layout in this same order, and
            // the loop below compares the focus widget with chain[step].
            const QList<QWidget*> chain{push, tool, check, radio, edit, spin, combo};
            for (QWidget* w : chain)
                form->addWidget(w);
            window.move(300, 200);
            // Parks the pointer away from the window at (300, 200). A hovered control may be
            // framed in the focus colour too, as the spin box test shows, and would then be
            // counted as focused.
            QCursor::setPos(5, 5);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // Without a window manager the window is made active by hand.
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            QTest::qWait(20);
            ASSERT_EQ(QApplication::activeWindow(), &window);
            // Starts the walk with the reason a Tab press would give, so that the first control is
            // shown as focused from the keyboard like the ones reached by key.
            push->setFocus(Qt::TabFocusReason);
            QList<QImage> steps;
            for (int step = 0; step < chain.size(); ++step) {
                // Lets pending events run, so that the focus change from the previous key press
                // has arrived before the focus widget is read and the window is grabbed.
                QTest::qWait(20);
                QWidget* focused = QApplication::focusWidget();
                ASSERT_EQ(focused, chain[step]) << theme << " step " << step;
                const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
                steps << shot;
                for (QWidget* w : chain) {
                    // Control coordinates are mapped into the window, because the pixels are
                    // searched in one picture of the whole window.
                    const QRect area(w->mapTo(&window, QPoint(0, 0)), w->size());
                    const bool isRadio = w == radio;
                    // The radio button's antialiased ring blends the focus colour with its
                    // surroundings, so it gets a wide tolerance of 45. The other frames are solid
                    // and must match within 2. The same tolerance applies when the control must
                    // show no focus at all.
                    const int near = countNear(shot, area, focus, isRadio ? 45 : 2);
                    if (w != focused) {
                        EXPECT_EQ(near, 0)
                            << theme << " " << scale << ": " << w->metaObject()->className() << " shows focus while "
                            << focused->metaObject()->className() << " has it";
                        continue;
                    }
                    EXPECT_GT(near, 0) << theme << " " << scale << ": " << w->metaObject()->className();
                    if (isRadio)
                        continue;
                    // Across the frame's left edge at mid height: two pixels of the colour.
                    const int width = runOnRow(shot, area.center().y(), area.left(), area.left() + 6, focus, 2);
                    EXPECT_EQ(width, 2) << theme << " " << scale << ": " << w->metaObject()->className();
                }
                // The key goes to the control that holds the focus, and Qt moves the focus on.
                // After the last control the key is sent as well, but the loop ends and the new
                // focus is not looked at.
                QTest::keyClick(focused, Qt::Key_Tab);
            }
            // The walk side by side, for a person to look at.
            QImage strip(steps.first().width() * steps.size(), steps.first().height(), QImage::Format_RGB32);
            QPainter p(&strip);
            for (int i = 0; i < steps.size(); ++i)
                p.drawImage(i * steps.first().width(), 0, steps[i]);
            // The painter must let go of the image before it is saved. The name carries theme and
            // scale, for example focus-ModernDarkShadow-150.png, so the runs do not overwrite one
            // another.
            p.end();
            strip.save(QStringLiteral("%1/focus-%2-%3.png")
                           .arg(screenshotDir(), QLatin1String(theme))
                           .arg(int(scale * 100)));
        }
    }
}

// Hover wins over checked; pressed, checked and hovered tool buttons mix 55 % of the button colour.
TEST_F(ModernPaintingTest, ButtonStatePixels)
{
    for (const char* theme : {"ModernStyle", "ModernDarkShadow", "ModernLightShadow"}) {
        install(theme, 1.0);
        QStyle* s = QApplication::style();
        QStyleOptionButton button;
        button.rect = QRect(0, 0, 60, 24);
        // Checked and hovered at once: the middle pixel must have the hover colour. The second
        // painting below drops State_MouseOver and must then show the checked colour.
        button.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver;
        QImage image = blankImage(60, 24);
        {
            QPainter p(&image);
            s->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &p);
        }
        EXPECT_EQ(image.pixelColor(30, 12), ext(ExtendedRole::ButtonHoveredColor)) << theme;
        const bool shadow = QByteArray(theme).endsWith("Shadow");
        // The top row tells the families apart: shadow themes draw a frame in a colour of its own,
        // while the flat theme's fill runs up to the edge.
        EXPECT_EQ(image.pixelColor(30, 0),
                  shadow ? ext(ExtendedRole::ButtonHoveredFrame) : ext(ExtendedRole::ButtonHoveredColor))
            << theme;
        button.state = QStyle::State_Enabled | QStyle::State_On;
        image = blankImage(60, 24);
        {
            QPainter p(&image);
            s->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &p);
        }
        EXPECT_EQ(image.pixelColor(30, 12), ext(ExtendedRole::ButtonCheckedColor)) << theme;

        QToolButton tool;
        tool.setProperty("veltrinShape", QStringLiteral("ToolButton"));
        QStyleOptionToolButton toolOption;
        // initFrom writes rect, state and palette from the widget, so it has to come before the
        // test's own rect and state, which it would otherwise overwrite.
        toolOption.initFrom(&tool);
        toolOption.rect = QRect(0, 0, 30, 30);
        toolOption.state = QStyle::State_Enabled | QStyle::State_On | QStyle::State_MouseOver | QStyle::State_Sunken;
        image = blankImage(30, 30);
        {
            QPainter p(&image);
            s->drawPrimitive(QStyle::PE_PanelButtonTool, &toolOption, &p, &tool);
        }
        EXPECT_EQ(image.pixelColor(15, 15),
                  mixColors(ext(ExtendedRole::ButtonNormalColor), ext(ExtendedRole::ToolButtonHighlight), 55))
            << theme;
    }
    // The ring of the mix for the record: (55 × 253 + 45 × 152) / 100.
    install("ModernLightShadow", 1.0);
    // The first colour has the weight 55 and the second the remaining 45. 13915 + 6840 = 20755,
    // and divided by 100 that is 207.55; the expected 207 shows that the fraction is dropped, not
    // rounded.
    EXPECT_EQ(mixColors(ext(ExtendedRole::ButtonNormalColor), ext(ExtendedRole::ToolButtonHighlight), 55),
              QColor(207, 207, 207));
}

// A fake-disabled push button is painted as an enabled one.
TEST_F(ModernPaintingTest, FakeDisabledButtonPaintsEnabled)
{
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        QWidget container;
        // The property sits on the parent, not on the button, so the painter has to find it
        // through the button's ancestor.
        container.setProperty("FakeDisabled", true);
        auto* button = new QPushButton(QStringLiteral("Fake"), &container);
        button->resize(80, 25);
        // The button is never shown, so polishing, which normally comes with the first show, is
        // asked for here before the option is filled from it.
        button->ensurePolished();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.state |= QStyle::State_Enabled;
        // Hover is cleared so that the two paintings differ in nothing but the enabled state and
        // the palette group.
        option.state &= ~QStyle::State_MouseOver;
        QImage enabled = blankImage(80, 25), fake = blankImage(80, 25);
        {
            QPainter p(&enabled);
            QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &p, button);
        }
        option.state &= ~QStyle::State_Enabled;
        // A really disabled widget brings the disabled colour group along with the missing state
        // flag. Both are set, so the painting can equal the enabled one only if the style
        // overrides both.
        option.palette.setCurrentColorGroup(QPalette::Disabled);
        {
            QPainter p(&fake);
            QApplication::style()->drawControl(QStyle::CE_PushButton, &option, &p, button);
        }
        // Compares the whole images pixel by pixel, text included, so a dimmed label alone would
        // fail.
        EXPECT_EQ(fake, enabled) << theme;
        EXPECT_EQ(option.palette.currentColorGroup(), QPalette::Disabled); // handed back as it came
        EXPECT_FALSE(option.state & QStyle::State_Enabled);
    }
}

// The inner shadow of a spin box: strength by theme, none while hovered.
TEST_F(ModernPaintingTest, SpinBoxInnerShadow)
{
    // The strength is the share of the fill colour taken away. A red of 100 becomes 80 at 0.2, 90
    // at 0.1 and 95 at 0.05.
    const std::pair<const char*, double> themes[] = {
        {"ModernDarkShadow", 0.2}, {"ModernMidShadow", 0.1}, {"ModernLightShadow", 0.05}};
    for (auto [theme, strength] : themes) {
        install(theme, 1.0);
        QStyle* s = QApplication::style();
        QStyleOptionSpinBox spin;
        spin.rect = QRect(0, 0, 80, 23);
        spin.state = QStyle::State_Enabled;
        spin.subControls = QStyle::SC_All;
        QImage image = blankImage(80, 23);
        {
            QPainter p(&image);
            s->drawComplexControl(QStyle::CC_SpinBox, &spin, &p);
        }
        // Just inside the frame, near the top-right corner: the fill darkened by the strength.
        const QColor fill = ext(ExtendedRole::ComboboxNormalColor);
        const QColor shaded = image.pixelColor(75, 1);
        // Only the red channel is measured, and 1.5 leaves room for rounding in the blend.
        EXPECT_NEAR(shaded.red(), fill.red() * (1 - strength), 1.5) << theme;
        EXPECT_EQ(image.pixelColor(40, 12), ext(ExtendedRole::SpinBoxBackgroundColor)) << theme;
        EXPECT_EQ(image.pixelColor(0, 12), ext(ExtendedRole::ComboBoxFrameColor)) << theme;
        spin.state |= QStyle::State_MouseOver;
        image = blankImage(80, 23);
        {
            QPainter p(&image);
            s->drawComplexControl(QStyle::CC_SpinBox, &spin, &p);
        }
        // The comparison is exact here, at the very pixel that was darkened above, so any shadow
        // left while hovered would show. The frame takes the focus colour in this state.
        EXPECT_EQ(image.pixelColor(75, 1), ext(ExtendedRole::ComboboxHoveredColor)) << theme;
        EXPECT_EQ(image.pixelColor(40, 0), ext(ExtendedRole::OnKeyBoardFocusColor)) << theme;
        EXPECT_EQ(image.pixelColor(0, 12), ext(ExtendedRole::OnKeyBoardFocusColor)) << theme;
    }
    // A box border: plain rectangle, no shadow.
    install("ModernDarkShadow", 1.0);
    QSpinBox boxed;
    // The style can learn of the property only through the widget, so this painting passes &boxed,
    // unlike the ones above. The subcontrols stay at the option's default, which is all of them.
    boxed.setProperty("boxBorder", true);
    QStyleOptionSpinBox spin;
    spin.rect = QRect(0, 0, 80, 23);
    spin.state = QStyle::State_Enabled;
    QImage image = blankImage(80, 23);
    {
        QPainter p(&image);
        QApplication::style()->drawComplexControl(QStyle::CC_SpinBox, &spin, &p, &boxed);
    }
    EXPECT_EQ(image.pixelColor(75, 1), ext(ExtendedRole::ComboboxNormalColor));
    EXPECT_EQ(image.pixelColor(0, 12), ext(ExtendedRole::ComboBoxFrameColor));
    // A rounded corner would leave this pixel clear or faint, so a high alpha tells that the frame
    // runs into the corner.
    EXPECT_GT(qAlpha(image.pixel(0, 0)), 150); // a square corner
}

// A disabled combo box draws the disabled arrow, a hovered one the checked arrow.
TEST_F(ModernPaintingTest, ComboBoxArrowImages)
{
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        const bool shadow = QByteArray(theme).endsWith("Shadow");
        const QString folder = QStringLiteral(":/Styles/%1/%2/arrow_down-")
                                   .arg(QLatin1String(theme), QLatin1String(shadow ? "topbar" : "components"));
        // The dark shadow theme is expected to lighten its arrows by QColor::lighter(150), so the
        // mark must be looked for in the lightened shade: (0, 90, 0) turns into (0, 135, 0). A
        // factor of 100 leaves the colour as it is.
        const int lightness = QLatin1String(theme) == QLatin1String("ModernDarkShadow") ? 150 : 100;
        const std::pair<const char*, QColor> marks[] = {
            {"normal", QColor(0, 90, 0)}, {"checked", QColor(0, 0, 90)}, {"disabled", QColor(90, 0, 0)}};
        // Finds out which image the style draws by planting a plain block of a different colour in
        // the pixmap cache under each image's path. The mark colour found in the painting then
        // names the image.
        auto arrowColour = [&](QStyle::State state) {
            // Clearing first drops pixmaps cached by earlier paintings, real arrows or marks
            // already processed, which could otherwise be drawn in place of the fresh marks.
            QPixmapCache::clear();
            for (const auto& [name, colour] : marks) {
                QPixmap mark(8, 6);
                mark.fill(colour);
                QPixmapCache::insert(folder + QLatin1String(name) + QLatin1String(".svg"), mark);
            }
            QStyleOptionComboBox combo;
            combo.rect = QRect(0, 0, 100, 23);
            combo.state = state;
            combo.subControls = QStyle::SC_All;
            QImage image = blankImage(100, 23);
            {
                QPainter p(&image);
                QApplication::style()->drawComplexControl(QStyle::CC_ComboBox, &combo, &p);
            }
            // A mark holds 8 × 6 = 48 pixels. Asking for more than 20 exact matches rules out
            // stray pixels, yet allows for part of the block being cut off or blended.
            for (const auto& [name, colour] : marks)
                if (countNear(image, image.rect(), colour.lighter(lightness), 0) > 20)
                    return QString::fromLatin1(name);
            // No mark was found. The empty name equals none of the expected ones, so the check
            // fails with a readable message.
            return QString();
        };
        EXPECT_EQ(arrowColour(QStyle::State_None), QStringLiteral("disabled")) << theme;
        EXPECT_EQ(arrowColour(QStyle::State_Enabled), QStringLiteral("normal")) << theme;
        EXPECT_EQ(arrowColour(QStyle::State_Enabled | QStyle::State_MouseOver), QStringLiteral("checked")) << theme;
    }
    // The marks would stay in the application-wide cache and turn up as arrows in later tests.
    QPixmapCache::clear();
}

// Scroll bars: no arrows at the ends; a bar with nothing to scroll shows a receding slider.
TEST_F(ModernPaintingTest, ScrollBarsWithoutArrows)
{
    for (const char* theme : {"ModernGray", "ModernDarkShadow", "ModernLightShadow"}) {
        install(theme, 1.0);
        QStyle* s = QApplication::style();
        QStyleOptionSlider bar;
        bar.rect = QRect(0, 0, 200, 12);
        bar.orientation = Qt::Horizontal;
        bar.maximum = 100;
        bar.pageStep = 20;
        // The position is half-way between 0 and 100, so the slider lies in the middle of the 200
        // px bar and covers x = 100, while x = 5 shows bare background.
        bar.sliderPosition = 50;
        bar.state = QStyle::State_Enabled | QStyle::State_Horizontal;
        bar.subControls = QStyle::SC_All;
        QImage image = blankImage(200, 12);
        {
            QPainter p(&image);
            s->drawComplexControl(QStyle::CC_ScrollBar, &bar, &p);
        }
        // Counts the different colours in an area of the current image, which is captured by
        // reference. An arrow at an end would bring in further colours beyond fill and edge line.
        auto colours = [&](const QRect& area) {
            QSet<QRgb> seen;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    seen.insert(image.pixel(x, y));
            return seen.size();
        };
        // Both ends hold the fill and the edge lines only.
        EXPECT_LE(colours(QRect(0, 0, 14, 12)), 2) << theme;
        EXPECT_LE(colours(QRect(186, 0, 14, 12)), 2) << theme;
        const QColor slider = image.pixelColor(100, 6);
        const QColor background = image.pixelColor(5, 6);
        EXPECT_NE(slider, background) << theme;
        // With minimum and maximum both 0 there is nothing to scroll. The new pixel is compared
        // with the slider and the background taken from the first painting.
        bar.maximum = 0;
        bar.sliderPosition = 0;
        image = blankImage(200, 12);
        {
            QPainter p(&image);
            s->drawComplexControl(QStyle::CC_ScrollBar, &bar, &p);
        }
        const QColor idle = image.pixelColor(100, 6);
        EXPECT_NE(idle, background) << theme << ": the slider is there";
        EXPECT_NE(idle, slider) << theme << ": and drawn as disabled";
    }
}

// A slider's track: the before colour up to the handle's centre.
TEST_F(ModernPaintingTest, SliderTrackSplitsAtTheHandle)
{
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        QStyleOptionSlider slider;
        slider.rect = QRect(0, 0, 213, 15);
        slider.orientation = Qt::Horizontal;
        slider.maximum = 100;
        slider.sliderPosition = 50;
        slider.state = QStyle::State_Enabled;
        // Only the groove is drawn, so no handle covers the place where the two colours meet.
        slider.subControls = QStyle::SC_SliderGroove;
        QImage image = blankImage(213, 15);
        {
            QPainter p(&image);
            QApplication::style()->drawComplexControl(QStyle::CC_Slider, &slider, &p);
        }
        // The style itself says where the handle would be, so the test follows the theme's handle
        // size. The samples lie 10 px to either side of the centre, clear of the boundary.
        const QRect handle =
            QApplication::style()->subControlRect(QStyle::CC_Slider, &slider, QStyle::SC_SliderHandle);
        const int centre = handle.left() + handle.width() / 2;
        EXPECT_EQ(image.pixelColor(centre - 10, 7), ext(ExtendedRole::SliderLeftColor)) << theme;
        EXPECT_NE(image.pixelColor(centre + 10, 7), ext(ExtendedRole::SliderLeftColor)) << theme;
    }
}

// The glow: the alpha profile across a straight edge, only while hovered and enabled, cached.
TEST_F(ModernPaintingTest, TextGlow)
{
    QImage text(40, 20, QImage::Format_ARGB32);
    text.fill(Qt::transparent);
    // Columns 0 to 9 are opaque over the full height, which makes a straight edge at x = 9;
    // distance d is then simply column 9 + d. Row 10 is far enough from top and bottom that their
    // edges do not matter.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x <= 9; ++x)
            text.setPixel(x, y, qRgba(255, 255, 255, 255));
    const int g = 5;
    const QImage glow = textGlowImage(text, g, QColor(215, 215, 215));
    for (int d = 0; d <= g + 3; ++d) {
        // With g = 5 the alpha is 0 at the edge, then 14, 57, 128, 57 and 14 for distances 1 to 5,
        // and 0 again from 6 on. At d = 2, t is 1/3 and 128 × (2/3)² = 56.9, rounded to 57. The
        // loop runs on to 8 to see that nothing follows.
        const double t = std::abs(1 - 2.0 * d / (g + 1));
        const int want = d == 0 || d >= g + 1 ? 0 : qRound(128 * (1 - t) * (1 - t));
        EXPECT_EQ(qAlpha(glow.pixel(9 + d, 10)), want) << "distance " << d;
    }
    EXPECT_EQ(qAlpha(glow.pixel(12, 10)), 128); // half-way

    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        QToolButton button;
        button.setProperty("veltrinShape", QStringLiteral("None"));
        button.setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QStyleOptionToolButton option;
        option.initFrom(&button);
        option.rect = QRect(0, 0, 90, 30);
        option.text = QStringLiteral("Glow");
        option.toolButtonStyle = Qt::ToolButtonTextOnly;
        option.subControls = QStyle::SC_ToolButton;
        // Returns how many pixels were painted at all. The glow adds pixels around the letters, so
        // the count tells whether it was drawn without knowing its shape.
        auto painted = [&](QStyle::State state) {
            option.state = state;
            QImage image = blankImage(90, 30);
            QPainter p(&image);
            QApplication::style()->drawComplexControl(QStyle::CC_ToolButton, &option, &p, &button);
            p.end();
            int n = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 90; ++x)
                    n += qAlpha(image.pixel(x, y)) != 0;
            return n;
        };
        const int plain = painted(QStyle::State_Enabled);
        const int hovered = painted(QStyle::State_Enabled | QStyle::State_MouseOver);
        // Hovered but not enabled: the state for which no glow may appear, hence a count close to
        // the plain one.
        const int disabled = painted(QStyle::State_MouseOver);
        EXPECT_GT(plain, 0) << theme;
        EXPECT_GT(hovered, plain + 100) << theme;
        EXPECT_LT(disabled, plain + 20) << theme;
    }
    // The same request twice gives the cached ring.
    TextGlow request;
    request.text = QStringLiteral("Cached");
    request.font = QApplication::font();
    request.size = QSize(80, 24);
    request.textRect = QRect(0, 0, 80, 21);
    request.flags = Qt::AlignCenter;
    request.colour = QColor(215, 215, 215);
    request.radius = 5;
    const QPixmap first = textGlowPixmap(QApplication::style(), QApplication::palette(), request);
    const QPixmap second = textGlowPixmap(QApplication::style(), QApplication::palette(), request);
    EXPECT_FALSE(first.isNull());
    // The cache key names the pixmap's data, so equal keys mean that the same pixmap came back,
    // not merely one that looks alike.
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    // The new text holds %1, the marker that QString::arg replaces. The request must still get a
    // pixmap of its own.
    request.text = QStringLiteral("Other %1");
    EXPECT_NE(textGlowPixmap(QApplication::style(), QApplication::palette(), request).cacheKey(), first.cacheKey());
}

TEST_F(ModernPaintingTest, CustomControls)
{
    ModernStyle* s = install("ModernStyle", 1.0);
    // Colour slider: the pointer's corners at (25, 9), (20, 17) and (30, 17).
    ColorSliderStyleOption slider;
    slider.rect = QRect(0, 0, 100, 24);
    // The pointer's tip lies at handlePosition + halfHandle = 25, and its base runs from 20 to 20
    // + 2 × 5 = 30.
    slider.halfHandle = 5;
    slider.handlePosition = 20;
    slider.trackBrush = QBrush(Qt::blue);
    QImage image = blankImage(100, 24);
    {
        QPainter p(&image);
        s->drawComplexControl(QStyle::ComplexControl(CC_ColorSlider), &slider, &p);
    }
    // The search starts at row 8 to leave out the track above the pointer. The ranges below allow
    // one pixel of antialiasing at the corners.
    const QRect pointer = paintedBounds(image, QRect(0, 8, 100, 16));
    EXPECT_GE(pointer.left(), 19);
    EXPECT_LE(pointer.left(), 20);
    EXPECT_GE(pointer.right(), 30);
    EXPECT_LE(pointer.right(), 31);
    EXPECT_LE(pointer.top(), 9);
    EXPECT_GE(pointer.bottom(), 17);
    EXPECT_LE(pointer.bottom(), 18);
    EXPECT_EQ(image.pixelColor(25, 14), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(50, 3), QColor(Qt::blue));

    // Range slider with a transparent middle brush: the theme's middle colour, lighter when hovered.
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        DualSliderStyleOption dual;
        dual.rect = QRect(0, 0, 100, 15);
        dual.leftPosition = 20;
        dual.rightPosition = 80;
        dual.handleWidth = 6;
        dual.leftHandleOffset = dual.rightHandleOffset = 3;
        const QColor middle = ext(ExtendedRole::DualSliderMiddleArea);
        // The factor goes to QColor::lighter: 100 keeps the theme's colour, 120 is expected while
        // hovered, and 130 when pressed as well.
        for (auto [hovered, pressed, factor] :
             {std::tuple{false, false, 100}, std::tuple{true, false, 120}, std::tuple{true, true, 130}}) {
            dual.hovered = hovered;
            dual.pressed = pressed;
            image = blankImage(100, 15);
            {
                QPainter p(&image);
                QApplication::style()->drawComplexControl(QStyle::ComplexControl(CC_DualSlider), &dual, &p);
            }
            // Comparing rgb() values reduces both colours to 8 bits per channel. QColor's own
            // comparison looks at 16-bit channels, where the lightened colour and the painted
            // pixel could differ by rounding.
            EXPECT_EQ(image.pixelColor(50, 7).rgb(), middle.lighter(factor).rgb()) << theme << " " << factor;
        }
        // Half discs: the left one open to the right.
        EXPECT_NE(qAlpha(image.pixel(19, 7)), 0) << theme;
    }

    // Colour pair at scale 2: corners rounded with radius 4.
    s = install("ModernStyle", 2.0);
    ColorPairStyleOption pair;
    pair.rect = QRect(0, 0, 140, 130);
    pair.foreground = Qt::red;
    pair.background = Qt::blue;
    image = blankImage(140, 130);
    {
        QPainter p(&image);
        s->drawComplexControl(QStyle::ComplexControl(CC_ColorPair), &pair, &p);
    }
    // The rectangle comes from the style, so the corner is looked for where this scale puts it.
    const QRect back = s->subElementRect(QStyle::SubElement(SE_ColorPairBackground), &pair);
    // The bottom row is followed inward from the corner: nearly clear at the corner, partly
    // covered one pixel in, and solid five pixels in, which is beyond the radius of 4.
    EXPECT_LE(qAlpha(image.pixel(back.right(), back.bottom())), 40);
    EXPECT_LE(qAlpha(image.pixel(back.right() - 1, back.bottom())), 170);
    EXPECT_GE(qAlpha(image.pixel(back.right() - 5, back.bottom())), 200);

    // A line dock in the top area draws its sides from y = -4.
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        LineDockStyleOption dock;
        dock.rect = QRect(0, 0, 50, 30);
        dock.dockArea = Qt::TopDockWidgetArea;
        image = blankImage(70, 50);
        {
            QPainter p(&image);
            // The sides start above the option's rectangle, so the origin is moved to (10, 10) to
            // keep them inside the image. Dock y = -4 is then image row 6, painted, and row 5 must
            // stay clear.
            p.translate(10, 10);
            QApplication::style()->drawComplexControl(QStyle::ComplexControl(CC_LineDockPanel), &dock, &p);
        }
        // The shadow themes draw the side one pixel further out, at dock x = -1 instead of 0.
        const int x = QByteArray(theme).endsWith("Shadow") ? 9 : 10;
        EXPECT_NE(qAlpha(image.pixel(x, 6)), 0) << theme;
        EXPECT_EQ(qAlpha(image.pixel(x, 5)), 0) << theme;
    }
}

// The mended cases: elements that used to need their widget paint from the
// option; separator lists of different lengths; a busy bar too thin for a chunk.
TEST_F(ModernPaintingTest, MendedCases)
{
    for (const char* theme : {"ModernStyle", "ModernDarkShadow"}) {
        install(theme, 1.0);
        QStyle* s = QApplication::style();
        ToolPaletteStyleOption palette;
        palette.rect = QRect(10, 10, 60, 40);
        palette.palette = QApplication::palette();
        QStyleOption popup;
        popup.rect = QRect(10, 10, 60, 40);
        popup.palette = QApplication::palette();
        ColorToolButtonStyleOption colour;
        colour.rect = colour.well = QRect(10, 10, 40, 30);
        colour.state = QStyle::State_Enabled;
        colour.framed = true;
        colour.hasColour = 1;
        colour.color = Qt::red;
        StyledTabButtonStyleOption tab;
        tab.rect = QRect(10, 10, 60, 30);
        tab.palette = QApplication::palette();
        tab.checked = true;
        tab.text = QStringLiteral("Tab");
        // Pairs each element with the option type it expects. The options live on the stack and
        // are only pointed to, so they must stay alive through the loop below.
        const std::pair<unsigned, const QStyleOption*> cases[] = {{CE_ToolPalettePanel, &palette},
                                                                  {CE_PopupPanel, &popup},
                                                                  {CE_ColorToolButton, &colour},
                                                                  {CE_StyledTabButton, &tab}};
        for (auto [element, option] : cases) {
            QImage image = blankImage(80, 60);
            {
                QPainter p(&image);
                // The null widget is the point of the test: rectangle, palette and state can come
                // from the option alone.
                s->drawControl(QStyle::ControlElement(element), option, &p, nullptr);
            }
            const QRect bounds = paintedBounds(image);
            EXPECT_FALSE(bounds.isEmpty()) << theme << " element " << element;
            // The option's rectangle starts at (10, 10) inside a larger image, so painting that
            // spills over any side is caught.
            EXPECT_TRUE(option->rect.contains(bounds)) << theme << " element " << element;
        }

        // Four lists, each of its own length: every item's line is drawn.
        QWidget left, right;
        left.setContentsMargins(1, 0, 0, 0);
        right.setContentsMargins(1, 0, 1, 0);
        Separator a1(QLine(5, 5, 5, 40), &left);
        Separator b1(QLine(20, 5, 20, 40), &right), b2(QLine(30, 5, 30, 40), &right),
            b3(QLine(40, 5, 40, 40), &right);
        MainWindowSeparatorsStyleOption separators;
        separators.rect = QRect(0, 0, 60, 50);
        separators.palette = QApplication::palette();
        separators.left = {&a1};
        // One item on the left and three on the right, with the other two lists left empty.
        // Stopping at the shortest list would lose lines, and running every list to the longest
        // length would read past an end.
        separators.right = {&b1, &b2, &b3};
        QImage image = blankImage(60, 50);
        {
            QPainter p(&image);
            s->drawComplexControl(QStyle::ComplexControl(CC_MainWindowSeparators), &separators, &p);
        }
        for (int x : {5, 20, 30, 40})
            EXPECT_NE(qAlpha(image.pixel(x, 20)), 0) << theme << " line at " << x;

        // A busy bar of 1 px has no chunk: nothing painted, at once.
        QStyleOptionProgressBar busy;
        busy.rect = QRect(0, 0, 1, 19);
        busy.state = QStyle::State_Enabled;
        // Equal minimum and maximum mark a progress bar as busy. The rectangle is 1 px wide, so a
        // loop that steps by the width of a chunk must cope with a width of zero; the time limit
        // below catches one that drags on.
        busy.minimum = busy.maximum = 0;
        QElapsedTimer timer;
        timer.start();
        image = blankImage(4, 20);
        {
            QPainter p(&image);
            s->drawControl(QStyle::CE_ProgressBarContents, &busy, &p);
        }
        EXPECT_TRUE(paintedBounds(image).isEmpty());
        EXPECT_LT(timer.elapsed(), 500);
    }
}

// Painted text reads on what is painted behind it, in every theme at every
// scale: live text at least 4.5:1, disabled text at least 2.5:1 (still legible,
// plainly dimmer), and a progress bar's text both on its chunk and on its
// groove at least 4.5:1. Each control is painted with and without its text:
// the pixels that differ are the text, the bare painting is what lies behind
// each of them, and the text's strongest pixel is measured against it. The
// palette alone does not tell: the painters mix, blend and antialias.
TEST_F(ModernPaintingTest, TextContrast)
{
    // The older style is added by name to the list of themes. Nothing here uses ModernStyle or
    // ext(), so the test also works with a style outside that family.
    QStringList themes = styleNames();
    themes << QStringLiteral("VeltrinOldStyle");
    for (const QString& theme : themes) {
        for (double scale : {1.0, 1.5, 2.0}) {
            SCOPED_TRACE(theme.toStdString() + " at " + std::to_string(int(scale * 100)));
            install(theme.toLatin1().constData(), scale);
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            struct Text {
                std::string name;
                QWidget* widget;
                // Takes the text away from the live widget, so that the same control can be
                // grabbed again without it. The closures hold plain pointers to widgets owned by
                // the window and must not be called after it is gone.
                std::function<void()> clear;
                bool enabled;
            };
            QList<Text> texts;
            // Each kind of control, live and disabled, with the way to take its text away.
            for (bool enabled : {true, false}) {
                auto add = [&](const char* kind, QWidget* w, std::function<void()> clear) {
                    w->setEnabled(enabled);
                    layout->addWidget(w);
                    // The name is more than a label for messages: the check of the disabled ink
                    // colour picks its control by the text "disabled button".
                    texts.append({std::string(enabled ? "" : "disabled ") + kind, w, std::move(clear), enabled});
                };
                auto* label = new QLabel(QStringLiteral("Label HXW"));
                add("label", label, [label] { label->setText(QString()); });
                auto* button = new QPushButton(QStringLiteral("Button HXW"));
                add("button", button, [button] { button->setText(QString()); });
                auto* check = new QCheckBox(QStringLiteral("Check HXW"));
                add("check box", check, [check] { check->setText(QString()); });
                auto* edit = new QLineEdit(QStringLiteral("Edit HXW"));
                add("line edit", edit, [edit] { edit->setText(QString()); });
                auto* combo = new QComboBox;
                combo->addItem(QStringLiteral("Item HXW"));
                add("combo box", combo, [combo] { combo->setItemText(0, QString()); });
                // QSpinBox always shows its value and has no setter for an empty text, so the
                // subclass is needed to get a bare picture with the arrows unchanged.
                auto* spin = new BlankableSpinBox;
                spin->setRange(10, 90);
                spin->setValue(42);
                add("spin box", spin, [spin] { spin->blank(); });
            }
            struct Bar {
                const char* name;
                QProgressBar* bar;
            };
            QList<Bar> bars;
            auto addBar = [&](const char* name, int value, Qt::Orientation orientation, bool inverted, bool enabled) {
                auto* bar = new QProgressBar;
                bar->setRange(0, 100);
                bar->setValue(value);
                bar->setOrientation(orientation);
                bar->setInvertedAppearance(inverted);
                bar->setTextVisible(true);
                bar->setEnabled(enabled);
                layout->addWidget(bar);
                bars.append({name, bar});
            };
            // At 50 % the end of the chunk runs through the centred text, so this bar yields text
            // on both parts, which the last check relies on. The inverted bar fills from the other
            // side.
            addBar("progress", 50, Qt::Horizontal, false, true);
            addBar("inverted progress", 70, Qt::Horizontal, true, true);
            addBar("vertical progress", 40, Qt::Vertical, false, true);
            addBar("disabled progress", 30, Qt::Horizontal, false, false);
            window.move(300, 100);
            QCursor::setPos(5, 5);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            // Losing its text changes a control's size hint, and the layout would then move things
            // between the grabs. Fixing the sizes once the window is laid out keeps shot and bare
            // aligned pixel by pixel; inner children, such as a spin box's edit field, are
            // included.
            for (QWidget* w : window.findChildren<QWidget*>())
                w->setFixedSize(w->size());
            auto grab = [&] { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); };
            auto areaOf = [&](const QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
            // The order matters: this picture holds the text, the next is taken with the texts
            // gone but the bars still at their values. Only after that may the bars' values be
            // changed.
            const QImage shot = grab();
            for (const Text& t : texts)
                t.clear();
            for (const Bar& b : bars)
                b.bar->setTextVisible(false);
            const QImage bare = grab();
            for (const Text& t : texts) {
                const TextInk ink = textInk(shot, bare, areaOf(t.widget));
                // The minimum count keeps the contrast check from resting on a few stray pixels,
                // and shows when a control did not paint its text or did not lose it.
                EXPECT_GT(ink.pixels, 10) << t.name << ": no text found";
                EXPECT_GE(ink.contrast, t.enabled ? 4.5 : 2.5) << t.name;
                // Disabled text is drawn in the disabled colour (the legacy style leaves that to the platform).
                if (!t.enabled && t.name == "disabled button" && theme != QLatin1String("VeltrinOldStyle")) {
                    // The strongest pixel stands for the pure ink, as the rims of the letters are
                    // blended with the background. A distance of 12 allows for what antialiasing
                    // still takes from thin strokes.
                    EXPECT_LE(channelDistance(ink.strongest,
                                              t.widget->palette().color(QPalette::Disabled, QPalette::ButtonText)),
                              12)
                        << "ink " << ink.strongest.name().toStdString();
                }
            }
            // What lies behind each text pixel of a bar, chunk or groove, is told
            // from the bar painted bare when full and when empty. A part is judged
            // where it holds at least a third of the text.
            for (const Bar& b : bars)
                b.bar->setValue(100);
            // The bars' text is still hidden, so full and empty show the plain chunk and the plain
            // groove at the places where text was.
            const QImage full = grab();
            for (const Bar& b : bars)
                b.bar->setValue(0);
            const QImage empty = grab();
            auto near = [](const QColor& a, const QColor& c) { return channelDistance(a, c) <= 8; };
            for (const Bar& b : bars) {
                const QRect area = areaOf(b.bar);
                const TextInk all = textInk(shot, bare, area);
                // A pixel belongs to the chunk when the bare bar matches the full one there but
                // not the empty one. Places where full and empty look alike, such as a frame, tell
                // nothing and count for neither part.
                const TextInk chunk = textInk(shot, bare, area, [&](const QPoint& p) {
                    return near(bare.pixelColor(p), full.pixelColor(p)) &&
                           !near(bare.pixelColor(p), empty.pixelColor(p));
                });
                // The mirror case: the bare bar looks like the empty one and unlike the full one.
                const TextInk groove = textInk(shot, bare, area, [&](const QPoint& p) {
                    return near(bare.pixelColor(p), empty.pixelColor(p)) &&
                           !near(bare.pixelColor(p), full.pixelColor(p));
                });
                const double least = b.bar->isEnabled() ? 4.5 : 2.5;
                // The platform under the legacy style writes nothing on a vertical bar.
                if (b.bar->orientation() == Qt::Horizontal) {
                    EXPECT_GT(all.pixels, 10) << b.name << ": no text found";
                }
                // Multiplying by 3 avoids a division. Of 90 text pixels a part needs 30 to be
                // judged; a part holding just the rim of one letter would give a chance result and
                // is passed over.
                auto judged = [&](const TextInk& part) { return part.pixels > 10 && 3 * part.pixels >= all.pixels; };
                if (judged(chunk)) {
                    EXPECT_GE(chunk.contrast, least) << b.name << " on its chunk";
                }
                if (judged(groove)) {
                    EXPECT_GE(groove.contrast, least) << b.name << " on its groove";
                }
                // The half-full bar has text on both parts: the checks above saw both.
                if (QByteArray(b.name) == "progress")
                    EXPECT_TRUE(judged(chunk) && judged(groove));
            }
        }
    }
}
