/*
 * Lays out the shared message pad as byte offsets, reads and writes its header through a thin
 * view, and numbers the messages of both directions. PadView holds a bare pointer and no other
 * state, so copies of a view see the same memory and each accessor reads it afresh. Both
 * directions share one message code field: master codes lie between 1 and 130, slave codes between
 * 256 and 320, so the value alone tells which side a message came from.
 */
#pragma once
// The message pad shared with the master: a 41-byte header followed by the
// payload, native byte order, unaligned payload.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Veltrin::RPC {

// Compared for equality when the slave takes up a pad, so master and slave must carry the same
// number; an older and a newer one are refused alike.
constexpr std::int32_t RpcDataVersion = 5;
// Reversing its bytes gives a different value (0x000004D2 becomes 0xD2040000), which is how a mark
// written in the other byte order shows.
constexpr std::int32_t RpcByteOrderMark = 1234;

namespace RpcMsgPad {
// 4 MiB, the limit for the payload of one message; the capacity stated in the header can lower it
// further.
constexpr std::uint32_t MaxDataSize = 0x400000;
// 1 GiB for a whole stream, which takes 256 full blocks of 4 MiB.
constexpr std::uint64_t MaxDataStreamSize = 0x40000000;
// Ten int32 fields fill 40 bytes and the broken-system byte adds one, hence 41 without padding.
constexpr std::size_t HeaderSize = 41;

// Byte offsets of the header fields.
constexpr std::size_t OffVersion = 0;
constexpr std::size_t OffMaxDataSize = 4;
constexpr std::size_t OffMasterPid = 8;
constexpr std::size_t OffByteOrder = 12;
constexpr std::size_t OffFlagMaster = 16;
constexpr std::size_t OffFlagSlave = 20;
constexpr std::size_t OffMessageCode = 24;
constexpr std::size_t OffMessageSize = 28;
constexpr std::size_t OffBlockNumber = 32;
constexpr std::size_t OffHostFatal = 36;
// The one field that is not an int32. It needs broken_system(): load() at this offset would also
// take in the first three payload bytes.
constexpr std::size_t OffBrokenSystem = 40;
// Must stay equal to HeaderSize, which the capacity checks count with. The offset is odd, so
// payload records are copied with memcpy instead of being read through a typed pointer.
constexpr std::size_t OffPayload = 41;
} // namespace RpcMsgPad

// Access to the header of a mapped pad. The int32 fields sit at multiples of
// four from a page-aligned base, so they are read and written atomically.
class PadView {
public:
    // Takes no ownership, so the pad must outlive the view. A null base is fine for a placeholder,
    // but the header accessors need a real pad.
    explicit PadView(unsigned char* base = nullptr) : base_(base) {}
    unsigned char* base() const { return base_; }
    unsigned char* payload() const { return base_ + RpcMsgPad::OffPayload; }

