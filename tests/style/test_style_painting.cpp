// Painting under Xvfb: the theme sheet of every classic theme and the legacy
// style at three scales (screenshots under build/screenshots/themes/), the
// painter state around every element, pixel facts, the mended cases, polish,
// the busy-bar timer and the global slider mode.
#include "StyleTestSupport.h"
#include "TextFit.h"
#include "ThemeSheet.h"
#include "style/ClassicPainting.h"
#include "style/StyleElements.h"
#include "style/StyleOptions.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"
#include "style/VeltrinStyle.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QMap>
#include <QTreeWidget>
#include <QComboBox>
#include <QSlider>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <qdrawutil.h>
#include <limits>
#include <memory>
#include <tuple>

using namespace Veltrin::Style;

namespace {

// The path is joined at compile time from a macro that has to be a plain string literal. mkpath()
// creates missing parent directories and accepts an existing one, so calling this for each sheet
// costs little. Its result is ignored: if the directory can't be made, the image.save() check in
// the sheet test reports it.
QString screenshotDir()
{
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/screenshots/themes");
    QDir().mkpath(dir);
    return dir;
}

// Counts colours only up to `enough`, so the result is a threshold answer and not a true total.
// With the default of 2, a plain area gives 1 and the scan of a painted one stops at the first
// pixel that differs, returning 2. An area wholly outside the image gives 0.
int distinctColours(const QImage& image, const QRect& area, int enough = 2)
{
    QSet<QRgb> seen;
    // Cutting the area to the image keeps pixel() within range. An empty intersection has its
    // bottom above its top, so the loops don't run at all.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            seen.insert(image.pixel(x, y));
            if (seen.size() >= enough)
                return int(seen.size());
        }
    return int(seen.size());
}

// A classic theme whose busy chunk can be made short for the wrap-around checks.
class ChunkStyle : public VeltrinStyle {
public:
    // The tests use a chunk of 3 pixels, which wraps round quickly on a 10-pixel bar, and of 0,
    // which leaves nothing to slide.
    explicit ChunkStyle(int chunk) : m_chunk(chunk) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Both sides are compared as numbers because the style's own metrics extend Qt's
        // enumeration with values from a separate enum. Other metrics must go on to the base
        // class, or the rest of the bar would be laid out differently from the real theme.
        if (unsigned(metric) == unsigned(PM_BusyChunkLength))
            return m_chunk;
        return VeltrinStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_chunk;
};

class PaintingTest : public StyleAppTest {
protected:
    // Applies the named theme to the whole application and hands back the installed style, still
    // owned by the application. The cast gives null for a style that isn't a VeltrinStyle, so the
    // legacy style is applied directly with applyStyle() in the tests that include it. A pointer
    // got here goes stale with the next applyStyle().
    VeltrinStyle* install(const char* theme, double scale)
    {
        applyStyle(createStyle(QString::fromLatin1(theme)), scale);
        return qobject_cast<VeltrinStyle*>(QApplication::style());
    }
};

} // namespace

// The sheet of every control in every theme and scale: written for a person
// to look at, and checked that every control shows something and nothing warns.
TEST_F(PaintingTest, SheetsOfEveryThemeAtThreeScales)
{
    // Nine themes at three scales give 27 sheets. A new theme has to be added to this list by
    // hand, and also to the shorter list in PaintersRestoreThePainter if it is a VeltrinStyle.
    for (const char* theme : {"VeltrinStyle", "MidStyle", "DarkStyle", "VeltrinOldStyle", "ModernStyle", "ModernGray",
                              "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"}) {
        // Both containers start afresh for each theme, so sheets and icons are compared only with
        // those of the same theme.
        QList<QImage> scales;
        // Filled during the pass at scale 1.0 and read by the later ones, so 1.0 has to stay the
        // first scale in the loop below.
        QHash<QString, int> iconSideAt100;
        for (double scale : {1.0, 1.5, 2.0}) {
            const bool legacy = QLatin1String(theme) == QLatin1String("VeltrinOldStyle");
            // Starts before the style is applied, so that messages from creating the style,
            // building the sheet and rendering it are all checked further down.
            MessageCapture capture;
            applyStyle(createStyle(QString::fromLatin1(theme)), scale);
            std::unique_ptr<QWidget> sheet(Veltrin::ThemeSheet::buildSheet());
            const QImage image = Veltrin::ThemeSheet::renderSheet(sheet.get());
            // The scale goes into the name as a percentage: VeltrinStyle at 1.5 is written to
            // VeltrinStyle-150.png, over any image left by an earlier run.
            const QString file =
                QStringLiteral("%1/%2-%3.png").arg(screenshotDir(), QLatin1String(theme)).arg(int(scale * 100));
            EXPECT_TRUE(image.save(file)) << file.toStdString();
            // Each scale draws its own sheet, every text shown whole, and every
            // icon grows with the interface.
            for (const QImage& other : scales)
                EXPECT_NE(image, other) << theme << " at " << scale << " repeats a smaller scale";
            // Added only after the comparison above, otherwise the image would be found equal to
            // itself.
            scales << image;
            // A scroll area whose contents fit shows no scroll bar (the tool box's pages).
            for (auto* area : sheet->findChildren<QScrollArea*>()) {
                // Only a resizable area adapts its contents to its own size, so only there does a
                // scroll bar say something about the fit. isVisibleTo() asks whether the area
                // would show if the sheet did, which leaves out the hidden pages of tabs and tool
                // boxes.
                if (!area->widget() || !area->widgetResizable() || !area->isVisibleTo(sheet.get()))
                    continue;
                // The room is what lies inside the area's frame, and the need is the least size
                // the contents ask for. Contents larger in either direction may scroll and are
                // passed over.
                const QSize room = area->contentsRect().size(), needed = area->widget()->minimumSizeHint();
                if (needed.width() > room.width() || needed.height() > room.height())
                    continue;
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
                    << theme << " at " << scale << ": " << area->parentWidget()->objectName().toStdString()
                    << " needs " << needed.width() << "x" << needed.height() << " of " << room.width() << "x"
                    << room.height();
            }
            const QStringList clipped = clippedTexts(sheet.get());
            EXPECT_TRUE(clipped.isEmpty()) << theme << " at " << scale << ":\n"
                                           << clipped.join(QLatin1Char('\n')).toStdString();
            for (auto* button : sheet->findChildren<QAbstractButton*>()) {
                // The object name is the key under which the size at 100 % is kept, so a button
                // without a name can't be compared between scales.
                if (button->icon().isNull() || !button->isVisibleTo(sheet.get()) || button->objectName().isEmpty())
                    continue;
                // QIcon may give a pixmap smaller than asked for but doesn't enlarge one. The size
                // of the pixmap therefore shows whether a larger image really exists, which
                // iconSize() alone would not.
                const QSize pixels = button->icon().pixmap(button->iconSize()).size();
                const int side = std::max(pixels.width(), pixels.height());
                // An icon of 16 pixels at 100 % must reach int(0.85 × 1.5 × 16) = 20 pixels at 150
                // % and 27 at 200 %. The 15 % of slack allows for images that come only in certain
                // sizes. A name not met at 100 % looks up as 0 and so passes.
                if (scale == 1.0)
                    iconSideAt100.insert(button->objectName(), side);
                else
                    EXPECT_GE(side, int(0.85 * scale * iconSideAt100.value(button->objectName())))
                        << theme << " at " << scale << ": the icon of " << button->objectName().toStdString()
                        << " is " << side << " pixels";
            }
            EXPECT_TRUE(capture.warnings().isEmpty())
                << theme << " at " << scale << ": " << capture.warnings().join(QLatin1Char('\n')).toStdString();
            const auto probes = Veltrin::ThemeSheet::probes(sheet.get());
            // Keeps the loop below from passing because it had hardly anything to look at.
            EXPECT_GT(probes.size(), 60);
            for (const auto& probe : probes) {
                // The legacy style leaves the theme family's own elements to the platform style.
                if (legacy && (probe.name.startsWith(QLatin1String("states-colour")) ||
                               probe.name.startsWith(QLatin1String("states-theme"))))
                    continue;
                // The probe's place is turned into the sheet's coordinates, which are used
                // directly as pixel positions in the rendered image. An empty area would mean that
                // the layout gave the control no room.
                const QRect area(probe.widget->mapTo(sheet.get(), QPoint(0, 0)), probe.widget->size());
                EXPECT_FALSE(area.isEmpty()) << theme << " " << probe.name.toStdString();
                // One colour means that only the background is there. The check asks that
                // something was drawn, not that it is the right thing.
                EXPECT_GE(distinctColours(image, area), 2)
                    << theme << " at " << scale << ": " << probe.name.toStdString();
            }
            if (scale == 2.0 && !legacy) {
                // Doubled: the font and the metrics; no text cut short by its control.
                EXPECT_EQ(QApplication::font().pixelSize(), 24);
                for (auto* w : sheet->findChildren<QAbstractButton*>()) {
                    // A wrapping button is narrower than its text on one line by design.
                    if (!w->isVisibleTo(sheet.get()) || w->text().isEmpty() ||
                        w->property("veltrinShape").toString() == QLatin1String("PushWrapText"))
                        continue;
                    // The minimum size hint comes from the style and the font at this scale, so a
                    // fixed size left over from 100 % would show up here as a button that is too
                    // small.
                    EXPECT_GE(w->width(), w->minimumSizeHint().width()) << w->objectName().toStdString();
                    EXPECT_GE(w->height(), w->minimumSizeHint().height()) << w->objectName().toStdString();
                }
                for (auto* label : sheet->findChildren<QLabel*>()) {
                    if (!label->isVisibleTo(sheet.get()) || label->text().isEmpty())
                        continue;
                    // The text is measured as one plain line, so a label with rich text would be
                    // measured together with its markup. Such a label, or one that wraps, would
                    // need an exception like that of the wrapping buttons above.
                    EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
                        << label->text().toStdString();
                }
            }
        }
    }
}

