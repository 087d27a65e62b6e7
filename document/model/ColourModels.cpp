/*
 * Maps colour channel sets to model codes and back; the switch and the table hold the same pairs
 * and must change together.
 */
#include "document/model/ColourModels.h"

namespace Veltrin::Document {

using namespace DataStorage;

int colourModelOfSet(ChannelSet s)
{
    // A partial set matches nothing: 12 gives 0, not 2.
    switch (s & kSetColor) {
    case 2: return 1;
    case 28: return 2;
    case 480: return 3;
    case 3584: return 4;
    case 4096: return 5;
    default: return 0;
    }
}

int colourModelOf(const PixelPlane& plane) { return colourModelOfSet(plane.channelSet(kSetColor)); }

ChannelSet colourSetOfModel(int model)
{
    static const ChannelSet sets[] = {0, 2, 28, 480, 3584, 4096};
    return model >= 0 && model <= 5 ? sets[model] : 0;
}

} // namespace Veltrin::Document
