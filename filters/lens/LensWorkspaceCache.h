#pragma once
// Transform buffers kept from one lens-blur run to the next by a caller that
// runs the blur repeatedly (a filter instance, a preview). Memory that is
// already mapped costs nothing to touch again, where a fresh run faults in
// and compacts some hundred megabytes of huge pages. Only memory is kept:
// every run computes its spectra and transforms anew.

#include "filters/lens/FFT2D.h"

#include <cstddef>
#include <mutex>
#include <vector>

namespace Veltrin::Filters {

class LensWorkspaceCache final : public FftBufferSource {
public:
    LensWorkspaceCache() = default;
    LensWorkspaceCache(const LensWorkspaceCache&) = delete;
    LensWorkspaceCache& operator=(const LensWorkspaceCache&) = delete;

    // A kept buffer of exactly count doubles, else a new one.
    FftBuffer take(std::size_t count) override;
    void give(FftBuffer&& buffer) override;
    // Ends a run: what earlier runs left and this one did not take is freed,
    // so the cache holds no more than the last run used.
    void endRun();
    void clear();
    std::size_t keptBytes() const;

private:
    mutable std::mutex mutex_;
    std::vector<FftBuffer> kept_;     // from earlier runs
    std::vector<FftBuffer> returned_; // handed back during this run
};

} // namespace Veltrin::Filters
