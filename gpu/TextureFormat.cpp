#include "gpu/TextureFormat.h"

#include "gpu/GLHeaders.h"

#include <QtGlobal>

namespace Veltrin::GPU {

namespace {

// ARGB and XRGB name no size: a driver then takes the storage that matches
// the bytes as given (BGRA, 8 bits each), where a sized RGBA8 may make it
// swap red and blue in every upload (Mesa's llvmpipe: a twentieth of the
// speed of a copy). The samples stay 8 bits each.
constexpr TextureFormatGL kFormats[8] = {
    {GL_ALPHA8, GL_ALPHA, GL_UNSIGNED_BYTE, 1},
    {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE, 1},
    {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 2},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 2},
    {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, 2},
    {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, 2},
    {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
    {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, 4},
};

} // namespace

int TextureBytesPerPixel(int format) { return format >= 0 && format <= 7 ? kFormats[format].bytesPerPixel : 0; }

bool TextureHasAlpha(int format)
{
    return format == TF_Alpha8 || format == TF_LuminanceAlpha8 || format == TF_ARGB1555 || format == TF_ARGB4444 ||
           format == TF_ARGB8888;
}

TextureFormatGL TextureFormatInfo(int format)
{
    if (format < 0 || format > 7)
        qFatal("unknown the texture format: %d\n", format);
    return kFormats[format];
}

} // namespace Veltrin::GPU
