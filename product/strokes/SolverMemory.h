#pragma once
// Memory of the propagation solver that outlives one solve. The weight ring
// of a 24-megapixel level is a few hundred megabytes; taken fresh for every
// solve, each of its pages is faulted in and zeroed again by the system,
// about a tenth of a one-thread solve. The stroke engine keeps one of these
// for as long as its document, so that stroke after stroke reuses the same
// pages, and drops it with the document (or the engine).
#include "product/strokes/LevelWeights.h"

#include <cstddef>

namespace Veltrin {

class SolverMemory {
public:
    SolverMemory() = default;
    SolverMemory(const SolverMemory&) = delete;
    SolverMemory& operator=(const SolverMemory&) = delete;

    // A ring of at least that many tiles: the last one when it is as large,
    // else a new one (the old one given back first). The slots hold what
    // the last solve left there: the solver writes every weight and flag
    // before it reads them.
    const LevelWeights& ring(int tiles);
    void release();
    // Bytes kept between solves.
    std::size_t bytes() const { return ring_.bytes(); }

private:
    LevelWeights ring_;
    int slots_ = 0;
};

} // namespace Veltrin
