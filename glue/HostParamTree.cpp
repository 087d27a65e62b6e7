#include "glue/HostParamTree.h"

#include "RPC/FourCharText.h"
#include "RPC/RpcErrors.h"

#include "filters/common/ProductModes.h"
#include "filters/lens/LensMarkupText.h"
#include "glue/LocalFilterRecord.h"

#include <QtGlobal>


namespace Veltrin::Glue {

namespace pt = boost::property_tree;

namespace {

namespace F = Filters;

constexpr std::uint32_t kModeCode = fourCharCode("sKPm");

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

std::string readText(const ParameterTree& item) { return item.get<std::string>("v"); }

// The items of a mode's blocks (the rows of ProductModes.h name them): the
// coded fields of its record, or its blocks as one text under the row's
// tree group code.
template <class Record>
void putBlocks(ParameterTree& t, const ProductMode&, const Record& r)
{
    putFields(t, r);
}
template <class Markup>
void putBlocks(ParameterTree& t, const ProductMode& row, const LensBlurParams& lens, const Markup& m)
{
    HostParamTree::putText(t, row.treeGroup, F::lensGroupText(lens, m));
}

// One item into a mode's blocks, as written (readField); true when the item
// is theirs. The group texts come sanitized.
template <class Record>
bool readBlocks(const ParameterTree& item, std::uint32_t c, const ProductMode&, Record& r)
{
    return readField(item, c, r);
}
template <class Markup>
bool readBlocks(const ParameterTree& item, std::uint32_t c, const ProductMode& row, LensBlurParams& lens, Markup& m)
{
    if (c != row.treeGroup)
        return false;
    F::readLensGroupText(readText(item), lens, m);
    return true;
}

template <class... Blocks>
void sanitizeBlocks(Blocks&... blocks)
{
    ((blocks = sanitized(blocks)), ...);
}

} // namespace

std::string formatParamCode(std::uint32_t c) { return RPC::codeText(c, RPC::CodeForm::Plain); }

std::uint32_t parseParamCode(const std::string& text) { return RPC::codeFromText(text).value_or(0); }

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

ParameterTree buildParameterTree(const ParameterRecord& r)
{
    ParameterTree t;
    const ProductMode* mode = productMode(r.mode);
    if (!mode)
        return t;
    HostParamTree::putText(t, kModeCode, mode->style);
    switch (r.mode) {
#define LUMIDOR_PUT(number, Key, Filter, blocks, ...)                                                                \
    case number: putBlocks(t, *mode, LUMIDOR_MODE_BLOCKS(r, blocks)); break;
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
    if (!taken && readBlocks(item, c, productModeOrDefault(number), LUMIDOR_MODE_BLOCKS(r, blocks)))                 \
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
