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

// Filters one line of n floats forward then backward, in place.
void filterLine(float* x, int n, const RecursiveGaussianCoefficients& k, GaussianEdges edges) {
    // The panel rule leaves the second gain off the first three samples.
    const int plain = edges == GaussianEdges::Panel ? 3 : 0;
    float y1 = 0, y2 = 0, y3 = 0;
    for (int i = 0; i < n; ++i) {
        const float y = k.B * x[i] + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
        y3 = y2;
        y2 = y1;
        y1 = y;
        x[i] = y;
    }
    y1 = y2 = y3 = 0;
    for (int i = n - 1; i >= 0; --i) {
        const float z = (i < plain ? x[i] : k.B * x[i]) + k.b1 * y1 + k.b2 * y2 + k.b3 * y3;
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
    std::vector<float> line(std::max(width, height));

    // Rows.
    std::vector<uint8_t> previousInput(width);
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + std::ptrdiff_t(y) * stride;
        if (y > 0 && std::memcmp(row, previousInput.data(), width) == 0) {
            std::memcpy(row, row - stride, width);
            continue;
        }
        std::memcpy(previousInput.data(), row, width);
        for (int x = 0; x < width; ++x) line[x] = row[x];
        filterLine(line.data(), width, k, edges);
        for (int x = 0; x < width; ++x) row[x] = toByte(line[x]);
    }

    // Columns: find those that differ from their left neighbour (scanning rows,
    // skipping rows equal to the one above), filter only those, then fill the
    // image row by row.
    std::vector<uint8_t> differs(width, 0);
    differs[0] = 1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = data + std::ptrdiff_t(y) * stride;
        if (y > 0 && std::memcmp(row, row - stride, width) == 0) continue;
        for (int x = 1; x < width; ++x) differs[x] |= uint8_t(row[x] != row[x - 1]);
    }
    std::vector<int> distinct;
    for (int x = 0; x < width; ++x)
        if (differs[x]) distinct.push_back(x);
    std::vector<uint8_t> results(distinct.size() * std::size_t(height));
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        const uint8_t* column = data + distinct[i];
        for (int y = 0; y < height; ++y) line[y] = column[std::ptrdiff_t(y) * stride];
        filterLine(line.data(), height, k, edges);
        uint8_t* out = results.data() + i * std::size_t(height);
        for (int y = 0; y < height; ++y) out[y] = toByte(line[y]);
    }
    for (int y = 0; y < height; ++y) {
        uint8_t* row = data + std::ptrdiff_t(y) * stride;
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            const int x0 = distinct[i];
            const int x1 = i + 1 < distinct.size() ? distinct[i + 1] : width;
            const uint8_t v = results[i * std::size_t(height) + y];
            if (x1 - x0 == 1)
                row[x0] = v;
            else
                std::memset(row + x0, v, std::size_t(x1 - x0));
        }
    }
}

}  // namespace Veltrin::GUI
