#pragma once
// The kernels of the blend modes: plain functions of one signature that
// composite a layer's colour channels over a backdrop through the processing
// families and end with the common alpha pass.
#include "datastorage/simd/BlendModeTable.h"
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/Region.h"

namespace Veltrin::DataStorage {
class PlanePool;
}

namespace Veltrin::Document {

// out receives the result (the backdrop itself when the combiner calls);
// backdropAlpha is the backdrop's alpha as it was before the layer; opacity
// is the effective opacity; the layer's colour is read at layerOffset and its
// alpha at alphaOffset (positions of their origins in out). pool lends the
// scratch planes of the non-separable modes. A missing alpha reads as opaque.
using BlendKernel = void (*)(DataStorage::PixelPlane& out, const IRegion& region,
                             const DataStorage::ChannelSet& channels, const DataStorage::PixelPlane& backdrop,
                             const DataStorage::DataChannel* backdropAlpha, const DataStorage::PixelPlane& layer,
                             float opacity, const DataStorage::DataChannel* layerAlpha, const IPoint& layerOffset,
                             const IPoint& alphaOffset, DataStorage::PlanePool* pool);

#define LUMIDOR_BLEND_KERNEL(name)                                                                                   \
    void name(DataStorage::PixelPlane& out, const IRegion& region, const DataStorage::ChannelSet& channels,          \
              const DataStorage::PixelPlane& backdrop, const DataStorage::DataChannel* backdropAlpha,                \
              const DataStorage::PixelPlane& layer, float opacity, const DataStorage::DataChannel* layerAlpha,       \
              const IPoint& layerOffset, const IPoint& alphaOffset, DataStorage::PlanePool* pool)

// The kernels of the modes with one of their own (MODE rows of the
// blend-mode table; Pass Through has none).
LUMIDOR_BLEND_KERNEL(NormalKernel);
LUMIDOR_BLEND_KERNEL(DissolveKernel);
LUMIDOR_BLEND_KERNEL(DarkerColorKernel);
LUMIDOR_BLEND_KERNEL(LighterColorKernel);
LUMIDOR_BLEND_KERNEL(HueKernel);
LUMIDOR_BLEND_KERNEL(SaturationKernel);
LUMIDOR_BLEND_KERNEL(ColorKernel);
LUMIDOR_BLEND_KERNEL(LuminosityKernel);

// The kernel of each separable mode, <Key>Kernel (SeparableBlendKernels.cpp).
#define LUMIDOR_SEPARABLE_KERNEL_DECL(id, Key, ...) LUMIDOR_BLEND_KERNEL(Key##Kernel);
LUMIDOR_BLEND_MODES(LUMIDOR_BLEND_ROW_NONE, LUMIDOR_SEPARABLE_KERNEL_DECL, LUMIDOR_BLEND_ROW_NONE)
#undef LUMIDOR_SEPARABLE_KERNEL_DECL

// The alpha pass that ends every kernel: out's alpha becomes the union of
// backdropAlpha and layerAlpha times the opacity, when channels holds Alpha.
void CombineAlpha(DataStorage::PixelPlane& out, const IRegion& region, const DataStorage::ChannelSet& channels,
                  const DataStorage::DataChannel* backdropAlpha, const DataStorage::DataChannel* layerAlpha,
                  const IPoint& alphaOffset, float opacity);

// Whether the kernels treat the backdrop as subtractive: its present colour
// channels hold inks only.
bool BackdropIsCMYK(const DataStorage::PixelPlane& backdrop);

} // namespace Veltrin::Document
