/*
 * Holds the shapes, type facts and buffer ownership that the conversion code builds on. A Tensor's
 * buffer is in one of three states: allocated here, taken over with a free call, or viewed. The
 * move operations pass that state on and empty the source, and release() acts on it once.
 */
#include "nn/Tensor.h"
#include "nn/TensorConvert.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace Veltrin::NN {

namespace {
struct TypeRow {
    std::string_view name;
    size_t size;
};
// The DataType value is the index, so the rows must keep the order of the enum: Float16 is 11 and
// finds row 11.
constexpr TypeRow typeTable[] = {
    {"Error", 0}, {"Int8", 1},   {"UInt8", 1},   {"Int16", 2},   {"UInt16", 2},  {"Int32", 4},    {"UInt32", 4},
    {"Int64", 8}, {"UInt64", 8}, {"Float32", 4}, {"Float64", 8}, {"Float16", 2}, {"BFloat16", 2},
};
constexpr uint32_t typeCount = sizeof(typeTable) / sizeof(typeTable[0]);
} // namespace

size_t element_size(DataType type)
{
    auto id = static_cast<uint32_t>(type);
    return id < typeCount ? typeTable[id].size : 0;
}

std::string_view type_name(DataType type)
{
    auto id = static_cast<uint32_t>(type);
    return id < typeCount ? typeTable[id].name : std::string_view{};
}

DataShape::DataShape(std::initializer_list<int32_t> extents)
{
    if (extents.size() > static_cast<size_t>(MaxDims))
        throw std::runtime_error("DataShape: too many dimensions");
    for (int32_t e : extents)
        dims[ndims++] = e;
}

int64_t DataShape::elements() const
{
    int64_t n = 1;
    for (int i = 0; i < ndims; ++i) {
        // One empty extent empties the whole shape: [2, 0, 3] has 0 elements, and two negative
        // extents cannot multiply to a positive count.
        if (dims[i] <= 0)
            return 0;
        n *= dims[i];
    }
    return n;
}

bool DataShape::operator==(const DataShape& other) const
{
    if (ndims != other.ndims)
        return false;
    for (int i = 0; i < ndims; ++i)
        if (dims[i] != other.dims[i])
            return false;
    return true;
}

size_t TensorInfo::size_bytes() const { return static_cast<size_t>(shape.elements()) * element_size(type); }

Tensor::Tensor(const TensorInfo& info) : TensorInfo(info), buffer_(new char[info.size_bytes()]), owns_(true) {}

// The const is cast away only to store the pointer; read_only_ makes data_rw() throw.
Tensor::Tensor(const TensorInfo& info, const void* data)
    : TensorInfo(info), buffer_(const_cast<void*>(data)), read_only_(true)
{}

Tensor::Tensor(const TensorInfo& info, void* data, std::function<void()> free)
    : TensorInfo(info), buffer_(data), free_(std::move(free)), owns_(true)
{}

Tensor::Tensor(const Tensor& source, DataType target) : TensorInfo(target, source.shape)
{
    // The pointer is shared and owns_ stays false, so the source's buffer must outlive this
    // tensor.
    if (target == source.type) {
        buffer_ = source.buffer_;
        read_only_ = source.read_only_;
        return;
    }
    buffer_ = new char[size_bytes()];
    owns_ = true;
    // A destructor does not run for an object whose constructor threw, so the new buffer has to be
    // freed here.
    try {
        convert_n_to(source, buffer_, *this);
    } catch (...) {
        release();
        throw;
    }
}

Tensor::Tensor(Tensor&& other) noexcept
    : TensorInfo(other), buffer_(std::exchange(other.buffer_, nullptr)), free_(std::exchange(other.free_, {})),
      owns_(std::exchange(other.owns_, false)), read_only_(std::exchange(other.read_only_, false))
{
    // The emptied source becomes type Error with no extents, so its size_bytes() is 0 and agrees
    // with its null buffer.
    static_cast<TensorInfo&>(other) = TensorInfo();
}

Tensor& Tensor::operator=(Tensor&& other) noexcept
{
    // Moving a tensor onto itself would otherwise free the buffer it is about to take.
    if (this != &other) {
        release();
        static_cast<TensorInfo&>(*this) = other;
        buffer_ = std::exchange(other.buffer_, nullptr);
        free_ = std::exchange(other.free_, {});
        owns_ = std::exchange(other.owns_, false);
        read_only_ = std::exchange(other.read_only_, false);
        static_cast<TensorInfo&>(other) = TensorInfo();
    }
    return *this;
}

Tensor::~Tensor() { release(); }

void Tensor::release() noexcept
{
    // A taken-over buffer goes back through its own call, never through delete[]. The exchange
    // empties free_ first, so a second release() cannot run it again.
    if (free_)
        std::exchange(free_, {})();
    else if (owns_ && buffer_)
        delete[] static_cast<char*>(buffer_);
    buffer_ = nullptr;
    owns_ = false;
}

void* Tensor::data_rw()
{
    if (read_only_)
        throw std::runtime_error("data_rw() called for read-only Tensor");
    return buffer_;
}

NamesList::NamesList(std::initializer_list<const char*> list)
{
    count = 0;
    if (list.size() > static_cast<size_t>(MaxEndpoints))
        throw std::runtime_error("NamesList: too many elements");
    for (const char* n : list)
        names[count++] = n;
}

std::string to_string(const DataShape& shape)
{
    std::string out = "[";
    for (int i = 0; i < shape.ndims; ++i) {
        if (i)
            out += ", ";
        out += fmt::format("{}", shape.dims[i]);
    }
    out += ']';
    return out;
}

std::string to_string(const TensorInfo& info)
{
    return fmt::format("{:s} {:s}", type_name(info.type), to_string(info.shape));
}

} // namespace Veltrin::NN
