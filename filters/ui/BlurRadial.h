#pragma once
// The Radial Blur filter: zooms (along rays) or spins (along circles) around
// a centre given in percent of half the image from its middle, set on the
// panel or by a click with the set-centre tool. Records from the document,
// presets or the host pass through sanitized().
#include "datastorage/PlanePool.h"
#include "filters/radial/RadialParams.h"
#include "filters/ui/SetCenterFilterTool.h"
#include "filters/ui/SimpleFilter.h"

#include <QPointF>

class QRadioButton;
class QToolButton;

namespace Veltrin::GUI {
class Param;
class VeltrinShift;
}
class VeltrinSpinBoxDbl;

namespace Veltrin::Document::Filters {

using Veltrin::Filters::RadialParams;

class BlurRadial : public SimpleFilter {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Radial Blur{TC}DocumentFilters")
public:
    static constexpr const char* kDocumentKey = "Radial";

    explicit BlurRadial(bool splitView = false);
    ~BlurRadial() override;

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

    static bool Apply(const DataStorage::PixelPlane& src, DataStorage::PixelPlane& dst, const RadialParams& params,
                      ISize imageSize, IPoint layerOffset, DataStorage::BaseProgressData* progress);

    const RadialParams& Params() const { return params_; }
    // The mode's block of the host's record, shown at once on the panel.
    void SetRecord(const RadialParams& p)
    {
        SetParams(p);
        ParamsToUI();
    }
    void GetRecord(RadialParams& p) const { p = params_; }
    void SetParams(const RadialParams& p);
    bool UsesSplitView() const override { return splitView_; }
    SetCenterFilterTool& CenterTool() { return centerTool_; }

public slots:
    void Retranslate() override;
    void OnAmountDarkChanged(int v);
    void OnAmountLightChanged(int v);
    void OnModeToggled(bool on);
    void OnXChanged(double v);
    void OnYChanged(double v);
    void OnPtChanged(QPointF p);
    void OnPtShifted(QPointF p);
    void OnSetCenter(Veltrin::IPoint p);
    void OnCenterButtonToggled(bool on);

private:
    void RetranslatePanel();
    // The centre controls show x and y, signals blocked.
    void ShowCentre();

    RadialParams params_;
    RadialParams evaluated_;
    ISize evaluatedImage_;
    DataStorage::PlanePool pool_;
    bool splitView_;
    DataView::AbstractTool* previousTool_ = nullptr;
    SetCenterFilterTool centerTool_;
    QToolButton* setCenter_ = nullptr;
    VeltrinSpinBoxDbl* x_ = nullptr;
    VeltrinSpinBoxDbl* y_ = nullptr;
    GUI::VeltrinShift* pad_ = nullptr;
    QRadioButton* zoom_ = nullptr;
    QRadioButton* spin_ = nullptr;
    GUI::Param* light_ = nullptr;
    GUI::Param* dark_ = nullptr;
    QWidget* group_ = nullptr;
    QWidget* zoomSpin_ = nullptr;
    QWidget* labelX_ = nullptr;
    QWidget* labelY_ = nullptr;
};

} // namespace Veltrin::Document::Filters
