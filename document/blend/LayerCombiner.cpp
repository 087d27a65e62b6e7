/*
 * Maps blend modes to their stored keys, display texts and kernels through one table, and applies
 * a combiner's mode and opacity to a layer. SetMode caches the kernel that Apply later calls, so
 * mode and kernel have to change together. Settings store the mode by key rather than by number,
 * and loading goes back through SetMode to renew the cached kernel.
 */
#include "document/blend/LayerCombiner.h"

#include "document/base/PropertyPanels.h"
#include "kernel/SettingsViews.h"

#include <QCoreApplication>

#include <cmath>
#include <iterator>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

struct ModeRow {
    int id;
    const char* key; // the stored form
    const char* name;
    const char* hint;
    BlendKernel kernel;
};

// Pass Through composites nothing itself: its group's layers are composited
// on their own.
constexpr BlendKernel PassThroughKernel = nullptr;

// The row's KernelOf argument is pasted to Kernel to name the function, so a row naming
// PassThrough picks up the null constant above. Separable rows derive the name from their key
// instead.
#define LUMIDOR_MODE_ROW(id, Key, KernelOf, name, hint) {id, #Key, name, hint, KernelOf##Kernel},
#define LUMIDOR_SEPARABLE_MODE_ROW(id, Key, family, Func, Kernels, OnCMYK, LabAb, Whole, name, hint)                 \
    {id, #Key, name, hint, Key##Kernel},
const ModeRow kModes[] = {LUMIDOR_BLEND_MODES(LUMIDOR_MODE_ROW, LUMIDOR_SEPARABLE_MODE_ROW, LUMIDOR_BLEND_ROW_NONE)};
#undef LUMIDOR_MODE_ROW
#undef LUMIDOR_SEPARABLE_MODE_ROW

// The first row with the id wins. Null means no such row, and each caller chooses its own
// fallback.
const ModeRow* rowOf(int id)
{
    for (const ModeRow& r : kModes)
        if (r.id == id)
            return &r;
    return nullptr;
}

QString keyOf(const ModeRow& r) { return QString::fromLatin1(r.key); }

// Written so that NaN fails the first comparison and becomes 0.
float clampUnit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// A stored opacity: finite values as they are, NaN and infinities as 1.
float loadedOpacity(const QVariant& v)
{
    const double d = v.toDouble();
    return std::isfinite(d) ? float(d) : 1.0f;
}

} // namespace

LayerCombiner::LayerCombiner() { setObjectName(QStringLiteral("LayerCombiner")); }

// Null is a valid answer that tells callers to composite nothing. Pass Through is tested first so
// that it cannot fall into the Normal fallback meant for unknown ids.
BlendKernel LayerCombiner::KernelForMode(int id)
{
    if (id == kModePassThrough)
        return nullptr;
    // An id of no row composites as Normal, as do the height modes.
    const ModeRow* r = rowOf(id);
    return r ? r->kernel : NormalKernel;
}

QString LayerCombiner::ModeName(int id)
{
    const ModeRow* r = rowOf(id);
    // The table holds untranslated text and the lookup happens on each call, so a language change
    // shows up at the next request.
    return r ? QCoreApplication::translate("Combiners", r->name) : QString();
}

QString LayerCombiner::ModeHint(int id)
{
    const ModeRow* r = rowOf(id);
    return r ? QCoreApplication::translate("Combiners", r->hint) : QString();
}

QString LayerCombiner::ModeKey(int id)
{
    const ModeRow* r = rowOf(id);
    return r ? keyOf(*r) : QString();
}

// The comparison is exact and case-sensitive; an unknown key falls back to Normal, so such
// settings still load.
int LayerCombiner::ModeFromKey(const QString& key)
{
    for (const ModeRow& r : kModes)
        if (keyOf(r) == key)
            return r.id;
    return kModeNormal;
}

const QList<int>& LayerCombiner::ModeIds()
{
    // Built once on first use, in table order, and shared afterwards; the returned reference stays
    // valid between calls.
    static const QList<int> ids = [] {
        QList<int> l;
        for (const ModeRow& r : kModes)
            l.append(r.id);
        return l;
    }();
    return ids;
}

// The only place here that assigns mode_ and kernel_ after construction. Setting mode_ elsewhere
// would leave Apply running the previous mode's kernel.
void LayerCombiner::SetMode(int mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    kernel_ = KernelForMode(mode);
}