// Every element of every theme, with options of every kind and the usual
// states, leaves the painter as it found it and says nothing.
TEST_F(PaintingTest, PaintersRestoreThePainter)
{
    for (const char* theme : {"VeltrinStyle", "MidStyle", "DarkStyle", "ModernStyle", "ModernGray",
                              "ModernDarkShadow", "ModernLightShadow", "ModernMidShadow"}) {
        SCOPED_TRACE(theme);
        // At 1.5 many scaled lengths are fractions, so the painters also go through their rounding
        // here.
        VeltrinStyle* style = install(theme, 1.5);
        QWidget host;
        host.resize(80, 40);
        // Stands in for a widget with a shape of its own. The loops below switch between it and
        // the plain host, so that elements are drawn with and without the property.
        QPushButton shaped(&host);
        shaped.setProperty("veltrinShape", QStringLiteral("ToolButton"));
        std::vector<std::unique_ptr<QStyleOption>> options;
        auto add = [&](QStyleOption* o) { options.emplace_back(o); };
        add(new QStyleOption);
        add(new QStyleOptionButton);
        add(new QStyleOptionFrame);
        add(new QStyleOptionTabWidgetFrame);
        add(new QStyleOptionTab);
        add(new QStyleOptionHeader);
        add(new QStyleOptionMenuItem);
        add(new QStyleOptionProgressBar);
        add(new QStyleOptionToolBar);
        add(new QStyleOptionToolBox);
        add(new QStyleOptionViewItem);
        add(new QStyleOptionSlider);
        add(new QStyleOptionSpinBox);
        add(new QStyleOptionComboBox);
        add(new QStyleOptionToolButton);
        add(new QStyleOptionGroupBox);
        add(new QStyleOptionComplex);
        add(new ToolButtonArrowStyleOption);
        add(new ToolPaletteStyleOption);
        add(new ColorToolButtonStyleOption);
        add(new StyledTabButtonStyleOption);
        add(new ColorSwatchStyleOption);
        add(new SelectionFrameStyleOption);
        add(new NewsButtonStyleOption);
        add(new MainWindowSeparatorsStyleOption);
        add(new LineDockStyleOption);
        add(new DockTitleStyleOption);
        add(new ColorPairStyleOption);
        add(new ColorSliderStyleOption);
        add(new DualSliderStyleOption);
        add(new GradientSliderStyleOption);
        for (auto& o : options) {
            // initFrom() takes palette, font metrics and direction from the host, and also its
            // rectangle. The rectangle must therefore be set afterwards. It starts at (3, 2) and
            // not at the origin, so that painters which have to translate are exercised.
            o->initFrom(&host);
            o->rect = QRect(3, 2, 70, 34);
            // qstyleoption_cast compares the option's type number and gives null for any other
            // kind, so each block fills in only the options it fits.
            if (auto* tab = qstyleoption_cast<QStyleOptionTab*>(o.get())) {
                tab->shape = QTabBar::TriangularNorth;
                tab->text = QStringLiteral("Tab");
            }
            if (auto* slider = qstyleoption_cast<QStyleOptionSlider*>(o.get())) {
                slider->maximum = 10;
                slider->sliderPosition = 4;
                slider->tickPosition = QSlider::TicksBothSides;
                slider->subControls = QStyle::SC_All;
            }
            // Unlike the casts to one exact kind, this one matches each option derived from
            // QStyleOptionComplex. Without sub-controls switched on, most of the drawing code of a
            // complex control could be skipped.
            if (auto* complex = qstyleoption_cast<QStyleOptionComplex*>(o.get()))
                complex->subControls = QStyle::SC_All;
            if (auto* item = qstyleoption_cast<QStyleOptionMenuItem*>(o.get())) {
                // The tab character separates the label from the shortcut, so the code for both
                // columns of a menu item is reached.
                item->text = QStringLiteral("Item\tCtrl+I");
                item->checkType = QStyleOptionMenuItem::NonExclusive;
                item->checked = true;
            }
            if (auto* bar = qstyleoption_cast<QStyleOptionProgressBar*>(o.get())) {
                bar->maximum = 100;
                bar->progress = 40;
                bar->text = QStringLiteral("40%");
            }
            if (auto* tool = qstyleoption_cast<QStyleOptionToolButton*>(o.get())) {
                tool->text = QStringLiteral("Tool");
                tool->features = QStyleOptionToolButton::HasMenu;
            }
            if (auto* group = qstyleoption_cast<QStyleOptionGroupBox*>(o.get()))
                group->text = QStringLiteral("Group");
            if (auto* frame = qstyleoption_cast<QStyleOptionFrame*>(o.get()))
                frame->lineWidth = 1;
        }
        // In order: enabled at rest, hovered and pressed, switched on and selected in a horizontal
        // layout, and disabled. The last one has no flags at all.
        const QStyle::State states[] = {
            QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken,
            QStyle::State_Enabled | QStyle::State_On | QStyle::State_Selected | QStyle::State_Horizontal,
            QStyle::State_None};
        QImage image = blankImage(80, 40);
        QPainter painter(&image);
        // Pen, brush, clip, font, opacity and transform all get values far from the defaults. A
        // painter method that resets to the default instead of restoring would go unnoticed on a
        // fresh painter: setting opacity back to 1.0, for instance, differs here from 0.75.
        painter.setPen(QPen(Qt::magenta, 3, Qt::DashLine));
        painter.setBrush(QBrush(Qt::cyan, Qt::Dense3Pattern));
        painter.setClipRect(QRect(1, 1, 76, 36));
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
        painter.setOpacity(0.75);
        painter.translate(1, 1);
        // Returns copies of the painter's settings as a tuple, so that one == compares them all. A
        // further setting to be guarded only needs adding here.
        auto snapshot = [&] {
            return std::make_tuple(painter.pen(), painter.brush(), painter.hasClipping(), painter.clipRegion(),
                                   painter.transform(), painter.font(), int(painter.renderHints()), painter.opacity(),
                                   painter.brushOrigin(), int(painter.compositionMode()), painter.background());
        };
        // Taken once per theme, and nothing puts the painter back between calls. After one leak
        // the later checks fail too, so the first failure in the log is the one that names the
        // element responsible.
        const auto before = snapshot();
        MessageCapture capture;
        int painted = 0;
        auto check = [&](const char* kind, unsigned element, const QStyleOption& o) {
            EXPECT_TRUE(snapshot() == before)
                << kind << " " << element << " option type " << o.type << " state " << int(o.state);
            ++painted;
        };
        for (auto& o : options) {
            for (QStyle::State state : states) {
                o->state = state;
                // The current colour group has to follow the state, because initFrom() set it from
                // the enabled host. Otherwise the disabled state would be painted with the live
                // colours.
                o->palette.setCurrentColorGroup((state & QStyle::State_Enabled) ? QPalette::Active
                                                                                : QPalette::Disabled);
                // Each element gets each kind of option, mostly one that doesn't belong to it. A
                // painter therefore has to test its cast for null before it reads a field. Every
                // third primitive gets the shaped button, the others the plain host.
                for (unsigned pe = 0; pe <= QStyle::PE_IndicatorTabTearRight; ++pe) {
                    style->drawPrimitive(QStyle::PrimitiveElement(pe), o.get(), &painter, pe % 3 ? &host : &shaped);
                    check("primitive", pe, *o);
                }
                // The style's own elements are walked by number between their first and last
                // names. An element added outside these bounds would not be drawn here until a
                // bound is moved; the same goes for the control and complex loops below.
                for (unsigned pe = PE_PanelPresetItem; pe <= PE_PanelDockShadow; ++pe) {
                    style->drawPrimitive(QStyle::PrimitiveElement(pe), o.get(), &painter, &host);
                    check("primitive", pe, *o);
                }
                for (unsigned ce = 0; ce <= QStyle::CE_ShapedFrame; ++ce) {
                    style->drawControl(QStyle::ControlElement(ce), o.get(), &painter, ce % 2 ? &host : &shaped);
                    check("control", ce, *o);
                }
                for (unsigned ce = CE_ToolPalettePanel; ce <= CE_ColorSelectionFrame; ++ce) {
                    style->drawControl(QStyle::ControlElement(ce), o.get(), &painter, &host);
                    check("control", ce, *o);
                }
                // drawComplexControl() takes only options derived from QStyleOptionComplex, so the
                // other kinds skip these two loops.
                if (auto* complex = qstyleoption_cast<QStyleOptionComplex*>(o.get())) {
                    for (unsigned cc = 0; cc <= QStyle::CC_MdiControls; ++cc) {
                        style->drawComplexControl(QStyle::ComplexControl(cc), complex, &painter, &shaped);
                        check("complex", cc, *o);
                    }
                    for (unsigned cc = QStyle::CC_CustomBase + 1; cc <= CC_DualSlider; ++cc) {
                        style->drawComplexControl(QStyle::ComplexControl(cc), complex, &painter, &host);
                        check("complex", cc, *o);
                    }
                }
            }
        }
        // Ending the painter before the messages are read matters: Qt warns at this point if a
        // save() was left without its restore(), and the warning then counts below.
        painter.end();
        // The 31 options in 4 states make 124 rounds, so more than 80 elements must be drawn in
        // each round to pass 10000. A loop whose bounds had collapsed would be noticed here.
        EXPECT_GT(painted, 10000);
        // Options of the wrong kind for a standard complex control go to the common
        // style, which says so; nothing else may speak.
        QStringList warnings = capture.warnings();
        warnings.erase(std::remove_if(warnings.begin(), warnings.end(),
                                      [](const QString& w) { return w.contains(QLatin1String("not handled")); }),
                       warnings.end());
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(PaintingTest, CheckBoxAndRadioImagesPerState)
{
    VeltrinStyle* style = install("DarkStyle", 1.0);
    struct Case {
        QStyle::State state;
        bool radio;
        const char* skin;
    };
    // Short for enabled. The cases that leave it out are the disabled ones.
    const QStyle::State e = QStyle::State_Enabled;
    // The table also fixes which flag wins: pressed goes before hovered (third case), and the
    // partial state goes before checked when both flags are set (ninth case).
    const Case cases[] = {
        {e | QStyle::State_Off, false, "skin/checkbox-normal.svg"},
        {e | QStyle::State_Off | QStyle::State_MouseOver, false, "skin/checkbox-normal-hovered.svg"},
        {e | QStyle::State_Off | QStyle::State_Sunken | QStyle::State_MouseOver, false,
         "skin/checkbox-normal-clicked.svg"},
        {QStyle::State_Off, false, "skin/checkbox-normal-disabled.svg"},
        {e | QStyle::State_On, false, "skin/checkbox-checked.svg"},
        {e | QStyle::State_On | QStyle::State_MouseOver, false, "skin/checkbox-checked-hovered.svg"},
        {e | QStyle::State_On | QStyle::State_Sunken, false, "skin/checkbox-checked-clicked.svg"},
        {QStyle::State_On, false, "skin/checkbox-checked-disabled.svg"},
        {e | QStyle::State_NoChange | QStyle::State_On, false, "skin/checkbox-partial.svg"},
        {e | QStyle::State_NoChange | QStyle::State_MouseOver, false, "skin/checkbox-partial-hovered.svg"},
        {e | QStyle::State_NoChange | QStyle::State_Sunken, false, "skin/checkbox-partial-clicked.svg"},
        {QStyle::State_NoChange, false, "skin/checkbox-partial-disabled.svg"},
        {e | QStyle::State_Off, true, "skin/radiobutton-normal.svg"},
        {e | QStyle::State_Off | QStyle::State_MouseOver, true, "skin/radiobutton-normal-hovered.svg"},
        {e | QStyle::State_Off | QStyle::State_Sunken, true, "skin/radiobutton-normal-clicked.svg"},
        {QStyle::State_Off, true, "skin/radiobutton-normal-disabled.svg"},
        {e | QStyle::State_On, true, "skin/radiobutton-checked.svg"},
        {e | QStyle::State_On | QStyle::State_MouseOver, true, "skin/radiobutton-checked-hovered.svg"},
        {e | QStyle::State_On | QStyle::State_Sunken, true, "skin/radiobutton-checked-clicked.svg"},
        {QStyle::State_On, true, "skin/radiobutton-checked-disabled.svg"},
    };
    QSet<qint64> distinct;
    for (const Case& c : cases) {
        QStyleOptionButton o;
        o.state = c.state;
        // The skin is painted at the same corner (2, 3) further down, so the comparison also fails
        // if the style shifts or rescales the image.
        o.rect = QRect(2, 3, 13, 13);
        QImage drawn = blankImage(20, 20);
        {
            // The inner block ends the painter before its image is compared; the same pattern is
            // used in the tests below.
            QPainter p(&drawn);
            style->drawPrimitive(c.radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, &o, &p);
        }
        QPixmap skin;
        // A skin that can't be loaded stops the test here. Otherwise a blank expected picture
        // could agree with a style that drew nothing.
        ASSERT_TRUE(style->loadPixmap(c.skin, &skin)) << c.skin;
        QImage expected = blankImage(20, 20);
        {
            QPainter p(&expected);
            p.drawPixmap(2, 3, skin);
        }
        EXPECT_EQ(drawn, expected) << c.skin;
        distinct.insert(skin.toImage().cacheKey() ^
                        qHash(QByteArray(reinterpret_cast<const char*>(skin.toImage().constBits()),
                                         int(skin.toImage().sizeInBytes()))));
    }
    EXPECT_EQ(distinct.size(), 20); // every state has an image of its own
}

// The controls whose style options the tests read.
struct OptionSlider : QSlider {
    using QSlider::initStyleOption;
};
// The using-declaration makes Qt's protected initStyleOption() public. A test thus gets the option
// the control would itself paint from, and doesn't have to fill one in by hand.
struct OptionSpinBox : QSpinBox {
    using QSpinBox::initStyleOption;
};
struct OptionComboBox : QComboBox {
    using QComboBox::initStyleOption;
};

// The pixels where two paintings of one control differ, and their bounds.
QRect differingBounds(const QImage& a, const QImage& b, const QRect& within)
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. Equal
    // pictures therefore return an empty rectangle, which callers read as "nothing was drawn".
    QRect bounds;
    // Only the first image limits the area, so the second must be at least as large. The callers
    // paint both at the same size.
    const QRect r = within & a.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// The glyph drawn in a part of a control: the pixels that stand out from the
// part's own colour by more than a third as much as its strongest pixel
// (the antialiased tips of a triangle count), connected
// to the one nearest the part's centre (frames and separators along the edges
// stay apart).
QRect inkBounds(const QImage& image, const QRect& within)
{
    const QRect r = within & image.rect();
    if (r.isEmpty())
        return {};
    // The ground is the most frequent colour in the part, so this works only where the glyph
    // covers less than the surface around it.
    QHash<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            counts[image.pixel(x, y)]++;
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), ground = it.key();
    auto distance = [&](QRgb c) {
        // The distance is the largest difference in a single channel; alpha is left out. A pixel
        // of (90, 90, 90) on a ground of (240, 240, 240) is 150 away.
        return std::max({std::abs(qRed(c) - qRed(ground)), std::abs(qGreen(c) - qGreen(ground)),
                         std::abs(qBlue(c) - qBlue(ground))});
    };
    int strongest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, distance(it.key()));
    // Below this contrast the part counts as empty, so a faint gradient in the surface isn't taken
    // for a glyph.
    if (strongest < 24)
        return {};
    // With a strongest distance of 150, pixels from 51 upwards belong to the glyph. The bounds are
    // tested first, because the search below also asks about neighbours outside the part.
    auto marked = [&](const QPoint& p) { return r.contains(p) && 3 * distance(image.pixel(p)) > strongest; };
    // Always replaced by a real pixel: the strongest one is marked by definition, since the return
    // above has ruled out a distance of zero.
    QPoint start(-1, -1);
    int nearest = std::numeric_limits<int>::max();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (marked(QPoint(x, y))) {
                // Counted in steps along both axes from the centre. Of several pixels equally
                // near, the first in reading order is kept.
                const int d = (QPoint(x, y) - r.center()).manhattanLength();
                if (d < nearest)
                    nearest = d, start = QPoint(x, y);
            }
    QRect bounds;
    QSet<quint64> seen;
    // A flood fill with its own list in place of recursion. Only pixels connected to the start
    // widen the bounds, so a separator elsewhere in the part doesn't count.
    QList<QPoint> todo{start};
    while (!todo.isEmpty()) {
        const QPoint p = todo.takeLast();
        // Packs the position into one number, with y in the upper half and x in the lower. The
        // step through quint32 is needed for neighbours at -1: a negative x widened directly would
        // set all the upper bits and wipe out y.
        const quint64 key = (quint64(quint32(p.y())) << 32) | quint32(p.x());
        // A pixel may be queued by several neighbours, so it is tested when taken out and not when
        // put in. Without the set of seen pixels the loop would never end.
        if (seen.contains(key) || !marked(p))
            continue;
        seen.insert(key);
        bounds |= QRect(p, QSize(1, 1));
        // All eight neighbours count, so a slanted line one pixel thick stays in one piece. The
        // pixel itself is queued again too and dropped as already seen.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                todo.append(p + QPoint(dx, dy));
    }
    return bounds;
}

