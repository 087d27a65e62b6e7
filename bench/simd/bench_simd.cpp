// The simple families' kernels on a 6000 x 4000 8-bit RGBA plane through the
// tile driver and on one cache-hot tile, at every SIMD level up to the
// processor's (that level also with streaming stores), beside memcpy of the same traffic (bytes read plus
// written) and beside a peer doing the same work in the same run: OpenCV
// (bitwise_not, multiply scaled by 1/255, convertTo) and pixman (a8 SRC
// through a mask, OUT_REVERSE, SRC through a solid mask).
//   bench_simd [repetitions] [cpu|elapsed] [set]  prints one table; times are
//   medians; with a set, only the rows whose name contains it run (profiling)
// Everything runs on the calling thread, so with "cpu" the times are that
// thread's processor time: on a loaded machine it is far steadier than the
// elapsed time, which also counts the waits for a core (SimdBench.h).

#include "datastorage/ConvertSamples.h"
#include "datastorage/DataProcessing_alpha_blend.h"
#include "datastorage/DataProcessing_invert.h"
#include "datastorage/DataProcessing_invert_mul.h"
#include "datastorage/DataProcessing_mul.h"
#include "datastorage/DataProcessing_mul3.h"
#include "datastorage/RunProcessing.h"
#include "bench/simd/SimdBench.h"
#include "datastorage/simd/SimdLevel.h"

#include <opencv2/core.hpp>
#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

using namespace SimdBench;

constexpr int kChannels = 4;

// ---- The plane --------------------------------------------------------------------

struct Plane {
    // Channels 0-2 colour, 3 alpha; planar copies for the peers.
    std::vector<std::vector<uint8_t>> planar;
    std::vector<DataChannel> channels;
    Plane()
    {
        for (int c = 0; c < kChannels; ++c) {
            planar.push_back(pattern(kN, c));
            channels.push_back(channelOf(planar.back()));
        }
    }
};

std::vector<DataChannel> outputs(int type = -1)
{
    return std::vector<DataChannel>(kChannels, DataChannel(ISize{kW, kH}, type));
}

// ---- One cache-hot tile -----------------------------------------------------------

struct Tile {
    alignas(64) uint8_t in[3][4096];
    alignas(64) uint8_t out[4096];
    Tile()
    {
        for (int k = 0; k < 3; ++k) {
            auto p = pattern(4096, 10 + k);
            std::memcpy(in[k], p.data(), 4096);
        }
    }
};

// ---- The table ----------------------------------------------------------------------

struct Row {
    std::string set, peerName;
    double traffic = 0; // bytes read + written per sample of a channel
    // Times per SIMD level (0 to the processor's), at its level with
    // streaming stores, memcpy of the same traffic and the peer.
    std::vector<double> plane = {}, tile = {};
    double planeStream = 0, planeMemcpy = 0, peer = 0;
    double tileStream = 0, tileMemcpy = 0;
    double target = 0.7;
};

std::vector<Row> rows;
std::string onlySets; // rows whose set contains this run; empty: all

bool chosen(const Row& row) { return row.set.find(onlySets) != std::string::npos; }

// Plane and tile timings of one set at every level up to the processor's and
// at its level with streaming stores, beside memcpy of the same traffic and
// the peer.
void measure(Row& row, const std::function<void()>& plane, const std::function<void()>& tile,
             const std::function<void()>& peer)
{
    if (!chosen(row))
        return;
    auto at = [](int level, bool streaming, const std::function<void()>& f) {
        return [=] {
            Simd::ScopedLevelOverride l(level);
            Simd::ScopedStreamingStores s(streaming);
            f();
        };
    };
    const int top = Simd::level();
    const double bytes = row.traffic * double(kN) * kChannels;
    std::vector<std::function<void()>> fs, ts;
    for (int l = 0; l <= top; ++l) {
        fs.push_back(at(l, false, plane));
        ts.push_back(at(l, false, tile));
    }
    fs.push_back(at(top, true, plane));
    ts.push_back(at(top, true, tile));
    fs.push_back(memcpyOf(std::size_t(bytes / 2)));
    ts.push_back(memcpyOf(std::size_t(row.traffic * 4096 / 2)));
    fs.push_back(peer);
    const auto p = medians(fs);
    const auto t = medians(ts, 2000);
    row.plane.assign(p.begin(), p.begin() + top + 1);
    row.tile.assign(t.begin(), t.begin() + top + 1);
    row.planeStream = p[top + 1];
    row.planeMemcpy = p[top + 2];
    row.peer = p[top + 3];
    row.tileStream = t[top + 1];
    row.tileMemcpy = t[top + 2];
}

