#pragma once
// Applying the interface scale to existing widget trees, and fake-disabled
// widgets (disabled for input, painted enabled). The unscaled design values are
// kept in dynamic properties the first time a scale other than 1 is applied, so
// scaling repeats with any factor without drift.
class QApplication;
class QFrame;
class QLayout;
class QObject;
class QPalette;
class QWidget;

namespace Veltrin::Style {

// Minimum and maximum size of the widget, its layouts and (recursively) its children.
void scaleWidget(QWidget* widget, bool recursive, double scale);
// scaleWidget with the installed theme's scale; nothing under a foreign style.
void scaleWidgetToStyle(QWidget* widget, bool recursive);
// What a theme's polish does to each widget: scaleWidgetToStyle on the widget
// alone, and a window not yet shown that its code gave a size but no place
// takes that size times the scale, once ("SizeScaled" keeps the design size).
void scalePolishedWidget(QWidget* widget);
// Margins and spacings of the layout and its nested layouts.
void scaleLayout(QLayout* layout, double scale);
// Marks (or unmarks) an object whose own sizes are never scaled.
void setIgnoreScale(QObject* object, bool ignore, bool recursive);
// A one-pixel plain line; with ignoreScale it stays one pixel at any scale.
void makeSeparatorLine(QFrame* frame, bool ignoreScale);
// Re-runs the layouts of a widget tree after a change of sizes.
void relayoutWidget(QWidget* widget);
void relayoutLayout(QLayout* layout);
// The application font at its unscaled pixel size ("FontSizeScaled", 12) times the scale.
void scaleApplicationFont(QObject* app);

// Fake-disabled widgets.
bool isFakeDisabled(const QWidget* widget);
void setFakeDisabled(QWidget* widget, int mode, bool recursive);
void applyFakePalette(QWidget* widget, const QPalette& palette, bool recursive);
void restoreFakePalette(QWidget* widget, bool recursive);

} // namespace Veltrin::Style
