#pragma once
// The box a stroke file command's outcome asks for (PluginUI's two stroke
// slots show it): critical or information, titled with the maker's and the
// product's display names, one OK button. Nothing for the other outcomes.
#include "product/strokes/StrokeFile.h"

class QWidget;

void showStrokeOutcome(QWidget* parent, const Veltrin::StrokeOutcome& outcome);
