#pragma once
// The ICC profiles the display system announces for its screens. On X11 a
// colour manager stores them in the root window's properties _ICC_PROFILE
// (first screen) and _ICC_PROFILE_<n>.
#include <QByteArray>
#include <QString>

#include <vector>

namespace Veltrin::Platform {

struct sDisplayProfile {
    QString source;   // where the bytes come from (the property name)
    QByteArray bytes; // empty when the screen has none
};

// One entry per screen in QGuiApplication::screens() order; no entries
// without a GUI application or on a platform other than X11 (Wayland,
// offscreen).
std::vector<sDisplayProfile> ReadDisplayProfiles();

// The property that holds screen n's profile.
QString DisplayProfileProperty(int screen);

} // namespace Veltrin::Platform
