/*
 * Publishes the processor factory through one atomic pointer: the release store pairs with the
 * acquire load, and null means none is installed.
 */
#include "datastorage/ColorProcessing.h"

#include <atomic>

namespace Veltrin::CMM {

namespace {

std::atomic<ProcessingFactory>& factorySlot()
{
    static std::atomic<ProcessingFactory> slot{nullptr};
    return slot;
}

} // namespace

void SetProcessingFactory(ProcessingFactory factory) { factorySlot().store(factory, std::memory_order_release); }

ProcessingFactory InstalledProcessingFactory() { return factorySlot().load(std::memory_order_acquire); }

} // namespace Veltrin::CMM
