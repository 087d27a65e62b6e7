#pragma once
// How a transformed layer or mask is sampled, and the choice from render flags.

namespace Veltrin::Document {

enum class InterpolationKind : int {
    Nearest = 0,
    Bilinear = 1,
    Bicubic = 2,
};

// Bit 0x001 or 0x400 asks for nearest neighbour, else bit 0x800 for
// bilinear; bicubic otherwise. No other bit is read.
InterpolationKind InterpolationKindForFlags(int renderFlags);

} // namespace Veltrin::Document
