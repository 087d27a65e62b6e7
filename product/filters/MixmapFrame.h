#pragma once
// What the product window's mode filters add to their base filter, written
// once over a traits record (MixmapTraits, made from a mode's row):
//   Base            the filter class (its constructor arguments pass through)
//   kPresetPath     the preset box's settings path
//   appendBuiltins  fills the box with the mode's built-in presets
//   kStrokes        the result applies only where the strokes say (motion,
//                   radial); the lens filters ignore the strokes
//   kHideLine       the box hides its separator line
//   store, apply, matches   the record <-> parameters functions
//
// The panel: the base panel without its footer (the product window has its
// own Run, OK and Cancel) inside a PresetBoxUI. Nothing is evaluated while
// the image window is not split (split mode 0): the product window shows
// the filtered image only in a split view.
#include "product/filters/FilterJobs.h"
#include "product/filters/StrokeOverlay.h"
#include "product/presets/MixmapPresets.h"
#include "product/presets/PresetBoxUI.h"
#include "product/presets/PresetsProxy.h"
#include "product/strokes/DataUtils.h"
#include "product/strokes/MixmapBlend.h"
#include "product/control/ModeFilterPort.h"

#include "dataview/ImageWindow.h"
#include "document/workspace/WorkSpace.h"
#include "filters/ui/FilterFooter.h"

#include <QFrame>
#include <QPointer>
#include <QSizePolicy>

#include <stdexcept>

namespace Veltrin {

template <class Traits>
class MixmapFrame : public Traits::Base, public PresetsProxy, public ModeFilterPort {
public:
    using Base = typename Traits::Base;

    // utils: the stroke engine (not owned; may be null for the lens filters,
    // which never read it); args: the base filter's constructor arguments.
    template <class... Args>
    explicit MixmapFrame(DataUtils* utils, Args... args) : Base(args...), utils_(utils)
    {
        if constexpr (Traits::kStrokes)
            if (utils_)
                QObject::connect(utils_, &DataUtils::UndoRedoChanged, this, &MixmapFrame::stackChanged);
    }
    // The box saves its presets and lets go of the callbacks while the
    // filter still exists; Qt destroys the box with its parent.
    ~MixmapFrame() override
    {
        if (box_)
            box_->Done();
    }

    PresetBoxUI* PresetBox() const { return box_.data(); }

    // ---- ModeFilterPort ----
    Document::WorkSpaceFilter* modeFilter() override { return this; }
    bool hasFullResult() const override { return simpleFilterHasFullResult(*this); }
    bool fullResultCurrent() override { return simpleFilterResultCurrent(*this); }
    void requestFullResult() override { this->CalcResult(); }
    bool fullResultIsARun() const override { return false; }
    bool requestsFullResult() const override { return simpleFilterRequestsFullResult(*this); }
    bool jobPending() const override { return threadJobPending(*this); }
    void waitForJob() override { waitForThreadJob(*this); }
    void cancelJob() override { this->CancelEval(); }
    DataUtils* Utils() const { return utils_; }

    // ---- the filter ----
    void OnActivate() override
    {
        Base::OnActivate();
        if constexpr (Traits::kStrokes)
            if (utils_)
                showStrokes(*utils_, this->ImageWindow());
    }
    void OnDeactivate() override
    {
        if constexpr (Traits::kStrokes)
            if (utils_)
                hideStrokes(*utils_, this->ImageWindow());
        Base::OnDeactivate();
    }
    void OnViewportDefferedUpdate() override
    {
        if (!SplitOff())
            Base::OnViewportDefferedUpdate();
    }
    void ScheduleEval() override
    {
        if (SplitOff())
            return;
        Base::ScheduleEval();
        if (Base::ParamsUnchanged() || !box_)
            return;
        box_->markChangedUnless([this](const PresetParams& selected) { return Traits::matches(*this, selected); });
    }
    void Retranslate() override
    {
        Base::Retranslate();
        if (box_)
            box_->Retranslate();
    }
    QWidget* MakePropertyUI() override
    {
        if (this->propertyUI_)
            return this->propertyUI_.data();
        QWidget* panel = Base::MakePropertyUI();
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        if (auto* footer = panel->template findChild<Document::Filters::FilterFooter*>())
            footer->hide();
        auto* box = new PresetBoxUI();
        box_ = box;
        if (Traits::kHideLine && box->line)
            box->line->hide();
        box->Init(
            QString::fromLatin1(Traits::kPresetPath), [this] { Traits::appendBuiltins(box_->presets()); },
            [this](int index) {
                if (PresetParams* p = presetAt(index))
                    Traits::store(*this, *p);
            },
            [this](int index) {
                if (const PresetParams* p = presetAt(index))
                    Traits::apply(*this, *p);
            });
        box->insertWidget(panel);
        this->propertyUI_ = box;
        return box;
    }

