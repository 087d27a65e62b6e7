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

// The filter side of each mode's blocks, one overload per filter class of
// the rows: what the filter shows and computes comes from the blocks, and
// goes back into them.
bool setBlocks(Lumidor* f, const LumidorParams& p) { return f && f->SetHostParams(2, lumidorToHostMap(p)); }

bool getBlocks(const Lumidor* f, LumidorParams& p) {
    if (!f) return false;
    const QVariantMap map = f->GetHostParams(2).toMap();
    const LumidorParams read = lumidorFromHostMap(map);
    // Only the coded fields travel; a key the map lacks reads as 0.
    for (const auto& field : kLumidorFields) {
        if (field.code == 0) continue;
        const bool present = map.contains(QString::number(field.code));
        if (field.integer) p.*field.integer = present ? read.*field.integer : 0;
        if (field.flag) p.*field.flag = present && read.*field.flag;
    }
    return true;
}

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

bool setBlocks(TiltShift* f, const LensBlurParams& p, const TiltShiftMarkup& m) { return setLens(f, p, m); }
bool getBlocks(const TiltShift* f, LensBlurParams& p, TiltShiftMarkup& m) { return getLens(f, p, m); }
bool setBlocks(BlurIris* f, const LensBlurParams& p, const IrisMarkup& m) { return setLens(f, p, m); }
bool getBlocks(const BlurIris* f, LensBlurParams& p, IrisMarkup& m) { return getLens(f, p, m); }

// Motion Blur and Radial Blur: their one record.
template <class Filter, class Params>
bool setPlain(Filter* filter, const Params& p) {
    if (!filter) return false;
    filter->SetParams(p);
    filter->ParamsToUI();
    return true;
}

template <class Filter, class Params>
bool getPlain(const Filter* filter, Params& p) {
    if (!filter) return false;
    p = filter->Params();
    return true;
}

bool setBlocks(BlurMotion* f, const MotionParams& p) { return setPlain(f, p); }
bool getBlocks(const BlurMotion* f, MotionParams& p) { return getPlain(f, p); }
bool setBlocks(BlurRadial* f, const RadialParams& p) { return setPlain(f, p); }
bool getBlocks(const BlurRadial* f, RadialParams& p) { return getPlain(f, p); }

}  // namespace

bool setModeParameters(int mode, const ParameterRecord& record, const ModeFilters& f) {
    ParameterRecord clean = record;
    Veltrin::Glue::sanitizeHostRecord(clean);
    switch (mode) {
#define LUMIDOR_SET(number, Key, Filter, blocks, ...)                                              \
    case number:                                                                                   \
        return setBlocks(qobject_cast<Filter*>(f[Veltrin::productModeSlot(number)]), LUMIDOR_MODE_BLOCKS(clean, blocks));
        LUMIDOR_PRODUCT_MODES(LUMIDOR_SET)
#undef LUMIDOR_SET
    }
    return false;
}

bool getModeParameters(int mode, ParameterRecord& record, const ModeFilters& f) {
    switch (mode) {
#define LUMIDOR_GET(number, Key, Filter, blocks, ...)                                                    \
    case number:                                                                                         \
        return getBlocks(qobject_cast<const Filter*>(f[Veltrin::productModeSlot(number)]), LUMIDOR_MODE_BLOCKS(record, blocks));
        LUMIDOR_PRODUCT_MODES(LUMIDOR_GET)
#undef LUMIDOR_GET
    }
    return false;
}

int restoreModeParameters(const ParameterRecord& record, const ModeFilters& filters) {
    if (record.restore != 1 || !Veltrin::isProductMode(record.mode)) return 0;
    setModeParameters(record.mode, record, filters);
    return record.mode;
}

bool takeModeParameters(int hostResult, int windowMode, ParameterRecord& record, const ModeFilters& filters) {
    if (hostResult != 0 || !Veltrin::isProductMode(windowMode)) return false;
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
        if (w) w->setVisible(Veltrin::isStrokeMode(mode));
}
