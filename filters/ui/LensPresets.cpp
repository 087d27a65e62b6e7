/*
 * Keeps one preset collection per lens blur kind for the whole process. The first request for a
 * kind makes its collection under a mutex, and the first creation of either also registers a
 * single exit routine. That routine marks both slots Gone, even one never used, so a late request
 * gets null instead of a new collection.
 */
#include "filters/ui/LensPresets.h"

#include "filters/ui/LensBlurBase.h"

#include <QCoreApplication>

#include <cstdlib>
#include <mutex>

namespace Veltrin::Document::Filters {

namespace {

inline constexpr const char* kNames[] = {"BlurIris", "TiltShift"};

// Plain data with static storage: still usable while the exit routines run.
std::mutex slotsMutex;
LensPresets* collections[2] = {nullptr, nullptr};
enum SlotState { NotMade = 0, Alive = 1, Gone = 2 };
SlotState slotState[2] = {NotMade, NotMade};
bool releaseRegistered = false;

void releaseCollections()
{
    LensPresets* gone[2];
    {
        const std::lock_guard<std::mutex> lock(slotsMutex);
        for (int i = 0; i < 2; ++i) {
            gone[i] = collections[i];
            collections[i] = nullptr;
            slotState[i] = Gone;
        }
    }
    // Deletion, which may save, runs after slotsMutex is released. A kind never requested leaves a
    // null pointer here, which delete ignores.
    for (LensPresets* p : gone)
        delete p; // saves a modified collection
}

} // namespace

LensPresets::LensPresets(const char* effectName) : Presets(effectName)
{
    Load(true);
    Load(false);
}

Presets::Preset::ptr_t LensPresets::CreatePreset() const { return Preset::ptr_t(new LensBlurBase::sPreset()); }

LensPresets* LensPresets::instance(Kind kind)
{
    const int i = kind == TiltShift ? 1 : 0;
    const std::lock_guard<std::mutex> lock(slotsMutex);
    if (slotState[i] == NotMade) {
        collections[i] = new LensPresets(kNames[i]);
        slotState[i] = Alive;
        if (!releaseRegistered) {
            releaseRegistered = true;
            // With an application the collections go while it still exists.
            if (QCoreApplication::instance())
                qAddPostRoutine(releaseCollections);
            else
                std::atexit(releaseCollections);
        }
    }
    return slotState[i] == Alive ? collections[i] : nullptr;
}

} // namespace Veltrin::Document::Filters
