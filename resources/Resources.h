#pragma once
// Registration of the compiled-in resource bundles (translations, fonts,
// About box icons).

namespace Veltrin {

// Registers the bundles of the shared library; safe to call repeatedly.
void registerLibraryResources();
// Unregisters them again (the application object does so when it ends).
void unregisterLibraryResources();

}  // namespace Veltrin
