/*
 * Runs the motion blur from its panel, its stored records and its compute entry. Edits from the
 * panel, a record or the document land in params_, clamped by sanitized(). CommitParams copies
 * them to evaluated_, which Evaluate hands to MotionBlurCompute, so an edit reaches the pixels
 * after the next commit. ParamsUnchanged compares the two records, while ExpandRect works from
 * params_. The static Apply needs no filter object and runs the same compute over a whole plane.
 */
#include "filters/ui/BlurMotion.h"

#include "filters/motion/MotionBlurCompute.h"
#include "filters/ui/BlurParamsHolder.h"
#include "filters/ui/ComputeResult.h"
#include "filters/ui/FilterFooter.h"
#include "filters/ui/RecordPanel.h"
#include "document/ui/PresetsUI.h"
#include "gui/Param.h"
#include "gui/VeltrinAngle.h"

#include <QCoreApplication>
#include <QFrame>
#include <QSignalBlocker>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>


namespace Veltrin::Document::Filters {

using Veltrin::Filters::ComputeError;
using Veltrin::Filters::MotionBlurCompute;
using Veltrin::Filters::motionReachOfContent;
using Veltrin::Filters::sanitized;

namespace {

// Looks the string up when called, in the context "BlurMotion". The QT_TRANSLATE_NOOP marks below
// must name the same context, or translate() finds nothing and returns the source text, which for
// the hints is the bare key.
QString text(const char* source) { return QCoreApplication::translate("BlurMotion", source); }

// The class info "FilterName" is read through a variable.
[[maybe_unused]] inline constexpr const char* kName = QT_TRANSLATE_NOOP("DocumentFilters", "Motion Blur");
inline constexpr const char* kAngle = QT_TRANSLATE_NOOP("BlurMotion", "Angle");
inline constexpr const char* kAngleHint = QT_TRANSLATE_NOOP("BlurMotion", "MotionAngle_HINT");
inline constexpr const char* kDistance = QT_TRANSLATE_NOOP("BlurMotion", "Distance");
inline constexpr const char* kDistanceHint = QT_TRANSLATE_NOOP("BlurMotion", "MotionDistance_HINT");

} // namespace

BlurMotion::BlurMotion(bool splitView) : splitView_(splitView)
{
    // Both records start equal, so ParamsUnchanged is true until the first edit.
    evaluated_ = params_;
    SetPreviewFixedBox(false);
}

// The thread has to stop here, not in a base destructor: Evaluate is an override that uses
// evaluated_ and pool_, and both are gone by the time the base is destroyed.
BlurMotion::~BlurMotion() { StopThread(); }

void BlurMotion::SaveSettings(SettingsGroupRW& settings, bool smartFilter)
{
    SimpleFilter::SaveSettings(settings, smartFilter);
}

void BlurMotion::LoadSettings(const SettingsGroupRO& settings, bool silent)
{
    SimpleFilter::LoadSettings(settings, silent);
    ParamsToUI();
}

void BlurMotion::SetParams(const MotionParams& p)
{
    // Clamped before the comparison, so a record that clamps to the present values causes neither
    // a panel refresh nor an evaluation.
    const MotionParams c = sanitized(p);
    if (c == params_)
        return;
    params_ = c;
    ParamsToUI();
    ScheduleEval();
}

QWidget* BlurMotion::MakePropertyUI()
{
    // A second call returns the panel already built; building again would leave angle_ and
    // distance_ pointing into a different panel.
    if (propertyUI_)
        return propertyUI_.data();
    auto* panel = new QWidget();
    propertyUI_ = panel;
    panel->setObjectName("BlurMotion");
    panel->resize(290, 97);
    panel->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    auto* outer = new QVBoxLayout(panel);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 4, 0, 0);

    auto* top = new QVBoxLayout();
    top->setObjectName("verticalLayout_2");
    top->setSpacing(2);
    top->setContentsMargins(7, 0, 7, panel->style()->pixelMetric(QStyle::PM_LayoutBottomMargin));
    presets_ = new PresetsUI(panel);
    presets_->setObjectName("Presets");
    top->addWidget(presets_);
    outer->addLayout(top);

    auto* line = new QFrame(panel);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    outer->addWidget(line);

