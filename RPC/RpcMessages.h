#pragma once
// Records that travel in the pad's payload. Each begins with a uint32 holding
// its full size (the SimpleMsgBase shape).
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Veltrin::RPC {

// A record given as raw bytes with typed access by offset, for the large
// records whose fields are not naturally aligned.
template <std::size_t N>
struct ByteRecord {
    static_assert(N >= 4);
    unsigned char raw[N] = {};

    ByteRecord() { set<std::uint32_t>(0, std::uint32_t(N)); }

    std::uint32_t size() const { return get<std::uint32_t>(0); }

    template <class T>
    T get(std::size_t off) const
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T v;
        std::memcpy(&v, raw + off, sizeof v);
        return v;
    }
    template <class T>
    void set(std::size_t off, T v)
    {
        static_assert(std::is_trivially_copyable_v<T>);
        std::memcpy(raw + off, &v, sizeof v);
    }
};

// M2S_Init: the entry index.
struct InitMsg {
    std::uint32_t size = sizeof(InitMsg);
    std::int32_t entryIndex = 0;
};
static_assert(sizeof(InitMsg) == 8);

// S2M_Inited: the slave's process id.
struct InitedMsg {
    std::uint32_t size = sizeof(InitedMsg);
    std::uint32_t reserved = 0;
    std::int64_t zero = 0;
    std::int32_t pid = 0;
    std::uint32_t reserved2 = 0;
};
static_assert(sizeof(InitedMsg) == 24);

// M2S_About.
struct AboutMsg {
    std::uint32_t size = sizeof(AboutMsg);
    std::uint32_t reserved = 0;
    std::int64_t data = 0;
    std::int16_t result = 0;
    unsigned char reserved2[6] = {};
    std::int64_t plugInRef = 0;
    unsigned char reserved3[8] = {};
};
static_assert(sizeof(AboutMsg) == 40);

// S2M_Return after About.
struct AboutReturnMsg {
    std::uint32_t size = sizeof(AboutReturnMsg);
    std::uint32_t reserved = 0;
    std::int64_t data = 0;
    std::int16_t result = 0;
    unsigned char reserved2[6] = {};
};
static_assert(sizeof(AboutReturnMsg) == 24);

// The filter selector commands (M2S_Parameters to M2S_Finish) and the change
// record of S2M_Return after them; layouts in LocalFilterRecord.
using FilterRecordMsg = ByteRecord<600>;
using ChangeRecordMsg = ByteRecord<392>;

// M2S_Automation.
struct AutomationMsg {
    std::uint32_t size = sizeof(AutomationMsg);
    std::uint32_t reserved = 0;
    char callerName[64] = {};
    char selectorName[64] = {};
    std::int64_t self = 0;
    std::int64_t globals = 0;
    std::int32_t playInfo = 0;
    std::int32_t recordInfo = 0;
    std::int64_t descriptor = 0;
    std::uint8_t hasActionParams = 0;
    unsigned char reserved2[7] = {};
};
static_assert(sizeof(AutomationMsg) == 176);

// S2M_AutomationReturn.
struct AutomationReturnMsg {
    std::uint32_t size = sizeof(AutomationReturnMsg);
    std::uint32_t reserved = 0;
    std::int64_t descriptor = 0;
    std::int32_t hasActionParams = 0;
    std::int32_t recordInfo = 0;
    unsigned char reserved2[16] = {};
    std::int32_t result = 0;
    std::uint32_t reserved3 = 0;
};
static_assert(sizeof(AutomationReturnMsg) == 48);

// Small callback records: a size word and fields at fixed offsets.
using Msg8 = ByteRecord<8>;
using Msg16 = ByteRecord<16>;
using Msg24 = ByteRecord<24>;

} // namespace Veltrin::RPC
