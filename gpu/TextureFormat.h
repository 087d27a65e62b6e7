#pragma once
// The eight pixel layouts in which textures are written, and how each goes
// to the driver.

namespace Veltrin::GPU {

enum eTextureFormat {
    TF_Alpha8 = 0,
    TF_Luminance8 = 1,
    TF_LuminanceAlpha8 = 2, // bytes L, A
    TF_RGB565 = 3,
    TF_ARGB1555 = 4,
    TF_ARGB4444 = 5,
    TF_XRGB8888 = 6, // 0xXXRRGGBB: bytes B, G, R and one without meaning
    TF_ARGB8888 = 7, // 0xAARRGGBB: bytes B, G, R, A (QColor::rgba, ARGB32 QImage)
    TF_None = 8,
};

// What an upload of the format passes to the driver.
struct TextureFormatGL {
    int internalFormat = 0;
    unsigned format = 0;
    unsigned type = 0;
    int bytesPerPixel = 0;
};

// 0 for codes above 7.
int TextureBytesPerPixel(int format);
// True for 0, 2, 4, 5 and 7.
bool TextureHasAlpha(int format);
// Stops the program for codes outside 0..7.
TextureFormatGL TextureFormatInfo(int format);

} // namespace Veltrin::GPU
