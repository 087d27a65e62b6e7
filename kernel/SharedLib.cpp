#include "kernel/SharedLib.h"

#include <dlfcn.h>
#include <fmt/format.h>
#include <stdexcept>
#include <utility>

namespace Veltrin {

SharedLib::SharedLib(const std::string& path) : m_handle(load(path)) {}

SharedLib::~SharedLib()
{
    if (m_handle && !m_keepLoaded)
        ::dlclose(m_handle);
}

SharedLib::SharedLib(SharedLib&& other) noexcept { swap(other); }

SharedLib& SharedLib::operator=(SharedLib&& other) noexcept
{
    if (this == &other)
        return *this;
    if (m_handle && !m_keepLoaded)
        ::dlclose(m_handle);
    m_handle = std::exchange(other.m_handle, nullptr);
    m_keepLoaded = other.m_keepLoaded;
    m_path = std::move(other.m_path);
    other.m_path.clear();
    return *this;
}

void SharedLib::swap(SharedLib& other) noexcept
{
    std::swap(m_keepLoaded, other.m_keepLoaded);
    std::swap(m_handle, other.m_handle);
    std::swap(m_path, other.m_path);
}

void* SharedLib::load(const std::string& path)
{
    void* handle = ::dlopen(path.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char* error = ::dlerror();
        throw std::runtime_error(fmt::format("SharedLib::load(\"{:s}\") failed: {:s}", path, error ? error : ""));
    }
    return handle;
}

void* SharedLib::symbol(const char* name) const { return m_handle ? ::dlsym(m_handle, name) : nullptr; }

} // namespace Veltrin
