#pragma once
// Connects the process entry to the application foundation: its command-line
// options, installation message, application object and logger; and pixel
// storage to the colour engine.

namespace Veltrin::Glue {

void installFoundationHooks();

} // namespace Veltrin::Glue
