#pragma once
// The schema of a parameter record. A record writes each of its fields once,
// as one line of a field list; the list makes both the struct's members and
// the record's table of fields (RecordField), and everything that moves a
// record loops over that table: its stored bytes (the host's record), its
// equality and sanitizer, the host's parameter tree, presets and preset
// files (RecordPresets.h), the filter's settings (RecordSettings.h) and its
// panel (filters/ui/RecordPanel.h).
//
// A record's list, LUMIDOR_<RECORD>_FIELDS(FIELD), holds one FIELD per member
// in the order of the record's stored form:
//   FIELD(Kind, name, default, code, min, max, settings, order, file, panel)
//     Kind      Int (int32), Flag (bool, one byte), Float, Real (double)
//     name      the member
//     default   its value in a fresh record
//     code      its four-character code ("sKRa"), 0 when it never leaves the record
//     min, max  its range (0, 0 for a flag)
//     settings  its key in the filter's settings group, or nullptr
//     order     its place among the coded fields where the host's tree and
//               presets list them (1, 2, ...), 0 without a code
//     file      its place in a preset file's option group (1, 2, ...), 0 when
//               the files do not carry it
//     panel     the object name of its row on the filter's panel, or nullptr
//
//   struct MotionParams {
//       LUMIDOR_RECORD_MEMBERS(LUMIDOR_MOTION_FIELDS)
//   };
//   LUMIDOR_RECORD_SCHEMA(MotionParams, LUMIDOR_MOTION_FIELDS, 0.0)
//
// The stored form is the struct's native little-endian layout (the host
// keeps it as it is); the gaps between fields are zero in it.
#include "kernel/FourCharCode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <type_traits>

