/*
 * Turns a Model into protobuf bytes by building each nested message in a string of its own and
 * then appending it, length first, to its parent. encode starts the walk at the main graph;
 * graphBytes goes through nodes, initializers and value descriptions, and node comes back to
 * graphBytes when an attribute holds a subgraph. The wire-format helpers at the top do the actual
 * writing, and nothing is kept between calls. floatTensor and int64Tensor pack element values into
 * the raw form that the initializer writer copies out unchanged.
 */
#include "tools/onnxwriter/OnnxWriter.h"

#include <cstring>
#include <stdexcept>

namespace OnnxWriter {

namespace {

// Base-128 varint, low seven bits first, with the high bit set on each byte that has a successor:
// 300 becomes 0xAC 0x02. Zero still writes one byte.
void varint(std::string& out, uint64_t v)
{
    while (v >= 0x80) {
        out += static_cast<char>((v & 0x7F) | 0x80);
        v >>= 7;
    }
    out += static_cast<char>(v);
}

// The field number sits above three bits of wire type. Field 20 as a varint gives 160, which is
// itself a varint of two bytes.
void key(std::string& out, int field, int wire) { varint(out, static_cast<uint64_t>(field) << 3 | wire); }
void intField(std::string& out, int field, int64_t v)
{
    key(out, field, 0);
    // A negative value becomes a large unsigned one and takes ten bytes, as protobuf's int64
    // expects.
    varint(out, static_cast<uint64_t>(v));
}
void bytesField(std::string& out, int field, const std::string& bytes)
{
    key(out, field, 2);
    // The length goes before the bytes, so a nested message must be complete before it can be
    // added to its parent.
    varint(out, bytes.size());
    out += bytes;
}

void floatField(std::string& out, int field, float v)
{
    key(out, field, 5); // fixed 32 bits
    char bytes[4];
    std::memcpy(bytes, &v, 4);
    out.append(bytes, 4);
}

template <typename T>
std::string rawBytes(const std::vector<T>& values)
{
    std::string raw(values.size() * sizeof(T), '\0');
    // data() of an empty vector may be null, which memcpy does not allow even for zero bytes.
    if (!values.empty())
        std::memcpy(raw.data(), values.data(), raw.size());
    return raw;
}

void checkCount(const std::vector<int64_t>& dims, size_t count)
{
    // Starting at 1 makes empty dimensions a scalar with exactly one value; {2, 3} needs six, and
    // a zero extent needs none.
    int64_t n = 1;
    for (int64_t d : dims)
        n *= d;
    if (n != static_cast<int64_t>(count))
        throw std::invalid_argument("OnnxWriter: initializer values do not match its dimensions");
}

std::string valueInfo(const ValueInfo& v)
{
    std::string tensor;
    intField(tensor, 1, v.elemType);
    // Without a shape the field is left out, meaning unknown rank. An empty dims list with
    // hasShape still writes an empty shape, meaning rank 0.
    if (v.hasShape) {
        std::string shape;
        for (const Dim& d : v.dims) {
            std::string dim;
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

// Declared ahead because node and graphBytes call each other for subgraphs.
std::string graphBytes(const Graph& g);

std::string node(const Node& n)
{
    std::string out;
    // Empty names are written too: ONNX marks an omitted optional input that way, and skipping one
    // would shift the inputs after it.
    for (auto& i : n.inputs)
        bytesField(out, 1, i);
    for (auto& o : n.outputs)
        bytesField(out, 2, o);
    bytesField(out, 3, n.name);
    bytesField(out, 4, n.opType);
    for (const Attribute& a : n.attributes) {
        std::string attr;
        bytesField(attr, 1, a.name);
        // Field 20 names the kind of value and must agree with the field that carries it.
        if (auto* i = std::get_if<int64_t>(&a.value)) {
            intField(attr, 3, *i);
            intField(attr, 20, 2); // INT
        } else if (auto* is = std::get_if<std::vector<int64_t>>(&a.value)) {
            // One key per element. An empty list writes no element, and only the type below tells
            // the reader that it is a list.
            for (int64_t v : *is)
                intField(attr, 8, v);
            intField(attr, 20, 7); // INTS
        } else if (auto* f = std::get_if<float>(&a.value)) {
            floatField(attr, 2, *f);
            intField(attr, 20, 1); // FLOAT
        } else if (auto* fs = std::get_if<std::vector<float>>(&a.value)) {
            for (float v : *fs)
                floatField(attr, 7, v);
            intField(attr, 20, 6); // FLOATS
        } else if (auto* g = std::get_if<std::shared_ptr<const Graph>>(&a.value)) {
            if (!*g)
                throw std::invalid_argument("OnnxWriter: a graph attribute without a graph");
            bytesField(attr, 6, graphBytes(**g));
            intField(attr, 20, 5); // GRAPH
        } else {
            bytesField(attr, 4, std::get<std::string>(a.value));
            intField(attr, 20, 3); // STRING
        }
        bytesField(out, 5, attr);
    }
    return out;
}

std::string initializer(const Initializer& t)
{
    std::string out;
    for (int64_t d : t.dims)
        intField(out, 1, d);
    intField(out, 2, t.dataType);
    bytesField(out, 8, t.name);
    bytesField(out, 9, t.raw);
    return out;
}

std::string graphBytes(const Graph& g)
{
    std::string graph;
    for (auto& n : g.nodes)
        bytesField(graph, 1, node(n));
    bytesField(graph, 2, g.name);
    for (auto& t : g.initializers)
        bytesField(graph, 5, initializer(t));
    for (auto& v : g.inputs)
        bytesField(graph, 11, valueInfo(v));
    for (auto& v : g.outputs)
        bytesField(graph, 12, valueInfo(v));
    for (auto& v : g.valueInfo)
        bytesField(graph, 13, valueInfo(v));
    return graph;
}

} // namespace

std::string encode(const Model& m)
{
    const std::string graph = graphBytes(m.graph);
    std::string out;
    intField(out, 1, m.irVersion);
    bytesField(out, 2, m.producer);
    bytesField(out, 3, m.producerVersion);
    bytesField(out, 7, graph);
    std::string opset;
    // The operator set's domain is left out, which selects the default ONNX domain.
    intField(opset, 2, m.opset);
    bytesField(out, 8, opset);
    return out;
}

Initializer floatTensor(std::string name, std::vector<int64_t> dims, const std::vector<float>& values)
{
    // Checked before dims is moved into the result below.
    checkCount(dims, values.size());
    return {std::move(name), FLOAT, std::move(dims), rawBytes(values)};
}

Initializer int64Tensor(std::string name, std::vector<int64_t> dims, const std::vector<int64_t>& values)
{
    checkCount(dims, values.size());
    return {std::move(name), INT64, std::move(dims), rawBytes(values)};
}

} // namespace OnnxWriter
