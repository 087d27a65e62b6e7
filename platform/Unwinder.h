#pragma once
// The C library loads the unwinder (libgcc_s) the first time an exception
// crosses one of its own frames, as a library's exception thrown inside
// std::call_once does. When memory has run out by then, that load fails and
// the process aborts instead of handling the exception.

namespace Veltrin::Platform {

// Has the C library load its unwinder now, while memory is plentiful.
void loadUnwinder() noexcept;

} // namespace Veltrin::Platform
