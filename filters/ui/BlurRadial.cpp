/*
 * Runs the radial blur, zoom or spin, around a centre the user types, drags on a pad or picks on
 * the canvas. The centre is held in percent of half the document, from its middle, with x growing
 * to the right and y upwards. Each input writes params_, brings the other centre widgets into line
 * and schedules an evaluation. CommitParams then freezes the parameters together with the document
 * size, and Evaluate computes from that pair. Picking on the canvas borrows the image window's
 * tool, which has to be given back when the pick ends or the filter is destroyed.
 */
#include "filters/ui/BlurRadial.h"

#include "dataview/ImageWindow.h"
#include "filters/radial/RadialBlurCompute.h"
#include "filters/radial/RadialBlurKernel.h"
#include "filters/ui/BlurParamsHolder.h"
#include "filters/ui/ComputeResult.h"
#include "filters/ui/RecordPanel.h"
#include "gui/Param.h"
#include "gui/VeltrinShift.h"
#include "gui/VeltrinSpinBox.h"
#include "style/StyleIcons.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Veltrin::Document::Filters {

using Veltrin::Filters::ComputeError;
using Veltrin::Filters::FarthestDistance;
using Veltrin::Filters::RadialBlurCompute;
using Veltrin::Filters::sanitized;

namespace {

// The context must match the one in the QT_TRANSLATE_NOOP marks below. Strings are translated at
// each call, so RetranslatePanel picks up a change of language.
QString text(const char* source) { return QCoreApplication::translate("BlurRadial", source); }

// The class info "FilterName" is read through a variable.
[[maybe_unused]] inline constexpr const char* kName = QT_TRANSLATE_NOOP("DocumentFilters", "Radial Blur");
inline constexpr const char* kCenter = QT_TRANSLATE_NOOP("BlurRadial", "Center");
inline constexpr const char* kCenterHint = QT_TRANSLATE_NOOP("BlurRadial", "RadialCenterGroup_HINT");
inline constexpr const char* kSetCenter = QT_TRANSLATE_NOOP("BlurRadial", "Set Center");
inline constexpr const char* kX = QT_TRANSLATE_NOOP("BlurRadial", "X:");
inline constexpr const char* kY = QT_TRANSLATE_NOOP("BlurRadial", "Y:");
inline constexpr const char* kZoomSpinHint = QT_TRANSLATE_NOOP("BlurRadial", "RadialZoomSpinGroup_HINT");
inline constexpr const char* kZoom = QT_TRANSLATE_NOOP("BlurRadial", "Zoom");
inline constexpr const char* kSpin = QT_TRANSLATE_NOOP("BlurRadial", "Spin");
inline constexpr const char* kLight = QT_TRANSLATE_NOOP("BlurRadial", "Amount Light");
inline constexpr const char* kLightHint = QT_TRANSLATE_NOOP("BlurRadial", "RadialAmountLight_HINT");
inline constexpr const char* kDark = QT_TRANSLATE_NOOP("BlurRadial", "Amount Dark");
inline constexpr const char* kDarkHint = QT_TRANSLATE_NOOP("BlurRadial", "RadialAmountDark_HINT");

// In percent of half a side: centres this close count as one, which absorbs the rounding of the
// conversions between percent and fraction. On a document 10000 pixels wide it is 0.05 pixel.
constexpr double kSameCentre = 0.001;

// One decimal is shown, so the box can hold less than params_ does: a centre of 33.333 reads 33.3.
// Code that fills the boxes from params_ or the pad therefore blocks their signals.
VeltrinSpinBoxDbl* percentBox(QWidget* parent, const char* name)
{
    auto* box = new VeltrinSpinBoxDbl(parent);
    box->setObjectName(name);
    box->setDecimals(1);
    box->setRange(-100.0, 100.0);
    return box;
}

QLabel* coordLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

BlurRadial::BlurRadial(bool splitView) : splitView_(splitView)
{
    // Equal records make ParamsUnchanged true until something is edited.
    evaluated_ = params_;
    SetPreviewFixedBox(false);
    connect(&centerTool_, &SetCenterFilterTool::centerSelected, this, &BlurRadial::OnSetCenter);
}

BlurRadial::~BlurRadial()
{
    // Stopped first, while the members Evaluate reads still exist; a base destructor would be too
    // late for that.
    StopThread();
    // centerTool_ dies with this object, so a window still using it must get its former tool back
    // now, or it would keep a dangling pointer. A window that has since moved to another tool is
    // left alone.
    if (DataView::ImageWindow* window = ImageWindow(); window && window->GetTool() == &centerTool_)
        window->SetTool(previousTool_);
}

// The caller's flag is ignored; both saving and loading pass false to the base.
void BlurRadial::SaveSettings(SettingsGroupRW& settings, bool) { SimpleFilter::SaveSettings(settings, false); }

void BlurRadial::LoadSettings(const SettingsGroupRO& settings, bool)
{
    SimpleFilter::LoadSettings(settings, false);
    ParamsToUI();
}

void BlurRadial::SetParams(const RadialParams& p)
{
    // Compared after clamping, so an out-of-range record that comes down to the present values
    // changes nothing and schedules nothing.
    const RadialParams c = sanitized(p);
    if (c == params_)
        return;
    params_ = c;
    ParamsToUI();
    ScheduleEval();
}

QWidget* BlurRadial::MakePropertyUI()
{
    // The panel is built once; later calls return it with its widgets and connections intact.
    if (propertyUI_)
        return propertyUI_.data();
    auto* panel = new QWidget();
    propertyUI_ = panel;
    panel->setObjectName("BlurRadial");
    panel->resize(290, 239);
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);

