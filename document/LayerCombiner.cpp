/*
 * Blends a layer into a backdrop with a selectable mode and opacity, and stores these choices in
 * settings. A single table ties each mode id to its name, hint and kernel, and the lookups by id
 * or key all search it. SetMode caches the kernel of the mode, which Apply later calls with the
 * product of the opacities. Settings hold a key made from the English mode name instead of the id.
 * LayerCombinerFilter is separate: it carries two tonal ranges and writes them to a group of its
 * own.
 */
#include "document/LayerCombiner.h"

#include "kernel/SettingsViews.h"

#include <QCoreApplication>

#include <cmath>
#include <iterator>

namespace Veltrin::Document {

using namespace DataStorage;

namespace {

// name and hint are untranslated literals; ModeName and ModeHint translate them on each call.
struct ModeRow {
    int id;
    const char* name;
    const char* hint;
    BlendKernel kernel;
};

// QT_TRANSLATE_NOOP only marks the texts for extraction and leaves them as they are. The context
// "Combiners" must match the one passed to translate(), or no translation is found. The order of
// the rows is the order of ModeIds().
const ModeRow kModes[] = {
    {1, QT_TRANSLATE_NOOP("Combiners", "Pass Through"), QT_TRANSLATE_NOOP("Combiners", "PassThrough_HINT"), nullptr},
    {2, QT_TRANSLATE_NOOP("Combiners", "Normal"), QT_TRANSLATE_NOOP("Combiners", "Normal_HINT"), NormalKernel},
    {3, QT_TRANSLATE_NOOP("Combiners", "Dissolve"), QT_TRANSLATE_NOOP("Combiners", "Dissolve_HINT"), DissolveKernel},
    {10, QT_TRANSLATE_NOOP("Combiners", "Darken"), QT_TRANSLATE_NOOP("Combiners", "Darken_HINT"), DarkenKernel},
    {11, QT_TRANSLATE_NOOP("Combiners", "Multiply"), QT_TRANSLATE_NOOP("Combiners", "Multiply_HINT"), MultiplyKernel},
    {12, QT_TRANSLATE_NOOP("Combiners", "Color Burn"), QT_TRANSLATE_NOOP("Combiners", "ColorBurn_HINT"),
     ColorBurnKernel},
    {13, QT_TRANSLATE_NOOP("Combiners", "Linear Burn"), QT_TRANSLATE_NOOP("Combiners", "LinearBurn_HINT"),
     LinearBurnKernel},
    {14, QT_TRANSLATE_NOOP("Combiners", "Darker Color"), QT_TRANSLATE_NOOP("Combiners", "DarkerColor_HINT"),
     DarkerColorKernel},
    {20, QT_TRANSLATE_NOOP("Combiners", "Lighten"), QT_TRANSLATE_NOOP("Combiners", "Lighten_HINT"), LightenKernel},
    {21, QT_TRANSLATE_NOOP("Combiners", "Screen"), QT_TRANSLATE_NOOP("Combiners", "Screen_HINT"), ScreenKernel},
    {22, QT_TRANSLATE_NOOP("Combiners", "Color Dodge"), QT_TRANSLATE_NOOP("Combiners", "ColorDodge_HINT"),
     ColorDodgeKernel},
    {23, QT_TRANSLATE_NOOP("Combiners", "Linear Dodge"), QT_TRANSLATE_NOOP("Combiners", "LinearDodge_HINT"),
     LinearDodgeKernel},
    {24, QT_TRANSLATE_NOOP("Combiners", "Lighter Color"), QT_TRANSLATE_NOOP("Combiners", "LighterColor_HINT"),
     LighterColorKernel},
    {30, QT_TRANSLATE_NOOP("Combiners", "Overlay"), QT_TRANSLATE_NOOP("Combiners", "Overlay_HINT"), OverlayKernel},
    {31, QT_TRANSLATE_NOOP("Combiners", "Soft Light"), QT_TRANSLATE_NOOP("Combiners", "SoftLight_HINT"),
     SoftLightKernel},
    {32, QT_TRANSLATE_NOOP("Combiners", "Hard Light"), QT_TRANSLATE_NOOP("Combiners", "HardLight_HINT"),
     HardLightKernel},
    {33, QT_TRANSLATE_NOOP("Combiners", "Linear Light"), QT_TRANSLATE_NOOP("Combiners", "LinearLight_HINT"),
     LinearLightKernel},
    {34, QT_TRANSLATE_NOOP("Combiners", "Vivid Light"), QT_TRANSLATE_NOOP("Combiners", "VividLight_HINT"),
     VividLightKernel},
    {35, QT_TRANSLATE_NOOP("Combiners", "Pin Light"), QT_TRANSLATE_NOOP("Combiners", "PinLight_HINT"),
     PinLightKernel},
    {36, QT_TRANSLATE_NOOP("Combiners", "Hard Mix"), QT_TRANSLATE_NOOP("Combiners", "HardMix_HINT"), HardMixKernel},
    {40, QT_TRANSLATE_NOOP("Combiners", "Difference"), QT_TRANSLATE_NOOP("Combiners", "Difference_HINT"),
     DifferenceKernel},
    {41, QT_TRANSLATE_NOOP("Combiners", "Exclusion"), QT_TRANSLATE_NOOP("Combiners", "Exclusion_HINT"),
     ExclusionKernel},
    {42, QT_TRANSLATE_NOOP("Combiners", "Subtract"), QT_TRANSLATE_NOOP("Combiners", "Subtract_HINT"), SubtractKernel},
    {43, QT_TRANSLATE_NOOP("Combiners", "Divide"), QT_TRANSLATE_NOOP("Combiners", "Divide_HINT"), DivideKernel},
    {51, QT_TRANSLATE_NOOP("Combiners", "Hue"), QT_TRANSLATE_NOOP("Combiners", "Hue_HINT"), HueKernel},
    {52, QT_TRANSLATE_NOOP("Combiners", "Saturation"), QT_TRANSLATE_NOOP("Combiners", "Saturation_HINT"),
     SaturationKernel},
    {53, QT_TRANSLATE_NOOP("Combiners", "Color"), QT_TRANSLATE_NOOP("Combiners", "Color_HINT"), ColorKernel},
    {54, QT_TRANSLATE_NOOP("Combiners", "Luminosity"), QT_TRANSLATE_NOOP("Combiners", "Luminosity_HINT"),
     LuminosityKernel},
    {61, QT_TRANSLATE_NOOP("Combiners", "Linear Height"), QT_TRANSLATE_NOOP("Combiners", "LinearHeight_HINT"),
     NormalKernel},
    {62, QT_TRANSLATE_NOOP("Combiners", "Height"), QT_TRANSLATE_NOOP("Combiners", "Height_HINT"), NormalKernel},
};

const ModeRow* rowOf(int id)
{
    for (const ModeRow& r : kModes)
        if (r.id == id)
            return &r;
    return nullptr;
}

// "Linear Dodge" becomes "LinearDodge". Saved settings contain this key, so changing a name in the
// table makes older settings load as Normal.
QString keyOf(const ModeRow& r) { return QString::fromLatin1(r.name).remove(QLatin1Char(' ')); }

// NaN fails the first comparison and becomes 0.
float clampUnit(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// A stored opacity: finite values as they are, NaN and infinities as 1.
float loadedOpacity(const QVariant& v)
{
    const double d = v.toDouble();
    return std::isfinite(d) ? float(d) : 1.0f;
}

} // namespace

LayerCombiner::LayerCombiner() { setObjectName(QStringLiteral("LayerCombiner")); }

BlendKernel LayerCombiner::KernelForMode(int id)
{
    if (id == kModePassThrough)
        return nullptr;
    // Ids above 54 are not looked up and get NormalKernel, the same kernel their table rows name.
    // Ids in the gaps, such as 4, find no row and end up there too.
    const ModeRow* r = id >= 1 && id <= 54 ? rowOf(id) : nullptr;
    return r ? r->kernel : NormalKernel;
}

QString LayerCombiner::ModeName(int id)
{
    const ModeRow* r = rowOf(id);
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

int LayerCombiner::ModeFromKey(const QString& key)
{
    // Compares whole keys with case, so "Color" does not match "ColorBurn". An unknown or empty
    // key gives Normal.
    for (const ModeRow& r : kModes)
        if (keyOf(r) == key)
            return r.id;
    return kModeNormal;
}

const QList<int>& LayerCombiner::ModeIds()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const QList<int> ids = [] {
        QList<int> l;
        for (const ModeRow& r : kModes)
            l.append(r.id);
        return l;
    }();
    return ids;
}

void LayerCombiner::SetMode(int mode)
{
    if (mode == mode_)
        return;
    // mode_ and kernel_ have to change together, because Apply looks at the kernel alone.
    mode_ = mode;
    kernel_ = KernelForMode(mode);
}

void LayerCombiner::SetOpacity(float opacity) { opacity_ = clampUnit(opacity); }

void LayerCombiner::SetFillOpacity(float fill) { fillOpacity_ = clampUnit(fill); }

void LayerCombiner::Save(SettingsGroupRW& parent) const
{
    SettingsGroupRW g(parent, QStringLiteral("Combiner"));
    // An id without a table row is saved as an empty key and comes back as Normal.
    g.setValue(QStringLiteral("Mode"), ModeKey(mode_));
    g.setValue(QStringLiteral("OpacityCoeff"), opacity_);
    g.setValue(QStringLiteral("FillOpacity"), fillOpacity_);
}

void LayerCombiner::Load(const SettingsGroupRO& parent)
{
    const SettingsGroupRO g(parent, QStringLiteral("Combiner"));
    SetMode(ModeFromKey(g.value(QStringLiteral("Mode"), QStringLiteral("Normal")).toString()));
    // Assigned without clamping, unlike in the setters: a stored 1.5 stays 1.5 and is saved again
    // as such. Apply limits opacity_ when it uses it.
    opacity_ = loadedOpacity(g.value(QStringLiteral("OpacityCoeff"), 1.0));
    fillOpacity_ = loadedOpacity(g.value(QStringLiteral("FillOpacity"), 1.0));
}

void LayerCombiner::Apply(PixelPlane& backdrop, const IRegion& region, const ChannelSet& channels,
                          const PixelPlane& layer, const DataChannel* layerAlpha, float opacity,
                          const IPoint& layerOffset, bool alphaAtLayerOffset, PlanePool* pool,
                          bool useOwnOpacity) const
{
    // Pass Through has no kernel, so the backdrop stays untouched.
    if (!kernel_)
        return;
    // The backdrop alpha as it was before this layer: the colour passes all
    // composite against it, the alpha pass runs last.
    const DataChannel* backdropAlpha = backdrop.channel(kChAlpha);
    // The layer alpha can be placed apart from the layer's pixels: either it moves with them or it
    // is read at offset zero.
    const IPoint alphaOffset = alphaAtLayerOffset ? layerOffset : IPoint{0, 0};
    // The caller's 0.5 and an own opacity of 0.5 give 0.25; without useOwnOpacity the result is
    // 0.5. fillOpacity_ takes no part in this.
    const float effective = clampUnit(opacity) * (useOwnOpacity ? clampUnit(opacity_) : 1.0f);
    if (effective == 0.0f)
        return;
    // The backdrop is passed twice, as the plane written to and as the one read from, so the blend
    // works in place.
    kernel_(backdrop, region, channels, backdrop, backdropAlpha, layer, effective, layerAlpha, layerOffset,
            alphaOffset, pool);
}

// QObject cannot be copied and a reference count must not be, so both bases start fresh. Only the
// ranges and the object name carry over, not the parent or signal connections.
LayerCombinerFilter::LayerCombinerFilter(const LayerCombinerFilter& other)
    : QObject(), RefCounted<MultiThreadedLocks>(), ThisLayer(other.ThisLayer), UnderlyingLayer(other.UnderlyingLayer)
{
    setObjectName(other.objectName());
}

void LayerCombinerFilter::Save(SettingsGroupRW& group) const
{
    // Each range gets a subgroup inside this group, for example CombinerFilter / ThisLayer /
    // MinBeg.
    SettingsGroupRW g(group, QStringLiteral("CombinerFilter"));
    SaveRange(g, QStringLiteral("ThisLayer"), ThisLayer);
    SaveRange(g, QStringLiteral("UnderlyingLayer"), UnderlyingLayer);
}

void LayerCombinerFilter::SaveRange(SettingsGroupRW& parent, const QString& name, const BlendIfRange& range)
{
    SettingsGroupRW g(parent, name);
    // The casts fix the stored type as int, whatever type the range's fields have.
    g.setValue(QStringLiteral("MinBeg"), int(range.MinBeg));
    g.setValue(QStringLiteral("MinEnd"), int(range.MinEnd));
    g.setValue(QStringLiteral("MaxBeg"), int(range.MaxBeg));
    g.setValue(QStringLiteral("MaxEnd"), int(range.MaxEnd));
}

} // namespace Veltrin::Document
