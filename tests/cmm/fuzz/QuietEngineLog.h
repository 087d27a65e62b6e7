#pragma once
// The engine's log stays quiet while fuzzing: broken profiles are all it
// reads there, and a line for each would cost more than the input.
#include <QLoggingCategory>

inline void QuietEngineLog()
{
    static const bool quiet = [] {
        QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm=false"));
        return true;
    }();
    (void)quiet;
}