void LayerCombiner::SetOpacity(float opacity) { opacity_ = clampUnit(opacity); }

void LayerCombiner::SetFillOpacity(float fill) { fillOpacity_ = clampUnit(fill); }

void LayerCombiner::Save(SettingsGroupRW& parent) const
{
    SettingsGroupRW g(parent, QStringLiteral("Combiner"));
    g.setValue(QStringLiteral("Mode"), ModeKey(mode_));
    g.setValue(QStringLiteral("OpacityCoeff"), opacity_);
    g.setValue(QStringLiteral("FillOpacity"), fillOpacity_);
}

void LayerCombiner::Load(const SettingsGroupRO& parent)
{
    const SettingsGroupRO g(parent, QStringLiteral("Combiner"));
    SetMode(ModeFromKey(g.value(QStringLiteral("Mode"), QStringLiteral("Normal")).toString()));
    // Assigned directly, without the setters' clamp: a stored 1.5 stays 1.5 and is saved again as
    // 1.5, while Apply counts it as 1.
    opacity_ = loadedOpacity(g.value(QStringLiteral("OpacityCoeff"), 1.0));
    fillOpacity_ = loadedOpacity(g.value(QStringLiteral("FillOpacity"), 1.0));
}

void LayerCombiner::Apply(PixelPlane& backdrop, const IRegion& region, const ChannelSet& channels,
                          const PixelPlane& layer, const DataChannel* layerAlpha, float opacity,
                          const IPoint& layerOffset, bool alphaAtLayerOffset, PlanePool* pool,
                          bool useOwnOpacity) const
{
    if (!kernel_)
        return;
    // The backdrop alpha as it was before this layer: the colour passes all
    // composite against it, the alpha pass runs last.
    const DataChannel* backdropAlpha = backdrop.channel(kChAlpha);
    // With alphaAtLayerOffset false, the layer alpha is read from the backdrop's origin while the
    // colours still follow layerOffset.
    const IPoint alphaOffset = alphaAtLayerOffset ? layerOffset : IPoint{0, 0};
    // Each factor is clamped before multiplying: an argument of 2.0 with an own opacity of 0.5
    // gives 0.5, not 1. fillOpacity_ takes no part in the product, and a result of 0 leaves the
    // backdrop untouched.
    const float effective = clampUnit(opacity) * (useOwnOpacity ? clampUnit(opacity_) : 1.0f);
    if (effective == 0.0f)
        return;
    kernel_(backdrop, region, channels, backdrop, backdropAlpha, layer, effective, layerAlpha, layerOffset,
            alphaOffset, pool);
}

// The QObject and RefCounted bases are built afresh, since QObject cannot be copied and a new
// object must not inherit the other's reference count. The object name therefore has to be carried
// over by hand.
LayerCombinerFilter::LayerCombinerFilter(const LayerCombinerFilter& other)
    : QObject(), RefCounted<MultiThreadedLocks>(), ThisLayer(other.ThisLayer), UnderlyingLayer(other.UnderlyingLayer)
{
    setObjectName(other.objectName());
}

void LayerCombinerFilter::Save(SettingsGroupRW& group) const
{
    SettingsGroupRW g(group, QStringLiteral("CombinerFilter"));
    SaveRange(g, QStringLiteral("ThisLayer"), ThisLayer);
    SaveRange(g, QStringLiteral("UnderlyingLayer"), UnderlyingLayer);
}

// Each range gets a subgroup of its own, so both can use the same four value names without
// overwriting each other.
void LayerCombinerFilter::SaveRange(SettingsGroupRW& parent, const QString& name, const BlendIfRange& range)
{
    SettingsGroupRW g(parent, name);
    g.setValue(QStringLiteral("MinBeg"), int(range.MinBeg));
    g.setValue(QStringLiteral("MinEnd"), int(range.MinEnd));
    g.setValue(QStringLiteral("MaxBeg"), int(range.MaxBeg));
    g.setValue(QStringLiteral("MaxEnd"), int(range.MaxEnd));
}

BaseAutomationUI* LayerCombiner::CreatePropertyUI(Layer* layer)
{
    return MakePropertyPanel(kCombinerPanelKind, *this, layer);
}

} // namespace Veltrin::Document
