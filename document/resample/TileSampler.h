#pragma once
// The pixel pass of one destination tile rectangle, shared by the channel and
// plane resamplers: it reads the source window (reduced when the transform
// shrinks by two or more), and computes each pixel by the kind's sampling rule.
// A window over the size limit is sampled in parts, down to single pixels
// that read only their own taps, so that memory stays bounded.
#include "document/resample/InterpolationKind.h"
#include "document/resample/ResampleKernels.h"
#include "document/resample/ResampleWindow.h"
#include "document/resample/SamplingRules.h"
#include "document/resample/SourceFootprint.h"

#include <vector>

namespace Veltrin::Document::Detail {

// Resampled channels of one call at most (ids 1 to 30 without Alpha).
inline constexpr int kMaxChannelsPerPass = 32;

template <class T>
struct SamplerSetup {
    InterpolationKind kind = InterpolationKind::Nearest;
    Matrix3x3 destToSource;
    Matrix3x3 sourceToDest;
    Reduction reduction;
    ISize source;
    IRect sourceBounds;                       // clip of folded footprints
    std::vector<const DataChannel*> channels; // resampled source channels
    const DataChannel* alpha = nullptr;       // source Alpha, when it varies
    bool channelRule = false;                 // single channels: fade to the background at the edges
    bool clampFloat = false;                  // bicubic float results clamped to [0, 1]
    bool destAlpha = false;                   // the destination has an Alpha channel
    std::vector<T> background;                // one per resampled channel
};

// The set-up common to both families: the record and its inverse, the
// reduction of a kind (nearest never reduces), the source size and the clip
// of folded footprints.
template <class T>
SamplerSetup<T> MakeSetup(InterpolationKind kind, const Matrix3x3& destToSource, ISize source, const IRect& bounds)
{
    SamplerSetup<T> s;
    s.kind = kind;
    s.destToSource = destToSource;
    s.sourceToDest = destToSource.Inverted();
    s.reduction = ReductionFor(s.destToSource, s.sourceToDest);
    if (kind == InterpolationKind::Nearest)
        s.reduction = Reduction{s.reduction.projective};
    s.source = source;
    s.sourceBounds = bounds;
    return s;
}

enum class TileMode {
    Opaque, // the source is opaque under the whole grown footprint
    Alpha,  // the alpha rules apply
};

template <class T>
class TileSampler {
public:
    explicit TileSampler(const SamplerSetup<T>& setup);

    const SamplerSetup<T>& setup() const { return s_; }
    // The grown footprint of a kind: nearest 1 pixel, bilinear (kx, ky),
    // bicubic (2 kx, 2 ky), aligned to the factors.
    WindowGeometry windowOf(const IRect& footprint) const;

    // Computes the pixels of rect (within one destination tile; out[c] and
    // alphaOut are that tile's pinned elements, alphaOut null unless the
    // destination Alpha is written per pixel). Pixels the rule leaves alone
    // keep what the destination holds.
    void sample(const IRect& rect, const Footprint& f, const WindowGeometry& g, TileMode mode, T* const* out,
                T* alphaOut);

private:
    // The part of the window the buffers hold (all of it, or the taps of one
    // pixel when the window is over the limit).
    struct Buffers {
        int x0 = 0, y0 = 0; // first reduced pixel held
        int w = 0, h = 0;   // reduced pixels held
    };

    void readWindow(const WindowGeometry& g, bool withAlpha, bool weighted);
    // Whether the interior kernels draw rect from the whole window g.
    bool interiorApplies(const IRect& rect, const Footprint& f, const WindowGeometry& g, TileMode mode) const;
    // The part of g that the interior kernels tap for rect (g itself unless
    // they draw it from an affine record): the margins are grown for any
    // fraction, the taps of one rectangle usually need less.
    WindowGeometry tapped(const IRect& rect, const Footprint& f, const WindowGeometry& g, TileMode mode) const;
    void pass(const IRect& rect, const Footprint& f, const WindowGeometry& g, const Buffers& b, TileMode mode,
              T* const* out, T* alphaOut, bool whole);
    void onePixel(int x, int y, const WindowGeometry& g, TileMode mode, T* const* out, T* alphaOut);

    void nearest(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode, T* const* out,
                 T* alphaOut);
    void interior(const IRect& rect, const WindowGeometry& g, T* const* out);
    // Bicubic under a record without rotation or shear: each window row's
    // horizontal sums serve every destination row that taps it.
    void separableBicubic(const IRect& rect, const WindowGeometry& g, T* const* out);
    // The same record on a tile the alpha rules draw without alpha weights
    // (its window meets the source edge): the pixels whose taps all lie
    // inside form a rectangle, drawn as above; the rest go pixel by pixel.
    // False when no such rectangle is found (the caller draws it all).
    bool separableInside(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode, T* const* out,
                         T* alphaOut);
    template <InterpolationKind K>
    void general(const IRect& rect, const WindowGeometry& g, const Buffers& b, TileMode mode, T* const* out,
                 T* alphaOut);
    // The source position of the centre of destination pixel (x, y): every
    // path maps a pixel the same way, whatever rectangle it is drawn in.
    DPoint centre(int x, int y) const;
    // Its reduced position: (centre - 1/2) / (kx, ky); for an affine record
    // the same linear form the vector rows use.
    DPoint reduced(int x, int y) const;
    // The linear form of row y, window origin and index bounds left to the caller.
    RowMapping rowMapping(int y) const;

    const SamplerSetup<T>& s_;
    int n_ = 0;
    bool interleaved_ = false; // bicubic reads one interleaved buffer
    WindowReader<T> reader_;
    std::vector<GrowBuffer<T>> planes_;
    std::vector<T*> planePtrs_;
    GrowBuffer<T> interleavedBuf_, alphaBuf_;
    // The window's Alpha scaled to [0, 1] (integer types; a float window is
    // its own): each sample scaled once, however many taps read it.
    GrowBuffer<float> unitAlpha_;
    const float* unitAlphaPtr_ = nullptr;
    bool linear_ = false;    // affine: no division by W
    bool separable_ = false; // affine without rotation or shear
    std::vector<float> rowSums_, colWeights_, rowWeights_;
};

extern template class TileSampler<uint8_t>;
extern template class TileSampler<uint16_t>;
extern template class TileSampler<float>;

} // namespace Veltrin::Document::Detail
