// Normal compositing, interpolation and alpha union on 6000 x 4000 8-bit
// planes through the tile driver at SIMD levels 0 and 1 (and 2 for the
// normal blend and the map mix where the processor has it: AVX2, with the
// source-over in AVX-512 where present), beside memcpy of
// the same traffic and beside a peer in the same run: pixman OVER on
// a8r8g8b8 (the whole normal blend) and on a8 (alpha union), OpenCV
// blendLinear (a map mix).
//   bench_composite [repetitions] [cpu]   prints one table; times are medians (SimdBench.h)

#include "bench/ResultHash.h"
#include "bench/simd/SimdBench.h"
#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_blend.h"
#include "datastorage/DataProcessing_ipol3.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include <opencv2/imgproc.hpp>
#include <pixman.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace SimdBench;

namespace {

// Random samples; alphas have opaque and empty areas of whole tiles beside
// random ones.
std::vector<uint8_t> plane(int seed, bool alpha)
{
    std::vector<uint8_t> v = pattern(kN, seed);
    if (alpha) {
        for (std::size_t i = 0; i < kN; ++i) {
            const std::size_t x = i % kW, y = i / kW;
            const int area = int((x / 256 + y / 256 * 7) % 4);
            v[i] = area == 0 ? 255 : area == 1 ? 0 : v[i];
        }
    }
    return v;
}

std::function<void()> at(int level, std::function<void()> f)
{
    return [=] {
        Simd::ScopedLevelOverride l(level);
        f();
    };
}

std::string loadAverage()
{
    std::ifstream f("/proc/loadavg");
    std::string a, b, c;
    f >> a >> b >> c;
    return a + " " + b + " " + c;
}

void row(const char* set, double traffic, const char* peer, const std::vector<double>& t, const char* target)
{
    // t: level 0, level 1, memcpy of half the traffic, peer.
    const double bytes = traffic * double(kN);
    std::printf("%-34s %5.0f | %8.1f %8.1f %8.1f | %7.2f %7.2f %7.2f | %-22s | %6.2f %6.2f %6.2f | %s\n", set,
                traffic, t[0] * 1e3, t[1] * 1e3, t[3] * 1e3, gbs(bytes, t[0]), gbs(bytes, t[1]), gbs(bytes, t[2]),
                peer, t[2] / t[1], t[3] / t[1], t[0] / t[1], target);
}

// The same set at level 2 (t2), against level 0 and the peer of its row.
void rowLevel2(const char* set, double traffic, const std::vector<double>& t, double t2)
{
    const double bytes = traffic * double(kN);
    std::printf("%-34s %5.0f | %8s %8.1f %8s | %7s %7.2f %7s | %-22s | %6.2f %6.2f %6.2f |\n", set, traffic, "",
                t2 * 1e3, "", "", gbs(bytes, t2), "", "(level 2 in the l1 columns)", t[2] / t2, t[3] / t2, t[0] / t2);
}

} // namespace

