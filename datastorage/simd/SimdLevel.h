#pragma once
// The processor's SIMD level: 0 for none, 1 when SSE2 and SSSE3 are both
// present, 2 when AVX2 is present too (and the system saves its registers).

namespace Veltrin::Simd {

// Probes CPUID: level 1 needs FPU, CMOV, MMX, FXSR, SSE, SSE2 (leaf 1, EDX mask
// 0x07808001) and SSSE3 (leaf 1, ECX bit 9), so no SSSE3 code is reached
// on a processor without it; level 2 needs AVX2 (leaf 7, EBX bit 5) with
// OSXSAVE and AVX (leaf 1, ECX bits 27, 28) and YMM state enabled in XCR0.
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

// Whether kernel calls whose arrays are all 16-byte aligned write with
// streaming (non-temporal) stores; such a call ends with a store fence.
// Off by default: a kernel's output is a tile that is read again soon.
bool streamingStores();

// Test- and benchmark-only: forces streaming stores on or off for the
// object's lifetime.
class ScopedStreamingStores {
public:
    explicit ScopedStreamingStores(bool on);
    ~ScopedStreamingStores();
    ScopedStreamingStores(const ScopedStreamingStores&) = delete;
    ScopedStreamingStores& operator=(const ScopedStreamingStores&) = delete;

private:
    int previous_;
};

} // namespace Veltrin::Simd
