#include "tools/deblur-model/DeblurModel.h"

#include "filters/neural/GaussianPyramidKernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

namespace DeblurModel {

using namespace OnnxWriter;

namespace {

constexpr int kFolded = 12; // the fine tile folded 2 x 2 into channels
constexpr int kCoarse = 6;  // coarse image and coarse restoration
constexpr int kColours = 3;
constexpr int kMaxWidth = 256;
constexpr int kMaxBlocks = 32;
// The coarse input's symbolic sizes; tensors declared with them are proved
// the same size as it in every session of the runtime.
constexpr const char* kHalfHeight = "half_height";
constexpr const char* kHalfWidth = "half_width";
// Added to the gate's mean magnitudes before their log, as trained.
constexpr float kGateEps = 1e-4f;
// The bank's statistics: six filters' three moments over five octaves.
constexpr int kOctaves = 5;
constexpr int kFilters = 6;
constexpr int kMoments = 3;
constexpr int kStatistics = kOctaves * kMoments * kFilters;
// The spectrum's statistics: the energy of each DCT frequency of the gray
// tile's 8 x 8 blocks but the constant one.
constexpr int kSpectrumBlock = 8;
constexpr int kSpectrumStatistics = kSpectrumBlock * kSpectrumBlock - 1;
constexpr int kMaxGateBlock = 32;    // a choice's gate may read a finer spectrum than the 8 x 8 one
constexpr int kMaxPyramidTaps = 255; // as the path's pyramid caps them
constexpr float kSpectrumEps = 1e-10f;
// The spectrum's floor: each frequency's mean log energy over the blocks, the
// energy given about what rounding to 8 bits leaves in it.
constexpr float kFloorEps = 1e-7f;
constexpr int kMaxBins = 256;

class Reader {
public:
    Reader(const std::string& bytes, size_t from) : bytes_(bytes), pos_(from) {}
    int32_t int32()
    {
        int32_t v;
        take(&v, sizeof v);
        return v;
    }
    float float32()
    {
        float v;
        take(&v, sizeof v);
        return v;
    }
    std::vector<float> floats(size_t n)
    {
        std::vector<float> v(n);
        take(v.data(), n * sizeof(float));
        return v;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t position() const { return pos_; }

private:
    void take(void* dst, size_t n)
    {
        if (bytes_.size() - pos_ < n)
            throw std::runtime_error("the weights file is too short");
        std::memcpy(dst, bytes_.data() + pos_, n);
        pos_ += n;
    }
    const std::string& bytes_;
    size_t pos_;
};

class GraphBuilder {
public:
    // A prefix keeps the names of a subgraph apart from the enclosing graph's.
    explicit GraphBuilder(Graph& g, std::string prefix = {})
        : g_(g), prefix_(prefix), constantPrefix_(std::move(prefix))
    {}
    Graph& graph() { return g_; }
    // A builder of the same nodes once more in the same graph (nodes named
    // apart by `tag`) whose constants are this builder's: it adds none, so
    // the same network read twice holds its weights once. Every constant it
    // names must have been added here first.
    GraphBuilder sharingConstants(const std::string& tag) const
    {
        GraphBuilder copy(g_, prefix_ + tag);
        copy.constantPrefix_ = constantPrefix_;
        copy.constantsShared_ = true;
        copy.convs_ = convs_;
        return copy;
    }

