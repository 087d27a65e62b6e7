#include "glue/HostSuites.h"

#include "RPC/FourCharCode.h"
#include "RPC/RpcErrors.h"
#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/ActionSuites.h"
#include "glue/LocalFilterRecord.h"
#include "glue/ParameterTreeTransport.h"

#include <cstdlib>
#include <cstring>
#include <list>
#include <memory>
#include <optional>
#include <vector>

namespace Veltrin::Glue {

using RPC::RpcSlaveBroker;
using namespace RPC;

namespace {

constexpr OSErr memFullErr = -108;
constexpr SPErr kSPOutOfMemoryError = SPErr(0xFFFFFF6C);
constexpr SPErr kSPSuiteNotFoundError = 0x53214664; // 'S!Fd'

// Sends a request and insists on the expected reply code.
template <class Request>
void roundTrip(const char* proc, std::int32_t code, const Request& request, std::int32_t expected,
               bool ignoreTimeout = false)
{
    RpcSlaveBroker::send_record(code, request, ignoreTimeout);
    if (RpcSlaveBroker::message_code() != expected) {
        const std::string cond = std::string("message_code() == ") + message_code_name(expected);
        rpc_master_check_failed("RPC/GlueAPI", __LINE__, proc, cond.c_str());
    }
}

template <class Reply>
Reply loadReply()
{
    Reply reply;
    RpcSlaveBroker::load(reply);
    return reply;
}

Msg16 handleMsg(Handle h)
{
    Msg16 m;
    m.set<std::uint64_t>(8, reinterpret_cast<std::uintptr_t>(h));
    return m;
}

bool isLocalHandle(Handle h)
{
    const auto v = reinterpret_cast<std::uintptr_t>(h);
    return v == LocalTextHandle || v == SPD_WrittenList || v == SPD_ReadedList;
}

// The copy of a master handle. The buffer is not zero-filled: a large handle
// costs memory only as its stream arrives.
struct LockedBuffer {
    std::unique_ptr<char[]> bytes;
    std::size_t length = 0;
    char* data() const { return bytes.get(); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }
};

struct LockedHandle {
    Handle handle;
    LockedBuffer buffer;
    std::int32_t lockCount = 0;
};

struct SuiteState {
    std::list<LockedHandle> lockedList; // newest first
    std::unique_ptr<std::string> curText;
};

SuiteState& suites()
{
    static SuiteState s;
    return s;
}

std::list<LockedHandle>::iterator findLocked(Handle h)
{
    auto& l = suites().lockedList;
    for (auto it = l.begin(); it != l.end(); ++it)
        if (it->handle == h)
            return it;
    return l.end();
}

// ---- buffers (local memory) ----
OSErr bufferAllocate(std::int32_t size, BufferID* id)
{
    void* p = size >= 0 ? std::malloc(std::size_t(size) ? std::size_t(size) : 1) : nullptr;
    if (!p)
        return memFullErr;
    *id = static_cast<BufferID>(p);
    return 0;
}
OSErr bufferAllocate64(std::int64_t size, BufferID* id)
{
    void* p = size >= 0 ? std::malloc(std::size_t(size) ? std::size_t(size) : 1) : nullptr;
    if (!p)
        return memFullErr;
    *id = static_cast<BufferID>(p);
    return 0;
}
Ptr bufferLock(BufferID id, Boolean) { return reinterpret_cast<Ptr>(id); }
void bufferUnlock(BufferID) {}
void bufferFree(BufferID id) { std::free(id); }
std::int32_t bufferSpace() { return 268435456; }
std::int64_t bufferSpace64() { return 268435456; }
[[noreturn]] void unsupported(const char* name);
void bufferReserve(std::int32_t) { unsupported("glueReserveSpaceProc"); }

// ---- handles ----
Handle newHandle(std::int32_t size)
{
    Msg8 m;
    m.set<std::int32_t>(4, size);
    roundTrip("glueNewPIHandle", S2M_NewPIHandle, m, M2S_Handle);
    const Handle h = reinterpret_cast<Handle>(std::uintptr_t(loadReply<Msg16>().get<std::uint64_t>(8)));
    rpc_log("glueNewPIHandle( %d ) -> %p\n", size, static_cast<void*>(h));
    return h;
}

void disposeHandle(Handle h)
{
    if (isLocalHandle(h)) {
        rpc_log("glueDisposePIHandle : skip %p\n", static_cast<void*>(h));
        return;
    }
    rpc_log("glueDisposePIHandle( %p )\n", static_cast<void*>(h));
    roundTrip("glueDisposePIHandle", S2M_DisposePIHandle, handleMsg(h), M2S_Void);
}

void disposeRegularHandle(Handle h)
{
    rpc_log("glueDisposeRegularPIHandle( %p )\n", static_cast<void*>(h));
    roundTrip("glueDisposeRegularHandlePIHandle", S2M_DisposeRegularPIHandle, handleMsg(h), M2S_Void);
}

std::int32_t getHandleSize(Handle h)
{
    if (reinterpret_cast<std::uintptr_t>(h) == LocalTextHandle) {
        std::string* t = currentText(false);
        RPC_CHECK("glueGetPIHandleSize", t);
        return std::int32_t(t->size());
    }
    // While locked, the handle is the local copy: its size is the buffer's,
    // whatever the master would answer now.
    if (auto it = findLocked(h); it != suites().lockedList.end())
        return std::int32_t(it->buffer.size());
    roundTrip("glueGetPIHandleSize", S2M_GetPIHandleSize, handleMsg(h), M2S_Int32);
    const std::int32_t size = loadReply<Msg8>().get<std::int32_t>(4);
    rpc_log("glueGetPIHandleSize( %p ) -> %d\n", static_cast<void*>(h), size);
    return size;
}

OSErr setHandleSize(Handle h, std::int32_t newSize)
{
    if (reinterpret_cast<std::uintptr_t>(h) == LocalTextHandle) {
        std::string* t = currentText(false);
        RPC_CHECK("glueSetPIHandleSize", t);
        if (newSize < 0)
            return paramErr;
        t->resize(std::size_t(newSize), '\0');
        return 0;
    }
    Msg24 m;
    m.set<std::uint64_t>(8, reinterpret_cast<std::uintptr_t>(h));
    m.set<std::int32_t>(16, newSize);
    roundTrip("glueSetPIHandleSize", S2M_SetPIHandleSize, m, M2S_Int32);
    const OSErr err = OSErr(loadReply<Msg8>().get<std::int32_t>(4));
    rpc_log("glueSetPIHandleSize( %p, %d ) -> %d\n", static_cast<void*>(h), newSize, err);
    return err;
}

Ptr lockHandle(Handle h, Boolean)
{
    if (reinterpret_cast<std::uintptr_t>(h) == LocalTextHandle) {
        std::string* t = currentText(false);
        RPC_CHECK("glueLockPIHandle", t);
        return t->data();
    }
    if (auto it = findLocked(h); it != suites().lockedList.end()) {
        ++it->lockCount;
        return it->buffer.data();
    }
    const std::int32_t size = getHandleSize(h);
    // The size comes from the master: a negative or absurd one is refused.
    RPC_CHECK_MASTER("glueLockPIHandle", size >= 0 && std::uint64_t(size) <= RpcMsgPad::MaxDataStreamSize);
    auto& list = suites().lockedList;
    // One byte more, so that even an empty handle has an address.
    list.push_front(LockedHandle{
        h, LockedBuffer{std::unique_ptr<char[]>(new char[std::size_t(size) + 1]), std::size_t(size)}, 0});
    LockedHandle& e = list.front();
    rpc_log("addToLockedList( %p, %d ) -> %p\n", static_cast<void*>(h), size, static_cast<void*>(&e));
    try {
        roundTrip("glueLockPIHandle", S2M_LockPIHandle, handleMsg(h), M2S_DataStream);
        // An empty handle has no stream to load: it locks as an empty buffer.
        if (size > 0) {
            const bool ok = RpcSlaveBroker::receive_data_block(e.buffer.data(), std::uint64_t(size));
            RPC_CHECK_MASTER("glueLockPIHandle", ok);
        }
    } catch (...) {
        list.pop_front();
        throw;
    }
    rpc_log("glueLockPIHandle -- LoadHandleMemory done\n");
    e.lockCount = 1;
    return e.buffer.data();
}

void unlockHandle(Handle h)
{
    if (reinterpret_cast<std::uintptr_t>(h) == LocalTextHandle)
        return;
    auto it = findLocked(h);
    RPC_CHECK_AS("glueUnlockPIHandle", it != suites().lockedList.end(), "lh");
    if (--it->lockCount > 0)
        return;
    Msg16 m = handleMsg(h);
    RpcSlaveBroker::send_record(S2M_UnlockPIHandle, m);
    if (!it->buffer.empty())
        RpcSlaveBroker::send_data_block(it->buffer.data(), it->buffer.size());
    const std::int32_t reply = RpcSlaveBroker::message_code();
    rpc_log("glueUnlockPIHandle -- StoreHandleMemory done\n");
    rpc_log("dropFromLockedList( %p ) handle = %p size = %d\n", static_cast<void*>(&*it), static_cast<void*>(h),
            int(it->buffer.size()));
    suites().lockedList.erase(it);
    RPC_CHECK_MASTER_AS("glueUnlockPIHandle", reply == M2S_Void, "message_code() == M2S_Void");
}

void recoverSpace(std::int32_t) {}

// ---- resources ----
std::int16_t countResources(OSType type)
{
    Msg8 m;
    m.set<std::uint32_t>(4, type);
    roundTrip("glueCountPIResources", S2M_ResourceProcs_Count, m, M2S_Int32);
    return std::int16_t(loadReply<Msg8>().get<std::int32_t>(4));
}
Handle getResource(OSType type, std::int16_t index)
{
    ByteRecord<12> m;
    m.set<std::uint32_t>(4, type);
    m.set<std::int16_t>(8, index);
    roundTrip("glueGetPIResource", S2M_ResourceProcs_Get, m, M2S_Handle);
    return reinterpret_cast<Handle>(std::uintptr_t(loadReply<Msg16>().get<std::uint64_t>(8)));
}
void deleteResource(OSType type, std::int16_t index)
{
    ByteRecord<12> m;
    m.set<std::uint32_t>(4, type);
    m.set<std::int16_t>(8, index);
    roundTrip("glueDeletePIResource", S2M_ResourceProcs_Delete, m, M2S_Void);
}
OSErr addResource(OSType type, Handle data)
{
    Msg24 m;
    m.set<std::uint64_t>(8, reinterpret_cast<std::uintptr_t>(data));
    m.set<std::uint32_t>(16, type);
    roundTrip("glueAddPIResource", S2M_ResourceProcs_Add, m, M2S_Int32);
    return OSErr(loadReply<Msg8>().get<std::int32_t>(4));
}

// ---- properties ----
OSErr getProperty(OSType signature, OSType key, std::int32_t index, std::intptr_t* simple, Handle* complex)
{
    ByteRecord<40> m;
    m.set<std::uint32_t>(8, signature);
    m.set<std::uint32_t>(12, key);
    m.set<std::int32_t>(16, index);
    roundTrip("glueGetProperty", S2M_PropertyProcs_Get, m, M2S_PropertyReply);
    const auto reply = loadReply<ByteRecord<40>>();
    if (simple)
        *simple = std::intptr_t(reply.get<std::int32_t>(20));
    if (complex)
        *complex = reinterpret_cast<Handle>(std::uintptr_t(reply.get<std::uint64_t>(24)));
    return reply.get<std::int16_t>(32);
}
OSErr setProperty(OSType signature, OSType key, std::int32_t index, std::intptr_t simple, Handle complex)
{
    ByteRecord<40> m;
    m.set<std::uint32_t>(8, signature);
    m.set<std::uint32_t>(12, key);
    m.set<std::int32_t>(16, index);
    m.set<std::int32_t>(20, std::int32_t(simple));
    m.set<std::uint64_t>(24, reinterpret_cast<std::uintptr_t>(complex));
    roundTrip("glueSetProperty", S2M_PropertyProcs_Set, m, M2S_Int32);
    return OSErr(loadReply<Msg8>().get<std::int32_t>(4));
}

// ---- handle suite 2, interface hooks, strings ----
struct PSHandleSuite2 {
    Handle (*New)(std::int32_t);
    void (*Dispose)(Handle);
    void (*DisposeRegularHandle)(Handle);
    void (*SetLock)(Handle, Boolean lock, Ptr* address, Boolean* oldLock);
    std::int32_t (*GetSize)(Handle);
    OSErr (*SetSize)(Handle, std::int32_t);
    void (*RecoverSpace)(std::int32_t);
};

void setLock2(Handle h, Boolean lock, Ptr* address, Boolean* oldLock)
{
    rpc_log("> glueLockPiHandle2 h:%p\n", static_cast<void*>(h));
    if (oldLock)
        *oldLock = findLocked(h) != suites().lockedList.end();
    if (lock) {
        Ptr p = lockHandle(h, false);
        if (address)
            *address = p;
    } else {
        unlockHandle(h);
    }
}

void recoverSpace2(std::int32_t)
{
    rpc_log(" *** [PSHandleSuite2] %s - NOT IMPLEMENTED YET ***\n", "glueRecoverSpace2");
    rpc_check_failed("RPC/GlueAPI", __LINE__, "glueRecoverSpace2", "false");
}

std::int32_t getPluginName(void* plugInRef, void** pluginName)
{
    if (pluginName)
        *pluginName = nullptr;
    Msg16 m;
    m.set<std::uint64_t>(8, reinterpret_cast<std::uintptr_t>(plugInRef));
    roundTrip("glueGetPluginName", S2M_UIHooksSuite_GetPluginName, m, M2S_UIHooksSuite_GetPluginNameReply);
    const auto r = loadReply<Msg24>();
    if (pluginName)
        *pluginName = reinterpret_cast<void*>(std::uintptr_t(r.get<std::uint64_t>(8)));
    rpc_log(" *** gluePluginName: result: %d, pluginName:%p\n", r.get<std::int32_t>(16),
            pluginName ? *pluginName : nullptr);
    return r.get<std::int32_t>(16);
}

std::int32_t releaseZString(void* string)
{
    Msg16 m;
    m.set<std::uint64_t>(8, reinterpret_cast<std::uintptr_t>(string));
    roundTrip("glueRelease", S2M_ASZStringSuite_Release, m, M2S_ASZStringSuite_ReleaseReply);
    return loadReply<Msg8>().get<std::int32_t>(4);
}

// ---- basic suite ----
SPErr acquireSuite(const char* name, std::int32_t version, const void** suite);
SPErr releaseSuite(const char* name, std::int32_t version);
Boolean isEqual(const char* a, const char* b) { return a && b && std::strcmp(a, b) == 0; }
SPErr allocateBlock(std::size_t size, void** block)
{
    *block = std::malloc(size ? size : 1);
    return *block ? 0 : kSPOutOfMemoryError;
}
SPErr freeBlock(void* block)
{
    std::free(block);
    return 0;
}
SPErr reallocateBlock(void* block, std::size_t size, void** newBlock)
{
    *newBlock = std::realloc(block, size ? size : 1);
    return *newBlock ? 0 : kSPOutOfMemoryError;
}
[[noreturn]] void unsupported(const char* name)
{
    rpc_alert("Not implemented: %s", name);
    throw RPC::not_implemented(name);
}
SPErr basicUndefined() { unsupported("glueSPUndefined"); }

ByteRecord<268> suiteMessage(const char* name, std::int32_t version, bool acquire)
{
    ByteRecord<268> m;
    m.raw[4] = acquire ? 1 : 0;
    if (name)
        std::strncpy(reinterpret_cast<char*>(m.raw + 5), name, 256);
    m.set<std::int32_t>(264, version);
    return m;
}

SPErr acquireSuite(const char* name, std::int32_t version, const void** suite)
{
    rpc_log("glueSPAcquireSuite. name:%s version:%ld\n", name ? name : "", long(version));
    struct Entry {
        const char* name;
        std::int32_t version;
        const void* table;
    };
    static const PSHandleSuite2 handles2{newHandle,     disposeHandle, disposeRegularHandle, setLock2,
                                         getHandleSize, setHandleSize, recoverSpace2};
    static const void* uiHooks[8] = {nullptr, nullptr, nullptr, nullptr,
                                     nullptr, nullptr, nullptr, reinterpret_cast<const void*>(&getPluginName)};
    static const void* zstrings[14] = {};
    zstrings[13] = reinterpret_cast<const void*>(&releaseZString);
    const Entry entries[] = {{"df135115-c769-11d0-8079-00c04fd7ec47", 2, actionDescriptorSuite()},
                             {"bc1e4d70-f953-11d0-8d9f-00c04fd5f7ee", 2, actionControlSuite()},
                             {"df135117-c769-11d0-8079-00c04fd7ec47", 2, actionReferenceSuite()},
                             {"Photoshop Handle Suite for Plug-ins", 2, &handles2},
                             {"Photoshop UIHooks Suite for Plug-ins", 1, uiHooks},
                             {"AS ZString Suite", 1, zstrings}};
    for (const Entry& e : entries) {
        if (name && std::strcmp(name, e.name) == 0 && version == e.version) {
            if (suite)
                *suite = e.table;
            roundTrip("glueSPAcquireSuite", S2M_AcquireOrReleaseSuite, suiteMessage(name, version, true),
                      M2S_AcquireOrReleaseSuiteReply);
            return loadReply<Msg8>().get<std::int32_t>(4);
        }
    }
    return kSPSuiteNotFoundError;
}

SPErr releaseSuite(const char* name, std::int32_t version)
{
    rpc_log("glueSPAcquireRelease. name:%s version:%ld\n", name ? name : "", long(version));
    roundTrip("glueSPReleaseSuite", S2M_AcquireOrReleaseSuite, suiteMessage(name, version, false),
              M2S_AcquireOrReleaseSuiteReply);
    return loadReply<Msg8>().get<std::int32_t>(4);
}

#define UNSUPPORTED_SLOT(name)                                                                                       \
    OSErr name() { unsupported(#name); }
UNSUPPORTED_SLOT(glueInterpolate1D)
UNSUPPORTED_SLOT(glueInterpolate2D)
UNSUPPORTED_SLOT(glueInterpolate1DMulti)
UNSUPPORTED_SLOT(glueInterpolate2DMulti)
UNSUPPORTED_SLOT(glueInterpolate1DMulti32)
UNSUPPORTED_SLOT(glueInterpolate2DMulti32)
UNSUPPORTED_SLOT(glueReadPixels)
UNSUPPORTED_SLOT(glueWriteBasePixels)
UNSUPPORTED_SLOT(glueReadPortForWritePort)

} // namespace

Boolean glueTestAbort()
{
    RpcSlaveBroker::send_message(S2M_AbortProc, nullptr, 0);
    if (RpcSlaveBroker::message_code() != M2S_Boolean)
        rpc_master_check_failed("RPC/GlueAPI", __LINE__, "glueTestAbort", "message_code() == M2S_Boolean");
    return loadReply<Msg8>().get<std::int32_t>(4) != 0;
}

void glueProgress(std::int32_t done, std::int32_t total)
{
    Msg16 m;
    m.set<std::int32_t>(8, done);
    m.set<std::int32_t>(12, total);
    roundTrip("glueProgress", S2M_ProgressProc, m, M2S_Void);
}

void glueHostProc(std::int16_t, std::intptr_t*) {}

OSErr glueColorServices(ColorServicesInfo* info)
{
    if (!info)
        return paramErr;
    // A short info record cannot be filled; refuse it instead of stopping.
    if (info->infoSize < std::int32_t(sizeof(ColorServicesInfo)))
        return paramErr;
    if (info->selector < 0 || info->selector > 3)
        return paramErr;
    ByteRecord<296> m;
    m.set<std::int16_t>(10, info->selector);
    m.set<std::int16_t>(12, info->sourceSpace);
    m.set<std::int16_t>(14, info->resultSpace);
    for (int i = 0; i < 4; ++i)
        m.set<std::int16_t>(18 + 2 * i, info->colorComponents[i]);
    if (info->selector == 3)
        m.set<std::int32_t>(28, info->selectorParameter.namedColorID);
    if (info->selector == 2 && info->selectorParameter.globalSamplePoint) {
        m.set<std::int32_t>(32, info->selectorParameter.globalSamplePoint->h);
        m.set<std::int32_t>(36, info->selectorParameter.globalSamplePoint->v);
    }
    if (info->selector == 0 && info->selectorParameter.pickerPrompt)
        copy_counted_string(m.raw + 40, info->selectorParameter.pickerPrompt);
    roundTrip("glueColorServices", S2M_ColorServices, m, M2S_ColorServicesReply, info->selector == 0);
    const auto reply = loadReply<ByteRecord<296>>();
    info->resultSpace = reply.get<std::int16_t>(14);
    for (int i = 0; i < 4; ++i)
        info->colorComponents[i] = reply.get<std::int16_t>(18 + 2 * i);
    info->resultGamutInfoValid = reply.raw[16];
    info->resultInGamut = reply.raw[17];
    return reply.get<std::int16_t>(8);
}

void glueProcessEvent(void*) { unsupported("glueProcessEvent"); }

OSErr glueDisplayPixels(const void*, const VRect*, std::int32_t, std::int32_t, void*)
{
    unsupported("glueDisplayPixels");
}

BufferProcs* bufferSuite()
{
    static BufferProcs p{2,          5,           bufferAllocate, bufferLock,       bufferUnlock,
                         bufferFree, bufferSpace, bufferReserve,  bufferAllocate64, bufferSpace64};
    return &p;
}
HandleProcs* handleSuite()
{
    static HandleProcs p{1,
                         8,
                         newHandle,
                         disposeHandle,
                         getHandleSize,
                         setHandleSize,
                         lockHandle,
                         unlockHandle,
                         recoverSpace,
                         disposeRegularHandle};
    return &p;
}
ResourceProcs* resourceSuite()
{
    static ResourceProcs p{3, 4, countResources, getResource, deleteResource, addResource};
    return &p;
}
PropertyProcs* propertySuite()
{
    static PropertyProcs p{1, 2, getProperty, setProperty};
    return &p;
}
ImageServicesProcs* imageServicesSuite()
{
    static ImageServicesProcs p{
        1,
        6,
        {reinterpret_cast<void*>(&glueInterpolate1D), reinterpret_cast<void*>(&glueInterpolate2D),
         reinterpret_cast<void*>(&glueInterpolate1DMulti), reinterpret_cast<void*>(&glueInterpolate2DMulti),
         reinterpret_cast<void*>(&glueInterpolate1DMulti32), reinterpret_cast<void*>(&glueInterpolate2DMulti32)}};
    return &p;
}
ChannelPortProcs* channelPortSuite()
{
    static ChannelPortProcs p{1,
                              3,
                              {reinterpret_cast<void*>(&glueReadPixels),
                               reinterpret_cast<void*>(&glueWriteBasePixels),
                               reinterpret_cast<void*>(&glueReadPortForWritePort)}};
    return &p;
}
SPBasicSuite* basicSuite()
{
    static SPBasicSuite s{acquireSuite, releaseSuite,    isEqual,       allocateBlock,
                          freeBlock,    reallocateBlock, basicUndefined};
    return &s;
}
ReadDescriptorProcs* readDescriptorSuite() { return readDescriptorTable(); }
WriteDescriptorProcs* writeDescriptorSuite() { return writeDescriptorTable(); }

std::string* currentText(bool create)
{
    auto& t = suites().curText;
    if (!t && create)
        t = std::make_unique<std::string>();
    return t.get();
}
void dropCurrentText() { suites().curText.reset(); }
std::size_t lockedHandleCount() { return suites().lockedList.size(); }
void dropLockedHandles() { suites().lockedList.clear(); }

} // namespace Veltrin::Glue
