/*
 * Converts a plane to the document's channels, channel type and profile, zeroes alpha inside a
 * region, and rounds rectangles outward to whole pixels.
 */
#include "document/model/HolderPlaneFormat.h"

#include "document/base/DocLog.h"
#include "document/model/DocumentData.h"

#include <cmath>
#include <exception>

namespace Veltrin::Document {

bool PlaneForDocument(const DataStorage::PixelPlane& old, const DocumentData& document,
                      DataStorage::PixelPlane& converted)
{
    constexpr DataStorage::ChannelSet kFormatMask = 0x3FFFE;
    // Profiles are compared by pointer, so an equal profile held in another object still causes a
    // conversion.
    if (old.channelType() == document.ChannelType() && old.channelSet(kFormatMask) == document.WorkingChannels() &&
        old.profile().get() == static_cast<const CMM::cProfileBase*>(document.Profile().get()))
        return false;
    DataStorage::PixelPlane fresh(document.WorkingChannels(), document.ChannelType(), old.size(), document.Profile());
    // A plane without area skips the conversion, but the result is still true with an empty plane
    // in the new format.
    if (old.width() > 0 && old.height() > 0) {
        try {
            fresh.convertFrom(old, old.rect(), {0, 0});
        } catch (const std::exception& e) {
            qCCritical(docLoggingCategory(), "Layer plane conversion: %s", e.what());
            return false;
        }
    }
    converted.swap(fresh);
    return true;
}

void ClearPlaneAlpha(DataStorage::PixelPlane& plane, const IRegion& region)
{
    if (plane.width() <= 0 || plane.height() <= 0 || region.isEmpty())
        return;
    const uint8_t zero = 0;
    DataStorage::PixelFormat alpha;
    alpha.append(DataStorage::kChAlpha, DataStorage::kTypeU8);
    plane.fill(region.intersected(plane.rect()), &zero, alpha);
}

IRect RoundOut(const DRect& r)
{
    // Rounding comes before the cast because int() cuts toward zero: left -0.5 has to give -1, and
    // right 10.2 has to give 11.
    return {int(std::floor(r.left)), int(std::floor(r.top)), int(std::ceil(r.right)), int(std::ceil(r.bottom))};
}

} // namespace Veltrin::Document
