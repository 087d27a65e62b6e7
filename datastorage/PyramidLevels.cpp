/*
 * Works out how many levels an image needs, which level to display at a given scale, and where a
 * rectangle lies on a level.
 */
#include "datastorage/PyramidLevels.h"

#include <cmath>

namespace Veltrin::DataStorage {

int levelCountForSize(ISize size)
{
    int t = std::max((size.width + 63) / 64, (size.height + 63) / 64);
    if (t <= 0)
        return 0;
    if (t == 1)
        return 1;
    // 130 pixels make t = 3: the loop gives count 2 with t = 2, then stops at count 3.
    int count = 1;
    for (;;) {
        ++count;
        if (t <= 2)
            break;
        t = (t + 1) / 2;
    }
    return count;
}

int levelForScaleRule(int levelCount, double& scale)
{
    if (levelCount <= 0)
        return 0;
    const double eps = double(1e-6f);
    int n = 0;
    bool found = false;
    for (; n < levelCount; ++n)
        if (1.0 / std::ldexp(1.0, n) <= scale + eps) {
            found = true;
            break;
        }
    if (found && n == 0)
        return 0;
    if (!found) {
        n = levelCount - 1;
    } else if (std::fabs(scale - 1.0 / std::ldexp(1.0, n)) > eps) {
        // Scale 0.3 stops at n = 2 (0.25); stepping back gives level 1, and scale becomes 0.6.
        n -= 1;
    }
    scale *= std::ldexp(1.0, n);
    return n;
}

IRect scaleRectToLevel(const IRect& r, int level)
{
    if (level <= 0)
        return r;
    const int c = 1 << level;
    return {r.left / c, r.top / c, (r.right + c - 1) / c, (r.bottom + c - 1) / c};
}

} // namespace Veltrin::DataStorage
