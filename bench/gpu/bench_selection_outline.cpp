// The selection outline's contour tracing beside OpenCV's findContours.
//  1. An 8000 x 8000 mask of about 10,000 blobs (discs and rectangles, some
//     with holes): MaskOutline::Build (boundary edges and their linking into
//     closed contours; one outline traced again per round, as a selection
//     item does when its mask changes) against cv::findContours (RETR_LIST,
//     CHAIN_APPROX_SIMPLE, which like ours keeps only the corners of straight
//     runs). Rounds of the two sides alternate; the table gives the median
//     and the fastest round and the ratio of the medians. The viewport lines
//     (BuildScreen) at zoom 1 and 0.25 are timed for information.
//  2. A 30000 x 30000 selection of one large disc, 16-bit: traced with its
//     conversion to 8 bits. Reports the peak resident memory the tracing
//     added (Linux VmHWM, reset before) beside the mask's area, and the tiles
//     that hold their own elements.
// Usage: bench_selection_outline [rounds]
#include "datastorage/DataChannel.h"
#include "gpu/MaskOutline.h"

#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <random>
#include <string>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

double Ms(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

struct Stats {
    double median, fastest;
};
Stats Summary(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front()};
}

// kB from /proc/self/status.
long StatusKb(const char* key)
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + std::string(key).size());
    return -1;
}

// FNV-1a over the vertices' coordinates and flags.
uint64_t VertexHash(const std::vector<OutlineVertex>& vertices)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (const OutlineVertex& v : vertices)
        for (const uint32_t word : {uint32_t(v.x), uint32_t(v.y), v.flags})
            for (int k = 0; k < 4; ++k)
                h = (h ^ ((word >> (8 * k)) & 0xFF)) * 0x100000001b3ull;
    return h;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

cv::Mat Blobs(int size, int cell, unsigned seed, int* count)
{
    cv::Mat m(size, size, CV_8U, cv::Scalar(0));
    std::mt19937 rng(seed);
    *count = 0;
    for (int gy = 0; gy + cell <= size; gy += cell) {
        for (int gx = 0; gx + cell <= size; gx += cell) {
            const int w = 20 + int(rng() % unsigned(cell - 30)), h = 20 + int(rng() % unsigned(cell - 30));
            const int x0 = gx + 4 + int(rng() % unsigned(cell - w - 8 + 1));
            const int y0 = gy + 4 + int(rng() % unsigned(cell - h - 8 + 1));
            if (rng() % 2)
                cv::rectangle(m, cv::Rect(x0, y0, w, h), cv::Scalar(255), cv::FILLED);
            else
                cv::ellipse(m, cv::Point(x0 + w / 2, y0 + h / 2), cv::Size(w / 2, h / 2), double(rng() % 180), 0, 360,
                            cv::Scalar(255), cv::FILLED);
            if (rng() % 3 == 0)
                cv::circle(m, cv::Point(x0 + w / 2, y0 + h / 2), std::min(w, h) / 6, cv::Scalar(0), cv::FILLED);
            ++*count;
        }
    }
    return m;
}

void ManyBlobs(int rounds)
{
    const int size = 8000;
    int blobs = 0;
    const cv::Mat m = Blobs(size, 80, 1, &blobs);
    DataChannel channel(ISize{size, size}, kTypeU8);
    setData(channel, channel.rect(), m.data, unsigned(m.step));

    // The outline of a selection item is kept and traced again when the mask
    // changes, as here.
    std::vector<double> fresh, ours, theirs;
    int ourContours = 0;
    std::size_t theirContours = 0;
    GPU::MaskOutline kept;
    for (int r = 0; r < rounds; ++r) {
        {
            GPU::MaskOutline first;
            const auto t0 = std::chrono::steady_clock::now();
            first.Build(&channel);
            fresh.push_back(Ms(t0));
        }
        {
            kept.Invalidate();
            const auto t0 = std::chrono::steady_clock::now();
            kept.Build(&channel);
            ours.push_back(Ms(t0));
            ourContours = kept.ContourCount();
        }
        {
            std::vector<std::vector<cv::Point>> contours;
            const auto t0 = std::chrono::steady_clock::now();
            cv::findContours(m, contours, cv::RETR_LIST, cv::CHAIN_APPROX_SIMPLE);
            theirs.push_back(Ms(t0));
            theirContours = contours.size();
        }
    }
    GPU::MaskOutline o;
    o.Build(&channel);
    std::vector<double> screen1, screen4;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = std::chrono::steady_clock::now();
        o.BuildScreen(channel.rect(), {0, 0, 8000, 8000}, DAffineTransform::Scaling(1, 1));
        screen1.push_back(Ms(t0));
        t0 = std::chrono::steady_clock::now();
        o.BuildScreen(channel.rect(), {0, 0, 2000, 2000}, DAffineTransform::Scaling(0.25, 0.25));
        screen4.push_back(Ms(t0));
    }
    const Stats a = Summary(ours), b = Summary(theirs), f = Summary(fresh);
    std::printf("Outline of an 8000 x 8000 mask, %d blobs, %d rounds (ms per trace)\n", blobs, rounds);
    std::printf("%-34s %10s %10s %10s\n", "", "median", "fastest", "contours");
    std::printf("%-34s %10.1f %10.1f %10d\n", "MaskOutline::Build, traced again", a.median, a.fastest, ourContours);
    std::printf("%-34s %10.1f %10.1f\n", "MaskOutline::Build, first trace", f.median, f.fastest);
    std::printf("%-34s %10.1f %10.1f %10zu\n", "cv::findContours (LIST, SIMPLE)", b.median, b.fastest, theirContours);
    std::printf("%-34s %10.2f   (findContours time / ours traced again; above 1: ours faster)\n", "ratio of medians",
                b.median / a.median);
    std::printf("%-34s %10.2f   (findContours time / ours traced first)\n", "", b.median / f.median);
    std::printf("%-34s %016llx (%zu vertices)\n", "contours' hash", (unsigned long long)VertexHash(kept.Vertices()),
                kept.Vertices().size());
    std::printf("%-34s %10.1f %10.1f\n", "viewport lines, zoom 1", Summary(screen1).median, Summary(screen1).fastest);
    std::printf("%-34s %10.1f %10.1f\n", "viewport lines, zoom 0.25 (thinned)", Summary(screen4).median,
                Summary(screen4).fastest);
}

