#pragma once
// The working format of the whole-image run: RGB. Gray, CMYK and Lab host
// images are converted to RGB float and back with plain per-pixel formulas
// (no colour profiles are applied); RGB images are used as they are.
#include "datastorage/PixelPlane.h"

namespace Veltrin::Glue {

class WorkingImage {
public:
    explicit WorkingImage(DataStorage::PixelPlane& host);
    // The plane the computation reads and writes.
    DataStorage::PixelPlane& plane() { return converted_ ? work_ : host_; }
    // Brings the working plane's result into the host plane (a no-op for RGB).
    void writeBack(DataStorage::PixelPlane& host);
    bool converted() const { return converted_; }

private:
    DataStorage::PixelPlane& host_;
    DataStorage::PixelPlane work_;
    DataStorage::ChannelSet model_ = 0;
    bool converted_ = false;
};

// Plain formulas, samples normalised to 0..1 (Lab: L/100, a and b with 0.5
// as neutral over -128..127).
void grayToRgb(float g, float rgb[3]);
float rgbToGray(const float rgb[3]);
void cmykToRgb(const float cmyk[4], float rgb[3]);  // ink amounts, 1 = full ink
void rgbToCmyk(const float rgb[3], float cmyk[4]);
void labToRgb(const float lab[3], float rgb[3]);
void rgbToLab(const float rgb[3], float lab[3]);

}  // namespace Veltrin::Glue
