/*
 * Runs the deblur as one of the window's modes: the base filter sharpens, then red strokes are
 * blended in through the mix map. DataUtils supplies the strokes and the Defocus box, and its undo
 * signal drops a shown result. It may be null, and the filter then works as a plain deblur with
 * its own presets.
 */
#include "product/filters/MixmapFilters.h"

#include "datastorage/ProgressData.h"
#include "kernel/VeltrinApplication.h"

#include <QBoxLayout>
#include <QGroupBox>

namespace Veltrin {

using namespace DataStorage;

// ---- the deblur filter ----

MixmapLumidor::MixmapLumidor(DataUtils* utils) : utils_(utils)
{
    SetPanelMode(2);
    if (utils_)
        connect(utils_, &DataUtils::UndoRedoChanged, this, &MixmapLumidor::stackChanged);
}

MixmapLumidor::~MixmapLumidor() { qWarning("~MixmapLumidor() exec\n"); }

void MixmapLumidor::OnActivate()
{
    Lumidor::OnActivate();
    if (utils_)
        showStrokes(*utils_, ImageWindow());
}

void MixmapLumidor::OnDeactivate()
{
    // The overlay goes before the base filter is deactivated, the reverse of the order in
    // OnActivate.
    if (utils_)
        hideStrokes(*utils_, ImageWindow());
    Lumidor::OnDeactivate();
}

namespace {

// The box layout below root that holds the widget directly.
QBoxLayout* layoutHolding(QWidget* root, QWidget* widget)
{
    for (QBoxLayout* layout : root->findChildren<QBoxLayout*>())
        if (layout->indexOf(widget) >= 0)
            return layout;
    if (auto* own = qobject_cast<QBoxLayout*>(root->layout()); own && own->indexOf(widget) >= 0)
        return own;
    return nullptr;
}

} // namespace

QWidget* MixmapLumidor::MakePropertyUI()
{
    // While a panel exists it is handed out again, so the Defocus box is not inserted a second
    // time.
    if (propertyUI_)
        return propertyUI_.data();
    QWidget* panel = Lumidor::MakePropertyUI();
    QGroupBox* defocus = utils_ ? utils_->defocusGroup : nullptr;
    QWidget* algorithm = Form().algorithmGroup;
    if (defocus && algorithm) {
        if (QBoxLayout* layout = layoutHolding(panel, algorithm)) {
            defocus->setFlat(true);
            // Inserting also makes the group a child of the widget that has this layout, so from
            // here it is destroyed with the panel.
            layout->insertWidget(layout->indexOf(algorithm) + 1, defocus);
        }
    }
    return panel;
}

bool MixmapLumidor::EvaluateResult(const IRect& rect, BaseProgressData* progress)
{
    ProgressScope scope(progress);
    const bool strokes = utils_ && utils_->hasStrokesOf(false);
    // Splits the progress bar between the two stages: without red strokes sharpening gets all of
    // it, with a uniform stroke map 0.99 against 0.01 for the blend, otherwise 0.7 against 0.3.
    const double share = !strokes ? 0.0 : utils_->isStrokeMapUniform() ? 0.01 : 0.3;
    BaseProgressData::nextStage(progress, 1.0 - share);
    if (!Lumidor::EvaluateResult(rect, progress))
        return false;
    if (progress && progress->isCancelled())
        return false;
    // Without red strokes the sharpened result is final, and its planes stay valid for reuse
    // because invalidateBlend is not reached.
    if (!strokes)
        return true;
    BaseProgressData::nextStage(progress, share);
    const PixelPlane source(SourcePyramid());
    IRegion region;
    region.add(rect);
    // The blend changes the result in place: the next evaluation blends
    // the sharpened planes afresh instead of reusing this output.
    Evaluation().invalidateBlend();
    const bool done = applyDeblurThroughMixmap(*utils_, region, source, ResultPlaneForChange(), false, progress);
    return done && !(progress && progress->isCancelled());
}

void MixmapLumidor::stackChanged()
{
    Document::WorkSpace* ws = GetWorkSpace();
    // With no document or no shown result there is nothing to drop, so strokes drawn before the
    // first run change nothing here.
    if (!ws || !ws->Document() || !ResultShown())
        return;
    ForgetShownResult();
    if (DataView::ImageWindow* window = ImageWindow())
        window->SetHostFlag(false);
}

QList<PresetParams>& MixmapLumidor::presetList() { return Presets().presets; }
int MixmapLumidor::builtinPresetCount() const { return Presets().fixedCount; }
int MixmapLumidor::currentPresetIndex() const { return CurrentPreset(); }

void MixmapLumidor::savePresets()
{
    if (auto* app = VeltrinApplication::instance()) {
        SettingsGroupRW group = app->settings(QStringLiteral("Lumidor"));
        SavePresets(group);
    }
}

void MixmapLumidor::refillPresetCombo() { Presets().fillCombo(); }
void MixmapLumidor::selectPreset(int index) { my_comboPresets_changed(index); }

} // namespace Veltrin
