/*
 * Asks a display source for the screens' profiles and registers one entry per screen with the
 * manager, numbered by position in the source's list.
 */
#include "cmm/ScreenProfiles.h"

#include "cmm/ProfileManager.h"

#include <QDebug>

namespace Veltrin::DataStorage {

void LoadScreenProfiles(cManagerCMM_Profile* manager) { LoadScreenProfiles(manager, &Platform::ReadDisplayProfiles); }

void LoadScreenProfiles(cManagerCMM_Profile* manager, const DisplayProfileSource& source)
{
    if (!manager || !source)
        return;
    const std::vector<Platform::sDisplayProfile> screens = source();
    for (size_t n = 0; n < screens.size(); ++n) {
        const Platform::sDisplayProfile& screen = screens[n];
        CMM::cProfile::ptr_t profile(new CMM::cProfile);
        if (screen.bytes.isEmpty() || !profile->LoadMemory(screen.bytes.constData(), size_t(screen.bytes.size()))) {
            qWarning().noquote()
                << QStringLiteral("Error load profile: '%2' for screen: %1").arg(QString::number(n), screen.source);
            profile = manager->GetProfile(cManagerCMM_Profile::DefaultProfileName(ColorSpace_RGB));
        }
        // Reached after a failed load too, so the numbering has no gaps: if the second of three
        // screens fails, "*SCREEN1" holds the default RGB profile and "*SCREEN2" is still the
        // third screen.
        manager->Register(QStringLiteral("*SCREEN%1").arg(n), profile);
    }
}

} // namespace Veltrin::DataStorage
