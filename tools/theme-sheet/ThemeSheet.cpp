/*
 * Builds one large widget that shows samples of the standard Qt controls, and of the theme
 * family's own elements, in the application's current style, and renders it to an image without
 * putting it on screen. buildSheet assembles titled sections in a grid; the samples in them carry
 * an object name with a common prefix, by which probes finds them again. States that need a mouse
 * are painted from hand-filled style options in strips of cells. The application style has to be
 * set before the sheet is built, since the sections query it. renderSheet should run before widget
 * positions are read, because it does the layout.
 */
#include "ThemeSheet.h"

#include "style/BaseStyle.h"
#include "style/StyleElements.h"
#include "style/StyleIcons.h"
#include "style/StyleOptions.h"
#include "style/StyleServices.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace Veltrin::ThemeSheet {

namespace {

using namespace Veltrin::Style;

// Sizes for the interface scale. The widgets sized with them are marked so
// that the Modern themes' polish, which scales design sizes, leaves them alone.
int px(double v) { return int(v * styleScale()); }

// Only the theme family draws its own elements; other styles would only complain.
bool isThemeFamily(const QStyle* style) { return dynamic_cast<const BaseStyle*>(style) != nullptr; }

// Gives a sample the object name that probes searches for and returns it with its own type, so
// that creation and naming fit in one expression. Labels, inner edits and hidden helpers that are
// not passed through here do not appear in the list of probes.
template <class W>
W* probe(W* widget, const QString& name)
{
    widget->setObjectName(QStringLiteral("probe:") + name);
    return widget;
}

// One row of a control drawn from style options in several states.
class StateRow : public QWidget {
public:
    using Painter = std::function<void(QPainter&, QStyle*, const QRect&, int cell, QWidget* self)>;
    // cell is a design size; it is scaled when it is used, in sizeHint and paintEvent. The painter
    // is called once per cell, with the cell's index and this widget as the source for style
    // options.
    StateRow(int cells, QSize cell, Painter painter, QWidget* parent)
        : QWidget(parent), m_cells(cells), m_cell(cell), m_painter(std::move(painter))
    {}
    // Uses the same sum as the translation in paintEvent, px(width) + px(6) per cell. px
    // truncates, so px(76) would not do: at a scale of 1.25 it gives 95, while px(70) + px(6) is
    // 87 + 7 = 94. At scale 1, five cells of 70 x 22 need 380 x 26.
    QSize sizeHint() const override
    {
        return QSize(m_cells * (px(m_cell.width()) + px(6)), px(m_cell.height()) + px(4));
    }

protected:
    // Paints the cells from left to right. Saving and restoring around each one undoes the
    // translation and also whatever the painter function changes, such as the further translate
    // calls of the theme elements, so that a cell cannot shift the next.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyle* s = style();
        for (int i = 0; i < m_cells; ++i) {
            // Each cell is drawn at the origin, as a widget's own option
            // rectangle is: the platform style places scroll-bar and slider
            // parts from (0, 0) whatever the rectangle says.
            p.save();
            p.translate(i * (px(m_cell.width()) + px(6)), px(2));
            m_painter(p, s, QRect(QPoint(0, 0), QSize(px(m_cell.width()), px(m_cell.height()))), i, this);
            p.restore();
        }
    }

private:
    int m_cells;
    QSize m_cell;
    Painter m_painter;
};

// The five button states of a strip: normal, hovered, pressed, on, disabled.
QStyle::State buttonState(int i)
{
    // Disabled is the absence of State_Enabled, not a flag of its own. Hover and pressed both
    // include State_MouseOver, as a button is normally under the mouse while it is being pressed.
    // An index outside 1..4 gives the normal state.
    switch (i) {
    case 1: return QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Raised;
    case 2: return QStyle::State_Enabled | QStyle::State_MouseOver | QStyle::State_Sunken;
    case 3: return QStyle::State_Enabled | QStyle::State_On;
    case 4: return QStyle::State_None;
    default: return QStyle::State_Enabled | QStyle::State_Raised;
    }
}

// Indexed like buttonState, so the two must keep the same order. The combo box strip has no "on"
// cell and skips from 2 to 4.
const char* const kStateNames[] = {"normal", "hover", "pressed", "on", "disabled"};

// Options in the strips are initialised from an enabled widget, so their palette would stay in an
// enabled colour group even in a disabled cell. The strips that set the group do it with this,
// after the state is final.
QPalette::ColorGroup groupOf(QStyle::State s)
{
    return (s & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
}

// The parent owns the box, and the box in turn owns what the section builders create in it.
QGroupBox* section(const QString& title, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    return box;
}

// Push buttons fill the first three rows of a three-column grid, and the tool buttons share a row
// of their own below, spanning the full width.
QWidget* buttonsSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Buttons"), parent);
    auto* grid = new QGridLayout(box);
    auto* normal = probe(new QPushButton(QStringLiteral("Push"), box), QStringLiteral("push"));
    auto* def = probe(new QPushButton(QStringLiteral("Default"), box), QStringLiteral("push-default"));
    def->setDefault(true);
    auto* disabled = probe(new QPushButton(QStringLiteral("Disabled"), box), QStringLiteral("push-disabled"));
    disabled->setEnabled(false);
    auto* checked = probe(new QPushButton(QStringLiteral("Checked"), box), QStringLiteral("push-checked"));
    checked->setCheckable(true);
    checked->setChecked(true);
    auto* flat = probe(new QPushButton(QStringLiteral("Flat"), box), QStringLiteral("push-flat"));
    flat->setFlat(true);
    auto* menu = probe(new QPushButton(QStringLiteral("Menu"), box), QStringLiteral("push-menu"));
    // The menu is empty on purpose of this sample: having one is enough for the button to show its
    // menu indicator. The button is the menu's parent and so deletes it.
    menu->setMenu(new QMenu(menu));
    auto* wrap =
        probe(new QPushButton(QStringLiteral("A longer label that wraps"), box), QStringLiteral("push-wrap"));
    // The property names the shape the theme should draw. Its effect here depends on the width
    // limit below: without a maximum of px(110) the button could grow to hold the label on one
    // line and nothing would wrap.
    wrap->setProperty("veltrinShape", QStringLiteral("PushWrapText"));
    // Only the theme family wraps a shaped button's text; others get the break written in.
    if (!isThemeFamily(QApplication::style()))
        wrap->setText(QStringLiteral("A longer label\nthat wraps"));
    wrap->setMinimumSize(px(90), px(36));
    wrap->setMaximumWidth(px(110));
    // The limits above are already scaled by px, so the button is marked to keep a theme's polish
    // from scaling them a second time. The same pairing recurs wherever a size is set with px in
    // these sections.
    Style::setIgnoreScale(wrap, true, false);
    auto* icon = probe(new QPushButton(QStringLiteral("Back"), box), QStringLiteral("push-icon"));
    icon->setIcon(Style::icon(QStringLiteral("std/arrow_back")));
    grid->addWidget(normal, 0, 0);
    grid->addWidget(def, 0, 1);
    grid->addWidget(disabled, 0, 2);
    grid->addWidget(checked, 1, 0);
    grid->addWidget(flat, 1, 1);
    grid->addWidget(menu, 1, 2);
    grid->addWidget(wrap, 2, 0, 1, 2);
    grid->addWidget(icon, 2, 2);

    auto* tools = new QHBoxLayout;
    auto* toolIcon = probe(new QToolButton(box), QStringLiteral("tool-icon"));
    // These two go through Style::setButtonIcon, which takes a shape name as well as an icon name,
    // whereas the auto-raise button further down gets its icon by the ordinary Qt call. That puts
    // both routes on the sheet.
    Style::setButtonIcon(toolIcon, QStringLiteral("std/view_thumb"), QStringLiteral("ToolButton"));
    auto* toolOn = probe(new QToolButton(box), QStringLiteral("tool-on"));
    Style::setButtonIcon(toolOn, QStringLiteral("std/view_list"), QStringLiteral("ToolType"));
    toolOn->setCheckable(true);
    toolOn->setChecked(true);
    auto* toolText = probe(new QToolButton(box), QStringLiteral("tool-text"));
    toolText->setText(QStringLiteral("Text tool"));
    toolText->setProperty("veltrinShape", QStringLiteral("None"));
    toolText->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* toolMenu = probe(new QToolButton(box), QStringLiteral("tool-menu"));
    toolMenu->setText(QStringLiteral("Split"));
    toolMenu->setMenu(new QMenu(toolMenu));
    // This mode gives the button a separate arrow part beside the main one, so the style has two
    // areas to draw. Without it the menu would not split the button.
    toolMenu->setPopupMode(QToolButton::MenuButtonPopup);
    auto* toolPlain = probe(new QToolButton(box), QStringLiteral("tool-plain"));
    toolPlain->setText(QStringLiteral("Plain"));
    auto* toolRaise = probe(new QToolButton(box), QStringLiteral("tool-autoraise"));
    toolRaise->setIcon(Style::icon(QStringLiteral("std/new_folder")));
    toolRaise->setAutoRaise(true);
    // The order of this list is the order of the buttons from left to right.
    for (QWidget* w :
         {static_cast<QWidget*>(toolIcon), static_cast<QWidget*>(toolOn), static_cast<QWidget*>(toolText),
          static_cast<QWidget*>(toolMenu), static_cast<QWidget*>(toolPlain), static_cast<QWidget*>(toolRaise)})
        tools->addWidget(w);
    // The stretch takes up the spare width, so the tool buttons stay together at the left instead
    // of spreading over three columns.
    tools->addStretch();
    grid->addLayout(tools, 3, 0, 1, 3);
    return box;
}

