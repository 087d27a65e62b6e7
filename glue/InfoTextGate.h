#pragma once
// What of the host's parameter text reaches the INFO parser. The parser
// follows "#include" lines (any path the host names, read at once) and builds
// trees as deep as the braces go, which are destroyed recursively; host text
// with a directive, or nested deeper than the limit, is refused before any
// tree is built.
#include <string_view>

namespace Veltrin::Glue {

// The product's trees have two levels; this leaves room for host additions.
constexpr int MaxParameterTreeDepth = 16;

// Null when the text may be parsed; else why it is refused.
const char* refuseInfoText(std::string_view text, int maxDepth = MaxParameterTreeDepth);

} // namespace Veltrin::Glue
