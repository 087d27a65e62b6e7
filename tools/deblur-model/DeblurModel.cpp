#include "tools/deblur-model/DeblurModel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace DeblurModel {

using namespace OnnxWriter;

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

namespace {

class GraphBuilder {
public:
    explicit GraphBuilder(Graph& g) : g_(g) {}

    std::string add(const std::string& op, std::vector<std::string> inputs, std::vector<Attribute> attrs = {})
    {
        const std::string out = "/" + op + "_" + std::to_string(counter_++);
        g_.nodes.push_back({std::move(inputs), {out}, out, op, std::move(attrs)});
        return out;
    }
    void rename(const std::string& output) { g_.nodes.back().outputs = {output}; }
    std::string constant(const std::string& name, std::vector<int64_t> dims, const std::vector<float>& v)
    {
        g_.initializers.push_back(floatTensor(name, std::move(dims), v));
        return name;
    }
    std::string constant64(const std::string& name, std::vector<int64_t> dims, const std::vector<int64_t>& v)
    {
        g_.initializers.push_back(int64Tensor(name, std::move(dims), v));
        return name;
    }

private:
    Graph& g_;
    int counter_ = 0;
};

} // namespace

Model build(const Options& o)
{
    if (o.iterations < 0 || o.iterations > 64)
        throw std::invalid_argument("DeblurModel: iterations must lie in 0..64");
    const std::vector<float> taps = gaussianTaps(o.psfSigma);
    const int64_t n = static_cast<int64_t>(taps.size());
    const int64_t r = n / 2;

    Model m;
    m.producer = "lumidor-deblur-model";
    m.producerVersion = "1";
    m.graph.name = "Deblur01";
    m.graph.inputs = {{"coarse", FLOAT, {1, std::string("half_height"), std::string("half_width"), 6}},
                      {"fine", FLOAT, {1, std::string("height"), std::string("width"), 3}}};
    m.graph.outputs = {{"restored", FLOAT, {1, std::string("height"), std::string("width"), 3}}};

    GraphBuilder b(m.graph);
    // Depthwise separable Gaussian, one filter per colour channel.
    std::vector<float> rowK, colK;
    for (int c = 0; c < 3; ++c)
        for (float t : taps) {
            rowK.push_back(t);
            colK.push_back(t);
        }
    const std::string kRow = b.constant("psf_row", {3, 1, 1, n}, rowK);
    const std::string kCol = b.constant("psf_col", {3, 1, n, 1}, colK);
    const std::string pads = b.constant64("psf_pads", {8}, {0, 0, r, r, 0, 0, r, r});
    const std::string stepC = b.constant("step", {}, {o.step});
    const std::string carryC = b.constant("carry", {}, {o.carry});
    const std::string lo = b.constant("clip_lo", {}, {0.0f});
    const std::string hi = b.constant("clip_hi", {}, {1.0f});
    const std::string scales = b.constant("up_scales", {4}, {1.0f, 1.0f, 2.0f, 2.0f});
    const std::string chanAxis = b.constant64("chan_axis", {1}, {1});

    const Attribute toNchw{"perm", std::vector<int64_t>{0, 3, 1, 2}};
    const Attribute depthwise{"group", int64_t{3}};

    // Work in NCHW, as the convolutions want it.
    const std::string y = b.add("Transpose", {"fine"}, {toNchw});
    const std::string coarse = b.add("Transpose", {"coarse"}, {toNchw});

    // Blur of the estimate with mirrored borders, so tile edges do not ring.
    auto blur = [&](const std::string& x) {
        const std::string padded = b.add("Pad", {x, pads}, {{"mode", std::string("reflect")}});
        const std::string rows = b.add("Conv", {padded, kRow}, {depthwise});
        return b.add("Conv", {rows, kCol}, {depthwise});
    };

    std::string x = y;
    for (int k = 0; k < o.iterations; ++k) {
        const std::string residual = b.add("Sub", {y, blur(x)});
        x = b.add("Add", {x, b.add("Mul", {residual, stepC})});
    }

    // Restoration detail of the coarse level, brought to the fine size.
    const std::string image =
        b.add("Slice", {coarse, b.constant64("image_from", {1}, {0}), b.constant64("image_to", {1}, {3}), chanAxis});
    const std::string restoredC =
        b.add("Slice", {coarse, b.constant64("result_from", {1}, {3}), b.constant64("result_to", {1}, {6}), chanAxis});
    const std::string detail = b.add("Sub", {restoredC, image});
    const std::string up = b.add("Resize", {detail, "", scales}, {{"mode", std::string("linear")}});
    x = b.add("Add", {x, b.add("Mul", {up, carryC})});

    const std::string clipped = b.add("Clip", {x, lo, hi});
    b.add("Transpose", {clipped}, {{"perm", std::vector<int64_t>{0, 2, 3, 1}}});
    b.rename("restored");
    return m;
}

} // namespace DeblurModel