    auto* groupRow = new QVBoxLayout();
    groupRow->setObjectName("verticalLayout_5");
    groupRow->setSpacing(2);
    groupRow->setContentsMargins(0, 2, 0, 0);
    auto* group = new QGroupBox(panel);
    // group_ and the two labels are kept as plainer types than they are created with;
    // RetranslatePanel casts them back, so the types created here and the casts there must change
    // together.
    group_ = group;
    group->setObjectName("groupBox");
    group->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->setObjectName("verticalLayout_3");
    inGroup->setSpacing(2);
    inGroup->setContentsMargins(7, 0, 7, 4);
    auto* coords = new QHBoxLayout();
    coords->setObjectName("horizontalLayout");
    coords->setSpacing(4);
    coords->setContentsMargins(0, 0, 0, 0);
    setCenter_ = new QToolButton(group);
    setCenter_->setObjectName("btnSetCenter");
    // The checked state stands for the borrowed tool: toggling the button on takes the window's
    // tool, toggling it off returns it.
    setCenter_->setCheckable(true);
    Style::setButtonIcon(setCenter_, QStringLiteral("DocumentFilters/set_center"), QStringLiteral("None"));
    coords->addWidget(setCenter_);
    auto* labelX = coordLabel(group, "label_X");
    labelX_ = labelX;
    coords->addWidget(labelX);
    x_ = percentBox(group, "vXcoord");
    coords->addWidget(x_);
    auto* labelY = coordLabel(group, "label_Y");
    labelY_ = labelY;
    coords->addWidget(labelY);
    y_ = percentBox(group, "vYcoord");
    coords->addWidget(y_);
    inGroup->addLayout(coords);
    pad_ = new GUI::VeltrinShift(group);
    pad_->setObjectName("vCenterPt");
    pad_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    pad_->setMinimumHeight(104);
    pad_->setFrameShape(QFrame::Box);
    inGroup->addWidget(pad_);
    groupRow->addWidget(group);
    outer->addLayout(groupRow);

    auto* modeRow = new QHBoxLayout();
    modeRow->setObjectName("horizontalLayout_4");
    modeRow->setSpacing(4);
    modeRow->setContentsMargins(7, 0, 7, 0);
    auto* modes = new QFrame(panel);
    zoomSpin_ = modes;
    modes->setObjectName("frameZoomSpin");
    modes->setMinimumWidth(50);
    auto* modeLayout = new QHBoxLayout(modes);
    modeLayout->setObjectName("horizontalLayout_2");
    modeLayout->setSpacing(4);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    // Both radio buttons share the parent modes, which makes them exclusive in Qt: checking one
    // unchecks the other.
    zoom_ = new QRadioButton(modes);
    zoom_->setObjectName("vZoom");
    zoom_->setChecked(true);
    modeLayout->addWidget(zoom_);
    spin_ = new QRadioButton(modes);
    spin_->setObjectName("vSpin");
    modeLayout->addWidget(spin_);
    modeRow->addWidget(modes);
    modeRow->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    outer->addLayout(modeRow);

