/*
 * Turns a rectangle of an image into a float RGB plane, and tests beforehand whether that step and
 * the way back can be made. Both paths check the colour model first and pick the RGB profile by
 * the same rule, so the test asks about the formats and profiles the real work uses.
 */
#include "filters/common/WorkingPlanes.h"

#include "datastorage/PlaneColorConversion.h"

#include <stdexcept>

namespace Veltrin::Filters {

using namespace DataStorage;

const PixelFormat& rgbFloatFormat()
{
    static const PixelFormat format(ChannelSet(kSetRGB), kTypeFloat);
    return format;
}

PixelPlane::ProfilePtr rgbWorkingProfile(const PixelPlane& image)
{
    // A CMYK, Gray or Lab profile cannot describe RGB samples, so a null profile is handed on for
    // those.
    return colorModelOf(image.channelSet()) == kSetRGB ? image.profile() : PixelPlane::ProfilePtr{};
}

namespace {

void checkModel(const PixelPlane& image)
{
    const ChannelSet model = colorModelOf(image.channelSet());
    if (model != kSetGray && model != kSetRGB && model != kSetCMYK && model != kSetLab)
        throw std::runtime_error("The filter needs a Gray, RGB, CMYK or Lab image");
}

} // namespace

PixelPlane floatRgbOf(const PixelPlane& image, const IRect& r)
{
    checkModel(image);
    PixelPlane rgb(rgbFloatFormat(), ISize{r.width(), r.height()}, rgbWorkingProfile(image));
    rgb.convertFrom(image, r, IPoint{0, 0});
    return rgb;
}

void checkFloatRgbConversions(const PixelPlane& image, const PixelPlane& destination)
{
    checkModel(image);
    const PixelPlane::ProfilePtr profile = rgbWorkingProfile(image);
    eProcessingStatus status;
    // Run for its status alone; the returned conversion is dropped.
    CreateColorProcessing(image.pixelFormat(kSetColor), image.profile(), rgbFloatFormat(), profile, -1, &status);
    checkColorProcessing(status, image.channelSet(), kSetRGB);
    CreateColorProcessing(rgbFloatFormat(), profile, destination.pixelFormat(kSetColor), destination.profile(), -1,
                          &status);
    checkColorProcessing(status, kSetRGB, destination.channelSet());
}

} // namespace Veltrin::Filters