    auto* controls = new QVBoxLayout();
    controls->setObjectName("verticalLayout_3");
    controls->setSpacing(2);
    controls->setContentsMargins(7, 6, 7, 2);
    angle_ = new VeltrinAngleParam(panel);
    angle_->setObjectName("vAngle");
    angle_->setClockwise(false);
    angle_->setHalfCircle(true);
    controls->addWidget(angle_);
    distance_ = new GUI::Param(panel);
    distance_->setObjectName("vDistance");
    // The range is set before the signals are connected, so a value moved by it cannot reach
    // OnDistanceChanged.
    distance_->setRange(MotionParams::kMinDistance, MotionParams::kMaxDistance);
    controls->addWidget(distance_);
    outer->addLayout(controls);
    outer->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    footer_ = new FilterFooter(panel);
    outer->addWidget(footer_);
    presets_->hide();
    footer_->hide();
    RetranslatePanel();
    QMetaObject::connectSlotsByName(panel);
    connect(angle_, &VeltrinAngleParam::valueChanged, this, &BlurMotion::OnAngleChanged);
    connect(distance_, &GUI::Param::valueChanged, this, &BlurMotion::OnDistanceChanged);
    // Last, when both widgets exist. The values shown come from params_, so a slot reached by them
    // finds no difference and schedules nothing.
    ParamsToUI();
    return panel;
}

void BlurMotion::RetranslatePanel()
{
    // distance_ is created in the same build before the first call, so testing angle_ covers both.
    if (!angle_)
        return;
    angle_->setText(text(kAngle));
    angle_->setStatusTip(text(kAngleHint));
    distance_->setText(text(kDistance));
    distance_->setStatusTip(text(kDistanceHint));
}

void BlurMotion::Retranslate()
{
    ThreadFilterUI::Retranslate();
    // angle_ and distance_ are not reset when the panel goes, so propertyUI_ decides whether they
    // may be used.
    if (propertyUI_)
        RetranslatePanel();
}

void BlurMotion::OnAngleChanged(int v)
{
    if (v == params_.angle)
        return;
    // The present distance only completes the record for sanitized(); just the angle is taken
    // back.
    params_.angle = sanitized(MotionParams{v, params_.distance}).angle;
    ScheduleEval();
}

void BlurMotion::OnDistanceChanged(int v)
{
    if (v == params_.distance)
        return;
    params_.distance = sanitized(MotionParams{params_.angle, v}).distance;
    ScheduleEval();
}

bool BlurMotion::SaveToDocument(DocumentData::ptr_t& doc)
{
    // A null doc gives false before ForChange is reached. False also comes back when the key holds
    // another kind of value, which is then left alone.
    return doc && storeParams(*doc.ForChange(), kDocumentKey, params_);
}

bool BlurMotion::LoadFromDocument(DocumentData::ptr_t& doc)
{
    const auto* stored = doc ? storedParams<MotionParams>(*doc, kDocumentKey) : nullptr;
    if (!stored)
        return false;
    // A stored record may be out of range, so it is clamped like any other. Without a record
    // params_ stays as it was; with one the panel follows, but no evaluation is scheduled here.
    params_ = sanitized(stored->params);
    ParamsToUI();
    return true;
}

bool BlurMotion::ParamsUnchanged() { return params_ == evaluated_; }

void BlurMotion::CommitParams() { evaluated_ = params_; }

void BlurMotion::ParamsToUI()
{
    if (!propertyUI_ || !angle_)
        return;
    showRecordOnPanel(propertyUI_.data(), params_);
}

void BlurMotion::ExpandRect(IRect& r) { r = motionReachOfContent(r, params_); }

bool BlurMotion::Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                          int level)
{
    ComputeError error;
    // Reads evaluated_, not params_, so panel edits made meanwhile do not mix into this run. pool_
    // is a member and serves one evaluation after another.
    const bool done = MotionBlurCompute(src, dst, region, level, evaluated_, pool_, &progress, &error);
    return checkedCompute(done, error, &progress);
}

bool BlurMotion::Apply(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const MotionParams& params,
                       DataStorage::BaseProgressData* progress)
{
    // A pool of its own keeps this run apart from the pool_ of any filter object. Level 0 and the
    // plane's own rectangle make it cover the whole source.
    DataStorage::PlanePool pool;
    ComputeError error;
    return checkedCompute(MotionBlurCompute(src, dst, IRegion(src.rect()), 0, params, pool, progress, &error), error,
                          progress);
}

} // namespace Veltrin::Document::Filters