void print()
{
    const int top = Simd::level();
    std::printf("\n%-26s %5s | plane GB/s read+written:", "set (8-bit RGBA plane)", "B/smp");
    for (int l = 0; l <= top; ++l)
        std::printf(" level%d", l);
    std::printf(" %7s %7s | %-24s %7s | %6s %6s %6s | tile:", "stream", "memcpy", "peer", "peer", "top/mc", "target",
                "vs pr");
    for (int l = 0; l <= top; ++l)
        std::printf("    l%d", l);
    std::printf(" %7s %7s | %6s\n", "stream", "memcpy", "top/mc");
    for (const Row& r : rows) {
        if (!chosen(r))
            continue;
        const double bytes = r.traffic * double(kN) * kChannels, tb = r.traffic * 4096;
        std::printf("%-26s %5.0f | %24s", r.set.c_str(), r.traffic, "");
        for (double t : r.plane)
            std::printf(" %6.2f", gbs(bytes, t));
        std::printf(" %7.2f %7.2f | %-24s %7.2f | %6.2f %6.2f %6.2f | %5s", gbs(bytes, r.planeStream),
                    gbs(bytes, r.planeMemcpy), r.peerName.c_str(), gbs(bytes, r.peer), r.planeMemcpy / r.plane.back(),
                    r.target, r.peer / r.plane.back(), "");
        for (double t : r.tile)
            std::printf(" %5.2f", gbs(tb, t));
        std::printf(" %7.2f %7.2f | %6.2f\n", gbs(tb, r.tileStream), gbs(tb, r.tileMemcpy),
                    r.tileMemcpy / r.tile.back());
    }
    std::printf(
        "\ntop/mc: throughput at the processor's SIMD level (%d) over memcpy of the same traffic (target: 0.7"
        " for one and two inputs,\n0.5 for three); vs pr: peer time over ours at that level (1 or more: ours at"
        " least as fast); stream: that level with\nstreaming stores. Medians of %d runs, one thread, %s time.\n",
        top, reps, timeKind());
}

// pixman a8 images over the planar channels (6000 x 4000 fits its 16-bit coordinates).
pixman_image_t* a8(std::vector<uint8_t>& v)
{
    return pixman_image_create_bits(PIXMAN_a8, kW, kH, reinterpret_cast<uint32_t*>(v.data()), kW);
}

} // namespace

