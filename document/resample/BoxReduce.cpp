/*
 * Reduces blocks of pixels to their means in two stages: each column of a block row is summed
 * down, then the columns of each block are added and divided. BlockRowReducer holds the column
 * sums and needs its calls in order: useStorage if wanted, start, then add and flush for each
 * block row. The public functions differ in channels, weighting and output stride, and share the
 * loop in reduceInPlace, which reads and writes one buffer.
 */
#include "document/resample/BoxReduce.h"

#include "document/resample/ResampleKernels.h"
#include "document/resample/SamplingRules.h"

#include <algorithm>

namespace Veltrin::Document {

namespace Detail {

// Fixes the layout, picks one summing path and zeroes its sums. The storage pointers are read
// here, so useStorage has to come first. Channels, block sizes and slot counts below one become
// one, which keeps the divisions and the slot modulo valid.
template <class T>
void BlockRowReducer<T>::start(int width, int channels, int fx, int fy, bool weighted, int inFlight)
{
    width_ = std::max(0, width);
    k_ = std::max(1, channels);
    fx_ = std::max(1, fx);
    fy_ = std::max(1, fy);
    inFlight_ = std::max(1, inFlight);
    // Rounds up so that a partial block counts: width 10 with fx 4 gives (10 + 3) / 4 = 3 blocks,
    // the last two pixels wide.
    blocks_ = int((int64_t(width_) + fx_ - 1) / fx_);
    slot_ = std::size_t(width_) * std::size_t(k_);
    const std::size_t n = slot_ * std::size_t(inFlight_);
    // Padding past the last slot: the block-mean kernels read whole groups.
    auto sized = [](auto& v, std::size_t size) {
        if (v.size() < size + 64)
            v.resize(size + 64);
        // add only accumulates, so sums left in a reused vector must be cleared.
        std::fill_n(v.data(), size, 0);
        return v.data();
    };
    // Tested before the sample type, since weighted sums are floats for integers too. Weights are
    // per pixel, not per sample.
    if (weighted) {
        path_ = Path::Weighted;
        colsFPtr_ = sized(externalSums_ ? *externalSums_ : colsF_, n);
        weightsPtr_ = sized(externalWeights_ ? *externalWeights_ : weights_, std::size_t(width_) * inFlight_);
        return;
    }
    if constexpr (std::is_floating_point_v<T>) {
        path_ = Path::Float;
        colsFPtr_ = sized(external_ ? *external_ : colsF_, n);
        addF_ = AddColumnsForLevel<T, float>();
    } else {
        add16_ = AddColumnsForLevel<T, uint16_t>();
        add32_ = AddColumnsForLevel<T, uint32_t>();
        add64_ = AddColumnsForLevel<T, uint64_t>();
        // A column sums at most fy samples.
        const uint64_t most = uint64_t(fy_) * Element<T>::max;
        // With samples up to 255, 257 rows reach 65535 and still fit 16 bits; 258 rows reach 65790
        // and take 32. Caller storage holds 64-bit columns, so it forces that path whatever the
        // height.
        if (external_ || most > 0xFFFFFFFFu) {
            path_ = Path::Columns64;
            cols64Ptr_ = sized(external_ ? *external_ : cols64_, n);
        } else if (most <= 0xFFFFu) {
            path_ = Path::Columns16;
            sized(cols16_, n);
        } else {
            path_ = Path::Columns32;
            sized(cols32_, n);
        }
    }
}

// Adds one piece of block row j to its column sums; a pixel given twice counts twice. Block rows
// inFlight_ apart share a slot: with two slots, row 0 must be flushed before row 2 is added.
template <class T>
void BlockRowReducer<T>::add(int j, const T* pixels, std::size_t stride, int rows, int64_t x0, int count,
                             const T* alpha, std::size_t alphaStride)
{
    if (rows <= 0 || count <= 0)
        return;
    const std::size_t slot = std::size_t(j % inFlight_) * slot_;
    const std::size_t first = std::size_t(x0) * std::size_t(k_), n = std::size_t(count) * std::size_t(k_);
    switch (path_) {
    case Path::Weighted:
        AddWeightedColumns(pixels, stride, alpha, alphaStride, rows, count, k_, colsFPtr_ + slot + first,
                           weightsPtr_ + std::size_t(j % inFlight_) * width_ + std::size_t(x0));
        return;
    case Path::Float:
        // start gives a floating T only Float or Weighted, and an integer T never Float, so the
        // branches compiled out are not reached.
        if constexpr (std::is_floating_point_v<T>)
            addF_(pixels, stride, rows, n, colsFPtr_ + slot + first);
        return;
    case Path::Columns16:
        if constexpr (!std::is_floating_point_v<T>)
            add16_(pixels, stride, rows, n, cols16_.data() + slot + first);
        return;
    case Path::Columns32:
        if constexpr (!std::is_floating_point_v<T>)
            add32_(pixels, stride, rows, n, cols32_.data() + slot + first);
        return;
    case Path::Columns64:
        if constexpr (!std::is_floating_point_v<T>)
            add64_(pixels, stride, rows, n, cols64Ptr_ + slot + first);
        return;
    }
}

// rows is the number of input rows really added, which can be less than fy_ for the last block
// row; it sets the divisor of the plain means, and zero returns before any division.
template <class T>
void BlockRowReducer<T>::flush(int j, int rows, T* out)
{
    if (rows <= 0)
        return;
    const std::size_t slot = std::size_t(j % inFlight_) * slot_;
    switch (path_) {
    case Path::Weighted: {
        float* w = weightsPtr_ + std::size_t(j % inFlight_) * width_;
        // Takes no row count: the summed weights are the divisor and already reflect the rows
        // added.
        EmitWeightedMeans(colsFPtr_ + slot, w, width_, k_, fx_, out);
        break;
    }
    case Path::Float:
        if constexpr (std::is_floating_point_v<T>)
            EmitColumnMeans(colsFPtr_ + slot, width_, k_, fx_, rows, out);
        break;
    case Path::Columns16:
        if constexpr (!std::is_floating_point_v<T>)
            EmitColumnMeans(cols16_.data() + slot, width_, k_, fx_, rows, out);
        break;
    case Path::Columns32:
        if constexpr (!std::is_floating_point_v<T>)
            EmitColumnMeans(cols32_.data() + slot, width_, k_, fx_, rows, out);
        break;
    case Path::Columns64:
        if constexpr (!std::is_floating_point_v<T>)
            EmitColumnMeans(cols64Ptr_ + slot, width_, k_, fx_, rows, out);
        break;
    }
}

template class BlockRowReducer<uint8_t>;
template class BlockRowReducer<uint16_t>;
template class BlockRowReducer<float>;

} // namespace Detail

namespace {

// Block row j is flushed after its input rows were added and before the next
// ones are read; its output ends before they begin, so the buffer can hold
// both.
template <class T>
void reduceInPlace(Detail::BlockRowReducer<T>& r, int fy, int width, int height, int channels, bool keepStride,
                   T* values, const T* alpha)
{
    if (width <= 0 || height <= 0 || channels < 1)
        return;
    fy = std::max(1, fy);
    const std::size_t rowStride = std::size_t(width) * std::size_t(channels);
    // For width 10 and fx 4, one packed channel steps 3 samples per output row, while three
    // channels with the stride kept step 30.
    const std::size_t outStride = keepStride ? rowStride : std::size_t(r.blocksAcross()) * std::size_t(channels);
    for (int y0 = 0, j = 0; y0 < height; y0 += fy, ++j) {
        // Height 10 with fy 4 gives 4, 4 and 2 rows, and flush gets the same count.
        const int rows = int(std::min<int64_t>(height - y0, fy));
        r.add(j, values + std::size_t(y0) * rowStride, rowStride, rows, 0, width,
              alpha ? alpha + std::size_t(y0) * width : nullptr, std::size_t(width));
        r.flush(j, rows, values + std::size_t(j) * outStride);
    }
}

} // namespace

template <class T>
void BoxReduce(int fx, int fy, int width, int height, T* buffer, std::vector<BoxAccumulator<T>>& accumulators)
{
    Detail::BlockRowReducer<T> r;
    r.useStorage(&accumulators);
    r.start(width, 1, fx, fy, false);
    reduceInPlace<T>(r, fy, width, height, 1, false, buffer, nullptr);
}

// The input row stride is kept, so pixels right of the last block in an output row still hold old
// samples.
template <class T>
void BoxReduceInterleaved(int fx, int fy, int width, int height, T* buffer,
                          std::vector<BoxAccumulator<T>>& accumulators, int channels)
{
    Detail::BlockRowReducer<T> r;
    r.useStorage(&accumulators);
    r.start(width, channels, fx, fy, false);
    reduceInPlace<T>(r, fy, width, height, channels, true, buffer, nullptr);
}

template <class T>
void BoxReduceWeighted(int fx, int fy, int width, int height, T* values, std::vector<float>& sums, const T* alpha,
                       std::vector<float>& weights)
{
    Detail::BlockRowReducer<T> r;
    r.useStorage(&sums, &weights);
    r.start(width, 1, fx, fy, true);
    reduceInPlace<T>(r, fy, width, height, 1, false, values, alpha);
}

template <class T>
void BoxReduceWeightedInterleaved(int fx, int fy, int width, int height, T* values, std::vector<float>& sums,
                                  const T* alpha, std::vector<float>& weights, int channels)
{
    Detail::BlockRowReducer<T> r;
    r.useStorage(&sums, &weights);
    r.start(width, channels, fx, fy, true);
    reduceInPlace<T>(r, fy, width, height, channels, true, values, alpha);
}

// The templates are defined only here, so callers can link just the sample types listed below.
#define LUMIDOR_BOX_REDUCE(T)                                                                                        \
    template void BoxReduce<T>(int, int, int, int, T*, std::vector<BoxAccumulator<T>>&);                             \
    template void BoxReduceInterleaved<T>(int, int, int, int, T*, std::vector<BoxAccumulator<T>>&, int);             \
    template void BoxReduceWeighted<T>(int, int, int, int, T*, std::vector<float>&, const T*, std::vector<float>&);  \
    template void BoxReduceWeightedInterleaved<T>(int, int, int, int, T*, std::vector<float>&, const T*,             \
                                                  std::vector<float>&, int);
LUMIDOR_BOX_REDUCE(uint8_t)
LUMIDOR_BOX_REDUCE(uint16_t)
LUMIDOR_BOX_REDUCE(float)
#undef LUMIDOR_BOX_REDUCE

} // namespace Veltrin::Document
