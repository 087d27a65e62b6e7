/*
 * Keeps the lens settings of a blur filter in one record, currentParams_, and holds the panel, the
 * on-image markup tool and the preset box in step with it. An edit is clamped, stored and passed
 * to OnParamChanged, which marks the preset as custom and schedules an evaluation. Loading
 * settings, choosing a preset and restoring defaults write the record first and then show it
 * through ParamsToUI. The radius can be changed by the slider and by the tool, so each passes its
 * value on to the other. The panel is built on demand, so code that may run without it tests
 * propertyUI_ first.
 */
#include "filters/ui/LensBlurBase.h"

#include "dataview/ImageWindow.h"
#include "filters/lens/BokehKernels.h"
#include "filters/ui/FilterFooter.h"
#include "filters/ui/KernelPreview.h"
#include "filters/ui/MarkupToolSupport.h"
#include "filters/ui/RecordPanel.h"
#include "filters/common/RecordSettings.h"
#include "document/ui/PresetsUI.h"
#include "gui/Param.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinDualSlider.h"

#include <QAction>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::kLensLightGap;
using Veltrin::Filters::kLensRadiusMax;
using Veltrin::Filters::kLensRadiusMin;
using Veltrin::Filters::lensBlurReach;
using Veltrin::Filters::lensIsPolygon;
using Veltrin::Filters::lensParamsEqual;
using Veltrin::Filters::loadRecordSettings;
using Veltrin::Filters::makeBokehKernel;
using Veltrin::Filters::sanitized;
using Veltrin::Filters::saveRecordSettings;

namespace {

// QT_TRANSLATE_NOOP only marks the strings below for extraction. The lookup happens here at each
// call, so asking again after a language change gives the new text.
QString text(const char* source) { return QCoreApplication::translate("LensBlur", source); }

inline constexpr const char* kPreview = QT_TRANSLATE_NOOP("LensBlur", "Preview");
inline constexpr const char* kFast = QT_TRANSLATE_NOOP("LensBlur", "Fast preview");
inline constexpr const char* kFastHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensFastPreview_HINT");
inline constexpr const char* kFull = QT_TRANSLATE_NOOP("LensBlur", "Full size");
inline constexpr const char* kFullHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensFullSize_HINT");
inline constexpr const char* kRadius = QT_TRANSLATE_NOOP("LensBlur", "Radius");
inline constexpr const char* kRadiusHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensRadius_HINT");
inline constexpr const char* kBokeh = QT_TRANSLATE_NOOP("LensBlur", "Bokeh");
inline constexpr const char* kShapeHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensShape_HINT");
inline constexpr const char* kCreamy = QT_TRANSLATE_NOOP("LensBlur", "Creamy");
inline constexpr const char* kCreamyHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensCreamy_HINT");
inline constexpr const char* kCurvature = QT_TRANSLATE_NOOP("LensBlur", "Blade Curvature");
inline constexpr const char* kCurvatureHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensBladeCurvature_HINT");
inline constexpr const char* kAngle = QT_TRANSLATE_NOOP("LensBlur", "Angle");
inline constexpr const char* kAngleHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensAngle_HINT");
inline constexpr const char* kLightSpots = QT_TRANSLATE_NOOP("LensBlur", "Light Spots");
inline constexpr const char* kLightBokeh = QT_TRANSLATE_NOOP("LensBlur", "Light Bokeh");
inline constexpr const char* kLightBokehHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensLightBokeh_HINT");
inline constexpr const char* kBokehColor = QT_TRANSLATE_NOOP("LensBlur", "Bokeh Color");
inline constexpr const char* kBokehColorHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensBokehColor_HINT");
inline constexpr const char* kLightRange = QT_TRANSLATE_NOOP("LensBlur", "Light Range");
inline constexpr const char* kLightRangeHint = QT_TRANSLATE_NOOP("LensBlur", "BlurLensLightRange_HINT");
// These two belong to another translation context, so text() would not find them. InitTools hands
// them untranslated to the tool list.
inline constexpr const char* kMarkup = QT_TRANSLATE_NOOP("TiltShiftTools", "Markup");
inline constexpr const char* kMarkupHint = QT_TRANSLATE_NOOP("TiltShiftTools", "btnMarkup_HINT");

constexpr int kTileCount = 10;
constexpr int kTileSide = 71;

GUI::Param* paramRow(QWidget* parent, const char* name, int low, int high, QLayout* into)
{
    auto* row = new GUI::Param(parent);
    row->setObjectName(name);
    row->setRange(low, high);
    into->addWidget(row);
    return row;
}

QGroupBox* flatGroup(QWidget* parent, const char* name)
{
    auto* group = new QGroupBox(parent);
    group->setObjectName(name);
    group->setFlat(true);
    return group;
}

// The tile's shape: the disk, then polygons of 3 to 11 corners.
int tileShape(int i) { return i == 0 ? 0 : i + 2; }

} // namespace

