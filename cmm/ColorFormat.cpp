/*
 * Turns a packed colour format code into the channel ids of one pixel in memory order, and into a
 * sample type. Ids start in the colour space's own order, and the code's order flags then
 * rearrange them.
 */
#include "cmm/ColorFormat.h"

#include "datastorage/ChannelTypes.h"

#include <algorithm>

namespace Veltrin::CMM {

using namespace DataStorage;

int ColorFormatChannelIds(uint32_t code, int32_t ids[16])
{
    int n = 0;
    switch (ColorFormatField::ColorSpace(code)) {
    case kColorFormatSpaceLab: ids[n++] = kChL; ids[n++] = kChA; ids[n++] = kChB; break;
    case kColorFormatSpaceGray: ids[n++] = kChGray; break;
    case kColorFormatSpaceRGB: ids[n++] = kChRed; ids[n++] = kChGreen; ids[n++] = kChBlue; break;
    case kColorFormatSpaceCMYK:
        ids[n++] = kChCyan; ids[n++] = kChMagenta; ids[n++] = kChYellow; ids[n++] = kChBlack;
        break;
    default:
        return 0;
    }
    // Exactly one extra channel is listed as alpha; any other number adds no id.
    if (ColorFormatField::ExtraChannels(code) == 1)
        ids[n++] = kChAlpha;
    // Rotation must precede reversal: R G B A becomes A R G B, then B G R A. Swapped, the steps
    // would give R A B G.
    if (ColorFormatField::LastFirst(code))
        std::rotate(ids, ids + n - 1, ids + n);
    if (ColorFormatField::Reversed(code) && n > 1)
        std::reverse(ids, ids + n);
    return n;
}

int32_t ColorFormatChannelType(uint32_t code)
{
    switch (ColorFormatField::BytesPerSample(code)) {
    case 0: return kTypeFloat;
    case 1: return kTypeU8;
    case 2: return kTypeU16;
    default: return 0;
    }
}

} // namespace Veltrin::CMM