// Covers the three check states, a disabled check box, radio buttons, and group boxes in flat and
// checkable form.
QWidget* choicesSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Check boxes and radio buttons"), parent);
    auto* grid = new QGridLayout(box);
    auto* off = probe(new QCheckBox(QStringLiteral("Off"), box), QStringLiteral("check-off"));
    auto* on = probe(new QCheckBox(QStringLiteral("On"), box), QStringLiteral("check-on"));
    on->setChecked(true);
    auto* partial = probe(new QCheckBox(QStringLiteral("Partly"), box), QStringLiteral("check-partial"));
    partial->setTristate(true);
    // A partly checked box needs the tristate mode; a two-state box has no such value to show.
    partial->setCheckState(Qt::PartiallyChecked);
    auto* disabled = probe(new QCheckBox(QStringLiteral("Disabled"), box), QStringLiteral("check-disabled"));
    // Checked and disabled together, so that the drawing of a greyed check mark is on the sheet
    // and not just an empty greyed box.
    disabled->setChecked(true);
    disabled->setEnabled(false);
    auto* r1 = probe(new QRadioButton(QStringLiteral("First"), box), QStringLiteral("radio-on"));
    // The three radio buttons share a parent and are therefore exclusive by Qt's default. Checking
    // the first leaves the other two off, and checking another one later would clear it.
    r1->setChecked(true);
    auto* r2 = probe(new QRadioButton(QStringLiteral("Second"), box), QStringLiteral("radio-off"));
    auto* r3 = probe(new QRadioButton(QStringLiteral("Disabled"), box), QStringLiteral("radio-disabled"));
    r3->setEnabled(false);
    grid->addWidget(off, 0, 0);
    grid->addWidget(on, 0, 1);
    grid->addWidget(partial, 0, 2);
    grid->addWidget(disabled, 0, 3);
    grid->addWidget(r1, 1, 0);
    grid->addWidget(r2, 1, 1);
    grid->addWidget(r3, 1, 2);
    auto* flat = new QGroupBox(QStringLiteral("Flat group"), box);
    flat->setFlat(true);
    auto* flatLayout = new QHBoxLayout(flat);
    flatLayout->addWidget(new QLabel(QStringLiteral("Inside a flat group box"), flat));
    auto* checkable = probe(new QGroupBox(QStringLiteral("Checkable group"), box), QStringLiteral("group-checkable"));
    // Making a group box checkable also checks it, so the line edit inside stays enabled.
    // Unchecking the box would disable its contents.
    checkable->setCheckable(true);
    auto* checkableLayout = new QHBoxLayout(checkable);
    checkableLayout->addWidget(new QLineEdit(QStringLiteral("Line edit"), checkable));
    auto* edit = probe(new QLineEdit(QStringLiteral("Disabled edit"), box), QStringLiteral("edit-disabled"));
    edit->setEnabled(false);
    grid->addWidget(flat, 2, 0, 1, 2);
    grid->addWidget(checkable, 2, 2, 1, 2);
    grid->addWidget(edit, 3, 0, 1, 2);
    return box;
}

