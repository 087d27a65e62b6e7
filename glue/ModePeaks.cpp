#include "glue/ModePeaks.h"

namespace Veltrin::Glue {
namespace {

// From bench_scale, which expects these peaks (and two more image copies in
// the host) from 2000 to 30000 pixels a side: the blurs and the classic
// deblur hold the image and its working copies about four times over; the
// neural path keeps float planes of the padded image and its pyramid (12
// bytes a pixel each) while it restores the finest level. The same factors
// serve 16-bit and float images, whose working copies grow with the sample.
struct ModePeak {
    int mode;
    bool neural;   // mode 1: the neural path runs
    bool classic;  // mode 1: the classic path runs
    double factor;
};

constexpr ModePeak kModePeaks[] = {
    {1, false, true, 4},  {1, true, false, 14}, {1, true, true, 16},
    {2, false, false, 4}, {3, false, false, 4}, {4, false, false, 4}, {5, false, false, 4},
};

}  // namespace

double peakFactorOf(const ParameterRecord& record) {
    // A mode outside 1..5 runs as the deblur (as the run itself decides).
    const int mode = record.mode >= 1 && record.mode <= 5 ? record.mode : 1;
    const bool neural = mode == 1 && record.lumidor.Use_AI != 0;
    // Mode 1 with neither path switched on runs the classic one.
    const bool classic = mode == 1 && (record.lumidor.Use_TA != 0 || !neural);
    for (const ModePeak& p : kModePeaks)
        if (p.mode == mode && p.neural == neural && p.classic == classic) return p.factor;
    return 1;
}

}  // namespace Veltrin::Glue
