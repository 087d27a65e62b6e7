#pragma once
// Typed, shaped blocks of elements exchanged with neural models.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Veltrin::NN {

enum class DataType : uint32_t {
    Error = 0,
    Int8 = 1,
    UInt8 = 2,
    Int16 = 3,
    UInt16 = 4,
    Int32 = 5,
    UInt32 = 6,
    Int64 = 7,
    UInt64 = 8,
    Float32 = 9,
    Float64 = 10,
    Float16 = 11,
    BFloat16 = 12,
};

constexpr int MaxDims = 5;
constexpr int MaxEndpoints = 4;

// Bytes per element; 0 for Error and unknown ids.
size_t element_size(DataType type);
// "Float32" and so on; empty above BFloat16.
std::string_view type_name(DataType type);

struct DataShape {
    int32_t ndims = 0;
    int64_t dims[MaxDims] = {};

    DataShape() = default;
    DataShape(std::initializer_list<int32_t> extents);

    // Product of the used extents: 1 for a scalar, 0 when any extent is <= 0.
    int64_t elements() const;
    bool operator==(const DataShape& other) const;
};

struct TensorInfo {
    DataType type = DataType::Error;
    DataShape shape;

    TensorInfo() = default;
    TensorInfo(DataType t, DataShape s) : type(t), shape(s) {}

    size_t size_bytes() const;
};

// A tensor owns its buffer (allocating construction, or one taken over with
// the call that frees it) or views a caller's read-only buffer. It is moved,
// never copied.
class Tensor : public TensorInfo {
public:
    Tensor() = default;
    // Allocates size_bytes() uninitialised bytes.
    explicit Tensor(const TensorInfo& info);
    // Read-only view of caller memory, which must outlive the tensor.
    Tensor(const TensorInfo& info, const void* data);
    // Owns data, which free() releases when the tensor goes: a runtime's
    // result kept where the runtime put it, without a copy.
    Tensor(const TensorInfo& info, void* data, std::function<void()> free);
    // Converting construction; the same type gives a view of the source.
    Tensor(const Tensor& source, DataType target);
    Tensor(Tensor&& other) noexcept;
    Tensor& operator=(Tensor&& other) noexcept;
    Tensor(const Tensor&) = delete;
    Tensor& operator=(const Tensor&) = delete;
    ~Tensor();

    const void* data() const { return buffer_; }
    void* data_rw();
    bool owns() const { return owns_; }
    bool read_only() const { return read_only_; }

private:
    void release() noexcept;

    void* buffer_ = nullptr;
    std::function<void()> free_; // set for a taken-over buffer
    bool owns_ = false;
    bool read_only_ = false;
};

// Endpoint names of a model; the texts are not owned.
struct NamesList {
    const char* names[MaxEndpoints] = {};
    int32_t count = 0;

    NamesList() = default;
    NamesList(std::initializer_list<const char*> list);
};

std::string to_string(const DataShape& shape);
std::string to_string(const TensorInfo& info);

} // namespace Veltrin::NN
