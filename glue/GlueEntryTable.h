#pragma once
// The entry points that M2S_Init selects by index.
#include <cstdint>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

constexpr std::int32_t ProductEntryIndex = 0;
constexpr std::int32_t MissingEntryIndex = 1;
// Test entry, offered only when LUMIDOR_TEST=1 is in the environment.
constexpr std::int32_t TestEntryIndex = 2;

// The product's filter entry point; until the product registers one, every
// selector is answered with result 0.
void setProductEntryPoint(EntryPoint entry);

// Makes the entry of that index active; false for an index that is not defined.
bool selectEntryPoint(std::int32_t index);
std::int32_t selectedEntryIndex();
EntryPoint activeEntryPoint();

// Whether the test entry may be selected in this process.
bool testEntryAvailable();
void testEntryPoint(std::int16_t selector, void* block, std::intptr_t* data, std::int16_t* result);

} // namespace Veltrin::Glue
