#pragma once
// A small ONNX model encoder: writes the protobuf wire format of the
// ModelProto fields that the project's generated models and the runtime's
// test fixtures need (nodes with integer, float, text and graph attributes,
// raw initializers, typed inputs and outputs, declared shapes of inner
// tensors).

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace OnnxWriter {

// ONNX TensorProto.DataType values.
enum ElemType : int {
    FLOAT = 1,
    UINT8 = 2,
    INT8 = 3,
    UINT16 = 4,
    INT16 = 5,
    INT32 = 6,
    INT64 = 7,
    STRING = 8,
    BOOL = 9,
    FLOAT16 = 10,
    DOUBLE = 11,
    UINT32 = 12,
    UINT64 = 13,
    BFLOAT16 = 16,
};

using Dim = std::variant<int64_t, std::string>; // fixed extent or symbolic name

struct ValueInfo {
    std::string name;
    int elemType = FLOAT;
    std::vector<Dim> dims;
    bool hasShape = true;
};

struct Graph;

struct Attribute {
    std::string name;
    // A graph: a subgraph such as an If node's branches, which may read the
    // enclosing graph's tensors by name.
    std::variant<int64_t, std::vector<int64_t>, float, std::vector<float>, std::string, std::shared_ptr<const Graph>>
        value;
};

struct Node {
    std::vector<std::string> inputs, outputs;
    std::string name, opType;
    std::vector<Attribute> attributes;
};

struct Initializer {
    std::string name;
    int dataType = INT64;
    std::vector<int64_t> dims;
    std::string raw; // little-endian element bytes
};

struct Graph {
    std::string name = "main_graph";
    std::vector<Node> nodes;
    std::vector<Initializer> initializers;
    std::vector<ValueInfo> inputs, outputs;
    std::vector<ValueInfo> valueInfo; // declared types and shapes of tensors inside the graph
};

struct Model {
    int64_t irVersion = 9;
    std::string producer = "pytorch", producerVersion = "2.5.0";
    int64_t opset = 19;
    Graph graph;
};

std::string encode(const Model& model);

// Initializers from element values (stored little-endian, as x86-64 is).
Initializer floatTensor(std::string name, std::vector<int64_t> dims, const std::vector<float>& values);
Initializer int64Tensor(std::string name, std::vector<int64_t> dims, const std::vector<int64_t>& values);

} // namespace OnnxWriter
