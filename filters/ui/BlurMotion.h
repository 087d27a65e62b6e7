#pragma once
// The Motion Blur filter: smears the layer along a straight line of an angle
// and a length. Parameters from the panel, the document, presets or the
// host all pass through sanitized(), so panel, reach and compute
// agree on them.
#include "datastorage/PlanePool.h"
#include "filters/motion/MotionParams.h"
#include "filters/ui/SimpleFilter.h"

class VeltrinAngleParam;
class QFrame;

namespace Veltrin::GUI {
class Param;
}

namespace Veltrin::Document {
class PresetsUI;
}

namespace Veltrin::Document::Filters {

using Veltrin::Filters::MotionParams;

class FilterFooter;

class BlurMotion : public SimpleFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Motion Blur{TC}DocumentFilters")
public:
    static constexpr const char* kDocumentKey = "Motion";

    explicit BlurMotion(bool splitView = false);
    ~BlurMotion() override;

    void SaveSettings(SettingsGroupRW& settings, bool smartFilter) override;
    void LoadSettings(const SettingsGroupRO& settings, bool silent) override;
    QWidget* MakePropertyUI() override;

    bool SaveToDocument(DocumentData::ptr_t& doc) override;
    bool LoadFromDocument(DocumentData::ptr_t& doc) override;
    bool ParamsUnchanged() override;
    void CommitParams() override;
    void ParamsToUI() override;
    void ExpandRect(IRect& rect) override;
    bool Evaluate(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const IRegion& region,
                  int level) override;

    // The whole-image run: the compute entry over the plane's area.
    static bool Apply(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const MotionParams& params,
                      DataStorage::BaseProgressData* progress);

    const MotionParams& Params() const { return params_; }
    // The mode's block of the host's record, shown at once on the panel.
    void SetRecord(const MotionParams& p)
    {
        SetParams(p);
        ParamsToUI();
    }
    void GetRecord(MotionParams& p) const { p = params_; }
    // A record from a preset or the host; clamped.
    void SetParams(const MotionParams& p);
    bool UsesSplitView() const override { return splitView_; }

public slots:
    void Retranslate() override;
    void OnAngleChanged(int v);
    void OnDistanceChanged(int v);

private:
    void RetranslatePanel();

    MotionParams params_;
    MotionParams evaluated_;
    DataStorage::PlanePool pool_;
    bool splitView_;
    VeltrinAngleParam* angle_ = nullptr;
    GUI::Param* distance_ = nullptr;
    PresetsUI* presets_ = nullptr;
    FilterFooter* footer_ = nullptr;
};

} // namespace Veltrin::Document::Filters
