#pragma once
// What the lens blur filters (Tilt Shift, Iris Blur) share: the eleven lens
// parameters and their panel with the bokeh shape picker, the settings and
// preset record, the preset box, the tool palette (the on-canvas markup tool,
// hand and zoom), the hand-over of the canvas to the markup tool while
// active, and the caches the computation keeps between previews. A subclass
// gives the markup: its record, its tool, its storage and its evaluation.
//
// Every record from outside (settings, presets, the document) passes
// sanitized(), and every markup its sanitizer, before it is used.
#include "datastorage/PlanePool.h"
#include "document/workspace/Presets.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/LensBlurPlane.h"
#include "filters/lens/LensWorkspaceCache.h"
#include "filters/ui/FilterToolSet.h"
#include "filters/ui/SimpleFilter.h"

#include <QPointer>

#include <vector>

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QRadioButton;
class VeltrinDualParam;

namespace Veltrin::GUI {
class Param;
}

namespace Veltrin::Document {
class PresetsUI;
}

namespace Veltrin::Document::Filters {

using Veltrin::Filters::LensBlurParams;
using Veltrin::Filters::lensParamsDefault;
using Veltrin::Filters::LensWorkspaceCache;
using Veltrin::Filters::LuminanceCache;

class FilterFooter;
class KernelPreview;

namespace Tool {
class MarkupToolBase;
}

class LensBlurBase : public SimpleFilter {
    Q_OBJECT
public:
    // One preset of a lens collection: the eleven parameters.
    class sPreset : public Presets::Preset {
    public:
        sPreset() = default;
        explicit sPreset(const LensBlurParams& p) : params(p) {}
        void Save(SettingsGroupRW& view) const override { Write(view, params); }
        // A stored value that is no integer makes the entry unreadable:
        // the collection, which keeps no default entry, then drops it.
        void Load(const SettingsGroupRO& view) override;
        bool IsDefault() const override { return !readable || lensParamsDefault(params); }
        bool Equals(const Preset& other) const override;

        static void Write(SettingsGroupRW& view, const LensBlurParams& p);
        // Missing keys take the defaults; false when a stored value is no
        // integer (that key keeps its default). The result is clamped.
        static bool Read(const SettingsGroupRO& view, LensBlurParams& p);

        LensBlurParams params;
        bool readable = true;
    };

    // Ids of the palette's entries.
    enum ToolId { MarkupToolId = 1, HandToolId = 2, ZoomToolId = 3 };

    // splitView: the second viewport of a split shows the unfiltered image.
    LensBlurBase(bool ownPresetUI, bool showsPreviewPyramid, bool splitView);
    ~LensBlurBase() override;

    void SaveSettings(SettingsGroupRW& settings, bool smartFilter) override;
    void LoadSettings(const SettingsGroupRO& settings, bool silent) override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool ShowsPreviewPyramid() const override { return showsPreviewPyramid_; }
    bool UsesSplitView() const override { return splitView_; }
    QWidget* MakePropertyUI() override;
    QWidget* MakeToolPalette() override;
    void ParamsToUI() override;
    void ExpandRect(IRect& rect) override;

    const LensBlurParams& Params() const { return currentParams_; }
    // A record from outside: clamped, shown, evaluated.
    void SetParams(const LensBlurParams& p);
    bool OwnPresetUI() const { return ownPresetUI_; }
    bool FastPreview() const { return (Flags() & PyramidPreview) != 0; }
    // The shape the parameters draw: the vertex count of a polygon, 0 for the disk.
    static int ShapeOf(const LensBlurParams& p);
    // Fills a shape image with the parameters' kernel drawn with this vertex count.
    static void DrawShape(KernelPreview& target, const LensBlurParams& p, int vertices);

    // ---- widgets, for tests ----
    KernelPreview* ShapeButton() const { return shapeButton_; }
    QFrame* ShapePopup() const { return shapePopup_.data(); }
    const std::vector<KernelPreview*>& ShapeTiles() const { return tiles_; }
    PresetsUI* PresetBox() const { return presetBox_; }
    FilterFooter* Footer() const { return footer_; }
    FilterToolSet& Tools() { return tools_; }
    const LuminanceCache& Luminance() const { return luminance_; }

public slots:
    void Retranslate() override;
    void SetCustomPreset();
    void OnRestoreDefaults();
    void InitPresets();
    virtual void UpdateResult();
    virtual void OnRadiusChanged(int value);
    void OnCreamyChanged(int value);
    void OnCurvatureChanged(int value);
    void OnAngleChanged(int value);
    void OnKernelClicked(int);
    void OnKernelSelected(int id);
    void OnPreviewClicked(int id);
    void OnLightBokehChanged(int value);
    void OnBokehColorChanged(int value);
    void OnLightRangeChanged(int low, int high);
    void OnToolPaletteTriggered(QAction* action);
    void Preset_Activated(const QString& name);
    void Preset_GetParams(Veltrin::Document::Presets::Preset::ptr_t& preset);

protected:
    // ---- what a subclass gives ----
    virtual Tool::MarkupToolBase& MarkupTool() = 0;
    // The collection of the filter's presets (none once the process exits).
    virtual Presets* Collection() const = 0;
    virtual bool MarkupIsDefault() const = 0;
    // The markup back to its defaults, on the tool too.
    virtual void ResetMarkup() = 0;
    // Takes the tool's markup; true when it differs from the current one.
    virtual bool TakeMarkupFromTool() = 0;
    // The class name the log lines carry.
    virtual const char* LogName() const = 0;

    // The palette: the markup tool first, then hand and zoom. Called by the
    // subclass once its tool exists.
    void InitTools(const char* context);
    // Saves a modified collection; the subclass's destructor calls it.
    void FlushPresets();
    // The preset box shows "Custom", an evaluation is asked for and the
    // shape image follows.
    void OnParamChanged();

    LensBlurParams currentParams_;
    LensBlurParams committedParams_;
    ISize committedImage_;
    IPoint committedOffset_;
    LuminanceCache luminance_;
    LensWorkspaceCache workspaces_;
    DataStorage::PlanePool pool_;

private:
    void RetranslatePanel();
    // Stores a clamped field when it changed and follows the change.
    void ChangeField(int LensBlurParams::*field, int value);
    void BuildShapePopup();
    void RefreshShapeImage();

    const bool ownPresetUI_;
    const bool showsPreviewPyramid_;
    const bool splitView_;
    FilterToolSet tools_;
    DataView::AbstractTool* previousTool_ = nullptr;
    bool toolConnected_ = false;

    PresetsUI* presetBox_ = nullptr;
    QGroupBox* previewGroup_ = nullptr;
    QButtonGroup* previewButtons_ = nullptr;
    QRadioButton* fast_ = nullptr;
    QRadioButton* full_ = nullptr;
    GUI::Param* radius_ = nullptr;
    QGroupBox* bokehGroup_ = nullptr;
    KernelPreview* shapeButton_ = nullptr;
    GUI::Param* creamy_ = nullptr;
    GUI::Param* curvature_ = nullptr;
    GUI::Param* angle_ = nullptr;
    QGroupBox* lightGroup_ = nullptr;
    GUI::Param* lightBokeh_ = nullptr;
    GUI::Param* bokehColor_ = nullptr;
    VeltrinDualParam* lightRange_ = nullptr;
    FilterFooter* footer_ = nullptr;
    QPointer<QFrame> shapePopup_;
    std::vector<KernelPreview*> tiles_;
};

} // namespace Veltrin::Document::Filters
