/*
 * Maps a byte range of a regular file read-only and exposes just the requested bytes. The path
 * overload opens a descriptor and hands it to the descriptor overload, which checks, maps and only
 * then replaces the object's state. unmap clears that state, also from the destructor, and an fd_
 * of -1 marks an object without a mapping.
 */
#include "nn/FileMapping.h"

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrin::NN {

size_t FileMapping::page_size()
{
    static std::once_flag once;
    static size_t size = 0;
    std::call_once(once, [] { size = static_cast<size_t>(sysconf(_SC_PAGESIZE)); });
    return size;
}

FileMapping::FileMapping(const char* path, uint64_t offset, size_t length)
{
    std::error_code ec;
    map(path, offset, length, ec);
    if (ec)
        throw std::system_error(ec);
}

FileMapping::~FileMapping() { unmap(); }

void FileMapping::map(const char* path, uint64_t offset, size_t length, std::error_code& ec)
{
    ec.clear();
    if (!path || !*path) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    // Not blocking: opening a FIFO for reading would wait for a writer for
    // ever. Only a regular file is mapped (below).
    int fd = ::open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        ec = std::error_code(errno, std::system_category());
        return;
    }
    map(fd, offset, length, ec);
    if (ec) {
        ::close(fd);
        return;
    }
    // Claimed last, because the descriptor overload has just set it to false.
    ownsFd_ = true;
}

void FileMapping::map(int fd, uint64_t offset, size_t length, std::error_code& ec)
{
    ec.clear();
    if (fd == -1) {
        ec = std::make_error_code(std::errc::bad_file_descriptor);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ec = std::error_code(errno, std::system_category());
        return;
    }
    if (!S_ISREG(st.st_mode)) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    const uint64_t fileSize = static_cast<uint64_t>(st.st_size);
    // Comparing with the remainder avoids offset + length, which could wrap around and pass.
    if (offset > fileSize || length > fileSize - offset) {
        ec = std::make_error_code(std::errc::invalid_argument);
        return;
    }
    if (length == 0)
        length = static_cast<size_t>(fileSize - offset);

    // mmap needs a page-aligned offset: with 4096-byte pages, offset 5000 and length 100 map 1004
    // bytes from 4096, and data_ points 904 bytes in.
    const uint64_t aligned = offset / page_size() * page_size();
    const size_t mapped = static_cast<size_t>(offset - aligned) + length;
    void* p = ::mmap(nullptr, mapped, PROT_READ, MAP_SHARED, fd, static_cast<off_t>(aligned));
    if (p == MAP_FAILED) {
        ec = std::error_code(errno, std::system_category());
        return;
    }
    // Released only now, so that a failure above leaves the earlier mapping in place.
    unmap();
    fd_ = fd;
    ownsFd_ = false;
    data_ = static_cast<const char*>(p) + (offset - aligned);
    length_ = length;
    mappedLength_ = mapped;
}

void FileMapping::unmap() noexcept
{
    if (fd_ == -1)
        return;
    // The difference of the lengths is the lead-in before data_, so this gives back the address
    // that mmap returned.
    if (data_)
        ::munmap(const_cast<char*>(data_ - (mappedLength_ - length_)), mappedLength_);
    if (ownsFd_)
        ::close(fd_);
    data_ = nullptr;
    length_ = mappedLength_ = 0;
    fd_ = -1;
    ownsFd_ = false;
}

} // namespace Veltrin::NN
