#include "glue/HostParamTree.h"

#include "RPC/RpcErrors.h"

#include "filters/common/ProductModes.h"
#include "glue/LocalFilterRecord.h"

#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <optional>
#include <sstream>
#include <vector>

namespace Veltrin::Glue {

namespace pt = boost::property_tree;

namespace {

namespace F = Filters;

constexpr std::uint32_t kModeCode = fourCharCode("sKPm");
constexpr std::uint32_t kTiltShiftCode = fourCharCode("sTSp");
constexpr std::uint32_t kIrisCode = fourCharCode("sBIp");

// Writes the exchanged fields of a record (those with a code) in their order.
template <class Record>
void putFields(ParameterTree& t, const Record& r)
{
    F::forEachInOrder(F::recordFields<Record>(), false, [&](const F::RecordField& f) {
        switch (f.kind) {
        case F::FieldKind::Int: HostParamTree::putInteger(t, f.code, F::fieldRef<std::int32_t>(r, f)); break;
        case F::FieldKind::Flag: HostParamTree::putBoolean(t, f.code, F::fieldRef<bool>(r, f)); break;
        case F::FieldKind::Float:
        case F::FieldKind::Real: HostParamTree::putFloat(t, f.code, F::fieldValue(r, f)); break;
        }
    });
}

// Stores an item's value in the record's field of that code, as it is (the
// record's sanitizer runs once the whole tree is read). False for a code the
// record does not have; a value of the wrong type throws a ptree_error.
template <class Record>
bool readField(const ParameterTree& item, std::uint32_t code, Record& r)
{
    const F::RecordField* f = F::findRecordField<Record>(code);
    if (!f)
        return false;
    switch (f->kind) {
    case F::FieldKind::Int: F::fieldRef<std::int32_t>(r, *f) = item.get<std::int32_t>("v"); break;
    case F::FieldKind::Flag: F::fieldRef<bool>(r, *f) = item.get<bool>("v"); break;
    case F::FieldKind::Float:
    case F::FieldKind::Real: F::setFieldValue(r, *f, item.get<double>("v")); break;
    }
    return true;
}

std::vector<std::string> splitSkippingEmpty(const std::string& text)
{
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == ';') {
            if (!cur.empty())
                parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty())
        parts.push_back(cur);
    return parts;
}

std::optional<long> toInt(const std::string& s)
{
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (end == s.c_str() || *end != 0 || errno)
        return std::nullopt;
    return v;
}

std::optional<double> toDouble(const std::string& s)
{
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    double v;
    if (!(in >> v)) {
        // "nan" and "inf" as written for such values are numbers too: the
        // markup's sanitizer, not the reader, puts its default in their place.
        const char* end = s.data() + s.size();
        const auto [at, error] = std::from_chars(s.data(), end, v);
        if (error != std::errc() || at != end || std::isfinite(v))
            return std::nullopt;
        return v;
    }
    char extra;
    if (in >> extra)
        return std::nullopt;
    return v;
}

int clampInt(long v) { return int(std::clamp<long>(v, INT32_MIN, INT32_MAX)); }

// A markup value in the fewest digits that read back as the same double,
// with a point whatever the process's locale: a repeat of the filter from
// the host's tree gives the pixels of the run it describes (six significant
// digits would move the default iris radius, 2/15, and with it pixels).
std::string markupText(double v)
{
    char buf[32];
    const auto [end, error] = std::to_chars(buf, buf + sizeof buf, v);
    return error == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string lensText(const LensBlurParams& l)
{
    std::string s = "<LensBlur>";
    for (int i = 0; i < LensBlurParams::kFieldCount; ++i)
        s += std::to_string(l.field(i)) + ";";
    return s + "<LensBlur/>";
}

// The lens block of a group text (marked or the older seven-part form), as
// written; the caller sanitizes.
void readLens(const std::string& text, LensBlurParams& l)
{
    l = LensBlurParams{};
    const auto a = text.find("<LensBlur>"), b = text.find("<LensBlur/>");
    if (a != std::string::npos && b != std::string::npos && b > a) {
        const auto parts = splitSkippingEmpty(text.substr(a + 10, b - a - 10));
        for (std::size_t i = 0; i < parts.size() && i < std::size_t(LensBlurParams::kFieldCount); ++i)
            l.field(int(i)) = clampInt(toInt(parts[i]).value_or(0));
    } else if (a == std::string::npos || b == std::string::npos) {
        const auto parts = splitSkippingEmpty(text);
        if (parts.size() == 7)
            for (int i = 0; i < 7; ++i) {
                const auto v = toInt(parts[std::size_t(i)]);
                l.field(i) = v ? clampInt(*v) : 0;
                if (!v)
                    break;
            }
    }
}

template <class Markup, class Set>
void readMarkupParts(const std::vector<std::string>& parts, Markup& m, std::size_t count, Set set)
{
    for (std::size_t i = 0; i < parts.size() && i < count; ++i)
        set(m, int(i), toDouble(parts[i]).value_or(0.0));
}

void setTilt(TiltShiftMarkup& m, int i, double v) { m.set(i, v); }
void setIris(IrisMarkup& m, int i, double v) { m.field(i) = v; }

// A group text: the lens block, then the markup (marked, or the older form
// of seven lens integers and the markup's numbers), then both sanitized.
template <class Markup, class Set>
void readGroupText(const std::string& text, const char* tag, LensBlurParams& lens, Markup& m, Set set)
{
    m = Markup{};
    const std::string open = std::string("<") + tag + ">", close = std::string("<") + tag + "/>";
    const auto a = text.find(open), b = text.find(close);
    const std::size_t count = std::size_t(Markup::kFieldCount);
    if (a == std::string::npos || b == std::string::npos || b < a) {
        const auto parts = splitSkippingEmpty(text);
        if (parts.size() == 7 + count) {
            lens = LensBlurParams{};
            bool ok = true;
            for (int i = 0; i < 7 && ok; ++i) {
                const auto v = toInt(parts[std::size_t(i)]);
                lens.field(i) = v ? clampInt(*v) : 0;
                ok = v.has_value();
            }
            for (std::size_t i = 7; i < 7 + count && ok; ++i) {
                const auto v = toDouble(parts[i]);
                set(m, int(i - 7), v.value_or(0.0));
                ok = v.has_value();
            }
        }
    } else {
        readLens(text, lens);
        const auto inner = text.substr(a + open.size(), b - a - open.size());
        if (!inner.empty())
            readMarkupParts(splitSkippingEmpty(inner), m, count, set);
    }
    lens = sanitized(lens);
}

std::string readText(const ParameterTree& item) { return item.get<std::string>("v"); }

// The items of a mode's blocks (the rows of ProductModes.h name them): the
// coded fields of its record, or a lens mode's group text.
template <class Record>
void putBlocks(ParameterTree& t, const Record& r)
{
    putFields(t, r);
}
void putBlocks(ParameterTree& t, const LensBlurParams& lens, const TiltShiftMarkup& m)
{
    HostParamTree::putText(t, kTiltShiftCode, tiltShiftText(lens, m));
}
void putBlocks(ParameterTree& t, const LensBlurParams& lens, const IrisMarkup& m)
{
    HostParamTree::putText(t, kIrisCode, irisText(lens, m));
}

// One item into a mode's blocks, as written (readField); true when the item
// is theirs. The group texts come sanitized.
template <class Record>
bool readBlocks(const ParameterTree& item, std::uint32_t c, Record& r)
{
    return readField(item, c, r);
}
bool readBlocks(const ParameterTree& item, std::uint32_t c, LensBlurParams& lens, TiltShiftMarkup& m)
{
    if (c != kTiltShiftCode)
        return false;
    readTiltShiftText(readText(item), lens, m);
    return true;
}
bool readBlocks(const ParameterTree& item, std::uint32_t c, LensBlurParams& lens, IrisMarkup& m)
{
    if (c != kIrisCode)
        return false;
    readIrisText(readText(item), lens, m);
    return true;
}

template <class... Blocks>
void sanitizeBlocks(Blocks&... blocks)
{
    ((blocks = sanitized(blocks)), ...);
}

} // namespace

std::string formatParamCode(std::uint32_t c)
{
    const FourCharText s = fourCharText(c);
    for (int i = 0; i < 4; ++i)
        if (static_cast<signed char>(s.bytes[i]) < 0x20) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "0x%08lX", static_cast<unsigned long>(c));
            return buf;
        }
    return s.bytes;
}