// ---- the preset record ----

void LensBlurBase::sPreset::Write(SettingsGroupRW& view, const LensBlurParams& p) { saveRecordSettings(view, p); }

bool LensBlurBase::sPreset::Read(const SettingsGroupRO& view, LensBlurParams& p)
{
    // p is filled with a sanitized record even when the result is false, so a caller may log the
    // failure and go on, as LoadSettings does.
    bool all = true;
    p = sanitized(loadRecordSettings(view, LensBlurParams{}, &all));
    return all;
}

void LensBlurBase::sPreset::Load(const SettingsGroupRO& view)
{
    readable = Read(view, params);
    if (!readable)
        qWarning("Lens blur preset: a stored value is no integer, the entry is skipped\n");
}

bool LensBlurBase::sPreset::Equals(const Preset& other) const
{
    // A preset of another type fails the cast and counts as different.
    const auto* o = dynamic_cast<const sPreset*>(&other);
    return o && lensParamsEqual(params, o->params);
}

// ---- the filter ----

LensBlurBase::LensBlurBase(bool ownPresetUI, bool showsPreviewPyramid, bool splitView)
    : ownPresetUI_(ownPresetUI), showsPreviewPyramid_(showsPreviewPyramid), splitView_(splitView)
{
    committedParams_ = currentParams_;
    SetPyramidPreview(true);
    SetPreviewFixedBox(false);
}

// A running evaluation uses caches held by this object, so it has to end before the members are
// destroyed.
LensBlurBase::~LensBlurBase() { StopThread(); }

void LensBlurBase::FlushPresets()
{
    if (ownPresetUI_)
        if (Presets* presets = Collection())
            presets->Flush();
}

void LensBlurBase::InitTools(const char* context)
{
    auto* markup = new QAction(this);
    markup->setProperty("veltrinIcon", QStringLiteral("tools/tilt_blur"));
    // The same id is checked below and again at each activation that is not silent, so the filter
    // starts with the markup tool chosen.
    tools_.AddTool(&MarkupTool(), markup, kMarkup, kMarkupHint, MarkupToolId);
    tools_.AddHandZoomTools(HandToolId, ZoomToolId, context, this);
    tools_.SetCheckedTool(MarkupToolId);
}

// The shape is coded as one number: 0 for the disk, otherwise the corner count. Tile ids and the
// vertices argument of DrawShape use the same code. Vertices alone does not tell the shape,
// because it keeps its value while the disk is chosen.
int LensBlurBase::ShapeOf(const LensBlurParams& p) { return lensIsPolygon(p) ? p.Vertices : 0; }

void LensBlurBase::SetParams(const LensBlurParams& p)
{
    const LensBlurParams c = sanitized(p);
    // The bokeh colour and the light range are compared separately, so that a change in these
    // alone is still taken over even where lensParamsEqual calls the records equal.
    if (lensParamsEqual(c, currentParams_) && c.BokehColor == currentParams_.BokehColor &&
        c.LightMin == currentParams_.LightMin && c.LightMax == currentParams_.LightMax)
        return;
    currentParams_ = c;
    MarkupTool().setAmount(c.Radius);
    ParamsToUI();
    OnParamChanged();
}

