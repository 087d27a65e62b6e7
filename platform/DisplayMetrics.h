#pragma once
// Display facts of the platform that the interface scale starts from.

namespace Veltrin::Platform {

// The logical resolution at which the platform draws an interface at its
// natural size: 96 dots per inch under X11 (72 on the maker's original platform).
constexpr double standardLogicalDpi() { return 96.0; }

} // namespace Veltrin::Platform
