#pragma once
// Area averages over blocks of whole pixels, used when a transform shrinks by
// two or more: plain means, interleaved means and alpha-weighted means. Each
// reduces in place. The accumulator vectors are the caller's scratch: they
// only grow (integer sums never overflow: columns are summed in a type wide
// enough for the block height, blocks in 64 bits).
#include <cstdint>
#include <type_traits>
#include <vector>

namespace Veltrin::Document {

// Integer sums are kept in 64 bits, so no block size can overflow them.
template <class T>
using BoxAccumulator = std::conditional_t<std::is_floating_point_v<T>, float, uint64_t>;

// width x height samples (row stride width) become ceil(width / fx) x
// ceil(height / fy) block means, packed with row stride ceil(width / fx).
// Blocks at the right and bottom edges average the samples they hold;
// integers divide with truncation.
template <class T>
void BoxReduce(int fx, int fy, int width, int height, T* buffer, std::vector<BoxAccumulator<T>>& accumulators);

// The same for pixels of `channels` interleaved samples; block (i, j) lands at
// pixel (i, j) of the input layout (row stride width pixels kept).
template <class T>
void BoxReduceInterleaved(int fx, int fy, int width, int height, T* buffer,
                          std::vector<BoxAccumulator<T>>& accumulators, int channels);

// Means weighted by alpha (a packed width x height buffer of the same type,
// scaled to [0, 1]): a block whose weights sum below 1e-5 keeps its plain sum.
// Integers are rounded half away from zero. Packed output as BoxReduce.
template <class T>
void BoxReduceWeighted(int fx, int fy, int width, int height, T* values, std::vector<float>& sums, const T* alpha,
                       std::vector<float>& weights);

// Interleaved form; output laid out as BoxReduceInterleaved.
template <class T>
void BoxReduceWeightedInterleaved(int fx, int fy, int width, int height, T* values, std::vector<float>& sums,
                                  const T* alpha, std::vector<float>& weights, int channels);

namespace Detail {

// Block sums kept as column sums: every column of a block row sums its
// samples down (integers exactly, in the narrowest type that cannot overflow;
// floats in row order), and the flush adds the columns of each block and
// divides. Several block rows can be held at once, so a window can be fed
// tile by tile in any order of pieces.
template <class T>
class BlockRowReducer {
public:
    using Sum = BoxAccumulator<T>;

    // Rows of `width` pixels with `channels` interleaved samples, blocks of
    // fx x fy; block rows j are held in slot j % inFlight.
    void start(int width, int channels, int fx, int fy, bool weighted, int inFlight = 1);
    int blocksAcross() const { return blocks_; }
    // Adds `rows` rows of pixels [x0, x0 + count) to block row j: pixel i of
    // row r at pixels[r * stride + i * channels] (alpha: alpha[r * alphaStride
    // + i], weighted reductions only).
    void add(int j, const T* pixels, std::size_t stride, int rows, int64_t x0, int count, const T* alpha = nullptr,
             std::size_t alphaStride = 0);
    // Writes block row j's means over its `rows` input rows (blocksAcross()
    // pixels of `channels` samples) and clears its slot.
    void flush(int j, int rows, T* out);

    // The public in-place forms sum into the caller's vectors (64-bit or float
    // columns; the weighted form's sums and weights).
    void useStorage(std::vector<Sum>* columns) { external_ = columns; }
    void useStorage(std::vector<float>* sums, std::vector<float>* weights)
    {
        externalSums_ = sums;
        externalWeights_ = weights;
    }

private:
    enum class Path { Columns16, Columns32, Columns64, Float, Weighted };

    // The column kernels of the SIMD level, chosen at start.
    void (*add16_)(const T*, std::size_t, int, std::size_t, uint16_t*) = nullptr;
    void (*add32_)(const T*, std::size_t, int, std::size_t, uint32_t*) = nullptr;
    void (*add64_)(const T*, std::size_t, int, std::size_t, uint64_t*) = nullptr;
    void (*addF_)(const T*, std::size_t, int, std::size_t, float*) = nullptr;
    std::vector<uint16_t> cols16_;
    std::vector<uint32_t> cols32_;
    std::vector<uint64_t> cols64_;
    std::vector<float> colsF_, weights_;
    std::vector<Sum>* external_ = nullptr;
    std::vector<float>* externalSums_ = nullptr;
    std::vector<float>* externalWeights_ = nullptr;
    uint64_t* cols64Ptr_ = nullptr;
    float* colsFPtr_ = nullptr;
    float* weightsPtr_ = nullptr;
    Path path_ = Path::Float;
    int width_ = 0, k_ = 1, fx_ = 1, fy_ = 1, blocks_ = 0, inFlight_ = 1;
    std::size_t slot_ = 0; // columns per slot
};

extern template class BlockRowReducer<uint8_t>;
extern template class BlockRowReducer<uint16_t>;
extern template class BlockRowReducer<float>;

} // namespace Detail
} // namespace Veltrin::Document
