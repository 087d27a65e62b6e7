// The separable blend modes on a 6000 x 4000 RGBA layer over an RGBA
// backdrop (random colours and alphas): the three colour channels through the
// tile driver at SIMD level 0 (scalar loop) and at the processor's level
// (vector kernel; at level 2 the 8-bit planes take eight-lane AVX2 code),
// beside pixman's operator of the same name on a8r8g8b8 images of the same
// pixels (premultiplied, all four channels in one pass) and beside memcpy of
// our traffic. 8-bit planes are the target case; 16-bit and float planes are
// reported for the first four modes (float beside pixman's rgba_float
// combiners). Subtract, divide and difference also run beside OpenCV's
// subtract, divide and absdiff on the three 8-bit colour planes (their opaque
// equivalents), also with an opaque layer over an opaque backdrop (rows "8
// opaque"); linear dodge runs beside pixman's ADD and, opaque, beside OpenCV's
// saturating add of those planes; the modes without a kernel show their loop
// only.
//   bench_blend [repetitions] [cpu] [modes]  prints one table; times are
//                                    medians, of the thread's processor time
//                                    with "cpu" (steadier on a loaded
//                                    machine); modes: a comma-separated list
//                                    of names to run (all by default)

#include "datastorage/DataProcessing_color_burn.h"
#include "datastorage/DataProcessing_color_dodge.h"
#include "datastorage/DataProcessing_darken.h"
#include "datastorage/DataProcessing_difference.h"
#include "datastorage/DataProcessing_divide.h"
#include "datastorage/DataProcessing_exclusion.h"
#include "datastorage/DataProcessing_hard_light.h"
#include "datastorage/DataProcessing_hard_mix.h"
#include "datastorage/DataProcessing_lighten.h"
#include "datastorage/DataProcessing_linear_burn.h"
#include "datastorage/DataProcessing_linear_light.h"
#include "datastorage/DataProcessing_multiply.h"
#include "datastorage/DataProcessing_overlay.h"
#include "datastorage/DataProcessing_pin_light.h"
#include "datastorage/DataProcessing_plus.h"
#include "datastorage/DataProcessing_plus_ab.h"
#include "datastorage/DataProcessing_screen.h"
#include "datastorage/DataProcessing_soft_light.h"
#include "datastorage/DataProcessing_subtract.h"
#include "datastorage/DataProcessing_vivid_light.h"
#include "datastorage/ConvertSamples.h"
#include "datastorage/RunProcessing.h"
#include "datastorage/simd/SimdLevel.h"

#include "bench/PairedTiming.h"
#include "bench/ResultHash.h"

#include <opencv2/core.hpp>
#include <pixman.h>

#include <algorithm>
#include <chrono>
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

// kN is 24,000,000 samples. It is cast to int for ConvertSamples below, and strides such as kW *
// 16 are computed in int, so larger planes must still fit both.
constexpr int kW = 6000, kH = 4000;
constexpr std::size_t kN = std::size_t(kW) * kH;
// Used when no argument is given; main raises a given count to at least 3, so medians has samples
// to pick from.
int reps = 5;
bool processorTime = false;

// A step to time, and one to run before it without being timed.
struct Timed {
    // An empty run marks a peer that does not exist for a mode; main tests for that before adding
    // the entry, because medians calls run without checking.
    std::function<void()> run;
    // May be empty, in which case medians goes straight to the timed call.
    std::function<void()> prepare;
};

