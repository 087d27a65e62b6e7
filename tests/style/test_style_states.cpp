// Under Xvfb, real widgets in every theme: each state of a push button and a
// tab is drawn apart from the normal one, every slider shows its groove in
// both orientations, and a table's columns and rows grow with the scale.
#include "StyleTestSupport.h"
#include "style/ExtendedPalette.h"
#include "style/StyleIcons.h"
#include "style/StylePainting.h"
#include "style/StyleServices.h"

#include <QAbstractSpinBox>
#include <QDir>
#include <QHash>
#include <QPushButton>
#include <QHeaderView>
#include <QPainter>
#include <QStyleOption>
#include <QSlider>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

using namespace Veltrin::Style;

namespace {

QStringList allThemes()
{
    QStringList themes = styleNames();
    if (!themes.contains(QStringLiteral("VeltrinOldStyle")))
        themes << QStringLiteral("VeltrinOldStyle");
    return themes;
}

QImage grabbed(QWidget& widget)
{
    widget.ensurePolished();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The share of the pixels of an area that two images show visibly apart.
double differingShare(const QImage& a, const QImage& b, const QRect& area)
{
    if (a.size() != b.size())
        return 1.0;
    const QRect r = area & a.rect();
    int apart = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))}) > 8)
                ++apart;
        }
    return r.isEmpty() ? 0.0 : double(apart) / (r.width() * r.height());
}

class StatesTest : public StyleAppTest {};

} // namespace

// Checked, default and pressed push buttons differ from a plain one on the
// painted control (at least 2 % of its pixels), in every theme.
TEST_F(StatesTest, PushButtonStatesAreDrawnApart)
{
    for (const QString& theme : allThemes()) {
        applyStyle(createStyle(theme), 1.0);
        auto draw = [](const std::function<void(QPushButton&)>& set) {
            QPushButton button(QStringLiteral("Push"));
            set(button);
            button.resize(120, 30);
            return grabbed(button);
        };
        const QImage normal = draw([](QPushButton&) {});
        const std::pair<const char*, std::function<void(QPushButton&)>> states[] = {
            {"checked",
             [](QPushButton& b) {
                 b.setCheckable(true);
                 b.setChecked(true);
             }},
            {"default", [](QPushButton& b) { b.setDefault(true); }},
            {"pressed", [](QPushButton& b) { b.setDown(true); }},
        };
        for (const auto& [name, set] : states)
            EXPECT_GE(differingShare(normal, draw(set), normal.rect()), 0.02)
                << theme.toStdString() << ": a " << name << " push button looks like a plain one";
    }
}

// The selected tab differs from the same tab unselected, for the rounded and
// the triangular shapes of a tab bar, in every theme.
TEST_F(StatesTest, SelectedTabIsDrawnApart)
{
    for (const QString& theme : allThemes()) {
        applyStyle(createStyle(theme), 1.0);
        for (auto shape : {QTabBar::RoundedNorth, QTabBar::TriangularNorth, QTabBar::RoundedSouth}) {
            auto draw = [shape](int current, QRect* second) {
                QTabBar bar;
                bar.setShape(shape);
                bar.setDrawBase(false);
                for (int i = 0; i < 3; ++i)
                    bar.addTab(QStringLiteral("Tab"));
                bar.setCurrentIndex(current);
                bar.resize(bar.sizeHint());
                const QImage image = grabbed(bar);
                if (second)
                    *second = bar.tabRect(1);
                return image;
            };
            QRect tab;
            const QImage unselected = draw(0, &tab), selected = draw(1, nullptr);
            EXPECT_GE(differingShare(unselected, selected, tab), 0.02)
                << theme.toStdString() << ", tab shape " << int(shape) << ": the selected tab looks unselected";
        }
    }
}

// A slider without tick marks shows its groove along its whole length, both
// orientations, in every theme: along at least nine tenths of the length
// (handle included) its cross-section differs from the plain background.
TEST_F(StatesTest, SlidersDrawTheirGroove)
{
    for (const QString& theme : allThemes()) {
        for (double scale : {1.0, 2.0}) {
            applyStyle(createStyle(theme), scale);
            for (auto orientation : {Qt::Horizontal, Qt::Vertical}) {
                for (bool enabled : {true, false}) {
                    QWidget host;
                    host.setAutoFillBackground(true);
                    auto* layout = new QVBoxLayout(&host);
                    layout->setContentsMargins(10, 10, 10, 10);
                    auto* slider = new QSlider(orientation, &host);
                    slider->setRange(0, 100);
                    slider->setValue(30);
                    slider->setEnabled(enabled);
                    layout->addWidget(slider);
                    host.ensurePolished();
                    slider->ensurePolished();
                    const QSize hint = slider->sizeHint();
                    const int length = int(220 * scale);
                    host.resize(orientation == Qt::Horizontal ? QSize(length + 20, hint.height() + 20)
                                                              : QSize(hint.width() + 20, length + 20));
                    layout->activate();
                    const QImage image = grabbed(host);
                    const QRgb background = image.pixel(2, 2);
                    const QRect r = slider->geometry();
                    const bool horizontal = orientation == Qt::Horizontal;
                    const int along = horizontal ? r.width() : r.height();
                    int drawn = 0;
                    for (int i = 0; i < along; ++i) {
                        bool shows = false;
                        const int across = horizontal ? r.height() : r.width();
                        for (int j = 0; j < across && !shows; ++j) {
                            const QPoint p =
                                horizontal ? QPoint(r.left() + i, r.top() + j) : QPoint(r.left() + j, r.top() + i);
                            shows = image.pixel(p) != background;
                        }
                        drawn += shows;
                    }
                    EXPECT_GE(drawn, along * 9 / 10)
                        << theme.toStdString() << " at " << scale * 100 << " %, "
                        << (horizontal ? "horizontal" : "vertical") << (enabled ? "" : ", disabled") << ": " << drawn
                        << " of " << along << " pixels along the slider show it";
                }
            }
        }
    }
}

