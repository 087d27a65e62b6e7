#pragma once
// The product's door to the host's image and memory: the host procedures
// wrapped under one mutex, and host planes moved to and from tiled channels.
#include <cstdint>
#include <mutex>

#include <QString>

#include "datastorage/DataChannel.h"
#include "datastorage/PixelFormat.h"
#include "datastorage/PixelPlane.h"
#include "cmm/Profile.h"
#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

using DataStorage::ChannelId;
using DataStorage::ChannelType;

// The one mutex around every call into a host procedure.
std::mutex& hostCallMutex();

// The record the wrappers use; set by the entry point while a selector runs
// (defaults to the local filter record).
FilterRecord*& currentFilterRecord();

// -50 (or null / 0) when the record offers no such procedure.
OSErr hostAdvanceState();
Handle hostNewHandle(std::int32_t size);
void hostDisposeHandle(Handle h);
std::int32_t hostGetHandleSize(Handle h);
Ptr hostLockHandle(Handle h, bool moveHigh);
void hostUnlockHandle(Handle h);

IRect hostImageRect();
bool hostHasInputTransparency();
bool hostLacksOutputTransparency();
DataStorage::PixelFormat hostPixelFormat(bool withAlpha);
// Colour-space kind of the mode's profile: 1 gray, 2 RGB, 3 CMYK, 4 Lab, 0 none.
int hostProfileKind();
// The document's profile: the host's embedded one when it fits the mode, else
// the working profile of the mode's kind; null for RGB without a host profile.
// Found once per process and cached.
CMM::cProfile::ptr_t hostColorProfile();
// Empties that cache (a harness that runs many exchanges in one process).
void forgetHostColorProfile();
// The document's title from the host (property 'titl' of '8BIM'), UTF-8;
// empty when the host gives none.
QString hostDocumentTitle();

// The memory the process can have now, in bytes; -1 where there is no such
// bound: what the system has available (not counting swap, where a run
// would crawl), what the address-space limit leaves beside what is mapped,
// and what the memory control groups above the process leave.
struct MemoryRoom {
    double available = -1, addressSpace = -1, cgroup = -1;
    double least() const; // the smallest bound; -1 when none is known
};
MemoryRoom memoryRoomNow();

// Throws std::bad_alloc when an image of the rectangle's size, with
// bytesPerPixel bytes a pixel, times the run's peak factor does not fit the
// memory the process can have now. A host's claim of a huge image ends here,
// at once, before anything is allocated for it.
void requireRoomForImage(IRect rect, int bytesPerPixel, double peakFactor = 1);

// While it lives, loadHostImage admits the host image against this peak
// factor (the run's memory at its peak over the image's bytes; ModePeaks.h)
// instead of one copy of the image.
class RunPeak {
public:
    explicit RunPeak(double factor);
    ~RunPeak();
    RunPeak(const RunPeak&) = delete;
    RunPeak& operator=(const RunPeak&) = delete;

private:
    double previous_;
};

// Both throw std::bad_alloc when memory runs out (requireRoomForImage first).
bool loadPlane(DataStorage::DataChannel& destination, ChannelId id, IRect rect);
bool putChannel(const DataStorage::DataChannel& source, ChannelId id, IRect rect);
bool loadHostImage(DataStorage::PixelPlane& destination, IRect rect, bool withAlpha);
bool saveHostImage(const DataStorage::PixelPlane& source, IRect rect);

// Sample conversions of one row (count samples). Host encodings: 8-bit,
// 16-bit 0..32768, float; engine types -1, -2, -3. Host floats come in
// bounded as the modes compute on them (boundedFloatSample).
enum class HostSample { U8, U16, Float };
void convertFromHost(const void* host, HostSample hostType, void* engine, ChannelType engineType, int count);
void convertToHost(const void* engine, ChannelType engineType, void* host, HostSample hostType, int count);
void invertSamples(void* engine, ChannelType engineType, int count);
void invertHostSamples(void* host, HostSample hostType, int count);

} // namespace Veltrin::Glue
