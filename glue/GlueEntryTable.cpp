/*
 * Keeps one process-wide record of the registered product function and the entry chosen by index.
 * Selecting the product index stores a forwarding function, not the registered one, so
 * registration and selection may come in either order.
 */
#include "glue/GlueEntryTable.h"

#include "RPC/RpcLog.h"

#include <cstdlib>
#include <cstring>

namespace Veltrin::Glue {
namespace {

struct EntryState {
    EntryPoint product = nullptr;
    EntryPoint active = nullptr;
    std::int32_t index = -1;
};

// A function-local static is built on first use, so a call from another file's static initializer
// still finds it constructed.
EntryState& entries()
{
    static EntryState s;
    return s;
}

// Answers every selector with success while no product entry is registered.
void placeholderProductEntry(std::int16_t selector, void*, std::intptr_t*, std::int16_t* result)
{
    RPC::rpc_log("product entry point not registered, selector %d\n", selector);
    if (result)
        *result = 0;
}

void productEntry(std::int16_t selector, void* block, std::intptr_t* data, std::int16_t* result)
{
    // Looked up on each call, so a product registered after selection takes effect at the next
    // selector.
    const EntryPoint p = entries().product ? entries().product : placeholderProductEntry;
    p(selector, block, data, result);
}

// This product has no second entry point; reaching it is a fault of the master.
void missingEntry(std::int16_t, void*, std::intptr_t*, std::int16_t*)
{
    RPC::rpc_log_always("Error at this point: %s, %d", "glue/GlueEntryTable", __LINE__);
    RPC::terminate_process(15);
}

} // namespace

void setProductEntryPoint(EntryPoint entry) { entries().product = entry; }

bool testEntryAvailable()
{
    // Only the exact text "1" counts; an unset variable or "01" gives false.
    const char* v = std::getenv("LUMIDOR_TEST");
    return v && std::strcmp(v, "1") == 0;
}

bool selectEntryPoint(std::int32_t index)
{
    EntryPoint e = nullptr;
    switch (index) {
    case ProductEntryIndex: e = productEntry; break;
    case MissingEntryIndex: e = missingEntry; break;
    case TestEntryIndex: e = testEntryAvailable() ? testEntryPoint : nullptr; break;
    default: break;
    }
    // A refused index leaves the earlier selection untouched; before the first success the index
    // is -1 and the active entry null.
    if (!e)
        return false;
    entries().active = e;
    entries().index = index;
    return true;
}

std::int32_t selectedEntryIndex() { return entries().index; }
EntryPoint activeEntryPoint() { return entries().active; }

} // namespace Veltrin::Glue
