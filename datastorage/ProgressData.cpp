#include "datastorage/ProgressData.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace Veltrin::DataStorage {

void BaseProgressData::setTotal(int steps)
{
    QMutexLocker lock(&mutex);
    total = steps;
    done.store(0);
}

void BaseProgressData::nextStage(double weight)
{
    QMutexLocker lock(&mutex);
    nextStageLocked(weight);
}

void BaseProgressData::nextStage(BaseProgressData* progress, double weight)
{
    if (progress)
        progress->nextStage(weight);
}

void ProgressData::Step()
{
    done.fetch_add(1);
    updateFraction();
}

void ProgressData::Step(int n)
{
    done.fetch_add(n);
    updateFraction();
}

void ProgressData::updateFraction()
{
    const int t = total;
    const double r = t > 0 ? double(done.load()) / double(t) : 0.0;
    if (simpleMode) {
        fraction.exchange(r);
        return;
    }
    double old = fraction.load();
    double v = scopeDone + stageWeight * r;
    if (v > 1.0)
        v = 1.0;
    const double value = v * scopeScale + scopeOffset;
    // A lost race only drops one display update; the next step recomputes it.
    fraction.compare_exchange_strong(old, value);
}

void ProgressData::reset()
{
    if (simpleMode)
        return;
    QMutexLocker lock(&mutex);
    total = 0;
    done.store(0);
    cancel.store(false);
    fraction.store(0.0);
    scopeOffset = 0.0;
    scopeDone = 0.0;
    stageWeight = 1.0;
    scopeScale = 1.0;
    savedScopes.clear();
}

int ProgressData::displayValue() const
{
    const double v = double(displaySpan) * fraction.load();
    return displayBase + int(v < 0 ? v - 0.5 : v + 0.5);
}

void ProgressData::closeStageLocked()
{
    const int d = done.load();
    if (d > 0 && total > 0) {
        scopeDone += std::min(1.0, double(d) / double(total)) * stageWeight;
        done.store(0);
    }
}

void ProgressData::nextStageLocked(double weight)
{
    if (simpleMode)
        return;
    closeStageLocked();
    stageWeight = weight;
    if (weight + scopeDone > 1.0)
        stageWeight = 1.0 - scopeDone;
}

void ProgressData::openScopeLocked()
{
    closeStageLocked();
    savedScopes.push_back({total, scopeOffset, scopeDone, stageWeight, scopeScale, busy.load()});
    // The new range starts where the parent's running stage now stands. This
    // is the fraction the counters give, computed rather than read, so that a
    // parent that started over (see closeScopeLocked) starts its child at the
    // beginning of its range again instead of past the end of the bar.
    scopeOffset = std::min(1.0, scopeDone) * scopeScale + scopeOffset;
    scopeScale = stageWeight * scopeScale;
    done.store(0);
    scopeDone = 0.0;
    stageWeight = 1.0;
}

void ProgressData::closeScopeLocked()
{
    if (savedScopes.empty())
        return;
    const SavedScope e = savedScopes.back();
    savedScopes.pop_back();
    done.store(0);
    total = e.total;
    scopeOffset = e.scopeOffset;
    scopeDone = e.scopeDone + e.stageWeight;
    stageWeight = e.stageWeight;
    scopeScale = e.scopeScale;
    busy = e.busy;
    // A parent that never divided its range starts over, so consecutive
    // scopes at that level each run the bar from start to end.
    if (e.stageWeight == 1.0 && scopeDone == 1.0)
        scopeDone = 0.0;
}

ProgressScope::ProgressScope(BaseProgressData* p) : progress(p)
{
    auto* data = dynamic_cast<ProgressData*>(progress);
    if (!data || data->simpleMode)
        return;
    QMutexLocker lock(&data->mutex);
    data->openScopeLocked();
    opened = true;
}

ProgressScope::~ProgressScope()
{
    if (!opened)
        return;
    auto* data = static_cast<ProgressData*>(progress);
    QMutexLocker lock(&data->mutex);
    data->closeScopeLocked();
}

static int floorTile(int v) { return v >> 6; } // arithmetic shift: floor
static int ceilTile(int v) { return int((static_cast<long long>(v) + 63) >> 6); }

int ProgressScope::tileCount(int left, int top, int right, int bottom)
{
    const long long columns = std::max(1, ceilTile(right) - floorTile(left));
    const long long rows = std::max(1, ceilTile(bottom) - floorTile(top));
    const long long n = columns * rows;
    return n > 0x7fffffff ? 0x7fffffff : int(n);
}

void ProgressScope::setTileTotal(int left, int top, int right, int bottom)
{
    if (progress)
        progress->setTotal(tileCount(left, top, right, bottom));
}

} // namespace Veltrin::DataStorage
