#pragma once
// Host images in TIFF files (libtiff). The file encodings, per host mode:
//   gray, RGB          PHOTOMETRIC_MINISBLACK / _RGB, unsigned 8 or 16 bits,
//                      or SAMPLEFORMAT_IEEEFP 32 bits (modes 16, 17)
//   CMYK               PHOTOMETRIC_SEPARATED, INKSET_CMYK, 0 = no ink
//                      (the host keeps ink inverted: 255 / 32768 = no ink)
//   Lab                PHOTOMETRIC_CIELAB: L unsigned, a and b signed
//                      (8-bit: host = a + 128; 16-bit: a in 1/256 units,
//                      host = 16384 + a / 2)
// 16-bit file samples run from 0 to 65535, the host's from 0 to 32768; every
// host value survives a write and a read. Transparency is an unassociated
// alpha extra sample, the layer mask an unspecified extra sample after it.
#include <string>

#include "ImageFiles.h"

namespace Veltrin::StandinHost {

// True when the file starts with a TIFF or BigTIFF header.
bool isTiffFile(const std::string& path);
FileImage readTiffFile(const std::string& path);
void writeTiffFile(const std::string& path, const FileImage& file);

} // namespace Veltrin::StandinHost
