#pragma once
// The blend panel of a layer: blend mode, opacity, fill opacity, the colour
// channels the layer touches and the two Blend If ranges. Edits apply live
// to a writable copy of the layer inside one workspace transaction; accept
// commits it as the command "SetLayerBlendParams" or rolls it back.
#include "document/ui/BaseAutomationUI.h"
#include "document/blend/LayerCombiner.h"

#include <memory>

class QLabel;

namespace Veltrin::Document {

class Layer;

namespace Detail {
struct CombinerUIForm;
}

class CombinerUI : public BaseAutomationUI {
    Q_OBJECT
public:
    explicit CombinerUI(Layer* layer, QWidget* parent = nullptr);
    ~CombinerUI() override;

    // "%1" for a pair of equal thresholds, else "%1 / %2".
    static void ShowRangeLabels(QLabel* minLabel, QLabel* maxLabel, const BlendIfRange& range);

public slots:
    // Fills the channel boxes for the workspace's document and opens the
    // transaction; comes first.
    void start(Veltrin::Document::WorkSpace* workspace);
    // Commits with a change and ok, else rolls back; comes last.
    void accept(bool ok);
    void OnBlendModeChanged(int index);
    void OnOpacityChanged(int value);
    void OnFillChanged(int value);
    void OnChannelsChanged();
    void OnCombinerFilterChanged();

private:
    bool editing() const;
    int defaultMode() const;
    void editLayer();
    void editCombiner();
    void editCombinerFilter();
    void changeOpacity(int value, bool fill);

    std::unique_ptr<Detail::CombinerUIForm> form_;
    WorkSpace* workspace_ = nullptr;
    Layer* initialLayer_ = nullptr;
    Layer* currentLayer_ = nullptr;
    Layer* editedLayer_ = nullptr;
    LayerCombiner* currentCombiner_ = nullptr;
    LayerCombiner* editedCombiner_ = nullptr;
    LayerCombinerFilter* currentFilter_ = nullptr;
    LayerCombinerFilter* editedFilter_ = nullptr;
};

} // namespace Veltrin::Document
