#pragma once
// Connects the buffer-level deblur core and guided filter to the shared
// progress object, in the two ways a part can report: with its own nested
// stages (a top-level call), or as one part of a split whose steps all add
// to one total under the map's mutex.

#include "datastorage/ProgressData.h"
#include "filters/deblur/DeblurClassicCore.h"
#include "filters/deblur/GuidedFilter.h"

#include <optional>

class QMutex;

namespace Veltrin::Filters {

class DeblurProgressBridge final : public DeblurProgress {
public:
    // partMutex null: own progress (stages and a 25-step scope per guided
    // filter); otherwise every step is taken under it and stages are left alone.
    DeblurProgressBridge(DataStorage::BaseProgressData* progress, QMutex* partMutex);
    ~DeblurProgressBridge() override;

    void stage(double weight) override;
    void step() override;
    bool cancelled() override;
    void filterBegin() override;
    void filterEnd() override;

    // A stage of the driver's own: nextStage(weight) and a total of one step
    // (own progress only).
    void singleStepStage(double weight);

    bool ownProgress() const { return progress_ && !partMutex_; }

private:
    DataStorage::BaseProgressData* progress_;
    QMutex* partMutex_;
    std::optional<DataStorage::ProgressScope> filterScope_;
};

// The guided filter's checkpoint on a progress object: stops when it is
// cancelled, else counts one step (under partMutex when given).
Checkpoint progressCheckpoint(DataStorage::BaseProgressData* progress, QMutex* partMutex);

} // namespace Veltrin::Filters
