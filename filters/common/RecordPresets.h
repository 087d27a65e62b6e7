#pragma once
// A parameter record in a preset: each field of the record's code table under
// its code (integers and on/off values as numbers, decimals as text with six
// significant digits), read back over a record that gives the value of every
// missing code. Fields without a code stay out of the preset.
#include "filters/common/RecordFields.h"
#include "kernel/PresetParams.h"

#include <QString>

#include <cmath>
#include <cstddef>

namespace Veltrin::Document::Filters {

template <class Record, std::size_t N>
void storeRecordFields(const Record& r, const RecordField<Record> (&fields)[N], PresetParams& preset)
{
    for (const RecordField<Record>& f : fields) {
        if (f.code == 0)
            continue;
        if (f.integer)
            preset.setInt(f.code, r.*f.integer);
        else if (f.flag)
            preset.setBool(f.code, r.*f.flag);
        else
            preset.setString(f.code, QString::number(r.*f.real, 'g', 6));
    }
}

// Unclamped: the caller passes the result through the record's sanitizer.
// A decimal that is no number reads as 0.
template <class Record, std::size_t N>
Record readRecordFields(const PresetParams& preset, const RecordField<Record> (&fields)[N], Record base)
{
    for (const RecordField<Record>& f : fields) {
        if (f.code == 0)
            continue;
        if (f.integer)
            base.*f.integer = preset.intValue(f.code, base.*f.integer);
        else if (f.flag)
            base.*f.flag = preset.boolValue(f.code, base.*f.flag);
        else if (const QString text = preset.stringValue(f.code); !text.isNull())
            base.*f.real = text.trimmed().toDouble();
    }
    return base;
}

// Every coded field equal, decimals within the tolerance.
template <class Record, std::size_t N>
bool recordFieldsMatch(const Record& a, const Record& b, const RecordField<Record> (&fields)[N], double tolerance)
{
    for (const RecordField<Record>& f : fields) {
        if (f.code == 0)
            continue;
        if (f.integer && a.*f.integer != b.*f.integer)
            return false;
        if (f.flag && a.*f.flag != b.*f.flag)
            return false;
        if (f.real && !(std::abs(a.*f.real - b.*f.real) <= tolerance))
            return false;
    }
    return true;
}

} // namespace Veltrin::Document::Filters
