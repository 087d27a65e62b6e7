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
    std::int64_t claimedSize = -1;  // message_size to write; -1: the payload's size
};

class ScriptedMaster {
public:
    explicit ScriptedMaster(std::uint32_t capacity);
    void push(ScriptedMessage m) { script_.push_back(std::move(m)); }
    // Puts the first message into the pad with one wake-up pending.
    void begin();
    // The wake-up signals that drive the script; valid while this object lives.
    std::unique_ptr<RPC::PadSignals> signals();
    unsigned char* pad() { return memory_.data(); }
    std::size_t length() const { return memory_.size(); }
    std::size_t delivered() const { return delivered_; }

private:
    friend class ScriptSignals;
    void deliverNext();  // the next message, or M2S_Stop when the script is over

    std::vector<unsigned char> memory_;
    std::uint32_t capacity_;
    std::deque<ScriptedMessage> script_;
    int pending_ = 0;
    std::size_t delivered_ = 0;
};

}  // namespace Veltrin::Testing
