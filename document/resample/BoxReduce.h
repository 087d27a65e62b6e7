#pragma once
// Area averages over blocks of whole pixels, used when a transform shrinks by
// two or more: plain means, interleaved means and alpha-weighted means. Each
// reduces in place; the accumulator vectors belong to the caller and only grow.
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

// One row of block accumulation at a time, so that a window can be reduced as
// it is read, band by band. A block row ends with flush, which writes its
// means and clears the accumulators.
template <class T>
class BlockRowReducer {
public:
    // Input rows of `width` pixels with `channels` interleaved samples.
    void start(int width, int channels, int fx, int fy, bool weighted);
    int blocksAcross() const { return blocks_; }
    int channels() const { return k_; }
    // alpha: the row's alpha samples (weighted reductions only).
    void addRow(const T* row, const T* alpha = nullptr)
    {
        addSegment(row, 0, width_, alpha);
        endRow();
    }
    // Part of a row: pixels [x0, x0 + count) of it; a row may come in
    // segments, left to right, closed by endRow.
    void addSegment(const T* pixels, int64_t x0, int count, const T* alpha = nullptr);
    void endRow() { ++rows_; }
    // The finished block row: blocksAcross() pixels of `channels` samples.
    void flush(T* out);

    // Scratch supplied by a public in-place form (else the reducer's own).
    void useScratch(std::vector<BoxAccumulator<T>>* sums) { sums_ = sums; }
    void useScratch(std::vector<float>* sums, std::vector<float>* weights)
    {
        fsums_ = sums;
        weights_ = weights;
    }

private:
    std::vector<BoxAccumulator<T>> ownSums_;
    std::vector<float> ownFsums_, ownWeights_;
    std::vector<BoxAccumulator<T>>* sums_ = &ownSums_;
    std::vector<float>* fsums_ = &ownFsums_;
    std::vector<float>* weights_ = &ownWeights_;
    int width_ = 0, k_ = 1, fx_ = 1, fy_ = 1, blocks_ = 0, rows_ = 0;
    bool weighted_ = false;
};

extern template class BlockRowReducer<uint8_t>;
extern template class BlockRowReducer<uint16_t>;
extern template class BlockRowReducer<float>;

} // namespace Detail
} // namespace Veltrin::Document