// Sliders stand in the first two columns, spin boxes in the third and combo boxes in the fourth,
// in four rows.
QWidget* valuesSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Sliders, spin boxes and combo boxes"), parent);
    auto* grid = new QGridLayout(box);
    auto* plain = probe(new QSlider(Qt::Horizontal, box), QStringLiteral("slider"));
    plain->setRange(0, 100);
    plain->setValue(30);
    auto* ticks = probe(new QSlider(Qt::Horizontal, box), QStringLiteral("slider-ticks"));
    // Eleven positions on the slider, so the ticks on both sides are far enough apart to be told
    // from one another, and the handle at 7 sits away from the middle.
    ticks->setRange(0, 10);
    ticks->setValue(7);
    ticks->setTickPosition(QSlider::TicksBothSides);
    auto* vertical = probe(new QSlider(Qt::Vertical, box), QStringLiteral("slider-vertical"));
    vertical->setRange(0, 100);
    vertical->setValue(60);
    vertical->setTickPosition(QSlider::TicksLeft);
    // A vertical slider gets its length from its height, so a minimum is set here; the horizontal
    // ones take theirs from the column width. It spans all four rows of the grid.
    vertical->setMinimumHeight(px(90));
    Style::setIgnoreScale(vertical, true, false);
    auto* disabled = probe(new QSlider(Qt::Horizontal, box), QStringLiteral("slider-disabled"));
    // No range is set, so Qt's default of 0..99 applies and 50 puts the handle at about the
    // middle.
    disabled->setValue(50);
    disabled->setEnabled(false);
    grid->addWidget(plain, 0, 0);
    grid->addWidget(ticks, 1, 0);
    grid->addWidget(disabled, 2, 0);
    grid->addWidget(vertical, 0, 1, 4, 1);

    auto* spin = probe(new QSpinBox(box), QStringLiteral("spin"));
    spin->setRange(0, 1000);
    spin->setValue(42);
    auto* dbl = probe(new QDoubleSpinBox(box), QStringLiteral("spin-double"));
    dbl->setValue(3.25);
    auto* spinOff = probe(new QSpinBox(box), QStringLiteral("spin-disabled"));
    spinOff->setValue(7);
    spinOff->setEnabled(false);
    auto* spinMax = probe(new QSpinBox(box), QStringLiteral("spin-at-maximum"));
    // The value equals the maximum, so a further step up is impossible and the style should show
    // the up arrow as unavailable while the down arrow stays active. The spin box with 42 in
    // 0..1000 is the counterpart with both steps possible.
    spinMax->setRange(0, 10);
    spinMax->setValue(10);
    grid->addWidget(spin, 0, 2);
    grid->addWidget(dbl, 1, 2);
    grid->addWidget(spinOff, 2, 2);
    grid->addWidget(spinMax, 3, 2);

    auto* combo = probe(new QComboBox(box), QStringLiteral("combo"));
    combo->addItems({QStringLiteral("First item"), QStringLiteral("Second"), QStringLiteral("Third")});
    auto* editable = probe(new QComboBox(box), QStringLiteral("combo-editable"));
    // An editable combo box contains a line edit, which styles lay out and draw differently from
    // the closed label of the plain one.
    editable->setEditable(true);
    editable->addItems({QStringLiteral("Editable"), QStringLiteral("Two")});
    auto* comboIcon = probe(new QComboBox(box), QStringLiteral("combo-icon"));
    // With a single item the icon entry is also the current one, so the icon appears in the closed
    // box.
    comboIcon->addItem(Style::icon(QStringLiteral("std/view_detail")), QStringLiteral("With icon"));
    auto* comboOff = probe(new QComboBox(box), QStringLiteral("combo-disabled"));
    comboOff->addItem(QStringLiteral("Disabled"));
    comboOff->setEnabled(false);
    grid->addWidget(combo, 0, 3);
    grid->addWidget(editable, 1, 3);
    grid->addWidget(comboIcon, 2, 3);
    grid->addWidget(comboOff, 3, 3);
    return box;
}

// Progress bars fill the upper four rows and scroll bars the lower four, with the vertical
// specimens in the second column beside both.
QWidget* progressSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Progress and scroll bars"), parent);
    auto* grid = new QGridLayout(box);
    auto* half = probe(new QProgressBar(box), QStringLiteral("progress"));
    half->setValue(50);
    auto* busy = probe(new QProgressBar(box), QStringLiteral("progress-busy"));
    // An empty range, 0 to 0, is Qt's sign for an unknown amount of work, and the bar shows a busy
    // indicator in place of a percentage. Some styles animate it, so this probe may differ from
    // one rendering to the next.
    busy->setRange(0, 0);
    auto* inverted = probe(new QProgressBar(box), QStringLiteral("progress-inverted"));
    inverted->setValue(70);
    // The bar fills from the opposite end, so 70 leaves the gap at the side where a normal bar
    // starts.
    inverted->setInvertedAppearance(true);
    auto* off = probe(new QProgressBar(box), QStringLiteral("progress-disabled"));
    off->setValue(30);
    off->setEnabled(false);
    auto* vertical = probe(new QProgressBar(box), QStringLiteral("progress-vertical"));
    vertical->setOrientation(Qt::Vertical);
    vertical->setValue(40);
    vertical->setMinimumHeight(px(80));
    Style::setIgnoreScale(vertical, true, false);
    grid->addWidget(half, 0, 0);
    grid->addWidget(busy, 1, 0);
    grid->addWidget(inverted, 2, 0);
    grid->addWidget(off, 3, 0);
    grid->addWidget(vertical, 0, 1, 4, 1);

    // Makes one scroll bar sample. The value is a third of the maximum, 33 for 100, so the handle
    // stands clear of both ends and groove shows on either side of it. A null shape leaves the
    // property unset, which gives the theme's default form.
    auto bar = [&](Qt::Orientation o, const char* shape, const QString& name, bool enabled, int maximum) {
        auto* sb = probe(new QScrollBar(o, box), name);
        sb->setRange(0, maximum);
        // The page step decides the length of the handle: with a range of 100 the handle stands
        // for 20 out of 120, a sixth of the groove.
        sb->setPageStep(20);
        sb->setValue(maximum / 3);
        if (shape)
            sb->setProperty("veltrinShape", QString::fromLatin1(shape));
        sb->setEnabled(enabled);
        // The minimum applies to the direction of scrolling alone; the thickness is left to the
        // style, since it is part of what the sheet is to show.
        if (o == Qt::Horizontal)
            sb->setMinimumWidth(px(150));
        else
            sb->setMinimumHeight(px(110));
        Style::setIgnoreScale(sb, true, false);
        return sb;
    };
    grid->addWidget(bar(Qt::Horizontal, nullptr, QStringLiteral("scroll-horizontal"), true, 100), 4, 0);
    grid->addWidget(bar(Qt::Horizontal, "ScrollMidi", QStringLiteral("scroll-midi"), true, 100), 5, 0);
    grid->addWidget(bar(Qt::Horizontal, "ScrollMini", QStringLiteral("scroll-mini"), true, 100), 6, 0);
    // A maximum of 0 leaves nothing to scroll. This sample shows how the style draws a bar that is
    // enabled but has no room to move, which is not the same as the disabled one in the vertical
    // group.
    grid->addWidget(bar(Qt::Horizontal, nullptr, QStringLiteral("scroll-empty-range"), true, 0), 7, 0);
    auto* verticals = new QHBoxLayout;
    verticals->addWidget(bar(Qt::Vertical, nullptr, QStringLiteral("scroll-vertical"), true, 100));
    verticals->addWidget(bar(Qt::Vertical, "ScrollOver", QStringLiteral("scroll-over"), true, 100));
    verticals->addWidget(bar(Qt::Vertical, nullptr, QStringLiteral("scroll-disabled"), false, 100));
    grid->addLayout(verticals, 4, 1, 4, 1);
    return box;
}

