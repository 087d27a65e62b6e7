#pragma once
// Monitor profiles: one "*SCREEN<n>" entry per screen of the display system,
// holding the screen's ICC profile, or the "*sRGB" profile (with a warning)
// when the screen has none that loads.
#include "platform/DisplayProfiles.h"

#include <functional>
#include <vector>

namespace Veltrin::DataStorage {

class cManagerCMM_Profile;

using DisplayProfileSource = std::function<std::vector<Platform::sDisplayProfile>()>;

// Registers the profiles the display system announces (on the application's thread).
void LoadScreenProfiles(cManagerCMM_Profile* manager);
void LoadScreenProfiles(cManagerCMM_Profile* manager, const DisplayProfileSource& source);

} // namespace Veltrin::DataStorage