// ---- settings ----

void LensBlurBase::SaveSettings(SettingsGroupRW& settings, bool smartFilter)
{
    SimpleFilter::SaveSettings(settings, smartFilter);
    // A filter without its own preset box leaves the lens record out of the settings, and
    // LoadSettings skips it in the same way.
    if (ownPresetUI_)
        sPreset::Write(settings, currentParams_);
}

void LensBlurBase::LoadSettings(const SettingsGroupRO& settings, bool silent)
{
    SimpleFilter::LoadSettings(settings, silent);
    if (ownPresetUI_) {
        LensBlurParams p;
        if (!sPreset::Read(settings, p))
            qWarning("%s: a stored lens value is no integer, its default is used\n", LogName());
        // The record is replaced without going through OnParamChanged: loading is no edit, so the
        // preset box is not switched to Custom and no evaluation is scheduled from here.
        currentParams_ = p;
        MarkupTool().setAmount(p.Radius);
    }
    // The markup is never kept in the settings: every start shows the default.
    ResetMarkup();
    ParamsToUI();
}

// ---- activation ----

void LensBlurBase::OnActivate()
{
    SimpleFilter::OnActivate();
    // Activation returns to the fast preview, whatever was chosen before. setChecked does not emit
    // idClicked, so OnPreviewClicked does not run and the mode has to be set here as well.
    if (!FastPreview()) {
        if (propertyUI_ && fast_)
            fast_->setChecked(true);
        SetPyramidPreview(true);
    }
    // A silent run has no use for the tool or the palette; OnDeactivate makes the same test before
    // it touches the window's tool.
    if (Silent())
        return;
    DataView::ImageWindow* window = ImageWindow();
    Tool::MarkupToolBase& tool = MarkupTool();
    tools_.SetWindow(window);
    if (window) {
        // Remembered before the markup tool replaces it, so that OnDeactivate can give it back.
        previousTool_ = window->GetTool();
        window->SetTool(&tool);
    }
    tool.UpdateCursor(0);
    tool.setAmount(currentParams_.Radius);
    // The filter takes the tool's present markup before the signals are connected. The result is
    // ignored here, since this only brings the two into step.
    TakeMarkupFromTool();
    // The flag keeps a repeated activation from connecting twice, which would run each slot twice
    // per signal. On the first activation the setAmount call above comes before the connection, so
    // it cannot return as a radius edit.
    if (!toolConnected_) {
        connect(&tool, &Tool::MarkupToolBase::UpdateResult, this, &LensBlurBase::UpdateResult);
        connect(&tool, &Tool::MarkupToolBase::AmountChanged, this, &LensBlurBase::OnRadiusChanged);
        toolConnected_ = true;
    }
    tools_.SetCheckedTool(MarkupToolId);
}

void LensBlurBase::OnDeactivate()
{
    if (toolConnected_) {
        Tool::MarkupToolBase& tool = MarkupTool();
        disconnect(&tool, &Tool::MarkupToolBase::UpdateResult, this, &LensBlurBase::UpdateResult);
        disconnect(&tool, &Tool::MarkupToolBase::AmountChanged, this, &LensBlurBase::OnRadiusChanged);
        toolConnected_ = false;
    }
    if (DataView::ImageWindow* window = ImageWindow(); window && !Silent())
        window->SetTool(previousTool_);
    previousTool_ = nullptr;
    // Deactivation does not stop the job: a running evaluation keeps its
    // caches, which go with the filter then.
    if (!IsBusy()) {
        luminance_.clear();
        workspaces_.clear();
    }
    SimpleFilter::OnDeactivate();
}

// ---- the panel ----

