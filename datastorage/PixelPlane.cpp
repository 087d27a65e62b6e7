/*
 * Holds an image as separate reference-counted channels, one slot per id, with a common size,
 * profile and palette. Copying a plane shares its channels; writableChannel() and newChannel()
 * replace a shared one before handing it out for writing. Adding and removing channels keeps
 * channelCount_ and channelType_ in step with the slots, where type 0 stands for mixed types or no
 * channels. Copy assignment and resize() build a second plane first and then swap it in, so a
 * failure while building leaves this one as it was.
 */
#include "datastorage/PixelPlane.h"

#include "datastorage/SpinFlag.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace Veltrin::DataStorage {

void PixelPlane::checkId(ChannelId id)
{
    if (id < 0 || id >= kMaxChannelSlots)
        throw std::out_of_range("PixelPlane: channel id " + std::to_string(id) + " out of range 0..30");
}

// The type is stored up front, so an empty set still leaves the plane with that type.
PixelPlane::PixelPlane(ChannelSet set, ChannelType type, ISize size, ProfilePtr profile)
    : size_(size), channelType_(type), profile_(std::move(profile))
{
    for (int id = 0; id < kMaxChannelSlots; ++id)
        if (set & channelBit(id))
            addChannel(id, type);
}

PixelPlane::PixelPlane(const PixelFormat& format, ISize size, ProfilePtr profile)
    : size_(size), profile_(std::move(profile))
{
    for (int i = 0; i < format.count(); ++i)
        if (format.pair(i).id != 0)
            addChannel(format.pair(i).id, format.pair(i).type);
}

PixelPlane::PixelPlane(const DataChannel& channel, ChannelId id) : size_(channel.size()), channelType_(channel.type())
{
    setChannel(id, channel);
}

// Takes references to the channels, not copies of their data. The RefCounted base starts afresh,
// since references held to o are not references to the new plane.
PixelPlane::PixelPlane(const PixelPlane& o)
    : RefCounted(), Tagged(), size_(o.size_), channelCount_(o.channelCount_), channelType_(o.channelType_),
      palette_(o.palette_), profile_(o.profile_)
{
    SpinFlagGuard g(o.lock_);
    for (int i = 0; i < kMaxChannelSlots; ++i)
        channels_[i] = o.channels_[i];
}

PixelPlane::PixelPlane(PixelPlane&& o) noexcept : RefCounted(), Tagged() { swap(o); }

PixelPlane& PixelPlane::operator=(const PixelPlane& o)
{
    if (this != &o) {
        // The old content leaves with copy, after swap() has released both locks.
        PixelPlane copy(o);
        swap(copy);
    }
    return *this;
}

// The old content of this plane passes to o and lives on until o lets go of it.
PixelPlane& PixelPlane::operator=(PixelPlane&& o) noexcept
{
    swap(o);
    return *this;
}

PixelPlane::~PixelPlane()
{
    for (int i = kMaxChannelSlots - 1; i >= 0; --i)
        channels_[i].reset();
    profile_.reset();
    palette_.reset();
}

// Swapping with itself must return early, as both guards would name the same lock. std::less is
// used because it gives a total order even for unrelated pointers.
void PixelPlane::swap(PixelPlane& o) noexcept
{
    if (this == &o)
        return;
    // Both locks in address order, so that a.swap(b) beside b.swap(a) cannot
    // leave each thread holding one and waiting for the other.
    const bool thisFirst = std::less<const void*>()(&lock_, &o.lock_);
    SpinFlagGuard a(thisFirst ? lock_ : o.lock_);
    SpinFlagGuard b(thisFirst ? o.lock_ : lock_);
    std::swap(size_, o.size_);
    std::swap(channelCount_, o.channelCount_);
    std::swap(channelType_, o.channelType_);
    palette_.swap(o.palette_);
    profile_.swap(o.profile_);
    for (int i = 0; i < kMaxChannelSlots; ++i)
        channels_[i].swap(o.channels_[i]);
}

// A stored type of 0 leads to a scan of ids 1 to 12 only: with 8-bit channels at 1 to 3 and a
// float one at 13, the stored type is 0 but the result is 8-bit.
ChannelType PixelPlane::channelType() const
{
    if (channelType_ != 0)
        return channelType_;
    SpinFlagGuard g(lock_);
    ChannelType t = 0;
    for (int id = 1; id <= 12; ++id) {
        if (!channels_[id])
            continue;
        if (t == 0)
            t = channels_[id]->type();
        else if (channels_[id]->type() != t)
            return 0;
    }
    return t;
}