// A disabled slider keeps its thumb, drawn as disabled, in every theme at
// every scale and wherever the thumb stands. The thumb's pixels are those
// where the slider painted with it differs from the slider painted without
// it: they cover what the live thumb covers and are not the live thumb's;
// where the thumb reaches beyond its groove onto the window, its outline (the
// strongest tenth of those pixels) stands out from the window at least half
// as far as the live thumb's does (up to 2:1).
TEST_F(PaintingTest, DisabledSliderKeepsItsThumb)
{
    QStringList themes = styleNames();
    themes << QStringLiteral("VeltrinOldStyle");
    for (const QString& theme : themes) {
        for (double scale : {1.0, 1.5, 2.0}) {
            applyStyle(createStyle(theme), scale);
            QStyle* style = QApplication::style();
            OptionSlider slider;
            slider.setOrientation(Qt::Horizontal);
            slider.setRange(0, 100);
            // The slider is never shown, so it has to be polished by hand before its size hint and
            // palette are read. Otherwise they might not yet be those of the theme.
            slider.ensurePolished();
            slider.resize(int(200 * scale), slider.sizeHint().height());
            const QRgb window = slider.palette().color(QPalette::Window).rgb();
            // At 0 the thumb stands at the end of the groove and at 50 in the middle, so what lies
            // under and around it differs.
            for (int value : {0, 50}) {
                SCOPED_TRACE(theme.toStdString() + " at " + std::to_string(int(scale * 100)) + ", value " +
                             std::to_string(value));
                slider.setValue(value);
                // Paints the slider as enabled or not, with or without its thumb. The enabled flag
                // is set on the widget, because initStyleOption() reads state and palette from
                // there; only the sub-controls are then replaced.
                auto draw = [&](bool enabled, bool thumb) {
                    slider.setEnabled(enabled);
                    QStyleOptionSlider o;
                    slider.initStyleOption(&o);
                    o.subControls = thumb ? (QStyle::SC_SliderGroove | QStyle::SC_SliderHandle)
                                          : QStyle::SubControls(QStyle::SC_SliderGroove);
                    QImage image(slider.size(), QImage::Format_RGB32);
                    // The ground is the window's own colour, which lets the outline measurement
                    // below tell pixels on the window from pixels on the groove.
                    image.fill(window);
                    QPainter p(&image);
                    style->drawComplexControl(QStyle::CC_Slider, &o, &p, &slider);
                    return image;
                };
                const QImage live = draw(true, true), off = draw(false, true), bare = draw(false, false);
                const QRect all(QPoint(), slider.size());
                // Each thumb is compared with a bare slider in the same enabled state. A groove
                // that changes colour when disabled would otherwise count as part of the thumb.
                const QRect liveThumb = differingBounds(live, draw(true, false), all),
                            thumb = differingBounds(off, bare, all);
                ASSERT_FALSE(liveThumb.isEmpty());
                ASSERT_FALSE(thumb.isEmpty()) << "no thumb";
                // The tolerance is a fifth of the size but at least 2 pixels: a live thumb 20
                // pixels wide allows 4, one of 8 pixels allows 2.
                EXPECT_LE(std::abs(thumb.width() - liveThumb.width()), std::max(2, liveThumb.width() / 5))
                    << thumb.width() << " pixels wide, " << liveThumb.width() << " when live";
                EXPECT_LE(std::abs(thumb.height() - liveThumb.height()), std::max(2, liveThumb.height() / 5))
                    << thumb.height() << " pixels high, " << liveThumb.height() << " when live";
                EXPECT_NE(off.copy(thumb), live.copy(thumb)) << "the thumb is drawn as a live one";
                // The strongest tenth of the thumb's pixels on the window, and how many it has there.
                auto outline = [&](const QImage& withThumb, const QImage& without, int* onWindow, int* pixels) {
                    // Gathers a contrast ratio for each thumb pixel that lies on the window, while
                    // `pixels` counts those on the groove as well. Together the two tell how far
                    // the thumb reaches beyond its groove.
                    std::vector<double> ratios;
                    *pixels = 0;
                    for (int y = thumb.top(); y <= thumb.bottom(); ++y)
                        for (int x = thumb.left(); x <= thumb.right(); ++x) {
                            if (withThumb.pixel(x, y) == without.pixel(x, y))
                                continue;
                            ++*pixels;
                            // The mask removes the alpha byte, so that only red, green and blue
                            // decide whether the bare picture shows the window here.
                            if ((without.pixel(x, y) & 0xffffff) == (window & 0xffffff))
                                ratios.push_back(contrastRatio(withThumb.pixelColor(x, y), without.pixelColor(x, y)));
                        }
                    *onWindow = int(ratios.size());
                    // A ratio of 1 means no contrast. The early return also keeps the index below
                    // from reading an empty vector.
                    if (ratios.empty())
                        return 1.0;
                    // Puts the value at nine tenths of the order in its place without sorting the
                    // rest. With 40 ratios that is index 36, which leaves three stronger ones
                    // above it. A few bright stray pixels thus can't decide the result.
                    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() * 9 / 10, ratios.end());
                    return ratios[ratios.size() * 9 / 10];
                };
                int onWindow = 0, pixels = 0, liveOnWindow = 0, livePixels = 0;
                const double shows = outline(off, bare, &onWindow, &pixels);
                // The live thumb is measured within the rectangle found for the disabled one, so
                // both figures come from the same part of the slider.
                const double liveShows = outline(live, draw(true, false), &liveOnWindow, &livePixels);
                // Of 200 thumb pixels at least 20 must lie on the window; with 19 the case is
                // skipped, since so few don't make an outline.
                if (10 * onWindow < pixels)
                    continue; // a thumb within its groove
                // A live thumb at 2:1 asks for at least 1.5:1 when disabled. From 3:1 upwards the
                // demand stays at 2:1, so strong live outlines don't force a strong disabled one.
                EXPECT_GE(shows, 1 + (std::min(liveShows, 3.0) - 1) / 2)
                    << "the thumb barely shows on the window: " << shows << ":1, " << liveShows << ":1 when live";
            }
        }
    }
}

