#include "document/LayerCombiner.h"

namespace Veltrin::Document {

LayerCombiner::LayerCombiner() { setObjectName(QStringLiteral("LayerCombiner")); }

LayerCombinerFilter::LayerCombinerFilter(const LayerCombinerFilter& other)
    : QObject(other.parent()), RefCounted<MultiThreadedLocks>()
{
    setObjectName(other.objectName());
}

} // namespace Veltrin::Document
