#include "nn/Log.h"

#include <QLoggingCategory>
#include <QMessageLogger>

#include <atomic>
#include <cstdio>

namespace Veltrin::NN {

namespace {
void logToStdout(int, const std::string& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

std::atomic<LogHook> currentHook{&logToStdout};

const QLoggingCategory& nnCategory()
{
    static const QLoggingCategory category("lib.nn");
    return category;
}
} // namespace

LogHook log_hook() { return currentHook.load(); }

void set_log_hook(LogHook hook) { currentHook.store(hook ? hook : &logToStdout); }

void log_text(int level, const std::string& text) { currentHook.load()(level, text); }

void log_to_qt(int level, const std::string& text)
{
    const QLoggingCategory& cat = nnCategory();
    const char* s = text.c_str();
    QMessageLogger logger(nullptr, 0, nullptr, cat.categoryName());
    switch (level) {
    case 0:
    case 1:
        if (cat.isDebugEnabled())
            logger.debug("%s", s);
        break;
    case 2:
        if (cat.isInfoEnabled())
            logger.info("%s", s);
        break;
    case 3:
        if (cat.isWarningEnabled())
            logger.warning("%s", s);
        break;
    case 4:
        if (cat.isCriticalEnabled())
            logger.critical("%s", s);
        break;
    case 5: QMessageLogger(nullptr, 0, nullptr, "default").fatal("%s\n", s); break;
    default: break;
    }
}

} // namespace Veltrin::NN
