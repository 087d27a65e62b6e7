#pragma once
// A set of channels by channel id, all of one size, with a common type, an
// optional palette and an optional colour profile. Copies share channels;
// writers detach a shared channel first (writableChannel / newChannel).
#include "datastorage/ChannelDirtyRegions.h"
#include "datastorage/ColorProfile.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPalette.h"
#include "datastorage/PixelFormat.h"

#include <atomic>

namespace Veltrin::DataStorage {

class DataPyramid;
class DataPyramidLevel;

class PixelPlane : public RefCounted<MultiThreadedLocks>, public Tagged {
public:
    using ptr_t = RefPtr<PixelPlane>;
    using ProfilePtr = CMM::cProfileBase::ptr_t;

    PixelPlane() = default;
    // One empty channel per set bit (ids 0 to 30), all of the type.
    PixelPlane(ChannelSet set, ChannelType type, ISize size, ProfilePtr profile = {});
    // One empty channel per non-filler pair, each with its own type.
    PixelPlane(const PixelFormat& format, ISize size, ProfilePtr profile = {});
    // A one-channel plane sharing the channel's tiles.
    PixelPlane(const DataChannel& channel, ChannelId id);
    // Shares the level's channels, each brought up to date over the whole
    // level first; palette and profile of the level's pyramid.
    explicit PixelPlane(const DataPyramidLevel& level);
    // The same from the base level; a pyramid without levels: an empty plane.
    explicit PixelPlane(const DataPyramid& pyramid);
    PixelPlane& operator=(const DataPyramidLevel& level);
    PixelPlane(const PixelPlane& other);
    PixelPlane(PixelPlane&& other) noexcept;
    PixelPlane& operator=(const PixelPlane& other);
    PixelPlane& operator=(PixelPlane&& other) noexcept;
    ~PixelPlane() override;

    void swap(PixelPlane& other) noexcept;

    ISize size() const { return size_; }
    int width() const { return size_.width; }
    int height() const { return size_.height; }
    IRect rect() const { return {0, 0, size_.width, size_.height}; }
    int tilesAcross() const { return (size_.width + 63) / 64; }
    int tilesDown() const { return (size_.height + 63) / 64; }
    int channelCount() const { return channelCount_; }

    // The stored type when non-zero, else the type shared by the colour channels.
    ChannelType channelType() const;
    // The channel's type, 0 when absent; id 0 gives the stored type.
    ChannelType channelTypeOf(ChannelId id) const;

    const DataPalette::ptr_t& palette() const { return palette_; }
    void setPalette(DataPalette::ptr_t palette) { palette_ = std::move(palette); }
    const ProfilePtr& profile() const { return profile_; }
    void setProfile(ProfilePtr profile);
    bool matchesProfile(const ProfilePtr& profile) const;

    // Channel management. Ids are 0 to 30; others throw std::out_of_range.
    void addChannel(ChannelId id, ChannelType type);
    void setChannel(ChannelId id, const DataChannel& channel);
    void removeChannel(ChannelId id);
    void swapChannels(ChannelId id, PixelPlane& other, ChannelId otherId);

    // For reading only; null when absent.
    const DataChannel* channel(ChannelId id) const;
    const DataChannel* channel(ChannelId id, const IRect&) const { return channel(id); }
    DataChannel::ptr_t channelRef(ChannelId id) const;
    // For writing: a shared channel is replaced by a tile-sharing copy first.
    DataChannel* writableChannel(ChannelId id);
    // For overwriting the whole channel: a shared channel is replaced by a new
    // zero channel without copying anything.
    DataChannel* newChannel(ChannelId id);
    // newChannel when r is the whole plane, else writableChannel.
    DataChannel* writableChannel(const IRect& r, ChannelId id);

    bool hasChannel(ChannelId id) const { return channel(id) != nullptr; }
    ChannelSet channelSet(ChannelSet mask = 0x7FFFFFFF) const;
    // One pair per present channel in the mask, ascending id (at most 16).
    PixelFormat pixelFormat(ChannelSet mask = 0x7FFFFFFF) const;