// The style's own small parts grow with the interface, as the text does, in
// every theme: at 150 and 200 % each measures 1.5 and 2 times its 100 % size
// within 10 %: the slider handle, the spin-box and combo-box arrows, the tree's
// expand box and its branch lines (the room the view gives them: the
// indentation and the row). Each part is found as the pixels where the
// control painted with it differs from the control painted without it.
TEST_F(PaintingTest, OwnPrimitivesGrowWithTheScale)
{
    QStringList themes = styleNames();
    themes << QStringLiteral("VeltrinOldStyle");
    for (const QString& theme : themes) {
        // Written at the end of the pass at 1.0 and compared with in the later passes, so that
        // scale must come first here too.
        QMap<QString, QSize> at100;
        for (double scale : {1.0, 1.5, 2.0}) {
            applyStyle(createStyle(theme), scale);
            QStyle* style = QApplication::style();
            QMap<QString, QSize> sizes;
            // The two pictures of a pair start from the same opaque brown, so a difference can
            // only come from the part. A black, white or grey part can't match this ground and
            // vanish in it.
            auto paint = [&](QSize size, const std::function<void(QPainter&)>& draw) {
                QImage image(size, QImage::Format_ARGB32_Premultiplied);
                image.fill(QColor(128, 64, 32));
                QPainter p(&image);
                draw(p);
                return image;
            };
            // The slider's handle: with and without it.
            OptionSlider slider;
            slider.setOrientation(Qt::Horizontal);
            slider.setRange(0, 100);
            slider.setValue(50);
            slider.ensurePolished();
            slider.resize(int(200 * scale), slider.sizeHint().height());
            QStyleOptionSlider so;
            slider.initStyleOption(&so);
            // Sets the sub-controls on the shared option before each painting, so the order in
            // which the two pictures are made doesn't matter.
            auto drawSlider = [&](QStyle::SubControls parts) {
                return paint(slider.size(), [&](QPainter& p) {
                    so.subControls = parts;
                    style->drawComplexControl(QStyle::CC_Slider, &so, &p, &slider);
                });
            };
            sizes[QStringLiteral("slider handle")] =
                differingBounds(drawSlider(QStyle::SC_All),
                                drawSlider(QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks),
                                QRect(QPoint(), slider.size()))
                    .size();
            // The spin box's up arrow (the Modern themes' spin boxes have no buttons).
            OptionSpinBox spin;
            spin.setRange(0, 100);
            spin.setValue(50);
            spin.ensurePolished();
            spin.resize(spin.sizeHint());
            QStyleOptionSpinBox po;
            spin.initStyleOption(&po);
            // Painted once, complete. The arrow is then picked out of its button by inkBounds(),
            // which leaves the button's frame aside.
            const QImage spinShot = paint(
                spin.size(), [&](QPainter& p) { style->drawComplexControl(QStyle::CC_SpinBox, &po, &p, &spin); });
            const QRect up = style->subControlRect(QStyle::CC_SpinBox, &po, QStyle::SC_SpinBoxUp, &spin);
            // A style without buttons may report no rectangle or the whole box. The part then gets
            // no entry at all and is not compared later.
            if (up.isValid() && up != spin.rect())
                sizes[QStringLiteral("spin-box arrow")] = inkBounds(spinShot, up).size();
            // The combo box's arrow.
            OptionComboBox combo;
            combo.addItem(QStringLiteral("Item"));
            combo.ensurePolished();
            combo.resize(combo.sizeHint());
            QStyleOptionComboBox co;
            combo.initStyleOption(&co);
            const QRect arrow = style->subControlRect(QStyle::CC_ComboBox, &co, QStyle::SC_ComboBoxArrow, &combo);
            const QImage comboShot = paint(
                combo.size(), [&](QPainter& p) { style->drawComplexControl(QStyle::CC_ComboBox, &co, &p, &combo); });
            sizes[QStringLiteral("combo-box arrow")] = inkBounds(comboShot, arrow).size();
            // The tree's branches in the room the view gives them.
            QTreeWidget tree;
            // Belongs to the tree, as the child below belongs to it; both are deleted with the
            // tree at the end of the pass.
            auto* parent = new QTreeWidgetItem(&tree, {QStringLiteral("Group")});
            new QTreeWidgetItem(parent, {QStringLiteral("Layer")});
            tree.ensurePolished();
            const QRect row = tree.visualItemRect(parent);
            // The cell a view gives to a branch: one step of indentation wide and one row high.
            // The style decides on neither alone, so both have to grow for the lines to grow.
            const QSize branch(tree.indentation(), row.height());
            // Dotted lines are painted at both phases of their pattern, so that
            // their ends do not come and go with it.
            auto drawBranch = [&](QStyle::State state) {
                return paint(branch, [&](QPainter& p) {
                    QStyleOption bo;
                    bo.initFrom(&tree);
                    bo.rect = QRect(QPoint(), branch);
                    // The state is set after initFrom(), which would otherwise bring in flags of
                    // the tree itself and blur the comparison with the empty cell.
                    bo.state = QStyle::State_Enabled | state;
                    for (int phase : {0, 1}) {
                        p.setBrushOrigin(phase, 0);
                        style->drawPrimitive(QStyle::PE_IndicatorBranch, &bo, &p, &tree);
                    }
                });
            };
            // The same cell without children, item or sibling. The expand box and the lines are
            // both measured against it.
            const QImage none = drawBranch(QStyle::State_None);
            sizes[QStringLiteral("expand box")] =
                differingBounds(drawBranch(QStyle::State_Children), none, QRect(QPoint(), branch)).size();
            sizes[QStringLiteral("branch line")] =
                differingBounds(drawBranch(QStyle::State_Item | QStyle::State_Sibling), none, QRect(QPoint(), branch))
                    .size();
            // Only these three must be found in each theme. The spin-box arrow and the branch
            // lines may be missing, as some styles don't draw them.
            for (const char* part : {"slider handle", "combo-box arrow", "expand box"})
                EXPECT_FALSE(sizes.value(QLatin1String(part)).isEmpty())
                    << theme.toStdString() << " at " << scale << ": no " << part;
            if (scale == 1.0) {
                at100 = sizes;
                continue;
            }
            // A part 9 pixels wide should measure 13.5 at 150 %, and since a tenth of that is
            // under 1.5, anything from 12 to 15 passes. A part of 40 pixels may be 72 to 88 at 200
            // %.
            for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) {
                // A part with no entry at 100 % looks up as an invalid size, which counts as
                // empty, so it is skipped and not compared with nothing.
                const QSize one = at100.value(it.key()), now = it.value();
                if (one.isEmpty())
                    continue; // the legacy style draws no branch lines
                // Within 10 %, or a pixel and a half for parts a few pixels across
                // (sizes of int(n × scale), antialiased edges).
                for (auto [a, b, side] :
                     {std::tuple{one.width(), now.width(), "wide"}, std::tuple{one.height(), now.height(), "high"}})
                    EXPECT_NEAR(b, a * scale, std::max(0.1 * a * scale, 1.5))
                        << theme.toStdString() << " at " << scale << ": the " << it.key().toStdString() << " is " << b
                        << " pixels " << side << ", " << a << " at 100 %";
            }
        }
    }
}