ChannelType PixelPlane::channelTypeOf(ChannelId id) const
{
    if (id == 0)
        return channelType_;
    const DataChannel* c = channel(id);
    return c ? c->type() : 0;
}

void PixelPlane::setProfile(ProfilePtr profile)
{
    if (profile.get() != profile_.get())
        profile_ = std::move(profile);
}

// A plane of size 0 by 0 or a null profile matches. Otherwise the colour channels must form
// exactly one of the listed sets, so RGB with one channel absent matches no profile; an indexed
// plane counts as RGB.
bool PixelPlane::matchesProfile(const ProfilePtr& profile) const
{
    if ((size_.width == 0 && size_.height == 0) || !profile)
        return true;
    uint32_t want = 0;
    switch (channelSet(0x7FFFFFFE) & kSetColor) {
    case kSetGray: want = CMM::cProfileBase::kGray; break;
    case kSetRGB:
    case kSetIndexed: want = CMM::cProfileBase::kRGB; break;
    case kSetCMYK: want = CMM::cProfileBase::kCMYK; break;
    case kSetLab: want = CMM::cProfileBase::kLab; break;
    default: return false;
    }
    return profile->dataColorSpace() == want;
}

// The caller holds lock_ and has already counted the channel. Once the type is 0, it stays 0 here
// until a single channel is left.
void PixelPlane::afterAddLocked(ChannelType type)
{
    if (channelCount_ == 1)
        channelType_ = type;
    else if (type != channelType_)
        channelType_ = 0;
}

void PixelPlane::afterRemoveLocked()
{
    if (channelCount_ == 0) {
        channelType_ = 0;
        return;
    }
    // Removing a channel cannot make a uniform plane mixed, so only a mixed one needs the scan:
    // 8-bit, 8-bit and float without the float becomes 8-bit.
    if (channelType_ != 0)
        return;
    ChannelType t = 0;
    for (int id = 1; id < kMaxChannelSlots; ++id) {
        if (!channels_[id])
            continue;
        if (t == 0) {
            t = channels_[id]->type();
        } else if (channels_[id]->type() != t) {
            t = 0;
            break;
        }
    }
    channelType_ = t;
}

// A channel of the same type is kept, one of another type is replaced by a converted copy, and an
// empty slot gets a new channel of the plane's size.
void PixelPlane::addChannel(ChannelId id, ChannelType type)
{
    checkId(id);
    DataChannel::ptr_t existing = channelRef(id);
    if (existing && existing->type() == type) {
        SpinFlagGuard g(lock_);
        afterAddLocked(type);
        return;
    }
    // Built outside the lock: the conversion or the new channel may allocate.
    DataChannel::ptr_t made = existing ? makeRef<DataChannel>(*existing, type) : makeRef<DataChannel>(size_, type);
    SpinFlagGuard g(lock_);
    if (!channels_[id])
        ++channelCount_;
    // existing still holds the replaced channel, so it cannot be freed while the lock is held.
    channels_[id] = made;
    afterAddLocked(type);
}

void PixelPlane::setChannel(ChannelId id, const DataChannel& channel)
{
    checkId(id);
    DataChannel::ptr_t made = makeRef<DataChannel>(channel);
    SpinFlagGuard g(lock_);
    if (!channels_[id])
        ++channelCount_;
    channels_[id] = made;
    // The only channel defines the plane's size and type, also when it replaces the previous only
    // one.
    if (channelCount_ == 1) {
        size_ = channel.size();
        channelType_ = channel.type();
    } else {
        afterAddLocked(channel.type());
    }
}

void PixelPlane::removeChannel(ChannelId id)
{
    checkId(id);
    // Declared before the guard so that it is destroyed after it: the channel is released with the
    // lock already free.
    DataChannel::ptr_t old;
    SpinFlagGuard g(lock_);
    if (!channels_[id])
        return;
    old.swap(channels_[id]);
    --channelCount_;
    afterRemoveLocked();
}

