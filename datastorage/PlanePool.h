#pragma once
// Named scratch planes kept alive between runs of a computation, one per
// name and sample type. Used by its owner's thread only.
#include "datastorage/PixelPlane.h"

#include <QString>
#include <map>

namespace Veltrin::DataStorage {

class PlanePool {
public:
    // The pool's plane for the name and type, with exactly the channels of the
    // set (of that type). exactSize: resized to size; otherwise grown to at
    // least size. A resize drops the content; channels that stay keep theirs.
    PixelPlane* getPlane(const QString& name, ChannelType type, ISize size, ChannelSet set, bool exactSize);

    std::size_t size() const { return planes_.size(); }
    static QString keyOf(const QString& name, ChannelType type);

private:
    std::map<QString, PixelPlane::ptr_t> planes_;
};

} // namespace Veltrin::DataStorage
