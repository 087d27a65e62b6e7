#pragma once
// Fixed facts about ICC colour spaces: white and black in the 16-bit working
// encoding, channel counts, and the grid size of precalculated tables.
#include <cstdint>

namespace Veltrin::CMM {

// Writes the given places (up to 4 values each) and returns the channel
// count; 0 (nothing written) for spaces without endpoints.
int ColorSpaceEndpoints(uint32_t signature, uint16_t* white, uint16_t* black);
int ChannelsOfColorSpace(uint32_t signature);
// Grid points of a precalculated table of the space, by the resolution flags
// of the transform, or as its grid-points bits say (kXFormGridPointsMask).
int GridPointsFor(uint32_t signature, uint32_t transformFlags);

} // namespace Veltrin::CMM