void PixelPlane::swapChannels(ChannelId id, PixelPlane& other, ChannelId otherId)
{
    checkId(id);
    checkId(otherId);
    if (&other == this) {
        if (id == otherId)
            return;
        SpinFlagGuard g(lock_);
        channels_[id].swap(channels_[otherId]);
        return;
    }
    SpinFlagGuard b(other.lock_);
    SpinFlagGuard a(lock_);
    // Noted before the swap, which changes both slots. If only this plane had a channel, its count
    // falls by 1 and the other's rises by 1.
    const bool had = bool(channels_[id]), otherHad = bool(other.channels_[otherId]);
    channels_[id].swap(other.channels_[otherId]);
    channelCount_ += int(otherHad) - int(had);
    other.channelCount_ += int(had) - int(otherHad);
}

// The pointer carries no reference and is valid only while something else keeps the channel; use
// channelRef() to hold on to it. A held reference makes writableChannel() copy.
const DataChannel* PixelPlane::channel(ChannelId id) const
{
    if (id < 0 || id >= kMaxChannelSlots)
        return nullptr;
    SpinFlagGuard g(lock_);
    return channels_[id].get();
}

DataChannel::ptr_t PixelPlane::channelRef(ChannelId id) const
{
    if (id < 0 || id >= kMaxChannelSlots)
        return {};
    SpinFlagGuard g(lock_);
    return channels_[id];
}

// Both decide and replace under the plane's lock, counting only the plane's
// own reference: writers of other parts of the plane call them at the same
// time, and a reference taken for the check made each of two callers see the
// channel shared, copy it, and drop the channel the other one wrote into.
DataChannel* PixelPlane::writableChannel(ChannelId id)
{
    if (id < 0 || id >= kMaxChannelSlots)
        return nullptr;
    SpinFlagGuard g(lock_);
    DataChannel::ptr_t& c = channels_[id];
    if (c && c->refCount() > 1)
        c = makeRef<DataChannel>(*c);
    return c.get();
}

// For callers that overwrite the whole channel: a shared one is replaced without copying its data,
// an unshared one comes back with its old content. An empty slot gives null.
DataChannel* PixelPlane::newChannel(ChannelId id)
{
    if (id < 0 || id >= kMaxChannelSlots)
        return nullptr;
    SpinFlagGuard g(lock_);
    DataChannel::ptr_t& c = channels_[id];
    if (c && c->refCount() > 1)
        c = makeRef<DataChannel>(c->size(), c->type());
    return c.get();
}

DataChannel* PixelPlane::writableChannel(const IRect& r, ChannelId id)
{
    // Writing the full rectangle needs none of the old data, so the copy is spared; the caller
    // must then fill every element of r.
    return r == rect() ? newChannel(id) : writableChannel(id);
}

ChannelSet PixelPlane::channelSet(ChannelSet mask) const
{
    ChannelSet s = 0;
    SpinFlagGuard g(lock_);
    for (int id = 0; id < kMaxChannelSlots; ++id)
        if (channels_[id])
            s |= channelBit(id);
    return s & mask;
}

// Pairs come in ascending id order. append() throws if more than 16 channels are selected.
PixelFormat PixelPlane::pixelFormat(ChannelSet mask) const
{
    PixelFormat f;
    SpinFlagGuard g(lock_);
    for (int id = 0; id < kMaxChannelSlots; ++id)
        if ((mask & channelBit(id)) && channels_[id])
            f.append(id, channels_[id]->type());
    return f;
}

void PixelPlane::resize(ISize size, bool keepContent)
{
    PixelPlane n;
    n.size_ = size;
    {
        SpinFlagGuard g(lock_);
        n.channelCount_ = channelCount_;
        n.channelType_ = channelType_;
        n.palette_ = palette_;
        n.profile_ = profile_;
        for (int id = 0; id < kMaxChannelSlots; ++id) {
            const DataChannel::ptr_t& c = channels_[id];
            if (!c)
                continue;
            // Channels already of this size are shared with their content, even when keepContent
            // is false.
            if (c->size() == size) {
                n.channels_[id] = c;
            } else if (keepContent) {
                // Resized as a copy, because other planes may refer to the same channel and this
                // plane must stay intact if a later step throws.
                auto copy = makeRef<DataChannel>(*c);
                copy->resize(size, true);
                n.channels_[id] = copy;
            } else {
                n.channels_[id] = makeRef<DataChannel>(size, c->type());
            }
        }
    }
    // Outside the block above, since swap() takes lock_ itself.
    swap(n);
}

} // namespace Veltrin::DataStorage
