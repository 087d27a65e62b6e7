/*
 * Edits the owner's ShapeFill in place through fill_. Widget signals arrive at the slots, which
 * write the new value into the record and emit DefferedUpdate; a palette colour still being picked
 * is displayed but not stored. The opposite direction runs through UpdateControls, which loads the
 * widgets from the record on every show and after a reset to defaults. Init must run once before
 * use: it builds the form and makes the widget connections, and until then showEvent, hideEvent
 * and Retranslate leave the absent widgets alone.
 */
#include "document/ui/ShapesFillUI.h"

#include "document/ui/Retranslation.h"
#include "document/ui/ShapesPanelParts.h"
#include "gui/ColorPalette.h"
#include "gui/ColorWidget.h"
#include "gui/GradientContextUI.h"
#include "document/ui/GradientEdit.h"
#include "gui/Param.h"
#include "gui/RecentColors.h"
#include "gui/VeltrinAngle.h"
#include "style/StyleIcons.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Veltrin::Document {

using DataStorage::ColorExchange;
using Detail::LoadBlocked;

namespace {

// Slack for comparing stored doubles with values coming from integer controls, so an echo of the
// stored value does not count as an edit.
constexpr double kTolerance = double(1e-6f);

// QT_TRANSLATE_NOOP marks the texts for extraction and leaves them in the source language.
// BuildChoiceMenu translates them later, so the context here must stay the same as the one passed
// there.
const Detail::ChoiceEntry kGradientTypes[] = {
    {GradientLinear, "DocumentFilters/Gradient/gradient_linear", QT_TRANSLATE_NOOP("ShapesFillUIClass", "Linear")},
    {GradientRadial, "DocumentFilters/Gradient/gradient_radial", QT_TRANSLATE_NOOP("ShapesFillUIClass", "Radial")},
    {GradientAngle, "DocumentFilters/Gradient/gradient_angle", QT_TRANSLATE_NOOP("ShapesFillUIClass", "Angle")},
    {GradientReflected, "DocumentFilters/Gradient/gradient_reflected",
     QT_TRANSLATE_NOOP("ShapesFillUIClass", "Reflected")},
    {GradientDiamond, "DocumentFilters/Gradient/gradient_diamond", QT_TRANSLATE_NOOP("ShapesFillUIClass", "Diamond")},
};

} // namespace

namespace Detail {

// Pointers to the panel's widgets, kept out of the header. The widgets belong to Qt through their
// parents; the raw pointers here own nothing.
struct ShapesFillForm {
    explicit ShapesFillForm(QWidget* panel);