QWidget* LensBlurBase::MakePropertyUI()
{
    // One panel serves all calls for as long as it exists, so the widgets are built and connected
    // once.
    if (propertyUI_)
        return propertyUI_.data();
    auto* panel = new QWidget();
    propertyUI_ = panel;
    // Tiles are children of the popup, which is a child of the panel. Pointers left from an
    // earlier panel would refer to deleted widgets.
    tiles_.clear();
    panel->setObjectName("LensBlur");
    panel->resize(290, 320);
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);

    presetBox_ = new PresetsUI(panel);
    presetBox_->setObjectName("Presets");
    auto* presetRow = new QVBoxLayout();
    presetRow->setContentsMargins(7, 0, 7, 4);
    presetRow->addWidget(presetBox_);
    outer->addLayout(presetRow);

    previewGroup_ = flatGroup(panel, "groupBoxPreview");
    auto* previewRow = new QHBoxLayout(previewGroup_);
    previewRow->setContentsMargins(7, 0, 7, 0);
    fast_ = new QRadioButton(previewGroup_);
    fast_->setObjectName("radioFastPreview");
    full_ = new QRadioButton(previewGroup_);
    full_->setObjectName("radioFullCalc");
    previewRow->addWidget(fast_);
    previewRow->addWidget(full_);
    previewButtons_ = new QButtonGroup(panel);
    previewButtons_->setObjectName("btnGroupPreview");
    // The ids carry the meaning for OnPreviewClicked: 0 is the full calculation, anything else the
    // fast preview.
    previewButtons_->addButton(full_, 0);
    previewButtons_->addButton(fast_, 1);
    outer->addWidget(previewGroup_);

    auto* radiusRow = new QVBoxLayout();
    radiusRow->setContentsMargins(7, 2, 7, 2);
    radius_ = paramRow(panel, "vRadius", kLensRadiusMin, kLensRadiusMax, radiusRow);
    outer->addLayout(radiusRow);

    bokehGroup_ = flatGroup(panel, "groupBoxBokeh");
    auto* bokeh = new QVBoxLayout(bokehGroup_);
    bokeh->setContentsMargins(0, 2, 0, 4);
    bokeh->setSpacing(2);
    shapeButton_ = new KernelPreview(bokehGroup_);
    shapeButton_->setObjectName("kernelPreviewWidget");
    // Design sizes: the theme's polish scales them with the interface.
    shapeButton_->setMinimumSize(98, 85);
    // The button counts as selected at all times, so paintEvent lays no white over its image
    // unless the pointer is on it.
    shapeButton_->framed = true;
    shapeButton_->selected = true;
    bokeh->addWidget(shapeButton_, 0, Qt::AlignHCenter);
    creamy_ = paramRow(bokehGroup_, "vCreamy", -100, 100, bokeh);
    curvature_ = paramRow(bokehGroup_, "vCurvature", -100, 100, bokeh);
    angle_ = paramRow(bokehGroup_, "vAngle", 0, 360, bokeh);
    outer->addWidget(bokehGroup_);

    lightGroup_ = flatGroup(panel, "grpLightSpots");
    auto* light = new QVBoxLayout(lightGroup_);
    light->setContentsMargins(4, 2, 4, 4);
    light->setSpacing(2);
    lightBokeh_ = paramRow(lightGroup_, "vLightBokeh", 0, 100, light);
    bokehColor_ = paramRow(lightGroup_, "vBokehColor", 0, 100, light);
    lightRange_ = new VeltrinDualParam(lightGroup_);
    lightRange_->setObjectName("vLightRange");
    lightRange_->setRange(0, 255);
    // The slider keeps its two ends this far apart while they are dragged, using the constant of
    // the lens record.
    lightRange_->setMinDistance(kLensLightGap);
    light->addWidget(lightRange_);
    light->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    outer->addWidget(lightGroup_);

    footer_ = new FilterFooter(panel);
    footer_->setObjectName("FilterFooter");
    outer->addWidget(footer_);

    RetranslatePanel();
    // The slots are connected after the ranges are set, so whatever setRange does to a value
    // cannot arrive as a user's edit.
    connect(previewButtons_, &QButtonGroup::idClicked, this, &LensBlurBase::OnPreviewClicked);
    connect(radius_, &GUI::Param::valueChanged, this, &LensBlurBase::OnRadiusChanged);
    connect(creamy_, &GUI::Param::valueChanged, this, &LensBlurBase::OnCreamyChanged);
    connect(curvature_, &GUI::Param::valueChanged, this, &LensBlurBase::OnCurvatureChanged);
    connect(angle_, &GUI::Param::valueChanged, this, &LensBlurBase::OnAngleChanged);
    connect(lightBokeh_, &GUI::Param::valueChanged, this, &LensBlurBase::OnLightBokehChanged);
    connect(bokehColor_, &GUI::Param::valueChanged, this, &LensBlurBase::OnBokehColorChanged);
    connect(lightRange_, &VeltrinDualParam::valueChanged, this, &LensBlurBase::OnLightRangeChanged);
    connect(shapeButton_, &KernelPreview::clicked, this, &LensBlurBase::OnKernelClicked);
    // Without its own preset box the filter still creates the box and the footer but hides them,
    // so the pointers stay valid and the layout is the same for both kinds.
    if (ownPresetUI_) {
        InitPresets();
        footer_->Bind(this, SLOT(CalcResultAndExit()), SLOT(OnExitCanceled()), SLOT(OnRestoreDefaults()), nullptr);
    } else {
        presetBox_->hide();
        footer_->hide();
    }
    ParamsToUI();
    return panel;
}

