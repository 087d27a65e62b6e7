#pragma once
// Byte gathers from 64-byte tile rows for the nearest-neighbour resampling of
// 8-bit channels: SSSE3 shuffles (ResampleGather_ssse3.cpp, SIMD level 1) and
// AVX-512 VBMI permutes (ResampleGather_avx512.cpp, where the processor and
// system have them). Both write exactly what the plain gather writes.
#include <cstddef>
#include <cstdint>

namespace Veltrin::DataStorage::Detail {

// One shuffle: output group `group` (16 outputs) takes bytes of chunk `chunk`
// (16 bytes) of the row of run `run`; control bytes 0x80 leave an output alone.
struct ShuffleStep {
    alignas(16) uint8_t control[16];
    uint8_t run, chunk, group;
};

// The steps for runs [from[k], to[k]) reading in-tile columns index[i], laid
// out group by group with the same number of steps per group (padded with
// steps that contribute nothing), so that the gather's loops have fixed trip
// counts. Returns that number per group, or -1 when more than maxSteps steps
// would be needed in all. Plain code: callable at any level.
int buildShuffleSteps(ShuffleStep* steps, int maxSteps, const int* from, const int* to, int runs,
                      const uint8_t* index);

// Rows of one destination tile: row outRows[i] of out (rows 64 bytes apart)
// receives the bytes [runStart, runStart + runBytes) gathered from byte offset
// srcOffsets[i] of each run's tile.
struct RowBatch {
    uint8_t outRows[64];
    uint16_t srcOffsets[64];
    int count = 0;
};

void gatherRowsSsse3(uint8_t* out, const RowBatch& rows, const ShuffleStep* steps, int perGroup,
                     const uint8_t* const* tiles, std::size_t runStart, std::size_t runBytes);

// Up to four runs as two two-row permutes: perm[h][i] picks byte i from the
// rows of runs 2h (bit 6 clear) and 2h + 1 (bit 6 set).
struct PermutePlan {
    alignas(64) uint8_t perm[2][64];
    uint64_t store = 0; // outputs written (the runs' columns)
    uint64_t upper = 0; // outputs taken from runs 2 and 3
    int runs = 0;
};

// False when more than four runs are needed.
bool buildPermutePlan(PermutePlan& plan, const int* from, const int* to, int runs, const uint8_t* index);

void gatherRowsVbmi(uint8_t* out, const RowBatch& rows, const PermutePlan& plan, const uint8_t* const* tiles);

// The gather kernels this processor runs: 0 plain, 1 SSSE3, 2 SSSE3 and
// AVX-512 VBMI (with the system saving the wide registers).
int gatherLevel();

// Test-only: caps the level seen by gatherLevel (it can only lower it); the
// cap lasts for the object's lifetime.
class ScopedGatherLevelCap {
public:
    explicit ScopedGatherLevelCap(int level);
    ~ScopedGatherLevelCap();
    ScopedGatherLevelCap(const ScopedGatherLevelCap&) = delete;
    ScopedGatherLevelCap& operator=(const ScopedGatherLevelCap&) = delete;

private:
    int previous_;
};

} // namespace Veltrin::DataStorage::Detail
