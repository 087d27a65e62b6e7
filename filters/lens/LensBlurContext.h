#pragma once
// Records the lens-blur computation fills for its worker threads. They are
// read-only while the workers run.

#include "filters/lens/BokehMatrix.h"
#include "filters/lens/FFT2D.h"
#include "filters/lens/LensImage.h"
#include "filters/lens/LensMarkupValHelper.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace Veltrin::Filters {

// Light spots: k = LightBokeh/100, c = BokehColor/100, lo/hi = LightMin/LightMax / 255.
struct LensLightParams {
    float k = 0, c = 0, lo = 0, hi = 1;
};

struct LensBlurCommonContext {
    const MarkupValHelper* strength = nullptr;
    int radius = 1;           // R at the current scale, at least 1
    int tileW = 0, tileH = 0; // largest inner tile
    int extW = 0, extH = 0;   // largest extended tile
    int border = 0;           // by how much a tile is extended
    const LensPlaneAccess* source = nullptr;
    LensPlaneAccess* destination = nullptr;
    std::int32_t channels = 0;
    const LensPlaneAccess* luminance = nullptr; // float Gray, read only when light.k > 0
    LensLightParams light;

    LensRect extendedRect(const LensRect& inner) const
    {
        const LensRect e = inner.grown(border);
        if (e.empty())
            return e;
        return e.intersected({0, 0, source->width(), source->height()});
    }
};

struct LensBlurIntContext : LensBlurCommonContext {
    int levels = 1;                                    // n = min(R, 20)
    std::vector<MatrixDynamic<unsigned char>> kernels; // n + 1 0/1 kernels
    std::vector<float> radii;                          // R * i / n
};

struct LensBlurFloatContext : LensBlurCommonContext {
    int tableSize = 19;
    std::vector<MatrixDynamic<float>> smallKernels; // radii 0 .. m + 1
    std::vector<MatrixDynamic<float>> levelKernels; // one per radius-table entry, transposed
    std::vector<float> radii;                       // the radius table, entry count - 1 is R
    int count = 0;                                  // levels in use
    int firstFftLevel = 1;
    // Kernel spectra shared by the workers, one set per transform size the
    // tiles use (n1 x n2 complex values, row-major, by level). A planned
    // entry is computed once, ahead or by the first worker that reads it, so
    // a level no tile reads costs nothing; an unplanned one (null) is
    // computed by each worker that needs it.
    struct SharedSpectrum {
        std::once_flag once;
        FftBuffer buffer;
    };
    struct SpectrumSet {
        int n1 = 0, n2 = 0;
        std::vector<std::unique_ptr<SharedSpectrum>> levels;
    };
    std::vector<SpectrumSet> spectra;
    FftBufferSource* workspaces = nullptr; // where the transform buffers come from
    SharedSpectrum* plannedSpectrum(int n1, int n2, int level) const
    {
        for (const SpectrumSet& s : spectra)
            if (s.n1 == n1 && s.n2 == n2 && level >= 0 && level < int(s.levels.size()))
                return s.levels[level].get();
        return nullptr;
    }
    // The planned entry's spectrum, computed on first use with the caller's
    // workspace (whose current size is the entry's).
    const double* sharedSpectrum(SharedSpectrum& entry, int level, FftWorkspace& ws) const;
};

// Sample constants per type: maximum and the middle of Lab's a and b.
template <class T>
struct LensSample;
template <>
struct LensSample<unsigned char> {
    static constexpr float max = 255.0f, mid = 127.5f;
    static unsigned char quantise(float v) { return (unsigned char)(std::min(std::max(v, 0.0f), max) + 0.5f); }
    static unsigned char truncate(double v) { return (unsigned char)std::min(std::max(double(int(v)), 0.0), 255.0); }
};
template <>
struct LensSample<unsigned short> {
    static constexpr float max = 65535.0f, mid = 32767.5f;
    static unsigned short quantise(float v) { return (unsigned short)(std::min(std::max(v, 0.0f), max) + 0.5f); }
    static unsigned short truncate(double v)
    {
        return (unsigned short)std::min(std::max(double((long long)v), 0.0), 65535.0);
    }
};
template <>
struct LensSample<float> {
    static constexpr float max = 1.0f, mid = 0.5f;
    static float quantise(float v) { return std::min(std::max(v, 0.0f), max); }
    static float truncate(double v) { return float(std::min(std::max(v, 0.0), 1.0)); }
};

} // namespace Veltrin::Filters
