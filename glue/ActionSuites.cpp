#include "glue/ActionSuites.h"

#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Veltrin::Glue {

using namespace RPC;

namespace {

void awaitReply(const char* proc, std::int32_t expected)
{
    if (RpcSlaveBroker::message_code() != expected) {
        const std::string cond = std::string("message_code() == ") + message_code_name(expected);
        rpc_master_check_failed("RPC/GlueAPI", __LINE__, proc, cond.c_str());
    }
}

template <class Request>
void send(const char* proc, std::int32_t code, const Request& request, std::int32_t expected)
{
    RpcSlaveBroker::send_record(code, request);
    awaitReply(proc, expected);
}

void sendEmpty(const char* proc, std::int32_t code, std::int32_t expected)
{
    RpcSlaveBroker::send_message(code, nullptr, 0);
    awaitReply(proc, expected);
}

template <std::size_t N>
ByteRecord<N> reply()
{
    ByteRecord<N> r;
    RpcSlaveBroker::load(r);
    return r;
}

std::uint64_t u64(const void* p) { return std::uint64_t(reinterpret_cast<std::uintptr_t>(p)); }
template <class T>
T* fromU64(std::uint64_t v)
{
    return reinterpret_cast<T*>(std::uintptr_t(v));
}

ByteRecord<24> descKey(const void* d, std::uint32_t key)
{
    ByteRecord<24> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    return m;
}

// ---- descriptor ----
SPErrT dMake(PIActionDescriptor* d)
{
    rpc_log("> glueMake\n");
    sendEmpty("glueMake", S2M_ActionDescriptorProcs_Make, M2S_ActionDescriptorProcs_MakeReply);
    const auto r = reply<24>();
    if (d)
        *d = fromU64<std::remove_pointer_t<PIActionDescriptor>>(r.get<std::uint64_t>(8));
    return r.get<std::int16_t>(16);
}
SPErrT dFree(PIActionDescriptor d)
{
    rpc_log("> glueFree descriptor:%p\n", static_cast<void*>(d));
    Msg16 m;
    m.set<std::uint64_t>(8, u64(d));
    send("glueFree", S2M_ActionDescriptorProcs_Free, m, M2S_ActionDescriptorProcs_FreeReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dHasKey(PIActionDescriptor d, std::uint32_t key, unsigned char* has)
{
    rpc_log("> glueHasKey: descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    send("glueHasKey", S2M_ActionDescriptorProcs_HasKey, descKey(d, key), M2S_ActionDescriptorProcs_HasKeyReply);
    const auto r = reply<24>();
    if (has)
        *has = r.raw[8];
    return r.get<std::int16_t>(16);
}
SPErrT dPutInteger(PIActionDescriptor d, std::uint32_t key, std::int32_t v)
{
    rpc_log("> gluePutInteger descriptor: %p key:%d value:%d\n", static_cast<void*>(d), int(key), v);
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    m.set<std::int32_t>(20, v);
    send("gluePutInteger", S2M_ActionDescriptorProcs_PutInteger, m, M2S_ActionDescriptorProcs_PutIntegerReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dPutFloat(PIActionDescriptor d, std::uint32_t key, double v)
{
    rpc_log("> gluePutFloat descriptor: %p key:%d value:%f\n", static_cast<void*>(d), int(key), v);
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    m.set<double>(24, v);
    send("gluePutFloat", S2M_ActionDescriptorProcs_PutDouble, m, M2S_ActionDescriptorProcs_PutDoubleReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dPutUnitFloat(PIActionDescriptor d, std::uint32_t key, std::uint32_t unit, double v)
{
    rpc_log("> gluePutUnitFloat descriptor: %p key:%d unit:%d value:%f\n", static_cast<void*>(d), int(key), int(unit),
            v);
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    m.set<double>(24, v);
    m.set<std::uint32_t>(32, unit);
    send("gluePutUnitFloat", S2M_ActionDescriptorProcs_PutUnitDouble, m,
         M2S_ActionDescriptorProcs_PutUnitDoubleReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dPutString(PIActionDescriptor d, std::uint32_t key, const char* text)
{
    rpc_log("> gluePutString descriptor: %p key:%d cstrValue:%s\n", static_cast<void*>(d), int(key),
            text ? text : "");
    const std::uint32_t length = text ? std::uint32_t(std::strlen(text)) : 0;
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(32, key);
    m.set<std::uint32_t>(36, length);
    RpcSlaveBroker::send_record(S2M_ActionDescriptorProcs_PutString, m);
    if (length)
        RpcSlaveBroker::send_data_block(text, length);
    awaitReply("gluePutString", M2S_ActionDescriptorProcs_PutStringReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dPutBoolean(PIActionDescriptor d, std::uint32_t key, unsigned char v)
{
    rpc_log("> gluePutBoolean descriptor: %p key:%d value:%d\n", static_cast<void*>(d), int(key), int(v));
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    m.set<std::uint32_t>(20, v);
    send("gluePutBoolean", S2M_ActionDescriptorProcs_PutBoolean, m, M2S_ActionDescriptorProcs_PutBooleanReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dPutEnumerated(PIActionDescriptor d, std::uint32_t key, std::uint32_t type, std::uint32_t v)
{
    rpc_log("> gluePutEnumerated descriptor: %p key:%d type:%d value:%d\n", static_cast<void*>(d), int(key),
            int(type), int(v));
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(32, key);
    m.set<std::uint32_t>(36, v);
    m.set<std::uint32_t>(40, type);
    send("gluePutEnumerated", S2M_ActionDescriptorProcs_PutEnumerated, m,
         M2S_ActionDescriptorProcs_PutEnumeratedReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT dGetInteger(PIActionDescriptor d, std::uint32_t key, std::int32_t* v)
{
    rpc_log("> glueGetInteger descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    send("glueGetInteger", S2M_ActionDescriptorProcs_GetInteger, descKey(d, key),
         M2S_ActionDescriptorProcs_GetIntegerReply);
    const auto r = reply<48>();
    if (v)
        *v = r.get<std::int32_t>(20);
    return r.get<std::int16_t>(40);
}
SPErrT dGetFloat(PIActionDescriptor d, std::uint32_t key, double* v)
{
    rpc_log("> glueGetFloat descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    send("glueGetFloat", S2M_ActionDescriptorProcs_GetDouble, descKey(d, key),
         M2S_ActionDescriptorProcs_GetDoubleReply);
    const auto r = reply<48>();
    if (v)
        *v = r.get<double>(24);
    return r.get<std::int16_t>(40);
}
SPErrT dGetStringLength(PIActionDescriptor d, std::uint32_t key, std::uint32_t* length)
{
    rpc_log("> glueGetStringLength descriptor:%p key:%d\n", static_cast<void*>(d), int(key));
    send("glueGetStringLength", S2M_ActionDescriptorProcs_GetStringLength, descKey(d, key),
         M2S_ActionDescriptorProcs_GetStringLengthReply);
    const auto r = reply<48>();
    if (length)
        *length = r.get<std::uint32_t>(20);
    return r.get<std::int16_t>(40);
}
SPErrT dGetString(PIActionDescriptor d, std::uint32_t key, char* buffer, std::uint32_t maxLength)
{
    rpc_log("> glueGetString descriptor:%p key:%d maxLength:%d\n", static_cast<void*>(d), int(key), int(maxLength));
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(16, key);
    m.set<std::uint32_t>(20, maxLength);
    send("glueGetString", S2M_ActionDescriptorProcs_GetString, m, M2S_ActionDescriptorProcs_GetStringReply);
    const auto r = reply<24>();
    const std::int16_t result = r.get<std::int16_t>(8);
    const std::uint32_t count = r.get<std::uint32_t>(16);
    RpcSlaveBroker::send_message(S2M_ActionDescriptorProcs_GetString, nullptr, 0);
    if (result == 0 && count > 0) {
        // The count comes from the master; the caller's buffer holds maxLength
        // bytes. Receive the whole stream, copy what fits, terminate if room.
        RPC_CHECK_MASTER("glueGetString", count <= RpcMsgPad::MaxDataStreamSize);
        std::unique_ptr<char[]> text(new char[count]);
        RpcSlaveBroker::receive_data_block(text.get(), count);
        if (buffer && maxLength) {
            const std::uint32_t n = std::min(count, maxLength);
            std::memcpy(buffer, text.get(), n);
            if (n < maxLength)
                buffer[n] = 0;
            else if (std::memchr(buffer, 0, maxLength) == nullptr)
                buffer[maxLength - 1] = 0;
        }
    }
    return result;
}
SPErrT dGetEnumerated(PIActionDescriptor d, std::uint32_t key, std::uint32_t* type, std::uint32_t* v)
{
    send("glueGetEnumerated", S2M_ActionDescriptorProcs_GetEnumerated, descKey(d, key),
         M2S_ActionDescriptorProcs_GetEnumeratedReply);
    const auto r = reply<48>();
    if (v)
        *v = r.get<std::uint32_t>(20);
    if (type)
        *type = r.get<std::uint32_t>(36);
    return r.get<std::int16_t>(40);
}
SPErrT dGetZString(PIActionDescriptor d, std::uint32_t key, ASZString* s)
{
    send("glueGetZString", S2M_ActionDescriptorProcs_GetZString, descKey(d, key),
         M2S_ActionDescriptorProcs_GetZStringReply);
    const auto r = reply<24>();
    if (s)
        *s = fromU64<std::remove_pointer_t<ASZString>>(r.get<std::uint64_t>(8));
    return r.get<std::int16_t>(16);
}

// ---- reference ----
SPErrT rMake(PIActionReference* ref)
{
    rpc_log("> glueMake reference:%p\n", static_cast<void*>(ref));
    sendEmpty("glueMake", S2M_ActionReferenceProcs_Make, M2S_ActionReferenceProcs_MakeReply);
    const auto r = reply<24>();
    if (ref)
        *ref = fromU64<std::remove_pointer_t<PIActionReference>>(r.get<std::uint64_t>(8));
    return r.get<std::int16_t>(16);
}
SPErrT rFree(PIActionReference ref)
{
    rpc_log("> glueFree reference:%p\n", static_cast<void*>(ref));
    Msg16 m;
    m.set<std::uint64_t>(8, u64(ref));
    send("glueFree", S2M_ActionReferenceProcs_Free, m, M2S_ActionReferenceProcs_FreeReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT rPutIndex(PIActionReference ref, std::uint32_t cls, std::uint32_t index)
{
    rpc_log("> gluePutIndex reference:%p\n", static_cast<void*>(ref));
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(ref));
    m.set<std::uint32_t>(16, cls);
    m.set<std::uint32_t>(20, index);
    send("gluePutIndex", S2M_ActionReferenceProcs_PutIndex, m, M2S_ActionReferenceProcs_PutIndexReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT rPutEnumerated(PIActionReference ref, std::uint32_t cls, std::uint32_t type, std::uint32_t value)
{
    rpc_log("> gluePutEnumerated reference:%p\n", static_cast<void*>(ref));
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(ref));
    m.set<std::uint32_t>(16, cls);
    m.set<std::uint32_t>(20, value);
    m.set<std::uint32_t>(36, type);
    send("gluePutEnumerated", S2M_ActionReferenceProcs_PutEnumerated, m, M2S_ActionReferenceProcs_PutEnumeratedReply);
    return reply<8>().get<std::int16_t>(4);
}
SPErrT rPutProperty(PIActionReference ref, std::uint32_t cls, std::uint32_t key)
{
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(ref));
    m.set<std::uint32_t>(16, cls);
    m.set<std::uint32_t>(20, key);
    send("gluePutProperty", S2M_ActionReferenceProcs_PutProperty, m, M2S_ActionReferenceProcs_PutPropertyReply);
    return reply<8>().get<std::int16_t>(4);
}

// ---- control ----
SPErrT cPlay(PIActionDescriptor* result, std::uint32_t event, PIActionDescriptor d, std::int32_t options)
{
    rpc_log("> gluePlay event:%d descriptor:%p options:%d\n", int(event), static_cast<void*>(d), options);
    ByteRecord<48> m;
    m.set<std::uint64_t>(8, u64(d));
    m.set<std::uint32_t>(32, event);
    m.set<std::int32_t>(36, options);
    send("gluePlay", S2M_ActionControlProcs_Play, m, M2S_ActionControlProcs_PlayReply);
    const auto r = reply<24>();
    if (result)
        *result = fromU64<std::remove_pointer_t<PIActionDescriptor>>(r.get<std::uint64_t>(8));
    return r.get<std::int16_t>(16);
}
SPErrT cGet(PIActionDescriptor* result, PIActionReference ref)
{
    rpc_log("> glueGet reference:%p\n", static_cast<void*>(ref));
    Msg16 m;
    m.set<std::uint64_t>(8, u64(ref));
    send("glueGet", S2M_ActionControlProcs_Get, m, M2S_ActionControlProcs_GetReply);
    const auto r = reply<24>();
    if (result)
        *result = fromU64<std::remove_pointer_t<PIActionDescriptor>>(r.get<std::uint64_t>(8));
    return r.get<std::int16_t>(16);
}
SPErrT cStringIDToTypeID(const char* id, std::uint32_t* typeID)
{
    rpc_log("> glueStringIDToTypeID stringID:'%s'\n", id ? id : "");
    const std::size_t length = (id ? std::strlen(id) : 0) + 1;
    RPC_CHECK_AS("glueStringIDToTypeID", length <= (std::size_t)std::numeric_limits<int>::max(),
                 "length <= (size_t)std::numeric_limits<int>::max()");
    Msg8 m;
    m.set<std::uint32_t>(4, std::uint32_t(length));
    send("glueStringIDToTypeID", S2M_ActionControlProcs_StringIDToTypeID, m, M2S_Void);
    static const char empty = 0;
    RpcSlaveBroker::send_data_block(id ? id : &empty, length);
    awaitReply("glueStringIDToTypeID", M2S_ActionControlProcs_StringIDToTypeIDReply);
    const auto r = reply<24>();
    if (typeID)
        *typeID = r.get<std::uint32_t>(8);
    return r.get<std::int16_t>(16);
}
SPErrT cSuspendHistory(PIActionReference ref, SPErrT (*proc)(void*), void* data, ASZString name)
{
    rpc_log(" *** glueSuspendHistory called: reference:%p proc:%p procData:%p operationName:%p \n",
            static_cast<void*>(ref), reinterpret_cast<void*>(proc), data, static_cast<void*>(name));
    Msg24 m;
    m.set<std::uint64_t>(8, u64(ref));
    m.set<std::uint64_t>(16, u64(name));
    RpcSlaveBroker::send_record(S2M_ActionControlProcs_SuspendHistory, m);
    rpc_log("glueSuspendHistory: step (1) message: %d\n", RpcSlaveBroker::message_code());
    awaitReply("glueSuspendHistory", M2S_ActionControlProcs_SuspendHistoryCallback);
    const SPErrT result = proc ? proc(data) : 0;
    Msg8 done;
    done.set<std::int32_t>(4, result);
    RpcSlaveBroker::send_record(S2M_ActionControlProcs_SuspendHistoryCallbackDone, done);
    rpc_log("glueSuspendHistory: step (2) message: %d\n", RpcSlaveBroker::message_code());
    awaitReply("glueSuspendHistory", M2S_ActionControlProcs_SuspendHistoryReply);
    return reply<8>().get<std::int16_t>(4);
}

SPErrT minusOne() { return -1; }

#define NOT_IMPLEMENTED(name)                                                                                        \
    SPErrT name()                                                                                                    \
    {                                                                                                                \
        rpc_log("%s,%d: %s - NOT IMPLEMENTED!!!\n", "RPC/GlueAPI", __LINE__, #name);                                 \
        rpc_check_failed("RPC/GlueAPI", __LINE__, #name, "false");                                                   \
    }
#define NOT_IMPLEMENTED_AS(fn, name)                                                                                 \
    SPErrT fn()                                                                                                      \
    {                                                                                                                \
        rpc_log("%s,%d: %s - NOT IMPLEMENTED!!!\n", "RPC/GlueAPI", __LINE__, name);                                  \
        rpc_check_failed("RPC/GlueAPI", __LINE__, name, "false");                                                    \
    }
#define NOT_IMPLEMENTED_CONTROL(name)                                                                                \
    SPErrT name()                                                                                                    \
    {                                                                                                                \
        rpc_log("> %s, %d -- NOT IMPLEMENTED!! \n", #name, __LINE__);                                                \
        rpc_check_failed("RPC/GlueAPI", __LINE__, #name, "false");                                                   \
    }

NOT_IMPLEMENTED(glueGetType)
NOT_IMPLEMENTED(glueGetKey)
NOT_IMPLEMENTED(glueGetCount)
NOT_IMPLEMENTED(glueIsEqual)
NOT_IMPLEMENTED(glueErase)
NOT_IMPLEMENTED(glueClear)
NOT_IMPLEMENTED(gluePutList)
NOT_IMPLEMENTED(gluePutObject)
NOT_IMPLEMENTED(gluePutGlobalObject)
NOT_IMPLEMENTED(gluePutReference)
NOT_IMPLEMENTED(gluePutClass)
NOT_IMPLEMENTED(gluePutGlobalClass)
NOT_IMPLEMENTED(gluePutAlias)
NOT_IMPLEMENTED(glueGetUnitFloat)
NOT_IMPLEMENTED(glueGetBoolean)
NOT_IMPLEMENTED(glueGetList)
NOT_IMPLEMENTED(glueGetObject)
NOT_IMPLEMENTED(glueGetGlobalObject)
NOT_IMPLEMENTED(glueGetReference)
NOT_IMPLEMENTED(glueGetClass)
NOT_IMPLEMENTED(glueGetGlobalClass)
NOT_IMPLEMENTED(glueGetAlias)
NOT_IMPLEMENTED(glueHasKeys)
NOT_IMPLEMENTED(gluePutIntegers)
NOT_IMPLEMENTED(glueGetIntegers)
NOT_IMPLEMENTED(glueAsHandle)
NOT_IMPLEMENTED(glueHandleToDescriptor)
NOT_IMPLEMENTED(gluePutZString)
NOT_IMPLEMENTED(gluePutData)
NOT_IMPLEMENTED(glueGetDataLength)
NOT_IMPLEMENTED(glueGetData)
NOT_IMPLEMENTED(gluePutInteger64)
NOT_IMPLEMENTED(glueGetInteger64)
NOT_IMPLEMENTED(glueMakeWithClass)
NOT_IMPLEMENTED(glueGetDescriptorClass)
NOT_IMPLEMENTED(glueGetForm)
NOT_IMPLEMENTED(glueGetDesiredClass)
NOT_IMPLEMENTED(gluePutName)
NOT_IMPLEMENTED(gluePutIdentifier)
NOT_IMPLEMENTED(gluePutOffset)
NOT_IMPLEMENTED(glueGetNameLength)
NOT_IMPLEMENTED(glueGetName)
NOT_IMPLEMENTED(glueGetIndex)
NOT_IMPLEMENTED(glueGetIdentifier)
NOT_IMPLEMENTED(glueGetOffset)
NOT_IMPLEMENTED_AS(glueGetEnumeratedRef, "glueGetEnumerated")
NOT_IMPLEMENTED(glueGetProperty)
NOT_IMPLEMENTED(glueGetContainer)
NOT_IMPLEMENTED(gluePutNameZString)
NOT_IMPLEMENTED(glueGetNameZString)
NOT_IMPLEMENTED_CONTROL(glueTypeIDToStringID)
NOT_IMPLEMENTED_CONTROL(glueAddNotify)
NOT_IMPLEMENTED_CONTROL(glueRemoveNotify)
NOT_IMPLEMENTED_CONTROL(glueMakeStringAlias)

} // namespace

const PSActionDescriptorProcs* actionDescriptorSuite()
{
    static const PSActionDescriptorProcs p{dMake,
                                           dFree,
                                           glueGetType,
                                           glueGetKey,
                                           dHasKey,
                                           glueGetCount,
                                           glueIsEqual,
                                           glueErase,
                                           glueClear,
                                           dPutInteger,
                                           dPutFloat,
                                           dPutUnitFloat,
                                           dPutString,
                                           dPutBoolean,
                                           gluePutList,
                                           gluePutObject,
                                           gluePutGlobalObject,
                                           dPutEnumerated,
                                           gluePutReference,
                                           gluePutClass,
                                           gluePutGlobalClass,
                                           gluePutAlias,
                                           dGetInteger,
                                           dGetFloat,
                                           glueGetUnitFloat,
                                           dGetStringLength,
                                           dGetString,
                                           glueGetBoolean,
                                           glueGetList,
                                           glueGetObject,
                                           glueGetGlobalObject,
                                           dGetEnumerated,
                                           glueGetReference,
                                           glueGetClass,
                                           glueGetGlobalClass,
                                           glueGetAlias,
                                           glueHasKeys,
                                           gluePutIntegers,
                                           glueGetIntegers,
                                           glueAsHandle,
                                           glueHandleToDescriptor,
                                           gluePutZString,
                                           dGetZString,
                                           gluePutData,
                                           glueGetDataLength,
                                           glueGetData,
                                           gluePutInteger64,
                                           glueGetInteger64,
                                           glueMakeWithClass,
                                           glueGetDescriptorClass,
                                           {minusOne, minusOne, minusOne}};
    return &p;
}

const PSActionReferenceProcs* actionReferenceSuite()
{
    static const PSActionReferenceProcs p{rMake,
                                          rFree,
                                          glueGetForm,
                                          glueGetDesiredClass,
                                          gluePutName,
                                          rPutIndex,
                                          gluePutIdentifier,
                                          gluePutOffset,
                                          rPutEnumerated,
                                          rPutProperty,
                                          gluePutClass,
                                          glueGetNameLength,
                                          glueGetName,
                                          glueGetIndex,
                                          glueGetIdentifier,
                                          glueGetOffset,
                                          glueGetEnumeratedRef,
                                          glueGetProperty,
                                          glueGetContainer,
                                          gluePutNameZString,
                                          glueGetNameZString};
    return &p;
}

const PSActionControlProcs* actionControlSuite()
{
    static const PSActionControlProcs p{cPlay,
                                        cGet,
                                        cStringIDToTypeID,
                                        glueTypeIDToStringID,
                                        glueAddNotify,
                                        glueRemoveNotify,
                                        cSuspendHistory,
                                        glueMakeStringAlias,
                                        {minusOne, minusOne, minusOne, minusOne, minusOne, minusOne, minusOne}};
    return &p;
}

} // namespace Veltrin::Glue
