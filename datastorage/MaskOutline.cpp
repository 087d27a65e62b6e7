#include "datastorage/MaskOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emmintrin.h>

namespace Veltrin::DataStorage {

namespace {

constexpr uint32_t kUsed = 1u << 30;

// Inside runs of one row as [x0, x1), [x2, x3) ... within W.
using Runs = std::vector<int>;

struct Builder {
    IRect clip; // L, T, R, B
    IRect W;
    std::vector<int> tracker; // open vertical edge start y per x, -1 none
    std::vector<OutlineEdge>& edges;

    void emitVertical(int x, int y1, int y2, uint32_t flags)
    {
        if (x < clip.left || x > clip.right)
            return;
        if (y1 < clip.top) {
            if (y2 <= clip.top)
                return;
            y1 = clip.top;
        }
        if (y2 > clip.bottom) {
            if (y1 >= clip.bottom)
                return;
            y2 = clip.bottom;
        }
        edges.push_back({x, y1, x, y2, flags});
    }
    void emitHorizontal(int x1, int x2, int c, uint32_t flags)
    {
        if (c < clip.top || c > clip.bottom)
            return;
        if (x1 < clip.left) {
            if (x2 <= clip.left)
                return;
            x1 = clip.left;
        }
        if (x2 > clip.right) {
            if (x1 >= clip.right)
                return;
            x2 = clip.right;
        }
        edges.push_back({x1, c, x2, c, flags});
    }
    void end(int x, int c, uint32_t flags)
    {
        int& stored = tracker[std::size_t(x - W.left)];
        if (stored < 0) {
            stored = c;
            return;
        }
        emitVertical(x, stored, c, flags | (stored == c ? 2u : 0u));
        stored = -1;
    }
    // An inside run [a, b) against the neighbour row's inside runs: edges
    // where the neighbour is outside. The gaps of the neighbour (the
    // complement of its runs in [0, W.right + 1]) are walked from `gap`,
    // which only moves forward over the runs of one row.
    void compare(int a, int b, const Runs& neighbour, std::size_t& gap, int c, uint32_t d)
    {
        const std::size_t gaps = neighbour.size() / 2 + 1;
        const auto gapStart = [&](std::size_t j) { return j == 0 ? 0 : neighbour[2 * j - 1]; };
        const auto gapEnd = [&](std::size_t j) { return j < gaps - 1 ? neighbour[2 * j] : W.right + 1; };
        while (gap + 1 < gaps && gapEnd(gap) <= a) ++gap;
        for (std::size_t j = gap; j < gaps && gapStart(j) < b; ++j) {
            const int s = std::max(a, gapStart(j)), e = std::min(b, gapEnd(j));
            if (s < e) {
                end(s, c, d);
                end(e, c, d ^ 1u);
                emitHorizontal(s, e, c, (d ^ 1u) + 2u);
            }
        }
    }
};

// Appends the inside runs of a row (elements above the threshold) to runs,
// 16 elements at a time: a run boundary for each change between neighbours.
void rowRuns(const uint8_t* row, int left, int right, uint8_t threshold, Runs& runs)
{
    runs.clear();
    bool inside = false;
    const int n = right - left;
    const __m128i bias = _mm_set1_epi8(char(0x80));
    const __m128i limit = _mm_set1_epi8(char(threshold ^ 0x80));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        // Unsigned v > threshold as a signed compare of both moved by 0x80.
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)), bias);
        const unsigned bits = unsigned(_mm_movemask_epi8(_mm_cmpgt_epi8(v, limit)));
        // Bit k set where element k differs from the one before it.
        unsigned changes = (bits ^ ((bits << 1) | (inside ? 1u : 0u))) & 0xFFFFu;
        for (; changes; changes &= changes - 1)
            runs.push_back(left + i + __builtin_ctz(changes));
        inside = bits & 0x8000u;
    }
    for (; i < n; ++i) {
        const bool in = threshold < row[i];
        if (in != inside) {
            runs.push_back(left + i);
            inside = in;
        }
    }
    if (inside)
        runs.push_back(right);
}

