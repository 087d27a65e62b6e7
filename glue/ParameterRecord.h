#pragma once
// The filter's 296-byte settings record in the host's parameters handle: one
// block per mode, the current mode and two flags. Native little-endian layout.
#include <cstddef>
#include <cstdint>

namespace Veltrin::Glue {

#pragma pack(push, 4)
struct LumidorParams {
    std::uint8_t Use_AI = 0;
    std::uint8_t Use_TA = 1;
    std::uint8_t pad0[2] = {};
    std::int32_t Blur_AI = 6;
    std::int32_t Levels_deblur = 5;
    std::uint8_t DeNoise = 1;
    std::uint8_t pad1[3] = {};
    std::int32_t Radius = 5;
    std::int32_t ar = 2;
    std::int32_t SigmaBlur = 1;
    std::int32_t DetFine = 20;
    std::int32_t DetCoarse = 20;
    std::int32_t Darken = 80;
    std::int32_t Lighten = 21;
};
static_assert(sizeof(LumidorParams) == 44);

struct LensBlurParams {
    std::int32_t Radius = 15, ToolMode = 0, Flags = 0, Creamy = 0, Vertices = 0, Curvature = 0, Angle = 0,
                 LightBokeh = 0, BokehColor = 0, LightMin = 210, LightMax = 255;
};
static_assert(sizeof(LensBlurParams) == 44);

struct TiltShiftMarkup {
    double centerX = 0.5, centerY = 0.5;
    float angle = 0.0f;
    float transition1 = 0.15f, curve1 = 0.5f, sharp1 = 0.2f;
    float transition2 = 0.15f, curve2 = 0.5f, sharp2 = 0.2f;
};
static_assert(sizeof(TiltShiftMarkup) == 44);

struct IrisMarkup {
    double centerX = 0.5, centerY = 0.5, angle = 0.0, radiusX = 2.0 / 15.0, radiusY = 2.0 / 15.0;
    double shape1 = 0.0, shape2 = 2.0, shape3 = 0.5;
};
static_assert(sizeof(IrisMarkup) == 64);

struct MotionBlurParams {
    std::int32_t Angle = 45, Distance = 5;
};

struct RadialBlurParams {
    std::int32_t AmountDark = 5, AmountLight = 5;
    std::uint8_t ZoomMode = 1;
    std::uint8_t pad[7] = {};
    double CenterX = 0.0, CenterY = 0.0;
};
static_assert(sizeof(RadialBlurParams) == 32);

struct ParameterRecord {
    LumidorParams lumidor;          // 0
    LensBlurParams tiltShiftLens;   // 44
    TiltShiftMarkup tiltShift;      // 88
    std::uint8_t zero1[4] = {};     // 132
    LensBlurParams irisLens;        // 136
    std::uint8_t zero2[4] = {};     // 180
    IrisMarkup iris;                // 184
    MotionBlurParams motion;        // 248
    RadialBlurParams radial;        // 256
    std::int32_t mode = 0;          // 288
    std::uint8_t showWindow = 0;    // 292
    std::uint8_t restore = 0;       // 293
    std::uint8_t unused[2] = {};    // 294
};
#pragma pack(pop)
static_assert(sizeof(ParameterRecord) == 296);
static_assert(offsetof(ParameterRecord, iris) == 184);
static_assert(offsetof(ParameterRecord, radial) == 256);
static_assert(offsetof(ParameterRecord, mode) == 288);

}  // namespace Veltrin::Glue