TEST_F(PaintingTest, PixelFacts)
{
    VeltrinStyle* style = install("VeltrinStyle", 1.0);
    // A 9 x 7 arrow: size 7, a 6 x 6 image drawn at (x1 + 1, y1).
    QStyleOption arrow;
    arrow.state = QStyle::State_Enabled;
    arrow.rect = QRect(10, 20, 9, 7);
    QImage image = blankImage(40, 40);
    {
        QPainter p(&image);
        style->drawPrimitive(QStyle::PE_IndicatorArrowRight, &arrow, &p);
    }
    const QRect bounds = paintedBounds(image);
    EXPECT_FALSE(bounds.isEmpty());
    // Checked as lying within the 6 × 6 square and not as filling it, because the arrow's image
    // may have transparent edges.
    EXPECT_TRUE(QRect(11, 20, 6, 6).contains(bounds))
        << bounds.x() << "," << bounds.y() << " " << bounds.width() << "x" << bounds.height();
    // One pixel of width leaves no room for an arrow, and the style must then draw nothing at all.
    // The image is made anew, since the last one still holds the first arrow.
    arrow.rect = QRect(0, 0, 1, 9);
    image = blankImage(40, 40);
    {
        QPainter p(&image);
        style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &p);
    }
    EXPECT_TRUE(paintedBounds(image).isEmpty());

    // A disabled swatch of pure red shows grey 87.
    ColorSwatchStyleOption swatch;
    swatch.rect = QRect(0, 0, 10, 10);
    swatch.color = QColor(255, 0, 0);
    swatch.enabled = false;
    image = blankImage(10, 10);
    {
        QPainter p(&image);
        style->drawControl(QStyle::ControlElement(CE_ColorSwatch), &swatch, &p);
    }
    // This is what Qt's qGray() gives for pure red: 255 × 11 / 32 = 87 in whole numbers. A plain
    // average of the channels would give 85.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(87, 87, 87));
    swatch.color = QColor(0, 0, 0, 0); // transparent: the checkerboard
    // The image is kept on purpose of the check: it still holds the grey swatch, so the
    // checkerboard has to cover it fully to show white and light grey.
    swatch.enabled = true;
    {
        QPainter p(&image);
        style->drawControl(QStyle::ControlElement(CE_ColorSwatch), &swatch, &p);
    }
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    // At scale 1 a cell is 3 pixels wide, so column 3 is the first of the second cell.
    EXPECT_EQ(image.pixelColor(3, 0), QColor(0xcc, 0xcc, 0xcc));

    // The pattern: two cells of qRound(3 × scale), white top-left.
    EXPECT_EQ(style->patternPixmap(0).size(), QSize(6, 6));
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.5);
    // The earlier pointer belongs to the style that was just replaced, so it has to be fetched
    // again after each applyStyle().
    style = qobject_cast<VeltrinStyle*>(QApplication::style());
    // At 1.5 a cell is 4.5 pixels, which qRound() takes to 5, and two cells make 10. Scaling the
    // finished pattern of 6 would give 9 instead.
    EXPECT_EQ(style->patternPixmap(0).size(), QSize(10, 10));
    EXPECT_EQ(style->patternPixmap(-2).size(), QSize(10, 10));

    // A tool button of shape "None", on, at scale 1: the inset rectangle in Window mixed 80 % with the highlight.
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    style = qobject_cast<VeltrinStyle*>(QApplication::style());
    QToolButton none;
    // The shape is read from the widget, so the button has to be passed to drawPrimitive() along
    // with its option.
    none.setProperty("veltrinShape", QStringLiteral("None"));
    QStyleOptionToolButton tool;
    tool.initFrom(&none);
    tool.rect = QRect(0, 0, 20, 20);
    tool.state = QStyle::State_Enabled | QStyle::State_On;
    image = blankImage(20, 20);
    {
        QPainter p(&image);
        style->drawPrimitive(QStyle::PE_PanelButtonTool, &tool, &p, &none);
    }
    const QColor h = style->extendedPalette()->color(ExtendedRole::ToolButtonHighlight, Qt::black);
    EXPECT_EQ(image.pixelColor(10, 10), mixColors(tool.palette.color(QPalette::Window), h, 80));
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // inset by one pixel
    // Half of 255 is 127.5 and comes out as 127, so the mix cuts off the fraction. An equal mix
    // doesn't show which colour the percentage belongs to; the check on the button above depends
    // on that.
    EXPECT_EQ(mixColors(QColor(255, 0, 0), QColor(0, 0, 255), 50), QColor(127, 0, 127));
}

