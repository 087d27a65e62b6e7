#pragma once
// The process-wide cache of built colour transforms and the default
// transform options read from "Profiles/XFrom". A request is built once and
// then shared; built transforms never change: when a registered profile is
// replaced, every entry that uses it gets a new transform (or none) and
// XFormChanged(new, old) tells holders of the old one to ask again.
#include "cmm/CmmMetaTypes.h"
#include "cmm/Transform.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

namespace Veltrin {
class SettingsGroupRO;
}

namespace Veltrin::DataStorage {

// What a caller asks for; -1 and null take the manager's defaults.
struct sXFormOptions {
    int32_t intent = -1;
    int32_t flags = -1;
    CMM::cProfile::ptr_t proofProfile = nullptr;
    int32_t proofIntent = -1;
};

struct sXFormCacheEntry {
    CMM::cXForm::ptr_t transform;               // null when building failed
    std::vector<CMM::cProfile::ptr_t> profiles; // input, output
    int32_t inputFormat = 0;
    int32_t outputFormat = 0;
    int32_t intent = 0;
    int32_t flags = 0;
    CMM::cProfile::ptr_t proofProfile;
    int32_t proofIntent = 0;
    int32_t defaultsMask = 0; // 1 intent, 2 flags, 4 proof profile, 8 proof intent came from the defaults
    std::chrono::steady_clock::time_point lastUse;
};

class cManagerCMM_XForm : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr uint32_t kXFormBlackPointCompensation = CMM::kXFormBlackPointCompensation;
    // The cache is thinned only above this many entries ...
    static constexpr size_t kThinningThreshold = 25;
    // ... of those unused for this long and held by nobody else.
    static constexpr std::chrono::milliseconds kUnusedLifetime{600000};

    // clock gives the last-use times (a monotonic clock by default).
    explicit cManagerCMM_XForm(Clock clock = {});
    ~cManagerCMM_XForm() override;

    // The cached transform of the request, built on first use; null when it
    // cannot be built (the failure is cached too). Thread-safe; at most one
    // transform is built at a time in the process.
    CMM::cXForm::ptr_t GetXForm(const CMM::cProfile::ptr_t& input, uint32_t inputFormat,
                                const CMM::cProfile::ptr_t& output, uint32_t outputFormat,
                                const sXFormOptions& options = {});

    // Reads "Profiles/XFrom" of the application's settings (nothing without an application).
    void LoadSettings();
    void LoadSettings(const SettingsGroupRO& group);

    int defaultIntent() const { return defaultIntent_; }
    uint32_t defaultFlags() const { return defaultFlags_; }
    int defaultProofIntent() const { return defaultProofIntent_; }
    const CMM::cProfile::ptr_t& defaultProofProfile() const { return defaultProofProfile_; }

    // A copy of the cache in its order.
    std::vector<sXFormCacheEntry> Entries() const;

signals:
    void XFormChanged(Veltrin::CMM::cXForm::ptr_t rNewXForm, Veltrin::CMM::cXForm::ptr_t rOldXForm);

public slots:
    // Drops entries unused for ten minutes that nobody else holds (only when
    // the cache holds more than 25).
    void Cleanup();
    // Rebuilds (or empties) every entry that uses the old profile.
    void ProfileChanged(Veltrin::CMM::cProfile::ptr_t rNewProfile, Veltrin::CMM::cProfile::ptr_t rOldProfile);

private:
    static CMM::cXForm::ptr_t Build(const sXFormCacheEntry& key);
    void RebuildEntry(sXFormCacheEntry& entry, const CMM::cProfile::ptr_t& newProfile,
                      const CMM::cProfile::ptr_t& oldProfile);

    std::vector<sXFormCacheEntry> cache_;
    int defaultIntent_ = 0;
    uint32_t defaultFlags_ = kXFormBlackPointCompensation;
    CMM::cProfile::ptr_t defaultProofProfile_;
    int defaultProofIntent_ = 3;
    Clock clock_;
};

} // namespace Veltrin::DataStorage
