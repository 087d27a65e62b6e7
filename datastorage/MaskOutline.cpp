#include "datastorage/MaskOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <emmintrin.h>
#include <stdexcept>

namespace Veltrin::DataStorage {

namespace {

constexpr uint32_t kUsed = 1u << 30;

// Where the edges' endpoints (edge * 2 + end) meet. meet[id] is the other
// endpoint at id's point when two meet there, kAlone when none does, or
// kGroup | g when more do: groups[g...] lists the point's endpoints in
// increasing order, ended by kAlone.
constexpr uint32_t kAlone = 0xFFFFFFFFu;
constexpr uint32_t kGroup = 0x80000000u;
constexpr uint32_t kPending = 0xFFFFFFFEu;        // an endpoint of an edge not emitted yet
constexpr std::size_t kMaxEdges = kGroup / 2 - 4; // endpoint ids stay below kGroup

struct Joints {
    std::vector<uint32_t> meet;
    std::vector<uint32_t> groups;

    void pair(uint32_t a, uint32_t b)
    {
        meet[a] = b;
        meet[b] = a;
    }
    // A group whose endpoints are all known: sorted and made the joint of each.
    void close(uint32_t g)
    {
        uint32_t* first = groups.data() + g;
        uint32_t* last = first;
        while (*last != kAlone)
            ++last;
        std::sort(first, last);
        for (; first != last; ++first)
            meet[*first] = kGroup | g;
    }
    // The first endpoint of an edge opened earlier is now known: it joins
    // what was noted for it (an endpoint, or the pending place of a group).
    void resolve(uint32_t join, uint32_t id)
    {
        if (!(join & kGroup)) {
            pair(join, id);
            return;
        }
        const uint32_t g = join & ~kGroup;
        uint32_t* p = groups.data() + g;
        while (*p != kPending)
            ++p;
        *p = id;
        close(g);
    }
};

void checkEdgeCount(std::size_t edges)
{
    if (edges > kMaxEdges)
        throw std::length_error("outline: too many edges");
}

// Inside runs of one row as [x0, x1), [x2, x3) ... within W.
using Runs = std::vector<int>;

struct Column {
    int start = -1; // open vertical edge's start y, -1 none
    // With joints: what the open edge's first endpoint joins, and the line
    // and endpoints of the last end at this x (a second end on the same line
    // is the same point, where four endpoints meet).
    uint32_t startJoin = 0;
    int lastLine = INT32_MIN;
    uint32_t lastH = 0, lastV = 0;
};

struct Builder {
    IRect clip; // L, T, R, B
    IRect W;
    std::vector<Column> columns;
    std::vector<OutlineEdge>& edges;
    // Noted while the edges are emitted; only where no edge is clipped (the
    // whole channel), so that every end call emits the edges it stands for.
    Joints* joints;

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
    // A horizontal edge's end (endpoint h with joints) at (x, c): closes the
    // vertical edge open at x, or opens one.
    void end(int x, int c, uint32_t flags, uint32_t h)
    {
        Column& col = columns[std::size_t(x - W.left)];
        if (col.start < 0) {
            col.start = c;
            if (joints)
                join(col, c, h, kPending);
            return;
        }
        const uint32_t v = 2 * uint32_t(edges.size()) + 1;
        emitVertical(x, col.start, c, flags | (col.start == c ? 2u : 0u));
        col.start = -1;
        if (joints) {
            joints->resolve(col.startJoin, v - 1);
            if (col.lastLine == c && col.lastV == kPending)
                col.lastV = v - 1; // the edge just closed opened at this point
            join(col, c, h, v);
        }
    }
    // Endpoints h and v (kPending for the vertical edge opened here) meet.
    void join(Column& col, int c, uint32_t h, uint32_t v)
    {
        if (col.lastLine == c) {
            const uint32_t g = uint32_t(joints->groups.size());
            joints->groups.insert(joints->groups.end(), {col.lastH, col.lastV, h, v, kAlone});
            if (v == kPending)
                col.startJoin = kGroup | g;
            else
                joints->close(g);
        } else if (v == kPending) {
            col.startJoin = h;
        } else {
            joints->pair(h, v);
        }
        col.lastLine = c;
        col.lastH = h;
        col.lastV = v;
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
        while (gap + 1 < gaps && gapEnd(gap) <= a)
            ++gap;
        for (std::size_t j = gap; j < gaps && gapStart(j) < b; ++j) {
            const int s = std::max(a, gapStart(j)), e = std::min(b, gapEnd(j));
            if (s < e) {
                // The horizontal edge comes after the vertical ones its ends close.
                uint32_t h = 0;
                if (joints) {
                    const std::size_t id = edges.size() + (columns[std::size_t(s - W.left)].start >= 0) +
                                           (columns[std::size_t(e - W.left)].start >= 0);
                    checkEdgeCount(id + 1);
                    h = 2 * uint32_t(id);
                    if (joints->meet.size() < h + 2)
                        joints->meet.resize(std::max<std::size_t>(h + 2, joints->meet.size() * 2), kAlone);
                }
                end(s, c, d, h);
                end(e, c, d ^ 1u, h + 1);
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

bool samePoint(const OutlineVertex& a, const OutlineVertex& b) { return a.x == b.x && a.y == b.y; }

// The boundary edges of the mask within rect, in the order every caller
// relies on; with joints also where their endpoints meet (rect must then
// cover the channel, so that no edge is clipped).
void traceEdges(const DataChannel& channel, const IRect& rect, uint8_t threshold, std::vector<OutlineEdge>& edges,
                Joints* joints)
{
    edges.clear();
    const IRect clip = rect.isEmpty() ? rect : rect.intersected(channel.rect());
    if (clip.isEmpty() || channel.type() != kTypeU8)
        return;
    if (edges.capacity() < 1024)
        edges.reserve(1024);
    const IRect W{std::max(clip.left - 1, 0), std::max(clip.top - 1, 0), std::min(clip.right + 1, channel.width()),
                  std::min(clip.bottom + 1, channel.height())};
    Builder b{clip, W, std::vector<Column>(std::size_t(W.width() + 1)), edges, joints};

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
    if (joints)
        joints->meet.resize(2 * edges.size(), kAlone);
}

// Joints of any edge list: endpoints bucketed by row, each row ordered by x
// and then by endpoint, so that a point's endpoints lie together in
// increasing order.
Joints sortedJoints(const std::vector<OutlineEdge>& edges)
{
    struct End {
        int x, y;
        uint32_t id;
    };
    int yMin = edges[0].y1, yMax = edges[0].y1;
    for (const OutlineEdge& e : edges) {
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
    Joints joints;
    joints.meet.assign(index.size(), kAlone);
    for (std::size_t k = 0; k < index.size();) {
        std::size_t n = k + 1;
        while (n < index.size() && index[n].x == index[k].x && index[n].y == index[k].y)
            ++n;
        if (n - k == 2) {
            joints.pair(index[k].id, index[k + 1].id);
        } else if (n - k > 2) {
            const uint32_t g = uint32_t(joints.groups.size());
            for (std::size_t i = k; i < n; ++i) {
                joints.groups.push_back(index[i].id);
                joints.meet[index[i].id] = kGroup | g;
            }
            joints.groups.push_back(kAlone);
        }
        k = n;
    }
    return joints;
}

// Walks the edges into contours: each starts at the first edge not yet
// taken and goes on, at every point, through the first endpoint there whose
// edge is not taken.
int walkContours(std::vector<OutlineEdge>& edges, const Joints& joints, std::vector<OutlineVertex>& out)
{
    out.clear();
    if (edges.empty())
        return 0;
    // A vertex per edge, and a marker and a closing vertex per contour.
    const std::size_t want = edges.size() + edges.size() / 8 + 16;
    if (out.capacity() < want)
        out.reserve(want);
    for (OutlineEdge& e : edges)
        e.flags &= ~kUsed;
    const auto unused = [&](uint32_t id) { return !(edges[id >> 1].flags & kUsed); };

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
        uint32_t arrival = uint32_t(2 * e + 1);
        uint32_t lastFlags = edges[e].flags & ~kUsed;
        for (;;) {
            const uint32_t m = joints.meet[arrival];
            uint32_t leave = kAlone;
            if (m < kGroup) {
                if (unused(m))
                    leave = m;
            } else if (m != kAlone) {
                for (const uint32_t* p = joints.groups.data() + (m & ~kGroup); *p != kAlone; ++p)
                    if (unused(*p)) {
                        leave = *p;
                        break;
                    }
            }
            if (leave == kAlone)
                break;
            OutlineEdge& next = edges[leave >> 1];
            next.flags |= kUsed;
            lastFlags = next.flags & ~kUsed;
            out.push_back({cx, cy, lastFlags});
            // Leave through its other end.
            arrival = leave ^ 1u;
            if (arrival & 1u) {
                cx = next.x2;
                cy = next.y2;
            } else {
                cx = next.x1;
                cy = next.y1;
            }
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

} // namespace

void maskOutlineEdges(const DataChannel& channel, const IRect& rect, uint8_t threshold,
                      std::vector<OutlineEdge>& edges)
{
    traceEdges(channel, rect, threshold, edges, nullptr);
}

int linkOutlineEdges(std::vector<OutlineEdge>& edges, std::vector<OutlineVertex>& out)
{
    if (edges.empty()) {
        out.clear();
        return 0;
    }
    checkEdgeCount(edges.size());
    return walkContours(edges, sortedJoints(edges), out);
}

int maskOutlineContours(const DataChannel& channel, uint8_t threshold, std::vector<OutlineEdge>& edges,
                        std::vector<OutlineVertex>& contours)
{
    Joints joints;
    traceEdges(channel, channel.rect(), threshold, edges, &joints);
    return walkContours(edges, joints, contours);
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
