#pragma once
// The deblur filter. It shows the source and the result in the image
// window's tabbed before/after view: tab 1 shows the filter's source pyramid
// with a movable preview box computed on the job thread, tab 0 the document,
// into whose layer the full result is written on demand. Every change stays
// inside one history isolation group that OK accepts and Cancel drops.
//
// One job state crosses threads: `request` (0 none, 1 preview box, 2 full
// result). The GUI thread sets it only after cancelling a busy job; the
// parameters reach the job only as the copy made when it signals its start.
// The panel, while it exists, is the source of truth for the parameters.
#include "datastorage/DataPyramid.h"
#include "datastorage/PixelPlane.h"
#include "dataview/PreviewRectTool.h"
#include "filters/deblur/DeblurEvaluation.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/ui/FilterToolSet.h"
#include "filters/ui/LumidorPanel.h"
#include "filters/ui/ThreadFilterUI.h"
#include "gui/PresetBlock.h"
#include "kernel/PresetParams.h"

#include <QList>

#include <atomic>

class QAction;

namespace Veltrin::Document::Filters {

using Veltrin::Filters::DeblurEvaluation;
using Veltrin::Filters::LumidorParams;

class Lumidor : public ThreadFilterUI {
    Q_OBJECT
    Q_CLASSINFO("FilterName", "Lumidor{TC}UndoRedo")
public:
    // Tool ids of the palette.
    enum ToolId { PreviewBoxTool = 1, HandTool = 2, ZoomTool = 3 };
    // Requests of the job.
    enum Request { NoRequest = 0, PreviewRequest = 1, ResultRequest = 2 };
    // Codes of the job thread.
    enum Code { JobStarts = -1, JobDone = -2, JobFailed = -3 };

    Lumidor();
    ~Lumidor() override;

    QString CanApply(WorkSpace* ws) override;
    void SaveSettings(SettingsGroupRW& settings, bool smartFilter) override;
    void LoadSettings(const SettingsGroupRO& settings, bool smartFilter) override;
    void OnConnectWorkSpace(WorkSpace* ws) override;
    void OnDisconnectWorkSpace() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnShow() override;
    void OnHide() override;
    bool ShowsPreviewPyramid() const override { return true; }
    void OnSplitModeChanged(int mode) override;
    void OnSplitTabChanged(int tab) override;
    void OnViewportDefferedUpdate() override;
    QWidget* MakePropertyUI() override;
    QWidget* MakeToolPalette() override;

    // The two computations of the job (on the job thread).
    virtual bool EvaluateResult(const IRect& rect, DataStorage::BaseProgressData* progress);
    virtual bool EvaluatePreviewBox(const IRect& rect, DataStorage::PixelPlane& out,
                                    DataStorage::BaseProgressData* progress);

    // The mode's block of the host's record: in, a record shown on the
    // panel (sanitized; the panel then is the current setting); out, the
    // coded fields of the last full result's record (before one, the zero
    // record sanitized).
    void SetRecord(const LumidorParams& params);
    void GetRecord(LumidorParams& block) const;
    // The preview box side (sanitized), shown on its row; the box is placed
    // again and previewed.
    void SetPreviewSize(int size);
    // The host bridge marks a written result.
    void MarkResultSaved() { resultSaved_ = true; }
    bool ResultSaved() const { return resultSaved_; }

    // 1: the panel's own preview-size row, Run and OK/Cancel are shown and
    // connected; any other mode hides and disconnects them.
    void SetPanelMode(int mode);
    int PanelMode() const { return panelMode_; }

    void PanelToParams(LumidorParams& params) const;
    void ParamsToPanel(const LumidorParams& params);
    // Places the preview box (centred on the image, or on its old centre
    // kept inside the image) and, with recalculate, previews it.
    void FitPreviewBox(bool centre, bool recalculate);
    void RequestPreview();
    void UpdateToolStates();

