#pragma once
// Choosing, creating and applying the product's themes, and the interface scale.
#include <QSize>
#include <QString>

class QAbstractButton;
class QStyle;

namespace Veltrin::Style {

// Maps a stored theme name to one this product can show.
QString modernStyleName(const QString& storedName);
// A new style object for a theme name; unknown names give "VeltrinStyle".
QStyle* createStyle(const QString& name);
// The automatic interface scale (1 to 3) from the primary screen.
double autoStyleScale();
// Installs the style on the application with a scale (0: automatic).
void applyStyle(QStyle* style, double scale);
// True for this product: it uses the modern design.
bool isModernDesignProduct();
// Scale of the application's current style when it is ours, else 1.0.
double styleScale();
// True when the application's style is one of our modern themes.
bool isModernStyle();
// Sets the theme properties and icon of a button.
void setButtonIcon(QAbstractButton* button, const QString& iconName, const QString& shapeName,
                   const QSize& size = QSize(-1, -1));

}  // namespace Veltrin::Style
