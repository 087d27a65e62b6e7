#pragma once
// The machinery of the six non-separable modes: a mode pass computes the
// blend result of whole pixels into the float scratch plane "CmbFn_HSL", a
// compositing pass mixes it with backdrop and layer by their alphas and the
// opacity, and the common alpha pass ends the call. Also the luma and chroma
// arithmetic (full-range YCbCr) that Hue, Saturation, Color and Luminosity
// share.
#include "document/blend/BlendKernels.h"

#include <cmath>

namespace Veltrin::Document {

struct LumaChroma {
    float Y = 0, Cb = 0, Cr = 0;
};

inline LumaChroma toLumaChroma(float R, float G, float B)
{
    return {(0.299f * R + 0.587f * G) + 0.114f * B, (-0.16874f * R - 0.33126f * G) + 0.5f * B,
            (0.5f * R - 0.41869f * G) - 0.08131f * B};
}

// Scales the chroma toward grey at constant luma until red, green and blue
// lie within 0..1 (for a luma within 0..1); a NaN fires no test.
inline LumaChroma clipChromaToGamut(LumaChroma c)
{
    const float Y = c.Y;
    auto scale = [&c](float k) {
        c.Cb *= k;
        c.Cr *= k;
    };
    float G = (Y - 0.34414f * c.Cb) - 0.71414f * c.Cr;
    if (G < 0.0f) {
        scale(Y / (0.34414f * c.Cb + 0.71414f * c.Cr));
        G = (Y - 0.34414f * c.Cb) - 0.71414f * c.Cr;
    }
    if (G > 1.0f)
        scale((Y - 1.0f) / (0.34414f * c.Cb + 0.71414f * c.Cr));
    if (c.Cb < Y / -1.772f)
        scale(Y / (-1.772f * c.Cb));
    if (c.Cb > (1.0f - Y) / 1.772f)
        scale((1.0f - Y) / (1.772f * c.Cb));
    if (c.Cr < Y / -1.402f)
        scale(Y / (-1.402f * c.Cr));
    if (c.Cr > (1.0f - Y) / 1.402f)
        scale((1.0f - Y) / (1.402f * c.Cr));
    return c;
}

inline void fromLumaChroma(const LumaChroma& c, float* rgb)
{
    rgb[0] = 1.402f * c.Cr + c.Y;
    rgb[1] = (c.Y - 0.34414f * c.Cb) - 0.71414f * c.Cr;
    rgb[2] = 1.772f * c.Cb + c.Y;
}

// A mode's per-pixel function over n pixels (1, or 4 for the four-lane way):
// the backdrop's and the layer's values of the channel list, normalised (CMYK
// as 1 - ink), four floats per pixel; results unclamped, same layout.
using NonSeparablePixelFn = void (*)(const float (*b)[4], const float (*l)[4], float (*r)[4]);

struct NonSeparableModel {
    int count = 0; // channels of the list; 0: no mode pass
    DataStorage::ChannelId list[4] = {};
    NonSeparablePixelFn one = nullptr;  // one pixel
    NonSeparablePixelFn four = nullptr; // four pixels at once, bit-equal to one
    struct Copy {
        DataStorage::ChannelId id;
        bool fromLayer;
    };
    int copyCount = 0;
    Copy copies[3] = {};
};

struct NonSeparableMode {
    BlendKernel gray;
    NonSeparableModel rgb, cmyk, lab;
};

void NonSeparableBlend(const NonSeparableMode& mode, DataStorage::PixelPlane& out, const IRegion& region,
                       const DataStorage::ChannelSet& channels, const DataStorage::PixelPlane& backdrop,
                       const DataStorage::DataChannel* backdropAlpha, const DataStorage::PixelPlane& layer,
                       float opacity, const DataStorage::DataChannel* layerAlpha, const IPoint& layerOffset,
                       const IPoint& alphaOffset, DataStorage::PlanePool* pool);

} // namespace Veltrin::Document
