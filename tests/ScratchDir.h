#pragma once
// A folder of a test's own under the system's temporary folder, named by the
// prefix, the process and the running test (so that tests run side by side
// never share one), made at construction and removed with all it holds at
// destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix)
    {
        std::string name = prefix + "-" + std::to_string(::getpid());
        if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info()) {
            std::string test = info->name();
            // A parameterised test's name holds a '/', which would make a
            // parent folder that the removal leaves behind.
            std::replace(test.begin(), test.end(), '/', '-');
            name += "-" + test;
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    std::string string() const { return path_.string(); }

private:
    std::filesystem::path path_;
};
