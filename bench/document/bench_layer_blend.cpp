// The layer combiner on a 6000 x 4000 RGBA 8-bit layer over an RGBA 8-bit
// backdrop (random colours and alphas): Normal and Multiply beside memcpy,
// as bytes read and written per second (the combiner reads both planes and
// writes the backdrop: 12 bytes a pixel; memcpy of one RGBA image moves 8);
// Hue and Luminosity beside pixman's HSL operators on a8r8g8b8 images of the
// same pixels (premultiplied). The combiner composites in place, so each
// repetition works on the previous result; pixman's destination is restored
// before each (untimed).
//   bench_layer_blend [repetitions] [cpu] [profile MODE | u16 [areas] | float | areas]
//   prints one table; times are medians, elapsed or (cpu) the processor time
//   of the calling thread. With profile, only the combiner in mode MODE runs,
//   repetitions times, and nothing is printed (for a profiler). With u16 or
//   float, Normal and Multiply run on layers of that sample type (random
//   samples over the whole range) beside memcpy of as many bytes. With
//   areas, the layer's alpha is opaque in discs, empty between them and
//   random on rings around them (about 28, 37 and 35 % of the pixels), as in
//   a cut-out photo (u16 areas: the same areas on the 16-bit layer).

#include "../PairedTiming.h"
#include "../ResultHash.h"

#include "datastorage/PixelPlane.h"
#include "datastorage/PlanePool.h"
#include "datastorage/simd/SimdLevel.h"
#include "document/blend/LayerCombiner.h"

#include <pixman.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using Veltrin::Document::LayerCombiner;

namespace {

constexpr int kW = 6000, kH = 4000;
constexpr std::size_t kN = std::size_t(kW) * kH;

struct Timed {
    std::function<void()> run;
    std::function<void()> prepare;
};

bool processorTime = false;

double millisOf(const std::function<void()>& f)
{
    if (!processorTime)
        return BenchTiming::millis(f);
    const double t0 = BenchTiming::threadMillis();
    f();
    return BenchTiming::threadMillis() - t0;
}

// Seconds, medians over the repetitions after one warm-up each; the entries
// are interleaved so that load elsewhere falls on all alike.
std::vector<double> medians(const std::vector<Timed>& fs, int reps)
{
    std::vector<std::vector<double>> t(fs.size());
    for (int r = -1; r < reps; ++r)
        for (std::size_t k = 0; k < fs.size(); ++k) {
            if (fs[k].prepare)
                fs[k].prepare();
            const double ms = millisOf(fs[k].run);
            if (r >= 0)
                t[k].push_back(ms / 1e3);
        }
    std::vector<double> m;
    for (const auto& v : t)
        m.push_back(BenchTiming::median(v));
    return m;
}

std::vector<uint8_t> pattern(int seed)
{
    std::vector<uint8_t> v(kN);
    uint32_t s = 0x9E3779B9u + uint32_t(seed) * 7919u;
    for (auto& x : v) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        x = uint8_t(s >> 7);
    }
    return v;
}

// The areas of a cut-out layer's alpha: 1 opaque, 0 empty, -1 random.
int areaOf(std::size_t i)
{
    const int dx = int(i % kW) % 400 - 200, dy = int(i / kW) % 400 - 200;
    const int d2 = dx * dx + dy * dy;
    return d2 < 120 * 120 ? 1 : d2 > 180 * 180 ? 0 : -1;
}

struct Image {
    std::vector<std::vector<uint8_t>> planar;
    std::vector<uint32_t> argb;
    PixelPlane plane{kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{kW, kH}};
    explicit Image(int seed, bool areas = false)
    {
        for (int c = 0; c < 4; ++c)
            planar.push_back(pattern(seed * 4 + c));
        if (areas)
            for (std::size_t i = 0; i < kN; ++i)
                if (areaOf(i) >= 0)
                    planar[3][i] = areaOf(i) ? 255 : 0;
        argb.resize(kN);
        for (std::size_t i = 0; i < kN; ++i) {
            const uint32_t a = planar[3][i];
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            argb[i] = a << 24 | pre(planar[0][i]) << 16 | pre(planar[1][i]) << 8 | pre(planar[2][i]);
        }
        const ChannelId ids[] = {kChRed, kChGreen, kChBlue, kChAlpha};
        for (int c = 0; c < 4; ++c) {
            DataChannel* ch = plane.writableChannel(ids[c]);
            for (int ty = 0; ty < ch->tilesDown(); ++ty)
                for (int tx = 0; tx < ch->tilesAcross(); ++tx) {
                    DataChannel::TileReadWrite t(ch, ch->tileNumber(tx, ty));
                    for (int y = ty * 64; y < std::min(kH, ty * 64 + 64); ++y)
                        for (int x = tx * 64; x < std::min(kW, tx * 64 + 64); ++x)
                            t.ptr<uint8_t>()[(y % 64) * 64 + x % 64] = planar[c][std::size_t(y) * kW + x];
                }
        }
    }
};

