#pragma once
// The photos the deblur quality benchmark restores, none of them trained on:
// the sample photos' regions that training never crops (chelsea.png whole,
// coffee.png x 360-600, astronaut.png x 256-512) and the centre crops of the
// Debian photographs that tools/deblur-train holds out of all training
// (degradation.TABLE_PHOTOS there), reduced as training reduces photographs.
#include "DeblurDegradations.h"

#include <string>
#include <vector>

namespace DeblurBench {

struct Photo {
    std::string label;
    Rgb sharp;
};

// The sample photos' measured regions; throws when one cannot be read.
std::vector<Photo> samplePhotos(const std::string& sampleDir);

// The held-out photographs found under /usr/share/backgrounds (the
// benchmark's set-up installs them); `missing` names those that are not.
std::vector<Photo> heldOutPhotos(std::vector<std::string>& missing);

} // namespace DeblurBench
