#pragma once
// Colour conversion between planes: the colour channels (ids 1 to 12) go
// through a processor of the colour engine, every other channel is copied.
// The engine is reached through the hook of datastorage/ColorProcessing.h.
//
// When both sides have one of the Gray, RGB, CMYK and Lab models and a
// conversion is needed but cannot be made (no engine, a profile without a
// usable transform, samples without a colour-format code), the conversions
// throw std::runtime_error before writing anything. Indexed planes and
// planes without a colour model are copied channel by channel.
#include "datastorage/ColorProcessing.h"
#include "datastorage/PixelPlane.h"

#include <functional>

namespace Veltrin::DataStorage {

using CMM::eProcessingStatus;

// The pixel layout a colour-format code describes; empty for none (a code
// with the flavour bit also logs).
PixelFormat PixelFormatFromColorFormat(uint32_t code);

// A processor from (source, sourceProfile) to (destination,
// destinationProfile) with the rendering intent (-1: the default), through
// the installed engine; without one, a needed conversion gives Failed.
CMM::cProcessing::ptr_t CreateColorProcessing(const PixelFormat& source, const PixelPlane::ProfilePtr& sourceProfile,
                                              const PixelFormat& destination,
                                              const PixelPlane::ProfilePtr& destinationProfile, int32_t intent,
                                              eProcessingStatus* status);
// Throws the conversion error when status is Failed.
void checkColorProcessing(eProcessingStatus status, ChannelSet source, ChannelSet destination);

// From the source's colour channels and profile to the destination's.
CMM::cProcessing::ptr_t CreatePlaneProcessing(const PixelPlane& source, const PixelPlane& destination,
                                              eProcessingStatus* status = nullptr);
CMM::cProcessing::ptr_t CreatePlaneProcessing(const DataPyramidLevel& source, const PixelPlane& destination,
                                              eProcessingStatus* status = nullptr);

// The tile walk: converts the colour channels of srcRect (clipped) into the
// destination at dstPos (clipped) through the processor's two layouts.
void convertPlaneRect(PixelPlane& destination, const PixelPlane& source, const CMM::cProcessing& processing,
                      const IRect& srcRect, IPoint dstPos);
void convertPlaneRect(PixelPlane& destination, const DataPyramidLevel& source, const CMM::cProcessing& processing,
                      const IRect& srcRect, IPoint dstPos);

// The rectangle as interleaved pixels of the processor's output layout; the
// buffer's origin is r's corner, stride 0: packed rows.
void getDataCMM(const PixelPlane& plane, const IRect& r, void* buffer, unsigned stride,
                const CMM::cProcessing& processing);
// Interleaved pixels of the processor's input layout written into r.
void setDataCMM(PixelPlane& plane, const IRect& r, const void* buffer, unsigned stride,
                const CMM::cProcessing& processing);

// The tile walk with any source and target: sourceChannel gives a source
// channel with the piece brought up to date, targetChannel the writable
// target channel for a piece (null: skipped).
using SourceChannelFn = std::function<DataChannel::ptr_t(ChannelId, const IRect&)>;
using TargetChannelFn = std::function<DataChannel*(ChannelId, const IRect&)>;
void convertTiles(const IRect& sourceBounds, const SourceChannelFn& sourceChannel, const IRect& targetBounds,
                  const TargetChannelFn& targetChannel, const CMM::cProcessing& processing, const IRect& srcRect,
                  IPoint dstPos);

} // namespace Veltrin::DataStorage
