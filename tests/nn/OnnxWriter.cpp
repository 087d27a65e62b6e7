/*
 * Turns a Model into the protobuf bytes of an ONNX file, without a protobuf library, and builds a
 * few small models to feed it. The helpers append to a string: varint is the base, key and the two
 * field writers sit on it, and the message writers use those. Since a nested message is prefixed
 * with its length, each one is finished in its own string before it is added to its parent. The
 * field numbers are those of the ONNX schema and must not be changed.
 */
#include "nn/OnnxWriter.h"

#include <cstring>

namespace OnnxWriter {

namespace {

// Writes seven bits at a time, lowest first, with the high bit set on each byte but the last. 300
// becomes AC 02; 0 still takes one byte.
void varint(std::string& out, uint64_t v)
{
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// The low three bits hold the wire type: field 8 with type 2 gives 42 hex. From field 16 on the
// key takes two bytes, so it must go through varint too.
void key(std::string& out, int field, int wire) { varint(out, static_cast<uint64_t>(field) << 3 | wire); }
// A negative value becomes a large unsigned one and takes ten bytes, as protobuf expects for
// int64.
void intField(std::string& out, int field, int64_t v) { key(out, field, 0); varint(out, static_cast<uint64_t>(v)); }
void bytesField(std::string& out, int field, const std::string& bytes)
{
    key(out, field, 2);
    varint(out, bytes.size());
    out += bytes;
}

std::string valueInfo(const ValueInfo& v)
{
    std::string tensor;
    intField(tensor, 1, v.elemType);
    // Leaving the field out means the rank is unknown. An empty shape message is something else: a
    // scalar.
    if (v.hasShape) {
        std::string shape;
        for (const Dim& d : v.dims) {
            std::string dim;
            // A number is written as a fixed size, a string as the name of a symbolic one.
            if (auto* n = std::get_if<int64_t>(&d))
                intField(dim, 1, *n);
            else
                bytesField(dim, 2, std::get<std::string>(d));
            bytesField(shape, 1, dim);
        }
        bytesField(tensor, 2, shape);
    }
    std::string type;
    bytesField(type, 1, tensor);
    std::string out;
    bytesField(out, 1, v.name);
    bytesField(out, 2, type);
    return out;
}

std::string node(const Node& n)
{
    std::string out;
    for (auto& i : n.inputs) bytesField(out, 1, i);
    for (auto& o : n.outputs) bytesField(out, 2, o);
    bytesField(out, 3, n.name);
    bytesField(out, 4, n.opType);
    for (const Attribute& a : n.attributes) {
        std::string attr;
        bytesField(attr, 1, a.name);
        if (auto* i = std::get_if<int64_t>(&a.value)) {
            intField(attr, 3, *i);
            intField(attr, 20, 2); // INT
        } else {
            // One key for each number, in order. An empty list writes none and is known by its
            // type tag alone. std::get throws if the attribute holds another kind of value.
            for (int64_t v : std::get<std::vector<int64_t>>(a.value))
                intField(attr, 8, v);
            intField(attr, 20, 7); // INTS
        }
        bytesField(out, 5, attr);
    }
    return out;
}

std::string initializer(const Initializer& t)
{
    std::string out;
    for (int64_t d : t.dims) intField(out, 1, d);
    intField(out, 2, t.dataType);
    bytesField(out, 8, t.name);
    // Copied as it is: the bytes must already be little-endian and match dims and dataType, which
    // is not checked here.
    bytesField(out, 9, t.raw);
    return out;
}

} // namespace

std::string encode(const Model& m)
{
    std::string graph;
    // Nodes keep their order in the vector, and ONNX wants producers before consumers.
    for (auto& n : m.graph.nodes) bytesField(graph, 1, node(n));
    bytesField(graph, 2, m.graph.name);
    for (auto& t : m.graph.initializers) bytesField(graph, 5, initializer(t));
    for (auto& v : m.graph.inputs) bytesField(graph, 11, valueInfo(v));
    for (auto& v : m.graph.outputs) bytesField(graph, 12, valueInfo(v));

    std::string out;
    intField(out, 1, m.irVersion);
    bytesField(out, 2, m.producer);
    bytesField(out, 3, m.producerVersion);
    bytesField(out, 7, graph);
    std::string opset;
    // The domain field is left out, which stands for the default ONNX operator set.
    intField(opset, 2, m.opset);
    bytesField(out, 8, opset);
    return out;
}

Model selfTest()
{
    Model m;
    m.graph.nodes = {{{"a", "b"}, {"c"}, "/MatMul", "MatMul", {}}};
    m.graph.inputs = {{"a", FLOAT, {1, 1, 1, 3}}, {"b", FLOAT, {3}}};
    m.graph.outputs = {{"c", FLOAT, {1, 1, 1}}};
    return m;
}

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

// The false flag makes valueInfo leave out the shape of y, so a reader learns its rank from the
// result.
Model rank6Output()
{
    Model m;
    m.graph.nodes = {{{"x", "shape"}, {"y"}, "/Reshape", "Reshape", {}}};
    m.graph.inputs = {{"x", FLOAT, {2}}, {"shape", INT64, {std::string("rank")}}};
    m.graph.outputs = {{"y", FLOAT, {}, false}};
    return m;
}

} // namespace OnnxWriter
