// Run under an emulated processor without SSSE3 (scripts: level0_under_qemu.sh):
//   level0_check level     prints the SIMD level the probe detects;
//   level0_check ssse3     runs one SSSE3 instruction, which must fault there;
//   level0_check families  expects SIMD level 0 and runs every processing
//                          family, every type combination, over whole tiles
//                          through the tile driver, with the sample converters.

#include "Level0Probe.h"

#include "datastorage/ConvertSamples.h"
#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_alpha_dissolve.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_color_burn.h"
#include "datastorage/DataProcessing_color_dodge.h"
#include "datastorage/DataProcessing_copy_not_zero.h"
#include "datastorage/DataProcessing_darken.h"
#include "datastorage/DataProcessing_difference.h"
#include "datastorage/DataProcessing_divide.h"
#include "datastorage/DataProcessing_exclusion.h"
#include "datastorage/DataProcessing_hard_light.h"
#include "datastorage/DataProcessing_hard_mix.h"
#include "datastorage/DataProcessing_linear_burn.h"
#include "datastorage/DataProcessing_linear_light.h"
#include "datastorage/DataProcessing_overlay.h"
#include "datastorage/DataProcessing_pin_light.h"
#include "datastorage/DataProcessing_plus.h"
#include "datastorage/DataProcessing_plus_ab.h"
#include "datastorage/DataProcessing_soft_light.h"
#include "datastorage/DataProcessing_subtract.h"
#include "datastorage/DataProcessing_vivid_light.h"
#include "datastorage/DataProcessing_div.h"
#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/DataProcessing_ipol5.h"
#include "datastorage/DataProcessing_lighten.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_screen.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

constexpr int kSide = 128; // four whole tiles

// A channel of the type with varied samples in every tile.
DataChannel channel(int type, int seed)
{
    DataChannel c(ISize{kSide, kSide}, type);
    std::vector<float> f(kSide * kSide);
    // The remainder runs from 0 to 999, so the samples span 0 to 1 with both ends possible. The
    // seed shifts the sequence: seed 1 starts at 40503 % 1000 = 503, or about 0.504.
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = float((i * 2654435761u + unsigned(seed) * 40503u) % 1000u) / 999.0f;
    // Four bytes per sample suffice for the widest type; narrower types fill only the front of the
    // buffer.
    std::vector<unsigned char> bytes(f.size() * 4);
    ConvertSamples(bytes.data(), f.data(), type, -3, int(f.size()));
    const int size = type == -1 ? 1 : type == -2 ? 2 : 4;
    // The rows are packed without padding, so a row takes 128 bytes for code -1, 256 for -2 and
    // 512 for -3.
    setData(c, c.rect(), bytes.data(), unsigned(kSide * size));
    return c;
}

// Raised once per call of run and printed at the end of families. The direct RunProcessing call
// for the transparent backdrop is not counted.
int processed = 0;

// Runs p over whole tiles with inputs of its argument types.
void run(BaseDataProcessing& p)
{
    std::vector<DataChannel> in;
    // Argument 0 is the output and the inputs start at 1; a type of 0 ends the list. The argument
    // number doubles as the seed, so the inputs of one processor hold different samples.
    for (unsigned i = 1; p.ArgumentType(i) != 0; ++i)
        in.push_back(channel(p.ArgumentType(i), int(i)));
    DataChannel out(ISize{kSide, kSide}, p.ArgumentType(0));
    OutputRecord rec{&out, IRegion(out.rect())};
    std::vector<InputRecord> r;
    // The records point at elements of in, so they are made only once it is full: a later
    // push_back could move the channels and leave the pointers dangling.
    for (const DataChannel& c : in)
        r.push_back(InputRecord{&c, {0, 0}});
    // RunProcessing takes its inputs as separate arguments, so the count has to be turned into a
    // call here. A processor with more than five inputs needs a case of its own.
    switch (r.size()) {
    case 1: RunProcessing(p, rec, r[0]); break;
    case 2: RunProcessing(p, rec, r[0], r[1]); break;
    case 3: RunProcessing(p, rec, r[0], r[1], r[2]); break;
    case 4: RunProcessing(p, rec, r[0], r[1], r[2], r[3]); break;
    case 5: RunProcessing(p, rec, r[0], r[1], r[2], r[3], r[4]); break;
    }
    ++processed;
}

// Calls f for all 3^n code lists by recursion, with codes holding the prefix chosen so far. The
// first code varies slowest: n = 2 starts with (-1, -1), (-1, -2), (-1, -3), (-2, -1). The pointer
// given to f is valid only during that call.
void forCodes(int n, const std::function<void(const int*)>& f, std::vector<int> codes = {})
{
    if (int(codes.size()) == n) {
        f(codes.data());
        return;
    }
    for (int c : {-1, -2, -3}) {
        codes.push_back(c);
        forCodes(n, f, codes);
        codes.pop_back();
    }
}

