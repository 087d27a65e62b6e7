/*
 * Builds small ONNX models in memory, each chosen for one trait of the runtime: broadcasting,
 * symbolic sizes, element types, input count, rank, heavy work or nested graphs. The functions
 * share no state and return a fresh Model by value. Edges are tied together by name alone, so a
 * renamed tensor must change in nodes, inputs, outputs and initializers alike.
 */
#include "nn/OnnxFixtures.h"

namespace OnnxWriter {

Model selfTest()
{
    Model m;
    // With a one-dimensional right operand MatMul drops the last axis, so [1,1,1,3] by [3] gives
    // [1,1,1].
    m.graph.nodes = {{{"a", "b"}, {"c"}, "/MatMul", "MatMul", {}}};
    m.graph.inputs = {{"a", FLOAT, {1, 1, 1, 3}}, {"b", FLOAT, {3}}};
    m.graph.outputs = {{"c", FLOAT, {1, 1, 1}}};
    return m;
}

// ReduceMax without axes reduces over every dimension and keeps them as ones, so the peak
// broadcasts over the fine image. The symbolic sizes carry different names, so the model itself
// does not tie half_height to height.
Model deblurLike()
{
    Model m;
    m.graph.nodes = {
        {{"coarse"}, {"peak"}, "/ReduceMax", "ReduceMax", {}},
        {{"fine", "peak"}, {"restored"}, "/Add", "Add", {}},
    };
    m.graph.inputs = {{"coarse", FLOAT, {1, std::string("half_height"), std::string("half_width"), 6}},
                      {"fine", FLOAT, {1, std::string("height"), std::string("width"), 3}}};
    m.graph.outputs = {{"restored", FLOAT, {1, std::string("height"), std::string("width"), 3}}};
    return m;
}

Model cast(int from, int to)
{
    Model m;
    m.graph.nodes = {{{"x"}, {"y"}, "/Cast", "Cast", {{"to", int64_t{to}}}}};
    m.graph.inputs = {{"x", from, {std::string("n")}}};
    m.graph.outputs = {{"y", to, {std::string("n")}}};
    return m;
}

Model fiveInputs()
{
    Model m;
    m.graph.nodes = {{{"a", "b", "c", "d", "e"}, {"y"}, "/Sum", "Sum", {}}};
    for (const char* n : {"a", "b", "c", "d", "e"})
        m.graph.inputs.push_back({n, FLOAT, {2}});
    m.graph.outputs = {{"y", FLOAT, {2}}};
    return m;
}

Model rank6Input()
{
    Model m;
    m.graph.nodes = {{{"x"}, {"y"}, "/Identity", "Identity", {}}};
    m.graph.inputs = {{"x", FLOAT, {1, 1, 1, 1, 1, 2}}};
    m.graph.outputs = {{"y", FLOAT, {1, 1, 1, 1, 1, 2}}};
    return m;
}

// The rank of y is the length of the shape input, known only at run time: six values whose product
// is 2, such as 1,1,1,1,1,2, give rank 6.
Model rank6Output()
{
    Model m;
    m.graph.nodes = {{{"x", "shape"}, {"y"}, "/Reshape", "Reshape", {}}};
    m.graph.inputs = {{"x", FLOAT, {2}}, {"shape", INT64, {std::string("rank")}}};
    m.graph.outputs = {{"y", FLOAT, {}, false}};
    return m;
}

Model wideConvolutions(int channels)
{
    Model m;
    // One pixel of padding on each side keeps height and width unchanged under a 3 x 3 kernel.
    const std::vector<int64_t> pads{1, 1, 1, 1};
    // Both weights hold channels * 9 values of 1/9, so each kernel is a mean. Away from the
    // borders a constant input of 1 gives 1 in each wide channel, and their sum makes y equal to
    // channels.
    m.graph.initializers = {floatTensor("w1", {channels, 1, 3, 3}, std::vector<float>(channels * 9, 1.0f / 9)),
                            floatTensor("w2", {1, channels, 3, 3}, std::vector<float>(channels * 9, 1.0f / 9))};
    m.graph.nodes = {{{"x", "w1"}, {"wide"}, "/Conv1", "Conv", {{"pads", pads}}},
                     {{"wide", "w2"}, {"y"}, "/Conv2", "Conv", {{"pads", pads}}}};
    m.graph.inputs = {{"x", FLOAT, {1, 1, std::string("h"), std::string("w")}}};
    m.graph.outputs = {{"y", FLOAT, {1, 1, std::string("h"), std::string("w")}}};
    return m;
}

Model chosenBySign()
{
    // Each branch holds its own constant and reads x from the enclosing graph.
    const auto branch = [](const char* op, float by, const char* out) {
        auto g = std::make_shared<Graph>();
        g->name = std::string(op) + "_branch";
        // The constant's name is derived from the output name, so the two branches do not clash.
        g->initializers = {floatTensor(std::string(out) + "_by", {1}, {by})};
        g->nodes = {{{"x", std::string(out) + "_by"}, {out}, std::string("/") + out, op, {}}};
        g->outputs = {{out, FLOAT, {std::string("n")}}};
        return std::shared_ptr<const Graph>(std::move(g));
    };
    Model m;
    // Empty dims make a scalar. Together with keepdims 0 the comparison yields the single boolean
    // that If needs. For x = [1, 2] the sum 3 gives [2, 4]; for [-1, -2] it gives [9, 8]; a sum of
    // 0 takes the else branch.
    m.graph.initializers = {floatTensor("zero", {}, {0.0f})};
    m.graph.nodes = {
        {{"x"}, {"sum"}, "/ReduceSum", "ReduceSum", {{"keepdims", int64_t{0}}}},
        {{"sum", "zero"}, {"positive"}, "/Greater", "Greater", {}},
        {{"positive"},
         {"y"},
         "/If",
         "If",
         {{"then_branch", branch("Mul", 2.0f, "doubled")}, {"else_branch", branch("Add", 10.0f, "moved")}}}};
    m.graph.inputs = {{"x", FLOAT, {std::string("n")}}};
    m.graph.outputs = {{"y", FLOAT, {std::string("n")}}};
    return m;
}

} // namespace OnnxWriter
