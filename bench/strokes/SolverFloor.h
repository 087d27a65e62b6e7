#pragma once
// What the solver's fixed work costs at best on this machine, each part
// alone: the sweep kernel on one tile that stays in cache, the weights'
// stream of a whole level read once per sweep, and the weights of eight
// pixels. Prints per-pixel figures and what they add up to for a
// width x height level 0; returns 1 when the processor lacks AVX2.
namespace StrokeBench {

int runSolverFloor(int width, int height);

} // namespace StrokeBench
