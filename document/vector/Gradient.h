#pragma once
// A colour gradient: stops along a 0..1 axis, each fixing a colour, an
// opacity or both, and one smoothness that shapes every blend between keys.
// Geometry (linear, radial, ...) belongs to the fill, not to the gradient.
#include "cmm/ColorExchange.h"

#include <cstdint>
#include <vector>

namespace Veltrin::Document {

enum GradientType : int32_t {
    GradientLinear = 0,
    GradientRadial = 1,
    GradientAngle = 2,
    GradientReflected = 3,
    GradientDiamond = 4,
};

struct GradientStop {
    float position = 0;
    uint8_t hasColor = 1;   // a colour key; otherwise the colour is derived
    uint8_t hasOpacity = 1; // an opacity key; otherwise the opacity is derived
    int32_t opacity = 100;  // percent
    DataStorage::ColorExchange color{2};
};

class Gradient {
public:
    // Black at 0 and white at 1, both opaque keys of colour and opacity;
    // smoothness 100.
    Gradient();

    // Appends a copy and moves it to its place; its final index.
    int AddStop(const GradientStop& stop);
    // Moves the stop until the positions ascend again (equal positions never
    // pass each other), refreshes the derived values; its final index.
    int ReorderStop(int index);
    // A key stop at t that continues the gradient there; its index, or -1
    // when t is not strictly inside the stops' range (no stops, at or before
    // the first, at or beyond the last, not a number).
    int InsertStopAt(float t);
    // Removes an inner stop; the first, the last and bad indices are ignored.
    void RemoveStop(int index);
    // Recomputes the colour of the inner stops without a colour key and the
    // opacity of those without an opacity key from the keys around them.
    void UpdateStops();

    bool AllStopsHaveColor() const;
    bool AllStopsHaveOpacity() const;

    // Same stop count; positions within 1e-6, equal flags, opacities and
    // colours (alpha included); equal smoothness.
    friend bool operator==(const Gradient& a, const Gradient& b);

    std::vector<GradientStop> stops;
    int32_t smoothness = 100; // 0 linear blends .. 100 smoothstep
};

// Stops equal as the gradient comparison takes them.
bool SameStop(const GradientStop& a, const GradientStop& b);

// The colour at fraction t from a to b, blended per channel in a's colour
// space and profile (b is converted there first), alpha included.
DataStorage::ColorExchange InterpolateColor(const DataStorage::ColorExchange& a, const DataStorage::ColorExchange& b,
                                            float t);

// The transform options of the gradient's colour conversions.
inline DataStorage::sXFormOptions GradientColorOptions() { return {0, -1, {}, -1}; }

// t * t * (3 - 2 * t) in single precision.
inline float SmoothStep(float t) { return t * ((3.0f - (t + t)) * t); }

} // namespace Veltrin::Document