    // A new stroke, an undo or a redo counts as a parameter change.
    bool ParamsUnchanged() override
    {
        if constexpr (Traits::kStrokes)
            if (utils_ && utils_->evalStrokeVersion != utils_->currentStrokeId())
                return false;
        return Base::ParamsUnchanged();
    }
    void CommitParams() override
    {
        Base::CommitParams();
        if constexpr (Traits::kStrokes)
            if (utils_)
                utils_->evalStrokeVersion = utils_->currentStrokeId();
    }
    // With blue strokes the effect runs through the mix map (blue keeps the
    // source); without strokes or with red ones only the whole image is
    // blurred. The stroke map covers the document at full resolution: a
    // plane of another size (a reduced preview level, a layer that is not
    // the document's size) is blurred whole.
    bool Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                  int level) override
    {
        if constexpr (!Traits::kStrokes) {
            return Base::Evaluate(src, dst, region, level);
        } else {
            DataStorage::ProgressScope scope(&this->progress);
            if (!utils_ || level != 0 || src.size() != utils_->strokeMap.size() || !utils_->hasStrokesOf(true))
                return Base::Evaluate(src, dst, region, level);
            const bool done =
                applyEffectThroughMixmap(*utils_, region, src, dst, true, &this->progress,
                                         [this](const DataStorage::PixelPlane& s, DataStorage::PixelPlane& d,
                                                const IRegion& r) { return this->Base::Evaluate(s, d, r, 0); });
            // A stop that is no cancel is a failure the job must report.
            if (!done && !this->progress.isCancelled())
                throw std::runtime_error("the mix map of the strokes could not be made");
            return done;
        }
    }

    // The strokes changed: a new evaluation (motion, radial).
    void stackChanged()
    {
        Document::WorkSpace* ws = this->GetWorkSpace();
        if (ws && ws->Document())
            Base::ScheduleEval();
    }

    // ---- PresetsProxy, on the box (nothing once it is gone) ----
    QList<PresetParams>& presetList() override { return box_ ? box_->presets() : noPresets_; }
    int builtinPresetCount() const override { return box_ ? box_->fixedCount() : 0; }
    int currentPresetIndex() const override { return box_ ? box_->currentPreset() : -1; }
    void savePresets() override
    {
        if (box_)
            box_->savePresets();
    }
    void refillPresetCombo() override
    {
        if (box_)
            box_->fillCombo();
    }
    void selectPreset(int index) override
    {
        if (box_)
            box_->my_comboPresets_changed(index);
    }

private:
    bool SplitOff() const
    {
        DataView::ImageWindow* window = this->ImageWindow();
        return window && window->GetSplitMode() == 0;
    }
    // The box's record of an index; -1 is its unsaved on-screen record.
    PresetParams* presetAt(int index)
    {
        if (!box_)
            return nullptr;
        if (index < 0)
            return &box_->screenPreset();
        return index < box_->presets().size() ? &box_->presets()[index] : nullptr;
    }

    DataUtils* utils_;
    QPointer<PresetBoxUI> box_;
    QList<PresetParams> noPresets_;
};

} // namespace Veltrin
