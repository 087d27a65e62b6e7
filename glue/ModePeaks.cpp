#include "glue/ModePeaks.h"

#include "filters/common/ProductModes.h"

namespace Veltrin::Glue {
namespace {

// From bench_scale, which expects these peaks (and two more image copies in
// the host) from 2000 to 30000 pixels a side: the blurs and the classic
// deblur hold the image and its working copies about four times over (the
// rows' peak); the neural path keeps float planes of the padded image and
// its pyramid (12 bytes a pixel each) while it restores the finest level.
// The same factors serve 16-bit and float images, whose working copies grow
// with the sample.
constexpr double kNeuralPeak = 14;
constexpr double kNeuralAndClassicPeak = 16;

// A mode's peak from its row and its blocks: only the deblur's record
// changes it, by the paths it runs; any other mode's blocks leave the row's.
template <class... Blocks>
double peakOf(double rowPeak, const Blocks&...)
{
    return rowPeak;
}

double peakOf(double rowPeak, const LumidorParams& p)
{
    // With neither path switched on the classic one runs.
    if (!p.Use_AI)
        return rowPeak;
    return p.Use_TA ? kNeuralAndClassicPeak : kNeuralPeak;
}

} // namespace

double peakFactorOf(const ParameterRecord& record)
{
    // A mode no row has runs as the default mode (as the run itself decides).
    switch (productModeOrDefault(record.mode).number) {
#define LUMIDOR_PEAK(number, Key, Filter, blocks, ...)                                                               \
    case number: return peakOf(productModeOrDefault(number).peak, LUMIDOR_MODE_BLOCKS(record, blocks));
        LUMIDOR_PRODUCT_MODES(LUMIDOR_PEAK)
#undef LUMIDOR_PEAK
    }
    return 1;
}

} // namespace Veltrin::Glue
