#pragma once
// The fields of a parameter record as they travel: each record declares,
// beside its fields, one table of its exchanged fields with their
// four-character codes (0 for a field that never leaves the record) and
// their ranges. The record's sanitizer clamps by the table; the host's
// parameter tree and the preset files read and write by it.
#include "kernel/FourCharCode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Veltrin::Document::Filters {

template <class Record>
struct RecordField {
    std::uint32_t code = 0;
    // Exactly one of the three is set.
    std::int32_t Record::*integer = nullptr;
    bool Record::*flag = nullptr;
    double Record::*real = nullptr;
    double min = 0, max = 0; // integers and doubles only
};

template <class Record>
constexpr RecordField<Record> intField(std::uint32_t code, std::int32_t Record::*field, std::int32_t min, std::int32_t max)
{
    return {code, field, nullptr, nullptr, double(min), double(max)};
}

template <class Record>
constexpr RecordField<Record> flagField(std::uint32_t code, bool Record::*field)
{
    return {code, nullptr, field, nullptr, 0, 0};
}

template <class Record>
constexpr RecordField<Record> realField(std::uint32_t code, double Record::*field, double min, double max)
{
    return {code, nullptr, nullptr, field, min, max};
}

// The field of a table with this code, or null.
template <class Record, std::size_t N>
constexpr const RecordField<Record>* findRecordField(const RecordField<Record> (&fields)[N], std::uint32_t code)
{
    for (const RecordField<Record>& f : fields)
        if (f.code == code && code != 0)
            return &f;
    return nullptr;
}

// Integers into their ranges; doubles that are not finite become the
// defaults' value, the others are brought into their ranges.
template <class Record, std::size_t N>
void clampRecordFields(Record& r, const RecordField<Record> (&fields)[N])
{
    const Record defaults{};
    for (const RecordField<Record>& f : fields) {
        if (f.integer)
            r.*f.integer = std::clamp(r.*f.integer, std::int32_t(f.min), std::int32_t(f.max));
        if (f.real)
            r.*f.real = std::isfinite(r.*f.real) ? std::clamp(r.*f.real, f.min, f.max) : defaults.*f.real;
    }
}

// The code of a field, by its member (0 for a member the table lacks).
template <class Record, class T, std::size_t N>
constexpr std::uint32_t recordFieldCode(const RecordField<Record> (&fields)[N], T Record::*member)
{
    for (const RecordField<Record>& f : fields) {
        if constexpr (std::is_same_v<T, std::int32_t>) {
            if (f.integer == member)
                return f.code;
        } else if constexpr (std::is_same_v<T, bool>) {
            if (f.flag == member)
                return f.code;
        } else {
            if (f.real == member)
                return f.code;
        }
    }
    return 0;
}

// Whether every field of the table is within its range (for assertions).
template <class Record, std::size_t N>
bool recordFieldsInRange(const Record& r, const RecordField<Record> (&fields)[N])
{
    for (const RecordField<Record>& f : fields) {
        if (f.integer && (r.*f.integer < f.min || r.*f.integer > f.max))
            return false;
        if (f.real && !(r.*f.real >= f.min && r.*f.real <= f.max))
            return false;
    }
    return true;
}

} // namespace Veltrin::Document::Filters
