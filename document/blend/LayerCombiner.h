#pragma once
// Blend settings of a layer (mode, opacity, fill opacity) with the kernel of
// the mode, the blend-mode table, and the holder of its "Blend If" ranges.
#include "datastorage/PixelPlane.h"
#include "datastorage/Region.h"
#include "datastorage/simd/BlendModeIds.h"
#include "document/blend/BlendKernels.h"
#include "document/base/Scriptable.h"

#include <QList>
#include <QString>

namespace Veltrin::Document {

class LayerCombiner : public Scriptable {
    Q_OBJECT
public:
    using ptr_t = ScriptablePtr<LayerCombiner>;
    enum : int {
        kModePassThrough = Simd::blendModeId(Simd::BlendModeId::PassThrough),
        kModeNormal = Simd::blendModeId(Simd::BlendModeId::Normal),
        kModeDissolve = Simd::blendModeId(Simd::BlendModeId::Dissolve),
    };

    LayerCombiner();
    LayerCombiner(const LayerCombiner& other) = default;
    Scriptable* Clone() const override { return new LayerCombiner(*this); }
    // The blend panel of the layer.
    BaseAutomationUI* CreatePropertyUI(Layer* layer) override;
    void Save(SettingsGroupRW& parent) const override;
    void Load(const SettingsGroupRO& parent) override;

    int Mode() const { return mode_; }
    float Opacity() const { return opacity_; }
    float FillOpacity() const { return fillOpacity_; }
    BlendKernel Kernel() const { return kernel_; }
    // Every id is accepted; the kernel follows the mode.
    void SetMode(int mode);
    // Stored within [0, 1] (NaN gives 0).
    void SetOpacity(float opacity);
    void SetFillOpacity(float fill);

    // Composites layer (colour at layerOffset, alpha at layerOffset or at the
    // origin) into backdrop inside the region for the channels, with the
    // opacity argument, times the combiner's opacity when useOwnOpacity.
    // Fill opacity is the caller's to fold into opacity. A missing alpha
    // reads as opaque. Pass Through and a zero opacity change nothing.
    virtual void Apply(DataStorage::PixelPlane& backdrop, const IRegion& region,
                       const DataStorage::ChannelSet& channels, const DataStorage::PixelPlane& layer,
                       const DataStorage::DataChannel* layerAlpha, float opacity, const IPoint& layerOffset,
                       bool alphaAtLayerOffset, DataStorage::PlanePool* pool, bool useOwnOpacity) const;

    // The blend-mode table: 30 modes; ids without a row give empty texts,
    // keys without a row give Normal, and the kernel table gives Normal's
    // kernel for every id but Pass Through's (none).
    static BlendKernel KernelForMode(int id);
    static QString ModeName(int id);
    static QString ModeHint(int id);
    static QString ModeKey(int id);
    static int ModeFromKey(const QString& key);
    // The ids of the table, in its order.
    static const QList<int>& ModeIds();

    bool operator==(const LayerCombiner& o) const
    {
        return mode_ == o.mode_ && opacity_ == o.opacity_ && fillOpacity_ == o.fillOpacity_;
    }

private:
    float opacity_ = 1.0f;
    float fillOpacity_ = 1.0f;
    int mode_ = kModeNormal;
    BlendKernel kernel_ = NormalKernel;
};

// Four thresholds on the 0..255 scale: the weight rises from MinBeg to
// MinEnd and falls from MaxBeg to MaxEnd. 0, 0, 255, 255 is inactive.
struct BlendIfRange {
    uint8_t MinBeg = 0, MinEnd = 0, MaxBeg = 255, MaxEnd = 255;
    bool isActive() const { return !(MinBeg == 0 && MinEnd == 0 && MaxBeg == 255 && MaxEnd == 255); }
    bool operator==(const BlendIfRange&) const = default;
};

// "Blend If" ranges of a layer, shared by the layer's copies; never changed
// while shared.
class LayerCombinerFilter : public QObject, public RefCounted<MultiThreadedLocks> {
    Q_OBJECT
public:
    using ptr_t = SharedPtr<LayerCombinerFilter>;

    LayerCombinerFilter() = default;
    LayerCombinerFilter(const LayerCombinerFilter& other);
    LayerCombinerFilter& operator=(const LayerCombinerFilter&) = delete;

    bool operator==(const LayerCombinerFilter& o) const
    {
        return ThisLayer == o.ThisLayer && UnderlyingLayer == o.UnderlyingLayer;
    }
    bool isActive() const { return ThisLayer.isActive() || UnderlyingLayer.isActive(); }

    // Writes the sub-group "CombinerFilter" with "ThisLayer" and
    // "UnderlyingLayer".
    void Save(SettingsGroupRW& group) const;
    static void SaveRange(SettingsGroupRW& parent, const QString& name, const BlendIfRange& range);

    // Thins alpha (the layer plane's own, written in place) inside the
    // region by the weight of each active range: ThisLayer tested on the
    // layer plane's colour, UnderlyingLayer on the backdrop's, in the layer
    // plane's colour model (Gray, RGB, CMYK or Lab; others are left alone).
    void Apply(DataStorage::DataChannel& alpha, const IRegion& region, const DataStorage::PixelPlane& layer,
               const IPoint& layerOffset, const DataStorage::PixelPlane& backdrop,
               const IPoint& backdropOffset) const;

    BlendIfRange ThisLayer;
    BlendIfRange UnderlyingLayer;
};

} // namespace Veltrin::Document