void LargeSelection()
{
    const int size = 30000;
    const double cx = size / 2.0, cy = size / 2.0, radius = 14000;
    const long before = StatusKb("VmRSS:");
    DataChannel mask(ISize{size, size}, kTypeU16);
    const uint16_t full = 65535;
    // Whole tiles inside the disc first (uniform, shared), then the rows'
    // spans over the other tiles only.
    const auto inside = [&](int x, int y) { return std::hypot(x - cx, y - cy) < radius; };
    std::vector<char> whole(std::size_t(mask.tileCount()), 0);
    for (int ty = 0; ty < mask.tilesDown(); ++ty) {
        for (int tx = 0; tx < mask.tilesAcross(); ++tx) {
            const int n = mask.tileNumber(tx, ty);
            const IRect t = mask.tileRect(n);
            if (inside(t.left, t.top) && inside(t.right, t.top) && inside(t.left, t.bottom) &&
                inside(t.right, t.bottom)) {
                mask.setTileValue(n, &full);
                whole[std::size_t(n)] = 1;
            }
        }
    }
    for (int y = 0; y < size; ++y) {
        const double dy = y + 0.5 - cy;
        if (std::fabs(dy) >= radius)
            continue;
        const double half = std::sqrt(radius * radius - dy * dy);
        const int x0 = int(std::ceil(cx - half - 0.5)), x1 = int(std::floor(cx + half - 0.5)) + 1;
        for (int tx = x0 / 64; tx * 64 < x1; ++tx) {
            if (whole[std::size_t(mask.tileNumber(tx, y / 64))])
                continue;
            mask.fill(IRect{std::max(x0, tx * 64), y, std::min(x1, tx * 64 + 64), y + 1}, &full);
        }
    }
    int own = 0;
    for (int n = 0; n < mask.tileCount(); ++n)
        own += !mask.isTileUniform(n);
    const long built = StatusKb("VmRSS:");

    malloc_trim(0);
    ResetPeak();
    const long base = StatusKb("VmHWM:");
    GPU::MaskOutline o;
    const auto t0 = std::chrono::steady_clock::now();
    o.Build(&mask);
    const double ms = Ms(t0);
    const long peak = StatusKb("VmHWM:");
    std::printf("Outline of a 30000 x 30000 16-bit selection: one disc of radius %.0f\n", radius);
    std::printf("%-44s %12d of %d\n", "tiles with their own elements", own, mask.tileCount());
    std::printf("%-44s %12.1f MiB\n", "mask memory (resident growth)", (built - before) / 1024.0);
    std::printf("%-44s %12.1f MiB\n", "area at 16 bits, for comparison", double(size) * size * 2 / 1048576.0);
    std::printf("%-44s %12.1f MiB\n", "peak added while tracing (VmHWM)", (peak - base) / 1024.0);
    std::printf("%-44s %12d\n", "contours", o.ContourCount());
    std::printf("%-44s %016llx\n", "contours' hash", (unsigned long long)VertexHash(o.Vertices()));
    std::printf("%-44s %12.0f ms\n\n", "trace time (with the 8-bit conversion)", ms);
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The large selection first, while no freed memory of the other part is
    // resident and could hide what it adds.
    LargeSelection();
    ManyBlobs(rounds);
    return 0;
}
