#pragma once
// Start without the window: the host image through the whole-image thread
// behind a progress window, written back only when the run succeeded and
// was not cancelled.
#include <cstdint>

#include <QString>

#include "glue/ParameterRecord.h"

class VeltrinProgressWindow;
namespace Veltrin {
class CalcThread;
}
namespace Veltrin::DataStorage {
class PixelPlane;
}

namespace Veltrin::Glue {

// Starts the thread and keeps the progress window alive (value every 25 ms)
// until the thread ends. True when the result may be written back: the run
// succeeded and nobody cancelled it (closing the window cancels).
bool driveCalcThread(CalcThread& thread, VeltrinProgressWindow& window);

// Runs the record's mode over the host image (a mode no row of
// ProductModes.h has becomes the default mode in the record). Returns 0 when
// the result was written back, -128 otherwise; a failure's text, as the user
// is told it, goes into refusal (a cancelled run leaves it empty). Throws the
// C string "getFromHost" when the image cannot be read.
std::int16_t runWithoutWindow(ParameterRecord& record, QString& refusal);

// Sets the thread up for the record's mode over the plane, in place, through
// its row's whole-image run with the row's blocks; a number no row has gets
// the planes without work (the run fails). Blocks sanitized.
void setUpWholeImage(CalcThread& thread, const ParameterRecord& record, DataStorage::PixelPlane* plane);

// The status text of the progress window for a mode.
const char* progressTextOf(int mode);

} // namespace Veltrin::Glue
