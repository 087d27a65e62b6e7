#pragma once
// A parameter record in a preset: each coded field of the record's schema
// under its code, in the schema's order (integers and on/off values as
// numbers, decimals as text with six significant digits), read back over a
// record that gives the value of every missing code. Fields without a code
// stay out of the preset.
#include "filters/common/RecordFields.h"
#include "kernel/PresetParams.h"

#include <QString>

namespace Veltrin::Filters {

template <class Record>
void storeRecordFields(const Record& r, PresetParams& preset)
{
    forEachInOrder(recordFields<Record>(), false, [&](const RecordField& f) {
        switch (f.kind) {
        case FieldKind::Int: preset.setInt(f.code, fieldRef<std::int32_t>(r, f)); break;
        case FieldKind::Flag: preset.setBool(f.code, fieldRef<bool>(r, f)); break;
        case FieldKind::Float:
        case FieldKind::Real: preset.setString(f.code, QString::number(fieldValue(r, f), 'g', 6)); break;
        }
    });
}

// Unsanitized: the caller passes the result through the record's sanitizer.
// A decimal that is no number reads as 0.
template <class Record>
Record readRecordFields(const PresetParams& preset, Record base)
{
    forEachInOrder(recordFields<Record>(), false, [&](const RecordField& f) {
        switch (f.kind) {
        case FieldKind::Int:
            fieldRef<std::int32_t>(base, f) = preset.intValue(f.code, fieldRef<std::int32_t>(base, f));
            break;
        case FieldKind::Flag: fieldRef<bool>(base, f) = preset.boolValue(f.code, fieldRef<bool>(base, f)); break;
        case FieldKind::Float:
        case FieldKind::Real:
            if (const QString text = preset.stringValue(f.code); !text.isNull())
                setFieldValue(base, f, text.trimmed().toDouble());
            break;
        }
    });
    return base;
}

// Every coded field equal, decimals within the tolerance.
template <class Record>
bool recordFieldsMatch(const Record& a, const Record& b, double tolerance)
{
    for (const RecordField& f : recordFields<Record>()) {
        if (f.code == 0)
            continue;
        const double x = fieldValue(a, f), y = fieldValue(b, f);
        const bool whole = f.kind == FieldKind::Int || f.kind == FieldKind::Flag;
        if (whole ? x != y : !(std::fabs(x - y) <= tolerance))
            return false;
    }
    return true;
}

} // namespace Veltrin::Filters
