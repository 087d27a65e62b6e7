#pragma once
// One whole 64 x 64 tile of a processor's output and of each of its inputs,
// as a driver hands a run of them to BaseDataProcessing::ProcessTiles.

namespace Veltrin::DataStorage {

// Only the processor's count of inputs is set (no initializers: a driver
// fills a run of them per call).
struct TileBlock {
    void* out;
    // The inputs' elements. out may be one of this block's inputs, never
    // another block's.
    const void* in[5];
    // Where each input's stream goes on after this block, for a prefetch
    // only: the input of the tile after it in the run, or in[i] itself.
    const void* next[5];
    // The same for the output: the output of the tile after it, or out.
    const void* nextOut;
    // Tile records that a later call will pin, to be fetched while this
    // block streams (hints only; null where there is none): one per input,
    // then the output's at index inputs.
    const void* records[6];
    int tile;
    // 0: every input varies in this tile; else what the processor's
    // TileBatchKind answered for its uniform inputs. One call's blocks all
    // have the same kind.
    int kind;
    // Whether the output may be written with streaming stores: the driver's
    // whole walk moves far more than the caches hold, so the output leaves
    // them before it is read again. The same for one call's blocks.
    bool streaming;
};

} // namespace Veltrin::DataStorage