    void resize(ISize size, bool keepContent);

    // ---- copies, fills and interleaved access ----
    void copyFrom(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos);
    // From the pyramid's base level, brought up to date where it is read.
    void copyFrom(const DataPyramid& src, ChannelSet set, const IRect& srcRect, IPoint dstPos);
    void copyChannelFrom(const DataChannel& src, ChannelId id, const IRect& srcRect, IPoint dstPos);
    // Region in the source; offset moves it into this plane.
    void copyRegionFrom(const PixelPlane& src, ChannelSet set, const IRegion& region, IPoint offset);
    void copyRegionFrom(const DataPyramidLevel& src, ChannelSet set, const IRegion& region, IPoint offset);
    // Region in this plane; offset is where the source's origin lies here.
    void copyRegionFrom(const IRegion& region, const PixelPlane& src, ChannelSet set, IPoint offset);
    void copyRegionFrom(const IRegion& region, const DataChannel& src, ChannelId id, IPoint offset);
    // Region in dst; the plane's channel of the id is the source.
    static void copyChannelRegionTo(DataChannel& dst, const IRegion& region, const PixelPlane& src, ChannelId id,
                                    IPoint offset);
    // Copies each group's region (in this plane) of every id of the record's
    // set that both planes have; offset as in the destination-region form.
    void copyDirtyFrom(const ChannelDirtyRegions& dirty, const PixelPlane& src, IPoint offset);
    // Fills each format pair's channel over its group's region.
    void fillRegion(const ChannelDirtyRegions& dirty, const void* pixel, const PixelFormat& format);
    // Fills with one pixel laid out by the format (null: zero).
    void fill(const IRect& r, const void* pixel, const PixelFormat& format);
    void fill(const IRegion& region, const void* pixel, const PixelFormat& format);

    // ---- colour conversion (datastorage/PlaneColorConversion.h) ----
    // Converts the colour channels of the source rectangle into this plane's
    // colour model and profile at dstPos and copies the other channels;
    // std::runtime_error (before anything is written) when a needed
    // conversion between Gray, RGB, CMYK and Lab cannot be made.
    void convertFrom(const PixelPlane& src, const IRect& srcRect, IPoint dstPos);
    // From the pyramid's base level.
    void convertFrom(const DataPyramid& src, const IRect& srcRect, IPoint dstPos);
    // Region in the source; offset moves it into this plane.
    void convertRegionFrom(const PixelPlane& src, const IRegion& region, IPoint offset);
    void convertRegionFrom(const DataPyramidLevel& src, const IRegion& region, IPoint offset);

private:
    static void checkId(ChannelId id);
    void afterAddLocked(ChannelType type);
    void afterRemoveLocked();
    bool canShareWhole(const PixelPlane& src, ChannelSet set) const;
    bool canShareWhole(const DataPyramidLevel& src, ChannelSet set) const;
    void copyRectChannels(const PixelPlane& src, ChannelSet set, const IRect& srcRect, IPoint dstPos);

    ISize size_;
    int channelCount_ = 0;
    ChannelType channelType_ = 0;
    DataPalette::ptr_t palette_;
    ProfilePtr profile_;
    DataChannel::ptr_t channels_[kMaxChannelSlots];
    mutable std::atomic<uint8_t> lock_{0};
};

// Interleaved access: pixel (x, y) at buffer + (y - r.top) * stride +
// (x - r.left) * pixelSize (stride 0: packed rows); r is clipped to the
// plane and buffer bytes outside it are not touched.
template <class T>
void tGetData(const T& source, const IRect& r, void* buffer, unsigned stride, const PixelFormat& format);
template <class T>
void tSetData(T& target, const IRect& r, const void* buffer, unsigned stride, const PixelFormat& format);

template <>
void tGetData<PixelPlane>(const PixelPlane& plane, const IRect& r, void* buffer, unsigned stride,
                          const PixelFormat& format);
template <>
void tSetData<PixelPlane>(PixelPlane& plane, const IRect& r, const void* buffer, unsigned stride,
                          const PixelFormat& format);

} // namespace Veltrin::DataStorage
