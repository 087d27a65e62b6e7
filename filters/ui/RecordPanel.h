#pragma once
// A parameter record on its filter's panel: each field of the record's
// schema that names a panel row is shown in, and read from, the widget of
// that object name under the panel. A row is a value row (VeltrinParam,
// GUI::Param, VeltrinAngleParam, a spin box) for a number, a check box,
// radio button or checkable group box for a flag. Rows are set with their
// signals blocked, so showing a record starts nothing.
#include "filters/common/RecordFields.h"

class QWidget;

namespace Veltrin::Document::Filters {

using Veltrin::Filters::RecordField;
using Veltrin::Filters::fieldValue;
using Veltrin::Filters::recordFields;
using Veltrin::Filters::setFieldValue;

// The row of a field under the panel, or null.
QWidget* recordPanelRow(const QWidget* panel, const RecordField& f);
// Shows a number (a flag: 0 or not) in a row; false for a widget no row kind has.
bool showInPanelRow(QWidget* row, double value);
// A row's value; false when the widget is no row.
bool readPanelRow(const QWidget* row, double& value);

template <class Record>
void showRecordOnPanel(QWidget* panel, const Record& r)
{
    for (const RecordField& f : recordFields<Record>())
        if (f.panelRow)
            if (QWidget* row = recordPanelRow(panel, f))
                showInPanelRow(row, fieldValue(r, f));
}

// The rows over the base, unsanitized (the caller passes the result through
// the record's sanitizer); a field whose row is missing keeps the base's value.
template <class Record>
Record readRecordFromPanel(const QWidget* panel, Record base)
{
    for (const RecordField& f : recordFields<Record>()) {
        if (!f.panelRow)
            continue;
        double v = 0;
        if (const QWidget* row = recordPanelRow(panel, f); row && readPanelRow(row, v))
            setFieldValue(base, f, v);
    }
    return base;
}

} // namespace Veltrin::Document::Filters