    // ---- state, for the product window and for tests ----
    int CurrentRequest() const { return request_.load(); }
    bool ResultShown() const { return resultShown_; }
    int PreviewSize() const { return previewSize_; }
    int IsolationGroupId() const { return isolationGroupId_.load(); }
    const LumidorParams& UiParams() const { return uiParams_; }
    const LumidorParams& ResultParams() const { return evaluation_.resultParams(); }
    const QList<PresetParams>& PresetList() const { return presetBlock_.presets; }
    int CurrentPreset() const { return presetBlock_.current; }
    bool PresetChanged() const { return presetBlock_.changed; }
    const PresetParams& ScreenPreset() const { return presetBlock_.screen; }
    // The preset list, its combo and state, for the product window's preset
    // files and dialog; SavePresets writes them into a settings group.
    PresetBlock& Presets() { return presetBlock_; }
    const PresetBlock& Presets() const { return presetBlock_; }
    void SavePresets(SettingsGroupRW& group);
    DataView::PreviewRectTool& PreviewTool() { return previewTool_; }
    const DataStorage::PixelPlane& PreviewPlane() const { return previewPlane_; }
    const DataStorage::PixelPlane& ResultPlane() const { return resultPlane_; }
    const DataStorage::DataPyramid& SourcePyramid() const { return sourcePyramid_; }
    DeblurEvaluation& Evaluation() { return evaluation_; }
    const LumidorPanelForm& Form() const { return form_; }
    QAction* ToolAction(int id) const;

public slots:
    void Retranslate() override;
    void SignalFromWorkThread(int code, const void* data) override;
    void OnOptionValueChanged();
    void OnExitAccepted();
    void OnExitCanceled();
    void setEnabledAI_group(bool on);
    void setEnabledTA_group(bool on);
    void OnFilterValueChanged(bool recalculateOnly = false);
    void OnCalcResult();
    void OnCalcPreview();
    void OnToolPaletteTriggered(QAction* action);
    void my_effectRectChanged(QRect rect);
    void switchToPreview();
    void my_comboPresets_changed(int index);
    void my_savePreset_clicked();
    void my_deletePreset_clicked();
    void my_resetParam_clicked();
    void my_btnDefaults_clicked();

protected:
    void ApplyLocked(void*) override {}
    bool HasWork() override;
    void DoWork() override;

    // The full result plane the job writes (subclasses blend into it).
    DataStorage::PixelPlane& ResultPlaneForChange() { return resultPlane_; }

    // The full result on screen no longer stands (the window's host flag
    // is the caller's).
    void ForgetShownResult() { resultShown_ = false; }

private:
    // ---- presets ----
    void LoadPresets(const SettingsGroupRO& group);
    void SelectPreset(int index);
    void ApplyPreset(const PresetParams& preset);
    void StorePreset(PresetParams& preset) const;
    void MarkPresetChanged();

    // ---- panel ----
    bool PanelExists() const { return propertyUI_ && form_.comboPresets; }
    void ConnectInnerControls(bool on);
    void OnGroupClicked(bool ai);
    void RetranslatePanel();

    bool HasDocument() const;
    int ActiveLayerId() const;
    void ResetCache();
    void PrefetchNetwork() const;

    std::atomic<int> isolationGroupId_{0};
    int panelMode_ = 1;
    std::atomic<int> request_{NoRequest};
    bool savedHostFlag_ = false;
    bool splitWasOff_ = false;
    DataView::PreviewRectTool previewTool_;
    FilterToolSet tools_;
    LumidorParams previewParams_;
    IRect previewRect_;
    IRect previewDoneRect_;
    DataStorage::PixelPlane previewPlane_;
    int previewSize_ = 300;
    DataStorage::DataPyramid sourcePyramid_;
    DataStorage::PixelPlane resultPlane_;
    DeblurEvaluation evaluation_;
    LumidorParams uiParams_;
    LumidorParams evalParams_;
    LumidorPanelForm form_;
    bool resultShown_ = false;
    bool resultSaved_ = false;
    PresetBlock presetBlock_;
    QString errorText_; // set by the job before it signals -3
    bool innerConnected_ = false;
};

} // namespace Veltrin::Document::Filters
