#pragma once
// Read-only memory mapping of a file or a byte range of it.

#include <cstddef>
#include <cstdint>
#include <system_error>

namespace Veltrin::NN {

class FileMapping {
public:
    FileMapping() = default;
    // Maps [offset, offset + length) of the file (length 0: to the end);
    // throws std::system_error on failure, leaving nothing open or mapped.
    explicit FileMapping(const char* path, uint64_t offset = 0, size_t length = 0);
    ~FileMapping();
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;

    // Map a path (the object then owns the descriptor) or a caller's
    // descriptor (not closed by the object). On failure the object keeps
    // its earlier mapping and ec tells why.
    void map(const char* path, uint64_t offset, size_t length, std::error_code& ec);
    void map(int fd, uint64_t offset, size_t length, std::error_code& ec);
    void unmap() noexcept;

    const char* data() const { return data_; }
    size_t length() const { return length_; }
    size_t mapped_length() const { return mappedLength_; }
    int descriptor() const { return fd_; }

    static size_t page_size();

private:
    const char* data_ = nullptr;
    size_t length_ = 0;
    size_t mappedLength_ = 0;
    int fd_ = -1;
    bool ownsFd_ = false;
};

} // namespace Veltrin::NN