void LensBlurBase::RetranslatePanel()
{
    // propertyUI_ is set before the rows are built, so radius_ is tested too. Without a panel
    // there is nothing to do: MakePropertyUI calls this itself.
    if (!propertyUI_ || !radius_)
        return;
    previewGroup_->setTitle(text(kPreview));
    fast_->setText(text(kFast));
    fast_->setStatusTip(text(kFastHint));
    full_->setText(text(kFull));
    full_->setStatusTip(text(kFullHint));
    const std::pair<GUI::Param*, std::pair<const char*, const char*>> rows[] = {
        {radius_, {kRadius, kRadiusHint}},
        {creamy_, {kCreamy, kCreamyHint}},
        {curvature_, {kCurvature, kCurvatureHint}},
        {angle_, {kAngle, kAngleHint}},
        {lightBokeh_, {kLightBokeh, kLightBokehHint}},
        {bokehColor_, {kBokehColor, kBokehColorHint}},
    };
    for (const auto& [row, texts] : rows) {
        row->setText(text(texts.first));
        row->setStatusTip(text(texts.second));
    }
    bokehGroup_->setTitle(text(kBokeh));
    shapeButton_->setStatusTip(text(kShapeHint));
    lightGroup_->setTitle(text(kLightSpots));
    lightRange_->setText(text(kLightRange));
    lightRange_->setStatusTip(text(kLightRangeHint));
}

void LensBlurBase::Retranslate()
{
    ThreadFilterUI::Retranslate();
    RetranslatePanel();
    // The tool texts are renewed even without a panel, because RetranslatePanel returns on its own
    // in that case.
    tools_.RetranslateTools();
}

void LensBlurBase::ParamsToUI()
{
    if (!propertyUI_ || !radius_)
        return;
    const LensBlurParams& p = currentParams_;
    showRecordOnPanel(propertyUI_.data(), p);
    {
        // Showing the record is no edit. Without the blocks, a pair of values sent out halfway
        // through setValues would be stored by OnLightRangeChanged.
        const QSignalBlocker b0(lightRange_), b1(fast_), b2(full_);
        lightRange_->setValues(p.LightMin, p.LightMax);
        (FastPreview() ? fast_ : full_)->setChecked(true);
    }
    // Blades and their turn mean nothing to the disk.
    const bool polygon = ShapeOf(p) != 0;
    curvature_->setEnabled(polygon);
    angle_->setEnabled(polygon);
    RefreshShapeImage();
    if (ownPresetUI_ && footer_)
        footer_->SetPreviewFixedBoxState((Flags() & FixedBox) ? Qt::Checked : Qt::Unchecked);
}

