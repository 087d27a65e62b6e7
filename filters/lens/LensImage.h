#pragma once
// What the lens-blur workers need of an image, independent of the pixel
// storage: planar channels read and written by rectangle, a progress and
// cancel object, and the channel ids the computation looks at.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace Veltrin::Filters {

// Rectangle with exclusive right and bottom.
struct LensRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    LensRect grown(int d) const { return {left - d, top - d, right + d, bottom + d}; }
    LensRect intersected(const LensRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right), std::min(bottom, o.bottom)};
    }
    bool operator==(const LensRect&) const = default;
};

namespace LensChannel {
constexpr int Gray = 1, Red = 2, Green = 3, Blue = 4, Cyan = 5, Magenta = 6, Yellow = 7, Black = 8, L = 9, A = 10,
              B = 11, Indexed = 12, Alpha = 13;
constexpr std::int32_t bit(int id) { return std::int32_t(1) << id; }
constexpr std::int32_t kColourMask = 0x1FFE;
constexpr std::int32_t kRGB = 28, kCMYK = 480, kLab = 3584, kIndexed = 4096;
} // namespace LensChannel

// A channel set with at least one of Cyan..Black and none of Gray..Blue,
// L, A, B or Indexed.
inline bool lensSetIsSubtractive(std::int32_t set)
{
    using namespace LensChannel;
    const std::int32_t cmyk = bit(Cyan) | bit(Magenta) | bit(Yellow) | bit(Black);
    const std::int32_t other =
        bit(Gray) | bit(Red) | bit(Green) | bit(Blue) | bit(L) | bit(A) | bit(B) | bit(Indexed);
    return (set & cmyk) && !(set & other);
}

// Sample type of a plane, as the storage names it.
enum class LensSampleType { U8 = -1, U16 = -2, Float = -3 };

// Planar channels of one sample type. read and write move a rectangle that
// lies inside the plane, raw in the plane's sample type, rows stride bytes
// apart. Workers read concurrently and write disjoint rectangles concurrently.
class LensPlaneAccess {
public:
    virtual ~LensPlaneAccess() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void read(int channelId, const LensRect& r, void* buffer, std::size_t stride) const = 0;
    virtual void write(int channelId, const LensRect& r, const void* buffer, std::size_t stride) = 0;
};

// Progress and cancel. step() is called from every worker thread.
class LensProgress {
public:
    virtual ~LensProgress() = default;
    virtual bool cancelled() const = 0;
    virtual void setTotal(int total) = 0;
    virtual void step() = 0;
};

} // namespace Veltrin::Filters
