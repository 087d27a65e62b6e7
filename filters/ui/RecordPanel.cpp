/*
 * Carries single values between a record's fields and the widgets of a filter's panel.
 * recordPanelRow finds the widget by its object name; showInPanelRow and readPanelRow then try the
 * same widget kinds in the same order. A new kind of row has to be added to both, or it could be
 * shown but not read back.
 */
#include "filters/ui/RecordPanel.h"

#include "gui/Param.h"
#include "gui/VeltrinAngle.h"
#include "gui/VeltrinParam.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QSignalBlocker>
#include <QSpinBox>

#include <cmath>

namespace Veltrin::Document::Filters {

QWidget* recordPanelRow(const QWidget* panel, const RecordField& f)
{
    if (!panel || !f.panelRow)
        return nullptr;
    return panel->findChild<QWidget*>(QLatin1String(f.panelRow));
}

bool showInPanelRow(QWidget* row, double value)
{
    // A null row passes through here and every cast below, and ends in false.
    const QSignalBlocker blocker(row);
    // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3. A QDoubleSpinBox alone gets
    // the unrounded value.
    const int whole = int(std::lround(value));
    if (auto* r = qobject_cast<VeltrinParam*>(row))
        r->setValue(whole);
    else if (auto* r = qobject_cast<GUI::Param*>(row))
        r->setValue(whole);
    else if (auto* r = qobject_cast<VeltrinAngleParam*>(row))
        r->setValue(whole);
    else if (auto* r = qobject_cast<QDoubleSpinBox*>(row))
        r->setValue(value);
    else if (auto* r = qobject_cast<QSpinBox*>(row))
        r->setValue(whole);
    else if (auto* r = qobject_cast<QGroupBox*>(row))
        r->setChecked(value != 0);
    else if (auto* r = qobject_cast<QAbstractButton*>(row))
        r->setChecked(value != 0);
    else
        return false;
    return true;
}

// On false `value` is left untouched. A flag comes back as 1 or 0, whatever non-zero number was
// shown.
bool readPanelRow(const QWidget* row, double& value)
{
    if (auto* r = qobject_cast<const VeltrinParam*>(row))
        value = r->value();
    else if (auto* r = qobject_cast<const GUI::Param*>(row))
        value = r->value();
    else if (auto* r = qobject_cast<const VeltrinAngleParam*>(row))
        value = r->value();
    else if (auto* r = qobject_cast<const QDoubleSpinBox*>(row))
        value = r->value();
    else if (auto* r = qobject_cast<const QSpinBox*>(row))
        value = r->value();
    else if (auto* r = qobject_cast<const QGroupBox*>(row))
        value = r->isChecked() ? 1 : 0;
    else if (auto* r = qobject_cast<const QAbstractButton*>(row))
        value = r->isChecked() ? 1 : 0;
    else
        return false;
    return true;
}

} // namespace Veltrin::Document::Filters
