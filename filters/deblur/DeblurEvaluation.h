#pragma once
// The deblur's two computations, shared by the interactive filter and the
// whole-image run so that both give the same pixels for the same record:
// - the full result, through a stage cache: the neural stage, the classic
//   core and the darken / lighten blend each run again only when their own
//   inputs changed since their last completed run;
// - the preview box, computed afresh from a rectangle of the source.
// Every stage failure or cancel returns false at once and leaves that
// stage's entry as it was, so the next evaluation repeats it. Allocation
// failures and the neural runtime's exceptions leave the calls.
#include "datastorage/Geometry.h"
#include "datastorage/PixelPlane.h"
#include "filters/deblur/LumidorParams.h"
#include "filters/neural/DeblurGANTiling.h"

#include <functional>
#include <optional>
#include <utility>

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

class DeblurEvaluation {
public:
    enum class Stage { Neural, Classic, Blend };
    // Told of every stage as it starts, with its share of the progress range.
    using StageLog = std::function<void(Stage stage, double weight)>;

    // The full result of source into result, which must have source's size.
    // params must be clamped.
    bool evaluateResult(const DataStorage::PixelPlane& source, DataStorage::PixelPlane& result,
                        const LumidorParams& params, DataStorage::BaseProgressData* progress);
    // The preview of rect (inside base) into out, a new plane of rect's size
    // with base's format (ids 1 to 17) and profile.
    bool evaluatePreviewBox(const DataStorage::PixelPlane& base, const IRect& rect, DataStorage::PixelPlane& out,
                            const LumidorParams& params, DataStorage::BaseProgressData* progress) const;

    // Empties the planes and invalidates every stage (a new source).
    void reset();
    // Only the blend runs again next time (its output was changed in place).
    void invalidateBlend() { blendEntry_.reset(); }
    // The fields of the stages that completed in the last full results.
    const LumidorParams& resultParams() const { return resultParams_; }
    const DataStorage::PixelPlane& classicPlane() const { return classic_; }
    const DataStorage::PixelPlane& neuralPlane() const { return neural_; }

    // Runs the neural stage through this network instead of the runtime's.
    void setNetwork(DeblurTileNetwork network) { network_ = std::move(network); }
    void setStageLog(StageLog log) { log_ = std::move(log); }

private:
    bool runNeural(const IRect& rect, const DataStorage::PixelPlane& source, DataStorage::PixelPlane& out,
                   const LumidorParams& params, DataStorage::BaseProgressData* progress) const;
    void stage(Stage s, double weight, DataStorage::BaseProgressData* progress) const;

    DataStorage::PixelPlane classic_; // classic output, or the neural one with the classic path off
    DataStorage::PixelPlane neural_;
    // Per stage the inputs of its last completed run; empty: it runs next time.
    std::optional<std::pair<int, int>> neuralEntry_; // Blur_AI, Levels_deblur
    std::optional<LumidorParams> classicEntry_;      // Use_AI .. DetCoarse
    std::optional<std::pair<int, int>> blendEntry_;  // Darken, Lighten
    LumidorParams resultParams_ = LumidorParams::zeroed();
    DeblurTileNetwork network_;
    StageLog log_;
};

} // namespace Veltrin::Filters
