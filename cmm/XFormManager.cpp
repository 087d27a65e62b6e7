#include "cmm/XFormManager.h"

#include "kernel/SettingsViews.h"
#include "kernel/VeltrinApplication.h"

#include <algorithm>
#include <utility>

namespace Veltrin::DataStorage {

using CMM::cProfile;
using CMM::cXForm;

cManagerCMM_XForm::cManagerCMM_XForm(Clock clock) : clock_(std::move(clock))
{
    if (!clock_)
        clock_ = [] { return std::chrono::steady_clock::now(); };
}

cManagerCMM_XForm::~cManagerCMM_XForm() = default;

void cManagerCMM_XForm::LoadSettings()
{
    if (VeltrinApplication* app = VeltrinApplication::instance())
        LoadSettings(app->settings(QStringLiteral("Profiles/XFrom")));
}

void cManagerCMM_XForm::LoadSettings(const SettingsGroupRO& group)
{
    const QVariant intent = group.value(QStringLiteral("Intent"));
    if (intent.isValid()) {
        const QString text = intent.toString();
        const char* const names[] = {"icPerceptual", "icRelativeColorimetric", "icSaturation",
                                     "icAbsoluteColorimetric"};
        for (int i = 0; i < 4; ++i)
            if (text == QLatin1String(names[i]))
                defaultIntent_ = i;
    }
    const QVariant bbc = group.value(QStringLiteral("UseBBC"));
    if (bbc.isValid()) {
        defaultFlags_ &= ~kXFormBlackPointCompensation;
        if (bbc.toBool())
            defaultFlags_ |= kXFormBlackPointCompensation;
    }
    const QVariant black = group.value(QStringLiteral("PreserveBlack"));
    if (black.isValid()) {
        defaultFlags_ &= ~uint32_t(CMM::kXFormPreserveKOnly | CMM::kXFormPreserveKPlane);
        const uint v = black.toUInt();
        if (v == CMM::kXFormPreserveKOnly || v == CMM::kXFormPreserveKPlane)
            defaultFlags_ |= v;
    }
    const QVariant precalc = group.value(QStringLiteral("Precalc"));
    if (precalc.isValid()) {
        defaultFlags_ &= ~uint32_t(CMM::kXFormNoPrecalc | CMM::kXFormHighResPrecalc);
        const uint v = precalc.toUInt();
        if (v == CMM::kXFormNoPrecalc || v == CMM::kXFormHighResPrecalc)
            defaultFlags_ |= v;
    }
}

cXForm::ptr_t cManagerCMM_XForm::Build(const sXFormCacheEntry& e)
{
    cXForm::ptr_t xf(new cXForm);
    CreateTransform(*xf, e.profiles[0].get(), uint32_t(e.inputFormat), e.profiles[1].get(), uint32_t(e.outputFormat),
                    e.intent, uint32_t(e.flags), e.proofProfile.get(), e.proofIntent);
    return xf->IsUsable() ? xf : nullptr;
}

cXForm::ptr_t cManagerCMM_XForm::GetXForm(const cProfile::ptr_t& input, uint32_t inputFormat,
                                          const cProfile::ptr_t& output, uint32_t outputFormat,
                                          const sXFormOptions& options)
{
    sXFormCacheEntry key;
    key.profiles = {input, output};
    key.inputFormat = int32_t(inputFormat);
    key.outputFormat = int32_t(outputFormat);
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    auto take = [&](auto given, auto fallback, bool useDefault, int bit) {
        if (useDefault)
            key.defaultsMask |= bit;
        return useDefault ? fallback : given;
    };
    key.intent = take(options.intent, defaultIntent_, options.intent == -1, 1);
    key.flags = take(options.flags, int32_t(defaultFlags_), options.flags == -1, 2);
    key.proofProfile = take(options.proofProfile, defaultProofProfile_, !options.proofProfile, 4);
    key.proofIntent = take(options.proofIntent, defaultProofIntent_, options.proofIntent == -1, 8);

    for (sXFormCacheEntry& e : cache_) {
        if (e.inputFormat == key.inputFormat && e.outputFormat == key.outputFormat && e.intent == key.intent &&
            e.flags == key.flags && e.proofProfile == key.proofProfile && e.proofIntent == key.proofIntent &&
            e.defaultsMask == key.defaultsMask && e.profiles == key.profiles) {
            e.lastUse = clock_();
            return e.transform;
        }
    }
    key.transform = Build(key);
    if (cache_.size() > kThinningThreshold)
        Cleanup();
    key.lastUse = clock_();
    cache_.push_back(key);
    return key.transform;
}

std::vector<sXFormCacheEntry> cManagerCMM_XForm::Entries() const
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    return cache_;
}

void cManagerCMM_XForm::Cleanup()
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    if (cache_.size() <= kThinningThreshold)
        return;
    const auto now = clock_();
    std::erase_if(cache_, [&](const sXFormCacheEntry& e) {
        return now - e.lastUse > kUnusedLifetime && e.transform && e.transform->refCount() <= 1;
    });
}

void cManagerCMM_XForm::ProfileChanged(cProfile::ptr_t rNewProfile, cProfile::ptr_t rOldProfile)
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    for (sXFormCacheEntry& e : cache_)
        RebuildEntry(e, rNewProfile, rOldProfile);
    Cleanup();
}

// Transforms stay immutable: the entry gets a new object (or none), and
// holders of the old one keep it alive through their count until they ask
// again.
void cManagerCMM_XForm::RebuildEntry(sXFormCacheEntry& e, const cProfile::ptr_t& n, const cProfile::ptr_t& o)
{
    if (n && !o)
        return; // no entry holds a profile that was missing
    std::vector<cProfile::ptr_t> profiles = e.profiles;
    cProfile::ptr_t proof = e.proofProfile;
    bool rebuild = n != nullptr;
    if (rebuild) {
        const bool compatible = o && n->colorSpace == o->colorSpace && n->deviceClass == o->deviceClass;
        bool used = false;
        for (cProfile::ptr_t& p : profiles)
            if (p == o) {
                used = true;
                p = compatible ? n : nullptr;
                rebuild = rebuild && compatible;
            }
        if (proof == o) {
            proof = compatible ? n : nullptr;
            rebuild = rebuild && compatible;
        } else if (!used) {
            return;
        }
    }
    cXForm::ptr_t old = e.transform;
    if (rebuild) {
        e.profiles = profiles;
        e.proofProfile = proof;
        e.transform = Build(e);
    } else {
        e.transform = nullptr;
    }
    emit XFormChanged(e.transform, old);
}

} // namespace Veltrin::DataStorage