    // The offset must be one of the int32 fields. Sequentially consistent order, here and in the
    // writers below, keeps payload bytes written before a header store visible to whoever reads
    // that stored value.
    std::int32_t load(std::size_t off) const
    {
        return __atomic_load_n(reinterpret_cast<std::int32_t*>(base_ + off), __ATOMIC_SEQ_CST);
    }
    void store(std::size_t off, std::int32_t v) const
    {
        __atomic_store_n(reinterpret_cast<std::int32_t*>(base_ + off), v, __ATOMIC_SEQ_CST);
    }
    // Returns the value that was there before, unlike add(), which returns the new one.
    std::int32_t exchange(std::size_t off, std::int32_t v) const
    {
        return __atomic_exchange_n(reinterpret_cast<std::int32_t*>(base_ + off), v, __ATOMIC_SEQ_CST);
    }
    // Returns the sum after the addition: adding -1 to a field holding 1 gives 0.
    std::int32_t add(std::size_t off, std::int32_t v) const
    {
        return __atomic_add_fetch(reinterpret_cast<std::int32_t*>(base_ + off), v, __ATOMIC_SEQ_CST);
    }
    // On failure, expected receives the value actually found, so a retry loop need not load it
    // again. This is the strong form, which does not fail while the values match.
    bool compare_exchange(std::size_t off, std::int32_t& expected, std::int32_t desired) const
    {
        return __atomic_compare_exchange_n(reinterpret_cast<std::int32_t*>(base_ + off), &expected, desired, false,
                                           __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    }

    std::int32_t version() const { return load(RpcMsgPad::OffVersion); }
    // A negative field turns into a huge unsigned number (-1 becomes 4294967295), so a single
    // upper bound check catches it.
    std::uint32_t max_data_size() const { return std::uint32_t(load(RpcMsgPad::OffMaxDataSize)); }
    std::int32_t master_pid() const { return load(RpcMsgPad::OffMasterPid); }
    std::int32_t byte_order() const { return load(RpcMsgPad::OffByteOrder); }
    std::int32_t flag_master() const { return load(RpcMsgPad::OffFlagMaster); }
    std::int32_t flag_slave() const { return load(RpcMsgPad::OffFlagSlave); }
    std::int32_t message_code() const { return load(RpcMsgPad::OffMessageCode); }
    std::uint32_t message_size() const { return std::uint32_t(load(RpcMsgPad::OffMessageSize)); }
    std::int32_t block_number() const { return load(RpcMsgPad::OffBlockNumber); }
    std::int32_t host_fatal() const { return load(RpcMsgPad::OffHostFatal); }
    // A plain byte load, since the flag has no room for four bytes before the payload.
    std::uint8_t broken_system() const
    {
        return __atomic_load_n(base_ + RpcMsgPad::OffBrokenSystem, __ATOMIC_SEQ_CST);
    }

private:
    unsigned char* base_;
};

// Semaphore names from a pad path: the last component after "/" and then
// after "\\", with "/" in front and "_m" (master) or "_s" (slave) behind.
struct SemaphoreNames {
    std::string master;
    std::string slave;
};
// For "/tmp/rpc/pad7" the rule gives "/pad7_m" and "/pad7_s". The directory is dropped, so two
// pads with the same file name in different directories share their names.
SemaphoreNames semaphore_names(const std::string& padPath);

// Master-to-slave codes.
enum M2S : std::int32_t {
    // M2S_First and M2S_Last are exclusive bounds, not messages; a new code has to fall strictly
    // between them to be accepted.
    M2S_First = 1,
    M2S_Init = 3,
    M2S_Stop = 4,
    M2S_About = 5,
    M2S_Parameters = 6,
    M2S_Prepare = 7,
    M2S_Start = 8,
    M2S_Continue = 9,
    M2S_Finish = 10,
    M2S_Void = 11,
    M2S_Boolean = 12,
    M2S_Int32 = 13,
    M2S_Handle = 14,
    M2S_DataStream = 16,
    M2S_ClearToSend = 17,
    M2S_ColorServicesReply = 18,
    M2S_PropertyReply = 19,
    M2S_Automation = 22,
    M2S_AcquireOrReleaseSuiteReply = 23,
    M2S_ActionDescriptorProcs_MakeReply = 24,
    M2S_ActionDescriptorProcs_FreeReply = 25,
    M2S_ActionDescriptorProcs_HasKeyReply = 26,
    M2S_ActionDescriptorProcs_PutIntegerReply = 27,
    M2S_ActionDescriptorProcs_PutDoubleReply = 28,
    M2S_ActionDescriptorProcs_PutUnitDoubleReply = 29,
    M2S_ActionDescriptorProcs_PutEnumeratedReply = 30,
    M2S_ActionDescriptorProcs_GetIntegerReply = 31,
    M2S_ActionDescriptorProcs_GetDoubleReply = 32,
    M2S_ActionDescriptorProcs_GetStringLengthReply = 33,
    M2S_ActionDescriptorProcs_GetStringReply = 34,
    M2S_ActionDescriptorProcs_GetEnumeratedReply = 35,
    M2S_ActionDescriptorProcs_GetZStringReply = 36,
    M2S_UIHooksSuite_GetPluginNameReply = 37,
    M2S_ASZStringSuite_ReleaseReply = 38,
    M2S_ActionReferenceProcs_MakeReply = 39,
    M2S_ActionReferenceProcs_FreeReply = 40,
    M2S_ActionReferenceProcs_PutIndexReply = 41,
    M2S_ActionReferenceProcs_PutPropertyReply = 42,
    M2S_ActionReferenceProcs_PutEnumeratedReply = 43,
    M2S_ActionControlProcs_PlayReply = 44,
    M2S_ActionControlProcs_GetReply = 45,
    M2S_ActionControlProcs_StringIDToTypeIDReply = 46,
    M2S_ActionControlProcs_SuspendHistoryReply = 47,
    M2S_ActionControlProcs_SuspendHistoryCallback = 48,
    M2S_ActionDescriptorProcs_PutStringReply = 49,
    M2S_ActionDescriptorProcs_PutBooleanReply = 52,
    M2S_AlienCall = 128,
    M2S_Last = 130,
};

// Slave-to-master codes.
enum S2M : std::int32_t {
    S2M_First = 256,
    S2M_Inited = 257,
    S2M_Return = 259,
    S2M_ProgressProc = 261,
    S2M_AbortProc = 262,
    S2M_NewPIHandle = 263,
    S2M_DisposePIHandle = 264,
    S2M_DisposeRegularPIHandle = 265,
    S2M_GetPIHandleSize = 266,
    S2M_SetPIHandleSize = 267,
    S2M_LockPIHandle = 268,
    S2M_ClearToSend = 269,
    S2M_UnlockPIHandle = 270,
    S2M_DataStream = 271,
    S2M_ColorServices = 272,
    S2M_ResourceProcs_Count = 273,
    S2M_ResourceProcs_Get = 274,
    S2M_ResourceProcs_Delete = 275,
    S2M_ResourceProcs_Add = 276,
    S2M_PropertyProcs_Get = 277,
    S2M_PropertyProcs_Set = 278,
    S2M_GetRectData = 286,
    S2M_SetRectData = 287,
    S2M_AutomationReturn = 288,
    S2M_AcquireOrReleaseSuite = 289,
    S2M_ActionDescriptorProcs_Make = 290,
    S2M_ActionDescriptorProcs_Free = 291,
    S2M_ActionDescriptorProcs_HasKey = 292,
    S2M_ActionDescriptorProcs_PutInteger = 293,
    S2M_ActionDescriptorProcs_PutDouble = 294,
    S2M_ActionDescriptorProcs_PutUnitDouble = 295,
    S2M_ActionDescriptorProcs_PutEnumerated = 296,
    S2M_ActionDescriptorProcs_GetInteger = 297,
    S2M_ActionDescriptorProcs_GetDouble = 298,
    S2M_ActionDescriptorProcs_GetStringLength = 299,
    S2M_ActionDescriptorProcs_GetString = 300,
    S2M_ActionDescriptorProcs_GetEnumerated = 301,
    S2M_ActionDescriptorProcs_GetZString = 302,
    S2M_ActionDescriptorProcs_PutString = 303,
    S2M_UIHooksSuite_GetPluginName = 304,
    S2M_ASZStringSuite_Release = 305,
    S2M_ActionReferenceProcs_Make = 306,
    S2M_ActionReferenceProcs_Free = 307,
    S2M_ActionReferenceProcs_PutIndex = 308,
    S2M_ActionReferenceProcs_PutProperty = 309,
    S2M_ActionReferenceProcs_PutEnumerated = 310,
    S2M_ActionControlProcs_Play = 311,
    S2M_ActionControlProcs_Get = 312,
    S2M_ActionControlProcs_StringIDToTypeID = 313,
    S2M_ActionControlProcs_SuspendHistory = 314,
    S2M_ActionControlProcs_SuspendHistoryCallbackDone = 315,
    S2M_ParametersFromHost = 317,
    S2M_ParametersToHost = 318,
    S2M_ActionDescriptorProcs_PutBoolean = 319,
    S2M_Last = 320,
};

// A range check only: 1 and 130 fail, while 2 passes although no enumerator has that value. Code
// that dispatches on the result still needs a default case.
inline bool is_master_code(std::int32_t c) { return M2S_First < c && c < M2S_Last; }
inline bool is_slave_code(std::int32_t c) { return S2M_First < c && c < S2M_Last; }

// Name of a code for log lines and tests ("M2S_Init"); "?" when unnamed.
const char* message_code_name(std::int32_t code);

} // namespace Veltrin::RPC
