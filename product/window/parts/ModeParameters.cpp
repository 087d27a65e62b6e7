/*
 * Moves parameter values between a host record and the filter objects, one filter per product
 * mode. The mode table is expanded into switch cases that pick the filter and the record blocks
 * belonging to it. Restoring and taking wrap these two transfers with their conditions, and a last
 * helper brings the mode combo box and stroke buttons in line.
 */
#include "product/window/parts/ModeParameters.h"

#include "filters/ui/ModeFilterClasses.h"

#include <QComboBox>
#include <QWidget>

using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;
using Veltrin::Glue::ParameterRecord;

namespace {

// Each row's filter takes and gives its mode's blocks (SetRecord, GetRecord).
template <class Filter, class... Blocks>
bool setBlocks(Filter* filter, const Blocks&... blocks)
{
    if (!filter)
        return false;
    filter->SetRecord(blocks...);
    return true;
}

template <class Filter, class... Blocks>
bool getBlocks(const Filter* filter, Blocks&... blocks)
{
    if (!filter)
        return false;
    filter->GetRecord(blocks...);
    return true;
}

} // namespace

bool setModeParameters(int mode, const ParameterRecord& record, const ModeFilters& f)
{
    // Cleaning works on a copy, so the caller's record stays as it was.
    ParameterRecord clean = record;
    Veltrin::Glue::sanitizeHostRecord(clean);
    switch (mode) {
// The slot is looked up only for numbers from the table, so an unknown mode never indexes the
// filters. An empty slot or a filter of another class casts to null and gives false.
#define LUMIDOR_SET(number, Key, Filter, blocks, ...)                                                                \
    case number:                                                                                                     \
        return setBlocks(qobject_cast<Veltrin::ModeFilterClass<number>*>(f[Veltrin::productModeSlot(number)]),       \
                         LUMIDOR_MODE_BLOCKS(clean, blocks));
        LUMIDOR_PRODUCT_MODES(LUMIDOR_SET)
#undef LUMIDOR_SET
    }
    return false;
}

bool getModeParameters(int mode, ParameterRecord& record, const ModeFilters& f)
{
    switch (mode) {
#define LUMIDOR_GET(number, Key, Filter, blocks, ...)                                                                \
    case number:                                                                                                     \
        return getBlocks(qobject_cast<const Veltrin::ModeFilterClass<number>*>(f[Veltrin::productModeSlot(number)]), \
                         LUMIDOR_MODE_BLOCKS(record, blocks));
        LUMIDOR_PRODUCT_MODES(LUMIDOR_GET)
#undef LUMIDOR_GET
    }
    return false;
}

// Returns the record's mode, or 0 when nothing is to be restored.
int restoreModeParameters(const ParameterRecord& record, const ModeFilters& filters)
{
    if (record.restore != 1 || !Veltrin::isProductMode(record.mode))
        return 0;
    setModeParameters(record.mode, record, filters);
    return record.mode;
}

bool takeModeParameters(int hostResult, int windowMode, ParameterRecord& record, const ModeFilters& filters)
{
    // On a refusal here the record is left untouched, its mode included.
    if (hostResult != 0 || !Veltrin::isProductMode(windowMode))
        return false;
    record.mode = windowMode;
    return getModeParameters(windowMode, record, filters);
}

void finishModeSetter(int mode, QComboBox* modeCombo, std::initializer_list<QWidget*> strokeButtons)
{
    if (modeCombo) {
        // Selecting the entry must not look like a user's choice, so signals are held back; the
        // earlier blocking state is put back afterwards. A mode without an entry keeps the current
        // selection.
        const bool wasBlocked = modeCombo->blockSignals(true);
        const int i = modeCombo->findData(mode, Qt::UserRole, Qt::MatchExactly);
        if (i >= 0)
            modeCombo->setCurrentIndex(i);
        modeCombo->blockSignals(wasBlocked);
    }
    for (QWidget* w : strokeButtons)
        if (w)
            w->setVisible(Veltrin::isStrokeMode(mode));
}
