#pragma once
// Test support: planes from grids, random records and the calls of all
// eighteen members through one interface.
#include "ResampleReference.h"

#include "document/resample/ChannelResampler.h"
#include "document/resample/PlaneResampler.h"

#include <string>

namespace ResampleTest {

// A plane of the given ids, each channel from its grid (same order).
PixelPlane makePlane(ChannelType type, const std::vector<ChannelId>& ids, const std::vector<Grid>& grids);

// destination to source: rotation, scale (source pixels per destination
// pixel), shear and a placement that leaves source edges inside the
// destination; with perspective terms that keep the divisor positive over
// the destination. Axis-aligned: scales and placement only.
enum class RecordShape { Affine, Projective, AxisAligned };
Matrix3x3 randomRecord(std::mt19937& rng, ISize source, ISize dest, double scale, RecordShape shape);

// Calls a member by type and kind (background as doubles in type units).
bool callChannel(ChannelType type, int kind, const DataChannel& src, DataChannel& dst, const IRect& bounds,
                 const IRect& rect, const Matrix3x3& m, BaseProgressData* progress, double background,
                 bool clampFloat);
bool callPlane(ChannelType type, int kind, const PixelPlane& src, PixelPlane& dst, const IRect& rect,
               const Matrix3x3& m, BaseProgressData* progress, const std::vector<double>* background);

std::string typeName(ChannelType t);

} // namespace ResampleTest
