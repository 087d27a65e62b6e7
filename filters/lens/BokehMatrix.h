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
        m_width = width > 0 ? width : 0;
        m_height = height > 0 ? height : 0;
        m_data.resize(std::size_t(m_width) * std::size_t(m_height));
    }
    void zero() { std::fill(m_data.begin(), m_data.end(), T()); }

    int width() const { return m_width; }
    int height() const { return m_height; }
    T* data() { return m_data.data(); }
    const T* data() const { return m_data.data(); }
    T& at(int x, int y) { return m_data[std::size_t(y) * m_width + x]; }
    const T& at(int x, int y) const { return m_data[std::size_t(y) * m_width + x]; }
    T* row(int y) { return m_data.data() + std::size_t(y) * m_width; }
    const T* row(int y) const { return m_data.data() + std::size_t(y) * m_width; }

    // Width and height exchanged, element (x, y) taken from (y, x).
    MatrixDynamic transposed() const
    {
        MatrixDynamic t(m_height, m_width);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                t.at(y, x) = at(x, y);
        return t;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<T> m_data;
};

} // namespace Veltrin::Filters
