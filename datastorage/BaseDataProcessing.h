#pragma once
// The per-element operation that the tile drivers run over channels: one
// output, one to five inputs, each of a fixed sample type. Processors never
// walk images; a driver hands them blocks inside one tile of every argument
// (rows 64 elements apart) and lets them classify uniform tiles first.

#include "datastorage/RefCounted.h"
#include "datastorage/Geometry.h"
#include "datastorage/simd/TileBlock.h"

namespace Veltrin::DataStorage {

class BaseDataProcessing : public Veltrin::RefCounted<Veltrin::MultiThreadedLocks> {
public:
    ~BaseDataProcessing() override = default;

    // Stores p unchanged; a family may derive its own fields from it.
    virtual void SetParameter(float p) { parameter = p; }
    // Sample-type code of argument i (0 the output, 1..n the inputs); 0 for
    // every other index.
    virtual int ArgumentType(unsigned i) const = 0;
    // True: the driver classifies every piece, not only those with a uniform
    // input tile.
    virtual bool AlwaysClassify() const { return false; }

    // Classification of a piece from the uniform values of its input tiles
    // (null where a tile is not uniform): -2 leave, -1 one value, 0 compute,
    // k (1..n) take input k. The defaults answer -1 when every input is
    // uniform.
    virtual int Classify(const void* p1);
    virtual int Classify(const void* p1, const void* p2);
    virtual int Classify(const void* p1, const void* p2, const void* p3);
    virtual int Classify(const void* p1, const void* p2, const void* p3, const void* p4);
    virtual int Classify(const void* p1, const void* p2, const void* p3, const void* p4, const void* p5);

    // Writes the width x height block of out from the inputs' blocks; rows
    // lie 64 elements apart in every array. {64 * h, 1} is a full-width
    // block of h rows; {1, 1} with out at a scratch element is one value.
    virtual void Process(void* out, const void* in1, const ISize& size, int tile);
    virtual void Process(void* out, const void* in1, const void* in2, const ISize& size, int tile);
    virtual void Process(void* out, const void* in1, const void* in2, const void* in3, const ISize& size, int tile);
    virtual void Process(void* out, const void* in1, const void* in2, const void* in3, const void* in4,
                         const ISize& size, int tile);
    virtual void Process(void* out, const void* in1, const void* in2, const void* in3, const void* in4,
                         const void* in5, const ISize& size, int tile);

    // How many whole tiles ProcessTiles takes in one call to walk them
    // together (a core reads several streams faster than one); 1: it has no
    // such entry and the driver calls Process once per tile.
    virtual int TileBatch() const { return 1; }
    // Whether a whole tile some of whose inputs are uniform (uniform[i] its
    // value, null where input i varies) joins the batches, and as which kind
    // of block (above 0); 0: it goes the usual way, Classify then Process.
    // Asked only where TileBatch() is above 1.
    virtual int TileBatchKind(const void* const* /*uniform*/) { return 0; }
    // Writes each block's whole tile from its `inputs` inputs; the same
    // results as Process on each block ({4096, 1}) in turn, which is what the
    // default does.
    virtual void ProcessTiles(const TileBlock* blocks, int count, int inputs);

    float parameter = 0.0f;
    bool inverted = false;
};

using DataProcessingRef = Veltrin::RefPtr<BaseDataProcessing>;

// The block kernel of a family takes a block when it is wider than one
// element, its width is a multiple of 16 and the processor has SIMD.
bool useBlockKernel(const ISize& size);

} // namespace Veltrin::DataStorage
