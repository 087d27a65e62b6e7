#pragma once
// The slave's side of the message pad: one per process, all operations static.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>

#include "RPC/PadSignals.h"
#include "RPC/RpcMsgPad.h"

namespace Veltrin::RPC {

class RpcSlaveBroker {
public:
    // Seconds without an answer before "RpcSlaveBroker: Timeout".
    static constexpr int AnswerTimeoutSeconds = 120;
    static constexpr int WaitSliceMillis = 10;

    static bool initBroker(const char* path);
    static void doneBroker();
    static bool mapped();

    // For in-process harnesses (tests, fuzzing): use a pad held by the caller
    // with the given wake-up signals; `alive` replaces the process-table check.
    static void attach(unsigned char* pad, std::size_t length, std::unique_ptr<PadSignals> wakeups,
                       std::function<bool()> alive = {});

    static bool send_message(std::int32_t code, const void* buff, std::uint32_t buff_len, bool ignoreTimeout = false);
    template <class Record>
    static bool send_record(std::int32_t code, const Record& record, bool ignoreTimeout = false)
    {
        std::uint32_t size;
        std::memcpy(&size, &record, sizeof size);
        return send_message(code, &record, size, ignoreTimeout);
    }

    static std::int32_t message_code();
    static std::uint32_t message_size();
    static std::int32_t block_number();
    static std::uint32_t get_max_data_size();
    static const unsigned char* payload();
    static PadView view(); // the mapped pad's header

    // Copies the current payload into a record whose size word is set.
    static void load_message(void* record);
    template <class Record>
    static void load(Record& record)
    {
        load_message(&record);
    }

    static bool receive_data_block(void* dest, std::uint64_t size);
    static bool send_data_block(const void* src, std::uint64_t size);

    static bool slave_wait(int millis);
    static void post_master();
    static bool master_byte_order_differs();
    static std::uint32_t swap32(std::uint32_t v);
    static bool master_alive();
    static std::int32_t host_id();

    // What happens when the master has vanished during a wait: by default the
    // alert and exit status 1.
    static void set_master_gone_handler(std::function<void()> handler);
};

// The SimpleMsgBase::load rule: found = payload's size word, expected = the
// record's, total = message_size. Throws the "small buffer" / "invalid size"
// errors; copies found bytes.
void load_simple_message(void* record, const unsigned char* payload, std::uint32_t total, std::uint32_t capacity);

} // namespace Veltrin::RPC
