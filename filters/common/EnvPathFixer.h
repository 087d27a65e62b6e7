#pragma once
// Mix-in shared by the whole-image thread and the stroke engine; no behaviour.
namespace Veltrin {

struct EnvPathFixer {};

} // namespace Veltrin
