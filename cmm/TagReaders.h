#pragma once
// Readers of ICC tag data: the tag signature selects the reader (and the kind
// of object stored), the type signature inside the data selects the decoding.
#include "cmm/Profile.h"

#include <QtGlobal>

#include <optional>

class QDataStream;

namespace Veltrin::CMM {

struct sTagReadContext {
    cProfile* profile = nullptr;
    QDataStream* stream = nullptr;
    uint32_t signature = 0;
    uint32_t offset = 0; // base of the offsets inside lutAtoB / lutBtoA tags
    uint32_t size = 0;   // from the tag table
};

using TagReadFunction = std::optional<cTagObject> (*)(sTagReadContext&);

struct sTagHandler {
    const char* name;
    TagReadFunction read;
};

const sTagHandler& SelectTagHandler(uint32_t signature);

// The type signature and four reserved bytes.
bool ReadTagBase(sTagReadContext& ctx, uint32_t& type);
// A 'curv' or 'para' curve into an existing record.
bool ReadCurve(sTagReadContext& ctx, sToneCurve& curve);

std::optional<cTagObject> ReadTextTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadXYZTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadMatrixTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadCurveTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadChromaticityTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadDateTimeTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadUnknownTag(sTagReadContext& ctx);
std::optional<cTagObject> ReadLutTag(sTagReadContext& ctx);

// Bytes left in the stream's device from its current position.
int64_t RemainingBytes(const QDataStream& stream);
// Logs a critical "lib.cmm" message and marks the stream corrupt.
void FailRead(QDataStream& stream, const char* format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);

} // namespace Veltrin::CMM