    auto* amounts = new QVBoxLayout();
    amounts->setObjectName("verticalLayout_4");
    amounts->setSpacing(2);
    amounts->setContentsMargins(7, 0, 7, 2);
    light_ = new GUI::Param(panel);
    light_->setObjectName("vAmountLight");
    light_->setRange(RadialParams::kMinAmount, RadialParams::kMaxAmount);
    amounts->addWidget(light_);
    dark_ = new GUI::Param(panel);
    dark_->setObjectName("vAmountDark");
    dark_->setRange(RadialParams::kMinAmount, RadialParams::kMaxAmount);
    amounts->addWidget(dark_);
    outer->addLayout(amounts);
    outer->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    RetranslatePanel();
    // Connected after the ranges and the initial check of zoom_ are set, so building the panel
    // does not write into params_.
    connect(dark_, &GUI::Param::valueChanged, this, &BlurRadial::OnAmountDarkChanged);
    connect(light_, &GUI::Param::valueChanged, this, &BlurRadial::OnAmountLightChanged);
    // One connection is enough for the pair: choosing Spin unchecks zoom_, which arrives as
    // toggled(false).
    connect(zoom_, &QRadioButton::toggled, this, &BlurRadial::OnModeToggled);
    connect(x_, &VeltrinSpinBoxDbl::valueChanged, this, &BlurRadial::OnXChanged);
    connect(y_, &VeltrinSpinBoxDbl::valueChanged, this, &BlurRadial::OnYChanged);
    connect(pad_, &GUI::VeltrinShift::valueChanged, this, &BlurRadial::OnPtChanged);
    connect(pad_, &GUI::VeltrinShift::shiftChanged, this, &BlurRadial::OnPtShifted);
    connect(setCenter_, &QToolButton::toggled, this, &BlurRadial::OnCenterButtonToggled);
    ParamsToUI();
    return panel;
}

void BlurRadial::RetranslatePanel()
{
    // group_ is null until the panel is built, and the first call comes after all the widgets
    // below exist.
    if (!group_)
        return;
    static_cast<QGroupBox*>(group_)->setTitle(text(kCenter));
    group_->setStatusTip(text(kCenterHint));
    setCenter_->setToolTip(text(kSetCenter));
    static_cast<QLabel*>(labelX_)->setText(text(kX));
    static_cast<QLabel*>(labelY_)->setText(text(kY));
    zoomSpin_->setStatusTip(text(kZoomSpinHint));
    zoom_->setText(text(kZoom));
    spin_->setText(text(kSpin));
    light_->setText(text(kLight));
    light_->setStatusTip(text(kLightHint));
    dark_->setText(text(kDark));
    dark_->setStatusTip(text(kDarkHint));
}

void BlurRadial::Retranslate()
{
    ThreadFilterUI::Retranslate();
    // The widget pointers outlive the panel they point into, so propertyUI_ is tested before they
    // are used.
    if (propertyUI_)
        RetranslatePanel();
}

void BlurRadial::ShowCentre()
{
    if (!propertyUI_ || !x_)
        return;
    // Without the blockers the boxes would report their rounded values: a centre of 33.333 shown
    // as 33.3 differs by more than kSameCentre, so OnXChanged would overwrite the exact value and
    // schedule a run.
    const QSignalBlocker bx(x_), by(y_), bp(pad_);
    x_->setValue(params_.x);
    y_->setValue(params_.y);
    // The pad works in fractions of half a side, so 50 percent becomes 0.5.
    pad_->setShift(QPointF(params_.x / 100.0, params_.y / 100.0));
}

void BlurRadial::OnAmountDarkChanged(int v)
{
    if (v == params_.dark)
        return;
    params_.dark = v;
    // The whole record is clamped again after one field changes, here and in the other handlers
    // that take a number.
    params_ = sanitized(params_);
    ScheduleEval();
}

