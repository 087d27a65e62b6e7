#pragma once
// Pixel work on texture buffers: format conversion, the single-colour test
// and the averaging of mipmap levels. No GL calls.
#include "datastorage/Geometry.h"

#include <cstddef>
#include <cstdint>

namespace Veltrin::GPU {

class cTexture;

// Converts size.width x size.height pixels; source rows are packed, destination
// rows dstPitch bytes apart. Pairs: 0, 1, 2 and 6 to 7 (6 to 7 may run in
// place), 1 and 0 to 2. Any other pair stops the program.
void ConvertTexturePixels(void* dst, int dstFormat, int dstPitch, const void* src, ISize size, int srcFormat);

// Copies `words` 32-bit pixels with 255 in each fourth byte, in vectors; may
// run in place (dst == src).
void CopyOpaqueWords(void* dst, const void* src, std::size_t words);

// Whether a buffer of the texture's size holds one colour: 0 no; 1 one visible
// colour; -1 alpha-only and fully transparent; 255 one fully transparent
// pixel value; 254 transparent pixels of differing values. `colour` receives
// the sharing key.
int DetectMonotoneTexture(uint32_t* colour, const void* pixels, const cTexture& texture, int format);
// The same over `count` packed pixels.
int DetectMonotonePixels(uint32_t* colour, const void* pixels, int count, int format);

// One mipmap level from the previous one: per byte the rounded mean of each
// 2 x 2 block, of the pair where the previous level is one texel wide or high.
// Sizes other than halves (edges of a sub-rectangle) clamp to the source.
void DownsampleTextureLevel(uint8_t* dst, int dstWidth, int dstHeight, const uint8_t* src, int srcWidth,
                            int srcHeight, int bytesPerPixel);

} // namespace Veltrin::GPU
