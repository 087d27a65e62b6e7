#pragma once
// Host images from and to image files (PNG, TIFF and what Qt reads): 8-bit
// gray, RGB and RGBA, and 16-bit RGB(A) kept in the host's 0..32768 range.
#include <string>

#include "StandinHost.h"

namespace Veltrin::StandinHost {

struct FileImage {
    HostImage image;
    std::int16_t imageMode = 3;  // the host mode for the record
    bool transparency = false;   // the last plane is the transparency
};

// Throws std::runtime_error when the file cannot be read.
FileImage readImageFile(const std::string& path);
// Writes the colour planes (and transparency) of a host image in the mode's form.
void writeImageFile(const std::string& path, const HostImage& image, std::int16_t imageMode, bool transparency);

}  // namespace Veltrin::StandinHost
