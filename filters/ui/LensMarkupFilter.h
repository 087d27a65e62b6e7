#pragma once
// The half of a lens blur filter that follows its markup: the current and
// the evaluated markup with the parameters, their place in the document's
// metadata, the markup tool that edits them on the canvas, and the
// evaluation over the traits' compute entry. Traits give:
//   Markup, ToolType    the record and its on-canvas tool
//   kKey                the metadata key and the preset collection's name
//   kCollection         the LensPresets kind
//   apply(...)          the compute entry (irisApply, tiltShiftApply)
#include "filters/ui/BlurParamsHolder.h"
#include "filters/ui/ComputeResult.h"
#include "filters/ui/LensBlurBase.h"
#include "filters/ui/LensPresets.h"

#include "dataview/ImageWindow.h"

namespace Veltrin::Document::Filters {

using Veltrin::Filters::ComputeError;
using Veltrin::Filters::LensImageRect;

// What the document keeps of a lens filter.
template <class Markup>
struct LensRecord {
    LensBlurParams params;
    Markup markup;
};

template <class Traits>
class LensMarkupFilter : public LensBlurBase {
public:
    using Markup = typename Traits::Markup;
    using ParamsDataHolder = Filters::ParamsDataHolder<LensRecord<Markup>>;

    LensMarkupFilter(bool ownPresetUI, bool showsPreviewPyramid, bool splitView)
        : LensBlurBase(ownPresetUI, showsPreviewPyramid, splitView)
    {
        // The tool's geometry is the one shown: it wins over the defaults.
        currentMarkup_ = committedMarkup_ = sanitized(tool_.markup());
        tool_.setAmount(currentParams_.Radius);
        InitTools("TiltShiftTools");
    }
    ~LensMarkupFilter() override
    {
        StopThread();
        if (DataView::ImageWindow* window = ImageWindow(); window && window->GetTool() == &tool_)
            window->SetTool(nullptr);
        FlushPresets();
    }

    const Markup& CurrentMarkup() const { return currentMarkup_; }
    // A markup from outside: sanitized, shown on the tool, evaluated.
    void SetMarkup(const Markup& m)
    {
        currentMarkup_ = sanitized(m);
        tool_.setMarkup(currentMarkup_);
        ScheduleEval();
    }
    typename Traits::ToolType& MarkupToolRef() { return tool_; }

    // The mode's blocks of the host's record: the lens record and the
    // markup, shown at once on the panel and the markup tool.
    void SetRecord(const LensBlurParams& params, const Markup& markup)
    {
        SetParams(params);
        SetMarkup(markup);
        ParamsToUI();
    }
    void GetRecord(LensBlurParams& params, Markup& markup) const
    {
        params = Params();
        markup = currentMarkup_;
    }

    bool SaveToDocument(DocumentData::ptr_t& doc) override
    {
        return doc && storeParams(*doc.ForChange(), Traits::kKey, LensRecord<Markup>{currentParams_, currentMarkup_});
    }
    bool LoadFromDocument(DocumentData::ptr_t& doc) override
    {
        const auto* stored = doc ? storedParams<LensRecord<Markup>>(*doc, Traits::kKey) : nullptr;
        if (!stored)
            return false;
        currentParams_ = sanitized(stored->params.params);
        currentMarkup_ = sanitized(stored->params.markup);
        tool_.setAmount(currentParams_.Radius);
        ParamsToUI();
        tool_.setMarkup(currentMarkup_);
        return true;
    }
    bool ParamsUnchanged() override
    {
        return lensParamsEqual(currentParams_, committedParams_) && currentMarkup_ == committedMarkup_;
    }
    void CommitParams() override
    {
        committedParams_ = currentParams_;
        committedMarkup_ = currentMarkup_;
        committedImage_ = DocumentSize();
        committedOffset_ = LayerOffset();
    }
    bool Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                  int level) override
    {
        DataStorage::ProgressScope scope(&progress);
        // The image in the coordinates of the evaluated plane.
        const double div = double(1 << level);
        const LensImageRect image{-committedOffset_.x / div, -committedOffset_.y / div,
                                  (committedImage_.width - committedOffset_.x) / div,
                                  (committedImage_.height - committedOffset_.y) / div};
        const bool done = Traits::apply(luminance_, region, src, committedParams_, committedMarkup_, dst, level,
                                        image, pool_, &progress, &workspaces_);
        return checkedCompute(done, ComputeError{}, &progress);
    }

protected:
    Tool::MarkupToolBase& MarkupTool() override { return tool_; }
    Presets* Collection() const override { return LensPresets::instance(Traits::kCollection); }
    bool MarkupIsDefault() const override { return currentMarkup_ == Markup(); }
    void ResetMarkup() override
    {
        currentMarkup_ = Markup();
        tool_.setMarkup(currentMarkup_);
    }
    bool TakeMarkupFromTool() override
    {
        const Markup m = sanitized(tool_.markup());
        if (m == currentMarkup_)
            return false;
        currentMarkup_ = m;
        return true;
    }

    Markup currentMarkup_;
    Markup committedMarkup_;
    typename Traits::ToolType tool_;
};

} // namespace Veltrin::Document::Filters
