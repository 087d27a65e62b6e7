#pragma once
// A sheet of every common control in its states, painted by the application
// style: the demo window of the themes, the screenshots of their tests and the
// workload of their benchmark.
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

namespace Veltrin::ThemeSheet {

// The sheet as one window (not shown until rendered). Controls that only show a state while
// the mouse is on them are drawn in a states strip from style options.
QWidget* buildSheet(QWidget* parent = nullptr);

// The sheet laid out at its size hint, shown off the screen and rendered to an image.
QImage renderSheet(QWidget* sheet);

// The controls of a sheet that must show something (each is checked for
// painting in the tests), with a name for messages.
struct Probe {
    QString name;
    QWidget* widget;
};
QList<Probe> probes(QWidget* sheet);

} // namespace Veltrin::ThemeSheet