    QToolButton* rbFillNone;
    QToolButton* rbFillSolidColor;
    QToolButton* rbFillGradient;
    QStackedWidget* swFillMode;
    QWidget* pageSolidColor;
    QWidget* pageGradient;
    std::unique_ptr<ColorSection> solid;
    QToolButton* bnGrType;
    QToolButton* bnGrReverse;
    QCheckBox* chGrLayerAlign;
    QCheckBox* chGrDither;
    GUI::GradientEdit* gradientEdit;
    GUI::Param* vGrScale;
    VeltrinAngleParam* vGrRotate;
    GUI::Param* vGrSmooth;
    GUI::Param* vGrOpacity;
    QPushButton* bnDefaultsFill;
};

// Creates and places the widgets. Icons, connections and the gradient ranges come from Init and
// the texts from Retranslate, so a new control usually needs a line there too.
ShapesFillForm::ShapesFillForm(QWidget* panel)
{
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(4);
    outer->setContentsMargins(4, 4, 4, 4);

    auto* modes = new QHBoxLayout();
    modes->setObjectName(QStringLiteral("horizontalLayout"));
    rbFillNone = Detail::PanelToolButton(panel, "rbFillNone", true);
    rbFillSolidColor = Detail::PanelToolButton(panel, "rbFillSolidColor", true);
    rbFillGradient = Detail::PanelToolButton(panel, "rbFillGradient", true);
    for (QToolButton* b : {rbFillNone, rbFillSolidColor, rbFillGradient})
        modes->addWidget(b);
    modes->addStretch(1);
    outer->addLayout(modes);
    outer->addWidget(Detail::SunkenLine(panel, "line_2"));

    swFillMode = new QStackedWidget(panel);
    swFillMode->setObjectName(QStringLiteral("swFillMode"));
    swFillMode->setMinimumWidth(235);
    // The page has no parent yet; addWidget below hands it to the stack. The pages must be added
    // in this order, since SyncMode selects them by index: 0 solid, 1 gradient.
    pageSolidColor = new QWidget();
    pageSolidColor->setObjectName(QStringLiteral("pageSolidColor"));
    solid = std::make_unique<ColorSection>(pageSolidColor, "vSolidlOpacity");
    auto* solidLayout = new QVBoxLayout(pageSolidColor);
    solidLayout->setContentsMargins(0, 0, 0, 0);
    solidLayout->addLayout(solid->grid);
    solidLayout->addStretch(1);
    swFillMode->addWidget(pageSolidColor);

    pageGradient = new QWidget();
    pageGradient->setObjectName(QStringLiteral("pageGradient"));
    auto* gradient = new QVBoxLayout(pageGradient);
    gradient->setObjectName(QStringLiteral("verticalLayout_3"));
    gradient->setContentsMargins(4, 4, 4, 4);
    gradient->setSpacing(4);
    auto* first = new QHBoxLayout();
    bnGrType = PanelToolButton(pageGradient, "bnGrType", false);
    bnGrReverse = Detail::PanelToolButton(pageGradient, "bnGrReverse", true);
    chGrLayerAlign = new QCheckBox(pageGradient);
    chGrLayerAlign->setObjectName(QStringLiteral("chGrLayerAlign"));
    chGrDither = new QCheckBox(pageGradient);
    chGrDither->setObjectName(QStringLiteral("chGrDither"));
    first->addWidget(bnGrType);
    first->addWidget(bnGrReverse);
    first->addWidget(chGrLayerAlign);
    first->addWidget(chGrDither);
    first->addStretch(1);
    QWidget::setTabOrder(chGrLayerAlign, chGrDither);
    gradient->addLayout(first);
    gradientEdit = new GUI::GradientEdit(pageGradient);
    gradientEdit->setObjectName(QStringLiteral("gradientEdit"));
    gradientEdit->setMinimumHeight(24);
    gradient->addWidget(gradientEdit);
    vGrScale = new GUI::Param(pageGradient);
    vGrScale->setObjectName(QStringLiteral("vGrScale"));
    vGrRotate = new VeltrinAngleParam(pageGradient);
    vGrRotate->setObjectName(QStringLiteral("vGrRotate"));
    vGrSmooth = new GUI::Param(pageGradient);
    vGrSmooth->setObjectName(QStringLiteral("vGrSmooth"));
    vGrOpacity = new GUI::Param(pageGradient);
    vGrOpacity->setObjectName(QStringLiteral("vGrOpacity"));
    for (QWidget* w : {static_cast<QWidget*>(vGrScale), static_cast<QWidget*>(vGrRotate),
                       static_cast<QWidget*>(vGrSmooth), static_cast<QWidget*>(vGrOpacity)})
        gradient->addWidget(w);
    gradient->addStretch(1);
    swFillMode->addWidget(pageGradient);
    swFillMode->setCurrentIndex(0);
    outer->addWidget(swFillMode);

    outer->addWidget(Detail::SunkenLine(panel, "line"));
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bnDefaultsFill = new QPushButton(panel);
    bnDefaultsFill->setObjectName(QStringLiteral("bnDefaultsFill"));
    bnDefaultsFill->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(bnDefaultsFill);
    outer->addLayout(bottom);
}

} // namespace Detail

// The fill must not be null: it is copied at once into backup_. The language signal is connected
// before any widget exists, which Retranslate allows for.
ShapesFillUI::ShapesFillUI(ShapeFill* fill) : BaseAutomationUI(nullptr), fill_(fill), backup_(*fill)
{
    setObjectName(QStringLiteral("ShapesFillUIClass"));
    ConnectLanguageChanged(this, SLOT(Retranslate()));
}

// Defined here because unique_ptr needs the complete ShapesFillForm to delete it, and the header
// only declares that type.
ShapesFillUI::~ShapesFillUI() = default;