// Tab widgets take the first two rows, the tree and the table the third, then the frames, and the
// tool box and splitter the last.
QWidget* tabsSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Tabs, views and frames"), parent);
    auto* grid = new QGridLayout(box);
    // Fills a tab widget with three pages and disables the last tab, so each widget shows a
    // current, an ordinary and a disabled tab. Index 2 exists only after the loop, so the
    // disabling has to follow it. addTab takes ownership of the pages, which are created without a
    // parent.
    auto addPages = [](QTabWidget* tabs) {
        for (const char* title : {"First", "Second", "Third"}) {
            auto* page = new QWidget;
            auto* l = new QVBoxLayout(page);
            l->addWidget(new QLabel(QStringLiteral("Page ") + QLatin1String(title), page));
            tabs->addTab(page, QString::fromLatin1(title));
        }
        tabs->setTabEnabled(2, false);
        tabs->setMinimumSize(px(230), px(110));
        Style::setIgnoreScale(tabs, true, false);
    };
    auto* rounded = probe(new QTabWidget(box), QStringLiteral("tabs-rounded"));
    addPages(rounded);
    auto* north = probe(new QTabWidget(box), QStringLiteral("tabs-triangular"));
    north->setTabShape(QTabWidget::Triangular);
    addPages(north);
    auto* south = probe(new QTabWidget(box), QStringLiteral("tabs-south"));
    // Shape and position are set before the pages are added and before the size is fixed, so this
    // widget differs from the one above it in the position of its tabs alone.
    south->setTabShape(QTabWidget::Triangular);
    south->setTabPosition(QTabWidget::South);
    addPages(south);
    auto* west = probe(new QTabWidget(box), QStringLiteral("tabs-west"));
    west->setTabShape(QTabWidget::Triangular);
    west->setTabPosition(QTabWidget::West);
    addPages(west);
    // Must come after addPages, which sets a minimum height of px(110) and would overwrite this
    // one. Tabs on the west side are stacked along the height, so three of them need more of it
    // than a row of tabs on top does.
    west->setMinimumHeight(px(220));
    Style::setIgnoreScale(west, true, false);
    grid->addWidget(rounded, 0, 0);
    grid->addWidget(north, 0, 1);
    grid->addWidget(south, 1, 0);
    grid->addWidget(west, 1, 1);

    auto* tree = probe(new QTreeWidget(box), QStringLiteral("tree"));
    tree->setHeaderLabels({QStringLiteral("Layer"), QStringLiteral("Mode")});
    // The items are owned by the tree or by their parent item. Between them they show the branch
    // cases: Group is open, Raster has no children, and Text has a child but is left closed, so
    // its "Hidden child" serves only to give Text a closed-branch indicator.
    auto* top = new QTreeWidgetItem(tree, {QStringLiteral("Group"), QStringLiteral("Normal")});
    new QTreeWidgetItem(top, {QStringLiteral("Raster"), QStringLiteral("Multiply")});
    auto* sub = new QTreeWidgetItem(top, {QStringLiteral("Text"), QStringLiteral("Screen")});
    new QTreeWidgetItem(sub, {QStringLiteral("Hidden child"), QString()});
    auto* checked = new QTreeWidgetItem(tree, {QStringLiteral("Checked"), QStringLiteral("Overlay")});
    // Setting a check state is what makes the item view draw a check box in that cell; the other
    // items have none.
    checked->setCheckState(0, Qt::Checked);
    top->setExpanded(true);
    // Makes the last top-level item the current one, so a selected row can be seen next to
    // unselected rows in both alternating colours.
    tree->setCurrentItem(checked);
    tree->setAlternatingRowColors(true);
    tree->setMinimumSize(px(230), px(120));
    Style::setIgnoreScale(tree, true, false);
    // Widens the first column to hold indentation, branch marks and text; the rest of the width is
    // left for the Mode column.
    tree->setColumnWidth(0, px(130));
    grid->addWidget(tree, 2, 0);

    auto* table = probe(new QTableWidget(3, 3, box), QStringLiteral("table"));
    table->setHorizontalHeaderLabels({QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")});
    // Distinct numbers make it possible to tell the cells apart in the picture: row 1 reads 40,
    // 47, 54 and the last cell is 2 * 40 + 2 * 7 = 94. The table takes ownership of the items.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::number(r * 40 + c * 7)));
    // The middle row is selected, so unselected rows lie both above and below the highlight.
    table->selectRow(1);
    table->setMinimumSize(px(230), px(120));
    Style::setIgnoreScale(table, true, false);
    grid->addWidget(table, 2, 1);

    auto* frames = new QHBoxLayout;
    // Each tuple gives a shape, a shadow and the probe name. The elements must have identical
    // types for the braced list to work in a range-for, which is why the enum values are passed as
    // they are and combined in the loop.
    for (auto [shape, shadow, name] : {std::tuple{QFrame::Box, QFrame::Plain, "frame-box"},
                                       std::tuple{QFrame::Panel, QFrame::Sunken, "frame-panel"},
                                       std::tuple{QFrame::StyledPanel, QFrame::Plain, "frame-styled"},
                                       std::tuple{QFrame::WinPanel, QFrame::Raised, "frame-winpanel"}}) {
        auto* f = probe(new QFrame(box), QString::fromLatin1(name));
        // setFrameStyle expects the shape and the shadow combined in one integer, and the casts
        // allow the two different enums to be joined.
        f->setFrameStyle(int(shape) | int(shadow));
        f->setLineWidth(1);
        f->setMinimumSize(px(40), px(30));
        Style::setIgnoreScale(f, true, false);
        frames->addWidget(f);
    }
    auto* line = probe(new QFrame(box), QStringLiteral("frame-hline"));
    line->setFrameShape(QFrame::HLine);
    // A horizontal line needs a length only; its height follows from the frame shape, so no
    // minimum height is given as it is for the other frames.
    line->setMinimumWidth(px(40));
    Style::setIgnoreScale(line, true, false);
    frames->addWidget(line);
    grid->addLayout(frames, 3, 0, 1, 2);

    auto* toolbox = probe(new QToolBox(box), QStringLiteral("toolbox"));
    // The first page is current, so the second contributes just its title bar. The labels have no
    // parent when created because addItem hands them over to the tool box.
    for (auto [text, title] : {std::pair{"Tool box page", "Tool box"}, std::pair{"Second page", "Second"}}) {
        // A page keeps its text off the box's edges, as a page with a layout does.
        auto* page = new QLabel(QString::fromLatin1(text));
        page->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        page->setMargin(px(6));
        toolbox->addItem(page, QString::fromLatin1(title));
    }
    toolbox->setMinimumSize(px(200), px(170));
    Style::setIgnoreScale(toolbox, true, false);
    grid->addWidget(toolbox, 4, 0);
    auto* splitter = probe(new QSplitter(box), QStringLiteral("splitter"));
    // Two text edits give the splitter one handle between them, and the handle is what this sample
    // is about. The minimum height keeps a visible length of it.
    splitter->addWidget(new QTextEdit(QStringLiteral("Left"), splitter));
    splitter->addWidget(new QTextEdit(QStringLiteral("Right"), splitter));
    splitter->setMinimumHeight(px(60));
    Style::setIgnoreScale(splitter, true, false);
    grid->addWidget(splitter, 4, 1);
    return box;
}

// Builds a menu that shows the item types side by side: a section, an icon with a shortcut, check
// marks, exclusive marks, a checked item with an icon, a disabled item and a submenu. The result
// belongs to parent and is not shown here.
QMenu* sampleMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    menu->addSection(QStringLiteral("Section"));
    QAction* open = menu->addAction(Style::icon(QStringLiteral("std/new_folder")), QStringLiteral("Open folder"));
    open->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    QAction* check = menu->addAction(QStringLiteral("Checkable"));
    check->setCheckable(true);
    check->setChecked(true);
    // An action group is exclusive by default, and for such actions a style draws a radio mark
    // instead of a check mark. The group is a child of the menu, so it lives as long as the
    // actions it links.
    auto* group = new QActionGroup(menu);
    for (const char* t : {"Exclusive one", "Exclusive two"}) {
        QAction* a = menu->addAction(QString::fromLatin1(t));
        a->setCheckable(true);
        group->addAction(a);
    }
    // One member has to be checked by hand; an exclusive group starts with none, and neither item
    // would show its mark.
    group->actions().first()->setChecked(true);
    QAction* iconCheck =
        menu->addAction(Style::icon(QStringLiteral("std/view_list")), QStringLiteral("Checked with icon"));
    // Icon and check mark compete for the same column in a menu, so this item shows how the style
    // combines them.
    iconCheck->setCheckable(true);
    iconCheck->setChecked(true);
    menu->addSeparator();
    QAction* off = menu->addAction(QStringLiteral("Disabled item"));
    off->setEnabled(false);
    QMenu* sub = menu->addMenu(QStringLiteral("Submenu"));
    sub->addAction(QStringLiteral("Inner"));
    // The default item is usually drawn in bold, and the active one as if the mouse were over it.
    // They are put on different items so that both effects can be seen in one picture.
    menu->setDefaultAction(open);
    menu->setActiveAction(check);
    return menu;
}

