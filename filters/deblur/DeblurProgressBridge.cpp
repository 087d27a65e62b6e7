/*
 * Translates the core's progress calls into calls on the shared progress object. A top-level run
 * opens stages and a nested scope per filter, while a part of a split only adds steps under the
 * mutex.
 */
#include "filters/deblur/DeblurProgressBridge.h"

#include <QMutex>
#include <QMutexLocker>

namespace Veltrin::Filters {

using DataStorage::BaseProgressData;
using DataStorage::ProgressScope;

namespace {

void countStep(BaseProgressData* progress, QMutex* partMutex)
{
    if (!progress)
        return;
    if (partMutex) {
        QMutexLocker lock(partMutex);
        progress->Step();
    } else {
        progress->Step();
    }
}

} // namespace

// The mutex is dropped when there is no progress object, as there is then nothing to protect.
DeblurProgressBridge::DeblurProgressBridge(BaseProgressData* progress, QMutex* partMutex)
    : progress_(progress), partMutex_(progress ? partMutex : nullptr)
{}

DeblurProgressBridge::~DeblurProgressBridge() = default;

void DeblurProgressBridge::stage(double weight)
{
    if (ownProgress())
        progress_->nextStage(weight);
}

void DeblurProgressBridge::singleStepStage(double weight)
{
    if (!ownProgress())
        return;
    progress_->nextStage(weight);
    progress_->setTotal(1);
}

void DeblurProgressBridge::step() { countStep(progress_, partMutex_); }

bool DeblurProgressBridge::cancelled() { return progress_ && progress_->isCancelled(); }

void DeblurProgressBridge::filterBegin()
{
    if (!ownProgress())
        return;
    filterScope_.emplace(progress_);
    // Matches the 25 checkpoints of guidedFilterRgb.
    progress_->setTotal(25);
}

// Harmless when filterBegin opened no scope.
void DeblurProgressBridge::filterEnd() { filterScope_.reset(); }

Checkpoint progressCheckpoint(BaseProgressData* progress, QMutex* partMutex)
{
    // guidedFilterRgb reads an empty checkpoint as "carry on".
    if (!progress)
        return {};
    return [progress, partMutex] {
        if (progress->isCancelled())
            return false;
        countStep(progress, partMutex);
        return true;
    };
}

} // namespace Veltrin::Filters