// The frames and outlines filled as bands give Qt's own stroked pixels: under
// a clip of several rectangles (a widget with children), at a whole-pixel
// offset, ring widths 1 to 3, with and without a fill, and where a painter
// is not plain (antialiased, scaled, translucent) through Qt's own drawing.
TEST_F(PaintingTest, BandedFramesPaintQtsPixels)
{
    struct Case {
        const char* name;
        int lineWidth;     // 0: an outline with the pen and brush below
        QColor pen, brush; // brush invalid: none
        bool antialias = false;
        double scale = 1;
    };
    const QColor ink(40, 90, 160), fill(220, 200, 60), glass(10, 200, 30, 120);
    const Case cases[] = {
        {"frame 1", 1, ink, {}},
        {"frame 2", 2, ink, {}},
        {"frame 3", 3, ink, {}},
        {"frame of translucent colour", 2, glass, {}},
        {"frame antialiased", 1, ink, {}, true},
        {"frame scaled", 2, ink, {}, false, 1.5},
        {"outline", 0, ink, {}},
        {"outline filled", 0, ink, fill},
        {"outline filled translucent", 0, ink, glass},
        {"outline of translucent pen", 0, glass, fill},
        {"outline antialiased", 0, ink, fill, true},
        {"outline scaled", 0, ink, fill, false, 2},
    };
    // Taking three rectangles out of the area leaves a region of many pieces. The third child
    // reaches past the right edge at 64 and is cut off there.
    QRegion clip(0, 0, 64, 48);
    for (const QRect& child : {QRect(8, 6, 10, 30), QRect(30, 0, 6, 12), QRect(40, 20, 30, 8)})
        clip -= child;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The smallest rectangle is the hard one: in 3 × 3 pixels, rings of 2 or 3 on opposite
        // sides overlap, and a translucent colour painted twice there would come out darker.
        for (const QRect& rect : {QRect(2, 1, 50, 40), QRect(5, 4, 7, 9), QRect(0, 0, 3, 3)}) {
            QImage ours(64, 48, QImage::Format_ARGB32_Premultiplied), qt(ours.size(), ours.format());
            const auto paint = [&](QImage& image, bool banded) {
                // The ground is slightly translucent, so the blending of alpha is compared as well
                // as the colours.
                image.fill(QColor(250, 250, 250, 200));
                QPainter p(&image);
                // Set before the transform, so the clip is in pixels of the image and stays the
                // same when the case is scaled.
                p.setClipRegion(clip);
                p.translate(3, 2);
                p.scale(c.scale, c.scale);
                p.setRenderHint(QPainter::Antialiasing, c.antialias);
                if (c.lineWidth > 0) {
                    if (banded)
                        drawPlainFrame(&p, rect, c.pen, c.lineWidth);
                    else
                        qDrawPlainRect(&p, rect, c.pen, c.lineWidth, nullptr);
                    return;
                }
                // In Qt an outline drawn with a one-pixel pen is one pixel larger than its
                // rectangle. For the 7 × 9 case drawRect() is therefore given 6 × 8, which covers
                // the same pixels as drawOutline() with the full rectangle.
                p.setPen(c.pen);
                p.setBrush(c.brush.isValid() ? QBrush(c.brush) : QBrush());
                if (banded)
                    drawOutline(&p, rect);
                else
                    p.drawRect(rect.adjusted(0, 0, -1, -1));
            };
            paint(ours, true);
            paint(qt, false);
            EXPECT_EQ(ours, qt) << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
        }
    }
}

