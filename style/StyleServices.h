#pragma once
// Choosing, creating and installing the product's themes, the interface scale
// and the small questions the program asks about the current theme. Icons,
// widget scaling and extended colours have headers of their own, included here
// so that one header offers every theme service.
#include "style/ExtendedPalette.h"
#include "style/StyleIcons.h"
#include "style/WidgetScaling.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <Qt>

class QComboBox;
class QStyle;

namespace Veltrin::Style {

// The eight selectable theme names in their order ("VeltrinOldStyle" is never listed).
QStringList styleNames();
// A new style object for a theme name; any other name gives a VeltrinStyle.
QStyle* createStyle(const QString& name);
// The theme of the options dialog's reset button.
QString defaultStyleName();
// Whether the current product offers this theme for selection.
bool isSelectableStyle(const QString& name);
// The setting "Preferences/ShowOldStyle".
bool showOldStyles();
// Maps a stored theme name to one that the product offers.
QString modernStyleName(const QString& name);
// The automatic interface scale from the primary screen; never grows within a run.
double autoStyleScale();
// Installs the style (the application takes it) with a scale; 0 or a
// non-finite scale means automatic, others are bounded to [1, screen limit].
void applyStyle(QStyle* style, double scale);
// Fill the theme and interface-scale boxes of the options dialog.
void fillThemeCombo(QComboBox* box);
void fillScaleCombo(QComboBox* box);
// The installed theme's (or the legacy style's) scale; 1.0 under a foreign style.
double styleScale();
// A size drawn by hand (markers, bands) at that scale, in whole pixels, never
// below its size at 100 %.
int scaledPixels(int pixels);
// A Modern or shadow theme is installed.
bool isModernStyle();
// One of the three shadow themes is installed.
bool isShadowTheme();
// True for this product: it uses the modern interface design.
bool isModernDesignProduct();
// A titled dialog without title-bar buttons.
Qt::WindowFlags dialogWindowFlags();
// Makes a combo box editable. The second flag changes nothing here; it is
// kept for callers that pass it.
void setComboBoxEditableEx(QComboBox* box, bool editable, bool secondFlag);

// The largest interface scale the primary screen allows (1 to 3; 1 without a screen).
double screenScaleLimit();
// The same for a screen of the given size.
double screenScaleLimit(const QSize& screenSize);
// One step of the automatic scale: the cache starts negative and keeps the
// last value, so the result can only shrink within a run.
double autoScaleStep(double& cache, double logicalDpi, double standardDpi, double limit);
// Lets tests stand in a primary-screen size; an invalid size ends it.
void setScreenSizeOverride(const QSize& size);

} // namespace Veltrin::Style