    std::string add(const std::string& op, std::vector<std::string> inputs, std::vector<Attribute> attrs = {})
    {
        const std::string out = "/" + prefix_ + op + "_" + std::to_string(counter_++);
        g_.nodes.push_back({std::move(inputs), {out}, out, op, std::move(attrs)});
        return out;
    }
    void rename(const std::string& output) { g_.nodes.back().outputs = {output}; }
    std::string constant(const std::string& name, std::vector<int64_t> dims, const std::vector<float>& v)
    {
        if (!constantsShared_)
            g_.initializers.push_back(floatTensor(constantPrefix_ + name, std::move(dims), v));
        return constantPrefix_ + name;
    }
    std::string constantInt64(const std::string& name, std::vector<int64_t> dims, const std::vector<int64_t>& v)
    {
        if (!constantsShared_)
            g_.initializers.push_back(int64Tensor(constantPrefix_ + name, std::move(dims), v));
        return constantPrefix_ + name;
    }
    std::string conv(const std::string& x, const Conv& c, const std::vector<float>& weights, int64_t stride = 1)
    {
        const std::string n = std::to_string(convs_++);
        const std::string w = constant("conv" + n + ".weight", {c.out, c.in, c.size, c.size}, weights);
        const std::string b = constant("conv" + n + ".bias", {c.out}, c.biases);
        const int64_t pad = c.size / 2;
        std::vector<Attribute> attrs{{"kernel_shape", std::vector<int64_t>{c.size, c.size}},
                                     {"pads", std::vector<int64_t>{pad, pad, pad, pad}}};
        if (stride != 1)
            attrs.push_back({"strides", std::vector<int64_t>{stride, stride}});
        return add("Conv", {x, w, b}, std::move(attrs));
    }

private:
    Graph& g_;
    std::string prefix_;
    std::string constantPrefix_;
    bool constantsShared_ = false;
    int counter_ = 0;
    int convs_ = 0;
};

// The head's s x s weights (3 x 3, or 1 x 1 for the gate) over the folded
// fine tile (channel (dy * 2 + dx) * 3 + c, the fold's order) and the coarse
// channels, laid out as one kernel over the interleaved plane, whose row
// 3 * y + dy holds fine row 2 * y + dy (dy 0, 1) and row 3 * y + 2 coarse row
// y, each as width * channels floats. Fine: row 3 * ky + dy, column 6 * kx +
// 3 * dx + c. Coarse: row 3 * ky + 2, column 6 * kx + c.
std::vector<float> interleavedHead(const Conv& head, const std::vector<float>& w)
{
    const int s = head.size;
    const size_t rows = 3 * static_cast<size_t>(s), columns = 6 * static_cast<size_t>(s);
    std::vector<float> k(static_cast<size_t>(head.out) * rows * columns, 0.0f);
    for (int o = 0; o < head.out; ++o)
        for (int ky = 0; ky < s; ++ky)
            for (int kx = 0; kx < s; ++kx) {
                auto weight = [&](int channel) {
                    return w[((static_cast<size_t>(o) * head.in + channel) * s + ky) * s + kx];
                };
                auto at = [&](int row, int column) -> float& {
                    return k[(static_cast<size_t>(o) * rows + row) * columns + column];
                };
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        for (int c = 0; c < 3; ++c)
                            at(3 * ky + dy, 6 * kx + 3 * dx + c) = weight((dy * 2 + dx) * 3 + c);
                for (int c = 0; c < kCoarse; ++c)
                    at(3 * ky + 2, 6 * kx + c) = weight(kFolded + c);
            }
    return k;
}

// The unfold's (c, dy, dx) channel that the graph's (dy, dx, c) channel `to` holds.
int rowOrder(int to) { return (to % 3) * 4 + to / 3; }

// The statistics the bank's estimator reads: 90, the spectrum's 63 after
// them, and its floor's 63 after those.
int estimatorInputs(const Weights& w)
{
    return kStatistics + (w.spectrum ? kSpectrumStatistics : 0) + (w.spectrumFloor ? kSpectrumStatistics : 0);
}

// The spectrum's 63 statistics of the gray plane, (1, 63): the plane padded
// right and bottom by its edge to whole 8 x 8 blocks, each block's
// orthonormal DCT-II but the constant term as one stride-8 convolution, and
// the log of each frequency's mean square over the blocks plus its epsilon.
// With the floor, (1, 126): then the mean over the blocks of each
// frequency's log square plus its own epsilon. Another block n gives
// n^2 - 1 statistics (and as many of the floor).
std::string spectrumStatistics(GraphBuilder& b, const std::string& gray, bool floor, const std::string& prefix = {},
                               int n = kSpectrumBlock)
{
    std::vector<float> basis;
    const auto c = [n](int u, int x) {
        return std::cos(std::acos(-1.0) * (x + 0.5) * u / n) * std::sqrt((u == 0 ? 1.0 : 2.0) / n);
    };
    for (int f = 1; f < n * n; ++f)
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                basis.push_back(static_cast<float>(c(f / n, y) * c(f % n, x)));
    const std::string padded =
        b.add("Pad", {gray, b.constantInt64(prefix + "spectrum_edge", {8}, {0, 0, 0, 0, 0, 0, n - 1, n - 1})},
              {{"mode", std::string("edge")}});
    const std::string r =
        b.add("Conv", {padded, b.constant(prefix + "spectrum_basis.weight", {int64_t{n} * n - 1, 1, n, n}, basis)},
              {{"kernel_shape", std::vector<int64_t>{n, n}}, {"strides", std::vector<int64_t>{n, n}}});
    const std::string square = b.add("Mul", {r, r});
    const std::string energy = b.add("Flatten", {b.add("GlobalAveragePool", {square})}, {{"axis", int64_t{1}}});
    const std::string spectrum =
        b.add("Log", {b.add("Add", {energy, b.constant(prefix + "spectrum_eps", {}, {kSpectrumEps})})});
    if (!floor)
        return spectrum;
    const std::string logs =
        b.add("Log", {b.add("Add", {square, b.constant(prefix + "floor_eps", {}, {kFloorEps})})});
    const std::string level = b.add("Flatten", {b.add("GlobalAveragePool", {logs})}, {{"axis", int64_t{1}}});
    return b.add("Concat", {spectrum, level}, {{"axis", int64_t{1}}});
}

// The gray plane of an NHWC tile, (1, 1, h, w): the mean of its colours.
std::string grayOf(GraphBuilder& b, const std::string& tile, const std::string& prefix = {})
{
    return b.add("Unsqueeze", {b.add("ReduceMean", {tile, b.constantInt64(prefix + "bank_colours", {1}, {3})},
                                     {{"keepdims", int64_t{0}}}),
                               b.constantInt64(prefix + "bank_channel", {1}, {1})});
}

// The bank's 90 statistics of the fine tile, (1, 90): the gray plane (the
// mean of the colours, NHWC's last axis), four times halved by 2 x 2 means
// (a partial block at the edge is the mean of what it holds, so no octave
// is empty); over each octave, padded by its edge, six fixed 3 x 3 filters
// and the means of |r|, r^2 and r^4, each plus its epsilon and logged. The
// moments' 1/2 and 1/4 of the log are in the estimator's first layer
// (exact: powers of two).
// The runtime runs the filters in its blocked layout, and all the moments
// need is kept there (it turns a blocked tensor back once for each reader
// that is not): Abs is not, so mean |r| is taken as 2 mean(max(r, 0)) -
// mean(r) (both terms at most mean |r|: no cancellation), and the later
// octaves' filters are padded to the layout's block of 8 channels. The
// first octave's filters are one stride-2 convolution whose 24 outputs are
// the six at the four phases of each 2 x 2 block, at half resolution (a
// tile's sides are even, so each phase is a quarter of the pixels); one
// constant product turns the octaves' means into the 90 moments.
// With `spectrum`, the spectrum's statistics follow: (1, 153); with `floor`
// too, its floor's after them: (1, 216).
std::string tileStatistics(GraphBuilder& b, const std::string& fine, bool spectrum, bool floor)
{
    const std::string gray = grayOf(b, fine);
    constexpr int kPhases = 4;
    const std::array<std::array<float, 9>, kFilters> taps{{{0, 0, 0, 0, -1, 1, 0, 0, 0},      // horizontal difference
                                                           {0, 0, 0, 0, -1, 0, 0, 1, 0},      // vertical difference
                                                           {0, 0, 0, 0, -1, 0, 0, 0, 1},      // diagonal
                                                           {0, 0, 0, 0, -1, 0, 1, 0, 0},      // anti-diagonal
                                                           {0, 1, 0, 1, -4, 1, 0, 1, 0},      // Laplacian
                                                           {1, -1, 1, -1, 1, -1, 1, -1, 1}}}; // checkerboard
    constexpr int kBlock = 8;
    std::vector<float> filters(static_cast<size_t>(kBlock) * 9, 0.0f),
        phased(static_cast<size_t>(kFilters) * kPhases * 16, 0.0f);
    for (int f = 0; f < kFilters; ++f) {
        std::copy(taps[f].begin(), taps[f].end(), filters.begin() + f * 9);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j)
                for (int t = 0; t < 9; ++t)
                    phased[((static_cast<size_t>(f) * kPhases + i * 2 + j) * 4 + i + t / 3) * 4 + j + t % 3] =
                        taps[f][t];
    }
    const std::string edge = b.constantInt64("bank_edge", {8}, {0, 0, 1, 1, 0, 0, 1, 1});
    const auto padded = [&](const std::string& g) {
        return b.add("Pad", {g, edge}, {{"mode", std::string("edge")}});
    };
    // Per octave, in this order: means of max(r, 0), r, r^2, r^4, each per channel.
    std::vector<std::string> means;
    std::vector<float> toMoments; // (rows of means, 90)
    const std::string phasedFilters = b.constant("bank_phased_filters.weight", {kFilters * kPhases, 1, 4, 4}, phased);
    const std::string octaveFilters = b.constant("bank_filters.weight", {kBlock, 1, 3, 3}, filters);
    const std::string quarter = b.constant("bank_quarter.weight", {1, 1, 2, 2}, {0.25f, 0.25f, 0.25f, 0.25f});
    std::string g = gray;
    for (int k = 0; k < kOctaves; ++k) {
        const int phases = k == 0 ? kPhases : 1;
        const int channels = k == 0 ? kFilters * kPhases : kBlock;
        std::string r;
        if (k == 0) {
            r = b.add("Conv", {padded(g), phasedFilters},
                      {{"kernel_shape", std::vector<int64_t>{4, 4}}, {"strides", std::vector<int64_t>{2, 2}}});
        } else {
            // The first halving, over the tile's even sides, is a plain 2 x 2
            // mean: a convolution runs it on all threads, AveragePool of one
            // channel on one.
            g = k == 1
                    ? b.add("Conv", {g, quarter},
                            {{"kernel_shape", std::vector<int64_t>{2, 2}}, {"strides", std::vector<int64_t>{2, 2}}})
                    : b.add("AveragePool", {g},
                            {{"kernel_shape", std::vector<int64_t>{2, 2}},
                             {"strides", std::vector<int64_t>{2, 2}},
                             {"ceil_mode", int64_t{1}},
                             {"count_include_pad", int64_t{0}}});
            r = b.add("Conv", {padded(g), octaveFilters}, {{"kernel_shape", std::vector<int64_t>{3, 3}}});
        }
        const std::string square = b.add("Mul", {r, r});
        for (const std::string& v : {b.add("Relu", {r}), r, square, b.add("Mul", {square, square})})
            means.push_back(b.add("GlobalAveragePool", {v}));
        // Rows: the four means' channels f * phases + phase; columns: the statistics.
        const float share = 1.0f / static_cast<float>(phases);
        for (int mean = 0; mean < 4; ++mean)
            for (int ch = 0; ch < channels; ++ch) {
                std::vector<float> row(kStatistics, 0.0f);
                const int moment = mean < 2 ? 0 : mean - 1;
                if (ch < kFilters * phases) // not a padding channel
                    row[static_cast<size_t>(k * kMoments * kFilters + moment * kFilters + ch / phases)] =
                        share * (mean == 0   ? 2.0f
                                 : mean == 1 ? -1.0f
                                             : 1.0f);
                toMoments.insert(toMoments.end(), row.begin(), row.end());
            }
    }
    std::vector<float> eps;
    for (int k = 0; k < kOctaves; ++k)
        for (float e : {1e-4f, 1e-8f, 1e-16f})
            eps.insert(eps.end(), kFilters, e);
    const int64_t rows = static_cast<int64_t>(toMoments.size() / kStatistics);
    const std::string moments =
        b.add("MatMul", {b.add("Flatten", {b.add("Concat", means, {{"axis", int64_t{1}}})}, {{"axis", int64_t{1}}}),
                         b.constant("bank_moments", {rows, kStatistics}, toMoments)});
    const std::string statistics =
        b.add("Log", {b.add("Add", {moments, b.constant("bank_eps", {1, kStatistics}, eps)})});
    return spectrum ? b.add("Concat", {statistics, spectrumStatistics(b, gray, floor)}, {{"axis", int64_t{1}}})
                    : statistics;
}

} // namespace

namespace {

Weights parsePlainWeights(const std::string& bytes);
Weights parseCleaned(const std::string& bytes);
Weights parseViews(const std::string& bytes);

// The noise gates (the cleaning stage's, the choice's) read the raw tile's spectrum and its floor.
constexpr int kCleanStatistics = 2 * kSpectrumStatistics;
constexpr int kCleanOutputs = kFolded + kColours; // the fold's corrections, then the coarse image's

Conv readConv(Reader& r, int out, int in, int size)
{
    Conv c;
    c.out = out;
    c.in = in;
    c.size = size;
    c.weights = r.floats(static_cast<size_t>(out) * in * size * size);
    c.biases = r.floats(static_cast<size_t>(out));
    const auto finite = [](const std::vector<float>& v) {
        return std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); });
    };
    if (!finite(c.weights) || !finite(c.biases))
        throw std::runtime_error("the weights file holds a value that is not finite");
    return c;
}

bool isChoice(const std::string& bytes)
{
    return bytes.compare(0, 4, "LDWS") == 0 || bytes.compare(0, 4, "LDWT") == 0 || bytes.compare(0, 4, "LDWU") == 0;
}

bool isRoute(const std::string& bytes) { return bytes.compare(0, 4, "LDWH") == 0; }

int spectrumCount(int block, bool floor) { return (block * block - 1) * (floor ? 2 : 1); }

// A gate's spectrum (the DCT block and 1 with the floor or 0), as a file gives it.
std::pair<int, bool> readSpectrum(Reader& r, const char* whose)
{
    const int block = r.int32();
    const int withFloor = r.int32();
    if (block < 2 || block > kMaxGateBlock || (withFloor != 0 && withFloor != 1))
        throw std::runtime_error(std::string("the weights file names an implausible spectrum for its ") + whose +
                                 " (block " + std::to_string(block) + ", floor " + std::to_string(withFloor) + ")");
    return {block, withFloor == 1};
}