std::uint32_t parseParamCode(const std::string& text)
{
    if (text.size() == 4)
        return fourCharCode(std::string_view(text));
    if (text.rfind("0x", 0) == 0) {
        unsigned int v = 0;
        return std::sscanf(text.c_str() + 2, "%x", &v) == 1 ? v : 0;
    }
    return 0;
}

void HostParamTree::putItem(ParameterTree& tree, std::uint32_t c, const char* type, ParameterTree item)
{
    item.put("n", formatParamCode(c));
    item.put("t", type);
    item.put("f", "0");
    tree.add_child("z", item);
}
void HostParamTree::putInteger(ParameterTree& tree, std::uint32_t c, int value)
{
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "long", item);
}
void HostParamTree::putFloat(ParameterTree& tree, std::uint32_t c, double value)
{
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "doub", item);
}
void HostParamTree::putBoolean(ParameterTree& tree, std::uint32_t c, bool value)
{
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "bool", item);
}
void HostParamTree::putText(ParameterTree& tree, std::uint32_t c, const std::string& value)
{
    ParameterTree item;
    item.put("v", value);
    putItem(tree, c, "TEXT", item);
}

std::string tiltShiftText(const LensBlurParams& lens, const TiltShiftMarkup& m)
{
    std::string s = lensText(lens) + "<TiltShift>";
    for (int i = 0; i < TiltShiftMarkup::kFieldCount; ++i)
        s += markupText(m.get(i)) + ";";
    return s + "<TiltShift/>";
}