// Takes the shape apart from the record, so the picker can draw each tile's own shape with the
// current creaminess, angle and curvature.
void LensBlurBase::DrawShape(KernelPreview& target, const LensBlurParams& p, int vertices)
{
    constexpr double kPi = 3.14159265358979323846;
    const float creamy = float(p.Creamy) / 100.0f;
    // Positive creaminess shrinks the radius and negative leaves it alone: Creamy 0 or -40 gives
    // 96, 50 gives 96 / 1.5 = 64, and 100 gives 48.
    const float radius = float(int(std::floor(96.0f / (std::max(0.0f, creamy) + 1.0f))));
    // Turned by a further half turn, as the blur draws it.
    const float angle = float((p.Angle / 360.0 + 0.5) * 2.0 * kPi);
    MatrixDynamic<float> kernel;
    makeBokehKernel(vertices, kernel, radius, creamy, angle, float(p.Curvature) / 100.0f);
    target.setKernel(kernel);
}

void LensBlurBase::RefreshShapeImage()
{
    if (propertyUI_ && shapeButton_)
        DrawShape(*shapeButton_, currentParams_, ShapeOf(currentParams_));
}

// The common end of an edit; currentParams_ must already hold the new values. The sliders are not
// touched, so a caller whose change did not come from them also calls ParamsToUI, as SetParams and
// OnKernelSelected do.
void LensBlurBase::OnParamChanged()
{
    SetCustomPreset();
    ScheduleEval();
    RefreshShapeImage();
}

void LensBlurBase::SetCustomPreset()
{
    if (ownPresetUI_ && propertyUI_ && presetBox_)
        presetBox_->ActivatePreset(QStringLiteral("Custom"));
}

void LensBlurBase::UpdateResult()
{
    // False from TakeMarkupFromTool ends the call, so such a signal costs no evaluation.
    if (!TakeMarkupFromTool())
        return;
    // The markup belongs to no preset: the preset box keeps its choice.
    ScheduleEval();
}

// ---- value slots ----

void LensBlurBase::OnRadiusChanged(int value)
{
    // Both the radius slider and the tool's AmountChanged end here. The record is updated before
    // the value is passed on, so an echo from the tool finds the radius equal and stops at the
    // test below.
    const int r = std::clamp(value, kLensRadiusMin, kLensRadiusMax);
    if (r == currentParams_.Radius)
        return;
    currentParams_.Radius = r;
    if (propertyUI_ && radius_) {
        // When the change came from the tool, the slider has to follow without reporting it as a
        // new edit.
        const QSignalBlocker block(radius_);
        radius_->setValue(r);
    }
    MarkupTool().setAmount(r);
    OnParamChanged();
}

// Serves the slots of single values through a pointer to the field. The comparison comes after
// sanitized, so a value out of range that is clamped to the current one changes nothing and leaves
// the preset choice alone.
void LensBlurBase::ChangeField(int LensBlurParams::*field, int value)
{
    LensBlurParams p = currentParams_;
    p.*field = value;
    p = sanitized(p);
    if (p.*field == currentParams_.*field)
        return;
    currentParams_ = p;
    OnParamChanged();
}

void LensBlurBase::OnCreamyChanged(int value) { ChangeField(&LensBlurParams::Creamy, value); }
void LensBlurBase::OnCurvatureChanged(int value) { ChangeField(&LensBlurParams::Curvature, value); }
void LensBlurBase::OnAngleChanged(int value) { ChangeField(&LensBlurParams::Angle, value); }
void LensBlurBase::OnLightBokehChanged(int value) { ChangeField(&LensBlurParams::LightBokeh, value); }
void LensBlurBase::OnBokehColorChanged(int value) { ChangeField(&LensBlurParams::BokehColor, value); }

void LensBlurBase::OnLightRangeChanged(int low, int high)
{
    if (low == currentParams_.LightMin && high == currentParams_.LightMax)
        return;
    LensBlurParams p = currentParams_;
    // Both ends are set before sanitized sees them. Going from 10..50 to 100..200 one end at a
    // time would hand it the pair 100 and 50.
    p.LightMin = low;
    p.LightMax = high;
    currentParams_ = sanitized(p);
    OnParamChanged();
}

