// Read-only file mapping and the model-file reader built on it.

#include "nn/FileMapping.h"
#include "nn/ModelFiles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <string>

using namespace Veltrin::NN;

namespace {

// Each test gets its own folder, removed with its files when the fixture is destroyed.
class FileMappingTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    std::string write(const char* name, const std::string& bytes)
    {
        std::string path = dir.filePath(name).toStdString();
        // The temporary stream is closed at the end of this statement, so the bytes are in the
        // file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The i / 251 term breaks the period of 256 that i * 7 alone would have: byte 0 is 0 while
    // byte 256 is 1. Data read from a wrong page therefore compares unequal.
    static std::string pattern(size_t n)
    {
        std::string s(n, '\0');
        for (size_t i = 0; i < n; ++i)
            s[i] = static_cast<char>(i * 7 + i / 251);
        return s;
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(FileMappingTest, ErrorTable)
{
    const std::string small = write("small.bin", "0123456789");
    const std::string empty = write("empty.bin", "");
    struct Case {
        const char* label;
        std::string path;
        uint64_t offset;
        size_t length;
        std::error_code expected;
    };
    // The small file has 10 bytes: 4 + 7 = 11 passes its end, and so does offset 11. A length of 0
    // asks for the rest of the file.
    const Case cases[] = {
        {"empty path", "", 0, 0, std::make_error_code(std::errc::invalid_argument)},
        {"missing file", dir.filePath("none").toStdString(), 0, 0, std::error_code(ENOENT, std::system_category())},
        {"one byte beyond the end", small, 4, 7, std::make_error_code(std::errc::invalid_argument)},
        {"offset beyond the end", small, 11, 0, std::make_error_code(std::errc::invalid_argument)},
        {"empty file", empty, 0, 0, std::error_code(EINVAL, std::system_category())},
        // Only regular files are mapped (a FIFO is opened without waiting).
        {"folder", dir.path().toStdString(), 0, 0, std::make_error_code(std::errc::invalid_argument)},
    };
    for (const Case& c : cases) {
        FileMapping m;
        std::error_code ec;
        m.map(c.path.c_str(), c.offset, c.length, ec);
        // Error codes are equal only if the category matches as well as the number, so the table
        // separates the mapping's own checks (generic) from operating system errors (system).
        EXPECT_EQ(ec, c.expected) << c.label;
        EXPECT_EQ(m.data(), nullptr) << c.label;
        EXPECT_EQ(m.descriptor(), -1) << c.label;
        // The constructor has no error argument and reports the same failures by throwing.
        EXPECT_THROW(FileMapping(c.path.c_str(), c.offset, c.length), std::system_error) << c.label;
    }
    FileMapping m;
    std::error_code ec;
    m.map(-1, 0, 0, ec);
    EXPECT_EQ(ec, std::make_error_code(std::errc::bad_file_descriptor));
    // The cast picks the overload that takes a path.
    m.map(static_cast<const char*>(nullptr), 0, 0, ec);
    EXPECT_EQ(ec, std::make_error_code(std::errc::invalid_argument));

    // Ending exactly at the end of the file succeeds.
    FileMapping exact(small.c_str(), 4, 6);
    EXPECT_EQ(std::string(exact.data(), exact.length()), "456789");
}

TEST_F(FileMappingTest, UnalignedOffsetsAndRemapping)
{
    const size_t page = FileMapping::page_size();
    const std::string bytes = pattern(3 * page + 100);
    const std::string path = write("big.bin", bytes);

    // The system maps from page boundaries, so the mapping starts at the page and data() points 17
    // bytes into it. With pages of 4096 bytes the file has 12388, length() is 8275 and
    // mapped_length() 8292.
    FileMapping m(path.c_str(), page + 17, 0);
    EXPECT_EQ(m.length(), bytes.size() - page - 17);
    EXPECT_EQ(m.mapped_length(), m.length() + 17);
    EXPECT_EQ(std::string(m.data(), m.length()), bytes.substr(page + 17));

    // A failed remap keeps the old mapping; a successful one drops it and
    // closes the descriptor it had opened.
    const int oldFd = m.descriptor();
    std::error_code ec;
    m.map(dir.filePath("none").toStdString().c_str(), 0, 0, ec);
    EXPECT_TRUE(ec);
    EXPECT_EQ(m.descriptor(), oldFd);
    EXPECT_EQ(std::string(m.data(), 5), bytes.substr(page + 17, 5));

    m.map(path.c_str(), 3, 10, ec);
    ASSERT_FALSE(ec);
    EXPECT_EQ(std::string(m.data(), m.length()), bytes.substr(3, 10));
    // fcntl fails on a closed descriptor. Opening another file before this check could reuse the
    // number and hide the close.
    EXPECT_EQ(::fcntl(oldFd, F_GETFD), -1);

    // A caller's descriptor is not closed by the mapping.
    int fd = ::open(path.c_str(), O_RDONLY);
    {
        FileMapping byFd;
        byFd.map(fd, 0, 0, ec);
        ASSERT_FALSE(ec);
        EXPECT_EQ(byFd.length(), bytes.size());
    }
    EXPECT_NE(::fcntl(fd, F_GETFD), -1);
    ::close(fd);

    // The second call finds nothing mapped and must do no harm.
    m.unmap();
    m.unmap();
    EXPECT_EQ(m.data(), nullptr);
    EXPECT_EQ(m.length(), 0u);
}

TEST_F(FileMappingTest, ModelFileReader)
{
    // Longer than one page of 4096 bytes, so the content check can cross a page boundary.
    const std::string bytes = pattern(5000);
    auto read = map_model_file(write("model.ox", bytes));
    ASSERT_TRUE(read);
    EXPECT_EQ(std::string(read->begin(), read->end()), bytes);
    // An empty file counts as no model, just like a missing one or an empty path.
    EXPECT_FALSE(map_model_file(write("empty.ox", "")));
    EXPECT_FALSE(map_model_file(dir.filePath("missing.ox").toStdString()));
    EXPECT_FALSE(map_model_file(""));
}
