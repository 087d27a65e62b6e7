#pragma once
// An owning handle of a dynamic library loaded at run time.
#include <string>

namespace Veltrin {

class SharedLib {
public:
    SharedLib() = default;
    // Loads the library; throws std::runtime_error with the loader's message.
    explicit SharedLib(const std::string& path);
    ~SharedLib();
    SharedLib(SharedLib&& other) noexcept;
    SharedLib& operator=(SharedLib&& other) noexcept;
    SharedLib(const SharedLib&) = delete;
    SharedLib& operator=(const SharedLib&) = delete;
    void swap(SharedLib& other) noexcept;

    static void* load(const std::string& path);
    // The symbol's address; null when the library has none (or nothing is loaded).
    void* symbol(const char* name) const;

    bool isLoaded() const { return m_handle != nullptr; }
    void setKeepLoaded(bool keep) { m_keepLoaded = keep; }
    const std::string& path() const { return m_path; }

private:
    bool m_keepLoaded = false;
    void* m_handle = nullptr;
    std::string m_path;
};

} // namespace Veltrin