// The menu bar spans the top, the picture of a menu stands at the left, and the tool bar and
// status bar share the right column.
QWidget* menusSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("Menus, tool bars and status bar"), parent);
    auto* layout = new QGridLayout(box);
    auto* bar = probe(new QMenuBar(box), QStringLiteral("menubar"));
    bar->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("Quit"));
    bar->addMenu(QStringLiteral("&Edit"));
    bar->addMenu(QStringLiteral("&View"));
    layout->addWidget(bar, 0, 0, 1, 2);

    QMenu* menu = sampleMenu(box);
    // The menu is a popup and cannot sit in a layout, so it is drawn into a pixmap that a label
    // then displays. Polishing comes before adjustSize, because the style may change fonts and
    // margins that the size depends on. The picture is taken while the sheet is being built, so a
    // style set afterwards would not alter it.
    menu->ensurePolished();
    menu->adjustSize();
    // The probe name goes to the label and not to the menu: the label has a place in the sheet,
    // whereas the menu itself stays hidden.
    auto* shot = probe(new QLabel(box), QStringLiteral("menu"));
    shot->setPixmap(menu->grab());
    layout->addWidget(shot, 1, 0, 2, 1, Qt::AlignTop);

    auto* toolbar = probe(new QToolBar(box), QStringLiteral("toolbar"));
    toolbar->addAction(Style::icon(QStringLiteral("std/arrow_back")), QStringLiteral("Back"));
    toolbar->addAction(Style::icon(QStringLiteral("std/arrow_forward")), QStringLiteral("Forward"));
    toolbar->addSeparator();
    toolbar->addAction(Style::icon(QStringLiteral("std/to_parent")), QStringLiteral("Up"));
    toolbar->addWidget(new QLabel(QStringLiteral("Tool bar"), toolbar));
    layout->addWidget(toolbar, 1, 1);

    auto* status = probe(new QStatusBar(box), QStringLiteral("statusbar"));
    const QString message = QStringLiteral("Status bar with a size grip");
    status->showMessage(message);
    // The grip is switched on after the message is set, and its width is taken from the style
    // below, so the minimum width follows the theme's own metric.
    status->setSizeGripEnabled(true);
    // A message is no part of the bar's size hint: room for it and the grip.
    status->setMinimumWidth(status->fontMetrics().horizontalAdvance(message) +
                            QApplication::style()->pixelMetric(QStyle::PM_SizeGripSize) + px(16));
    Style::setIgnoreScale(status, true, false);
    layout->addWidget(status, 2, 1, Qt::AlignBottom);
    return box;
}

