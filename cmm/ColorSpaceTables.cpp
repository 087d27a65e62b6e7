/*
 * Answers table lookups about ICC colour spaces for code that builds transforms. Grid sizes depend
 * on the channel count, since a table's size is the grid size raised to that power.
 */
#include "cmm/ColorSpaceTables.h"

#include "cmm/ColorMath.h"

#include <algorithm>

namespace Veltrin::CMM {

namespace {

struct Endpoints {
    uint32_t signature;
    int channels;
    uint16_t white[4], black[4];
};

// Values are in the space's own channel order, and places past the channel count are padding that
// is not copied out. Lab white is 65280 with a and b at their neutral 32768.
constexpr Endpoints kEndpoints[] = {
    {Sig("RGB "), 3, {65535, 65535, 65535, 0}, {0, 0, 0, 0}},
    {Sig("CMYK"), 4, {0, 0, 0, 0}, {65535, 65535, 65535, 65535}},
    {Sig("CMY "), 3, {0, 0, 0, 0}, {65535, 65535, 65535, 0}},
    {Sig("Lab "), 3, {65280, 32768, 32768, 0}, {0, 32768, 32768, 0}},
    {Sig("GRAY"), 1, {65535, 0, 0, 0}, {0, 0, 0, 0}},
};

int HexDigit(uint32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

} // namespace

int ColorSpaceEndpoints(uint32_t signature, uint16_t* white, uint16_t* black)
{
    for (const Endpoints& e : kEndpoints)
        if (e.signature == signature) {
            if (white)
                std::copy(e.white, e.white + e.channels, white);
            if (black)
                std::copy(e.black, e.black + e.channels, black);
            return e.channels;
        }
    return 0;
}

// Signatures matched by no case count as three channels, which covers RGB, Lab and XYZ as well as
// unknown ones.
int ChannelsOfColorSpace(uint32_t s)
{
    switch (s) {
    case Sig("GRAY"): return 1;
    case Sig("2CLR"): return 2;
    case Sig("4CLR"):
    case Sig("CMYK"):
    case Sig("LuvK"): return 4;
    default: break;
    }
    if ((s & 0x00FFFFFFu) == (Sig("xCLR") & 0x00FFFFFFu)) {
        const int n = HexDigit(s >> 24);
        if (n >= 5)
            return n;
    }
    if ((s >> 8) == (Sig("MCHx") >> 8)) {
        const int n = HexDigit(s & 0xFF);
        if (n >= 5)
            return n;
    }
    return 3;
}

int GridPointsFor(uint32_t signature, uint32_t flags)
{
    // An explicit grid size in bits 16 to 23 overrides the resolution flags; 1 is raised to 2, as
    // interpolation needs two points.
    if (const int given = int((flags >> 16) & 0xFF))
        return std::max(2, given);
    const int n = ChannelsOfColorSpace(signature);
    // This flag wins when both are set. Four channels get 23 points here, or 279841 nodes, against
    // 83521 with 17.
    if (flags & 0x100)
        return n <= 3 ? 49 : (n == 4 ? 23 : 7);
    if (flags & 0x200)
        return n == 1 ? 33 : (n <= 3 ? 17 : (n == 4 ? 17 : 6));
    return n <= 3 ? 33 : (n == 4 ? 17 : 7);
}

} // namespace Veltrin::CMM