bool samePoint(const OutlineVertex& a, const OutlineVertex& b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace

void maskOutlineEdges(const DataChannel& channel, const IRect& rect, uint8_t threshold, std::vector<OutlineEdge>& edges)
{
    edges.clear();
    const IRect clip = rect.isEmpty() ? rect : rect.intersected(channel.rect());
    if (clip.isEmpty() || channel.type() != kTypeU8)
        return;
    if (edges.capacity() < 1024)
        edges.reserve(1024);
    const IRect W{std::max(clip.left - 1, 0), std::max(clip.top - 1, 0), std::min(clip.right + 1, channel.width()),
                  std::min(clip.bottom + 1, channel.height())};
    Builder b{clip, W, std::vector<int>(std::size_t(W.width() + 1), -1), edges};

    // Rows are read one tile row (band) at a time; the row above W and the
    // row below it are all outside.
    const int width = W.width();
    std::vector<uint8_t> band(std::size_t(width) * 64);
    Runs above, current, below;
    int bandTop = INT32_MIN / 2; // no band loaded yet
    auto runsOf = [&](int y, Runs& runs) {
        runs.clear();
        if (y < W.top || y >= W.bottom)
            return;
        if (y < bandTop || y >= bandTop + 64) {
            bandTop = y & ~63;
            const IRect r{W.left, std::max(bandTop, W.top), W.right, std::min(bandTop + 64, W.bottom)};
            getData(channel, r, band.data() + std::size_t(r.top - bandTop) * width, unsigned(width));
        }
        rowRuns(band.data() + std::size_t(y - bandTop) * width, W.left, W.right, threshold, runs);
    };
    runsOf(W.top, current);
    for (int y = W.top; y < W.bottom; ++y) {
        runsOf(y + 1, below);
        std::size_t gapAbove = 0, gapBelow = 0;
        for (std::size_t k = 0; k + 1 < current.size(); k += 2) {
            b.compare(current[k], current[k + 1], above, gapAbove, y, 1);
            b.compare(current[k], current[k + 1], below, gapBelow, y + 1, 0);
        }
        above.swap(current);
        current.swap(below);
    }
}

int linkOutlineEdges(std::vector<OutlineEdge>& edges, std::vector<OutlineVertex>& out)
{
    out.clear();
    if (edges.empty())
        return 0;
    // A vertex per edge, and a marker and a closing vertex per contour.
    const std::size_t want = edges.size() + edges.size() / 8 + 16;
    if (out.capacity() < want)
        out.reserve(want);
    // Endpoints bucketed by row, each row ordered by x and then by edge, so
    // that the edge taken at a meeting of four is always the same one. Every
    // edge knows where its two endpoints sit, so a walk that arrives at a
    // point finds the others there without a search.
    struct End {
        int x, y;
        uint32_t id; // edge * 2 + endpoint
    };
    int yMin = edges[0].y1, yMax = edges[0].y1;
    for (OutlineEdge& e : edges) {
        e.flags &= ~kUsed;
        yMin = std::min({yMin, e.y1, e.y2});
        yMax = std::max({yMax, e.y1, e.y2});
    }
    const std::size_t rows = std::size_t(int64_t(yMax) - yMin + 1);
    std::vector<uint32_t> start(rows + 1, 0);
    for (const OutlineEdge& e : edges) {
        ++start[std::size_t(e.y1 - yMin) + 1];
        ++start[std::size_t(e.y2 - yMin) + 1];
    }
    for (std::size_t r = 0; r < rows; ++r)
        start[r + 1] += start[r];
    std::vector<End> index(edges.size() * 2);
    for (std::size_t i = 0; i < edges.size(); ++i) {
        index[start[std::size_t(edges[i].y1 - yMin)]++] = {edges[i].x1, edges[i].y1, uint32_t(2 * i)};
        index[start[std::size_t(edges[i].y2 - yMin)]++] = {edges[i].x2, edges[i].y2, uint32_t(2 * i + 1)};
    }
    // start[r] now ends row r: rows begin at start[r - 1] (0 for the first).
    auto less = [](const End& a, const End& b) { return a.x != b.x ? a.x < b.x : a.id < b.id; };
    for (std::size_t r = 0; r < rows; ++r)
        std::sort(index.begin() + (r ? start[r - 1] : 0), index.begin() + start[r], less);
    std::vector<uint32_t> where(index.size());
    for (std::size_t k = 0; k < index.size(); ++k)
        where[index[k].id] = uint32_t(k);

    int contours = 0;
    for (std::size_t e = 0; e < edges.size(); ++e) {
        if (edges[e].flags & kUsed)
            continue;
        edges[e].flags |= kUsed;
        const std::size_t marker = out.size();
        out.push_back({kOutlineMarkerX, 0, kOutlineMarkerFlags});
        out.push_back({edges[e].x1, edges[e].y1, edges[e].flags & ~kUsed});
        ++contours;
        int cx = edges[e].x2, cy = edges[e].y2;
        uint32_t arrival = where[2 * e + 1];
        uint32_t lastFlags = edges[e].flags & ~kUsed;
        for (;;) {
            // The first endpoint at the point, then the first unused edge there.
            std::size_t k = arrival;
            while (k > 0 && index[k - 1].x == cx && index[k - 1].y == cy)
                --k;
            bool moved = false;
            for (; k < index.size() && index[k].x == cx && index[k].y == cy; ++k) {
                const std::size_t n = index[k].id / 2;
                OutlineEdge& next = edges[n];
                if (next.flags & kUsed)
                    continue;
                next.flags |= kUsed;
                lastFlags = next.flags & ~kUsed;
                out.push_back({cx, cy, lastFlags});
                // Leave through its other end.
                const uint32_t other = index[k].id ^ 1u;
                if (other & 1u) {
                    cx = next.x2;
                    cy = next.y2;
                } else {
                    cx = next.x1;
                    cy = next.y1;
                }
                arrival = where[other];
                moved = true;
                break;
            }
            if (!moved)
                break;
        }
        out.push_back({cx, cy, lastFlags});
        // Move the contour to element centres.
        for (std::size_t k = marker + 1; k + 1 < out.size(); ++k) {
            if (!(out[k].flags & 1u))
                continue;
            if (out[k].flags & 2u) {
                out[k].y -= 1;
                out[k + 1].y -= 1;
            } else {
                out[k].x -= 1;
                out[k + 1].x -= 1;
            }
        }
        // The start vertex is also where the last edge ends: give it the last
        // edge's shift, and the closing vertex the first edge's, so that every
        // contour closes (a hole's first edge moves across y while its last
        // edge moves across x).
        const std::size_t firstV = marker + 1, lastV = out.size() - 1;
        if (lastV > firstV + 1) {
            const uint32_t a = out[firstV].flags, z = out[lastV - 1].flags;
            const auto axis = [](uint32_t f) { return f & 2u; };
            if ((z & 1u) && !((a & 1u) && axis(a) == axis(z))) {
                (axis(z) ? out[firstV].y : out[firstV].x) -= 1;
            }
            if ((a & 1u) && !((z & 1u) && axis(a) == axis(z))) {
                (axis(a) ? out[lastV].y : out[lastV].x) -= 1;
            }
        }
        out[marker].y = int32_t(out.size());
    }
    return contours;
}

void simplifyOutlineSpan(std::vector<OutlineVertex>& dst, const std::vector<OutlineVertex>& src, int first, int last)
{
    while (last - first >= 2) {
        const OutlineVertex& A = src[std::size_t(first)];
        const OutlineVertex& B = src[std::size_t(last)];
        bool flat = true;
        if (samePoint(A, B)) {
            for (int i = first + 1; i < last && flat; ++i) {
                const int dx = src[std::size_t(i)].x - A.x, dy = src[std::size_t(i)].y - A.y;
                flat = dx * dx + dy * dy < 2;
            }
        } else {
            const int dx = B.x - A.x, dy = B.y - A.y;
            const int length = int(std::sqrt(double(dx) * dx + double(dy) * dy) + 0.5);
            for (int i = first + 1; i < last && flat; ++i) {
                const OutlineVertex& P = src[std::size_t(i)];
                flat = std::abs(dx * (A.y - P.y) + (P.x - A.x) * dy) <= length;
            }
        }
        if (flat) {
            dst.push_back(A);
            return;
        }
        const int mid = (first + last) / 2;
        simplifyOutlineSpan(dst, src, first, mid);
        first = mid;
    }
    dst.push_back(src[std::size_t(first)]);
}

int simplifyOutline(std::vector<OutlineVertex>& dst, const std::vector<OutlineVertex>& src, int count)
{
    if (count <= 0) {
        count = 0;
        for (std::size_t i = 0; i < src.size() && src[i].x == kOutlineMarkerX;
             i = std::size_t(std::max<int32_t>(src[i].y, int32_t(i + 1))))
            ++count;
    }
    dst.reserve(dst.size() + src.size() * 2 / 3);
    std::size_t m = 0;
    for (int c = 0; c < count && m < src.size(); ++c) {
        const std::size_t next = std::size_t(std::max<int32_t>(src[m].y, int32_t(m + 1)));
        const int first = int(m + 1), last = int(std::min(next, src.size())) - 1;
        if (last > first) {
            const std::size_t marker = dst.size();
            dst.push_back({kOutlineMarkerX, 0, kOutlineMarkerFlags});
            simplifyOutlineSpan(dst, src, first, last);
            dst.push_back(src[std::size_t(last)]);
            dst[marker].y = int32_t(dst.size());
        }
        m = next;
    }
    return count;
}

} // namespace Veltrin::DataStorage