TEST_F(PaintingTest, ProgressBarCornerCases)
{
    VeltrinStyle* style = install("VeltrinStyle", 1.0);
    // One option serves all bars in this test. Each change to its range or value stays in force
    // for the calls that follow, so the order of the blocks matters.
    QStyleOptionProgressBar bar;
    bar.state = QStyle::State_Enabled;
    bar.minimum = 0;
    bar.maximum = 100;
    bar.progress = 50;
    auto paint = [&](QStyle* s, QRect rect) {
        bar.rect = rect;
        // One column and one row larger than the bar, so that painting past its right or lower
        // edge shows in the bounds.
        QImage image = blankImage(rect.right() + 2, rect.bottom() + 2);
        QPainter p(&image);
        s->drawControl(QStyle::CE_ProgressBarContents, &bar, &p);
        return image;
    };
    // 50 % of a 102-pixel groove: 49 pixels of blocks as wide as the inner height.
    const QImage half = paint(style, QRect(0, 0, 102, 19));
    const QRect filled = paintedBounds(half);
    // Two pixels on each side leave 98 of the 102, half of which is 49. The blocks thus fill
    // columns 2 to 50, the last one cut short if need be.
    EXPECT_EQ(filled.left(), 2);
    EXPECT_EQ(filled.right(), 2 + 49 - 1);
    // Thin bars (blocks of no height) and values outside the range end at once.
    EXPECT_TRUE(paintedBounds(paint(style, QRect(0, 0, 100, 3))).isEmpty());
    // A value this far beyond the maximum overflows an int as soon as it is multiplied by a width.
    // In a bar of 100 pixels the filled part must still end at column 97, the last of the 96
    // inside.
    bar.progress = std::numeric_limits<int>::max();
    bar.maximum = 1;
    QElapsedTimer timer;
    timer.start();
    EXPECT_LE(paintedBounds(paint(style, QRect(0, 0, 100, 19))).right(), 97);
    EXPECT_LT(timer.elapsed(), 1000);
    // A busy bar with no room and no chunk paints nothing.
    bar.minimum = bar.maximum = 0;
    // Used directly without being installed. With no chunk, the room plus the chunk is 0 for the
    // bar of 4 pixels and -3 for the bar of 1 pixel, neither of which can serve as the length of a
    // cycle.
    ChunkStyle none(0);
    EXPECT_TRUE(paintedBounds(paint(&none, QRect(0, 0, 1, 19))).isEmpty());
    EXPECT_TRUE(paintedBounds(paint(&none, QRect(0, 0, 4, 19))).isEmpty());
    // A scroll bar with a page step of a million and sliders with empty or huge ranges.
    QStyleOptionSlider slider;
    slider.state = QStyle::State_Enabled;
    slider.subControls = QStyle::SC_All;
    slider.orientation = Qt::Vertical;
    slider.maximum = 100;
    slider.pageStep = 1000000;
    slider.rect = QRect(0, 0, 15, 5000);
    QImage image = blankImage(16, 5001);
    {
        // Nothing is compared for this bar or for the slider with the empty range; they pass by
        // returning without a crash or an endless loop.
        QPainter p(&image);
        style->drawComplexControl(QStyle::CC_ScrollBar, &slider, &p);
    }
    slider.orientation = Qt::Horizontal;
    slider.tickPosition = QSlider::TicksBothSides;
    slider.rect = QRect(0, 0, 200, 40);
    // Minimum and maximum are equal, so the range is 0 and can't be divided by when the handle is
    // placed.
    slider.minimum = slider.maximum = 5;
    image = blankImage(200, 40);
    {
        QPainter p(&image);
        style->drawComplexControl(QStyle::CC_Slider, &slider, &p);
    }
    // Three values at the very top of the int range. A tick loop that adds the interval to an int
    // would run past the maximum and start again from the negative end, which the time limit below
    // would catch.
    slider.maximum = std::numeric_limits<int>::max();
    slider.minimum = slider.maximum - 2;
    slider.tickInterval = 1;
    timer.restart();
    {
        QPainter p(&image);
        style->drawComplexControl(QStyle::CC_Slider, &slider, &p);
    }
    EXPECT_LT(timer.elapsed(), 1000);
}

// The busy chunk slides with the animation step and wraps round.
TEST_F(PaintingTest, BusyChunkSlidesAndWraps)
{
    auto* style = new ChunkStyle(3);
    applyStyle(style, 1.0);
    QProgressBar busy;
    busy.setRange(0, 0);
    busy.resize(10, 19);
    // The bar is shown only to keep the animation running. The pictures below are painted
    // separately from an option of the same size.
    busy.show();
    QStyleOptionProgressBar bar;
    bar.state = QStyle::State_Enabled;
    bar.minimum = bar.maximum = 0;
    bar.rect = QRect(0, 0, 10, 19);
    // This gives 6 pixels of room and a cycle of 9 steps: the chunk needs the extra 3 to leave
    // completely on one side before it enters on the other.
    const int avail = 10 - 2 - 2, chunk = 3, cycle = avail + chunk;
    QList<int> positions;
    QElapsedTimer timer;
    timer.start();
    int last = -1;
    bool wrapped = false;
    while (timer.elapsed() < 3000 && !wrapped) {
        QTest::qWait(10);
        // No events are handled between reading the step and painting, so the picture belongs to
        // this very step.
        const int step = style->animationStep();
        if (step == last)
            continue;
        last = step;
        QImage image = blankImage(12, 21);
        {
            QPainter p(&image);
            style->drawControl(QStyle::CE_ProgressBarContents, &bar, &p);
        }
        // At phase 0 the chunk covers columns -1 to 1 and is hidden, at phase 1 its last column
        // appears at 2, and at phase 8 only its first is left at 7. Cutting with the inner area
        // gives what should be visible.
        const int start = 2 - chunk + step % cycle;
        const QRect painted = paintedBounds(image);
        const QRect expected = QRect(start, 2, chunk, 15) & QRect(2, 2, avail, 15);
        if (expected.isEmpty())
            EXPECT_TRUE(painted.isEmpty()) << step;
        else
            EXPECT_EQ(painted.left(), expected.left()) << step;
        // A phase lower than the last one means that a cycle has ended, even when some steps were
        // missed during the waiting.
        if (!positions.isEmpty() && step % cycle < positions.last())
            wrapped = true;
        positions << step % cycle;
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(PaintingTest, BusyBarsAnimateWhileShown)
{
    install("VeltrinStyle", 1.0);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* busy = new QProgressBar(&window);
    busy->setRange(0, 0);
    auto* steady = new QProgressBar(&window);
    steady->setValue(30);
    layout->addWidget(busy);
    layout->addWidget(steady);
    struct Counter : QObject {
        int busyPaints = 0, steadyPaints = 0;
        QObject *busy = nullptr, *steady = nullptr;
        // Only the two bars carry this filter, so a paint event that isn't for the busy bar
        // belongs to the steady one. Returning false lets the event go on, and the bars still get
        // painted.
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                (o == busy ? busyPaints : steadyPaints)++;
            return false;
        }
    } counter;
    counter.busy = busy;
    counter.steady = steady;
    busy->installEventFilter(&counter);
    steady->installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);
    // The first paintings after showing the window are over by now and would otherwise count
    // against the steady bar.
    counter.busyPaints = counter.steadyPaints = 0;
    auto* style = qobject_cast<VeltrinStyle*>(QApplication::style());
    const int before = style->animationStep();
    QTest::qWait(400);
    EXPECT_GE(counter.busyPaints, 4);
    EXPECT_LE(counter.steadyPaints, 1);
    EXPECT_GT(style->animationStep(), before);
    window.hide();
    QTest::qWait(100);
    const int stopped = style->animationStep();
    QTest::qWait(200);
    EXPECT_EQ(style->animationStep(), stopped); // no bar shown, no timer
    window.show();
    QTest::qWait(150);
    // The first showing lasted more than 500 ms and this one 150 ms. A step count that simply went
    // on from where it stopped could not be lower.
    EXPECT_LT(style->animationStep(), stopped); // a first bar shown again starts from 0
}

