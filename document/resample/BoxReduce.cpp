#include "document/resample/BoxReduce.h"

#include "document/resample/ResampleKernels.h"
#include "document/resample/SamplingRules.h"

#include <algorithm>

namespace Veltrin::Document {

namespace Detail {

template <class T>
void BlockRowReducer<T>::start(int width, int channels, int fx, int fy, bool weighted)
{
    width_ = std::max(0, width);
    k_ = std::max(1, channels);
    fx_ = std::max(1, fx);
    fy_ = std::max(1, fy);
    weighted_ = weighted;
    blocks_ = int((int64_t(width_) + fx_ - 1) / fx_);
    rows_ = 0;
    const std::size_t n = std::size_t(blocks_) * std::size_t(k_);
    if (weighted_) {
        if (fsums_->size() < n)
            fsums_->resize(n);
        if (weights_->size() < std::size_t(blocks_))
            weights_->resize(std::size_t(blocks_));
        std::fill_n(fsums_->data(), n, 0.0f);
        std::fill_n(weights_->data(), blocks_, 0.0f);
    } else {
        if (sums_->size() < n)
            sums_->resize(n);
        std::fill_n(sums_->data(), n, BoxAccumulator<T>(0));
    }
}

template <class T>
void BlockRowReducer<T>::addSegment(const T* pixels, int64_t x0, int count, const T* alpha)
{
    int i = 0;
    // A segment that starts inside a block finishes that block first.
    if (const int phase = int(x0 % fx_); phase != 0 && count > 0) {
        const int head = std::min(count, fx_ - phase);
        const std::size_t b = std::size_t(x0 / fx_);
        if (weighted_)
            AccumulateWeightedRow(pixels, alpha, head, k_, head, fsums_->data() + b * k_, weights_->data() + b);
        else
            AccumulateRow(pixels, head, k_, head, sums_->data() + b * k_);
        i = head;
    }
    if (i >= count)
        return;
    const std::size_t b = std::size_t((x0 + i) / fx_);
    if (weighted_)
        AccumulateWeightedRow(pixels + std::size_t(i) * k_, alpha + i, count - i, k_, fx_, fsums_->data() + b * k_,
                              weights_->data() + b);
    else
        AccumulateRow(pixels + std::size_t(i) * k_, count - i, k_, fx_, sums_->data() + b * k_);
}

template <class T>
void BlockRowReducer<T>::flush(T* out)
{
    if (rows_ == 0)
        return;
    const std::size_t n = std::size_t(blocks_) * std::size_t(k_);
    if (weighted_) {
        float* s = fsums_->data();
        float* w = weights_->data();
        for (int b = 0; b < blocks_; ++b) {
            const float d = w[b] >= kWeightEps ? w[b] : 1.0f;
            for (int c = 0; c < k_; ++c) {
                const float v = s[std::size_t(b) * k_ + c] / d;
                out[std::size_t(b) * k_ + c] = StoreSample<T>(v, false);
            }
        }
        std::fill_n(s, n, 0.0f);
        std::fill_n(w, blocks_, 0.0f);
    } else {
        EmitMeans(sums_->data(), width_, k_, fx_, rows_, out);
        std::fill_n(sums_->data(), n, BoxAccumulator<T>(0));
    }
    rows_ = 0;
}

template class BlockRowReducer<uint8_t>;
template class BlockRowReducer<uint16_t>;
template class BlockRowReducer<float>;

} // namespace Detail

namespace {

// Runs the block rows in place: block row j is written after its input rows
// were read and before the next ones are, and it ends before they begin.
template <class T>
void reduceInPlace(Detail::BlockRowReducer<T>& r, int fy, int width, int height, int channels, bool keepStride,
                   T* values, const T* alpha)
{
    if (width <= 0 || height <= 0)
        return;
    fy = std::max(1, fy);
    const std::size_t rowStride = std::size_t(width) * std::size_t(channels);
    const std::size_t outStride = keepStride ? rowStride : std::size_t(r.blocksAcross()) * std::size_t(channels);
    for (int y0 = 0, j = 0; y0 < height; y0 += fy, ++j) {
        const int y1 = int(std::min<int64_t>(height, int64_t(y0) + fy));
        for (int y = y0; y < y1; ++y)
            r.addRow(values + std::size_t(y) * rowStride, alpha ? alpha + std::size_t(y) * width : nullptr);
        r.flush(values + std::size_t(j) * outStride);
    }
}

} // namespace

template <class T>
void BoxReduce(int fx, int fy, int width, int height, T* buffer, std::vector<BoxAccumulator<T>>& accumulators)
{
    Detail::BlockRowReducer<T> r;
    r.useScratch(&accumulators);
    r.start(width, 1, fx, fy, false);
    reduceInPlace<T>(r, fy, width, height, 1, false, buffer, nullptr);
}

template <class T>
void BoxReduceInterleaved(int fx, int fy, int width, int height, T* buffer,
                          std::vector<BoxAccumulator<T>>& accumulators, int channels)
{
    Detail::BlockRowReducer<T> r;
    r.useScratch(&accumulators);
    r.start(width, channels, fx, fy, false);
    if (channels < 1)
        return;
    reduceInPlace<T>(r, fy, width, height, channels, true, buffer, nullptr);
}

template <class T>
void BoxReduceWeighted(int fx, int fy, int width, int height, T* values, std::vector<float>& sums, const T* alpha,
                       std::vector<float>& weights)
{
    Detail::BlockRowReducer<T> r;
    r.useScratch(&sums, &weights);
    r.start(width, 1, fx, fy, true);
    reduceInPlace<T>(r, fy, width, height, 1, false, values, alpha);
}

template <class T>
void BoxReduceWeightedInterleaved(int fx, int fy, int width, int height, T* values, std::vector<float>& sums,
                                  const T* alpha, std::vector<float>& weights, int channels)
{
    Detail::BlockRowReducer<T> r;
    r.useScratch(&sums, &weights);
    r.start(width, channels, fx, fy, true);
    if (channels < 1)
        return;
    reduceInPlace<T>(r, fy, width, height, channels, true, values, alpha);
}

#define LUMIDOR_BOX_REDUCE(T)                                                                                      \
    template void BoxReduce<T>(int, int, int, int, T*, std::vector<BoxAccumulator<T>>&);                           \
    template void BoxReduceInterleaved<T>(int, int, int, int, T*, std::vector<BoxAccumulator<T>>&, int);           \
    template void BoxReduceWeighted<T>(int, int, int, int, T*, std::vector<float>&, const T*, std::vector<float>&); \
    template void BoxReduceWeightedInterleaved<T>(int, int, int, int, T*, std::vector<float>&, const T*,           \
                                                  std::vector<float>&, int);
LUMIDOR_BOX_REDUCE(uint8_t)
LUMIDOR_BOX_REDUCE(uint16_t)
LUMIDOR_BOX_REDUCE(float)
#undef LUMIDOR_BOX_REDUCE

} // namespace Veltrin::Document