int families()
{
    // The run is meant for the level 0 paths, so on a processor with a higher level it stops with
    // exit code 2 instead of reporting a pass.
    if (Simd::level() != 0) {
        std::fprintf(stderr, "SIMD level %d: this processor has SSSE3\n", Simd::level());
        return 2;
    }
    forCodes(2, [](const int* c) {
        run(*MakeDataProcessing_invert(c[0], c[1]));
        run(*MakeDataProcessing_alpha_dissolve(c[0], c[1], 3));
    });
    forCodes(3, [](const int* c) {
        run(*MakeDataProcessing_mul(c[0], c[1], c[2]));
        run(*MakeDataProcessing_invert_mul(c[0], c[1], c[2]));
        run(*MakeDataProcessing_div(c[0], c[1], c[2]));
        run(*MakeDataProcessing_copy_not_zero(c[0], c[1], c[2]));
        for (float opacity : {1.0f, 0.6f}) {
            // A fresh processor is made for each opacity, so no parameter carries over from the
            // previous pass.
            DataProcessingRef p = MakeDataProcessing_alpha_blend(c[0], c[1], c[2]);
            p->SetParameter(opacity);
            run(*p);
            // A transparent backdrop: the source alpha scaled by the opacity.
            DataChannel zero(ISize{kSide, kSide}, c[1]), a2 = channel(c[2], 9), out(ISize{kSide, kSide}, c[0]);
            // run would fill the backdrop with varied samples, so this case builds its own
            // channels and calls RunProcessing directly.
            OutputRecord rec{&out, IRegion(out.rect())};
            RunProcessing(*p, rec, InputRecord{&zero, {0, 0}}, InputRecord{&a2, {0, 0}});
        }
    });
    forCodes(4, [](const int* c) {
        run(*MakeDataProcessing_mul3(c[0], c[1], c[2], c[3]));
        for (float weight : {1.0f, 0.4f}) {
            DataProcessingRef i3 = MakeDataProcessing_ipol3(c[0], c[1], c[2], c[3]);
            i3->SetParameter(weight);
            run(*i3);
            DataProcessingRef i5 = MakeDataProcessing_ipol5(c[0], c[1], c[2], c[3]);
            i5->SetParameter(weight);
            run(*i5);
            // c[1] is given twice because the first two inputs share a type, as in the kernel
            // table; this keeps the loop at 81 combinations.
            DataProcessingRef b = CreateDataProcessing_blend(c[0], c[1], c[1], c[2], c[3]);
            b->SetParameter(weight);
            run(*b);
        }
        // The braced list deduces one element type, so every creator in it must have exactly the
        // same signature.
        for (auto create :
             {CreateDataProcessing_lighten,     CreateDataProcessing_darken,      CreateDataProcessing_screen,
              CreateDataProcessing_multiply,    CreateDataProcessing_subtract,    CreateDataProcessing_divide,
              CreateDataProcessing_difference,  CreateDataProcessing_exclusion,   CreateDataProcessing_vivid_light,
              CreateDataProcessing_pin_light,   CreateDataProcessing_hard_mix,    CreateDataProcessing_plus_ab,
              CreateDataProcessing_color_dodge, CreateDataProcessing_plus,        CreateDataProcessing_color_burn,
              CreateDataProcessing_linear_burn, CreateDataProcessing_overlay,     CreateDataProcessing_soft_light,
              CreateDataProcessing_hard_light,  CreateDataProcessing_linear_light})
            for (bool inverted : {false, true}) {
                // 20 modes with and without inversion make 40 runs per combination, 3240 over all
                // 81.
                DataProcessingRef m = create(c[0], c[1], c[1], c[2], c[3]);
                m->SetParameter(0.7f);
                m->inverted = inverted;
                run(*m);
            }
    });
    // Getting here is the test: an instruction the processor lacks would have ended the process
    // earlier. A full pass prints 9 x 2 + 27 x 6 + 81 x 47 = 3987.
    std::printf("level 0: %d processors ran over whole tiles\n", processed);
    return 0;
}

} // namespace

// Exactly one argument picks the mode; anything else prints the usage and returns 2, the same code
// families uses for a wrong SIMD level.
int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "ssse3") == 0) {
        // Without SSSE3 this call faults and the process dies by a signal, so a printed number and
        // exit code 0 mean that the instruction did run.
        std::printf("%d\n", SimdTest::runOneSsse3Instruction(argc));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "level") == 0) {
        // Detection alone always exits with 0; the caller has to read the printed level.
        std::printf("%d\n", Simd::level());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "families") == 0)
        return families();
    std::fprintf(stderr, "usage: level0_check level|ssse3|families\n");
    return 2;
}
