#pragma once
// FFT worker: convolves the extended tile with the largest kernel through a
// 2D FFT, weakly blurred pixels directly with an interpolated small kernel,
// and partly blurred pixels by blending the FFT results of the two levels
// around their radius.

#include "filters/lens/FFT2D.h"
#include "filters/lens/FilterWorkerPool.h"
#include "filters/lens/LensBlurContext.h"
#include "filters/lens/LensBlurPrepass.h"
#include "filters/lens/LensTileMemory.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Veltrin::Filters {

template <class T>
class LensBlurFloatThread : public FilterWorkingThread {
public:
    using Context = LensBlurFloatContext;

    ~LensBlurFloatThread() override;
    bool Prepare(const Context& context);
    void Process() override;

private:
    // One channel on its way through the transforms.
    template <class S>
    struct Lane {
        int id;
        const S* v;
        bool subtractive; // inverted when written (light spots on CMYK)
        bool inv;
        std::span<T>* result;
        std::span<T>* lower;
        std::span<T>* upper;
    };

    // The part of the tile (from its top left) that reads a transform's result.
    struct Area {
        int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
        bool empty() const { return x0 >= x1 || y0 >= y1; }
        void add(int x, int y)
        {
            x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
            y0 = std::min(y0, y), y1 = std::max(y1, y + 1);
        }
        Area united(const Area& o) const
        {
            return {std::min(x0, o.x0), std::max(x1, o.x1), std::min(y0, o.y0), std::max(y1, o.y1)};
        }
    };
    static constexpr int kFullLevel = -2; // the pixels at full strength
    int levelIndex(int level) const { return level == kFullLevel ? int(levelAreas_.size()) - 1 : level + 1; }
    // Where the pixels of a level lie (-1 sharp, kFullLevel full strength).
    Area areaOf(int level) const
    {
        const int i = levelIndex(level);
        return i >= 0 && i < int(levelAreas_.size()) ? levelAreas_[i] : Area{};
    }

    // f(span, element count) for each per-tile buffer, all of them in
    // tileMemory_ (taken by Prepare, first written by the worker's own thread).
    template <class F>
    void forEachTileBuffer(F&& f);
    template <class S>
    void forward(const S* v, const S* v2, const LensRect& ext);
    // The spectrum of a level kernel at the current transform size: shared
    // when the pipeline planned it (computed by its first reader), else
    // computed into the workspace.
    const double* levelSpectrum(int level);
    bool sharedSpectrum(int level) const;
    // Multiplies the forward result by the conjugate spectrum and transforms
    // back: with one spectrum, the two channels of the pair go to outA and
    // outB; with two (a single channel), the first kernel's result goes to
    // outA and the second's to outB.
    void productInverse(const double* spectrum, const double* spectrumB, std::span<T>* outA, std::span<T>* outB,
                        const LensRect& inner, const LensRect& ext, Area area);
    // A single channel's correlations with two levels, in one inverse
    // transform when a spectrum is shared.
    void inversePair(int levelA, int levelB, std::span<T>* outA, std::span<T>* outB, const LensRect& inner,
                     const LensRect& ext, Area areaA, Area areaB);
    template <class S>
    bool processLanes(Lane<S>* lanes, int count, const LensRect& inner, const LensRect& ext, int lmin, int lmax,
                      bool light);

    LensPrepassBuffers<T> buffers_;
    LensTileMemory tileMemory_;
    std::span<T> result_[2], lower_[2], upper_[2];
    std::span<T> samples2_;
    std::span<T> spare_; // a level computed ahead (single channel)
    std::span<float> rho_;
    std::span<std::int16_t> level_;
    std::vector<Area> levelAreas_;          // per level of the current tile, see levelIndex
    std::span<std::uint32_t> byLevel_;      // tile pixels ordered by level, see levelStart_
    std::vector<std::uint32_t> levelStart_; // where level l's pixels begin (count + 1 entries)
    std::vector<std::uint32_t> levelNext_;
    std::vector<MatrixDynamic<float>> scratch_;
    std::vector<float> scratchT_; // the blend each scratch kernel holds
    FftWorkspace fft_;
    bool needsTransform_ = true; // of the current tile
    const Context* context_ = nullptr;
};

extern template class LensBlurFloatThread<unsigned char>;
extern template class LensBlurFloatThread<unsigned short>;
extern template class LensBlurFloatThread<float>;

} // namespace Veltrin::Filters
