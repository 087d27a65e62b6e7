#include "gui/RecursiveGaussian.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Veltrin::GUI {

RecursiveGaussianCoefficients recursiveGaussianCoefficients(float d, GaussianEdges edges) {
    const float q = 1.0f / (d * d * d * d);
    float a, c, e;
    if (edges == GaussianEdges::Panel) {
        const double s = d;
        a = std::exp(float((((1.1442707 * s + 0.0130625) * s - 0.750091) * s + 0.254673) * q));
        c = std::cos(float((((1.364287 * s + 0.0088755) * s - 0.325534) * s + 0.301621) * q));
        e = std::exp(float((((1.2397166 * s - 0.0001644) * s - 0.636358) * s - 0.0536068) * q));
    } else {
        a = std::exp((((1.1442707f * d + 0.0130625f) * d - 0.750091f) * d + 0.254673f) * q);
        c = std::cos((((1.364287f * d + 0.0088755f) * d - 0.325534f) * d + 0.301621f) * q);
        e = std::exp((((1.2397166f * d - 0.0001644f) * d - 0.636358f) * d - 0.0536068f) * q);
    }
    RecursiveGaussianCoefficients k;
    k.b3 = 1.0f / (e * a * a);
    k.b1 = (a * a + 2 * c * a * e) * k.b3;
    k.b2 = -(e + 2 * c * a) * k.b3;
    k.B = 1.0f - k.b1 - k.b2 - k.b3;
    return k;
}

namespace {

// Lines filtered side by side, one per lane: the filter is a chain of
// dependent multiplies and adds along each line, so a single line leaves the
// processor waiting on every sample. Every lane computes exactly the scalar
// expressions, in the same order, so the results do not depend on how many
// lines go together.
constexpr int kLanes = 32;
using Lanes = float __attribute__((vector_size(kLanes * sizeof(float))));

// Filters kLanes lines of n samples forward then backward, in place; x[i]
// holds sample i of every line.
void filterLines(Lanes* x, int n, const RecursiveGaussianCoefficients& k, GaussianEdges edges) {
    // The panel rule leaves the second gain off the first three samples.
    const int plain = edges == GaussianEdges::Panel ? 3 : 0;
    Lanes y1 = {}, y2 = {}, y3 = {};
    for (int i = 0; i < n; ++i) {
        const Lanes y = k.B * x[i] + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
        y3 = y2;
        y2 = y1;
        y1 = y;
        x[i] = y;
    }
    y1 = y2 = y3 = Lanes{};
    for (int i = n - 1; i >= 0; --i) {
        const Lanes z = (i < plain ? x[i] : k.B * x[i]) + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
        y3 = y2;
        y2 = y1;
        y1 = z;
        x[i] = z;
    }
}

inline uint8_t toByte(float v) { return uint8_t(std::clamp(int(v), 0, 255)); }

}  // namespace

