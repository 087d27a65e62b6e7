#pragma once
// The process log: Qt logging categories filtered by rules, one message
// handler writing each line to the system log, stderr and the log file.
#include <QLoggingCategory>

namespace Veltrin {

// Reads the rules (built-in, VELTRIN_LOG_RULES, LogRules.txt), installs the
// category filter and the message handler. Only the first call does anything.
void initLogger();

// Chooses the log file (UTF-8 path). Effective only until the first message
// opens the file.
void setLogFileName(const char* path);

// The category "lib.kernel" of the application foundation.
QLoggingCategory& logKernel();

// Two-letter code of the user's first preferred language, "en" when it has no
// "ll_CC" form.
const char* systemLanguage();

} // namespace Veltrin
