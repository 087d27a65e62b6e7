#include "glue/ParameterRecord.h"

#include "filters/common/ProductModes.h"

#include <cstring>

namespace Veltrin::Glue {
namespace {

// In place, from the block's bytes: no copy reads a stray flag byte as a bool.
template <class Record>
void sanitizeInPlace(Record& block)
{
    auto* raw = reinterpret_cast<unsigned char*>(&block);
    recordToBytes(sanitized(Filters::recordFromBytes<Record>(raw, sizeof(Record))), raw);
}

template <class... Blocks>
void sanitizeBlocks(Blocks&... blocks)
{
    (sanitizeInPlace(blocks), ...);
}

} // namespace

void sanitizeHostRecord(ParameterRecord& r)
{
#define LUMIDOR_SANITIZE(number, Key, Filter, blocks, ...) sanitizeBlocks(LUMIDOR_MODE_BLOCKS(r, blocks));
    LUMIDOR_PRODUCT_MODES(LUMIDOR_SANITIZE)
#undef LUMIDOR_SANITIZE
    std::memset(r.zero1, 0, sizeof r.zero1);
    std::memset(r.zero2, 0, sizeof r.zero2);
}

} // namespace Veltrin::Glue
