#pragma once
// The window's top roll-up bar, made by the form with its parent only; the
// window gives it its top bar and direction afterwards.
#include "gui/RollupBar.h"

class TopRollupBar : public Veltrin::GUI::RollupBar {
    Q_OBJECT
public:
    explicit TopRollupBar(QWidget* parent = nullptr) : RollupBar(parent, Top, nullptr) {}
};
