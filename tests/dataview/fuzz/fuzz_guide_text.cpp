// Fuzzes the guide list a document stores (section "/VELTRIN", key
// "Guidelines"): any text must be read without trouble, every guide read
// must be usable by the view, and the list written and read again must come
// back the same, to the last bit.
#include "document/workspace/Guide.h"

#include <QString>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace Veltrin::Document;

namespace {

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    std::vector<Guide> first;
    const int n = ParseGuideList(text, first);
    if (n != int(first.size()))
        __builtin_trap();
    for (const Guide& g : first) {
        if (!std::isfinite(g.x) || !std::isfinite(g.y) || std::fabs(g.x) > kGuideCoordinateLimit ||
            std::fabs(g.y) > kGuideCoordinateLimit)
            __builtin_trap();
        if (!(g.angle >= -180.0f && g.angle <= 180.0f))
            __builtin_trap();
        // Its segment in some view must be finite.
        const DSegment s = GuideSegment(g, {-1000, -1000, 5000, 4000});
        if (!std::isfinite(s.x1) || !std::isfinite(s.y1) || !std::isfinite(s.x2) || !std::isfinite(s.y2))
            __builtin_trap();
    }
    const QString written = FormatGuideList(first);
    std::vector<Guide> second;
    if (ParseGuideList(written, second) != n)
        __builtin_trap();
    for (int i = 0; i < n; ++i) {
        const Guide &a = first[std::size_t(i)], &b = second[std::size_t(i)];
        if (!same(a.x, b.x) || !same(a.y, b.y) || !same(double(a.angle), double(b.angle)))
            __builtin_trap();
    }
    if (FormatGuideList(second) != written)
        __builtin_trap();
    return 0;
}
