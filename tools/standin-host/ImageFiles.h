#pragma once
// Host images from and to image files. TIFF files (recognised by their
// header) carry every host mode: gray, RGB, CMYK and Lab in 8 and 16 bits,
// gray and RGB as 32-bit float, with a transparency and a layer-mask plane
// and the ICC profile. Other files go through Qt (PNG and the like): 8-bit
// gray, RGB and RGBA, and 16-bit gray and RGB(A).
#include <cstdint>
#include <string>
#include <vector>

#include "StandinHost.h"

namespace Veltrin::StandinHost {

struct FileImage {
    HostImage image;                       // colour planes, then transparency, then the layer mask
    std::int16_t imageMode = 3;            // the host mode for the record
    bool transparency = false;             // a transparency plane follows the colour planes
    bool layerMask = false;                // then a layer-mask plane
    std::vector<unsigned char> iccProfile; // empty: the file has none
};

// Files that claim more than the host would hold are refused before anything
// is allocated: sides of 0 or above 300000 pixels, or more than 4 GiB of
// samples. Empty when the claim is fine, else the reason.
std::string imageSizeProblem(std::uint64_t width, std::uint64_t height, std::uint64_t samplesPerPixel,
                             std::uint64_t bytesPerSample);

// Throws std::runtime_error when the file cannot be read or holds a form the
// host does not offer.
FileImage readImageFile(const std::string& path);
// Writes the planes of a host image in the mode's form: TIFF when the name
// ends in .tif or .tiff, else through Qt (fewer modes; throws for the rest).
void writeImageFile(const std::string& path, const FileImage& file);

} // namespace Veltrin::StandinHost
