#pragma once
#include <QString>

// A caption without its unit: the text before the last of ',', '(' and the
// ideographic comma; the whole text when none occurs. Nothing is trimmed.
QString stripLabelSuffix(const QString& text);