void BlurRadial::OnAmountLightChanged(int v)
{
    if (v == params_.light)
        return;
    params_.light = v;
    params_ = sanitized(params_);
    ScheduleEval();
}

void BlurRadial::OnModeToggled(bool on)
{
    // Also ends the echo when ParamsToUI switches the buttons to the mode params_ already holds.
    if (on == params_.zoom)
        return;
    params_.zoom = on;
    ScheduleEval();
}

void BlurRadial::OnXChanged(double v)
{
    if (std::abs(params_.x - v) <= kSameCentre)
        return;
    params_.x = v;
    params_ = sanitized(params_);
    // Moves the pad to the typed value and puts the clamped value back into the box, with signals
    // blocked so this handler is not entered again.
    ShowCentre();
    ScheduleEval();
}

void BlurRadial::OnYChanged(double v)
{
    if (std::abs(params_.y - v) <= kSameCentre)
        return;
    params_.y = v;
    params_ = sanitized(params_);
    ShowCentre();
    ScheduleEval();
}

void BlurRadial::OnPtChanged(QPointF p)
{
    // Done before the comparison, so the boxes follow the pad even when the move is too small to
    // count as an edit.
    OnPtShifted(p);
    // Fractions become percent: a pad value of (0.25, -0.5) gives x = 25 and y = -50. A move along
    // one axis is enough to get past the test below.
    const double x = 100.0 * p.x(), y = 100.0 * p.y();
    if (std::abs(params_.x - x) <= kSameCentre && std::abs(params_.y - y) <= kSameCentre)
        return;
    params_.x = x;
    params_.y = y;
    params_ = sanitized(params_);
    ScheduleEval();
}

// Shows a shift of the pad in the boxes without touching params_ or scheduling anything; that is
// left to OnPtChanged. The blockers matter here, since otherwise each step would pass through
// OnXChanged and OnYChanged and start an evaluation.
void BlurRadial::OnPtShifted(QPointF p)
{
    if (!x_)
        return;
    const QSignalBlocker bx(x_), by(y_);
    x_->setValue(100.0 * p.x());
    y_->setValue(100.0 * p.y());
}

void BlurRadial::OnCenterButtonToggled(bool on)
{
    DataView::ImageWindow* window = ImageWindow();
    if (!window) {
        if (on && setCenter_) {
            // With no window there is no tool to take, so the button springs back. The blocker
            // keeps that from calling this slot again with false.
            const QSignalBlocker block(setCenter_);
            setCenter_->setChecked(false);
        }
        return;
    }
    if (on) {
        // Must be read before SetTool: afterwards the window would report centerTool_, and the
        // user's own tool would be lost.
        previousTool_ = window->GetTool();
        window->SetHostFlag(false);
        window->SetTool(&centerTool_);
    } else {
        window->SetTool(previousTool_);
        // Undoes the SetHostFlag(false) made when the tool was taken.
        window->SetHostFlag(true);
        previousTool_ = nullptr;
    }
}

void BlurRadial::OnSetCenter(IPoint p)
{
    // Done ahead of the early returns below, so the tool goes back even when the pick yields no
    // new centre.
    if (setCenter_)
        setCenter_->setChecked(false); // its toggle gives the window its tool back
    const ISize size = DocumentSize();
    // An empty document has no half side to divide by.
    if (size.width < 1 || size.height < 1)
        return;
    // The half added takes the middle of the picked pixel. With a width of 200, pixel 149 gives
    // 149.5 / 100 - 1 = 0.495, so x = 49.5.
    const double x = ((p.x + 0.5) / (size.width / 2.0) - 1.0) * 100.0;
    // Rows count downwards while y grows upwards, hence the minus sign. With a height of 100, row
    // 24 gives 24.5 / 50 - 1 = -0.51, so y = 51.
    const double y = -((p.y + 0.5) / (size.height / 2.0) - 1.0) * 100.0;
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (std::abs(params_.x - x) <= kSameCentre && std::abs(params_.y - y) <= kSameCentre)
        return;
    params_.x = x;
    params_.y = y;
    params_ = sanitized(params_);
    ShowCentre();
    ScheduleEval();
}

bool BlurRadial::SaveToDocument(DocumentData::ptr_t& doc)
{
    // Fails on a null doc, and when the key already holds a value of another kind, which
    // storeParams does not replace.
    return doc && storeParams(*doc.ForChange(), kDocumentKey, params_);
}

