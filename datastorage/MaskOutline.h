#pragma once
// Closed outline contours of an 8-bit mask through the centres of its
// boundary elements, and their thinning for display at small scales.
#include "datastorage/DataChannel.h"

#include <cstdint>
#include <vector>

namespace Veltrin::DataStorage {

struct OutlineEdge {
    int32_t x1, y1, x2, y2;
    // bit 0: moves by -1 across its constant coordinate when linked;
    // bit 1: the constant coordinate is y; bit 30: used mark while linking.
    uint32_t flags;
};

struct OutlineVertex {
    int32_t x, y;
    uint32_t flags;
};

// A contour marker: x = -777, flags 0x80000000, y = index of the next marker.
constexpr int32_t kOutlineMarkerX = -777;
constexpr uint32_t kOutlineMarkerFlags = 0x80000000u;

// Boundary edges of the elements whose value is above the threshold, within
// the rectangle (clipped to the channel); the list is cleared first.
void maskOutlineEdges(const DataChannel& channel, const IRect& rect, uint8_t threshold,
                      std::vector<OutlineEdge>& edges);
// Links edges into contours; returns their number.
int linkOutlineEdges(std::vector<OutlineEdge>& edges, std::vector<OutlineVertex>& contours);
// The two above over the whole channel, with the same edges and contours;
// faster, as where the edges meet is noted while they are found.
int maskOutlineContours(const DataChannel& channel, uint8_t threshold, std::vector<OutlineEdge>& edges,
                        std::vector<OutlineVertex>& contours);
// Appends a thinned copy of every contour of source; returns the count used.
int simplifyOutline(std::vector<OutlineVertex>& dst, const std::vector<OutlineVertex>& src, int count);
void simplifyOutlineSpan(std::vector<OutlineVertex>& dst, const std::vector<OutlineVertex>& src, int first, int last);

} // namespace Veltrin::DataStorage
