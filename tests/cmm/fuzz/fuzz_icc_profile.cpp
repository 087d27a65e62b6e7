// Fuzzes the ICC reader on memory blocks: any bytes must load or be refused
// cleanly, without crashing or allocating far beyond the input, and what
// loads must hold together. Only the reading: fuzz_icc_transform puts the
// profiles into transforms, whose construction costs far more per input.
#include "cmm/LookupTable.h"
#include "cmm/Profile.h"
#include "cmm/ToneCurve.h"

#include "QuietEngineLog.h"

#include <cstdint>
#include <variant>

using namespace Veltrin::CMM;

namespace {

void Check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

void CheckCurve(const sToneCurve& c)
{
    if (!c.table.empty())
        (void)EvalCurve(c, 0x8000);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietEngineLog();
    cProfile profile;
    if (!profile.LoadMemory(data, size))
        return 0;
    (void)profile.DisplayName();
    // Tags may share their bytes, but what a loaded profile keeps stays
    // within the reader's budget of reads per byte of input.
    size_t kept = 0;
    for (const auto& [sig, tag] : profile.tags) {
        if (const sToneCurve* c = std::get_if<sToneCurve>(&tag))
            CheckCurve(*c);
        if (const cLUT* lut = std::get_if<cLUT>(&tag)) {
            Check(lut->inputChannels <= cLUT::kMaxChannels && lut->outputChannels <= cLUT::kMaxChannels);
            if (lut->flags & cLUT::kLutGrid)
                Check(lut->table.size() ==
                      cLUT::GridSize(lut->grid.samples, lut->inputChannels, lut->outputChannels));
            for (int i = 0; i < lut->inputChannels; ++i)
                CheckCurve(lut->inputCurves[size_t(i)]);
        }
        if (const sUnknownTag* raw = std::get_if<sUnknownTag>(&tag)) {
            Check(raw->data.size() <= size);
            kept += raw->data.size();
        }
    }
    Check(kept <= 16 * size);
    return 0;
}
