#pragma once
// A parameter record in the filter's settings group: each field of the
// record's schema that has a settings key, stored as an integer, a bool or a
// number.
#include "filters/common/RecordFields.h"
#include "kernel/SettingsViews.h"

#include <QString>
#include <QVariant>

namespace Veltrin::Filters {

template <class Record>
void saveRecordSettings(SettingsGroupRW& group, const Record& r)
{
    for (const RecordField& f : recordFields<Record>()) {
        if (!f.settingsKey)
            continue;
        const QString key = QLatin1String(f.settingsKey);
        switch (f.kind) {
        case FieldKind::Int: group.setValue(key, fieldRef<std::int32_t>(r, f)); break;
        case FieldKind::Flag: group.setValue(key, fieldRef<bool>(r, f)); break;
        case FieldKind::Float:
        case FieldKind::Real: group.setValue(key, fieldValue(r, f)); break;
        }
    }
}

// Unsanitized, over the base: a missing key keeps the base's value, and so
// does a stored value that is no number (then readable is cleared).
template <class Record>
Record loadRecordSettings(const SettingsGroupRO& group, Record base, bool* readable = nullptr)
{
    if (readable)
        *readable = true;
    for (const RecordField& f : recordFields<Record>()) {
        if (!f.settingsKey)
            continue;
        const QString key = QLatin1String(f.settingsKey);
        if (!group.contains(key))
            continue;
        const QVariant v = group.value(key);
        if (f.kind == FieldKind::Flag) {
            fieldRef<bool>(base, f) = v.toBool();
            continue;
        }
        bool ok = false;
        const double number = f.kind == FieldKind::Int ? double(v.toInt(&ok)) : v.toDouble(&ok);
        if (ok)
            setFieldValue(base, f, number);
        else if (readable)
            *readable = false;
    }
    return base;
}

} // namespace Veltrin::Filters
