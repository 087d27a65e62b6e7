/*
 * Each constructor only labels its theme, with an object name and a ResourcePath property that
 * ends in a slash.
 */
#include "style/ClassicVariants.h"

#include <QVariant>

namespace Veltrin::Style {

DarkStyle::DarkStyle()
{
    setObjectName(QStringLiteral("DarkStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/DarkStyle/"));
}

MidStyle::MidStyle()
{
    setObjectName(QStringLiteral("MidStyle"));
    setProperty("ResourcePath", QStringLiteral(":/Styles/MidStyle/"));
}

} // namespace Veltrin::Style