// Medians over the repetitions after one warm-up each; the entries are
// interleaved, so that load elsewhere on the machine falls on all alike.
std::vector<double> medians(const std::vector<Timed>& fs)
{
    // One list of seconds per entry, in the order of fs; the result keeps that order, and main
    // reads it by position.
    std::vector<std::vector<double>> t(fs.size());
    // Pass -1 is the warm-up: it runs like the others, but its time is dropped. With 5 repetitions
    // each entry therefore runs 6 times.
    for (int r = -1; r < reps; ++r)
        for (std::size_t k = 0; k < fs.size(); ++k) {
            // Stays ahead of both clock readings, so that restoring a 96 MB destination image does
            // not count as compositing time.
            if (fs[k].prepare)
                fs[k].prepare();
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = BenchTiming::threadMillis();
            fs[k].run();
            // threadMillis counts milliseconds and is scaled here, so both branches yield seconds.
            const double s = processorTime
                                 ? (BenchTiming::threadMillis() - c0) * 1e-3
                                 : std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (r >= 0)
                t[k].push_back(s);
        }
    std::vector<double> m;
    for (auto& v : t) {
        std::sort(v.begin(), v.end());
        // For an even count this is the upper of the two middle values: with 4 repetitions, index
        // 2, the third smallest.
        m.push_back(v[v.size() / 2]);
    }
    return m;
}

std::vector<uint8_t> pattern(std::size_t n, int seed)
{
    std::vector<uint8_t> v(n);
    // The xorshift steps below would stay at zero forever from a zero state. The seeds used here,
    // 4 to 11, only add a small offset to the constant and keep it nonzero.
    uint32_t s = 0x9E3779B9u + uint32_t(seed) * 7919u;
    for (auto& x : v) {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        // Takes bits 7 to 14 of the state rather than the lowest eight.
        x = uint8_t(s >> 7);
    }
    return v;
}

// Four planar 8-bit channels (colours, then alpha) and the same pixels as
// premultiplied a8r8g8b8 for pixman.
struct Image {
    // Planes 0, 1 and 2 go to the red, green and blue positions of argb, and plane 3 is the alpha.
    // The colours here are not premultiplied, unlike those in argb.
    std::vector<std::vector<uint8_t>> planar;
    std::vector<uint32_t> argb;
    explicit Image(int seed)
    {
        // Four consecutive seeds per image keep the planes distinct: Image(1) uses 4 to 7 and
        // Image(2) uses 8 to 11.
        for (int c = 0; c < 4; ++c)
            planar.push_back(pattern(kN, seed * 4 + c));
        argb.resize(kN);
        for (std::size_t i = 0; i < kN; ++i) {
            const uint32_t a = planar[3][i];
            // Adding 127 rounds the quotient to nearest: v = 200 with a = 128 gives 25727 / 255 =
            // 100. Even v = 255 gives exactly a, so a premultiplied colour never exceeds its alpha
            // or spills into the neighbouring byte.
            auto pre = [a](uint32_t v) { return (v * a + 127) / 255; };
            argb[i] = a << 24 | pre(planar[0][i]) << 16 | pre(planar[1][i]) << 8 | pre(planar[2][i]);
        }
    }
    // The channels in a sample type.
    std::vector<DataChannel> channels(int type) const
    {
        std::vector<DataChannel> c;
        // Bytes per sample: type -1 has 8-bit samples, -2 has 16-bit ones, and the remaining type
        // used here, -3, has floats.
        const int es = type == -1 ? 1 : type == -2 ? 2 : 4;
        std::vector<unsigned char> bytes(kN * es);
        for (const auto& p : planar) {
            c.emplace_back(ISize{kW, kH}, type);
            // Each plane is converted from the same 8-bit source, so the rows of all three types
            // blend the same picture. The one buffer is reused for each channel, after setData has
            // taken the previous one.
            ConvertSamples(bytes.data(), p.data(), type, -1, int(kN));
            setData(c.back(), c.back().rect(), bytes.data(), unsigned(kW * es));
        }
        return c;
    }
    // Premultiplied RGBA floats for pixman.
    std::vector<float> rgbaFloat() const
    {
        // Interleaved as R, G, B, A, four floats per pixel. The product with alpha is kept in
        // float, without the rounding to 8 bits that argb goes through.
        std::vector<float> f(4 * kN);
        for (std::size_t i = 0; i < kN; ++i) {
            const float a = planar[3][i] / 255.0f;
            for (int c = 0; c < 3; ++c)
                f[4 * i + c] = planar[c][i] / 255.0f * a;
            f[4 * i + 3] = a;
        }
        return f;
    }
};