// Rows of controls in the states that only show under the mouse, drawn from options.
QWidget* statesSection(QWidget* parent)
{
    QGroupBox* box = section(QStringLiteral("States drawn from style options"), parent);
    auto* layout = new QGridLayout(box);
    int row = 0;
    // Adds a caption and its strip in the same grid row; row is raised in the second call alone,
    // after the caption has used it. The name also yields the probe name, so "Push button" is
    // found as states-push-button. Changing a caption therefore changes the probe's name.
    auto add = [&](const QString& name, QWidget* strip) {
        layout->addWidget(new QLabel(name, box), row, 0);
        layout->addWidget(
            probe(strip, QStringLiteral("states-") + name.toLower().replace(QLatin1Char(' '), QLatin1Char('-'))),
            row++, 1, Qt::AlignLeft);
    };
    // A real button handed to the style together with the option, for styles that inspect the
    // widget they draw. It is explicitly hidden because a child that is merely unplaced would
    // appear at the box's corner once the sheet is shown. The box owns it along with the strip, so
    // the captured pointer remains valid while the strip can paint.
    auto* pushProxy = new QPushButton(box);
    pushProxy->hide();
    add(QStringLiteral("Push button"), new StateRow(
                                           5, QSize(70, 22),
                                           [pushProxy](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                                               QStyleOptionButton o;
                                               // initFrom comes first, as it fills in state,
                                               // rectangle, palette and font from the strip; done
                                               // later it would overwrite the values set for the
                                               // cell. The colour group then follows from the final
                                               // state. The other strips use the same order.
                                               o.initFrom(self);
                                               o.rect = r;
                                               o.state = buttonState(i);
                                               o.palette.setCurrentColorGroup(groupOf(o.state));
                                               o.text = QString::fromLatin1(kStateNames[i]);
                                               s->drawControl(QStyle::CE_PushButton, &o, &p, pushProxy);
                                           },
                                           box));
    add(QStringLiteral("Check box"),
        new StateRow(
            12, QSize(22, 18),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOptionButton o;
                o.initFrom(self);
                // The rectangle has the size the style reports for its indicator, not the size of
                // the cell, so the mark is drawn at its natural size.
                o.rect = QRect(r.topLeft(), QSize(s->pixelMetric(QStyle::PM_IndicatorWidth),
                                                  s->pixelMetric(QStyle::PM_IndicatorHeight)));
                const QStyle::State check[] = {QStyle::State_Off, QStyle::State_On, QStyle::State_NoChange};
                const QStyle::State mode[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
                                              QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None};
                // Twelve cells are three check values times four modes: the value changes every
                // four cells and the mode with each cell. Cell 6 is check[1], on, with mode[2],
                // pressed.
                o.state = check[i / 4] | mode[i % 4];
                s->drawPrimitive(QStyle::PE_IndicatorCheckBox, &o, &p, nullptr);
            },
            box));
    add(QStringLiteral("Radio button"),
        new StateRow(
            8, QSize(22, 18),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOptionButton o;
                o.initFrom(self);
                o.rect = QRect(r.topLeft(), QSize(s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth),
                                                  s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight)));
                const QStyle::State mode[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
                                              QStyle::State_Enabled | QStyle::State_Sunken, QStyle::State_None};
                // Two values times four modes: cells 0 to 3 are off, 4 to 7 are on. Cell 5 is on
                // and hovered.
                o.state = (i < 4 ? QStyle::State_Off : QStyle::State_On) | mode[i % 4];
                s->drawPrimitive(QStyle::PE_IndicatorRadioButton, &o, &p, nullptr);
            },
            box));
    auto* toolProxy = new QToolButton(box);
    // The shape property lets a theme that reads it from the widget treat the cells like a button
    // set up with the ToolButton shape. The arrow strip below uses this helper as well.
    toolProxy->setProperty("veltrinShape", QStringLiteral("ToolButton"));
    toolProxy->hide();
    add(QStringLiteral("Tool button"), new StateRow(
                                           5, QSize(30, 30),
                                           [toolProxy](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                                               QStyleOptionToolButton o;
                                               o.initFrom(self);
                                               o.rect = r;
                                               // State_AutoRaise is added to every cell, so a style
                                               // may draw the normal and disabled cells without a
                                               // frame and show one when the button is hovered,
                                               // pressed or on.
                                               o.state = buttonState(i) | QStyle::State_AutoRaise;
                                               o.subControls = QStyle::SC_ToolButton;
                                               o.icon = Style::icon(QStringLiteral("std/view_thumb"));
                                               o.iconSize = QSize(px(16), px(16));
                                               o.toolButtonStyle = Qt::ToolButtonIconOnly;
                                               s->drawComplexControl(QStyle::CC_ToolButton, &o, &p, toolProxy);
                                           },
                                           box));
    add(QStringLiteral("Arrows"),
        new StateRow(
            12, QSize(14, 12),
            [toolProxy](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOption o;
                o.initFrom(self);
                o.rect = r;
                const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowLeft, QStyle::PE_IndicatorArrowUp,
                                                           QStyle::PE_IndicatorArrowRight,
                                                           QStyle::PE_IndicatorArrowDown};
                const QStyle::State mode[] = {QStyle::State_Enabled, QStyle::State_Enabled | QStyle::State_MouseOver,
                                              QStyle::State_None};
                // Three modes times four directions: cell 6 is the right arrow, hovered, from
                // arrows[2] and mode[1].
                o.state = mode[i / 4];
                o.palette.setCurrentColorGroup(groupOf(o.state));
                // Cell 3, the enabled down arrow, is the one cell drawn with a tool button as its
                // widget. The others get null, so the sheet shows whether the style treats an
                // arrow on a tool button differently.
                s->drawPrimitive(arrows[i % 4], &o, &p, i == 3 ? toolProxy : nullptr);
            },
            box));
    add(QStringLiteral("Scroll bar"),
        new StateRow(
            4, QSize(90, 14),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOptionSlider o;
                o.initFrom(self);
                // The thickness comes from the style's metric and the length from the cell, as a
                // scroll bar in a layout would have it.
                o.rect = QRect(r.topLeft(), QSize(r.width(), s->pixelMetric(QStyle::PM_ScrollBarExtent)));
                o.orientation = Qt::Horizontal;
                o.minimum = 0;
                o.maximum = 100;
                o.pageStep = 30;
                // Both fields are set because styles differ in which one they read for the
                // handle's place. A value of 40 in 0..100 keeps the handle away from both ends.
                o.sliderPosition = o.sliderValue = 40;
                o.subControls = QStyle::SC_All;
                o.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                // Cell 0 is normal, 1 has the mouse over the handle, 2 presses the forward arrow
                // and 3 is disabled. activeSubControls tells the style which part the state refers
                // to; without it the whole bar, or nothing, could be drawn as hovered.
                if (i == 1)
                    o.activeSubControls = QStyle::SC_ScrollBarSlider, o.state |= QStyle::State_MouseOver;
                if (i == 2)
                    o.activeSubControls = QStyle::SC_ScrollBarAddLine,
                    o.state |= QStyle::State_MouseOver | QStyle::State_Sunken;
                // Assigned rather than combined, so that State_Enabled is dropped.
                // State_Horizontal has to be given again, since the style takes the direction from
                // it as well as from orientation.
                if (i == 3)
                    o.state = QStyle::State_Horizontal;
                o.palette.setCurrentColorGroup(groupOf(o.state));
                s->drawComplexControl(QStyle::CC_ScrollBar, &o, &p, nullptr);
            },
            box));
    add(QStringLiteral("Slider"), new StateRow(
                                      4, QSize(90, 36),
                                      [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                                          QStyleOptionSlider o;
                                          o.initFrom(self);
                                          o.rect = r;
                                          o.orientation = Qt::Horizontal;
                                          o.minimum = 0;
                                          // A short range of nine positions keeps the ticks
                                          // readable in a cell of 90 design units; the handle at 5
                                          // lies just past the middle.
                                          o.maximum = 8;
                                          o.sliderPosition = o.sliderValue = 5;
                                          o.tickPosition = QSlider::TicksBothSides;
                                          o.subControls = QStyle::SC_All;
                                          o.state = QStyle::State_Enabled | QStyle::State_Horizontal;
                                          // As in the scroll bar strip: normal, hovered, pressed
                                          // and disabled, with the handle as the active part in
                                          // the two middle cells.
                                          if (i == 1)
                                              o.activeSubControls = QStyle::SC_SliderHandle,
                                              o.state |= QStyle::State_MouseOver;
                                          if (i == 2)
                                              o.activeSubControls = QStyle::SC_SliderHandle,
                                              o.state |= QStyle::State_MouseOver | QStyle::State_Sunken;
                                          if (i == 3)
                                              o.state = QStyle::State_Horizontal;
                                          o.palette.setCurrentColorGroup(groupOf(o.state));
                                          s->drawComplexControl(QStyle::CC_Slider, &o, &p, nullptr);
                                      },
                                      box));
    add(QStringLiteral("Spin box"),
        new StateRow(
            4, QSize(60, 19),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOptionSpinBox o;
                o.initFrom(self);
                o.rect = r;
                // The parts are listed one by one, and the style draws no part that is missing
                // from this set.
                o.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown |
                                QStyle::SC_SpinBoxEditField;
                o.frame = true;
                // Both steps are allowed, as the option would otherwise describe a spin box at its
                // limits and the arrows could be drawn as unavailable even in the normal cell.
                o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
                o.state = QStyle::State_Enabled;
                // The hovered cell activates the up button and the pressed cell the down button,
                // so each arrow is seen in one special state.
                if (i == 1)
                    o.activeSubControls = QStyle::SC_SpinBoxUp, o.state |= QStyle::State_MouseOver;
                if (i == 2)
                    o.activeSubControls = QStyle::SC_SpinBoxDown, o.state |= QStyle::State_Sunken;
                if (i == 3)
                    o.state = QStyle::State_None;
                o.palette.setCurrentColorGroup(groupOf(o.state));
                s->drawComplexControl(QStyle::CC_SpinBox, &o, &p, nullptr);
            },
            box));
    add(QStringLiteral("Combo box"), new StateRow(
                                         4, QSize(80, 19),
                                         [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                                             QStyleOptionComboBox o;
                                             o.initFrom(self);
                                             o.rect = r;
                                             o.subControls = QStyle::SC_All;
                                             // The four cells are normal, hover, pressed and
                                             // disabled, so index 3 is redirected to entry 4 and
                                             // "on" is left out.
                                             o.currentText = QString::fromLatin1(kStateNames[i == 3 ? 4 : i]);
                                             o.state = QStyle::State_Enabled;
                                             if (i == 1)
                                                 o.state |= QStyle::State_MouseOver;
                                             if (i == 2)
                                                 o.state |= QStyle::State_Sunken;
                                             if (i == 3)
                                                 o.state = QStyle::State_None;
                                             o.palette.setCurrentColorGroup(groupOf(o.state));
                                             // The complex control draws the frame and the arrow
                                             // but not the text; the label is a separate element
                                             // and has to be drawn after it to lie on top.
                                             s->drawComplexControl(QStyle::CC_ComboBox, &o, &p, nullptr);
                                             s->drawControl(QStyle::CE_ComboBoxLabel, &o, &p, nullptr);
                                         },
                                         box));
    add(QStringLiteral("Tree"),
        new StateRow(
            5, QSize(16, 16),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                QStyleOption o;
                o.initFrom(self);
                o.rect = r;
                // The five branch cases of an item view in turn: a last item, an item with more
                // siblings below, a closed parent, an open parent, and a column where just the
                // line of an outer level passes through.
                const QStyle::State states[] = {QStyle::State_Item, QStyle::State_Item | QStyle::State_Sibling,
                                                QStyle::State_Children | QStyle::State_Item,
                                                QStyle::State_Children | QStyle::State_Open | QStyle::State_Item,
                                                QStyle::State_Sibling};
                o.state = QStyle::State_Enabled | states[i];
                s->drawPrimitive(QStyle::PE_IndicatorBranch, &o, &p, nullptr);
            },
            box));
    // The rows below are the theme family's own elements; other styles have none.
    if (!isThemeFamily(QApplication::style()))
        return box;
    // Cells vary one trait at a time: 0 has no frame, 2 is raised, 3 is inner, 4 has a transparent
    // colour, 5 is disabled, and 6 and 7 repeat raised and inner with rounded corners.
    add(QStringLiteral("Colour swatches"),
        new StateRow(
            8, QSize(26, 26),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                // Checked again at paint time, since the strip draws with the style it has then,
                // which can be another one than the application had when the row was added. A
                // style outside the family would not know these element numbers.
                if (!isThemeFamily(s))
                    return;
                ColorSwatchStyleOption o;
                o.initFrom(self);
                // Type and version are what qstyleoption_cast compares before it hands out a
                // derived option, so a style that uses it can recognise this one.
                o.type = ColorSwatchStyleOption::Type;
                o.version = ColorSwatchStyleOption::Version;
                o.rect = r;
                // The hue advances by 45 degrees per cell, so cell 2 is 90 and cell 7 is 315,
                // which stays below the limit of 360. Cell 4 has alpha 0 to show what the style
                // puts behind a transparent colour.
                o.color = i == 4 ? QColor(0, 0, 0, 0) : QColor::fromHsv(i * 45, 200, 220);
                o.enabled = i != 5;
                o.frameColor = o.palette.color(QPalette::Dark);
                o.frameWidth = i == 0 ? 0 : 2;
                o.frameRaised = i == 2 || i == 6;
                o.frameInner = i == 3 || i == 7;
                o.frameRadius = i >= 6 ? px(4) : 0;
                // The element number is one of the theme's own and not a member of Qt's enum, so
                // it needs a cast to pass through the standard drawing function. The elements in
                // the next strip are passed the same way.
                s->drawControl(QStyle::ControlElement(CE_ColorSwatch), &o, &p, nullptr);
            },
            box));
    // One cell per element, nine in all, each at 70 x 62 design units. The sizes in the cases are
    // derived from the cell rectangle or from px, so they follow the interface scale.
    add(QStringLiteral("Theme elements"),
        new StateRow(
            9, QSize(70, 62),
            [](QPainter& p, QStyle* s, const QRect& r, int i, QWidget* self) {
                if (!isThemeFamily(s))
                    return;
                switch (i) {
                case 0: {
                    ColorPairStyleOption o;
                    o.initFrom(self);
                    o.type = ColorPairStyleOption::Type;
                    o.version = ColorPairStyleOption::Version;
                    // The rectangle starts at the origin and the painter is moved to the cell
                    // instead, for elements that are drawn in their own coordinates. StateRow
                    // restores the painter afterwards.
                    o.rect = QRect(QPoint(0, 0), r.size());
                    o.foreground = QColor(200, 60, 40);
                    o.background = QColor(40, 120, 200);
                    p.translate(r.topLeft());
                    s->drawComplexControl(QStyle::ComplexControl(CC_ColorPair), &o, &p, nullptr);
                    break;
                }
                case 1: {
                    ColorPairStyleOption o;
                    o.initFrom(self);
                    o.type = ColorPairStyleOption::Type;
                    o.version = ColorPairStyleOption::Version;
                    o.rect = QRect(QPoint(0, 0), r.size());
                    // Other colours than in the first pair, so the small variant cannot be
                    // mistaken for it in the picture.
                    o.foreground = QColor(30, 160, 60);
                    o.background = QColor(240, 200, 40);
                    p.translate(r.topLeft());
                    s->drawComplexControl(QStyle::ComplexControl(CC_ColorPairSmall), &o, &p, nullptr);
                    break;
                }
                case 2: {
                    StyledTabButtonStyleOption o;
                    o.initFrom(self);
                    // Two buttons share the cell, one above the other. At scale 1 the height is 62
                    // / 2 - 2 = 29 and the second starts at 31, which leaves a gap of two pixels.
                    // The option is reused, so settings not changed in between, such as the text,
                    // apply to both.
                    o.rect = QRect(r.topLeft(), QSize(r.width(), r.height() / 2 - 2));
                    o.checked = true;
                    o.text = QStringLiteral("Tab");
                    s->drawControl(QStyle::ControlElement(CE_StyledTabButton), &o, &p, nullptr);
                    o.rect.translate(0, r.height() / 2);
                    o.checked = false;
                    o.lineFlag = true;
                    s->drawControl(QStyle::ControlElement(CE_StyledTabButton), &o, &p, nullptr);
                    break;
                }
                case 3: {
                    ColorToolButtonStyleOption o;
                    o.initFrom(self);
                    o.rect = r;
                    // The well takes a quarter of the cell and is moved for the next two drawings:
                    // top left with a colour, top right without one, bottom left unframed with a
                    // dashed pen. At scale 1 it is 33 x 29 and moves by 35 to the right, then by
                    // 35 back and 31 down.
                    o.well = QRect(r.topLeft(), QSize(r.width() / 2 - 2, r.height() / 2 - 2));
                    o.framed = true;
                    o.color = QColor(230, 120, 20);
                    o.hasColour = 1;
                    s->drawControl(QStyle::ControlElement(CE_ColorToolButton), &o, &p, nullptr);
                    o.well.translate(r.width() / 2, 0);
                    o.hasColour = 0;
                    s->drawControl(QStyle::ControlElement(CE_ColorToolButton), &o, &p, nullptr);
                    o.well.translate(-r.width() / 2, r.height() / 2);
                    o.framed = false;
                    o.hasColour = 1;
                    o.dashed = true;
                    o.dashPen = QPen(Qt::black, 1, Qt::DashLine);
                    s->drawControl(QStyle::ControlElement(CE_ColorToolButton), &o, &p, nullptr);
                    break;
                }
                case 4: {
                    ColorSliderStyleOption o;
                    o.initFrom(self);
                    o.rect = QRect(QPoint(0, 0), QSize(r.width(), r.height() / 2));
                    o.halfHandle = px(5);
                    // The handle is put at a third of the width, 70 / 3 = 23 at scale 1, where the
                    // gradient from black to red is still dark, so handle and track can be told
                    // apart.
                    o.handlePosition = r.width() / 3;
                    QLinearGradient g(0, 0, r.width(), 0);
                    g.setColorAt(0, Qt::black);
                    g.setColorAt(1, Qt::red);
                    o.trackBrush = g;
                    // Moves the slider down a little within the cell; the rectangle covers half
                    // the cell's height, so it still fits.
                    p.translate(r.topLeft() + QPoint(0, px(6)));
                    s->drawComplexControl(QStyle::ComplexControl(CC_ColorSlider), &o, &p, nullptr);
                    break;
                }
                case 5: {
                    DualSliderStyleOption o;
                    o.initFrom(self);
                    o.rect = QRect(r.topLeft(), QSize(r.width(), px(18)));
                    // The handles stand at a quarter and three quarters of the width, 17 and 52 at
                    // scale 1, so the track can be seen outside them as well as between them.
                    o.leftPosition = r.width() / 4;
                    o.rightPosition = r.width() * 3 / 4;
                    o.handleWidth = px(6);
                    o.leftHandleOffset = o.rightHandleOffset = px(3);
                    o.trackMargin = px(2);
                    o.hovered = true;
                    s->drawComplexControl(QStyle::ComplexControl(CC_DualSlider), &o, &p, nullptr);
                    break;
                }
                case 6: {
                    QStyleOptionFrame o;
                    o.initFrom(self);
                    // The upper half shows the news panel and the lower half the two tool button
                    // elements. The highlight is drawn first and the outline over it on the same
                    // rectangle; the other way round the fill could cover the outline.
                    o.rect = r.adjusted(0, 0, 0, -r.height() / 2);
                    s->drawPrimitive(QStyle::PrimitiveElement(PE_PanelNewsItem), &o, &p, nullptr);
                    QStyleOptionToolButton t;
                    t.initFrom(self);
                    t.rect = r.adjusted(0, r.height() / 2, 0, 0);
                    s->drawPrimitive(QStyle::PrimitiveElement(PE_PanelToolButtonHighlight), &t, &p, nullptr);
                    s->drawPrimitive(QStyle::PrimitiveElement(PE_FrameToolButtonOutline), &t, &p, nullptr);
                    break;
                }
                case 7: {
                    ToolButtonArrowStyleOption o;
                    o.initFrom(self);
                    o.rect = r;
                    // The theme gets the arrow as points. y grows downwards, so two corners at -4
                    // and one at +6 around the centre make a triangle that points down.
                    o.arrow << r.center() + QPoint(-px(8), -px(4)) << r.center() + QPoint(px(8), -px(4))
                            << r.center() + QPoint(0, px(6));
                    s->drawPrimitive(QStyle::PrimitiveElement(PE_IndicatorToolButtonArrow), &o, &p, nullptr);
                    break;
                }
                // The last cell, index 8. The title height is given in scaled pixels and takes up
                // about a third of the cell, so the body of the dock is seen below the title.
                default: {
                    DockTitleStyleOption o;
                    o.initFrom(self);
                    o.rect = QRect(QPoint(0, 0), r.size());
                    o.titleHeight = px(22);
                    o.titleText = 1;
                    o.title = QStringLiteral("Dock");
                    p.translate(r.topLeft());
                    s->drawComplexControl(QStyle::ComplexControl(CC_DockTitle), &o, &p, nullptr);
                    break;
                }
                }
            },
            box));
    return box;
}

} // namespace