void recursiveGaussianBlur8(uint8_t* data, int width, int height, int stride, float sigma, GaussianEdges edges) {
    if (!data || width <= 0 || height <= 0 || !(sigma > 0)) return;
    const RecursiveGaussianCoefficients k = recursiveGaussianCoefficients(sigma, edges);
    std::vector<Lanes> buffer(std::size_t(std::max(width, height)));
    float* b = reinterpret_cast<float*>(buffer.data());
    const auto rowAt = [&](int y) { return data + std::ptrdiff_t(y) * stride; };

    // Rows: a row whose input equals the row above takes that row's result.
    std::vector<uint8_t> repeats(std::size_t(height), 0);
    std::vector<int> fresh;
    for (int y = 0; y < height; ++y) {
        repeats[std::size_t(y)] = y > 0 && std::memcmp(rowAt(y), rowAt(y - 1), std::size_t(width)) == 0;
        if (!repeats[std::size_t(y)]) fresh.push_back(y);
    }
    for (std::size_t g = 0; g < fresh.size(); g += kLanes) {
        const int count = int(std::min<std::size_t>(kLanes, fresh.size() - g));
        uint8_t* rows[kLanes];
        for (int j = 0; j < kLanes; ++j) rows[j] = rowAt(fresh[g + std::size_t(std::min(j, count - 1))]);
        // One byte of each row gathered, then all widened together (the
        // widening vectorises, the gathers are plain loads); the results
        // narrowed together, then scattered.
        for (int x = 0; x < width; ++x) {
            uint8_t bytes[kLanes];
            for (int j = 0; j < kLanes; ++j) bytes[j] = rows[j][x];
            float* lanes = b + std::size_t(x) * kLanes;
            for (int j = 0; j < kLanes; ++j) lanes[j] = bytes[j];
        }
        filterLines(buffer.data(), width, k, edges);
        for (int x = 0; x < width; ++x) {
            uint8_t bytes[kLanes];
            const float* lanes = b + std::size_t(x) * kLanes;
            for (int j = 0; j < kLanes; ++j) bytes[j] = toByte(lanes[j]);
            for (int j = 0; j < count; ++j) rows[j][x] = bytes[j];
        }
    }
    for (int y = 1; y < height; ++y)
        if (repeats[std::size_t(y)]) std::memcpy(rowAt(y), rowAt(y - 1), std::size_t(width));

    // Columns: find those that differ from their left neighbour (scanning rows,
    // skipping rows equal to the one above), filter only those, then fill the
    // image row by row.
    std::vector<uint8_t> differs(width, 0);
    differs[0] = 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rowAt(y);
        if (y > 0 && std::memcmp(row, row - stride, width) == 0) continue;
        uint8_t* __restrict d = differs.data();  // never the image: the loop vectorises
        for (int x = 1; x < width; ++x) d[x] |= uint8_t(row[x] != row[x - 1]);
    }
    std::vector<int> distinct;
    for (int x = 0; x < width; ++x)
        if (differs[x]) distinct.push_back(x);
    // The filtered columns row by row: results[y * columns + i] is row y of
    // distinct column i.
    const std::size_t columns = distinct.size();
    std::vector<uint8_t> results(columns * std::size_t(height));
    for (std::size_t g = 0; g < columns; g += kLanes) {
        const int count = int(std::min<std::size_t>(kLanes, columns - g));
        const int x0 = distinct[g];
        const bool adjacent = count == kLanes && distinct[g + kLanes - 1] == x0 + kLanes - 1;
        for (int y = 0; y < height; ++y) {
            const uint8_t* row = rowAt(y);
            float* lanes = b + std::size_t(y) * kLanes;
            if (adjacent) {
                for (int j = 0; j < kLanes; ++j) lanes[j] = row[x0 + j];
                continue;
            }
            for (int j = 0; j < kLanes; ++j) lanes[j] = j < count ? row[distinct[g + std::size_t(j)]] : 0.0f;
        }
        filterLines(buffer.data(), height, k, edges);
        for (int y = 0; y < height; ++y) {
            uint8_t bytes[kLanes];
            const float* lanes = b + std::size_t(y) * kLanes;
            for (int j = 0; j < kLanes; ++j) bytes[j] = toByte(lanes[j]);
            std::memcpy(results.data() + std::size_t(y) * columns + g, bytes, std::size_t(count));
        }
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rowAt(y);
        const uint8_t* filtered = results.data() + std::size_t(y) * columns;
        if (columns == std::size_t(width)) {
            std::memcpy(row, filtered, columns);
            continue;
        }
        for (std::size_t i = 0; i < columns; ++i) {
            const int x0 = distinct[i];
            const int x1 = i + 1 < columns ? distinct[i + 1] : width;
            if (x1 - x0 == 1)
                row[x0] = filtered[i];
            else
                std::memset(row + x0, filtered[i], std::size_t(x1 - x0));
        }
    }
}

}  // namespace Veltrin::GUI