// The result hash of the backdrop, which every combiner run composites into
// in turn.
void printHash(const PixelPlane& backdrop)
{
    uint64_t hash = BenchHash::kStart;
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha})
        hash = BenchHash::add(hash, *backdrop.channel(id));
    std::printf("result hash %016llx\n", static_cast<unsigned long long>(hash));
}

// One throughput row: bytes moved in t seconds, and the rate over memcpy's
// (copyBytes in copySeconds).
void rateRow(const char* name, double t, double bytes, double copyBytes, double copySeconds)
{
    std::printf("%-22s %10.1f %10.2f %11.2fx\n", name, t * 1e3, bytes / t / 1e9,
                (bytes / t) / (copyBytes / copySeconds));
}

// The 8-bit patterns widened: two bytes to 16 bits, then to unit floats;
// with areas, the alpha in areas.
PixelPlane widePlane(int seed, ChannelType type, bool areas = false)
{
    PixelPlane plane{kSetRGB | channelBit(kChAlpha), type, ISize{kW, kH}};
    const ChannelId ids[] = {kChRed, kChGreen, kChBlue, kChAlpha};
    for (int c = 0; c < 4; ++c) {
        const std::vector<uint8_t> high = pattern(seed * 8 + c), low = pattern(seed * 8 + 4 + c);
        DataChannel* ch = plane.writableChannel(ids[c]);
        for (int ty = 0; ty < ch->tilesDown(); ++ty)
            for (int tx = 0; tx < ch->tilesAcross(); ++tx) {
                DataChannel::TileReadWrite t(ch, ch->tileNumber(tx, ty));
                for (int y = ty * 64; y < std::min(kH, ty * 64 + 64); ++y)
                    for (int x = tx * 64; x < std::min(kW, tx * 64 + 64); ++x) {
                        const std::size_t i = std::size_t(y) * kW + x;
                        uint16_t v = uint16_t(high[i] << 8 | low[i]);
                        if (areas && c == 3 && areaOf(i) >= 0)
                            v = areaOf(i) ? 65535 : 0;
                        const int k = (y % 64) * 64 + x % 64;
                        if (type == kTypeU16)
                            t.ptr<uint16_t>()[k] = v;
                        else
                            t.ptr<float>()[k] = float(v) / 65535.0f;
                    }
            }
    }
    return plane;
}