// Creates the sections two to a row, with the strips of states across the full width at the
// bottom. The sheet belongs to parent; with a null parent it is a window of its own and the caller
// has to delete it. The title carries the style's object name, so sheets of different themes can
// be told apart.
QWidget* buildSheet(QWidget* parent)
{
    auto* sheet = new QWidget(parent);
    sheet->setObjectName(QStringLiteral("ThemeSheet"));
    sheet->setWindowTitle(QStringLiteral("Themes: ") + QApplication::style()->objectName());
    auto* grid = new QGridLayout(sheet);
    grid->addWidget(buttonsSection(sheet), 0, 0);
    grid->addWidget(choicesSection(sheet), 0, 1);
    grid->addWidget(valuesSection(sheet), 1, 0);
    grid->addWidget(progressSection(sheet), 1, 1);
    grid->addWidget(tabsSection(sheet), 2, 0);
    grid->addWidget(menusSection(sheet), 2, 1);
    grid->addWidget(statesSection(sheet), 3, 0, 1, 2);
    return sheet;
}

// Lays the sheet out and returns it as an image with one pixel per unit of the widget's size. The
// sheet stays in its shown, off-screen state afterwards.
QImage renderSheet(QWidget* sheet)
{
    // Polishing comes first because the style may change sizes and fonts. adjustSize limits a
    // window to a part of the screen, so the explicit resize then gives the sheet its full
    // preferred size, and at least its minimum, however small the screen is.
    sheet->ensurePolished();
    sheet->adjustSize();
    sheet->resize(sheet->sizeHint().expandedTo(sheet->minimumSizeHint()));
    // Laid out as a shown window is, off the screen: a hidden tree gets its
    // resize events only when rendered, in an order that leaves scroll areas
    // (the tool box's pages) with the scroll bars of a size they passed through.
    sheet->setAttribute(Qt::WA_DontShowOnScreen);
    sheet->show();
    // Showing the sheet leaves layout requests and similar events in the queue. They are delivered
    // here, so the size read in the next line and the rendering see the finished layout.
    QCoreApplication::sendPostedEvents();
    QImage image(sheet->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels. Filling it makes areas that no widget paints
    // transparent instead of random.
    image.fill(Qt::transparent);
    sheet->render(&image);
    return image;
}

// Finds the named samples at any depth below the sheet. The pointers refer to the live widgets,
// which the sheet owns, so the list must not be used after the sheet is deleted.
QList<Probe> probes(QWidget* sheet)
{
    QList<Probe> result;
    for (QWidget* w : sheet->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The prefix has six characters, so mid(6) leaves the bare name: "probe:push-flat" is
        // returned as "push-flat". Helper children that Qt creates inside the controls do not
        // carry the prefix and are passed over.
        if (name.startsWith(QLatin1String("probe:")))
            result.append({name.mid(6), w});
    }
    return result;
}

} // namespace Veltrin::ThemeSheet