// A table's columns and rows at 150 and 200 % measure the scale times their
// 100 % size within 10 %, as its text does.
TEST_F(StatesTest, TableSectionsGrowWithTheScale)
{
    for (const QString& theme : allThemes()) {
        int width100 = 0, height100 = 0;
        for (double scale : {1.0, 1.5, 2.0}) {
            applyStyle(createStyle(theme), scale);
            QTableWidget table(3, 3);
            table.setHorizontalHeaderLabels({QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    table.setItem(r, c, new QTableWidgetItem(QString::number(r * 40 + c * 7)));
            table.resize(int(400 * scale), int(200 * scale));
            table.ensurePolished();
            const int width = table.columnWidth(0), height = table.rowHeight(0);
            if (scale == 1.0) {
                width100 = width;
                height100 = height;
                continue;
            }
            EXPECT_NEAR(width, scale * width100, 0.1 * scale * width100)
                << theme.toStdString() << " at " << scale * 100 << " %: columns " << width << " pixels, " << width100
                << " at 100 %";
            EXPECT_NEAR(height, scale * height100, 0.1 * scale * height100)
                << theme.toStdString() << " at " << scale * 100 << " %: rows " << height << " pixels, " << height100
                << " at 100 %";
        }
    }
}

// The border of an unchecked check box and radio button of the legacy style
// (the platform's ring) stands out from the window at least 3:1, enabled or
// disabled (the strongest pixel of the painted indicator against the window).
TEST_F(StatesTest, LegacyIndicatorBordersReadOnTheWindow)
{
    for (const QString theme : {QStringLiteral("VeltrinOldStyle")}) {
        applyStyle(createStyle(theme), 1.0);
        QStyle* style = QApplication::style();
        for (auto element : {QStyle::PE_IndicatorCheckBox, QStyle::PE_IndicatorRadioButton}) {
            for (bool enabled : {true, false}) {
                QStyleOptionButton o;
                o.palette = QApplication::palette();
                o.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
                o.state = (enabled ? QStyle::State_Enabled : QStyle::State_None) | QStyle::State_Off;
                const bool radio = element == QStyle::PE_IndicatorRadioButton;
                o.rect = QRect(
                    4, 4, style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth),
                    style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight));
                const QColor window = o.palette.color(QPalette::Window);
                QImage image(o.rect.size() + QSize(8, 8), QImage::Format_RGB32);
                image.fill(window);
                {
                    QPainter p(&image);
                    style->drawPrimitive(element, &o, &p, nullptr);
                }
                double strongest = 1.0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), window));
                EXPECT_GE(strongest, 3.0) << theme.toStdString() << (radio ? ": radio button" : ": check box")
                                          << (enabled ? "" : ", disabled") << " reads " << strongest << ":1";
            }
        }
    }
}

namespace {

// The strongest tenth of a glyph's contrast: each pixel where `with` differs
// from `without` (the glyph) against the colour `without` shows there.
double glyphContrast(const QImage& with, const QImage& without)
{
    std::vector<double> ratios;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y))
                ratios.push_back(contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)));
    if (ratios.empty())
        return 1.0;
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() * 9 / 10, ratios.end());
    return ratios[ratios.size() * 9 / 10];
}

