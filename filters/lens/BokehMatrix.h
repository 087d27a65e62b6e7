#pragma once
// Owned row-major matrix that holds the bokeh kernels.

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Veltrin::Filters {

template <class T>
class MatrixBase {
public:
    virtual ~MatrixBase() = default;
};

template <class T>
class MatrixDynamic : public MatrixBase<T> {
public:
    MatrixDynamic() = default;
    MatrixDynamic(int width, int height) { resize(width, height); }

    // Sets the size; the storage grows or shrinks, new elements are zero.
    void resize(int width, int height)
    {
        width_ = width > 0 ? width : 0;
        height_ = height > 0 ? height : 0;
        data_.resize(std::size_t(width_) * std::size_t(height_));
    }
    void zero() { std::fill(data_.begin(), data_.end(), T()); }

    int width() const { return width_; }
    int height() const { return height_; }
    T* data() { return data_.data(); }
    const T* data() const { return data_.data(); }
    T& at(int x, int y) { return data_[std::size_t(y) * width_ + x]; }
    const T& at(int x, int y) const { return data_[std::size_t(y) * width_ + x]; }
    T* row(int y) { return data_.data() + std::size_t(y) * width_; }
    const T* row(int y) const { return data_.data() + std::size_t(y) * width_; }

    // Width and height exchanged, element (x, y) taken from (y, x).
    MatrixDynamic transposed() const
    {
        MatrixDynamic t(height_, width_);
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x)
                t.at(y, x) = at(x, y);
        return t;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<T> data_;
};

} // namespace Veltrin::Filters
