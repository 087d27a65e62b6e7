#pragma once
// A block of address space held aside while a run computes. Code that
// catches memory running out gives it back before it logs and reports the
// failure, so those steps have room even where the run took every byte the
// process may map. Failures a computation handles itself (a smaller buffer,
// fewer threads) leave it alone: it is never room for the run to go on with.
#include <cstddef>

namespace Veltrin::Platform {

// Maps the reserve when it is not held; a reserve that cannot be mapped now
// is left out. Thread-safe.
void armMemoryReserve(std::size_t bytes = std::size_t(32) << 20);
// Gives the reserve back (nothing when it is not held). Thread-safe, never throws.
void releaseMemoryReserve() noexcept;
bool memoryReserveHeld() noexcept;

// Whether a mapping of this many bytes could be made now: false when an
// address-space limit leaves less room. Nothing is mapped to find out.
bool addressSpaceFree(std::size_t bytes) noexcept;

} // namespace Veltrin::Platform
