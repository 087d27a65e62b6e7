#pragma once
// Per-run log files of the stand-alone edition: "Veltrin_<n>.log" in the log
// folder, numbered on from the highest, keeping at most 49 older files.
#include <QString>

namespace Veltrin {

// The next per-run log file in `dir` (created when missing). Deletes the
// lowest-numbered files beyond 49; the number is -1 when the folder cannot be read.
QString nextRunLogFile(const QString& dir);

} // namespace Veltrin
