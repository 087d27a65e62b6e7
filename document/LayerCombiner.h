#pragma once
// Blend settings of a layer (mode, opacity, fill opacity) and the holder of
// its "Blend If" ranges.
#include "datastorage/PixelPlane.h"
#include "datastorage/Region.h"
#include "document/Scriptable.h"

namespace Veltrin::Document {

class LayerCombiner : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerCombiner>;
    enum : int { kModeNormal = 2 };

    LayerCombiner();
    LayerCombiner(const LayerCombiner& other) = default;
    Scriptable* Clone() const override { return new LayerCombiner(*this); }

    int Mode() const { return mode_; }
    float Opacity() const { return opacity_; }
    float FillOpacity() const { return fillOpacity_; }
    void SetMode(int mode) { mode_ = mode; }
    void SetOpacity(float opacity) { opacity_ = opacity; }
    void SetFillOpacity(float fill) { fillOpacity_ = fill; }

    // Composites src (its origin at srcOffset in dst) over dst inside the
    // region for the channels, through srcAlpha, with opacity times fill
    // opacity. Normal compositing until the blend modes join.
    void Apply(DataStorage::PixelPlane& dst, const DataStorage::PixelPlane& src, const IRegion& region,
               DataStorage::ChannelSet channels, const DataStorage::DataChannel* srcAlpha, IPoint srcOffset) const;

    friend bool operator==(const LayerCombiner& a, const LayerCombiner& b)
    {
        return a.mode_ == b.mode_ && a.opacity_ == b.opacity_ && a.fillOpacity_ == b.fillOpacity_;
    }

private:
    int mode_ = kModeNormal;
    float opacity_ = 1.0f;
    float fillOpacity_ = 1.0f;
};

// "Blend If" ranges of a layer, shared by the layer's copies.
class LayerCombinerFilter : public QObject, public RefCounted<MultiThreadedLocks> {
    Q_OBJECT
public:
    using ptr_t = SharedPtr<LayerCombinerFilter>;

    LayerCombinerFilter() = default;
    LayerCombinerFilter(const LayerCombinerFilter& other);
    LayerCombinerFilter& operator=(const LayerCombinerFilter&) = delete;
};

} // namespace Veltrin::Document
