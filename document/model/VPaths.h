#pragma once
// An ordered set of shared paths that together describe one shape: the first
// non-empty path starts it and each further path unites with, subtracts from
// or intersects it.
#include "document/model/VPath.h"

#include <QString>

#include <vector>

namespace Veltrin::DataStorage {

namespace Private {

// The combined QPainterPath of a set, kept in a pool under "Paths_<name>".
class sPathsCache : public RefCounted<MultiThreadedLocks> {
public:
    std::vector<int32_t> memberTags; // the member tags the path was built from
    QPainterPath path;
};

} // namespace Private

using VPathPtr = SharedPtr<VPath, CloneViaCopyConstructor<VPath>>;

class VPaths : public RefCounted<MultiThreadedLocks>, public Tagged, public std::vector<VPathPtr> {
public:
    explicit VPaths(QString name = {}) : name_(std::move(name)) {}
    // Shares the members and the name.
    VPaths(const VPaths& other)
        : RefCounted<MultiThreadedLocks>(), Tagged(), std::vector<VPathPtr>(other), name_(other.name_)
    {}
    VPaths& operator=(const VPaths&) = delete;
    ~VPaths() override = default;

    const QString& name() const { return name_; }

    // The combined shape of the members, rebuilt in the pool when a member
    // tag or the member count changed.
    const QPainterPath& CombinedPath(PlanePool& pool) const;
    void RefreshCombinedPath(PlanePool& pool) const;
    // x1, y1, x2, y2 of the shape; all zero without non-empty members.
    DRect BoundingRect(PlanePool& pool) const;
    // Moves every member by the offset (nothing within eps); members shared
    // with other sets are copied first. The set itself must not be shared.
    void Translate(double dx, double dy);

private:
    QString name_;
};

// The set's cache entry "Paths_<name>", created empty when missing.
Private::sPathsCache* GetPathsCache(PlanePool& pool, const VPaths& paths);

} // namespace Veltrin::DataStorage
