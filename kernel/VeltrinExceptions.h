#pragma once
// The product code's own exceptions. A failure with a number of its own
// throws VeltrinException with that code; a long operation that the user
// cancelled may leave by VeltrinOperationCanceled, which the host entry
// answers as cancelled. (Cancellation in the engine's jobs is a flag in the
// progress object, never one of these.)
#include <stdexcept>
#include <string>

namespace Veltrin {

class VeltrinException : public std::runtime_error {
public:
    explicit VeltrinException(int code, const std::string& what = std::string())
        : std::runtime_error(what.empty() ? "VeltrinException " + std::to_string(code) : what), code_(code)
    {}
    int code() const noexcept { return code_; }

private:
    int code_;
};

// Derived, so that a handler of VeltrinException alone still ends the run.
class VeltrinOperationCanceled : public VeltrinException {
public:
    VeltrinOperationCanceled() : VeltrinException(-128, "VeltrinOperationCanceled") {}
};

} // namespace Veltrin
