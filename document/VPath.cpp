#include "document/VPath.h"

#include <algorithm>
#include <cmath>

namespace Veltrin::DataStorage {

namespace {

constexpr double kPathEps = double(1e-6f);

DPoint at(const std::vector<VPathNode>& n, std::size_t i) { return {n[i].x, n[i].y}; }

bool nearlyEqual(DPoint a, DPoint b) { return std::fabs(a.x - b.x) <= kPathEps && std::fabs(a.y - b.y) <= kPathEps; }

DPoint lerp(DPoint a, DPoint b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

DPoint cubicAt(DPoint p0, DPoint c1, DPoint c2, DPoint p3, double t)
{
    const DPoint a = lerp(p0, c1, t), b = lerp(c1, c2, t), c = lerp(c2, p3, t);
    const DPoint d = lerp(a, b, t), e = lerp(b, c, t);
    return lerp(d, e, t);
}

void extend(DRect& box, DPoint p)
{
    box.left = std::min(box.left, p.x);
    box.top = std::min(box.top, p.y);
    box.right = std::max(box.right, p.x);
    box.bottom = std::max(box.bottom, p.y);
}

// Roots in [0, 1] of the derivative of one coordinate of the cubic.
int derivativeRoots(double p0, double c1, double c2, double p3, double roots[2])
{
    const double a = 3 * (-p0 + 3 * c1 - 3 * c2 + p3);
    const double b = 6 * (p0 - 2 * c1 + c2);
    const double c = 3 * (c1 - p0);
    int n = 0;
    if (std::fabs(a) <= kPathEps) {
        if (std::fabs(b) > kPathEps)
            roots[n++] = -c / b;
    } else {
        const double disc = b * b - 4 * a * c;
        if (disc >= 0) {
            const double s = std::sqrt(disc);
            roots[n++] = (-b + s) / (2 * a);
            roots[n++] = (-b - s) / (2 * a);
        }
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (roots[i] >= 0 && roots[i] <= 1)
            roots[kept++] = roots[i];
    return kept;
}

} // namespace

int32_t VPath::NextContentTag()
{
    static std::atomic<int32_t> counter{0};
    int32_t t;
    do
        t = counter.fetch_add(1, std::memory_order_relaxed) + 1;
    while (t == 0);
    return t;
}

VPath::VPath(std::vector<VPathNode> nodes, bool windingFill, int32_t operation)
    : operation_(operation), tag_(NextContentTag()), nodes_(std::move(nodes))
{
    if (windingFill)
        flags_.fetch_or(WindingFill, std::memory_order_relaxed);
}

VPath::VPath(const VPath& other)
    : RefCounted<MultiThreadedLocks>(), Tagged(), extraData(other.extraData), extraWord(other.extraWord),
      operation_(other.operation_), flags_(other.flags()), tag_(other.tag_), nodes_(other.nodes_)
{
    std::lock_guard<std::mutex> lock(other.boundsMutex_);
    bounds_ = other.bounds_;
}

VPath* VPath::FromPainterPath(const QPainterPath& path, int32_t operation)
{
    std::vector<VPathNode> nodes;
    nodes.reserve(std::size_t(path.elementCount()));
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        nodes.push_back({e.x, e.y, int32_t(e.type)});
    }
    return new VPath(std::move(nodes), path.fillRule() == Qt::WindingFill, operation);
}

DRect VPath::Bounds() const
{
    std::lock_guard<std::mutex> lock(boundsMutex_);
    if (!(flags() & BoundsDirty))
        return bounds_;
    DRect box;
    if (!nodes_.empty()) {
        const DPoint first = at(nodes_, 0);
        box = {first.x, first.y, first.x, first.y};
        for (std::size_t i = 1; i < nodes_.size(); ++i) {
            const int k = nodes_[i].kind;
            if (k == 0 || k == 1) {
                extend(box, at(nodes_, i));
            } else if (k == 2 && i + 2 < nodes_.size()) {
                const DPoint p0 = at(nodes_, i - 1), c1 = at(nodes_, i), c2 = at(nodes_, i + 1),
                             p3 = at(nodes_, i + 2);
                if (nearlyEqual(p0, c1) && nearlyEqual(c2, p3)) {
                    extend(box, p3);
                } else {
                    const DRect c = CubicBounds(p0, c1, c2, p3);
                    extend(box, {c.left, c.top});
                    extend(box, {c.left + c.right, c.top + c.bottom});
                }
                i += 2;
            }
        }
        if (box.left == box.right)
            box.right = std::nextafter(box.right, HUGE_VAL);
        if (box.top == box.bottom)
            box.bottom = std::nextafter(box.bottom, HUGE_VAL);
        const double w = box.right - box.left, h = box.bottom - box.top;
        if (h > kPathEps && std::fabs(w) <= kPathEps)
            box.right = box.left + kPathEps;
        if (std::fabs(h) <= kPathEps && w > kPathEps)
            box.bottom = box.top + kPathEps;
    }
    bounds_ = box;
    flags_.fetch_and(uint8_t(~BoundsDirty), std::memory_order_relaxed);
    return bounds_;
}

DRect CubicBounds(DPoint p0, DPoint c1, DPoint c2, DPoint p3)
{
    DRect box{p0.x, p0.y, p0.x, p0.y};
    extend(box, p3);
    double roots[2];
    for (int axis = 0; axis < 2; ++axis) {
        const int n = axis == 0 ? derivativeRoots(p0.x, c1.x, c2.x, p3.x, roots)
                                : derivativeRoots(p0.y, c1.y, c2.y, p3.y, roots);
        for (int i = 0; i < n; ++i)
            extend(box, cubicAt(p0, c1, c2, p3, roots[i]));
    }
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

Private::sPathCache* GetPathCache(PlanePool& pool, const VPath& path)
{
    const QString name = QStringLiteral("Path_%1").arg(qlonglong(path.contentTag()), 0, 16, QLatin1Char(' '));
    return pool.GetObject<Private::sPathCache>(name, true);
}

const QPainterPath& VPath::PainterPath(PlanePool& pool) const
{
    Private::sPathCache* cache = GetPathCache(pool, *this);
    if (cache->stamp == tag_)
        return cache->path;
    flags_.fetch_and(uint8_t(~TagFresh), std::memory_order_relaxed);
    cache->stamp = tag_;
    QPainterPath p;
    p.setFillRule(windingFill() ? Qt::WindingFill : Qt::OddEvenFill);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const VPathNode& n = nodes_[i];
        if (n.kind == 0) {
            p.moveTo(n.x, n.y);
        } else if (n.kind == 1) {
            p.lineTo(n.x, n.y);
        } else if (n.kind == 2 && i + 2 < nodes_.size()) {
            p.cubicTo(n.x, n.y, nodes_[i + 1].x, nodes_[i + 1].y, nodes_[i + 2].x, nodes_[i + 2].y);
            i += 2;
        }
    }
    cache->path = p;
    return cache->path;
}

} // namespace Veltrin::DataStorage
