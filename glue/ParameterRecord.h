#pragma once
// The filter's 296-byte settings record in the host's parameters handle: one
// block per mode, each the filter's own record, then the current mode and
// two flags. Native little-endian layout, stored by the host as it is.
//
// The host hands the bytes back unchecked: sanitizeHostRecord() makes every
// block a sane record once, where a Start reads its parameters from the host
// (read_parameters_from_host), before the tree's values are laid over it;
// what runs after that assumes sanitized blocks.
#include "filters/deblur/LumidorParams.h"
#include "filters/lens/IrisHelper.h"
#include "filters/lens/LensBlurParams.h"
#include "filters/lens/TiltShiftHelper.h"
#include "filters/motion/MotionParams.h"
#include "filters/radial/RadialParams.h"

#include <cstddef>
#include <cstdint>

namespace Veltrin::Glue {

using Filters::IrisMarkup;
using Filters::LensBlurParams;
using Filters::LumidorParams;
using Filters::MotionParams;
using Filters::RadialParams;
using Filters::TiltShiftMarkup;

struct ParameterRecord {
    LumidorParams lumidor;        // mode 1
    LensBlurParams tiltShiftLens; // mode 2
    TiltShiftMarkup tiltShift;    // mode 2
    std::uint8_t zero1[4] = {};
    LensBlurParams irisLens; // mode 3
    std::uint8_t zero2[4] = {};
    IrisMarkup iris;             // mode 3
    MotionParams motion;         // mode 4
    RadialParams radial;         // mode 5 (its seven bytes after zoom are zero)
    std::int32_t mode = 0;       // 1 to 5, 0 before the first run
    std::uint8_t showWindow = 0; // 1: Start opens the window
    std::uint8_t restore = 0;    // 1: the window starts from the record
    std::uint8_t unused[2] = {};
};

static_assert(sizeof(LumidorParams) == 44 && offsetof(ParameterRecord, lumidor) == 0);
static_assert(sizeof(LensBlurParams) == 44 && offsetof(ParameterRecord, tiltShiftLens) == 44);
static_assert(sizeof(TiltShiftMarkup) == 44 && offsetof(ParameterRecord, tiltShift) == 88);
static_assert(offsetof(ParameterRecord, zero1) == 132);
static_assert(offsetof(ParameterRecord, irisLens) == 136);
static_assert(offsetof(ParameterRecord, zero2) == 180);
static_assert(sizeof(IrisMarkup) == 64 && offsetof(ParameterRecord, iris) == 184);
static_assert(sizeof(MotionParams) == 8 && offsetof(ParameterRecord, motion) == 248);
static_assert(sizeof(RadialParams) == 32 && offsetof(ParameterRecord, radial) == 256);
static_assert(offsetof(RadialParams, zoom) == 8 && offsetof(RadialParams, x) == 16);
static_assert(offsetof(ParameterRecord, mode) == 288);
static_assert(offsetof(ParameterRecord, showWindow) == 292);
static_assert(offsetof(ParameterRecord, restore) == 293);
static_assert(sizeof(ParameterRecord) == 296);

// The entry of the host's bytes: each mode's blocks (the rows of
// ProductModes.h) are read from their bytes (a flag byte other than 0 counts
// as set, before anything reads it as a bool), go through their record's
// sanitizer and are written back, the zero bytes between and inside the
// blocks zero again. The current mode and the two flags are left as they are.
void sanitizeHostRecord(ParameterRecord& record);

} // namespace Veltrin::Glue
