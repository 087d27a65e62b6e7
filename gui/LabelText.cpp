/*
 * Cuts a label at its rightmost comma, opening bracket or ideographic comma: "Size (px)" becomes
 * "Size ".
 */
#include "gui/LabelText.h"

#include <algorithm>

QString stripLabelSuffix(const QString& text)
{
    const int cut = std::max(
        {text.lastIndexOf(QLatin1Char(',')), text.lastIndexOf(QLatin1Char('(')), text.lastIndexOf(QChar(0x3001))});
    return cut < 0 ? text : text.left(cut);
}