int main(int argc, char** argv)
{
    readArguments(argc, argv);
    cv::setNumThreads(1);
    std::printf(
        "SIMD level %d; %d x %d 8-bit planes through the tile driver; one thread; medians of %d runs, %s time;"
        " load average %s\n",
        Simd::level(), kW, kH, reps, timeKind(), loadAverage().c_str());
    std::printf("%-34s %5s | %8s %8s %8s | %7s %7s %7s | %-22s | %6s %6s %6s |\n", "set", "B/smp", "l0 ms", "l1 ms",
                "peer ms", "l0 GB/s", "l1 GB/s", "memcpy", "peer", "l1/mc", "pr/l1", "l0/l1");

    // Layer and backdrop: three colours and an alpha each.
    std::vector<std::vector<uint8_t>> lay, back;
    for (int c = 0; c < 4; ++c) {
        lay.push_back(plane(c, c == 3));
        back.push_back(plane(10 + c, c == 3));
    }
    std::vector<DataChannel> L, B, O;
    for (int c = 0; c < 4; ++c) {
        L.push_back(channelOf(lay[c]));
        B.push_back(channelOf(back[c]));
        O.emplace_back(ISize{kW, kH}, -1);
    }
    // Of the outputs after each section's timing.
    uint64_t resultHash = BenchHash::kStart;
    auto hashOutputs = [&] {
        for (const DataChannel& o : O)
            resultHash = BenchHash::add(resultHash, o);
    };

    // Normal blend: colours by source-over, alpha by union (traffic of all
    // four channels per pixel: colour reads x1, a1, x2, a2 and writes one;
    // alpha reads two and writes one).
    auto blend = CreateDataProcessing_blend(-1, -1, -1, -1, -1);
    auto alpha = CreateDataProcessing_alpha_blend(-1, -1, -1);
    blend->SetParameter(1.0f);
    alpha->SetParameter(1.0f);
    auto normal = [&] {
        for (int c = 0; c < 3; ++c)
            drive(*blend, O[c], {&B[c], &B[3], &L[c], &L[3]});
        drive(*alpha, O[3], {&B[3], &L[3]});
    };
    // The same four passes walked tile by tile (each tile's planes read from
    // memory once).
    std::vector<OutputRecord> outs;
    for (int c = 0; c < 4; ++c)
        outs.push_back(OutputRecord{&O[c], IRegion(O[c].rect())});
    std::vector<ProcessingStep> steps(4);
    for (int c = 0; c < 4; ++c) {
        steps[c].processor = c < 3 ? blend.get() : alpha.get();
        steps[c].out = &outs[c];
        steps[c].inputs = c < 3 ? 4 : 2;
        steps[c].in = c < 3 ? std::array<InputRecord, 5>{InputRecord{&B[c], {0, 0}}, InputRecord{&B[3], {0, 0}},
                                                         InputRecord{&L[c], {0, 0}}, InputRecord{&L[3], {0, 0}}}
                            : std::array<InputRecord, 5>{InputRecord{&B[3], {0, 0}}, InputRecord{&L[3], {0, 0}}};
    }
    auto normalTiled = [&] { RunProcessingTileByTile(steps); };
    // pixman: premultiplied a8r8g8b8 of the same pixels.
    std::vector<uint32_t> src(kN), dst(kN), dst0(kN);
    for (std::size_t i = 0; i < kN; ++i) {
        auto pm = [](uint32_t c, uint32_t a) { return (c * a + 127) / 255; };
        const uint32_t a = lay[3][i], b = back[3][i];
        src[i] = a << 24 | pm(lay[0][i], a) << 16 | pm(lay[1][i], a) << 8 | pm(lay[2][i], a);
        dst0[i] = b << 24 | pm(back[0][i], b) << 16 | pm(back[1][i], b) << 8 | pm(back[2][i], b);
    }
    pixman_image_t* ps = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, src.data(), kW * 4);
    pixman_image_t* pd = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst.data(), kW * 4);
    auto over = [&] {
        // OVER works in place: each run starts from the same backdrop.
        std::memcpy(dst.data(), dst0.data(), kN * 4);
        pixman_image_composite32(PIXMAN_OP_OVER, ps, nullptr, pd, 0, 0, 0, 0, 0, 0, kW, kH);
    };
    auto copyBack = [&] { std::memcpy(dst.data(), dst0.data(), kN * 4); };
    {
        std::vector<std::function<void()>> runs{at(0, normal), at(1, normal), memcpyOf(kN * 9), over, copyBack};
        runs.push_back(normalTiled);
        if (Simd::level() >= 2)
            runs.push_back(at(2, normal));
        auto t = medians(runs);
        hashOutputs();
        t[3] -= t[4];
        row("normal blend RGBA (blend + alpha)", 18, "pixman OVER a8r8g8b8", t,
            "l1 <= 2x pixman OVER (pr/l1 >= 0.5), l0/l1 >= 4");
        if (Simd::level() >= 2)
            rowLevel2("normal blend RGBA, level 2", 18, t, t[6]);
        rowLevel2("  the same passes tile by tile", 18, t, t[5]);
    }
    pixman_image_unref(ps);
    pixman_image_unref(pd);

    // Alpha union alone, beside pixman OVER on a8 planes.
    {
        std::vector<uint8_t> a8 = back[3];
        pixman_image_t* s8 =
            pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(lay[3].data()), kW);
        pixman_image_t* d8 = pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(a8.data()), kW);
        auto un = [&] { drive(*alpha, O[3], {&B[3], &L[3]}); };
        auto peer = [&] { pixman_image_composite32(PIXMAN_OP_OVER, s8, nullptr, d8, 0, 0, 0, 0, 0, 0, kW, kH); };
        auto t = medians({at(0, un), at(1, un), memcpyOf(kN * 3 / 2), peer});
        hashOutputs();
        row("alpha union (a8)", 3, "pixman OVER a8", t, "l1/mc >= 0.7, pr/l1 >= 1");
        pixman_image_unref(s8);
        pixman_image_unref(d8);
    }

    // Map mix: four channels lerped by one mask, beside blendLinear with the
    // mask and its complement as float weights.
    {
        auto ipol = CreateDataProcessing_ipol3(-1, -1, -1, -1);
        ipol->SetParameter(1.0f);
        DataChannel M = channelOf(plane(30, false));
        auto mix = [&] {
            for (int c = 0; c < 4; ++c)
                drive(*ipol, O[c], {&B[c], &L[c], &M});
        };
        cv::Mat a(kH, kW, CV_8UC4), b(kH, kW, CV_8UC4), r(kH, kW, CV_8UC4), w1(kH, kW, CV_32F), w2(kH, kW, CV_32F);
        const auto mask = plane(30, false);
        for (std::size_t i = 0; i < kN; ++i) {
            for (int c = 0; c < 4; ++c) {
                a.data[4 * i + c] = back[c][i];
                b.data[4 * i + c] = lay[c][i];
            }
            w2.ptr<float>()[i] = mask[i] / 255.0f;
            w1.ptr<float>()[i] = 1.0f - mask[i] / 255.0f;
        }
        std::vector<std::function<void()>> runs{at(0, mix), at(1, mix), memcpyOf(kN * 4 * 4 / 2),
                                                [&] { cv::blendLinear(a, b, w1, w2, r); }};
        if (Simd::level() >= 2)
            runs.push_back(at(2, mix));
        auto t = medians(runs);
        hashOutputs();
        row("map mix (lerp by mask, RGBA)", 16, "cv::blendLinear", t, "l1/mc >= 0.5, pr/l1 > 1");
        if (Simd::level() >= 2)
            rowLevel2("map mix, level 2", 16, t, t[4]);
    }
    std::printf(
        "\nl1/mc: level-1 throughput over memcpy of the same traffic (bytes read plus written); pr/l1: peer\n"
        "time over ours (1 or more: ours at least as fast); l0/l1: level-0 time over level 1. Load average at\n"
        "the end: %s\n",
        loadAverage().c_str());
    std::printf("result hash %016llx\n", static_cast<unsigned long long>(resultHash));
    return 0;
}
