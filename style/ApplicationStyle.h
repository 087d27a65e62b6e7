#pragma once
// The installed style, for the theme services (internal to style/).
#include <QApplication>
#include <QStyle>

namespace Veltrin::Style {

// The application's style while an application with widgets exists, else null.
inline QStyle* applicationStyle()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
}

// The installed style's name; empty without one.
inline QString applicationStyleName()
{
    const QStyle* style = applicationStyle();
    return style ? style->objectName() : QString();
}

} // namespace Veltrin::Style
