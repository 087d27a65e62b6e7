// An entry point for driving the real process from a stand-in host in tests.
// It exercises the record and the callbacks without any user interface:
//  - every selector adds 1 to the data word and answers result 0;
//  - the data word 0xBAD makes it throw (the process then exits with 15);
//  - Prepare asks for the whole filter rectangle on all planes as output;
//  - Start reports progress 1/2, tests abort (true gives result -128), then 2/2;
//  - Start with the data word 0x4A7 also allocates a master handle of 16
//    bytes, locks it twice, writes into it, unlocks it twice and disposes it.
#include "glue/GlueEntryTable.h"

#include "RPC/RpcLog.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Veltrin::Glue {

constexpr std::intptr_t TestFailData = 0xBAD;
constexpr std::intptr_t TestHandleData = 0x4A7;

namespace {

void exerciseHandles(FilterRecord& r) {
    if (!r.handleProcs) return;
    Handle h = r.handleProcs->newProc(16);
    Ptr first = r.handleProcs->lockProc(h, false);
    Ptr second = r.handleProcs->lockProc(h, false);
    if (first != second) throw std::runtime_error("test entry: a second lock gave another buffer");
    // The master decides the size; write no more than the locked buffer holds.
    const std::int32_t size = r.handleProcs->getSizeProc(h);
    std::memcpy(first, "lumidor-handle!!", std::size_t(std::clamp(size, 0, 16)));
    r.handleProcs->unlockProc(h);
    r.handleProcs->unlockProc(h);
    if (r.handleProcs->getSizeProc(h) != 16) throw std::runtime_error("test entry: handle size changed");
    r.handleProcs->disposeProc(h);
}

}  // namespace

void testEntryPoint(std::int16_t selector, void* block, std::intptr_t* data, std::int16_t* result) {
    RPC::rpc_log("test entry: selector %d data %ld\n", selector, long(*data));
    if (*data == TestFailData) throw std::runtime_error("test entry: failure requested");
    const std::intptr_t in = *data;
    *data = in + 1;
    *result = 0;
    if (selector == filterSelectorAbout) return;
    auto& r = *static_cast<FilterRecord*>(block);
    switch (selector) {
    case filterSelectorPrepare:
        r.maxSpace = 1 << 20;
        r.bufferSpace = 1 << 16;
        r.outRect = r.filterRect;
        if (r.bigDocumentData) r.bigDocumentData->outRect32 = r.bigDocumentData->filterRect32;
        r.outLoPlane = 0;
        r.outHiPlane = std::int16_t(r.planes - 1);
        break;
    case filterSelectorStart:
        r.progressProc(1, 2);
        if (r.abortProc()) {
            *result = -128;
            return;
        }
        r.progressProc(2, 2);
        if (in == TestHandleData) exerciseHandles(r);
        break;
    default:
        break;
    }
}

}  // namespace Veltrin::Glue
