#include "cmm/XFormManager.h"

#include "kernel/SettingsViews.h"
#include "kernel/VeltrinApplication.h"

namespace Veltrin::DataStorage {

cManagerCMM_XForm::cManagerCMM_XForm() = default;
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

void cManagerCMM_XForm::Cleanup() {}

void cManagerCMM_XForm::ProfileChanged(CMM::cProfile::ptr_t, CMM::cProfile::ptr_t)
{
    // No transforms are cached yet, so none use the replaced profile.
}

} // namespace Veltrin::DataStorage