void ShapesFillUI::Init()
{
    // The owner may have loaded the record after construction, so the copy taken in the
    // constructor is replaced.
    backup_ = *fill_;
    form_ = std::make_unique<Detail::ShapesFillForm>(this);
    setMinimumWidth(235);
    Detail::ShapesFillForm& f = *form_;
    Style::setButtonIcon(f.rbFillNone, QStringLiteral("DocumentFilters/select_no_color_mode"),
                         QStringLiteral("ToolType"));
    Style::setButtonIcon(f.rbFillSolidColor, QStringLiteral("DocumentFilters/select_solid_mode"),
                         QStringLiteral("ToolType"));
    Style::setButtonIcon(f.rbFillGradient, QStringLiteral("DocumentFilters/select_gradient_mode"),
                         QStringLiteral("ToolType"));
    Detail::ColorSection& s = *f.solid;

    connect(s.opacity, &GUI::Param::valueChanged, this, &ShapesFillUI::OnOpacity);
    connect(f.vGrOpacity, &GUI::Param::valueChanged, this, &ShapesFillUI::OnOpacity);
    for (QToolButton* b : {f.rbFillNone, f.rbFillSolidColor, f.rbFillGradient})
        connect(b, &QToolButton::clicked, this, &ShapesFillUI::OnModeClicked);
    connect(f.bnDefaultsFill, &QPushButton::clicked, this, &ShapesFillUI::OnFillDefaults);
    // The well, the recent cells and the palette's colorFinished commit a colour. The palette's
    // colorSelected goes to OnColorChanged and is a mere preview, although it shares its name with
    // the well's signal.
    connect(s.well, &GUI::ColorWidget::colorSelected, this, &ShapesFillUI::OnColorFinished);
    connect(s.recent, &GUI::RecentColors::ColorSelected, this, &ShapesFillUI::OnColorFinished);
    connect(s.palette, &GUI::ColorPalette::colorSelected, this, &ShapesFillUI::OnColorChanged);
    connect(s.palette, &GUI::ColorPalette::colorFinished, this, &ShapesFillUI::OnColorFinished);
    connect(s.hex, &QLineEdit::textChanged, this, &ShapesFillUI::onTextChanged);

    QMenu* types = Detail::BuildChoiceMenu(f.bnGrType, this, kGradientTypes, int(std::size(kGradientTypes)),
                                           QSize(26, 26), "ShapesFillUIClass");
    Style::setButtonIcon(f.bnGrReverse, QStringLiteral("DocumentFilters/Gradient/reverse_gradient"),
                         QStringLiteral("ToolButton"));
    // These settings come before the scale, angle and smoothness signals are connected, so
    // limiting a widget's initial value cannot write to the record. The scale is in percent, and
    // its limits match the clamp in OnGrScale.
    f.vGrScale->setMinimum(10);
    f.vGrScale->setMaximum(150);
    f.vGrRotate->setClockwise(false);
    f.vGrSmooth->setRange(0, 100);
    f.vGrOpacity->setRange(0, 100);
    // The menu's own signal: the button forwards only what its popup shows.
    connect(types, &QMenu::triggered, this, &ShapesFillUI::OnGrTypeChanged);
    connect(f.bnGrReverse, &QToolButton::toggled, this, &ShapesFillUI::OnGrReverseChanged);
    connect(f.chGrLayerAlign, &QCheckBox::toggled, this, &ShapesFillUI::OnGrLayerAlignChanged);
    connect(f.chGrDither, &QCheckBox::toggled, this, &ShapesFillUI::OnGrDitherChanged);
    connect(f.gradientEdit, &GUI::GradientEdit::dataChanged, this, &ShapesFillUI::OnGrEditChanged);
    connect(f.vGrScale, &GUI::Param::valueChanged, this, &ShapesFillUI::OnGrScale);
    connect(f.vGrRotate, &VeltrinAngleParam::valueChanged, this, &ShapesFillUI::OnGrRotate);
    connect(f.vGrSmooth, &GUI::Param::valueChanged, this, &ShapesFillUI::OnGrSmooth);
    Retranslate();
}

void ShapesFillUI::Retranslate()
{
    if (!form_)
        return;
    Detail::ShapesFillForm& f = *form_;
    f.rbFillNone->setToolTip(QCoreApplication::translate("ShapesFillUIClass", "No Fill"));
    f.rbFillSolidColor->setToolTip(QCoreApplication::translate("ShapesFillUIClass", "Solid Color"));
    f.rbFillGradient->setToolTip(QCoreApplication::translate("ShapesFillUIClass", "Gradient"));
    f.solid->label->setText(QCoreApplication::translate("ShapesFillUIClass", "Color"));
    f.solid->opacity->setText(QCoreApplication::translate("ShapesFillUIClass", "Opacity"));
    f.solid->well->setToolTip(QCoreApplication::translate("ShapesFillUIClass", "Font Color"));
    f.solid->well->setStatusTip(QCoreApplication::translate("ShapesFillUIClass", "ComponentCurrentColor_HINT"));
    f.bnGrReverse->setToolTip(QCoreApplication::translate("ShapesFillUIClass", "Reverse"));
    f.chGrLayerAlign->setText(QCoreApplication::translate("ShapesFillUIClass", "Align with Layer"));
    f.chGrDither->setText(QCoreApplication::translate("ShapesFillUIClass", "Dither"));
    f.vGrScale->setText(QCoreApplication::translate("ShapesFillUIClass", "Scale"));
    f.vGrRotate->setText(QCoreApplication::translate("ShapesFillUIClass", "Angle"));
    f.vGrRotate->setStatusTip(QCoreApplication::translate("ShapesFillUIClass", "MotionAngle_HINT"));
    f.vGrSmooth->setText(QCoreApplication::translate("ShapesFillUIClass", "Smooth"));
    f.vGrOpacity->setText(QCoreApplication::translate("ShapesFillUIClass", "Opacity"));
    f.bnDefaultsFill->setText(QCoreApplication::translate("ShapesFillUIClass", "Defaults"));
    Detail::RetranslateChoices(f.bnGrType, "ShapesFillUIClass");
}

