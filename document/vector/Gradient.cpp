/*
 * Keeps gradient stops in ascending order and derives the values that inner stops without a key
 * take from the keys around them. AddStop and InsertStopAt append a stop and leave it to
 * ReorderStop to move it home, which ends in UpdateStops, as RemoveStop does. Code that changes
 * stops or smoothness directly has to call ReorderStop or UpdateStops itself, or the derived
 * values go stale. InterpolateColor does the colour blending for both insertion and derivation.
 */
#include "document/vector/Gradient.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace Veltrin::Document {

using DataStorage::ColorExchange;

namespace {

ColorExchange rgb(float v)
{
    ColorExchange c(2);
    c.values[0] = c.values[1] = c.values[2] = v;
    c.values[3] = 1;
    return c;
}

// The fraction of position p between the keys at a and b; the lower key
// when they share one position.
float fractionBetween(float p, float a, float b)
{
    const float span = b - a;
    return span > 0 ? (p - a) / span : 0.0f;
}

} // namespace

Gradient::Gradient()
{
    GradientStop first, last;
    first.position = 0;
    first.color = rgb(0);
    last.position = 1;
    last.color = rgb(1);
    stops.push_back(first);
    stops.push_back(last);
}

// The stop travels down from the end and halts behind stops of equal position: adding 0.5 to 0,
// 0.5, 1 returns index 2.
int Gradient::AddStop(const GradientStop& stop)
{
    stops.push_back(stop);
    return ReorderStop(int(stops.size()) - 1);
}

// Expects at most this one stop to be out of order, so it needs to travel in one direction only. A
// bad index moves nothing and is returned unchanged, but the derived values are still refreshed.
int Gradient::ReorderStop(int index)
{
    const int count = int(stops.size());
    if (index < 0 || index >= count) {
        UpdateStops();
        return index;
    }
    if (index > 0 && stops[index - 1].position > stops[index].position) {
        while (index > 0 && stops[index - 1].position > stops[index].position) {
            std::swap(stops[index - 1], stops[index]);
            --index;
        }
    } else if (index < count - 1 && stops[index].position > stops[index + 1].position) {
        while (index < count - 1 && stops[index].position > stops[index + 1].position) {
            std::swap(stops[index], stops[index + 1]);
            ++index;
        }
    }
    UpdateStops();
    return index;
}

int Gradient::InsertStopAt(float t)
{
    const int count = int(stops.size());
    // Nothing for an empty list, for t not above the first stop (also for t
    // not a number) or for t not below the last.
    if (count == 0 || !(t > stops[0].position))
        return -1;
    // Finds the first stop above t, so lo is at or below t, hi is above it and their span is
    // positive.
    int i = 1;
    while (i < count && !(stops[i].position > t))
        ++i;
    if (i == count)
        return -1;
    const GradientStop& lo = stops[i - 1];
    const GradientStop& hi = stops[i];
    const float u = fractionBetween(t, lo.position, hi.position);
    // The new stop is complete before push_back, which may reallocate the vector and leave lo and
    // hi dangling. With stops at 0.25 and 0.75 and opacities 100 and 0, t = 0.375 gives u = 0.25
    // and opacity 75.
    GradientStop s;
    s.position = t;
    s.hasColor = 1;
    s.hasOpacity = 1;
    s.color = InterpolateColor(lo.color, hi.color, u);
    s.opacity = int32_t(float(hi.opacity) * u + (1.0f - u) * float(lo.opacity));
    stops.push_back(s);
    return ReorderStop(int(stops.size()) - 1);
}

void Gradient::RemoveStop(int index)
{
    // The size becomes an int before 1 is taken off, so an empty list gives -1 and the call
    // returns.
    if (index <= 0 || index >= int(stops.size()) - 1)
        return;
    stops.erase(stops.begin() + index);
    UpdateStops();
}