void LensBlurBase::OnPreviewClicked(int id)
{
    const bool fast = id != 0;
    // A click on the button that is already checked is reported too, and must not start another
    // evaluation.
    if (fast == FastPreview())
        return;
    if (propertyUI_ && fast_)
        (fast ? fast_ : full_)->setChecked(true);
    SetPyramidPreview(fast);
    // The view shows what the chosen mode computes.
    ScheduleEval();
}

// ---- the shape picker ----

void LensBlurBase::BuildShapePopup()
{
    // The popup flag makes it a window of its own that closes on a click outside, while the parent
    // still deletes it together with the panel.
    auto* popup = new QFrame(propertyUI_.data(), Qt::Popup | Qt::FramelessWindowHint);
    popup->setObjectName("shapePopup");
    popup->setFrameShape(QFrame::Box);
    popup->setFrameShadow(QFrame::Plain);
    auto* grid = new QGridLayout(popup);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(3);
    const int side = kTileSide; // scaled by the theme's polish
    tiles_.clear();
    for (int i = 0; i < kTileCount; ++i) {
        auto* tile = new KernelPreview(popup);
        tile->setObjectName(QStringLiteral("shapeTile%1").arg(i));
        tile->setFixedSize(side, side);
        // The id is the shape code, so the clicked signal brings it to OnKernelSelected with no
        // lookup. Tile 7 has id 9 and sits in the second row, third column.
        tile->id = tileShape(i);
        grid->addWidget(tile, i < 5 ? 0 : 1, i % 5);
        connect(tile, &KernelPreview::clicked, this, &LensBlurBase::OnKernelSelected);
        tiles_.push_back(tile);
    }
    shapePopup_ = popup;
}

void LensBlurBase::OnKernelClicked(int)
{
    if (!propertyUI_ || !shapeButton_)
        return;
    // Built at the first click and reused afterwards. The tiles are redrawn at each opening, since
    // creaminess, curvature and angle may have changed in between.
    if (!shapePopup_)
        BuildShapePopup();
    const int current = ShapeOf(currentParams_);
    for (KernelPreview* tile : tiles_) {
        DrawShape(*tile, currentParams_, tile->id);
        tile->selected = tile->id == current;
        tile->update();
    }
    QFrame* popup = shapePopup_.data();
    // The size must be settled before the move, because the popup is placed by its width: its
    // right side ends 4 pixels left of the button.
    popup->adjustSize();
    const QPoint at = shapeButton_->mapToGlobal(QPoint(0, 0));
    popup->move(at.x() - popup->width() - 4, at.y() - 3);
    popup->show();
    popup->raise();
    popup->activateWindow();
}

void LensBlurBase::OnKernelSelected(int id)
{
    if (id == ShapeOf(currentParams_))
        return; // the picker stays open
    for (KernelPreview* tile : tiles_) {
        tile->selected = tile->id == id;
        tile->update();
    }
    LensBlurParams p = currentParams_;
    if (id != 0) {
        p.Vertices = id;
        // The lowest bit of Flags switches between polygon and disk. Going from 6 corners to the
        // disk clears the bit and leaves Vertices at 6; the other bits stay as they are.
        p.Flags |= 1;
    } else {
        p.Flags &= ~1; // the corner count is kept for a return to the polygon
    }
    currentParams_ = sanitized(p);
    if (shapePopup_)
        shapePopup_->close();
    OnParamChanged();
    // Needed besides OnParamChanged, because only ParamsToUI enables or disables the curvature and
    // angle rows when the shape changes between disk and polygon.
    ParamsToUI();
}

void LensBlurBase::ExpandRect(IRect& r)
{
    // lensBlurReach works on the clamped record: a stored radius of any size
    // grows the rectangle by at most twice the largest radius.
    const int d = lensBlurReach(currentParams_);
    // With a reach of 10, a rectangle from (100, 100) to (200, 200) becomes (90, 90) to (210,
    // 210).
    r = {r.left - d, r.top - d, r.right + d, r.bottom + d};
}

