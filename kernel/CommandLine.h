#pragma once
// The process's own options (the message for a direct launch is a widget:
// gui/ApplicationDialogs.h).
#include <QString>

namespace Veltrin {

// Handles "--console" (consumed, the start goes on) and the diagnostic options
// "--version", "--locations" and "--qt" (the first present in that order of
// priority is consumed and printed). True when the process should end with 0.
// Consumed arguments move to the end of argv and argc is lowered.
bool parseCommandLine(int& argc, char**& argv);

// The per-language variant "<dir>/<base>_<lang>.<suffix>" of a path when
// it exists, else the English one, else the path itself.
QString localizedResourcePath(const QString& path);

// The texts the diagnostic options print (one entry per line).
QStringList locationsText();
QStringList qtPathsText();

} // namespace Veltrin