// A gate's two layers (statistics -> hidden -> 1) after its hidden units.
std::vector<Conv> readGate(Reader& r, int statistics, const char* what)
{
    const int hidden = r.int32();
    if (hidden < 1 || hidden > kMaxWidth)
        throw std::runtime_error(std::string("the weights file names an implausible ") + what + " (hidden " +
                                 std::to_string(hidden) + ")");
    std::vector<Conv> gate;
    gate.push_back(readConv(r, hidden, statistics, 1));
    gate.push_back(readConv(r, 1, hidden, 1));
    return gate;
}

// A blend's band: none (0), or a finite one whose ramp (1 / (2 band)) is finite too.
bool plausibleBand(float band)
{
    return band == 0.0f || (band > 0.0f && std::isfinite(band) && std::isfinite(1.0f / (2.0f * band)));
}

Weights parseRoute(const std::string& bytes, bool mayNest, bool inRoute = false);

// A choice of networks; mayNest: its other tiles may have a choice of their
// own; inRoute: it lies inside a half-scale route, so holds none. The depth
// is checked before the inner file is read, so a malformed file nesting
// choices in choices is refused at once, not parsed level by level.
Weights parseChoice(const std::string& bytes, bool mayNest, bool inRoute)
{
    if (!isChoice(bytes))
        return parseViews(bytes);
    Reader r(bytes, 4);
    int block = kSpectrumBlock;
    bool floor = true;
    float band = 0.0f;
    if (bytes.compare(0, 4, "LDWS") != 0) {
        std::tie(block, floor) = readSpectrum(r, "choice's gate");
        if (bytes.compare(0, 4, "LDWU") == 0) {
            band = r.float32();
            if (!plausibleBand(band))
                throw std::runtime_error("the weights file names an implausible band for its choice's blend (" +
                                         std::to_string(band) + ")");
        }
    }
    std::vector<Conv> gate = readGate(r, spectrumCount(block, floor), "choice of networks");
    const int hidden = gate.front().out;
    const int length = r.int32();
    const size_t from = r.position();
    if (length < 0 || static_cast<size_t>(length) > bytes.size() - from)
        throw std::runtime_error("the weights file names an implausible length of its grainy tiles' network (" +
                                 std::to_string(length) + " bytes)");
    const std::string grainy = bytes.substr(from, static_cast<size_t>(length));
    const std::string rest = bytes.substr(from + static_cast<size_t>(length));
    if (isChoice(grainy))
        throw std::runtime_error("the weights file holds a choice of networks inside another");
    if (isRoute(grainy))
        throw std::runtime_error("the weights file holds a half-scale route as its grainy tiles' network");
    auto chosen = std::make_shared<const Weights>(parseViews(grainy));
    Weights w;
    if (isChoice(rest) || isRoute(rest)) {
        // The other tiles get a choice of their own (shaken tiles, say, of
        // the clean ones), which holds no choice itself, or a route over one.
        if (!mayNest)
            throw std::runtime_error("the weights file holds a choice of networks inside another inside a third");
        w.other = std::make_shared<const Weights>(parseRoute(rest, false, inRoute));
    } else {
        w = parseViews(rest);
    }
    w.grainy = std::move(chosen);
    w.chooseHidden = hidden;
    w.chooseBlock = block;
    w.chooseFloor = floor;
    w.chooseBand = band;
    w.chooseConvs = std::move(gate);
    return w;
}

// A half-scale route over a choice, or that choice alone; mayNest as for
// the choice (the route itself is no level of choices).
Weights parseRoute(const std::string& bytes, bool mayNest, bool inRoute)
{
    if (!isRoute(bytes))
        return parseChoice(bytes, mayNest, inRoute);
    if (inRoute)
        throw std::runtime_error("the weights file holds a half-scale route inside another");
    Reader r(bytes, 4);
    const auto [block, floor] = readSpectrum(r, "half-scale route's gate");
    std::vector<Conv> gate = readGate(r, 3 * spectrumCount(block, floor), "half-scale route");
    const std::string inner = bytes.substr(r.position());
    if (!isChoice(inner) && !isRoute(inner))
        throw std::runtime_error("the weights file's half-scale route holds no choice of networks");
    Weights w;
    w.halfInner = std::make_shared<const Weights>(parseRoute(inner, mayNest, true));
    w.halfHidden = gate.front().out;
    w.halfBlock = block;
    w.halfFloor = floor;
    w.halfConvs = std::move(gate);
    return w;
}

} // namespace

Weights parseWeights(const std::string& bytes) { return parseRoute(bytes, true); }

int gateStatistics(const Weights& w) { return spectrumCount(w.chooseBlock, w.chooseFloor); }

namespace {

Weights parseViews(const std::string& bytes)
{
    if (bytes.compare(0, 4, "LDWV") != 0)
        return parseCleaned(bytes);
    Reader r(bytes, 4);
    const int views = r.int32();
    if (views != 1 && views != 2 && views != 4)
        throw std::runtime_error("the weights file names an implausible count of views (" + std::to_string(views) +
                                 "; 1, 2 or 4)");
    const std::string rest = bytes.substr(r.position());
    if (rest.compare(0, 4, "LDWV") == 0 || isChoice(rest) || isRoute(rest))
        throw std::runtime_error("the weights file gives views of something other than one network");
    Weights w = parseCleaned(rest);
    w.views = views;
    return w;
}

Weights parseCleaned(const std::string& bytes)
{
    if (bytes.compare(0, 4, "LDWP") != 0)
        return parsePlainWeights(bytes);
    Reader r(bytes, 4);
    const int width = r.int32(), blocks = r.int32(), hidden = r.int32();
    const float slope = r.float32();
    if (width < 1 || width > kMaxWidth || blocks < 0 || blocks > kMaxBlocks || hidden < 1 || hidden > kMaxWidth ||
        !(slope >= 0.0f && slope < 1.0f))
        throw std::runtime_error("the weights file names an implausible cleaning stage (width " +
                                 std::to_string(width) + ", blocks " + std::to_string(blocks) + ", hidden " +
                                 std::to_string(hidden) + ")");
    std::vector<Conv> convs;
    auto read = [&](int out, int in, int size) { convs.push_back(readConv(r, out, in, size)); };
    read(width, kFolded + kCoarse, 3);
    for (int k = 0; k < 2 * blocks; ++k)
        read(width, width, 3);
    read(kCleanOutputs, width, 3);
    read(hidden, kCleanStatistics, 1);
    read(1, hidden, 1);
    const std::string rest = bytes.substr(r.position());
    if (rest.compare(0, 4, "LDWP") == 0)
        throw std::runtime_error("the weights file holds a cleaning stage before another");
    Weights w = parsePlainWeights(rest);
    w.cleanWidth = width;
    w.cleanBlocks = blocks;
    w.cleanHidden = hidden;
    w.cleanSlope = slope;
    w.cleanConvs = std::move(convs);
    return w;
}

Weights parsePlainWeights(const std::string& bytes)
{
    // LDW1: plain ReLUs; LDW2 adds the negative slope of leaky units; LDW3
    // a U-shaped body's quarter-resolution part; LDW4 a full-resolution
    // stage (and the quarter-resolution fields, 0 without that part); LDW5
    // a second tail (and the stage's fields, 0 without a stage); LDW6 a
    // tile-wide gate; LDW7 a blur-estimating bank (and the gate's fields,
    // 0 without a gate); LDW8 a bank whose kernels also read the fine
    // tile's detail; LDW9 that bank with an estimator that also reads the
    // tile's spectrum; LDWA one that also reads the spectrum's floor.
    auto magic = [&](const char* m) { return bytes.size() >= 4 && bytes.compare(0, 4, m) == 0; };
    const bool spectrumFloor = magic("LDWA");
    const bool spectrum = spectrumFloor || magic("LDW9");
    const bool inputDetail = spectrum || magic("LDW8");
    const bool bank = inputDetail || magic("LDW7");
    const bool gate = bank || magic("LDW6");
    const bool refine = gate || magic("LDW5");
    const bool full = refine || magic("LDW4");
    const bool u = full || magic("LDW3");
    const bool leaky = u || magic("LDW2");
    if (bytes.size() < 12 || (!leaky && !magic("LDW1")))
        throw std::runtime_error(
            "not a weights file of the deblurring network (LDW1 to LDWA, LDWH, LDWP, LDWS to LDWV)");
    Reader r(bytes, 4);
    Weights w;
    // A part's width and residual blocks; both zero where the format lets the part be absent.
    auto part = [&r](const char* what, int& width, int& blocks, int minBlocks, bool mayBeAbsent) {
        width = r.int32();
        blocks = r.int32();
        if (mayBeAbsent && width == 0 && blocks == 0)
            return;
        if (width < 1 || width > kMaxWidth || blocks < minBlocks || blocks > kMaxBlocks)
            throw std::runtime_error(std::string("the weights file names an implausible ") + what + " (width " +
                                     std::to_string(width) + ", blocks " + std::to_string(blocks) + ")");
    };
    part("network", w.width, w.blocks, 0, false);
    if (leaky) {
        w.slope = r.float32();
        if (!(w.slope >= 0.0f && w.slope < 1.0f))
            throw std::runtime_error("the weights file names an implausible slope of its units");
    }
    if (u)
        part("quarter-resolution part", w.deepWidth, w.deepBlocks, 1, full);
    if (full)
        part("full-resolution stage", w.fineWidth, w.fineBlocks, 0, refine);
    if (refine) {
        w.refineWidth = r.int32();
        if (w.refineWidth < (gate ? 0 : 1) || w.refineWidth > kMaxWidth)
            throw std::runtime_error("the weights file names an implausible second tail (width " +
                                     std::to_string(w.refineWidth) + ")");
    }
    if (gate) {
        w.gateWidth = r.int32();
        if (w.gateWidth < (bank ? 0 : 1) || w.gateWidth > kMaxWidth)
            throw std::runtime_error("the weights file names an implausible tile-wide gate (width " +
                                     std::to_string(w.gateWidth) + ")");
    }
    if (bank) {
        w.bins = r.int32();
        w.hidden = r.int32();
        w.kernelSize = r.int32();
        if (w.bins < 1 || w.bins > kMaxBins || w.hidden < 1 || w.hidden > kMaxWidth || w.kernelSize < 1 ||
            w.kernelSize > 7 || w.kernelSize % 2 == 0)
            throw std::runtime_error("the weights file names an implausible bank (bins " + std::to_string(w.bins) +
                                     ", hidden " + std::to_string(w.hidden) + ", kernel size " +
                                     std::to_string(w.kernelSize) + ")");
        if (w.fineWidth > 0)
            throw std::runtime_error("the weights file combines a bank with a full-resolution stage");
        w.bankInputs = inputDetail ? 2 * kFolded : kFolded;
        w.spectrum = spectrum;
        w.spectrumFloor = spectrumFloor;
    }
    auto finite = [&r](size_t n) {
        std::vector<float> v = r.floats(n);
        if (!std::all_of(v.begin(), v.end(), [](float x) { return std::isfinite(x); }))
            throw std::runtime_error("the weights file holds a value that is not finite");
        return v;
    };
    auto read = [&](int out, int in, int size = 3) {
        Conv c;
        c.out = out;
        c.in = in;
        c.size = size;
        c.weights = finite(static_cast<size_t>(out) * in * size * size);
        c.biases = finite(static_cast<size_t>(out));
        w.convs.push_back(std::move(c));
    };
    read(w.width, kFolded + kCoarse);
    for (int b = 0; b < 2 * w.blocks; ++b)
        read(w.width, w.width);
    if (w.deepBlocks > 0) {
        read(w.deepWidth, w.width);
        for (int b = 0; b < 2 * w.deepBlocks; ++b)
            read(w.deepWidth, w.deepWidth);
        read(4 * w.width, w.deepWidth, 1);
    }
    read(kFolded, w.width);
    if (w.refineWidth > 0) {
        read(w.refineWidth, kFolded + kCoarse + kFolded);
        read(kFolded, w.refineWidth);
    }
    if (w.gateWidth > 0) {
        read(w.gateWidth, kFolded + kCoarse, 1);
        read(w.width + w.refineWidth, w.gateWidth + w.width, 1);
    }
    if (w.fineWidth > 0) {
        read(w.fineWidth, 2 * kColours);
        for (int b = 0; b < 2 * w.fineBlocks; ++b)
            read(w.fineWidth, w.fineWidth);
        read(kColours, w.fineWidth);
    }
    if (w.bins > 0) {
        read(w.hidden, estimatorInputs(w), 1);
        read(w.bins, w.hidden, 1);
        w.bank = finite(static_cast<size_t>(w.bins) * kFolded * w.bankInputs * w.kernelSize * w.kernelSize);
    }
    if (!r.atEnd())
        throw std::runtime_error("the weights file is longer than its network");
    return w;
}

} // namespace