namespace Veltrin::Filters {

enum class FieldKind : std::uint8_t { Int, Flag, Float, Real };

struct RecordField {
    FieldKind kind;
    std::size_t offset;
    const char* name;
    double defaultValue;
    std::uint32_t code;
    double min, max;
    const char* settingsKey;
    int order;
    int filePosition;
    const char* panelRow;
};

constexpr std::uint32_t recordCode(const char (&text)[5]) { return fourCharCode(text); }
constexpr std::uint32_t recordCode(int none) { return std::uint32_t(none); }

// A record's fields (LUMIDOR_RECORD_SCHEMA makes the specialization) and the
// tolerance within which its decimals count as equal.
template <class Record>
struct RecordSchema;

template <class Record>
constexpr std::span<const RecordField> recordFields()
{
    return RecordSchema<Record>::fields;
}

#define LUMIDOR_RECORD_TYPE_Int std::int32_t
#define LUMIDOR_RECORD_TYPE_Flag bool
#define LUMIDOR_RECORD_TYPE_Float float
#define LUMIDOR_RECORD_TYPE_Real double
#define LUMIDOR_RECORD_MEMBER(Kind, name, def, ...) LUMIDOR_RECORD_TYPE_##Kind name = def;
#define LUMIDOR_RECORD_MEMBERS(FIELDS) FIELDS(LUMIDOR_RECORD_MEMBER)
#define LUMIDOR_RECORD_ENTRY(Kind, name, def, code, lo, hi, settings, order, file, panel)                            \
    ::Veltrin::Filters::RecordField{::Veltrin::Filters::FieldKind::Kind,                                             \
                                    offsetof(SchemaRecord, name),                                                    \
                                    #name,                                                                           \
                                    double(def),                                                                     \
                                    ::Veltrin::Filters::recordCode(code),                                            \
                                    double(lo),                                                                      \
                                    double(hi),                                                                      \
                                    settings,                                                                        \
                                    order,                                                                           \
                                    file,                                                                            \
                                    panel},
#define LUMIDOR_RECORD_SCHEMA(Record, FIELDS, decimalTolerance)                                                      \
    template <>                                                                                                      \
    struct RecordSchema<Record> {                                                                                    \
        using SchemaRecord = Record;                                                                                 \
        static constexpr ::Veltrin::Filters::RecordField fields[] = {FIELDS(LUMIDOR_RECORD_ENTRY)};                  \
        static constexpr double tolerance = decimalTolerance;                                                        \
    };                                                                                                               \
    static_assert(std::is_standard_layout_v<Record>, "a record's fields are reached by their offsets")

// ---- one field ----------------------------------------------------------

inline constexpr std::size_t fieldSize(FieldKind kind)
{
    return kind == FieldKind::Flag ? 1 : kind == FieldKind::Real ? 8 : 4;
}

template <class T, class Record>
T& fieldRef(Record& r, const RecordField& f)
{
    return *reinterpret_cast<T*>(reinterpret_cast<unsigned char*>(&r) + f.offset);
}

template <class T, class Record>
const T& fieldRef(const Record& r, const RecordField& f)
{
    return *reinterpret_cast<const T*>(reinterpret_cast<const unsigned char*>(&r) + f.offset);
}

// The field's value as a number (a flag is 0 or 1).
template <class Record>
double fieldValue(const Record& r, const RecordField& f)
{
    switch (f.kind) {
    case FieldKind::Int: return fieldRef<std::int32_t>(r, f);
    case FieldKind::Flag: return fieldRef<bool>(r, f) ? 1 : 0;
    case FieldKind::Float: return fieldRef<float>(r, f);
    case FieldKind::Real: return fieldRef<double>(r, f);
    }
    return 0;
}

// Stores a number as the field's kind: an integer saturates at the int32
// ends (a value that is no number reads as 0), a flag is set for any value
// but 0, a float beyond its range becomes infinite (the sanitizer then puts
// the default).
template <class Record>
void setFieldValue(Record& r, const RecordField& f, double v)
{
    switch (f.kind) {
    case FieldKind::Int:
        fieldRef<std::int32_t>(r, f) =
            std::isnan(v) ? 0 : std::int32_t(std::clamp(v, double(INT32_MIN), double(INT32_MAX)));
        break;
    case FieldKind::Flag: fieldRef<bool>(r, f) = v != 0; break;
    case FieldKind::Float:
        fieldRef<float>(r, f) =
            std::fabs(v) > double(std::numeric_limits<float>::max()) ? float(std::copysign(HUGE_VAL, v)) : float(v);
        break;
    case FieldKind::Real: fieldRef<double>(r, f) = v; break;
    }
}

// The field of a table with this code, or null (code 0 finds nothing).
template <class Record>
constexpr const RecordField* findRecordField(std::uint32_t code)
{
    for (const RecordField& f : recordFields<Record>())
        if (f.code == code && code != 0)
            return &f;
    return nullptr;
}

// The field of a member name, or null.
template <class Record>
const RecordField* findRecordField(const char* name)
{
    for (const RecordField& f : recordFields<Record>())
        if (std::strcmp(f.name, name) == 0)
            return &f;
    return nullptr;
}

// Calls fn(field) for the coded fields in their order (the host's tree and
// presets), or with byFile for the fields a preset file carries, in theirs.
template <class Fn>
void forEachInOrder(std::span<const RecordField> fields, bool byFile, Fn fn)
{
    for (int place = 1; place <= int(fields.size()); ++place)
        for (const RecordField& f : fields)
            if ((byFile ? f.filePosition : f.order) == place && f.code != 0)
                fn(f);
}

// ---- whole records ------------------------------------------------------

// Every field 0 (false).
template <class Record>
Record zeroedRecord()
{
    Record r;
    for (const RecordField& f : recordFields<Record>())
        setFieldValue(r, f, 0);
    return r;
}

// Every field equal; decimals within the record's tolerance.
template <class Record>
bool recordFieldsEqual(const Record& a, const Record& b)
{
    for (const RecordField& f : recordFields<Record>()) {
        const double x = fieldValue(a, f), y = fieldValue(b, f);
        if (f.kind == FieldKind::Int || f.kind == FieldKind::Flag
                ? x != y
                : !(std::fabs(x - y) <= RecordSchema<Record>::tolerance))
            return false;
    }
    return true;
}

// Every field exactly equal (NaN equals NaN): what a sanitizer left alone.
template <class Record>
bool recordFieldsIdentical(const Record& a, const Record& b)
{
    for (const RecordField& f : recordFields<Record>()) {
        const double x = fieldValue(a, f), y = fieldValue(b, f);
        if (!(x == y || (std::isnan(x) && std::isnan(y))))
            return false;
    }
    return true;
}

// The fields' share of a sanitizer: integers into their ranges; decimals
// that are not finite (floats also from 1e30 on, where a larger number
// overflowed on its way in) back to their defaults, the others into their
// ranges. Flags are bools already.
template <class Record>
void clampRecordFields(Record& r)
{
    for (const RecordField& f : recordFields<Record>()) {
        switch (f.kind) {
        case FieldKind::Int:
            fieldRef<std::int32_t>(r, f) =
                std::clamp(fieldRef<std::int32_t>(r, f), std::int32_t(f.min), std::int32_t(f.max));
            break;
        case FieldKind::Flag: break;
        case FieldKind::Float: {
            float& v = fieldRef<float>(r, f);
            v = std::isfinite(v) && std::fabs(v) < 1e30f ? std::clamp(v, float(f.min), float(f.max))
                                                         : float(f.defaultValue);
            break;
        }
        case FieldKind::Real: {
            double& v = fieldRef<double>(r, f);
            v = std::isfinite(v) ? std::clamp(v, f.min, f.max) : f.defaultValue;
            break;
        }
        }
    }
}

// The stored form: each field at its offset, little-endian, the gaps zero.
template <class Record>
void recordToBytes(const Record& r, void* data)
{
    auto* out = static_cast<unsigned char*>(data);
    std::memset(out, 0, sizeof(Record));
    for (const RecordField& f : recordFields<Record>()) {
        if (f.kind == FieldKind::Flag) {
            out[f.offset] = fieldRef<bool>(r, f) ? 1 : 0;
            continue;
        }
        std::uint64_t bits = 0;
        const std::size_t n = fieldSize(f.kind);
        std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&r) + f.offset, n);
        for (std::size_t i = 0; i < n; ++i)
            out[f.offset + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
}

// A record from its stored form, unsanitized (the caller passes it through
// the record's sanitizer): a flag byte other than 0 counts as set, so no
// stray byte becomes an invalid bool. Fewer bytes than the record leave the
// rest at the defaults.
template <class Record>
Record recordFromBytes(const void* data, std::size_t size)
{
    unsigned char raw[sizeof(Record)];
    const Record defaults{};
    recordToBytes(defaults, raw);
    if (data)
        std::memcpy(raw, data, std::min(size, sizeof raw));
    Record r;
    for (const RecordField& f : recordFields<Record>()) {
        if (f.kind == FieldKind::Flag) {
            fieldRef<bool>(r, f) = raw[f.offset] != 0;
            continue;
        }
        std::uint64_t bits = 0;
        const std::size_t n = fieldSize(f.kind);
        for (std::size_t i = 0; i < n; ++i)
            bits |= std::uint64_t(raw[f.offset + i]) << (8 * i);
        std::memcpy(reinterpret_cast<unsigned char*>(&r) + f.offset, &bits, n);
    }
    return r;
}

// Whether the record's sanitizer (sanitized(), found beside the record)
// would change nothing: what the computations assert of what they are given.
template <class Record>
bool isSanitized(const Record& r)
{
    return recordFieldsIdentical(sanitized(r), r);
}

} // namespace Veltrin::Filters