int main(int argc, char** argv)
{
    readArguments(argc, argv);
    if (argc > 3)
        onlySets = argv[3];
    cv::setNumThreads(1);
    std::printf("SIMD level %d; %d x %d 8-bit RGBA, four channels through the tile driver; one thread; %s time\n",
                Simd::level(), kW, kH, processorTime ? "the thread's processor" : "elapsed");
    Plane src;
    Tile tile;
    auto out = outputs();
    const ISize whole{4096, 1};

    // Interleaved RGBA for OpenCV, and an alpha repeated in all four.
    cv::Mat rgba(kH, kW, CV_8UC4), alpha4(kH, kW, CV_8UC4), mat(kH, kW, CV_8UC4);
    for (std::size_t i = 0; i < kN; ++i)
        for (int c = 0; c < kChannels; ++c) {
            rgba.data[4 * i + c] = src.planar[c][i];
            alpha4.data[4 * i + c] = src.planar[3][i];
        }
    std::vector<std::vector<uint8_t>> peerOut(kChannels, std::vector<uint8_t>(kN));

    {
        Row r{"invert", "cv::bitwise_not", 2};
        auto p = MakeDataProcessing_invert(-1, -1);
        measure(
            r,
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    drive(*p, out[c], {&src.channels[c]});
            },
            [&] { p->Process(tile.out, tile.in[0], whole, 0); }, [&] { cv::bitwise_not(rgba, mat); });
        rows.push_back(r);
    }
    auto mul = MakeDataProcessing_mul(-1, -1, -1);
    auto premultiply = [&] {
        for (int c = 0; c < kChannels; ++c)
            drive(*mul, out[c], {&src.channels[c], &src.channels[3]});
    };
    auto mulTile = [&] { mul->Process(tile.out, tile.in[0], tile.in[1], whole, 0); };
    {
        Row r{"multiply (premultiply)", "cv::multiply 1/255", 3};
        measure(r, premultiply, mulTile, [&] { cv::multiply(rgba, alpha4, mat, 1.0 / 255); });
        rows.push_back(r);
    }
    std::vector<pixman_image_t*> s, d;
    for (int c = 0; c < kChannels; ++c) {
        s.push_back(a8(src.planar[c]));
        d.push_back(a8(peerOut[c]));
    }
    {
        Row r{"multiply (premultiply)", "pixman SRC a8 mask", 3};
        measure(r, premultiply, mulTile, [&] {
            for (int c = 0; c < kChannels; ++c)
                pixman_image_composite32(PIXMAN_OP_SRC, s[c], s[3], d[c], 0, 0, 0, 0, 0, 0, kW, kH);
        });
        rows.push_back(r);
    }
    {
        Row r{"inverted multiply", "pixman OUT_REVERSE", 3};
        auto p = MakeDataProcessing_invert_mul(-1, -1, -1);
        measure(
            r,
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    drive(*p, out[c], {&src.channels[c], &src.channels[3]});
            },
            [&] { p->Process(tile.out, tile.in[0], tile.in[1], whole, 0); },
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, s[3], nullptr, d[c], 0, 0, 0, 0, 0, 0, kW, kH);
            });
        rows.push_back(r);
    }
    {
        Row r{"alpha scale (alpha blend)", "pixman SRC solid mask", 2};
        auto p = MakeDataProcessing_alpha_blend(-1, -1, -1);
        p->SetParameter(0.6f);
        DataChannel transparent(ISize{kW, kH}, -1);
        pixman_color_t w{0, 0, 0, uint16_t(153 * 257)};
        pixman_image_t* solid = pixman_image_create_solid_fill(&w);
        const uint8_t zero = 0;
        measure(
            r,
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    drive(*p, out[c], {&transparent, &src.channels[c]});
            },
            [&] {
                p->Classify(&zero, nullptr);
                p->Process(tile.out, tile.in[0], tile.in[1], whole, 0);
            },
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    pixman_image_composite32(PIXMAN_OP_SRC, s[c], solid, d[c], 0, 0, 0, 0, 0, 0, kW, kH);
            });
        rows.push_back(r);
        pixman_image_unref(solid);
    }
    for (int c = 0; c < kChannels; ++c) {
        pixman_image_unref(s[c]);
        pixman_image_unref(d[c]);
    }
    {
        Row r{"three-way multiply", "cv::multiply 1/255 twice", 4};
        r.target = 0.5;
        auto p = MakeDataProcessing_mul3(-1, -1, -1, -1);
        cv::Mat tmp(kH, kW, CV_8UC4);
        measure(
            r,
            [&] {
                for (int c = 0; c < kChannels; ++c)
                    drive(*p, out[c], {&src.channels[c], &src.channels[3], &src.channels[(c + 1) % 4]});
            },
            [&] { p->Process(tile.out, tile.in[0], tile.in[1], tile.in[2], whole, 0); },
            [&] {
                cv::multiply(rgba, alpha4, tmp, 1.0 / 255);
                cv::multiply(tmp, rgba, mat, 1.0 / 255);
            });
        rows.push_back(r);
    }
    {
        // The row converters: the whole plane as one run.
        std::vector<float> f(kN * kChannels);
        cv::Mat fm(kH, kW, CV_32FC4, f.data());
        alignas(64) static float tileF[4096];
        Row r{"convert 8-bit to float", "Mat::convertTo CV_32F", 5};
        measure(
            r, [&] { ConvertSamples(f.data(), rgba.data, -3, -1, int(kN * kChannels)); },
            [&] { ConvertSamples(tileF, tile.in[0], -3, -1, 4096); }, [&] { rgba.convertTo(fm, CV_32F, 1.0 / 255); });
        rows.push_back(r);
        Row b{"convert float to 8-bit", "Mat::convertTo CV_8U", 5};
        measure(
            b, [&] { ConvertSamples(mat.data, f.data(), -1, -3, int(kN * kChannels)); },
            [&] { ConvertSamples(tile.out, tileF, -1, -3, 4096); }, [&] { fm.convertTo(mat, CV_8U, 255.0); });
        rows.push_back(b);
    }
    print();
    return 0;
}
