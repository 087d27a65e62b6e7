#pragma once
// An in-process master that answers each message of the slave with the next
// message of a script, for feeding the slave's message handling directly.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "RPC/PadSignals.h"

namespace Veltrin::Testing {

struct ScriptedMessage {
    std::int32_t code = 0;
    std::vector<unsigned char> payload;
    std::int32_t block = 0;
    std::int64_t claimedSize = -1; // message_size to write; -1: the payload's size
    std::int64_t capacity = -1;    // max_data_size to write first; -1: unchanged
    bool hostFatal = false;        // sets host_fatal and wakes nobody
};

class ScriptedMaster {
public:
    explicit ScriptedMaster(std::uint32_t capacity);
    void push(ScriptedMessage m) { script_.push_back(std::move(m)); }
    // Puts the first message into the pad with one wake-up pending.
    void begin();
    // The wake-up signals that drive the script; valid while this object lives.
    std::unique_ptr<RPC::PadSignals> padSignals();
    unsigned char* pad() { return memory_.data(); }
    std::size_t length() const { return memory_.size(); }
    std::size_t delivered() const { return delivered_; }

private:
    friend class ScriptSignals;
    // The next message, or M2S_Stop when the script is over; false when it
    // wakes nobody (a host that hit a fatal error).
    bool deliverNext();

    std::vector<unsigned char> memory_;
    std::uint32_t capacity_;
    std::deque<ScriptedMessage> script_;
    int pending_ = 0;
    std::size_t delivered_ = 0;
};

} // namespace Veltrin::Testing