Weights readWeights(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read the weights file " + path);
    return parseWeights(std::string(std::istreambuf_iterator<char>(in), {}));
}

std::vector<float> gaussianTaps(float sigma)
{
    if (!(sigma > 0.0f) || sigma > 20.0f)
        throw std::invalid_argument("DeblurModel: the PSF sigma must lie in (0, 20]");
    const int radius = std::max(1, static_cast<int>(std::ceil(3.0f * sigma)));
    std::vector<float> taps(2 * radius + 1);
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2.0 * sigma * sigma));
        taps[i + radius] = static_cast<float>(v);
        sum += v;
    }
    for (float& t : taps)
        t = static_cast<float>(t / sum);
    return taps;
}

size_t tailIndex(const Weights& w)
{
    const size_t deepConvs = w.deepBlocks > 0 ? static_cast<size_t>(2 * w.deepBlocks + 2) : 0;
    return static_cast<size_t>(2 * w.blocks + 1) + deepConvs;
}

std::vector<size_t> coarseRestorationReaders(const Weights& w)
{
    const size_t tailAt = tailIndex(w);
    std::vector<size_t> readers = {0};
    if (w.refineWidth > 0)
        readers.push_back(tailAt + 1);
    if (w.gateWidth > 0)
        readers.push_back(tailAt + 1 + (w.refineWidth > 0 ? 2 : 0));
    return readers;
}

bool readsCoarseRestoration(const Weights& w)
{
    const auto reads = [](const Conv& c) {
        const size_t taps = static_cast<size_t>(c.size) * c.size;
        for (int o = 0; o < c.out; ++o)
            for (int i = kFolded + kColours; i < kFolded + kCoarse; ++i)
                for (size_t t = 0; t < taps; ++t)
                    if (c.weights[(static_cast<size_t>(o) * c.in + i) * taps + t] != 0.0f)
                        return true;
        return false;
    };
    if (w.halfInner) // the route reads the coarse image and what its choice reads
        return readsCoarseRestoration(*w.halfInner);
    if (w.other) // a choice of networks with none of its own
        return readsCoarseRestoration(*w.other) || (w.grainy && readsCoarseRestoration(*w.grainy));
    const std::vector<size_t> readers = coarseRestorationReaders(w);
    return (w.cleanWidth > 0 && reads(w.cleanConvs.at(0))) ||
           std::any_of(readers.begin(), readers.end(), [&](size_t at) { return reads(w.convs.at(at)); }) ||
           (w.grainy && readsCoarseRestoration(*w.grainy));
}