TEST_F(PaintingTest, PolishAndUnpolish)
{
    VeltrinStyle* style = install("VeltrinStyle", 1.0);
    QWidget top;
    top.setProperty("veltrinShape", QStringLiteral("TopBar"));
    // Margins other than zero, so that the check below can tell that polish() cleared them.
    top.setContentsMargins(5, 5, 5, 5);
    style->polish(&top);
    EXPECT_EQ(top.contentsMargins(), QMargins());
    EXPECT_EQ(top.palette().color(QPalette::Window), QColor(106, 106, 106));
    EXPECT_EQ(top.palette().color(QPalette::Disabled, QPalette::WindowText), QColor(Qt::white));
    EXPECT_TRUE(top.autoFillBackground());

    QToolButton tool;
    tool.setProperty("veltrinIcon", QStringLiteral("std/MessageBoxQuestion"));
    tool.setProperty("veltrinShape", QStringLiteral("ToolButton"));
    style->polish(&tool);
    EXPECT_FALSE(tool.icon().isNull());
    // The test sets no icon size itself, so this one comes from polishing the button with its
    // icon.
    EXPECT_EQ(tool.iconSize(), QSize(32, 32));
    EXPECT_TRUE(tool.testAttribute(Qt::WA_Hover));
    style->unpolish(&tool);
    // Tool buttons and push buttons differ here: after unpolish() only the push button loses its
    // hover attribute, as the end of the test shows.
    EXPECT_TRUE(tool.testAttribute(Qt::WA_Hover)); // tool buttons keep it
    QPushButton push;
    style->polish(&push);
    EXPECT_TRUE(push.testAttribute(Qt::WA_Hover));
    style->unpolish(&push);
    EXPECT_FALSE(push.testAttribute(Qt::WA_Hover));
}

// Control held over a spin box's field turns a horizontal drag into steps.
TEST_F(PaintingTest, GlobalSliderMode)
{
    install("VeltrinStyle", 1.0);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* spin = new QSpinBox(&window);
    spin->setRange(-100, 100);
    spin->setValue(10);
    auto* optedOut = new QSpinBox(&window);
    optedOut->setProperty("GlobalSliderModeDisable", true);
    optedOut->setValue(10);
    auto* doomed = new QSpinBox(&window);
    layout->addWidget(spin);
    layout->addWidget(optedOut);
    layout->addWidget(doomed);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Delivers a mouse event at once and straight to the given widget. The modifiers travel in the
    // event itself, so no key has to be held on the real keyboard.
    auto send = [](QWidget* target, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers) {
        QMouseEvent event(type, QPointF(x, 5), target->mapToGlobal(QPoint(x, 5)), button, buttons, modifiers);
        return QApplication::sendEvent(target, &event);
    };
    // One full drag: a move with Control, a press at 50, the given positions, a release without
    // Control and a last plain move that leaves slider mode. The events go to the line edit inside
    // the box, since that is what lies under the mouse.
    auto drag = [&](QSpinBox* box, const QList<int>& xs) {
        QLineEdit* edit = box->findChild<QLineEdit*>();
        send(edit, QEvent::MouseMove, 50, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
        send(edit, QEvent::MouseButtonPress, 50, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
        for (int x : xs)
            send(edit, QEvent::MouseMove, x, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
        send(edit, QEvent::MouseButtonRelease, xs.last(), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        send(edit, QEvent::MouseMove, xs.last(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        return edit;
    };
    QLineEdit* edit = drag(spin, {49, 48, 47, 46, 45});
    // Five moves of one pixel to the left from 50 to 45 take one step each: 10 - 5 = 5.
    EXPECT_EQ(spin->value(), 10 - 5);
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    // The slider cursor shows while Control is held over the field.
    send(edit, QEvent::MouseMove, 20, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(edit->cursor().shape(), Qt::BitmapCursor);
    send(edit, QEvent::MouseMove, 20, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    drag(spin, {60, 60, 53}); // +10, then -7
    // Each move counts from the one before it: 50 to 60 adds 10, the repeated 60 adds nothing and
    // 53 takes away 7, so 5 becomes 8. Counting each from the press would give a different sum.
    EXPECT_EQ(spin->value(), 5 + 3);
    // Without Control the field selects text as usual.
    QLineEdit* plainEdit = spin->findChild<QLineEdit*>();
    send(plainEdit, QEvent::MouseButtonPress, 50, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    send(plainEdit, QEvent::MouseMove, 40, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    send(plainEdit, QEvent::MouseButtonRelease, 40, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // Ten pixels to the left without Control would have changed the value by ten had the mode
    // still been active.
    EXPECT_EQ(spin->value(), 8);

    drag(optedOut, {40, 30});
    // A drag from 50 to 30 would have pulled the value down to the spin box's lower limit, so an
    // unchanged 10 shows that the property is respected.
    EXPECT_EQ(optedOut->value(), 10);
    EXPECT_NE(optedOut->findChild<QLineEdit*>()->cursor().shape(), Qt::BitmapCursor);

    // A spin box deleted during the drag ends it safely.
    QLineEdit* doomedEdit = doomed->findChild<QLineEdit*>();
    send(doomedEdit, QEvent::MouseMove, 50, Qt::NoButton, Qt::NoButton, Qt::ControlModifier);
    send(doomedEdit, QEvent::MouseButtonPress, 50, Qt::LeftButton, Qt::LeftButton, Qt::ControlModifier);
    // The line edit goes with its spin box, so its pointer must not be used from here on. The rest
    // of the drag is sent to another box, whose value would change if it inherited the unfinished
    // drag.
    delete doomed;
    QLineEdit* other = spin->findChild<QLineEdit*>();
    send(other, QEvent::MouseMove, 30, Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    send(other, QEvent::MouseButtonRelease, 30, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    EXPECT_EQ(spin->value(), 8);

    // Control pressed and released with the mouse over the field.
    QCursor::setPos(other->mapToGlobal(other->rect().center()));
    QTest::qWait(50);
    // Sent to the spin box and not to the line edit, while the cursor is checked on the line edit.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(spin, &press);
    EXPECT_EQ(other->cursor().shape(), Qt::BitmapCursor);
    // The last argument marks the event as auto-repeat. On X11 a held key produces such releases
    // again and again, and reacting to them would make the cursor flicker.
    QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(spin, &repeat);
    EXPECT_EQ(other->cursor().shape(), Qt::BitmapCursor); // auto-repeat changes nothing
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(spin, &release);
    EXPECT_EQ(other->cursor().shape(), Qt::IBeamCursor);
}
