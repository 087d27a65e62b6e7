#pragma once
// The transform cache's owner object. For now it holds the default transform
// options read from "Profiles/XFrom" and receives profile replacements; the
// cache of built transforms joins it together with the transforms.
#include "cmm/CmmMetaTypes.h"
#include "cmm/Transform.h"

#include <QObject>

namespace Veltrin {
class SettingsGroupRO;
}

namespace Veltrin::DataStorage {

class cManagerCMM_XForm : public QObject {
    Q_OBJECT
public:
    static constexpr uint32_t kXFormBlackPointCompensation = CMM::kXFormBlackPointCompensation;

    cManagerCMM_XForm();
    ~cManagerCMM_XForm() override;

    // Reads "Profiles/XFrom" of the application's settings (nothing without an application).
    void LoadSettings();
    void LoadSettings(const SettingsGroupRO& group);

    int defaultIntent() const { return defaultIntent_; }
    uint32_t defaultFlags() const { return defaultFlags_; }
    int defaultProofIntent() const { return defaultProofIntent_; }
    const CMM::cProfile::ptr_t& defaultProofProfile() const { return defaultProofProfile_; }

public slots:
    void Cleanup();
    void ProfileChanged(Veltrin::CMM::cProfile::ptr_t rNewProfile, Veltrin::CMM::cProfile::ptr_t rOldProfile);

private:
    int defaultIntent_ = 0;
    uint32_t defaultFlags_ = kXFormBlackPointCompensation;
    CMM::cProfile::ptr_t defaultProofProfile_;
    int defaultProofIntent_ = 3;
};

} // namespace Veltrin::DataStorage
