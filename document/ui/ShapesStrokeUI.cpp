/*
 * Lets the user edit one ShapeStroke through a form built by Init. Widget signals reach slots that
 * write straight into the record, bring the widgets back in line with it and emit DefferedUpdate.
 * In the other direction, showEvent reads the whole record into the widgets through
 * UpdateControls, with signals blocked so that loading does not count as editing. The slots for
 * colour, opacity, width, dash, cap and join call EnsureSolid before they compare values, because
 * switching the stroke on is a change in itself. Init has to run before the form exists; until
 * then, showing, hiding and a language change leave the form alone.
 */
#include "document/ui/ShapesStrokeUI.h"

#include "dataview/MeasureUnits.h"
#include "document/ui/Retranslation.h"
#include "document/ui/ShapesPanelParts.h"
#include "gui/ColorPalette.h"
#include "gui/ColorWidget.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "style/StyleIcons.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace Veltrin::Document {

using DataStorage::ColorExchange;
using Detail::LoadBlocked;

namespace {

// The type is the Qt::PenStyle value kept in penStyle, and the array order is the order of the
// buttons in the popup. QT_TRANSLATE_NOOP only marks the text and leaves it in the source
// language, so the context named here must stay the one passed to TranslateChoice, or the lookup
// finds no translation.
const Detail::ChoiceEntry kStyles[] = {
    {Qt::SolidLine, "DocumentFilters/stroke_line", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Solid Line")},
    {Qt::DashLine, "DocumentFilters/stroke_dash", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Dashed Line")},
    {Qt::DotLine, "DocumentFilters/stroke_dot", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Dotted Line")},
    {Qt::DashDotLine, "DocumentFilters/stroke_dash_dot", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Dash-Dot Line")},
    {Qt::DashDotDotLine, "DocumentFilters/stroke_dash_dot_dot",
     QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Dash-Dot-Dot Line")},
};
// The types are Qt::PenCapStyle values, not positions in the table: Qt::SquareCap is 16 although
// its entry has index 1. Entries are therefore matched by their "type" property.
const Detail::ChoiceEntry kCaps[] = {
    {Qt::FlatCap, "DocumentFilters/flat_cap", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Flat Cap")},
    {Qt::SquareCap, "DocumentFilters/square_cap", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Square Cap")},
    {Qt::RoundCap, "DocumentFilters/round_cap", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Round Cap")},
};
const Detail::ChoiceEntry kJoins[] = {
    {Qt::MiterJoin, "DocumentFilters/miter_join", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Miter Join")},
    {Qt::BevelJoin, "DocumentFilters/bevel_join", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Bevel Join")},
    {Qt::RoundJoin, "DocumentFilters/round_join", QT_TRANSLATE_NOOP("ShapesStrokeUIClass", "Round Join")},
};

} // namespace

namespace Detail {

// Pointers to the widgets of one panel. The widgets belong to the panel through Qt parenting, so
// destroying the form deletes none of them; only the ColorSection object itself is owned here.
struct ShapesStrokeForm {
    explicit ShapesStrokeForm(QWidget* panel);

    QToolButton* rbStrokeNone;
    QToolButton* rbStrokeSolidColor;
    std::unique_ptr<ColorSection> color;
    GUI::Param* vStrokeWidth;
    QToolButton* bnStrokeCapStyle;
    QToolButton* bnStrokeJoinStyle;
    QToolButton* bnStrokeStyle;
    // Null until Init builds the popup; the constructor leaves it and styleButtons empty.
    QMenu* styleMenu = nullptr;
    std::vector<QToolButton*> styleButtons;
    QPushButton* bnDefaultsStroke;
};

ShapesStrokeForm::ShapesStrokeForm(QWidget* panel)
{
    // Passing the panel installs this as its layout. A widget accepts only one, so a panel can
    // carry one form.
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(4);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* modes = new QHBoxLayout();
    rbStrokeNone = Detail::PanelToolButton(panel, "rbStrokeNone", true);
    rbStrokeSolidColor = Detail::PanelToolButton(panel, "rbStrokeSolidColor", true);
    modes->addWidget(rbStrokeNone);
    modes->addWidget(rbStrokeSolidColor);
    modes->addStretch(1);
    outer->addLayout(modes);
    outer->addWidget(Detail::SunkenLine(panel, "line_3"));
    color = std::make_unique<ColorSection>(panel, "vSolidOpacity");
    outer->addLayout(color->grid);
    vStrokeWidth = new GUI::Param(panel);
    vStrokeWidth->setObjectName(QStringLiteral("vStrokeWidth"));
    auto* widthRow = new QVBoxLayout();
    widthRow->setContentsMargins(4, 0, 4, 0); // in line with the colour grid
    widthRow->addWidget(vStrokeWidth);
    outer->addLayout(widthRow);
    auto* pens = new QHBoxLayout();
    pens->setContentsMargins(4, 0, 4, 0);
    bnStrokeCapStyle = Detail::PanelToolButton(panel, "bnStrokeCapStyle", false);
    bnStrokeJoinStyle = Detail::PanelToolButton(panel, "bnStrokeJoinStyle", false);
    bnStrokeStyle = Detail::PanelToolButton(panel, "bnStrokeStyle", false);
    // Lowers the 30 x 30 minimum that PanelToolButton has just set, so it must come after that
    // call.
    bnStrokeStyle->setMinimumSize(18, 18);
    pens->addWidget(bnStrokeCapStyle);
    pens->addWidget(bnStrokeJoinStyle);
    pens->addWidget(bnStrokeStyle);
    pens->addStretch(1);
    outer->addLayout(pens);
    outer->addWidget(Detail::SunkenLine(panel, "line_2"));
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bnDefaultsStroke = new QPushButton(panel);
    bnDefaultsStroke->setObjectName(QStringLiteral("bnDefaultsStroke"));
    bnDefaultsStroke->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(bnDefaultsStroke);
    outer->addLayout(bottom);
    outer->addStretch(1);
}

} // namespace Detail

// The stroke is dereferenced for the backup, so it must not be null. The pointer is kept for the
// panel's lifetime and is not owned.
ShapesStrokeUI::ShapesStrokeUI(ShapeStroke* stroke) : BaseAutomationUI(nullptr), stroke_(stroke), backup_(*stroke)
{
    setObjectName(QStringLiteral("ShapesStrokeUIClass"));
    // The slot is looked up by its name at run time, so renaming Retranslate without changing this
    // text still compiles but breaks the connection.
    ConnectLanguageChanged(this, SLOT(Retranslate()));
}

// Defined here because unique_ptr needs the complete ShapesStrokeForm to delete it, and the header
// only declares that type.
ShapesStrokeUI::~ShapesStrokeUI() = default;

void ShapesStrokeUI::Init()
{
    // Taken again because the owner may have filled the record after the constructor copied it.
    backup_ = *stroke_;
    form_ = std::make_unique<Detail::ShapesStrokeForm>(this);
    setMinimumWidth(235);
    Detail::ShapesStrokeForm& f = *form_;
    Detail::ColorSection& c = *f.color;
    Style::setButtonIcon(f.rbStrokeNone, QStringLiteral("DocumentFilters/select_no_color_mode"),
                         QStringLiteral("ToolType"));
    Style::setButtonIcon(f.rbStrokeSolidColor, QStringLiteral("DocumentFilters/select_solid_mode"),
                         QStringLiteral("ToolType"));
    // clicked comes from a user's click and not from setChecked, so SyncMode can set these buttons
    // without coming back into OnModeClicked.
    for (QToolButton* b : {f.rbStrokeNone, f.rbStrokeSolidColor})
        connect(b, &QToolButton::clicked, this, &ShapesStrokeUI::OnModeClicked);
    connect(f.bnDefaultsStroke, &QPushButton::clicked, this, &ShapesStrokeUI::OnStrokeDefaults);
    connect(c.opacity, &GUI::Param::valueChanged, this, &ShapesStrokeUI::OnOpacity);
    connect(c.well, &GUI::ColorWidget::colorSelected, this, &ShapesStrokeUI::OnColorFinished);
    connect(c.recent, &GUI::RecentColors::ColorSelected, this, &ShapesStrokeUI::OnColorFinished);
    connect(c.palette, &GUI::ColorPalette::colorFinished, this, &ShapesStrokeUI::OnColorFinished);
    // The palette reports in two ways: colorSelected only previews through OnColorChanged, while
    // colorFinished stores the colour.
    connect(c.palette, &GUI::ColorPalette::colorSelected, this, &ShapesStrokeUI::OnColorChanged);
    connect(c.hex, &QLineEdit::textChanged, this, &ShapesStrokeUI::onTextChanged);

    // The dash styles: a popup of five stacked buttons.
    f.bnStrokeStyle->setPopupMode(QToolButton::InstantPopup);
    f.bnStrokeStyle->setToolButtonStyle(Qt::ToolButtonIconOnly);
    f.bnStrokeStyle->setProperty("veltrinShape", QStringLiteral("ToolType"));
    f.styleMenu = new QMenu(this);
    f.styleMenu->setProperty("veltrinIconSize", QSize(30, 30));
    auto* holder = new QWidget(f.styleMenu);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    for (const Detail::ChoiceEntry& e : kStyles) {
        auto* b = Detail::PanelToolButton(holder, "", true);
        // The name carries the enum value, so Qt::DashLine, which is 2, gives "bnStyle2".
        b->setObjectName(QStringLiteral("bnStyle%1").arg(e.type));
        b->setProperty("type", e.type);
        Style::setButtonIcon(b, QLatin1String(e.icon), QStringLiteral("ToolType"));
        Detail::TranslateChoice(b, "ShapesStrokeUIClass", e.text);
        column->addWidget(b);
        f.styleButtons.push_back(b);
        connect(b, &QToolButton::clicked, this, &ShapesStrokeUI::OnStrokeStyleChanged);
        // A button inside a QWidgetAction does not close the menu by itself. Slots run in the
        // order they were connected, so the style is stored before the popup hides.
        connect(b, &QToolButton::clicked, f.styleMenu, &QMenu::hide);
    }
    auto* action = new QWidgetAction(f.styleMenu);
    // The action takes ownership of the holder, and with it of the style buttons.
    action->setDefaultWidget(holder);
    f.styleMenu->addAction(action);
    f.bnStrokeStyle->setMenu(f.styleMenu);

    // The menus' own signals: a button forwards only what its popup shows.
    QMenu* caps = Detail::BuildChoiceMenu(f.bnStrokeCapStyle, this, kCaps, int(std::size(kCaps)), QSize(30, 30),
                                          "ShapesStrokeUIClass");
    connect(caps, &QMenu::triggered, this, &ShapesStrokeUI::OnStrokeCapStyleChanged);
    QMenu* joins = Detail::BuildChoiceMenu(f.bnStrokeJoinStyle, this, kJoins, int(std::size(kJoins)), QSize(30, 30),
                                           "ShapesStrokeUIClass");
    connect(joins, &QMenu::triggered, this, &ShapesStrokeUI::OnStrokeJoinStyleChanged);
    // The range comes before the connection, so a value adjusted to fit it cannot reach
    // OnStrokeWidthChanged and alter the record.
    f.vStrokeWidth->setRange(1, 1000);
    connect(f.vStrokeWidth, &GUI::Param::valueChanged, this, &ShapesStrokeUI::OnStrokeWidthChanged);
    Retranslate();
}

void ShapesStrokeUI::Retranslate()
{
    // A language change can arrive between construction and Init.
    if (!form_)
        return;
    Detail::ShapesStrokeForm& f = *form_;
    f.vStrokeWidth->setSuffix(DataView::UnitSuffix(QStringLiteral("px")));
    f.rbStrokeNone->setToolTip(QCoreApplication::translate("ShapesStrokeUIClass", "No Stroke"));
    f.rbStrokeSolidColor->setToolTip(QCoreApplication::translate("ShapesStrokeUIClass", "Solid Color"));
    f.color->label->setText(QCoreApplication::translate("ShapesStrokeUIClass", "Color"));
    f.color->opacity->setText(QCoreApplication::translate("ShapesStrokeUIClass", "Opacity"));
    f.color->well->setToolTip(QCoreApplication::translate("ShapesStrokeUIClass", "Font Color"));
    f.color->well->setStatusTip(QCoreApplication::translate("ShapesStrokeUIClass", "ComponentCurrentColor_HINT"));
    f.vStrokeWidth->setText(QCoreApplication::translate("ShapesStrokeUIClass", "Width"));
    f.bnDefaultsStroke->setText(QCoreApplication::translate("ShapesStrokeUIClass", "Defaults"));
    for (QToolButton* b : f.styleButtons) {
        Detail::TranslateChoice(b, "ShapesStrokeUIClass",
                                b->property("sourceText").toString().toLatin1().constData());
        // The popup button copies its look from the checked entry, so this has to follow that
        // entry's own translation.
        if (b->isChecked())
            Detail::ShowChoice(f.bnStrokeStyle, b);
    }
    Detail::RetranslateChoices(f.bnStrokeCapStyle, "ShapesStrokeUIClass");
    Detail::RetranslateChoices(f.bnStrokeJoinStyle, "ShapesStrokeUIClass");
}

// Clicking a checkable button toggles it, even one already checked. Setting both from the record
// undoes that and keeps them exclusive; a mode other than 0 or 1 leaves both unchecked.
void ShapesStrokeUI::SyncMode()
{
    LoadBlocked(form_->rbStrokeNone, [&](QToolButton* b) { b->setChecked(stroke_->mode == 0); });
    LoadBlocked(form_->rbStrokeSolidColor, [&](QToolButton* b) { b->setChecked(stroke_->mode == 1); });
}

// Callers combine the result with their own comparison. With the stroke off and Qt::SolidLine
// stored, clicking Solid Line gives switched true and changed false, and is still announced once.
bool ShapesStrokeUI::EnsureSolid()
{
    if (stroke_->mode != 0)
        return false;
    stroke_->mode = 1;
    SyncMode();
    return true;
}

// When no button has this type, all end up unchecked and the popup button keeps its previous look.
void ShapesStrokeUI::ShowStyle(int style)
{
    for (QToolButton* b : form_->styleButtons) {
        const bool on = b->property("type").toInt() == style;
        LoadBlocked(b, [&](QToolButton* x) { x->setChecked(on); });
        if (on)
            Detail::ShowChoice(form_->bnStrokeStyle, b);
    }
}

// Blocking matters beyond saving work: an unblocked setValue could run OnOpacity or
// OnStrokeWidthChanged, whose EnsureSolid would switch on a stroke that is stored as off.
void ShapesStrokeUI::UpdateControls()
{
    Detail::ShapesStrokeForm& f = *form_;
    SyncMode();
    f.color->showColor(stroke_->color);
    LoadBlocked(f.color->opacity, [&](GUI::Param* w) { w->setValue(stroke_->opacity); });
    ShowStyle(stroke_->penStyle);
    Detail::CheckChoice(f.bnStrokeCapStyle, stroke_->capStyle);
    Detail::CheckChoice(f.bnStrokeJoinStyle, stroke_->joinStyle);
    LoadBlocked(f.vStrokeWidth, [&](GUI::Param* w) { w->setValue(stroke_->width); });
}

void ShapesStrokeUI::showEvent(QShowEvent* event)
{
    BaseAutomationUI::showEvent(event);
    if (!form_)
        return;
    // Reloaded at each showing because another tab may have changed the shared row; hideEvent
    // writes this tab's changes back.
    form_->color->loadRecent();
    UpdateControls();
}

void ShapesStrokeUI::hideEvent(QHideEvent* event)
{
    if (form_)
        form_->color->saveRecentIfChanged();
    BaseAutomationUI::hideEvent(event);
}

void ShapesStrokeUI::OnModeClicked()
{
    if (sender() == form_->rbStrokeNone)
        stroke_->mode = 0;
    else if (sender() == form_->rbStrokeSolidColor)
        stroke_->mode = 1;
    SyncMode();
    // Sent for every click, including one on the mode that is already active.
    emit DefferedUpdate();
}

void ShapesStrokeUI::OnColorFinished(ColorExchange color)
{
    const bool switched = EnsureSolid();
    // An equal colour stops here, so it is neither shown again nor pushed to the recent row. If
    // the stroke was off, the switch to solid still has to be announced.
    if (color.IsEqual(stroke_->color, false)) {
        if (switched)
            emit DefferedUpdate();
        return;
    }
    stroke_->color = color;
    // Shown with signals blocked, so the new hex text does not come back through onTextChanged.
    form_->color->showColor(color);
    form_->color->recent->PushColor(color);
    emit DefferedUpdate();
}

// Preview only: the well and hex field follow the palette while the record, the recent row and the
// mode stay untouched.
void ShapesStrokeUI::OnColorChanged(ColorExchange color) { form_->color->showColor(color); }

// Runs on each edit of the text, not just on Enter. Text that does not parse arrives as opaque
// black and is stored like any other colour.
void ShapesStrokeUI::onTextChanged(const QString& text) { OnColorFinished(Detail::ColorOfHexText(text)); }

void ShapesStrokeUI::OnOpacity(int value)
{
    const bool switched = EnsureSolid();
    const bool changed = stroke_->opacity != value;
    stroke_->opacity = value;
    if (switched || changed)
        emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeWidthChanged(int value)
{
    const bool switched = EnsureSolid();
    const bool changed = stroke_->width != value;
    stroke_->width = value;
    if (switched || changed)
        emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeStyleChanged()
{
    const QObject* from = sender();
    // sender() is null when the slot is called directly, and then there is no button to read the
    // style from.
    if (!from)
        return;
    const bool switched = EnsureSolid();
    const int style = from->property("type").toInt();
    const bool changed = stroke_->penStyle != style;
    stroke_->penStyle = style;
    ShowStyle(style); // the click toggled the button; show the stored style
    if (switched || changed)
        emit DefferedUpdate();
}

// The field refers to a member of the record itself, so assigning to it edits the stroke.
// EnsureSolid leaves cap and join alone, so the comparison still sees the old value.
void ShapesStrokeUI::ChangeChoice(QToolButton* button, QAction* action, int32_t& field)
{
    const bool switched = EnsureSolid();
    const int value = action->property("type").toInt();
    const bool changed = field != value;
    field = value;
    Detail::CheckChoice(button, value); // the click toggled the action
    if (switched || changed)
        emit DefferedUpdate();
}

void ShapesStrokeUI::OnStrokeCapStyleChanged(QAction* action)
{
    ChangeChoice(form_->bnStrokeCapStyle, action, stroke_->capStyle);
}

void ShapesStrokeUI::OnStrokeJoinStyleChanged(QAction* action)
{
    ChangeChoice(form_->bnStrokeJoinStyle, action, stroke_->joinStyle);
}

void ShapesStrokeUI::OnStrokeDefaults()
{
    *stroke_ = ShapeStroke();
    // The controls are loaded with signals blocked, so a reset is announced once, by the emit
    // below, rather than once per control. The backup keeps its earlier values.
    UpdateControls();
    emit DefferedUpdate();
}

} // namespace Veltrin::Document