namespace {

// A gate's logit over its statistics (n, statistics): two layers
// (statistics -> hidden, leaky units of slope 0.1, -> 1), as trained.
std::string gateLogit(GraphBuilder& b, const std::string& stats, const Conv& hidden, const Conv& logit,
                      const std::string& prefix)
{
    const auto gemmOf = [&](const std::string& v, const Conv& c, const std::string& name) {
        return b.add("Gemm",
                     {v, b.constant(name + ".weight", {c.out, c.in}, c.weights),
                      b.constant(name + ".bias", {c.out}, c.biases)},
                     {{"transB", int64_t{1}}});
    };
    return gemmOf(b.add("LeakyRelu", {gemmOf(stats, hidden, prefix + "gate_hidden")}, {{"alpha", 0.1f}}), logit,
                  prefix + "gate_logit");
}

// A gate's logit over the raw tile's spectrum (the 8 x 8 one and its floor
// unless said).
std::string noiseGateLogit(GraphBuilder& b, const Conv& hidden, const Conv& logit, const std::string& prefix,
                           int block = kSpectrumBlock, bool floor = true, const std::string& tile = "fine")
{
    return gateLogit(b, spectrumStatistics(b, grayOf(b, tile, prefix), floor, prefix, block), hidden, logit, prefix);
}

// What one network reads: its inputs (the model's, or views of them, or the
// half-scale route's), the tile its cleaning stage's gate reads (before any
// view), and the symbolic sizes its half-resolution tensors are declared of
// (the coarse input's, or the route's own).
struct Inputs {
    std::string fine = "fine", coarse = "coarse", gateTile = "fine";
    std::string height = kHalfHeight, width = kHalfWidth;
};

// One network's nodes from the inputs `coarse` and `fine` (the model's, or
// their views) to `output`, in the graph `b` builds (the model's
// own, or a branch of the choice).
void buildNetwork(GraphBuilder& b, const Weights& w, const std::string& output, const Inputs& sources = {})
{
    const std::string& fine = sources.fine;
    const std::string& coarse = sources.coarse;
    const size_t fineConvs = w.fineWidth > 0 ? static_cast<size_t>(2 * w.fineBlocks + 2) : 0;
    const size_t refineConvs = w.refineWidth > 0 ? 2 : 0;
    const size_t gateConvs = w.gateWidth > 0 ? 2 : 0;
    const size_t tailAt = tailIndex(w);
    const size_t gateAt = tailAt + 1 + refineConvs;
    const size_t fineAt = gateAt + gateConvs;
    const size_t estimatorAt = fineAt + fineConvs;
    const size_t taps = static_cast<size_t>(w.kernelSize) * w.kernelSize;
    if (w.convs.size() != estimatorAt + (w.bins > 0 ? 2 : 0) ||
        (w.bins > 0 && (w.fineWidth > 0 || (w.bankInputs != kFolded && w.bankInputs != 2 * kFolded) ||
                        w.convs[estimatorAt].in != estimatorInputs(w) ||
                        w.bank.size() != static_cast<size_t>(w.bins) * kFolded * w.bankInputs * taps)))
        throw std::invalid_argument("DeblurModel: the weights do not match their network");

    // Trained on (coarse image, restoration - coarse image): the difference
    // is folded into the weights of each convolution that reads the head's
    // input, so the graph needs no Slice or Sub.
    const auto foldDetail = [](const Conv& c) {
        std::vector<float> folded = c.weights;
        const size_t taps = static_cast<size_t>(c.size) * c.size;
        for (int o = 0; o < c.out; ++o)
            for (int ch = 0; ch < 3; ++ch)
                for (size_t k = 0; k < taps; ++k) {
                    const size_t image = (static_cast<size_t>(o) * c.in + kFolded + ch) * taps + k;
                    const size_t detail = image + 3 * taps;
                    folded[image] = c.weights[image] - c.weights[detail];
                }
        return folded;
    };
    const Conv& head = w.convs.front();

    // The head reads both inputs as they come, interleaved row by row into
    // one plane: a fine row holds width * 3 floats, a coarse row half as
    // many pixels of 6, so a row pair of the fine tile and its coarse row
    // line up column for column. One convolution (9 x 18, strides 3 and 6)
    // over that plane equals the 3 x 3 head over the fold joined with the
    // coarse input; being one node fed by one tensor, the runtime keeps its
    // output in its blocked layout through the body, with no join.
    const std::string rows = b.constantInt64("row_pairs", {4}, {-1, 2, 0, 3});
    const std::string flat = b.constantInt64("flat_rows", {3}, {0, 0, -1});
    const std::string unsqueezeAxes = b.constantInt64("plane_axes", {2}, {0, 1});
    const std::string rowAxis = b.constantInt64("row_axis", {1}, {1});
    const auto planeOf = [&](const std::string& fine, const std::string& coarse) {
        const std::string fineRows = b.add("Reshape", {b.add("Reshape", {fine, rows}), flat});
        const std::string coarseRows =
            b.add("Unsqueeze", {b.add("Flatten", {coarse}, {{"axis", int64_t{2}}}), rowAxis});
        const std::string interleaved = b.add("Concat", {fineRows, coarseRows}, {{"axis", int64_t{1}}});
        return b.add("Unsqueeze", {b.add("Flatten", {interleaved}, {{"axis", int64_t{2}}}), unsqueezeAxes});
    };
    // The inputs the network reads: as they come, or as the cleaning stage leaves them.
    std::string fineIn = fine, coarseIn = coarse;
    std::string plane = planeOf(fineIn, coarseIn);
    // A convolution over the head's input: the trained 3 x 3 (or 1 x 1)
    // weights of its first 18 input channels as one kernel over the
    // interleaved plane.
    const auto overPlane = [&](const Conv& c, const std::string& name) {
        const int64_t rows = 3 * c.size, columns = 6 * c.size, pad = c.size / 2;
        return b.add("Conv",
                     {plane,
                      b.constant(name + ".weight", {c.out, 1, rows, columns}, interleavedHead(c, foldDetail(c))),
                      b.constant(name + ".bias", {c.out}, c.biases)},
                     {{"kernel_shape", std::vector<int64_t>{rows, columns}},
                      {"strides", std::vector<int64_t>{3, 6}},
                      {"pads", std::vector<int64_t>{3 * pad, 6 * pad, 3 * pad, 6 * pad}}});
    };
    // The units' slope of the part being built: the cleaning stage's, then the network's.
    float slope = w.cleanWidth > 0 ? w.cleanSlope : w.slope;
    auto unit = [&](const std::string& v) {
        if (slope == 0.0f)
            return b.add("Relu", {v});
        return b.add("LeakyRelu", {v}, {{"alpha", slope}});
    };
    // The runtime's blocked layout takes a unit only straight after a
    // convolution, and a leaky one after a sum not at all: the sum would
    // leave that layout and come back for every block. A 1 x 1 identity
    // convolution (exact: each output is 1 x its input plus zeros) carries
    // the unit instead, so the body stays blocked from head to tail.
    auto identity = [&](int width, const std::string& name) {
        std::vector<float> eye(static_cast<size_t>(width) * width, 0.0f);
        for (int c = 0; c < width; ++c)
            eye[static_cast<size_t>(c) * width + c] = 1.0f;
        return b.constant(name, {width, width, 1, 1}, eye);
    };
    auto identityOf = [&](int width, const std::string& name) {
        return slope == 0.0f ? std::string() : identity(width, name);
    };
    auto unitOfSum = [&](const std::string& sum, const std::string& identity) {
        return unit(
            identity.empty() ? sum : b.add("Conv", {sum, identity}, {{"kernel_shape", std::vector<int64_t>{1, 1}}}));
    };
    auto residualBlocksOf = [&](const std::vector<Conv>& convs, std::string v, int width, int count, size_t first,
                                const std::string& name) {
        const std::string identity = count > 0 ? identityOf(width, name) : std::string();
        for (int k = 0; k < count; ++k) {
            const Conv& c1 = convs[first + static_cast<size_t>(2 * k)];
            const Conv& c2 = convs[first + static_cast<size_t>(2 * k + 1)];
            const std::string y = unit(b.conv(v, c1, c1.weights));
            v = unitOfSum(b.add("Add", {v, b.conv(y, c2, c2.weights)}), identity);
        }
        return v;
    };
    auto residualBlocks = [&](std::string v, int width, int count, size_t first, const std::string& name) {
        return residualBlocksOf(w.convs, std::move(v), width, count, first, name);
    };
    // The tail's channels reordered from the unfold's (c, dy, dx) to
    // (dy, dx, c): turned to NHWC by the runtime as it leaves its blocked
    // layout, each half-resolution pixel then holds its 2 x 2 block of fine
    // pixels row by row, and one exchange of the dy and column axes lays the
    // correction out as the fine tile, which is added as it came.
    const auto toRows = [&](const Conv& c) {
        Conv rows = c;
        const size_t per = static_cast<size_t>(c.in) * c.size * c.size;
        for (int to = 0; to < kFolded; ++to) {
            const size_t from = static_cast<size_t>(rowOrder(to));
            std::copy_n(&c.weights[from * per], per, &rows.weights[to * per]);
            rows.biases[to] = c.biases[from];
        }
        return rows;
    };
    const std::string pixelBlocks = b.constantInt64("pixel_blocks", {5}, {0, 0, 0, 2, 6});
    const auto unfoldedOnto = [&](const std::string& correction, const std::string& fine) {
        const std::string blocks = b.add(
            "Reshape", {b.add("Transpose", {correction}, {{"perm", std::vector<int64_t>{0, 2, 3, 1}}}), pixelBlocks});
        const std::string rowsOfBlocks =
            b.add("Transpose", {blocks}, {{"perm", std::vector<int64_t>{0, 1, 3, 2, 4}}});
        return b.add("Add", {fine, b.add("Reshape", {rowsOfBlocks, b.add("Shape", {fine})})});
    };
    if (w.cleanWidth > 0) {
        // The cleaning stage: its noise gate over the raw tile's spectrum and
        // floor (two layers, a sigmoid), its body over the raw inputs' plane,
        // and its corrections of the fold and of the coarse image, times the
        // gate, added to the inputs; the network then reads those.
        const std::vector<Conv>& cc = w.cleanConvs;
        const size_t tailOf = 1 + static_cast<size_t>(2 * w.cleanBlocks);
        const std::string gate =
            b.add("Reshape", {b.add("Sigmoid", {noiseGateLogit(b, cc[tailOf + 1], cc[tailOf + 2], "clean_",
                                                               kSpectrumBlock, true, sources.gateTile)}),
                              b.constantInt64("clean_gate_shape", {4}, {1, 1, 1, 1})});
        std::string v = unit(overPlane(cc.front(), "clean_head"));
        v = residualBlocksOf(cc, v, w.cleanWidth, w.cleanBlocks, 1, "clean_identity.weight");
        const Conv& tail = cc[tailOf];
        Conv onFold = tail, onCoarse = tail;
        const size_t per = static_cast<size_t>(tail.in) * tail.size * tail.size;
        onFold.out = kFolded;
        onFold.weights.resize(kFolded * per);
        onFold.biases.resize(kFolded);
        onCoarse.out = kColours;
        onCoarse.weights.assign(tail.weights.begin() + static_cast<std::ptrdiff_t>(kFolded * per),
                                tail.weights.end());
        onCoarse.biases.assign(tail.biases.begin() + kFolded, tail.biases.end());
        const Conv foldRows = toRows(onFold);
        fineIn = unfoldedOnto(b.add("Mul", {b.conv(v, foldRows, foldRows.weights), gate}), fine);
        const std::string coarseFix =
            b.add("Transpose", {b.add("Mul", {b.conv(v, onCoarse, onCoarse.weights), gate})},
                  {{"perm", std::vector<int64_t>{0, 2, 3, 1}}});
        coarseIn = b.add(
            "Add",
            {coarse, b.add("Pad", {coarseFix, b.constantInt64("clean_coarse_pads", {8}, {0, 0, 0, 0, 0, 0, 0, 3})})});
        plane = planeOf(fineIn, coarseIn);
        slope = w.slope;
    }
    std::string x = unit(overPlane(head, "head"));
    x = residualBlocks(x, w.width, w.blocks, 1, "identity.weight");
    if (w.deepBlocks > 0) {
        // Down by a stride-2 convolution (an odd size rounds up), the
        // quarter-resolution blocks, up by a 1 x 1 convolution unfolded 2 x 2
        // (DepthToSpace, as trained), cut back to the half-resolution size.
        const size_t down = static_cast<size_t>(1 + 2 * w.blocks);
        const Conv& downConv = w.convs[down];
        std::string d = unit(b.conv(x, downConv, downConv.weights, 2));
        d = residualBlocks(d, w.deepWidth, w.deepBlocks, down + 1, "deep_identity.weight");
        const Conv& upConv = w.convs[down + 1 + static_cast<size_t>(2 * w.deepBlocks)];
        const std::string up = b.add("DepthToSpace", {b.conv(d, upConv, upConv.weights)},
                                     {{"blocksize", int64_t{2}}, {"mode", std::string("CRD")}});
        const std::string size = b.add("Shape", {x}, {{"start", int64_t{2}}, {"end", int64_t{4}}});
        const std::string cut = b.add("Slice", {up, b.constantInt64("cut_starts", {2}, {0, 0}), size,
                                                b.constantInt64("cut_axes", {2}, {2, 3})});
        x = b.add("Add", {x, cut});
    }
    // The tile-wide gate: the mean magnitude of each projection of the head's
    // input and of each feature of the body over the tile, on a log scale,
    // through one 1 x 1 layer and 2 x a sigmoid, as factors of the body's
    // features and the second tail's channels. The layer is cut in two (the
    // body's factors, the second tail's), so no Slice is needed.
    // A product with the gate's factors loses the lineage of its size, which
    // the runtime needs to fold the sums after it alike in every kind of
    // session (see the second tail): it and those sums' sides are declared
    // of the coarse input's size.
    const auto halfSized = [&](const std::string& v, int channels) {
        b.graph().valueInfo.push_back({v, FLOAT, {int64_t{1}, int64_t{channels}, sources.height, sources.width}});
        return v;
    };
    std::string refineGate;
    if (w.gateWidth > 0) {
        const auto meanMagnitude = [&](const std::string& v) {
            return b.add("GlobalAveragePool", {b.add("Abs", {v})});
        };
        const std::string stat = b.add(
            "Log",
            {b.add("Add", {b.add("Concat", {meanMagnitude(overPlane(w.convs[gateAt], "gate_in")), meanMagnitude(x)},
                                 {{"axis", int64_t{1}}}),
                           b.constant("gate_eps", {}, {kGateEps})})});
        const Conv& layer = w.convs[gateAt + 1];
        const std::string two = b.constant("gate_two", {}, {2.0f});
        const auto factors = [&](int from, int count) {
            Conv part;
            part.out = count;
            part.in = layer.in;
            part.size = 1;
            part.weights.assign(layer.weights.begin() + static_cast<std::ptrdiff_t>(from) * layer.in,
                                layer.weights.begin() + static_cast<std::ptrdiff_t>(from + count) * layer.in);
            part.biases.assign(layer.biases.begin() + from, layer.biases.begin() + from + count);
            return b.add("Mul", {b.add("Sigmoid", {b.conv(stat, part, part.weights)}), two});
        };
        x = halfSized(b.add("Mul", {x, factors(0, w.width)}), w.width);
        if (w.refineWidth > 0)
            refineGate = factors(w.width, w.refineWidth);
    }
    const Conv& tail = w.convs[tailAt];
    const auto clipped = [&](const std::string& v) {
        b.add("Clip", {v, b.constant("clip_lo", {}, {0.0f}), b.constant("clip_hi", {}, {1.0f})});
        b.rename(output);
    };
    const Conv tailRows = toRows(tail);
    std::string correction = b.conv(x, tailRows, tailRows.weights);
    if (w.refineWidth > 0) {
        // The second tail: its convolution over the head's input runs over
        // the plane as the head does, the one over the tail's correction in
        // that correction's (dy, dx, c) order; their sum carries the unit.
        const Conv& in = w.convs[tailAt + 1];
        Conv onCorrection;
        onCorrection.out = in.out;
        onCorrection.in = kFolded;
        onCorrection.biases.assign(static_cast<size_t>(in.out), 0.0f);
        onCorrection.weights.resize(static_cast<size_t>(in.out) * kFolded * 9);
        for (int o = 0; o < in.out; ++o)
            for (int to = 0; to < kFolded; ++to)
                std::copy_n(&in.weights[((static_cast<size_t>(o) * in.in) + kFolded + kCoarse + rowOrder(to)) * 9], 9,
                            &onCorrection.weights[(static_cast<size_t>(o) * kFolded + to) * 9]);
        // Their sum is folded into the convolution over the correction (its
        // first input) only where the runtime can prove both the same size:
        // by the lineage it tracks from the body for the correction's side,
        // not for the plane's, so without more it would fold where tile
        // sizes are fixed and add apart where they are free, two orders of
        // float sums. Both are declared of the coarse input's size, which
        // the runtime takes as proof in either kind of session; the sum then
        // keeps the body's lineage, and the second tail's last sum is folded
        // alike too.
        const int rw = w.refineWidth;
        const std::string onTail = b.conv(correction, onCorrection, onCorrection.weights);
        const std::string onPlane = overPlane(in, "refine_in");
        for (const std::string& v : {onTail, onPlane})
            halfSized(v, rw);
        // The gate's factors are positive and the unit is positively
        // homogeneous, so they scale the sum before the unit, which then
        // stays joined to its identity convolution.
        std::string sum = b.add("Add", {onTail, onPlane});
        if (!refineGate.empty())
            sum = halfSized(b.add("Mul", {sum, refineGate}), rw);
        const std::string r = unitOfSum(sum, identityOf(rw, "refine_identity.weight"));
        const Conv outRows = toRows(w.convs[tailAt + 2]);
        std::string more = b.conv(r, outRows, outRows.weights);
        if (w.gateWidth > 0) { // past the gate's product, both sides of the last sum need the proof too
            correction = halfSized(correction, kFolded);
            more = halfSized(more, kFolded);
        }
        correction = b.add("Add", {correction, more});
    }
    if (w.bins > 0) {
        // The bank: the estimator (two layers, a softmax) over the tile's
        // statistics weighs the bank's kernels, whose mixture convolves the
        // answer's detail, the correction plus the fine tile's own (each
        // folded pixel less the coarse pixel under it: a 1 x 1 kernel over
        // the plane, in the correction's (dy, dx, c) order), and is added
        // to the correction. The bank is turned to that order here.
        const Conv& first = w.convs[estimatorAt];
        std::vector<float> scaled = first.weights;
        for (size_t i = 0; i < scaled.size(); ++i)
            if (const size_t column = i % static_cast<size_t>(first.in); column < kStatistics)
                scaled[i] *= std::array<float, kMoments>{1.0f, 0.5f, 0.25f}[column / kFilters % kMoments];
        const auto gemm = [&](const std::string& x, const Conv& c, const std::vector<float>& weights,
                              const std::string& name) {
            return b.add("Gemm",
                         {x, b.constant(name + ".weight", {c.out, c.in}, weights),
                          b.constant(name + ".bias", {c.out}, c.biases)},
                         {{"transB", int64_t{1}}});
        };
        const std::string hidden = b.add(
            "LeakyRelu", {gemm(tileStatistics(b, fineIn, w.spectrum, w.spectrumFloor), first, scaled, "bank_hidden")},
            {{"alpha", 0.1f}});
        const Conv& second = w.convs[estimatorAt + 1];
        const std::string posterior =
            b.add("Softmax", {gemm(hidden, second, second.weights, "bank_logits")}, {{"axis", int64_t{1}}});
        // A bank that also reads the fine tile's detail D convolves the
        // correction t and D joined: t + D under the answer's kernel Ku and D
        // under Kd is t under Ku and D under Ku + Kd, summed here per bin (the
        // mixture is linear), so the graph needs no sum t + D.
        const int inputs = w.bankInputs;
        std::vector<float> kernels(w.bank.size());
        for (size_t bin = 0; bin < static_cast<size_t>(w.bins); ++bin)
            for (int o = 0; o < kFolded; ++o)
                for (int i = 0; i < inputs; ++i) {
                    const auto from = [&](int plane) {
                        return &w.bank[((bin * kFolded + rowOrder(o)) * inputs + plane) * taps];
                    };
                    float* to = &kernels[((bin * kFolded + o) * inputs + i) * taps];
                    const int plane = rowOrder(i % kFolded);
                    std::copy_n(from(plane), taps, to);
                    if (i >= kFolded) // the fine tile's detail: Ku + Kd
                        std::transform(to, to + taps, from(kFolded + plane), to, std::plus<>());
                }
        const int64_t k = w.kernelSize;
        const std::string mixed = b.add(
            "Reshape", {b.add("MatMul", {posterior, b.constant("bank", {w.bins, kFolded * inputs * k * k}, kernels)}),
                        b.constantInt64("bank_kernel", {4}, {kFolded, inputs, k, k})});
        Conv detailOf;
        detailOf.out = kFolded;
        detailOf.in = kFolded + kCoarse;
        detailOf.size = 1;
        detailOf.weights.assign(static_cast<size_t>(kFolded) * detailOf.in, 0.0f);
        detailOf.biases.assign(kFolded, 0.0f);
        for (int q = 0; q < kFolded; ++q) {
            detailOf.weights[static_cast<size_t>(q) * detailOf.in + q] = 1.0f;
            detailOf.weights[static_cast<size_t>(q) * detailOf.in + kFolded + q % 3] = -1.0f;
        }
        // Declared of the coarse input's size, as the second tail's sums are, so that every kind of session adds them alike.
        const std::string detail = halfSized(overPlane(detailOf, "bank_detail"), kFolded);
        correction = halfSized(correction, kFolded);
        const std::string read = inputs == kFolded ? b.add("Add", {correction, detail})
                                                   : b.add("Concat", {correction, detail}, {{"axis", int64_t{1}}});
        const std::string more = b.add("Conv", {read, mixed},
                                       {{"kernel_shape", std::vector<int64_t>{k, k}},
                                        {"pads", std::vector<int64_t>{k / 2, k / 2, k / 2, k / 2}}});
        // A computed weight keeps that convolution out of the runtime's
        // blocked layout; a 1 x 1 identity convolution (exact) brings its
        // output back in, the sum is folded into it, and the correction
        // leaves the layout already turned to NHWC, as without a bank.
        const std::string back = b.add("Conv", {more, identity(kFolded, "bank_identity.weight")},
                                       {{"kernel_shape", std::vector<int64_t>{1, 1}}});
        correction = b.add("Add", {correction, halfSized(back, kFolded)});
    }
    const std::string answer = unfoldedOnto(correction, fineIn);
    if (w.fineWidth == 0) {
        clipped(answer);
        return;
    }
    // The full-resolution stage reads the fine tile and that answer as they
    // lie, joined pixel by pixel (NHWC) and flattened into one plane of rows
    // of width * 6 floats: its first 3 x 3 convolution is one 3 x 18 kernel
    // of column stride 6 over that plane, so neither is turned channel-major.
    const Conv& in = w.convs[fineAt];
    std::vector<float> inPlane(static_cast<size_t>(in.out) * 3 * 18);
    for (int o = 0; o < in.out; ++o)
        for (int c = 0; c < in.in; ++c)
            for (int ky = 0; ky < 3; ++ky)
                for (int kx = 0; kx < 3; ++kx)
                    inPlane[(static_cast<size_t>(o) * 3 + ky) * 18 + 6 * kx + c] =
                        in.weights[((static_cast<size_t>(o) * in.in + c) * 3 + ky) * 3 + kx];
    const std::string joined = b.add("Concat", {fineIn, answer}, {{"axis", int64_t{3}}});
    const std::string finePlane =
        b.add("Unsqueeze", {b.add("Flatten", {joined}, {{"axis", int64_t{2}}}), unsqueezeAxes});
    std::string f = unit(b.add("Conv",
                               {finePlane, b.constant("fine_in.weight", {in.out, 1, 3, 18}, inPlane),
                                b.constant("fine_in.bias", {in.out}, in.biases)},
                               {{"kernel_shape", std::vector<int64_t>{3, 18}},
                                {"strides", std::vector<int64_t>{1, 6}},
                                {"pads", std::vector<int64_t>{1, 6, 1, 6}}}));
    f = residualBlocks(f, w.fineWidth, w.fineBlocks, fineAt + 1, "fine_identity.weight");
    const Conv& out = w.convs.back();
    clipped(b.add("Add", {answer, b.add("Transpose", {b.conv(f, out, out.weights)},
                                        {{"perm", std::vector<int64_t>{0, 2, 3, 1}}})}));
}

// The network of `w`; with views, the mean of its answers on the tile and on
// copies of it turned by half a turn, mirrored left-right and up-down (in that
// order), each turned back. A turned tile is one the network could as well
// have met (a hand's path turned by half a turn is as likely a path as the
// path itself), so its errors differ from the tile's own and partly cancel in
// the mean. The coarse input turns with the fine tile exactly: each coarse
// pixel is the mean of a 2 x 2 block of an evenly blurred fine tile.
void buildViews(GraphBuilder& b, const Weights& w, const std::string& output, const Inputs& sources = {})
{
    if (w.views == 1) {
        buildNetwork(b, w, output, sources);
        return;
    }
    if (w.views != 2 && w.views != 4)
        throw std::invalid_argument("DeblurModel: a network answers 1, 2 or 4 views of a tile");
    // Per view after the tile itself, the NHWC axes it reverses: both (half
    // a turn), the width, the height; a Slice from the last element back.
    const std::vector<int64_t> axesOf[] = {{1, 2}, {2}, {1}};
    std::vector<GraphBuilder> copies;
    std::vector<std::array<std::string, 4>> slices; // starts, ends, axes, steps of each view
    for (int k = 1; k < w.views; ++k) {
        const std::string tag = "view" + std::to_string(k);
        copies.push_back(b.sharingConstants(tag + "/"));
        const std::vector<int64_t>& axes = axesOf[k - 1];
        const auto n = static_cast<int64_t>(axes.size());
        slices.push_back({b.constantInt64(tag + "_starts", {n}, std::vector<int64_t>(axes.size(), -1)),
                          b.constantInt64(tag + "_ends", {n},
                                          std::vector<int64_t>(axes.size(), std::numeric_limits<int64_t>::min())),
                          b.constantInt64(tag + "_axes", {n}, axes),
                          b.constantInt64(tag + "_steps", {n}, std::vector<int64_t>(axes.size(), -1))});
    }
    // Each view is its own inverse.
    const auto viewed = [&](const std::string& v, int k) {
        const auto& s = slices[static_cast<size_t>(k - 1)];
        return b.add("Slice", {v, s[0], s[1], s[2], s[3]});
    };
    std::vector<std::string> answers{output + ".view0"};
    buildNetwork(b, w, answers.front(), sources);
    for (int k = 1; k < w.views; ++k) {
        const std::string answer = output + ".view" + std::to_string(k);
        Inputs view = sources;
        view.coarse = viewed(sources.coarse, k);
        view.fine = viewed(sources.fine, k);
        buildNetwork(copies[static_cast<size_t>(k - 1)], w, answer, view);
        answers.push_back(viewed(answer, k));
    }
    b.add("Mul", {b.add("Sum", answers), b.constant("views_mean", {}, {1.0f / static_cast<float>(w.views)})});
    b.rename(output);
}

void buildChoice(GraphBuilder& b, const Weights& w, const std::string& path, const std::string& output);

// The half-scale route: the inner choice answers the tile (A); its grainy
// tiles' network answers the half-scale image (the coarse input's colours,
// edge-padded to even sides) with that image's next pyramid level as its
// coarse image and restoration, and its answer, cut back and clipped, is
// taken up to the tile by Resize (cubic, a = -0.75, half pixels, edge taps,
// as trained) and clipped (U). Its gate reads the spectra of the tile, of A
// and of U (the three as one batch, so the spectrum's constants are held
// once), the latter two less the tile's, and Where picks U above 0, else A.
void buildRoute(GraphBuilder& b, const Weights& w, const std::string& path, const std::string& output)
{
    const Weights* inner = w.halfInner.get();
    if (!inner || !inner->grainy || inner->halfInner || w.halfConvs.size() != 2 || w.halfBlock < 2 ||
        w.halfBlock > kMaxGateBlock || w.halfConvs[0].in != 3 * spectrumCount(w.halfBlock, w.halfFloor) ||
        w.halfConvs[1].in != w.halfConvs[0].out || w.halfConvs[1].out != 1)
        throw std::invalid_argument("DeblurModel: the weights do not match their half-scale route");
    const std::string lo = b.constant("half_clip_lo", {}, {0.0f}), hi = b.constant("half_clip_hi", {}, {1.0f});
    const auto clip = [&](const std::string& v) { return b.add("Clip", {v, lo, hi}); };
    const auto ints = [&](const std::string& name, const std::vector<int64_t>& v) {
        return b.constantInt64("half_" + name, {static_cast<int64_t>(v.size())}, v);
    };
    const auto transposed = [&](const std::string& v, std::vector<int64_t> perm) {
        return b.add("Transpose", {v}, {{"perm", std::move(perm)}});
    };
    const std::string innerAnswer = output + ".inner";
    buildChoice(b, *inner, path, innerAnswer);
    const std::string answer = clip(innerAnswer);

    // The half-scale image, its sides made even by its edge.
    const std::string image =
        b.add("Slice", {"coarse", ints("colour_starts", {0}), ints("colour_ends", {3}), ints("colour_axes", {3})});
    const std::string sides = b.add("Shape", {image}, {{"start", int64_t{1}}, {"end", int64_t{3}}});
    const std::string odd = b.add("Mod", {sides, ints("two", {2, 2})});
    const std::string padded =
        b.add("Pad",
              {image, b.add("Concat", {ints("pads_begin", {0, 0, 0, 0, 0}), odd, ints("pads_colour", {0})},
                            {{"axis", int64_t{0}}})},
              {{"mode", std::string("edge")}});
    // Its next level: blurred separably, each output over the taps inside
    // the image (the taps' sum over a plane of ones), then 2 x 2 means.
    // The path's own pyramid taps, which the training's follow.
    std::vector<float> taps;
    Veltrin::Filters::gaussianKernel1D(taps, kMaxPyramidTaps, 6.0f / 9.0f);
    const auto n = static_cast<int64_t>(taps.size()), r = n / 2;
    std::vector<float> tapsPerColour;
    for (int c = 0; c < kColours; ++c)
        tapsPerColour.insert(tapsPerColour.end(), taps.begin(), taps.end());
    const std::string one = b.constant("half_one", {1, 1, 1, 1}, {1.0f});
    const std::string planar = transposed(padded, {0, 3, 1, 2});
    const auto pass = [&](const std::string& v, bool across) {
        const std::vector<int64_t> kernel{across ? 1 : n, across ? n : 1};
        const std::vector<int64_t> pads{across ? 0 : r, across ? r : 0, across ? 0 : r, across ? r : 0};
        const std::string name = across ? "half_blur_across" : "half_blur_down";
        const std::string blurred =
            b.add("Conv", {v, b.constant(name + ".weight", {kColours, 1, kernel[0], kernel[1]}, tapsPerColour)},
                  {{"kernel_shape", kernel}, {"pads", pads}, {"group", int64_t{kColours}}});
        // A plane of ones of the pass's extent: (1, 1, 1, width) or (1, 1, height, 1).
        const int64_t axis = across ? 3 : 2;
        std::vector<std::string> shape{ints(across ? "ones_across" : "ones_down",
                                            across ? std::vector<int64_t>{1, 1, 1} : std::vector<int64_t>{1, 1}),
                                       b.add("Shape", {v}, {{"start", axis}, {"end", axis + 1}})};
        if (!across)
            shape.push_back(ints("ones_down_end", {1}));
        const std::string ones = b.add("Expand", {one, b.add("Concat", shape, {{"axis", int64_t{0}}})});
        const std::string inside =
            b.add("Conv", {ones, b.constant(name + "_sum.weight", {1, 1, kernel[0], kernel[1]}, taps)},
                  {{"kernel_shape", kernel}, {"pads", pads}});
        return b.add("Div", {blurred, inside});
    };
    const std::string level =
        b.add("AveragePool", {pass(pass(planar, true), false)},
              {{"kernel_shape", std::vector<int64_t>{2, 2}}, {"strides", std::vector<int64_t>{2, 2}}});
    const std::string levelCoarse = transposed(b.add("Concat", {level, level}, {{"axis", int64_t{1}}}), {0, 2, 3, 1});

    // The grainy tiles' network on it, nodes and weights its own.
    GraphBuilder network(b.graph(), path + "half/");
    Inputs sources;
    sources.fine = sources.gateTile = padded;
    sources.coarse = levelCoarse;
    sources.height = "route_height";
    sources.width = "route_width";
    const std::string halfAnswer = output + ".half";
    buildViews(network, *inner->grainy, halfAnswer, sources);
    const std::string cut = b.add("Slice", {halfAnswer, ints("cut_starts", {0, 0}), sides, ints("cut_axes", {1, 2})});
    const std::string size = b.add(
        "Concat",
        {ints("size_planes", {1, kColours}), b.add("Shape", {"fine"}, {{"start", int64_t{1}}, {"end", int64_t{3}}})},
        {{"axis", int64_t{0}}});
    const std::string up = b.add("Resize", {transposed(clip(cut), {0, 3, 1, 2}), "", "", size},
                                 {{"mode", std::string("cubic")},
                                  {"coordinate_transformation_mode", std::string("half_pixel")},
                                  {"cubic_coeff_a", -0.75f},
                                  {"exclude_outside", int64_t{0}}});
    const std::string upscaled = clip(transposed(up, {0, 2, 3, 1}));

    // The gate: rows (tile, A - tile, U - tile) of the three spectra, as one vector.
    const std::string stats =
        spectrumStatistics(b, grayOf(b, b.add("Concat", {"fine", answer, upscaled}, {{"axis", int64_t{0}}}), "half_"),
                           w.halfFloor, "half_", w.halfBlock);
    const std::string relative =
        b.add("MatMul", {b.constant("half_relative", {3, 3}, {1, 0, 0, -1, 1, 0, -1, 0, 1}), stats});
    const std::string logit = gateLogit(b, b.add("Reshape", {relative, ints("gate_row", {1, -1})}), w.halfConvs[0],
                                        w.halfConvs[1], "half_");
    const std::string take = b.add("Reshape", {b.add("Greater", {logit, b.constant("half_threshold", {}, {0.0f})}),
                                               b.constantInt64("half_scalar", {0}, {})});
    b.add("Where", {take, upscaled, answer});
    b.rename(output);
}

// The network of `w`, or its choice: the gate decides once a tile, and an
// If runs the one network it chose (each a subgraph reading the model's
// inputs, itself a choice where the other tiles get one), so a tile costs
// its gates and one network, not all of them. With a band, two Ifs run each
// network where its share of the blend is above 0 (the other branch gives
// zeros), so beyond the band a tile still costs one. `path` prefixes the
// names of a branch's nodes, so nested branches keep theirs apart.
void buildChoice(GraphBuilder& b, const Weights& w, const std::string& path, const std::string& output)
{
    if (w.halfInner) {
        buildRoute(b, w, path, output);
        return;
    }
    if (!w.grainy) {
        buildViews(b, w, output);
        return;
    }
    if (w.chooseConvs.size() != 2 || w.chooseBlock < 2 || w.chooseBlock > kMaxGateBlock ||
        w.chooseConvs[0].in != gateStatistics(w) || w.chooseConvs[1].out != 1 || w.grainy->grainy ||
        w.grainy->halfInner || (w.other && w.other->other) || !plausibleBand(w.chooseBand))
        throw std::invalid_argument("DeblurModel: the weights do not match their choice of networks");
    const std::string logit =
        noiseGateLogit(b, w.chooseConvs[0], w.chooseConvs[1], "choose_", w.chooseBlock, w.chooseFloor);
    const auto scalar = [&](const std::string& v, const std::string& name) {
        return b.add("Reshape", {v, b.constantInt64(name, {0}, {})});
    };
    const std::vector<Dim> restoredDims{1, std::string("height"), std::string("width"), 3};
    const auto graphOf = [&](const std::string& name, const auto& fill) {
        auto g = std::make_shared<Graph>();
        g->name = path + name;
        GraphBuilder sub(*g, path + name + "/");
        fill(sub, path + name + "/", path + name + "/restored");
        g->outputs = {{path + name + "/restored", FLOAT, restoredDims}};
        return std::shared_ptr<const Graph>(std::move(g));
    };
    const auto branch = [&](const Weights& net, const std::string& name) {
        return graphOf(name, [&](GraphBuilder& sub, const std::string& prefix, const std::string& out) {
            buildChoice(sub, net, prefix, out);
        });
    };
    Weights clean = w;
    clean.chooseHidden = 0;
    clean.chooseConvs.clear();
    clean.grainy.reset();
    const Weights& other = w.other ? *w.other : clean;
    if (w.chooseBand == 0.0f) {
        const std::string grainy =
            scalar(b.add("Greater", {logit, b.constant("choose_threshold", {}, {0.0f})}), "choose_scalar");
        b.add("If", {grainy},
              {{"then_branch", branch(*w.grainy, "grainy")}, {"else_branch", branch(other, "clean")}});
        b.rename(output);
        return;
    }
    // The grainy network's share: 0 below the band, 1 above it. Which
    // networks run is read from the share itself, so that a share of 0 or 1
    // never meets a network that did not run.
    const std::string none = b.constant("choose_none", {}, {0.0f}), all = b.constant("choose_all", {}, {1.0f});
    const std::string share = scalar(
        b.add("Clip",
              {b.add("Add", {b.add("Mul", {logit, b.constant("choose_ramp", {}, {1.0f / (2.0f * w.chooseBand)})}),
                             b.constant("choose_half", {}, {0.5f})}),
               none, all}),
        "choose_share_scalar");
    const auto zeros = [&](const std::string& name) {
        return graphOf(name, [](GraphBuilder& sub, const std::string&, const std::string& out) {
            sub.add("ConstantOfShape", {sub.add("Shape", {"fine"})}); // float zeros
            sub.rename(out);
        });
    };
    const std::string ofGrainy =
        b.add("If", {b.add("Greater", {share, none})},
              {{"then_branch", branch(*w.grainy, "grainy")}, {"else_branch", zeros("grainy_none")}});
    const std::string ofOther =
        b.add("If", {b.add("Less", {share, all})},
              {{"then_branch", branch(other, "clean")}, {"else_branch", zeros("clean_none")}});
    b.add("Add", {b.add("Mul", {ofGrainy, share}), b.add("Mul", {ofOther, b.add("Sub", {all, share})})});
    b.rename(output);
}

} // namespace

Model build(const Weights& w)
{
    Model m;
    m.producer = "lumidor-deblur-model";
    m.producerVersion = "2";
    m.graph.name = "Deblur01";
    const std::vector<Dim> restoredDims{1, std::string("height"), std::string("width"), 3};
    m.graph.inputs = {{"coarse", FLOAT, {1, std::string(kHalfHeight), std::string(kHalfWidth), 6}},
                      {"fine", FLOAT, {1, std::string("height"), std::string("width"), 3}}};
    m.graph.outputs = {{"restored", FLOAT, restoredDims}, {"reads_coarse_restoration", FLOAT, {1}}};

    GraphBuilder b(m.graph);
    b.add("Identity", {b.constant("reads_coarse_restoration.value", {1}, {readsCoarseRestoration(w) ? 1.0f : 0.0f})});
    b.rename("reads_coarse_restoration");
    buildChoice(b, w, "", "restored");
    return m;
}

} // namespace DeblurModel
