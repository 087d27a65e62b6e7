#include "glue/ParameterTreeTransport.h"

#include "RPC/FourCharCode.h"
#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/HostSuites.h"
#include "glue/InfoTextGate.h"
#include "glue/LocalFilterRecord.h"

#include <boost/property_tree/info_parser.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <sstream>

namespace Veltrin::Glue {

using namespace RPC;
namespace pt = boost::property_tree;

namespace {

struct TreeState {
    std::unique_ptr<ParameterTree> read;
    std::optional<ParameterTree::iterator> readPos;
    std::unique_ptr<ParameterTree> written;
};

TreeState& trees()
{
    static TreeState s;
    return s;
}

PIReadDescriptor token() { return reinterpret_cast<PIReadDescriptor>(SPD_Token); }

void checkReadToken(PIReadDescriptor d)
{
    RPC_CHECK_AS("ReadDescriptor", d == token(), "d == PIReadDescriptor( SPD_Token )");
}

// The current item of the read tree, after the checks every getter makes.
const ParameterTree& current(PIReadDescriptor d)
{
    checkReadToken(d);
    TreeState& t = trees();
    RPC_CHECK_AS("ReadDescriptor", t.read != nullptr, "r_parameters");
    RPC_CHECK_AS("ReadDescriptor", t.readPos.has_value() && *t.readPos != t.read->end(), "r_parameters_iterator");
    return (*t.readPos)->second;
}

PIReadDescriptor openRead(PIDescriptorHandle d, DescriptorKeyID*)
{
    RPC_CHECK_AS("openReadDescriptor", reinterpret_cast<std::uintptr_t>(d) == SPD_ReadedList,
                 "d == PIDescriptorHandle( SPD_ReadedList )");
    TreeState& t = trees();
    if (!t.read || t.read->empty()) {
        if (!t.read)
            t.read = std::make_unique<ParameterTree>();
        receiveParameterTree(*t.read);
    }
    t.readPos.reset();
    return token();
}

OSErr closeRead(PIReadDescriptor d)
{
    checkReadToken(d);
    trees().readPos.reset();
    return 0;
}

Boolean getKey(PIReadDescriptor d, DescriptorKeyID* key, DescType* type, std::int32_t* flags)
{
    checkReadToken(d);
    TreeState& t = trees();
    if (!t.read)
        return false;
    if (!t.readPos)
        t.readPos = t.read->begin();
    else if (*t.readPos != t.read->end())
        ++*t.readPos;
    if (*t.readPos == t.read->end())
        return false;
    const ParameterTree& item = (*t.readPos)->second;
    const std::string n = item.get<std::string>("n"), ty = item.get<std::string>("t");
    const std::int32_t f = item.get<std::int32_t>("f");
    if (key)
        *key = code_from_string(n);
    if (type)
        *type = code_from_string(ty);
    if (flags)
        *flags = f;
    rpc_log("glueGetKey( %p ) -> %s, %s, %d\n", static_cast<void*>(d), n.c_str(), ty.c_str(), f);
    return true;
}

OSErr getInteger(PIReadDescriptor d, std::int32_t* v)
{
    const ParameterTree& item = current(d);
    if (v)
        *v = item.get<std::int32_t>("v");
    return 0;
}
OSErr getFloat(PIReadDescriptor d, real64* v)
{
    const ParameterTree& item = current(d);
    if (v)
        *v = item.get<double>("v");
    return 0;
}
OSErr getBoolean(PIReadDescriptor d, Boolean* v)
{
    const ParameterTree& item = current(d);
    if (v)
        *v = Boolean(item.get<std::int32_t>("v") & 0xFF);
    return 0;
}
OSErr getText(PIReadDescriptor d, Handle* h)
{
    const ParameterTree& item = current(d);
    if (h)
        *h = reinterpret_cast<Handle>(LocalTextHandle);
    *currentText(true) = item.get<std::string>("v");
    return 0;
}
OSErr getEnumerated(PIReadDescriptor d, DescEnum* v)
{
    const ParameterTree& item = current(d);
    if (v)
        *v = item.get<DescEnum>("v");
    return 0;
}
OSErr getString(PIReadDescriptor d, Str255* s)
{
    const ParameterTree& item = current(d);
    if (!s)
        return 0;
    const std::string v = item.get<std::string>("v");
    const std::size_t n = std::min<std::size_t>(v.size(), 255);
    (*s)[0] = static_cast<unsigned char>(n);
    std::memcpy(*s + 1, v.data(), n);
    return 0;
}
OSErr getPinnedInteger(PIReadDescriptor d, std::int32_t lo, std::int32_t hi, std::int32_t* v)
{
    std::int32_t value = 0;
    getInteger(d, &value);
    value = std::max(value, lo);
    value = std::min(value, hi);
    if (v)
        *v = value;
    rpc_log("glueGetPinnedInteger( %p, %d, %d ) -> [%d] %d\n", static_cast<void*>(d), lo, hi, 0, value);
    return 0;
}
OSErr getPinnedFloat(PIReadDescriptor d, const real64* lo, const real64* hi, real64* v)
{
    double value = 0;
    getFloat(d, &value);
    if (lo && value < *lo)
        value = *lo;
    if (hi && value > *hi)
        value = *hi;
    if (v)
        *v = value;
    rpc_log("glueGetPinnedFloat( %p, %f, %f ) -> [%d] %f\n", static_cast<void*>(d), lo ? *lo : 0.0, hi ? *hi : 0.0, 0,
            value);
    return 0;
}

[[noreturn]] OSErr unsupportedRead()
{
    rpc_check_failed("RPC/GlueAPI", __LINE__, "ReadDescriptorProcs", "unsupported");
}
[[noreturn]] OSErr unsupportedWrite()
{
    rpc_check_failed("RPC/GlueAPI", __LINE__, "WriteDescriptorProcs", "unsupported");
}

PIWriteDescriptor writeToken() { return reinterpret_cast<PIWriteDescriptor>(SPD_Token); }

void checkWrite(PIWriteDescriptor d)
{
    RPC_CHECK_AS("WriteDescriptor", d == writeToken(), "d == PIWriteDescriptor( SPD_Token )");
    RPC_CHECK_AS("WriteDescriptor", trees().written != nullptr, "w_parameters");
}

void addParameter(DescriptorKeyID key, const char* type, ParameterTree item)
{
    RPC_CHECK_AS("glue_add_prm", trees().written != nullptr, "w_parameters");
    item.put("n", code_to_string(key));
    item.put("t", type);
    item.put("f", 0);
    trees().written->add_child("z", item);
}

PIWriteDescriptor openWrite()
{
    trees().written = std::make_unique<ParameterTree>();
    return writeToken();
}
OSErr closeWrite(PIWriteDescriptor d, PIDescriptorHandle* out)
{
    checkWrite(d);
    if (out)
        *out = reinterpret_cast<PIDescriptorHandle>(SPD_WrittenList);
    return 0;
}
OSErr putInteger(PIWriteDescriptor d, DescriptorKeyID key, std::int32_t v)
{
    checkWrite(d);
    ParameterTree item;
    item.put("v", v);
    addParameter(key, "long", item);
    return 0;
}
OSErr putFloat(PIWriteDescriptor d, DescriptorKeyID key, const real64* v)
{
    checkWrite(d);
    ParameterTree item;
    item.put("v", v ? *v : 0.0);
    addParameter(key, "doub", item);
    return 0;
}
OSErr putBoolean(PIWriteDescriptor d, DescriptorKeyID key, Boolean v)
{
    checkWrite(d);
    ParameterTree item;
    item.put("v", int(v & 0xFF));
    addParameter(key, "bool", item);
    return 0;
}
OSErr putText(PIWriteDescriptor d, DescriptorKeyID key, Handle h)
{
    checkWrite(d);
    const HandleProcs* hp = handleSuite();
    const std::int32_t size = std::max<std::int32_t>(0, hp->getSizeProc(h));
    const Ptr p = hp->lockProc(h, false);
    // The locked size, not a second answer of the master, bounds the copy.
    const std::int32_t held = hp->getSizeProc(h);
    std::string text(p, p + std::min(size, std::max<std::int32_t>(0, held)));
    hp->unlockProc(h);
    ParameterTree item;
    item.put("v", text);
    addParameter(key, "TEXT", item);
    return 0;
}
OSErr putEnumerated(PIWriteDescriptor, DescriptorKeyID key, DescType type, DescEnum value)
{
    ParameterTree item;
    item.put("v", value);
    item.put("e", type);
    addParameter(key, "enum", item);
    return 0;
}
OSErr putString(PIWriteDescriptor d, DescriptorKeyID key, const unsigned char* s)
{
    checkWrite(d);
    ParameterTree item;
    item.put("v", s ? std::string(reinterpret_cast<const char*>(s) + 1, s[0]) : std::string());
    addParameter(key, "TEXT", item);
    return 0;
}

} // namespace

bool receiveParameterTree(ParameterTree& tree)
{
    RpcSlaveBroker::send_message(S2M_ParametersFromHost, nullptr, 0);
    Msg8 answer;
    RpcSlaveBroker::load(answer);
    const std::uint32_t length = answer.get<std::uint32_t>(4);
    // The length comes from the master: a settings text is small, and a
    // claim beyond this limit is a broken message, not a tree.
    RPC_CHECK_MASTER("receiveParameterTree", length <= MaxParameterTextSize);
    RpcSlaveBroker::send_message(S2M_ClearToSend, nullptr, 0);
    std::string text;
    if (length) {
        std::unique_ptr<char[]> bytes(new char[length]);
        RpcSlaveBroker::receive_data_block(bytes.get(), length);
        text.assign(bytes.get(), length);
    }
    tree.clear();
    if (text.empty())
        return true;
    // Refused as a broken tree: the parser would follow a directive to any
    // file the host names, and a deep tree would overflow the stack.
    if (const char* why = refuseInfoText(text)) {
        rpc_log("read_parameters_from_host : ptree_error caught, %s\n", why);
        return false;
    }
    try {
        std::istringstream in(text);
        ParameterTree parsed;
        pt::read_info(in, parsed);
        tree.swap(parsed);
        rpc_log("read_parameters_from_host : serialized as %d bytes, %d parameters parsed\n", int(length),
                int(tree.size()));
    } catch (const pt::ptree_error& e) {
        rpc_log("read_parameters_from_host : ptree_error caught, %s\n", e.what());
        return false;
    }
    return true;
}

bool sendParameterTree(const ParameterTree& tree)
{
    std::string text;
    try {
        std::ostringstream out;
        pt::write_info(out, tree, pt::info_writer_make_settings(' ', 4));
        text = out.str();
    } catch (const pt::ptree_error& e) {
        rpc_log("write_parameters_to_host : ptree_error caught, %s\n", e.what());
        return false;
    }
    rpc_log("write_parameters_to_host : %d parameters serialized into %d bytes\n", int(tree.size()),
            int(text.size()));
    Msg8 m;
    m.set<std::uint32_t>(4, std::uint32_t(text.size()));
    RpcSlaveBroker::send_record(S2M_ParametersToHost, m);
    static const char zero = 0;
    if (text.empty())
        RpcSlaveBroker::send_data_block(&zero, 1);
    else
        RpcSlaveBroker::send_data_block(text.data(), text.size());
    Msg16 answer;
    RpcSlaveBroker::load(answer);
    if (PIDescriptorParameters* d = filterRecord()->descriptorParameters) {
        setMasterDescriptorHandle(answer.get<std::uint64_t>(8));
        d->descriptor = reinterpret_cast<PIDescriptorHandle>(SPD_WrittenList);
    }
    return true;
}

bool hasWrittenParameterTree() { return trees().written != nullptr; }

void sendParameterTree()
{
    if (trees().written)
        sendParameterTree(*trees().written);
}

void dropParameterTrees()
{
    TreeState& t = trees();
    t.readPos.reset();
    t.read.reset();
    t.written.reset();
    dropCurrentText();
}

ReadDescriptorProcs* readDescriptorTable()
{
    static ReadDescriptorProcs p{0,
                                 18,
                                 openRead,
                                 closeRead,
                                 getKey,
                                 getInteger,
                                 getFloat,
                                 unsupportedRead,
                                 getBoolean,
                                 getText,
                                 unsupportedRead,
                                 getEnumerated,
                                 unsupportedRead,
                                 unsupportedRead,
                                 unsupportedRead,
                                 unsupportedRead,
                                 getString,
                                 getPinnedInteger,
                                 getPinnedFloat,
                                 unsupportedRead};
    return &p;
}

WriteDescriptorProcs* writeDescriptorTable()
{
    static WriteDescriptorProcs p{0,
                                  16,
                                  openWrite,
                                  closeWrite,
                                  putInteger,
                                  putFloat,
                                  unsupportedWrite,
                                  putBoolean,
                                  putText,
                                  unsupportedWrite,
                                  putEnumerated,
                                  unsupportedWrite,
                                  unsupportedWrite,
                                  unsupportedWrite,
                                  unsupportedWrite,
                                  putString,
                                  unsupportedWrite,
                                  unsupportedWrite};
    return &p;
}

} // namespace Veltrin::Glue
