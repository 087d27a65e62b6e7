#pragma once
// The mode parameters between the host's parameter record and the window's
// five filters: one setter and one getter per mode. PluginUI's
// setParamsLumidor ... setParamsBlurRadial call setModeParameters with their
// mode, the record and the filters, then finishModeSetter; its
// getParamsLumidor ... getParamsBlurRadial call getModeParameters.
//
// The record's blocks are the filters' own records (glue/ParameterRecord.h),
// so a block moves as it is. Going in, every block first passes the record's
// sanitizer (the filters' clamps; non-finite doubles become defaults), so the
// host's bytes never reach a filter unchecked. Each row's filter takes its
// blocks as they are typed (SetRecord) and gives them back (GetRecord); the
// deblur's three values without a code (offsets 20, 36, 40) are never
// touched.
#include "filters/common/ProductModes.h"
#include "glue/ParameterRecord.h"

#include <array>
#include <initializer_list>

class QComboBox;
class QWidget;

namespace Veltrin::Document {
class WorkSpaceFilter;
}

// The window's filters, one slot per mode (productModeSlot), not owned; each
// is its row's Filter class (ProductModes.h) or null.
using ModeFilters = std::array<Veltrin::Document::WorkSpaceFilter*, Veltrin::kProductModeCount>;

// Record to filter for one mode (a number no row has does nothing: false).
bool setModeParameters(int mode, const Veltrin::Glue::ParameterRecord& record, const ModeFilters& filters);
// Filter to record for one mode: only that mode's block (for mode 1 only its
// nine coded fields) changes. The filters are neither run nor shown.
bool getModeParameters(int mode, Veltrin::Glue::ParameterRecord& record, const ModeFilters& filters);

// The two places of a Start with the window (the product entry calls them):
// before the event loop, the record's mode gets its parameters when the
// record holds some (restore byte 1, a known mode); returns that mode or 0.
// After it, only a result of 0 (OK and a successful write-back) takes the
// window's mode and its parameters into the record; any other result leaves
// the record as it was read.
int restoreModeParameters(const Veltrin::Glue::ParameterRecord& record, const ModeFilters& filters);
bool takeModeParameters(int hostResult, int windowMode, Veltrin::Glue::ParameterRecord& record,
                        const ModeFilters& filters);

// The end of every setter: the mode combo shows the mode with its signals
// blocked (so no mode switch runs; the previous blocking restored) and the
// stroke buttons are shown for the stroke modes only.
void finishModeSetter(int mode, QComboBox* modeCombo, std::initializer_list<QWidget*> strokeButtons);
