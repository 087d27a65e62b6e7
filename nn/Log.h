#pragma once
// Logging of the neural runtime: every line goes through one replaceable hook
// with a level from 0 (debug) to 5 (fatal).

#include <fmt/format.h>

#include <exception>
#include <string>

namespace Veltrin::NN {

using LogHook = void (*)(int level, const std::string& text);

// The current hook; writes to standard output until replaced.
LogHook log_hook();
void set_log_hook(LogHook hook);
// Writes to the "lib.nn" logging category (level 5 ends the process).
void log_to_qt(int level, const std::string& text);

void log_text(int level, const std::string& text);

template <typename... Args>
void log(int level, fmt::format_string<Args...> format, Args&&... args)
{
    log_text(level, fmt::format(format, std::forward<Args>(args)...));
}

// Failure of an inference-library call.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace Veltrin::NN