// Makes the buttons and the page follow fill_->mode. The buttons are checkable but not grouped: a
// click on the active mode would leave it unchecked, and a click on another would leave two
// checked, without this pass.
void ShapesFillUI::SyncMode()
{
    Detail::ShapesFillForm& f = *form_;
    const int modes[] = {ShapeFill::None, ShapeFill::Solid, ShapeFill::GradientFill};
    QToolButton* buttons[] = {f.rbFillNone, f.rbFillSolidColor, f.rbFillGradient};
    for (int i = 0; i < 3; ++i)
        LoadBlocked(buttons[i], [&](QToolButton* b) { b->setChecked(fill_->mode == modes[i]); });
    // No fill shares page 0 with the solid colour, so a colour picked there can switch the fill
    // on, as OnColorFinished does.
    const int page = fill_->mode == ShapeFill::GradientFill ? 1 : 0;
    if (f.swFillMode->currentIndex() != page)
        LoadBlocked(f.swFillMode, [&](QStackedWidget* w) { w->setCurrentIndex(page); });
}

// Loads the controls from the record, never the other way round. Both opacity sliders show the
// same params.opacity. A new control has to be loaded here as well, or it keeps stale values after
// a reset to defaults.
void ShapesFillUI::UpdateControls()
{
    Detail::ShapesFillForm& f = *form_;
    const GradientFillParams& p = fill_->params;
    SyncMode();
    f.solid->showColor(fill_->color);
    LoadBlocked(f.solid->opacity, [&](GUI::Param* w) { w->setValue(p.opacity); });
    Detail::CheckChoice(f.bnGrType, p.type);
    LoadBlocked(f.bnGrReverse, [&](QToolButton* w) { w->setChecked(p.reverse); });
    LoadBlocked(f.chGrLayerAlign, [&](QCheckBox* w) { w->setChecked(fill_->alignWithLayer); });
    LoadBlocked(f.chGrDither, [&](QCheckBox* w) { w->setChecked(p.dither); });
    LoadBlocked(f.gradientEdit, [&](GUI::GradientEdit* w) { w->setGradient(fill_->gradient); });
    // Rounds rather than truncates: a scale of 0.29 times 100 falls slightly below 29 in binary
    // and would otherwise show as 28.
    LoadBlocked(f.vGrScale, [&](GUI::Param* w) { w->setValue(int(std::lround(p.scale * 100.0))); });
    LoadBlocked(f.vGrRotate, [&](VeltrinAngleParam* w) { w->setValue(int(p.angle)); });
    LoadBlocked(f.vGrSmooth, [&](GUI::Param* w) { w->setValue(fill_->gradient.smoothness); });
    LoadBlocked(f.vGrOpacity, [&](GUI::Param* w) { w->setValue(p.opacity); });
}

// Reloads on every show, so changes the owner made to the record while the panel was hidden
// appear. The base handler runs first, even before Init.
void ShapesFillUI::showEvent(QShowEvent* event)
{
    BaseAutomationUI::showEvent(event);
    if (!form_)
        return;
    form_->solid->loadRecent();
    UpdateControls();
}

void ShapesFillUI::hideEvent(QHideEvent* event)
{
    if (form_)
        form_->solid->saveRecentIfChanged();
    BaseAutomationUI::hideEvent(event);
}

// One slot serves the three buttons and tells them apart by sender(), so a direct call would leave
// the mode as it is. It emits even when the clicked mode was already set.
void ShapesFillUI::OnModeClicked()
{
    Detail::ShapesFillForm& f = *form_;
    const QObject* from = sender();
    if (from == f.rbFillNone)
        fill_->mode = ShapeFill::None;
    else if (from == f.rbFillSolidColor)
        fill_->mode = ShapeFill::Solid;
    else if (from == f.rbFillGradient)
        fill_->mode = ShapeFill::GradientFill;
    SyncMode();
    emit DefferedUpdate();
}