QImage solid(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The classic light theme's glyphs read at least 3:1 where they are shown:
// the top-bar icons (enabled and disabled) on the bar, the tool icons hovered
// and checked on their highlighted panels, the menu's tick on the highlighted
// item; a spent spin-box arrow still reads 3:1 and no more than a live one.
TEST_F(StatesTest, ClassicLightGlyphsRead)
{
    applyStyle(createStyle(QStringLiteral("VeltrinStyle")), 1.0);
    QStyle* style = QApplication::style();
    const QColor bar = extendedColor(ExtendedRole::TopBarBackground, Qt::gray);
    const QDir topbar(QStringLiteral(":/Styles/VeltrinStyle/topbar"));
    int icons = 0;
    for (const QString& file : topbar.entryList({QStringLiteral("*-normal.svg")})) {
        const QString name = QStringLiteral("topbar/") + file.left(file.size() - int(strlen("-normal.svg")));
        const QIcon icon = Veltrin::Style::icon(name);
        ASSERT_FALSE(icon.isNull()) << name.toStdString();
        for (auto mode : {QIcon::Normal, QIcon::Disabled}) {
            const QImage plain = solid(QSize(24, 24), bar);
            QImage shown = plain;
            {
                QPainter p(&shown);
                p.drawPixmap(0, 0, icon.pixmap(QSize(24, 24), mode));
            }
            EXPECT_GE(glyphContrast(shown, plain), 3.0)
                << name.toStdString() << (mode == QIcon::Disabled ? ", disabled" : "") << " reads "
                << glyphContrast(shown, plain) << ":1 on the top bar";
        }
        ++icons;
    }
    EXPECT_GE(icons, 10);

    // Tool icons over the panel a tool button draws when hovered or checked.
    const QDir tools(QStringLiteral(":/Styles/VeltrinStyle/tools"));
    for (const QString& file : tools.entryList({QStringLiteral("*-checked.svg")})) {
        const QString name = QStringLiteral("tools/") + file.left(file.size() - int(strlen("-checked.svg")));
        const QIcon icon = Veltrin::Style::icon(name);
        for (auto [state, mode, iconState] :
             {std::tuple{QStyle::State_Enabled | QStyle::State_MouseOver, QIcon::Active, QIcon::Off},
              std::tuple{QStyle::State_Enabled | QStyle::State_On, QIcon::Normal, QIcon::On}}) {
            QStyleOptionToolButton o;
            o.palette = QApplication::palette();
            o.rect = QRect(0, 0, 30, 30);
            o.state = state;
            QImage plain = solid(o.rect.size(), o.palette.color(QPalette::Window));
            {
                QPainter p(&plain);
                style->drawPrimitive(QStyle::PE_PanelButtonTool, &o, &p, nullptr);
            }
            QImage shown = plain;
            {
                QPainter p(&shown);
                p.drawPixmap(5, 5, icon.pixmap(QSize(20, 20), mode, iconState));
            }
            EXPECT_GE(glyphContrast(shown, plain), 3.0)
                << name.toStdString() << ((state & QStyle::State_On) ? ", checked" : ", hovered") << " reads "
                << glyphContrast(shown, plain) << ":1 on its panel";
        }
    }

    // The tick of a checked item on the highlighted menu row.
    auto menuItem = [&](bool checked) {
        QStyleOptionMenuItem o;
        o.palette = QApplication::palette();
        o.rect = QRect(0, 0, 160, 24);
        o.state = QStyle::State_Enabled | QStyle::State_Selected;
        o.menuItemType = QStyleOptionMenuItem::Normal;
        o.checkType = QStyleOptionMenuItem::NonExclusive;
        o.checked = checked;
        o.maxIconWidth = 20;
        o.text = QStringLiteral("Checkable");
        QImage image = solid(o.rect.size(), o.palette.color(QPalette::Window));
        QPainter p(&image);
        style->drawControl(QStyle::CE_MenuItem, &o, &p, nullptr);
        return image;
    };
    EXPECT_GE(glyphContrast(menuItem(true), menuItem(false)), 3.0)
        << "the tick reads " << glyphContrast(menuItem(true), menuItem(false)) << ":1 on the highlight";

    // Spin-box arrows: the spent one is readable and quieter than the live one.
    auto spinArrows = [&](bool enabled) {
        QStyleOptionSpinBox o;
        o.palette = QApplication::palette();
        o.palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
        o.rect = QRect(0, 0, 80, 24);
        o.state = enabled ? QStyle::State_Enabled : QStyle::State_None;
        o.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
        o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QRect up = style->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, nullptr);
        QImage image = solid(o.rect.size(), o.palette.color(QPalette::Window));
        {
            QPainter p(&image);
            style->drawComplexControl(QStyle::CC_SpinBox, &o, &p, nullptr);
        }
        // The part is the button's most common colour, the arrow its strongest against it.
        QHash<QRgb, int> counts;
        for (int y = up.top() + 1; y < up.bottom(); ++y)
            for (int x = up.left() + 1; x < up.right(); ++x)
                ++counts[image.pixel(x, y)];
        QRgb part = 0;
        int most = 0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it.value() > most)
                most = it.value(), part = it.key();
        double strongest = 1.0;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            strongest = std::max(strongest, contrastRatio(QColor::fromRgb(it.key()), QColor::fromRgb(part)));
        return strongest;
    };
    const double live = spinArrows(true), spent = spinArrows(false);
    EXPECT_GE(spent, 3.0) << "a disabled spin-box arrow reads " << spent << ":1";
    EXPECT_LE(spent, live) << "a disabled spin-box arrow reads " << spent << ":1, a live one " << live << ":1";
}
