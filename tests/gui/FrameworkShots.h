#pragma once
// The window framework's screenshots, each checked for texts cut short.
#include "FrameworkDriving.h"
#include "TextFit.h"

namespace FrameworkDriving {

// Saves the window's screenshot, and checks that it shows every text whole.
inline void saveShot(QWidget* window, const QString& name, double scale)
{
    EXPECT_TRUE(window->grab().save(shotPath(name, scale))) << name.toStdString();
    const QStringList clipped = clippedTexts(window);
    EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << " at " << scale << ":\n"
                                   << clipped.join(QLatin1Char('\n')).toStdString();
}

} // namespace FrameworkDriving