// ---- presets ----

void LensBlurBase::InitPresets()
{
    Presets* presets = Collection();
    if (!presets || !presetBox_)
        return;
    // The SLOT strings are matched by their text at run time, so the argument type has to be
    // spelled as in the slot's declaration; a mismatch compiles and only fails to connect.
    presetBox_->Connect(presets, this, SLOT(Preset_Activated(QString)),
                        SLOT(Preset_GetParams(Veltrin::Document::Presets::Preset::ptr_t&)));
    // Selects the entry whose values match the present record, so the box does not show a choice
    // that disagrees with the sliders.
    presetBox_->ActivatePreset(presets->MatchName(sPreset(currentParams_)));
}

void LensBlurBase::Preset_Activated(const QString& name)
{
    Presets* presets = Collection();
    // p starts with the defaults and keeps them for the name Default, for a name that is not found
    // and for a preset of another type.
    LensBlurParams p;
    if (presets && name != QLatin1String("Default"))
        if (const auto* found = dynamic_cast<const sPreset*>(presets->Find(name).get()))
            p = sanitized(found->params);
    currentParams_ = p;
    MarkupTool().setAmount(p.Radius);
    ParamsToUI();
    // Schedules directly instead of calling OnParamChanged, which would switch the box from the
    // chosen preset to Custom.
    ScheduleEval();
}

void LensBlurBase::Preset_GetParams(Presets::Preset::ptr_t& preset)
{
    preset = Presets::Preset::ptr_t(new sPreset(currentParams_));
}

void LensBlurBase::OnRestoreDefaults()
{
    // BokehColor and the light range mean nothing while LightBokeh is 0.
    if (lensParamsDefault(currentParams_) && MarkupIsDefault())
        return;
    // The record is reset before the box is set to Default. If the box answers by calling
    // Preset_Activated, that ends in the same values.
    currentParams_ = LensBlurParams();
    ResetMarkup();
    MarkupTool().setAmount(currentParams_.Radius);
    ParamsToUI();
    if (ownPresetUI_ && propertyUI_ && presetBox_)
        presetBox_->ActivatePreset(QStringLiteral("Default"));
    ScheduleEval();
}

// ---- the tool palette ----

QWidget* LensBlurBase::MakeToolPalette()
{
    // The connection is made together with the palette, so repeated calls return the same one
    // without connecting it again.
    if (!toolPalette_) {
        GUI::ToolPalette* palette = tools_.MakePalette("ToolPalette");
        palette->setObjectName(QStringLiteral("ToolPalette"));
        toolPalette_ = palette;
        connect(palette, &GUI::ToolPalette::actionTriggered, this, &LensBlurBase::OnToolPaletteTriggered);
    }
    return toolPalette_.data();
}

void LensBlurBase::OnToolPaletteTriggered(QAction* action)
{
    if (!action || !action->isCheckable())
        return;
    DataView::AbstractTool* tool = tools_.FindTool(action);
    if (!tool)
        return;
    const bool checked = action->isChecked();
    // The actions are kept exclusive by hand: checking one unchecks the others, with their signals
    // blocked so that this does not look like further tool changes.
    if (checked)
        for (const FilterToolEntry& e : tools_.Entries())
            if (e.action != action && e.action->isChecked()) {
                const QSignalBlocker block(e.action);
                e.action->setChecked(false);
            }
    DataView::ImageWindow* window = ImageWindow();
    qWarning("%s::OnToolPaletteTriggered(): checked = %s, connected = %s\n", LogName(), checked ? "true" : "false",
             window ? "true" : "false");
    if (!window)
        return;
    // The tool is changed only after the running work has finished. User input is held back during
    // the wait, so a second click cannot start another change in the middle of this one.
    WaitIdle(QEventLoop::ExcludeUserInputEvents);
    // Unchecking the active tool's action leaves the window without a tool.
    window->SetTool(checked ? tool : nullptr);
}

} // namespace Veltrin::Document::Filters