// Normal and Multiply on 16-bit or float layers beside memcpy.
int runWide(int reps, ChannelType type, bool areas)
{
    PixelPlane backdrop = widePlane(1, type), layer = widePlane(2, type, areas);
    const IRegion region(IRect{0, 0, kW, kH});
    const ChannelSet rgba = kSetRGB | channelBit(kChAlpha);
    PlanePool pool;
    auto apply = [&](int mode) {
        return [&, mode] {
            LayerCombiner c;
            c.SetMode(mode);
            c.Apply(backdrop, region, rgba, layer, layer.channel(kChAlpha), 0.8f, {0, 0}, false, &pool, false);
        };
    };
    const std::size_t size = type == kTypeU16 ? 2 : 4;
    std::vector<uint8_t> from(4 * kN * size, 7), to(4 * kN * size);
    const std::vector<Timed> runs = {
        {[&] { std::memcpy(to.data(), from.data(), from.size()); }, {}},
        {apply(2), {}},
        {apply(11), {}},
    };
    const std::vector<double> t = medians(runs, reps);
    const double ours = 12.0 * size * kN, copy = 8.0 * size * kN;
    std::printf("6000 x 4000 RGBA %s%s, SIMD level %d, %d repetitions, medians of %s time\n",
                type == kTypeU16 ? "16-bit" : "float", areas ? ", layer alpha in areas" : "", Simd::level(), reps,
                processorTime ? "processor" : "elapsed");
    std::printf("%-22s %10s %10s %12s\n", "case", "ms", "GB/s", "vs memcpy");
    std::printf("%-22s %10.1f %10.2f %12s\n", "memcpy", t[0] * 1e3, copy / t[0] / 1e9, "");
    rateRow("Normal (combiner)", t[1], ours, copy, t[0]);
    rateRow("Multiply (combiner)", t[2], ours, copy, t[0]);
    printHash(backdrop);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    processorTime = argc > 2 && std::strcmp(argv[2], "cpu") == 0;
    const int profiled = argc > 4 && std::strcmp(argv[3], "profile") == 0 ? std::atoi(argv[4]) : -1;
    if (argc > 3 && std::strcmp(argv[3], "u16") == 0)
        return runWide(reps, kTypeU16, argc > 4 && std::strcmp(argv[4], "areas") == 0);
    if (argc > 3 && std::strcmp(argv[3], "float") == 0)
        return runWide(reps, kTypeFloat, false);
    const bool areas = argc > 3 && std::strcmp(argv[3], "areas") == 0;
    Image backdrop(1), layer(2, areas);
    const IRegion region(IRect{0, 0, kW, kH});
    const ChannelSet rgba = kSetRGB | channelBit(kChAlpha);
    PlanePool pool;
    auto apply = [&](int mode, float opacity = 0.8f) {
        return [&, mode, opacity] {
            LayerCombiner c;
            c.SetMode(mode);
            c.Apply(backdrop.plane, region, rgba, layer.plane, layer.plane.channel(kChAlpha), opacity, {0, 0}, false,
                    &pool, false);
        };
    };
    if (profiled >= 0) {
        for (int r = 0; r < reps; ++r)
            apply(profiled)();
        return 0;
    }
    std::vector<uint8_t> from(4 * kN, 7), to(4 * kN);
    std::vector<uint32_t> dst(kN);
    auto pixmanOp = [&](pixman_op_t op) {
        return Timed{[&, op] {
                         pixman_image_t* s =
                             pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, layer.argb.data(), kW * 4);
                         pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst.data(), kW * 4);
                         pixman_image_composite32(op, s, nullptr, d, 0, 0, 0, 0, 0, 0, kW, kH);
                         pixman_image_unref(s);
                         pixman_image_unref(d);
                     },
                     [&] { std::memcpy(dst.data(), backdrop.argb.data(), kN * 4); }};
    };
    const std::vector<Timed> runs = {
        {[&] { std::memcpy(to.data(), from.data(), from.size()); }, {}},
        {apply(2), {}},
        {apply(11), {}},
        {apply(51), {}},
        pixmanOp(PIXMAN_OP_HSL_HUE),
        {apply(54), {}},
        pixmanOp(PIXMAN_OP_HSL_LUMINOSITY),
        {apply(2, 1.0f), {}},
    };
    const std::vector<double> t = medians(runs, reps);
    const double ours = 12.0 * kN, copy = 8.0 * kN;
    std::printf("6000 x 4000 RGBA 8-bit%s, SIMD level %d, %d repetitions, medians of %s time\n",
                areas ? ", layer alpha in areas" : "", Simd::level(), reps, processorTime ? "processor" : "elapsed");
    std::printf("%-22s %10s %10s %12s\n", "case", "ms", "GB/s", "vs peer");
    std::printf("%-22s %10.1f %10.2f %12s\n", "memcpy", t[0] * 1e3, copy / t[0] / 1e9, "");
    rateRow("Normal (combiner)", t[1], ours, copy, t[0]);
    rateRow("Multiply (combiner)", t[2], ours, copy, t[0]);
    rateRow("Normal, opacity 1", t[7], ours, copy, t[0]);
    std::printf("%-22s %10.1f %10s %11.2fx\n", "Hue (combiner)", t[3] * 1e3, "", t[4] / t[3]);
    std::printf("%-22s %10.1f %10s %12s\n", "Hue (pixman)", t[4] * 1e3, "", "");
    std::printf("%-22s %10.1f %10s %11.2fx\n", "Luminosity (combiner)", t[5] * 1e3, "", t[6] / t[5]);
    std::printf("%-22s %10.1f %10s %12s\n", "Luminosity (pixman)", t[6] * 1e3, "", "");
    std::printf(
        "vs peer: throughput over memcpy's for Normal and Multiply; pixman's time over ours for the HSL modes\n");
    printHash(backdrop.plane);
    return 0;
}
