#pragma once
// The master's side of the message pad: the file, its header and the two
// named semaphores, created exactly as the slave expects to find them.
#include <cstdint>
#include <string>

#include "RPC/RpcMsgPad.h"

namespace Veltrin::StandinHost {

struct PadLayout {
    std::string path;                  // the pad file; created, removed at the end
    std::uint32_t capacity = 1u << 20; // payload bytes
    std::int32_t version = RPC::RpcDataVersion;
    std::int32_t byteOrder = RPC::RpcByteOrderMark;
    std::int32_t masterPid = 0;   // 0: this process
    bool spin = false;            // wake through the pad's counters
    std::uint64_t fileLength = 0; // 0: header + capacity (tests make it shorter)
};

class MasterPad {
public:
    explicit MasterPad(const PadLayout& layout);
    ~MasterPad();
    MasterPad(const MasterPad&) = delete;
    MasterPad& operator=(const MasterPad&) = delete;

    RPC::PadView view() const { return RPC::PadView(base_); }
    const PadLayout& layout() const { return layout_; }
    std::uint32_t capacity() const { return layout_.capacity; }

    // Puts one message into the pad (no wake-up).
    void write(std::int32_t code, const void* payload, std::uint32_t size, std::int32_t block = 0);
    void postSlave();
    bool waitMaster(int millis);
    // Removes the semaphore names; the open handles stay usable.
    void unlinkSemaphores();

private:
    PadLayout layout_;
    int fd_ = -1;
    unsigned char* base_ = nullptr;
    std::size_t length_ = 0;
    void* master_ = nullptr; // sem_t*
    void* slave_ = nullptr;
    RPC::SemaphoreNames names_;
    bool linked_ = false;
};

} // namespace Veltrin::StandinHost
