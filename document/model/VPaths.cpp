/*
 * Folds an ordered list of member paths into one combined QPainterPath, cached in a pool under the
 * set's name. A cached result stays valid while the members' content tags match the stored ones in
 * number and order. CombinedPath refreshes that entry before handing it out, and BoundingRect
 * falls back on it when plain member bounds are not enough. Translate relies on the members taking
 * new tags, which makes the next refresh rebuild.
 */
#include "document/model/VPaths.h"

#include "datastorage/Region.h"

#include <cmath>

namespace Veltrin::DataStorage {

Private::sPathsCache* GetPathsCache(PlanePool& pool, const VPaths& paths)
{
    return pool.GetObject<Private::sPathsCache>(QStringLiteral("Paths_%1").arg(paths.name()), true);
}

void VPaths::RefreshCombinedPath(PlanePool& pool) const
{
    Private::sPathsCache* cache = GetPathsCache(pool, *this);
    bool current = cache->memberTags.size() == size();
    for (std::size_t i = 0; current && i < size(); ++i)
        current = cache->memberTags[i] == (*this)[i]->contentTag();
    if (current)
        return;

    cache->memberTags.resize(size());
    QPainterPath acc;
    for (std::size_t i = 0; i < size(); ++i) {
        const VPath& member = *(*this)[i];
        cache->memberTags[i] = member.contentTag();
        const QPainterPath& q = member.PainterPath(pool);
        if (member.isEmpty())
            continue;
        // Nothing accumulated yet: this member supplies the outline and the fill rule, and its own
        // operation is not looked at.
        if (acc.isEmpty()) {
            acc.setFillRule(q.fillRule());
            acc.addPath(q);
        } else if (member.operation() == VPath::Subtract) {
            if (acc.fillRule() == Qt::WindingFill && q.fillRule() == Qt::WindingFill &&
                acc.controlPointRect().intersects(q.controlPointRect()) && acc.contains(q))
                acc.addPath(q);
            else
                acc = acc.subtracted(q);
        } else if (member.operation() == VPath::Intersect) {
            acc = acc.intersected(q);
        } else if (q.fillRule() == Qt::WindingFill && acc.fillRule() == Qt::WindingFill) {
            acc.addPath(q);
        } else if (acc.controlPointRect().intersects(q.controlPointRect()) && acc.intersects(q)) {
            // With an even-odd rule involved, overlapping parts that are merely appended could
            // cancel into a hole, so intersecting shapes need a real union.
            acc = acc.united(q);
        } else {
            acc.addPath(q);
        }
    }
    cache->path = acc;
}

const QPainterPath& VPaths::CombinedPath(PlanePool& pool) const
{
    RefreshCombinedPath(pool);
    return GetPathsCache(pool, *this)->path;
}

DRect VPaths::BoundingRect(PlanePool& pool) const
{
    if (empty())
        return {};
    if (size() == 1)
        return front()->Bounds();
    DRegion region(front()->Bounds());
    for (std::size_t i = 1; i < size(); ++i) {
        const VPath& member = *(*this)[i];
        const DRect b = member.Bounds();
        // A subtraction or intersection can shrink the shape, so a union of member bounds would be
        // too large; the combined path is measured instead.
        if (member.operation() == VPath::Subtract || member.operation() == VPath::Intersect) {
            const QRectF r = CombinedPath(pool).boundingRect();
            return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()};
        }
        region.add(b);
    }
    return region.bounds();
}

void VPaths::Translate(double dx, double dy)
{
    if (std::fabs(dx) <= kPathEps && std::fabs(dy) <= kPathEps)
        return;
    for (VPathPtr& member : *this) {
        if (!member)
            continue;
        // VPath::Translate needs an unshared path. A copy made here keeps the old tag but not as
        // fresh, so moving it takes a new one.
        member.Detach();
        if (member->isEmpty())
            continue;
        member->Translate(dx, dy);
    }
}

} // namespace Veltrin::DataStorage