std::string irisText(const LensBlurParams& lens, const IrisMarkup& m)
{
    std::string s = lensText(lens) + "<BlurIris>";
    for (int i = 0; i < IrisMarkup::kFieldCount; ++i)
        s += markupText(m.field(i)) + ";";
    return s + "<BlurIris/>";
}

void readTiltShiftText(const std::string& text, LensBlurParams& lens, TiltShiftMarkup& m)
{
    readGroupText(text, "TiltShift", lens, m, setTilt);
    m = sanitized(m);
}

void readIrisText(const std::string& text, LensBlurParams& lens, IrisMarkup& m)
{
    readGroupText(text, "BlurIris", lens, m, setIris);
    m = sanitized(m);
}

ParameterTree buildParameterTree(const ParameterRecord& r)
{
    ParameterTree t;
    const ProductMode* mode = productMode(r.mode);
    if (!mode)
        return t;
    HostParamTree::putText(t, kModeCode, mode->style);
    switch (r.mode) {
#define LUMIDOR_PUT(number, Key, Filter, blocks, ...)                                                                \
    case number: putBlocks(t, LUMIDOR_MODE_BLOCKS(r, blocks)); break;
        LUMIDOR_PRODUCT_MODES(LUMIDOR_PUT)
#undef LUMIDOR_PUT
    }
    return t;
}

bool applyParameterTree(const ParameterTree& tree, ParameterRecord& r, bool* stopped)
{
    if (stopped)
        *stopped = false;
    if (tree.empty())
        return false;
    // First pass: the mode.
    bool modeFound = false;
    for (const auto& [name, item] : tree) {
        try {
            if (parseParamCode(item.get<std::string>("n")) != kModeCode)
                continue;
            const ProductMode* mode = productModeByStyle(readText(item));
            r.mode = mode ? mode->number : 0;
            if (!mode) {
                if (stopped)
                    *stopped = true;
                return false;
            }
            modeFound = true;
            break;
        } catch (const pt::ptree_error& e) {
            qWarning("ptree_error caught, %s, key = %s\n", e.what(), item.get<std::string>("n", "").c_str());
        }
    }
    if (!modeFound)
        return false;
    // Second pass: every known item into its mode's blocks as written; the
    // blocks an item reached are sanitized once at the end.
    bool touched[kProductModeCount] = {};
    for (const auto& child : tree) {
        const ParameterTree& item = child.second;
        try {
            const std::uint32_t c = parseParamCode(item.get<std::string>("n"));
            bool taken = false;
#define LUMIDOR_READ(number, Key, Filter, blocks, ...)                                                               \
    if (!taken && readBlocks(item, c, LUMIDOR_MODE_BLOCKS(r, blocks)))                                               \
        taken = touched[productModeSlot(number)] = true;
            LUMIDOR_PRODUCT_MODES(LUMIDOR_READ)
#undef LUMIDOR_READ
        } catch (const pt::ptree_error& e) {
            qWarning("ptree_error caught, %s, key = %s\n", e.what(), item.get<std::string>("n", "").c_str());
        }
    }
#define LUMIDOR_SANITIZE(number, Key, Filter, blocks, ...)                                                           \
    if (touched[productModeSlot(number)])                                                                            \
        sanitizeBlocks(LUMIDOR_MODE_BLOCKS(r, blocks));
    LUMIDOR_PRODUCT_MODES(LUMIDOR_SANITIZE)
#undef LUMIDOR_SANITIZE
    return true;
}

void read_parameters_from_host(ParameterRecord* record)
{
    if (!record)
        return;
    // The host's bytes enter here, whatever the tree then changes.
    sanitizeHostRecord(*record);
    qWarning("RSP.1\n");
    ParameterTree tree;
    if (!receiveParameterTree(tree) || tree.empty())
        return;
    qWarning("RSP.2\n");
    bool stopped = false;
    const bool found = applyParameterTree(tree, *record, &stopped);
    if (stopped)
        return; // an unknown mode name: mode 0, nothing else changed
    qWarning("RSP.4\n");
    if (const PIDescriptorParameters* d = filterRecord()->descriptorParameters)
        record->showWindow = d->playInfo == 1 ? 1 : 0;
    record->restore = (found && record->showWindow) ? 1 : 0;
}

int write_parameters_to_host(const ParameterRecord* record)
{
    qWarning("WSP.1\n");
    if (!record || !isProductMode(record->mode))
        return 0;
    try {
        const ParameterTree tree = buildParameterTree(*record);
        qWarning("WSP.2\n");
        qWarning("WSP.3\n");
        sendParameterTree(tree);
    } catch (const RPC::pad_failure&) {
        throw; // not a tree fault: the glue loop ends with it
    } catch (const pt::ptree_error& e) {
        qWarning("ptree_error caught in write_parameters_to_host, %s\n", e.what());
    } catch (const std::exception& e) {
        qWarning("std::exception caught in write_parameters_to_host, %s\n", e.what());
    }
    qWarning("WSP.+\n");
    return 0;
}

} // namespace Veltrin::Glue
