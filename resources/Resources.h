#pragma once
// Registration of the compiled-in resource bundles (translations, fonts,
// About box icons and picture, text-warp icons, themes).

namespace Veltrin {

// Registers the bundles of the shared library; safe to call repeatedly.
void registerLibraryResources();
// Unregisters them again (the application object does so when it ends).
void unregisterLibraryResources();
// Registers the theme bundle (palettes, skins, icons, cursors, application
// icons) once per process; the themes call it when they are constructed.
void registerStyleResources();

} // namespace Veltrin