// Commits a colour. Picking one while there is no fill turns the solid fill on; a gradient fill
// keeps its mode and just the stored colour changes.
void ShapesFillUI::OnColorFinished(ColorExchange color)
{
    bool switched = false;
    if (fill_->mode == ShapeFill::None) {
        fill_->mode = ShapeFill::Solid;
        SyncMode();
        switched = true;
    }
    if (color.IsEqual(fill_->color, false)) {
        // The colour is the stored one, but the mode may have changed just above and the owner
        // must still hear of it.
        if (switched)
            emit DefferedUpdate();
        return;
    }
    fill_->color = color;
    form_->solid->showColor(color);
    form_->solid->recent->PushColor(color);
    emit DefferedUpdate();
}

// Preview while picking: the record and the recent colours stay untouched until OnColorFinished.
void ShapesFillUI::OnColorChanged(ColorExchange color) { form_->solid->showColor(color); }

void ShapesFillUI::onTextChanged(const QString& text) { OnColorFinished(Detail::ColorOfHexText(text)); }

// Two sliders edit one value: the one that moved is the sender and the other is set to match. Only
// the solid one switches an empty fill on. With mode None and opacity 100, moving it to 40 sets
// Solid, stores 40, moves the gradient slider to 40 and emits once.
void ShapesFillUI::OnOpacity(int value)
{
    Detail::ShapesFillForm& f = *form_;
    bool changed = false;
    if (sender() == f.solid->opacity) {
        if (fill_->mode == ShapeFill::None) {
            fill_->mode = ShapeFill::Solid;
            SyncMode();
            changed = true;
        }
        if (fill_->params.opacity != value) {
            fill_->params.opacity = value;
            LoadBlocked(f.vGrOpacity, [&](GUI::Param* w) { w->setValue(value); });
            changed = true;
        }
    } else if (fill_->params.opacity != value) {
        fill_->params.opacity = value;
        LoadBlocked(f.solid->opacity, [&](GUI::Param* w) { w->setValue(value); });
        changed = true;
    }
    if (changed)
        emit DefferedUpdate();
}

void ShapesFillUI::OnGrTypeChanged(QAction* action)
{
    const int type = action->property("type").toInt();
    const bool same = type == fill_->params.type;
    fill_->params.type = type;
    // The click toggled the action: the menu shows the stored type again.
    Detail::CheckChoice(form_->bnGrType, type);
    if (!same)
        emit DefferedUpdate();
}

// Compares with the record first, so a toggle that brings no change causes no update of the layer.
// The dither and alignment slots below do the same.
void ShapesFillUI::OnGrReverseChanged(bool on)
{
    if (fill_->params.reverse == on)
        return;
    fill_->params.reverse = on;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrDitherChanged(bool on)
{
    if (fill_->params.dither == on)
        return;
    fill_->params.dither = on;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrLayerAlignChanged(bool on)
{
    if (fill_->alignWithLayer == on)
        return;
    fill_->alignWithLayer = on;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrScale(int value)
{
    // Percent to factor: 75 gives 0.75, and anything outside 10 to 150 ends at 0.1 or 1.5.
    const double scale = std::clamp(value, 10, 150) / 100.0;
    if (std::fabs(fill_->params.scale - scale) <= kTolerance)
        return;
    fill_->params.scale = scale;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrRotate(int value)
{
    const double angle = value;
    if (std::fabs(fill_->params.angle - angle) <= kTolerance)
        return;
    fill_->params.angle = angle;
    emit DefferedUpdate();
}

void ShapesFillUI::OnGrSmooth(int value)
{
    if (fill_->gradient.smoothness == value)
        return;
    fill_->gradient.smoothness = value;
    // The editor holds its own copy of the gradient. Without this line the next stop edit would
    // bring the old smoothness back, as OnGrEditChanged copies it from there.
    form_->gradientEdit->gradient.smoothness = value;
    form_->gradientEdit->update();
    emit DefferedUpdate();
}

// Copies the stops and the smoothness, field by field, from the editor's gradient. The comparison
// keeps a signal that carries no difference from reaching the owner.
void ShapesFillUI::OnGrEditChanged()
{
    const Gradient& edited = form_->gradientEdit->gradient;
    if (edited == fill_->gradient)
        return;
    fill_->gradient.stops = edited.stops;
    fill_->gradient.smoothness = edited.smoothness;
    emit DefferedUpdate();
}

void ShapesFillUI::OnFillDefaults()
{
    *fill_ = ShapeFill();
    // The assignment above replaced the record's contents, not the pointer, so the owner sees the
    // defaults in its own object, while backup_ keeps the state Init found. The widgets are
    // reloaded before the owner is told.
    UpdateControls();
    emit DefferedUpdate();
}

} // namespace Veltrin::Document
