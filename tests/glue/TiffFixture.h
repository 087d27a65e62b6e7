#pragma once
// Small TIFF files written and read with libtiff directly, independent of the
// stand-in host's own reader and writer.
#include <cstdint>
#include <string>
#include <vector>

namespace Veltrin::Testing {

enum class TiffLayout { Strips, Tiles, Separate };

struct TiffImage {
    std::uint32_t width = 0, height = 0;
    std::uint16_t photometric = 0;
    std::uint16_t bitsPerSample = 8;
    std::uint16_t sampleFormat = 1; // SAMPLEFORMAT_UINT
    std::uint16_t samplesPerPixel = 1;
    std::vector<std::uint16_t> extraSamples; // EXTRASAMPLE_* of the samples after the colour ones
    std::uint16_t inkSet = 0;                // written when not 0
    TiffLayout layout = TiffLayout::Strips;
    std::vector<unsigned char> icc;
    std::vector<unsigned char> samples; // interleaved, this machine's byte order
};

// One host mode and its file form.
struct TiffMode {
    const char* name;
    std::int16_t imageMode;
    std::uint16_t photometric;
    std::uint16_t bitsPerSample;
    std::uint16_t colourPlanes;
    TiffLayout layout; // how the fixture stores it, to cover the reader's paths
};
extern const TiffMode kTiffModes[10];

// A fixture of the mode with the given extra samples, whose samples are all
// values the host can hold (16-bit: images of 0..32768), so that a file
// written back from the host equals it; floats include values outside 0..1.
TiffImage modeFixture(const TiffMode& mode, std::uint32_t width, std::uint32_t height,
                      std::vector<std::uint16_t> extraSamples, std::vector<unsigned char> icc = {});

// Writes the file; returns false when libtiff refuses.
bool writeTiff(const std::string& path, const TiffImage& image);
// Reads a file stored in contiguous strips or tiles; throws std::runtime_error.
TiffImage readTiff(const std::string& path);

} // namespace Veltrin::Testing
