#pragma once
// Whether the texts a window shows fit where its style draws them: labels,
// buttons, check boxes, tool buttons, spin boxes, combo boxes and tabs, each
// measured with its own font against its contents rectangle as the style
// reports it. Used on every screenshot a test takes.
#include <QStringList>

class QWidget;

// One line per visible text under `root` (the root included) that its
// rectangle cuts: the widget's class and name, the text, the pixels it needs
// and the pixels it has.
QStringList clippedTexts(const QWidget* root);
