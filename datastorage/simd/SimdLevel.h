#pragma once
// The processor's SIMD level: 0 for none, 1 when SSE2 and SSSE3 are both present.

namespace Veltrin::Simd {

// Probes CPUID: level 1 needs FPU, CMOV, MMX, FXSR, SSE, SSE2 (leaf 1, EDX mask
// 0x07808001) and SSSE3 (leaf 1, ECX bit 9), so no SSSE3 code is reached
// on a processor without it.
int detectLevel();

// The detected level, computed once (thread-safe), or the test override.
int level();

// Test-only: forces the level seen by callers; it can only lower the detected
// level, never raise it. A negative value removes the override.
void setLevelOverride(int level);

// Scoped form of setLevelOverride for tests.
class ScopedLevelOverride {
public:
    explicit ScopedLevelOverride(int level) { setLevelOverride(level); }
    ~ScopedLevelOverride() { setLevelOverride(-1); }
    ScopedLevelOverride(const ScopedLevelOverride&) = delete;
    ScopedLevelOverride& operator=(const ScopedLevelOverride&) = delete;
};

} // namespace Veltrin::Simd
