#pragma once
// Bokeh kernels of the lens blur: disks and polygons with arc or star edges,
// with a soft edge or a bright rim, as float kernels normalised to sum 1, and
// the 0/1 kernels of the direct-sum path. Every kernel is square with an odd
// side 2h + 1 centred on element (h, h).

#include "filters/lens/BokehMatrix.h"

namespace Veltrin::Filters {

struct FftWorkspace;

// Smallest and largest polygon corner counts; anything else is a disk.
constexpr int kMinPolygonVertices = 3;
constexpr int kMaxPolygonVertices = 11;

// Half away from zero.
int roundHalfAway(float v);

void makeSoftDiskKernel(MatrixDynamic<float>& k, float radius, float creamy);
void makeRimDiskKernel(MatrixDynamic<float>& k, float radius, float rim);
void makeCurvedPolygonKernel(int n, MatrixDynamic<float>& k, float radius, float angle, float curvature,
                             float creamy);
void makeRimCurvedPolygonKernel(int n, MatrixDynamic<float>& k, float radius, float angle, float curvature,
                                float rim);
void makeStarPolygonKernel(int n, MatrixDynamic<float>& k, float radius, float angle, float depth, float creamy);
void makeRimStarPolygonKernel(int n, MatrixDynamic<float>& k, float radius, float angle, float depth, float rim);
void makeBinaryPolygonKernel(int n, MatrixDynamic<unsigned char>& k, float radius, float angle, float curvature);
void makeBinaryDiskKernel(MatrixDynamic<unsigned char>& k, float radius);

// The shape images of the panel: picks the builder by the signs of creamy and
// curvature. vertices below 3 is a disk.
void makeBokehKernel(int vertices, MatrixDynamic<float>& k, float radius, float creamy, float angle, float curvature);

// The forward spectrum of a kernel centred in the workspace's kernel box,
// written into the workspace's kernel buffer, or into buffer (n1 x n2
// complex values at the workspace's current size); the workspace's kernel
// rows point at it.
void prepareKernelSpectrum(const MatrixDynamic<float>& kernel, FftWorkspace& ws);
void prepareKernelSpectrum(const MatrixDynamic<float>& kernel, FftWorkspace& ws, double* buffer);

} // namespace Veltrin::Filters
