#pragma once
// Edge-aware propagation of the strokes into the mix map. Pixels under a
// stroke keep a fixed value; every other pixel ends up close to the weighted
// mean of its eight neighbours, the weights falling off across edges of the
// luminance guide. Solved on a pyramid: coarse levels first, each relaxed by
// a fixed number of Gauss-Seidel sweeps, the coarse answer interpolated to
// the next finer level as its start.
//
// Every pass runs tile by tile on the kernel threads. The sweeps give
// exactly the values of one sequential sweep over the tiles in rows (pixels
// in rows inside a tile, updated in place): a row of tiles walks two tiles
// behind the row above, so every tile reads new values above and to its
// left and old ones below and to its right; successive sweeps overlap the
// same way, one row below trailing the last. The threads take the rows'
// next tiles as they become ready, whichever thread did the tiles before.
#include "product/strokes/LevelWeights.h"
#include "product/strokes/SolverMemory.h"

#include "datastorage/DataChannel.h"
#include "datastorage/ProgressData.h"

#include <vector>

namespace Veltrin {

// Turns the stroke map copy into the fixed mask (1 under any stroke, 0
// elsewhere) and seeds the mix map: index 0, 1 and 3 write value0, value1
// and value3; other indices are fixed and keep the mix value.
struct MixmapSeeder {
    DataStorage::DataChannel* strokes = nullptr; // unsigned 8-bit indices in, fixed mask out
    DataStorage::DataChannel* mixMap = nullptr;  // float
    float value0 = 0.0f;
    float value1 = 0.0f;
    float value3 = 1.0f;
};
void seedMixmap(MixmapSeeder& seeder, const IRect& r, DataStorage::BaseProgressData* progress);

constexpr int kSolverSweeps = 13;

struct AnisotropicLevel {
    DataStorage::DataChannel mask;   // unsigned 8-bit: 1 fixed, 0 free
    DataStorage::DataChannel values; // float
    DataStorage::DataChannel guide;  // unsigned 8-bit guide of this level
    LevelWeights weights;            // of the free pixels; empty outside the sweeps
    ISize size() const { return mask.size(); }
};
using AnisotropicPyramid = std::vector<AnisotropicLevel>;

// Level sizes: halved (integer division) while both sides are at least 5.
std::vector<ISize> anisotropicLevelSizes(ISize size);
// Progress steps of one whole solve: 19 passes over the tiles of every
// level, 14 over the coarsest.
int anisotropicStepCount(ISize size);

// Masks and guides of every level; values new (0.0), weights empty.
// valueType must be float (-3): std::invalid_argument otherwise.
AnisotropicPyramid anisotropicBuildPyramid(const DataStorage::DataChannel& guide,
                                           const DataStorage::DataChannel& fixedMask,
                                           DataStorage::ChannelType valueType,
                                           DataStorage::BaseProgressData* progress);
// The weights of the level's free pixels from its guide and mask.
void anisotropicBuildWeights(AnisotropicLevel& level, DataStorage::BaseProgressData* progress);
// Values of levels 1 and up from level 0's.
void anisotropicRestrict(AnisotropicPyramid& levels, DataStorage::BaseProgressData* progress);
// `sweeps` Gauss-Seidel sweeps over the level (weights must be built).
void anisotropicSweeps(AnisotropicLevel& level, int sweeps, DataStorage::BaseProgressData* progress);
// Free pixels of `fine` interpolated from the values of `coarse`.
void anisotropicProlong(const AnisotropicLevel& coarse, AnisotropicLevel& fine,
                        DataStorage::BaseProgressData* progress);
// From the coarsest level to level 0: weights, 13 sweeps, weights freed,
// prolongation; each coarse level is freed once prolonged. The answer is
// level 0's values. The weights' memory comes from `memory` when given
// (kept for the next solve), else it lives for this solve alone.
void anisotropicSolve(AnisotropicPyramid& levels, DataStorage::BaseProgressData* progress,
                      SolverMemory* memory = nullptr);

// The whole solve in place on the seeded mix map; false when cancelled (the
// mix map then stays as seeded).
bool anisotropicBuildPyramidAndSolve(DataStorage::DataChannel& mixMap, const DataStorage::DataChannel& guide,
                                     const DataStorage::DataChannel& fixedMask,
                                     DataStorage::BaseProgressData* progress, SolverMemory* memory = nullptr);

} // namespace Veltrin
