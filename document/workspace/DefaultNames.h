#pragma once
// The names new layers, groups and selections get: their kind's word and the
// number after the largest one that names of that kind already end in (a
// trailing " copy ..." left out).
#include "document/model/DocumentData.h"

#include <QString>

namespace Veltrin::Document {

// "Layer n" (layer) or "Group n".
QString DefaultLayerName(const DocumentData* doc, bool layer);
// "Selection n".
QString DefaultSelectionName(const DocumentData* doc);

} // namespace Veltrin::Document