using Factory = DataProcessingRef (*)(int, int, int, int, int);

// Times are in seconds and become milliseconds only when printed. l0, l1 and l2 are level 0, level
// 1 (or lower if the processor has less) and the top level; peer and cv stay 0 where there is
// nothing to compare with.
struct Row {
    const char* mode;
    const char* type;
    double l0 = 0, l1 = 0, l2 = 0, peer = 0, memcpyTime = 0, bytes = 0, cv = 0;
    const char* peerName = "";
    const char* cvName = "";
};

// The values index the names array in main, so a new operation needs its name at the same position
// there, and a branch in the cvPeer lambda.
enum CvOp { NoCv, CvSubtract, CvAbsdiff, CvDivide, CvAdd };

std::vector<Row> rows;
// Of our outputs: each row's at the top level and at level 0, after its timing.
uint64_t resultHash = BenchHash::kStart;

} // namespace

// Builds the two images and the peers' buffers once, then for each sample type and each selected
// mode collects the entries to time, runs them through medians and stores a Row. The table is
// printed only after the last mode.
int main(int argc, char** argv)
{
    // Text that is not a number reads as 0 and so becomes 3 repetitions.
    if (argc > 1)
        reps = std::max(3, std::atoi(argv[1]));
    processorTime = argc > 2 && std::strcmp(argv[2], "cpu") == 0;
    std::string only;
    // The commas around the list make the search below match whole names: "screen" is found in
    // ",darken,screen,", while "light" would not match "lin-light". A name that stands twice in
    // the table, such as "subtract", selects both its rows.
    if (argc > 3)
        only.append(",").append(argv[3]).append(",");
    const int top = Simd::level();
    std::printf("SIMD level %d; %d x %d RGBA layer over an RGBA backdrop, random colours and alphas; one thread;"
                " %s time\n",
                Simd::level(), kW, kH, processorTime ? "processor" : "elapsed");
    const Image back(1), layer(2);
    struct ModeOf {
        const char* name;
        Factory make;
        int pixmanOp; // -1: none
        CvOp cv = NoCv;
        bool eightBitOnly = false;
        bool opaque = false; // both layers opaque
    } modes[] = {{"lighten", CreateDataProcessing_lighten, PIXMAN_OP_LIGHTEN},
                 {"darken", CreateDataProcessing_darken, PIXMAN_OP_DARKEN},
                 {"screen", CreateDataProcessing_screen, PIXMAN_OP_SCREEN},
                 {"multiply", CreateDataProcessing_multiply, PIXMAN_OP_MULTIPLY},
                 {"subtract", CreateDataProcessing_subtract, -1, CvSubtract, true},
                 {"subtract", CreateDataProcessing_subtract, -1, CvSubtract, true, true},
                 {"divide", CreateDataProcessing_divide, -1, CvDivide, true},
                 {"divide", CreateDataProcessing_divide, -1, CvDivide, true, true},
                 {"difference", CreateDataProcessing_difference, PIXMAN_OP_DIFFERENCE, CvAbsdiff, true},
                 {"difference", CreateDataProcessing_difference, -1, CvAbsdiff, true, true},
                 {"exclusion", CreateDataProcessing_exclusion, PIXMAN_OP_EXCLUSION, NoCv, true},
                 {"vivid", CreateDataProcessing_vivid_light, -1, NoCv, true},
                 {"pin light", CreateDataProcessing_pin_light, -1, NoCv, true},
                 {"hard mix", CreateDataProcessing_hard_mix, -1, NoCv, true},
                 {"plus ab", CreateDataProcessing_plus_ab, -1, NoCv, true},
                 {"col-dodge", CreateDataProcessing_color_dodge, PIXMAN_OP_COLOR_DODGE, NoCv, true},
                 {"lin-dodge", CreateDataProcessing_plus, PIXMAN_OP_ADD, NoCv, true},
                 {"lin-dodge", CreateDataProcessing_plus, -1, CvAdd, true, true},
                 {"col-burn", CreateDataProcessing_color_burn, PIXMAN_OP_COLOR_BURN, NoCv, true},
                 {"lin-burn", CreateDataProcessing_linear_burn, -1, NoCv, true},
                 {"overlay", CreateDataProcessing_overlay, PIXMAN_OP_OVERLAY, NoCv, true},
                 {"soft-light", CreateDataProcessing_soft_light, PIXMAN_OP_SOFT_LIGHT, NoCv, true},
                 {"hard-light", CreateDataProcessing_hard_light, PIXMAN_OP_HARD_LIGHT, NoCv, true},
                 {"lin-light", CreateDataProcessing_linear_light, -1, NoCv, true}};
    // OpenCV's opaque equivalents: the three 8-bit colour planes.
    std::vector<cv::Mat> cvBack, cvLayer, cvOut(3);
    // The input Mats only wrap the planes of back and layer, without copying, so those must
    // outlive them; the const_cast is needed because the constructor takes a non-const pointer.
    // The outputs are allocated now, so that the timed calls find them ready.
    for (int c = 0; c < 3; ++c) {
        cvBack.emplace_back(kH, kW, CV_8U, const_cast<uint8_t*>(back.planar[c].data()));
        cvLayer.emplace_back(kH, kW, CV_8U, const_cast<uint8_t*>(layer.planar[c].data()));
        cvOut[c].create(kH, kW, CV_8U);
    }
    cv::setNumThreads(1);

    // pixman: a destination copy restored (untimed) before each composite.
    std::vector<uint32_t> dst8(kN);
    // The pixman images use the vectors' memory directly; the vectors must not be resized while
    // the images exist. The last argument is the row stride in bytes.
    pixman_image_t* src8 =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, const_cast<uint32_t*>(layer.argb.data()), kW * 4);
    pixman_image_t* d8 = pixman_image_create_bits(PIXMAN_a8r8g8b8, kW, kH, dst8.data(), kW * 4);
    std::vector<float> srcF = layer.rgbaFloat(), backF = back.rgbaFloat(), dstF(backF.size());
    pixman_image_t* sF =
        pixman_image_create_bits(PIXMAN_rgba_float, kW, kH, reinterpret_cast<uint32_t*>(srcF.data()), kW * 16);
    pixman_image_t* dF =
        pixman_image_create_bits(PIXMAN_rgba_float, kW, kH, reinterpret_cast<uint32_t*>(dstF.data()), kW * 16);

    for (int type : {-1, -2, -3}) {
        const auto b = back.channels(type), l = layer.channels(type);
        DataChannel full(ISize{kW, kH}, type);
        const float one = 1.0f;
        const uint16_t max16 = 65535;
        const uint8_t max8 = 255;
        // fill takes the address of one sample in the channel's own type, so full scale has to be
        // spelled three ways: 255, 65535 and 1.0f.
        full.fill(full.rect(), type == -1   ? static_cast<const void*>(&max8)
                               : type == -2 ? static_cast<const void*>(&max16)
                                            : static_cast<const void*>(&one));
        std::vector<DataChannel> out(3, DataChannel(ISize{kW, kH}, type));
        const int es = type == -1 ? 1 : type == -2 ? 2 : 4;
        // For 8-bit planes this is 360,000,000 bytes. The memcpy entry copies half of that, since
        // copying 180 MB reads 180 MB and writes as much again.
        const double bytes = 3.0 * 5 * es * double(kN); // x1, a1, x2, a2 read, out written
        auto big = std::make_shared<std::vector<uint8_t>>(std::size_t(bytes / 2), 1);
        auto big2 = std::make_shared<std::vector<uint8_t>>(std::size_t(bytes / 2), 2);
        for (const ModeOf& m : modes) {
            if ((m.eightBitOnly && type != -1) ||
                (!only.empty() && only.find(std::string(",").append(m.name).append(",")) == only.npos))
                continue;
            DataProcessingRef p = m.make(type, type, type, type, type);
            // Only the alphas are replaced in the opaque rows; the colour planes stay the same
            // random ones, which are also what OpenCV reads.
            const DataChannel& a1 = m.opaque ? full : b[3];
            const DataChannel& a2 = m.opaque ? full : l[3];
            // level is captured by value because it ends with this call; everything else is
            // captured by reference and lives until the end of the mode's iteration, so the
            // entries must not be kept beyond it.
            auto ours = [&](int level) {
                return Timed{[&, level] {
                                 // The level is set inside the timed function because medians
                                 // alternates between entries that need different levels.
                                 Simd::ScopedLevelOverride lv(level);
                                 for (int c = 0; c < 3; ++c) {
                                     OutputRecord rec{&out[c], IRegion(out[c].rect())};
                                     // The input order is backdrop colour, backdrop alpha, layer
                                     // colour, layer alpha. Only the three colours are computed;
                                     // no alpha output is made.
                                     RunProcessing(*p, rec, InputRecord{&b[c], {0, 0}}, InputRecord{&a1, {0, 0}},
                                                   InputRecord{&l[c], {0, 0}}, InputRecord{&a2, {0, 0}});
                                 }
                             },
                             {}};
            };
            Timed peer;
            Row row{m.name, type == -1 ? (m.opaque ? "8 opaque" : "8-bit") : type == -2 ? "16-bit" : "float"};
            const auto op = pixman_op_t(m.pixmanOp);
            // Modes without a pixman operator leave peer empty, and so do 16-bit planes, which
            // match neither branch below.
            if (m.pixmanOp < 0) {
            } else if (type == -1) {
                row.peerName = "pixman a8r8g8b8";
                // The composite overwrites its destination, so without the restoring copy each
                // repetition would blend onto the previous result instead of the backdrop.
                peer = {[&, op] { pixman_image_composite32(op, src8, nullptr, d8, 0, 0, 0, 0, 0, 0, kW, kH); },
                        [&] { std::memcpy(dst8.data(), back.argb.data(), kN * 4); }};
            } else if (type == -3) {
                row.peerName = "pixman rgba_float";
                peer = {[&, op] { pixman_image_composite32(op, sF, nullptr, dF, 0, 0, 0, 0, 0, 0, kW, kH); },
                        [&] { std::memcpy(dstF.data(), backF.data(), backF.size() * 4); }};
            }
            Timed cvPeer;
            if (m.cv != NoCv) {
                const char* names[] = {"", "cv::subtract", "cv::absdiff", "cv::divide", "cv::add"};
                row.cvName = names[m.cv];
                // The scale of 255 in the divide keeps the quotient in the 8-bit range: backdrop
                // 40 over layer 100 gives 40 * 255 / 100 = 102.
                cvPeer = {[&, cvOp = m.cv] {
                              for (int c = 0; c < 3; ++c) {
                                  if (cvOp == CvSubtract)
                                      cv::subtract(cvBack[c], cvLayer[c], cvOut[c]);
                                  else if (cvOp == CvAbsdiff)
                                      cv::absdiff(cvBack[c], cvLayer[c], cvOut[c]);
                                  else if (cvOp == CvDivide)
                                      cv::divide(cvBack[c], cvLayer[c], cvOut[c], 255.0);
                                  else
                                      cv::add(cvBack[c], cvLayer[c], cvOut[c]);
                              }
                          },
                          {}};
            }
            // The positions matter: the first four results are read by index below, and the top
            // level has to stay the last of our own entries, because the hash reads what it leaves
            // in out. With a top level of 1, the second and third entries time the same code.
            std::vector<Timed> fs{ours(0),
                                  ours(std::min(top, 1)),
                                  ours(top),
                                  {[big, big2] {
                                       // The empty asm statement tells the compiler that memory
                                       // may be read here, so it cannot drop the copy as unused.
                                       std::memcpy(big2->data(), big->data(), big->size());
                                       asm volatile("" ::: "memory");
                                   },
                                   {}}};
            if (peer.run)
                fs.push_back(peer);
            if (cvPeer.run)
                fs.push_back(cvPeer);
            const auto t = medians(fs);
            row.l0 = t[0];
            row.l1 = t[1];
            row.l2 = t[2];
            row.memcpyTime = t[3];
            row.peer = peer.run ? t[4] : 0;
            // OpenCV is pushed last, hence back(). For "difference" with random alphas pixman is
            // t[4] and OpenCV t[5]; for "subtract", without pixman, OpenCV itself is t[4].
            row.cv = cvPeer.run ? t.back() : 0;
            row.bytes = bytes;
            rows.push_back(row);
            // On the first pass out still holds the top-level result, since the memcpy and peer
            // entries write to other buffers; only level 0 has to be run again. If the top level
            // is 0, the same output is hashed twice.
            for (int level : {top, 0}) {
                if (level != top)
                    ours(level).run();
                for (const DataChannel& o : out)
                    resultHash = BenchHash::add(resultHash, o);
            }
            std::fflush(stdout);
        }
    }
    // Frees the image objects only; the pixels belong to the vectors.
    pixman_image_unref(src8);
    pixman_image_unref(d8);
    pixman_image_unref(sF);
    pixman_image_unref(dF);

    std::printf("\n%-10s %-8s | %9s %9s %9s %7s | %-18s %9s %8s | %-13s %8s %7s | %9s %7s %7s\n", "mode", "plane",
                "level0 ms", "level1 ms", "kernel ms", "l0/l1", "peer", "peer ms", "peer/l1", "OpenCV", "cv ms",
                "cv/l1", "memcpy ms", "l1 GB/s", "mc/l1");
    // The ratios and GB/s divide by l2, the top-level time, although the headings say l1; the
    // level1 column enters none of them. For example, 400 ms at level 0 and 50 ms for the kernel
    // print 8.00, and 360 MB in 50 ms print 7.20 GB/s.
    for (const Row& r : rows)
        std::printf(
            "%-10s %-8s | %9.1f %9.1f %9.1f %7.2f | %-18s %9.1f %8.2f | %-13s %8.1f %7.2f | %9.1f %7.2f %7.2f\n",
            r.mode, r.type, r.l0 * 1e3, r.l1 * 1e3, r.l2 * 1e3, r.l0 / r.l2, r.peerName, r.peer * 1e3,
            r.peer > 0 ? r.peer / r.l2 : 0.0, r.cvName, r.cv * 1e3, r.cv > 0 ? r.cv / r.l2 : 0.0, r.memcpyTime * 1e3,
            r.bytes / r.l2 / 1e9, r.memcpyTime / r.l2);
    std::printf(
        "\nkernel: at SIMD level %d (l1 below; level1: at level 1 when that is lower); l0/l1: kernel speed-up\n"
        "over the scalar loop",
        top);
    std::printf(
        " (target 4 or more, 8-bit; 1 for the modes without a\n"
        "kernel); peer/l1 and cv/l1: the peer's time over ours (target 1 or more where the peer does our work:\n"
        "ours at least as fast). OpenCV does the opaque operation only, reading two planes, and pixman's ADD\n"
        "sums premultiplied pixels without the alpha union's division: their targets hold on the \"8 opaque\"\n"
        "rows, and beside the compositing rows they show what the alpha compositing costs. memcpy copies our\n"
        "traffic (bytes read + written, three colour channels: x1, a1, x2, a2, out). Medians of %d runs, one\n"
        "thread.\n",
        reps);
    // Depends on which modes were selected and on their order, but not on the repetitions, so
    // compare it only between runs with the same selection.
    std::printf("result hash %016llx\n", static_cast<unsigned long long>(resultHash));
    return 0;
}
