// AVX-512 VBMI permutes for the 8-bit resampling gathers. Built for the
// baseline; only this function is compiled for the wide registers, and it is
// reached only after the run-time check in gatherLevel.
#include "datastorage/ResampleGather.h"

#include "datastorage/simd/SimdLevel.h"

#include <algorithm>
#include <atomic>
#include <cpuinfo.h>
#include <cstring>
#include <immintrin.h>

namespace Veltrin::DataStorage::Detail {

namespace {
std::atomic<int> levelCap{2};

int detectGatherLevel()
{
    if (Simd::detectLevel() < 1)
        return 0;
    // cpuinfo also checks that the system saves the AVX-512 registers.
    if (cpuinfo_initialize() && cpuinfo_has_x86_avx512f() && cpuinfo_has_x86_avx512bw() &&
        cpuinfo_has_x86_avx512vbmi())
        return 2;
    return 1;
}
} // namespace

int gatherLevel()
{
    static const int detected = detectGatherLevel();
    int l = std::min(detected, levelCap.load(std::memory_order_relaxed));
    return Simd::level() < 1 ? 0 : l;
}

ScopedGatherLevelCap::ScopedGatherLevelCap(int level) : previous_(levelCap.exchange(level)) {}
ScopedGatherLevelCap::~ScopedGatherLevelCap() { levelCap.store(previous_); }

bool buildPermutePlan(PermutePlan& plan, const int* from, const int* to, int runs, const uint8_t* index)
{
    if (runs < 1 || runs > 4)
        return false;
    std::memset(plan.perm, 0, sizeof plan.perm);
    plan.store = plan.upper = 0;
    plan.runs = runs;
    for (int k = 0; k < runs; ++k)
        for (int i = from[k]; i < to[k]; ++i) {
            plan.perm[k >> 1][i] = uint8_t(index[i] | (k & 1) << 6);
            plan.store |= uint64_t(1) << i;
            if (k >= 2)
                plan.upper |= uint64_t(1) << i;
        }
    return true;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void
gatherRowsVbmi(uint8_t* out, const RowBatch& rows, const PermutePlan& plan, const uint8_t* const* tiles)
{
    const __m512i perm0 = _mm512_load_si512(plan.perm[0]);
    const __m512i perm1 = _mm512_load_si512(plan.perm[1]);
    const __mmask64 store = plan.store, upper = plan.upper;
    const uint8_t* t0 = tiles[0];
    const uint8_t* t1 = tiles[plan.runs > 1 ? 1 : 0];
    const uint8_t* t2 = tiles[plan.runs > 2 ? 2 : 0];
    const uint8_t* t3 = tiles[plan.runs > 3 ? 3 : plan.runs > 2 ? 2 : 0];
    // Masked stores: the bytes outside the runs keep their values (and may
    // lie past the tile row when the plan starts inside it).
    if (plan.runs <= 2) {
        for (int i = 0; i < rows.count; ++i) {
            const std::size_t o = rows.srcOffsets[i];
            const __m512i a = _mm512_loadu_si512(t0 + o), b = _mm512_loadu_si512(t1 + o);
            _mm512_mask_storeu_epi8(out + std::size_t(rows.outRows[i]) * 64, store,
                                    _mm512_permutex2var_epi8(a, perm0, b));
        }
        return;
    }
    for (int i = 0; i < rows.count; ++i) {
        const std::size_t o = rows.srcOffsets[i];
        const __m512i a = _mm512_loadu_si512(t0 + o), b = _mm512_loadu_si512(t1 + o);
        const __m512i c = _mm512_loadu_si512(t2 + o), d = _mm512_loadu_si512(t3 + o);
        const __m512i lo = _mm512_permutex2var_epi8(a, perm0, b);
        const __m512i hi = _mm512_permutex2var_epi8(c, perm1, d);
        _mm512_mask_storeu_epi8(out + std::size_t(rows.outRows[i]) * 64, store, _mm512_mask_mov_epi8(lo, upper, hi));
    }
}

} // namespace Veltrin::DataStorage::Detail
