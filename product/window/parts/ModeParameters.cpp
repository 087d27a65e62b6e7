#include "product/window/parts/ModeParameters.h"

#include "filters/deblur/LumidorPresets.h"
#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/BlurRadial.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/TiltShift.h"

#include <QComboBox>
#include <QWidget>

using namespace Veltrin::Document::Filters;
using Veltrin::Glue::ParameterRecord;

namespace {

// Tilt Shift and Iris Blur: the lens record, then the markup, which the
// markup tool shows at once.
template <class Filter, class Markup>
bool setLens(Filter* filter, const LensBlurParams& params, const Markup& markup) {
    if (!filter) return false;
    filter->SetParams(params);
    filter->SetMarkup(markup);
    filter->ParamsToUI();
    return true;
}

template <class Filter, class Markup>
bool getLens(const Filter* filter, LensBlurParams& params, Markup& markup) {
    if (!filter) return false;
    params = filter->Params();
    markup = filter->CurrentMarkup();
    return true;
}

}  // namespace

bool setModeParameters(int mode, const ParameterRecord& record, const ModeFilters& f) {
    ParameterRecord clean = record;
    Veltrin::Glue::sanitizeHostRecord(clean);
    switch (mode) {
    case 1:
        return f.deblur && f.deblur->SetHostParams(2, lumidorToHostMap(clean.lumidor));
    case 2: return setLens(f.tiltShift, clean.tiltShiftLens, clean.tiltShift);
    case 3: return setLens(f.iris, clean.irisLens, clean.iris);
    case 4:
        if (!f.motion) return false;
        f.motion->SetParams(clean.motion);
        f.motion->ParamsToUI();
        return true;
    case 5:
        if (!f.radial) return false;
        f.radial->SetParams(clean.radial);
        f.radial->ParamsToUI();
        return true;
    default: return false;
    }
}

bool getModeParameters(int mode, ParameterRecord& record, const ModeFilters& f) {
    switch (mode) {
    case 1: {
        if (!f.deblur) return false;
        const QVariantMap map = f.deblur->GetHostParams(2).toMap();
        const LumidorParams read = lumidorFromHostMap(map);
        // Only the coded fields travel; a key the map lacks reads as 0.
        for (const auto& field : kLumidorFields) {
            if (field.code == 0) continue;
            const bool present = map.contains(QString::number(field.code));
            if (field.integer) record.lumidor.*field.integer = present ? read.*field.integer : 0;
            if (field.flag) record.lumidor.*field.flag = present && read.*field.flag;
        }
        return true;
    }
    case 2: return getLens(f.tiltShift, record.tiltShiftLens, record.tiltShift);
    case 3: return getLens(f.iris, record.irisLens, record.iris);
    case 4:
        if (!f.motion) return false;
        record.motion = f.motion->Params();
        return true;
    case 5:
        if (!f.radial) return false;
        record.radial = f.radial->Params();
        return true;
    default: return false;
    }
}

int restoreModeParameters(const ParameterRecord& record, const ModeFilters& filters) {
    if (record.restore != 1 || record.mode < 1 || record.mode > 5) return 0;
    setModeParameters(record.mode, record, filters);
    return record.mode;
}

bool takeModeParameters(int hostResult, int windowMode, ParameterRecord& record, const ModeFilters& filters) {
    if (hostResult != 0 || windowMode < 1 || windowMode > 5) return false;
    record.mode = windowMode;
    return getModeParameters(windowMode, record, filters);
}

void finishModeSetter(int mode, QComboBox* modeCombo, std::initializer_list<QWidget*> strokeButtons) {
    if (modeCombo) {
        const bool wasBlocked = modeCombo->blockSignals(true);
        const int i = modeCombo->findData(mode, Qt::UserRole, Qt::MatchExactly);
        if (i >= 0) modeCombo->setCurrentIndex(i);
        modeCombo->blockSignals(wasBlocked);
    }
    for (QWidget* w : strokeButtons)
        if (w) w->setVisible(isStrokeMode(mode));
}