bool BlurRadial::LoadFromDocument(DocumentData::ptr_t& doc)
{
    const auto* stored = doc ? storedParams<RadialParams>(*doc, kDocumentKey) : nullptr;
    if (!stored)
        return false;
    // Clamped because the stored values are not checked on the way in. When no record is found
    // params_ and the panel stay as they are.
    params_ = sanitized(stored->params);
    ParamsToUI();
    return true;
}

bool BlurRadial::ParamsUnchanged()
{
    // The centre tolerance is just under kSameCentre. A move away from the committed centre that
    // the handlers accept, being over 0.001, is thus seen as a change here too, unless sanitized()
    // pulls it back.
    return params_.dark == evaluated_.dark && params_.light == evaluated_.light && params_.zoom == evaluated_.zoom &&
           std::abs(params_.x - evaluated_.x) <= 0.0009 && std::abs(params_.y - evaluated_.y) <= 0.0009;
}

void BlurRadial::CommitParams()
{
    evaluated_ = params_;
    // The centre is a percentage, so it names a pixel only together with a document size. Both are
    // taken at the same moment for Evaluate to use as a pair.
    evaluatedImage_ = DocumentSize();
}

void BlurRadial::ParamsToUI()
{
    // dark_ is the last widget the build creates, so once it is set all the others are too.
    if (!propertyUI_ || !dark_)
        return;
    showRecordOnPanel(propertyUI_.data(), params_);
    {
        // Spin is the other of the two radio buttons.
        const QSignalBlocker bs(spin_);
        // Qt keeps one button of an exclusive group checked, so zoom_ goes off by checking spin_.
        // Only spin_ is blocked: zoom_ may still signal, but OnModeToggled then finds params_.zoom
        // already equal.
        spin_->setChecked(!params_.zoom);
    }
    // Sets the boxes and the pad from the exact centre, with their signals blocked.
    ShowCentre();
}

void BlurRadial::ExpandRect(IRect& r)
{
    const RadialParams& p = params_;
    const ISize size = DocumentSize();
    const IPoint offset = LayerOffset();
    // Turns the percentage into document pixels, then into the layer's own coordinates. With a
    // width of 200, x = 50 gives 200 * 0.5 * 1.5 = 150, and a layer offset of 30 leaves 120.
    const double cx = size.width * 0.5 * (p.x / 100.0 + 1.0) - offset.x;
    // Flipped against x: y = 100 is the top edge of the document and y = -100 the bottom.
    const double cy = size.height * 0.5 * (1.0 - p.y / 100.0) - offset.y;
    // The larger amount sets the margin, so it covers both the light and the dark one. The margin
    // grows with the distance from the centre: an amount of 50 at a distance of 1000 gives 50 *
    // 1000 * pi / 1440 = 109.08, so 109 pixels. It is measured on r before r grows, and the same
    // margin goes on all four sides in either mode.
    const int m = int(std::floor(std::max(p.dark, p.light) * (FarthestDistance(r, cx, cy) * M_PI / 1440.0)));
    r = {r.left - m, r.top - m, r.right + m, r.bottom + m};
}

bool BlurRadial::Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                          int level)
{
    ComputeError error;
    // Works from the committed parameters and the document size taken with them, so edits to
    // params_ during the run have no effect on it.
    const bool done = RadialBlurCompute(src, dst, region, level, evaluated_, evaluatedImage_, LayerOffset(), pool_,
                                        &progress, &error);
    return checkedCompute(done, error, &progress);
}

bool BlurRadial::Apply(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const RadialParams& params,
                       ISize imageSize, IPoint layerOffset, DataStorage::BaseProgressData* progress)
{
    // A local pool, since there is no filter object here to lend one. For the same reason the
    // image size and layer offset, which place the percentage centre on the plane, come in as
    // arguments.
    DataStorage::PlanePool pool;
    ComputeError error;
    const bool done =
        RadialBlurCompute(src, dst, IRegion(src.rect()), 0, params, imageSize, layerOffset, pool, progress, &error);
    return checkedCompute(done, error, progress);
}

} // namespace Veltrin::Document::Filters
