// The document's colour profile as the host describes it, resolved against
// the profile manager's working profiles once per process.
#include "glue/HostImageAdapter.h"

#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "glue/HostGuards.h"

#include <algorithm>
#include <mutex>

namespace Veltrin::Glue {

namespace {

using CMM::cProfile;
using CMM::Sig;
using DataStorage::cManagerCMM_Profile;

struct ProfileCache {
    std::mutex lock;
    cProfile::ptr_t profile;
};

ProfileCache& profileCache()
{
    static ProfileCache cache;
    return cache;
}

// The host's embedded profile, or null when it sends none or one that does
// not read. It is read up to the smaller of the record's size and the size of
// the copy actually locked.
cProfile::ptr_t embeddedProfile(const FilterRecord& r)
{
    if (!r.iCCprofileData || r.iCCprofileSize <= 0)
        return {};
    HostHandleLock lock(r.iCCprofileData);
    if (!lock)
        return {};
    cProfile::ptr_t profile(new cProfile);
    const bool read = profile->LoadMemory(lock.data(), std::size_t(std::min(r.iCCprofileSize, lock.size())));
    lock.unlock();
    return read ? profile : cProfile::ptr_t{};
}

// The manager's own virtual profiles, and any sRGB profile, stand for the
// working profile of their kind; so does a profile of another colour space.
bool standsForWorkingProfile(const cProfile& profile, int kind)
{
    const QString description = profile.Text(Sig("desc"));
    switch (kind) {
    case DataStorage::ColorSpace_Gray:
        return description == QLatin1String("Gray D50 virtual profile") || profile.colorSpace != Sig("GRAY");
    case DataStorage::ColorSpace_RGB:
        return description.startsWith(QLatin1String("sRGB")) || profile.colorSpace != Sig("RGB ");
    case DataStorage::ColorSpace_CMYK:
        return description == QLatin1String("CMYK virtual profile") || profile.colorSpace != Sig("CMYK");
    case DataStorage::ColorSpace_LAB:
        return description == QLatin1String("Lab D50 identity") || profile.colorSpace != Sig("Lab ");
    default: return false;
    }
}

cProfile::ptr_t workingProfile(int kind)
{
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    return manager ? manager->GetProfile(manager->WorkingProfileName(kind)) : cProfile::ptr_t{};
}

} // namespace

cProfile::ptr_t hostColorProfile()
{
    ProfileCache& cache = profileCache();
    std::lock_guard guard(cache.lock);
    if (cache.profile)
        return cache.profile;
    const FilterRecord* r = currentFilterRecord();
    if (!r)
        return {};

    cProfile::ptr_t profile = embeddedProfile(*r);
    const int kind = hostProfileKind();
    if (!profile && kind == DataStorage::ColorSpace_RGB)
        return {};
    if (!profile || standsForWorkingProfile(*profile, kind))
        profile = workingProfile(kind);
    cache.profile = profile;
    return profile;
}

void forgetHostColorProfile()
{
    ProfileCache& cache = profileCache();
    std::lock_guard guard(cache.lock);
    cache.profile.reset();
}

} // namespace Veltrin::Glue