// Values are read only from keys and the two end stops and written only to inner stops without
// that key. No derived value feeds another, so the order of the loop does not matter.
void Gradient::UpdateStops()
{
    const int count = int(stops.size());
    if (count < 3)
        return;
    const float s = float(smoothness) * 0.01f;
    // The nearest keys around stop i by the flag; the end stops serve as keys
    // whatever their flags.
    auto keys = [&](int i, uint8_t GradientStop::*flag) {
        int prev = i - 1;
        while (prev > 0 && !(stops[prev].*flag))
            --prev;
        int next = i + 1;
        while (next < count - 1 && !(stops[next].*flag))
            ++next;
        return std::pair<int, int>(prev, next);
    };
    for (int i = 1; i < count - 1; ++i) {
        GradientStop& stop = stops[i];
        if (!stop.hasColor) {
            const auto [prev, next] = keys(i, &GradientStop::hasColor);
            const float u = fractionBetween(stop.position, stops[prev].position, stops[next].position);
            stop.color = InterpolateColor(stops[prev].color, stops[next].color, u);
        }
        if (!stop.hasOpacity) {
            const auto [prev, next] = keys(i, &GradientStop::hasOpacity);
            const float u = fractionBetween(stop.position, stops[prev].position, stops[next].position);
            // Mixes smoothstep and linear by the smoothness: at u = 0.25 between opacities 0 and
            // 100, smoothness 100 gives f = 0.15625 and opacity 15 after truncation, smoothness 0
            // gives 25.
            const float f = (3.0f - 2.0f * u) * u * u * s + u * (1.0f - s);
            stop.opacity = int32_t(float(stops[next].opacity) * f + (1.0f - f) * float(stops[prev].opacity));
        }
    }
}

// The end stops count here too, and an empty list yields true.
bool Gradient::AllStopsHaveColor() const
{
    for (const GradientStop& s : stops)
        if (!s.hasColor)
            return false;
    return true;
}

bool Gradient::AllStopsHaveOpacity() const
{
    for (const GradientStop& s : stops)
        if (!s.hasOpacity)
            return false;
    return true;
}

// Derived colours and opacities are compared like keys, so both gradients need current values for
// a meaningful result.
bool SameStop(const GradientStop& a, const GradientStop& b)
{
    return std::fabs(a.position - b.position) <= 1e-6f && a.hasColor == b.hasColor && a.hasOpacity == b.hasOpacity &&
           a.opacity == b.opacity && a.color.IsEqual(b.color, false);
}

bool operator==(const Gradient& a, const Gradient& b)
{
    if (a.stops.size() != b.stops.size())
        return false;
    for (std::size_t i = 0; i < a.stops.size(); ++i)
        if (!SameStop(a.stops[i], b.stops[i]))
            return false;
    return a.smoothness == b.smoothness;
}

ColorExchange InterpolateColor(const ColorExchange& a, const ColorExchange& b, float t)
{
    const DataStorage::PixelFormat format = a.GetPixelFormat();
    // The channels are read and written as 4-byte floats, so the format of a has to hold floats
    // and its pixel has to fit into 64 bytes. The fraction t is not clamped.
    alignas(8) uint8_t pa[64] = {}, pb[64] = {}, mixed[64] = {};
    const DataStorage::sXFormOptions options = GradientColorOptions();
    a.ConvertToPixel(format, a.profile, pa, options);
    b.ConvertToPixel(format, a.profile, pb, options);
    for (int i = 0; i < format.count(); ++i) {
        float x, y;
        std::memcpy(&x, pa + format.offset(i), sizeof x);
        std::memcpy(&y, pb + format.offset(i), sizeof y);
        const float m = x * (1.0f - t) + y * t;
        std::memcpy(mixed + format.offset(i), &m, sizeof m);
    }
    ColorExchange out = ColorExchange::FromPixel(format, a.profile, mixed);
    // The pixel carries no channel member, so it is copied over from a.
    out.channel = a.channel;
    return out;
}

} // namespace Veltrin::Document
