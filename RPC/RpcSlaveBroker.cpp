/*
 * Runs the slave's half of a request-and-answer exchange over a shared memory pad. initBroker()
 * maps the master's file, or attach() takes a pad from the caller, and both fill one process-wide
 * Broker that the other operations work on. send_message() writes into the pad, wakes the master
 * and blocks until an answer arrives, which then lies in the same fields the request used. The
 * data stream functions build on it, using its answers to pace their blocks. The Broker has no
 * lock, so the calls need one thread at a time.
 */
#include "RPC/RpcSlaveBroker.h"

#include "RPC/RpcErrors.h"
#include "RPC/RpcLog.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <algorithm>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>

namespace Veltrin::RPC {
namespace {

// State of the one connection. doneBroker() resets the mapping, the signals and the alive check,
// but leaves masterGone and hostId as they are.
struct Broker {
    int fd = -1;
    unsigned char* base = nullptr;
    std::size_t length = 0;
    // True only for a mapping made by initBroker(); a pad passed to attach() belongs to the caller
    // and is not unmapped.
    bool ownsMapping = false;
    std::unique_ptr<PadSignals> wakeups;
    std::function<bool()> alive;
    std::function<void()> masterGone;
    // Taken from the first pad with a nonzero master pid and kept from then on, also across
    // doneBroker().
    std::int32_t hostId = 0;

    PadView pad() const { return PadView(base); }
};

Broker& broker()
{
    static Broker b;
    return b;
}

PadView pad()
{
    // Every operation that touches the header through here needs initBroker() or attach() first.
    RPC_CHECK("pad", broker().base != nullptr);
    return broker().pad();
}

std::string format(const char* fmt, int a, int b)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

// Reads the state letter from /proc, because a mere test for the pid would also count a zombie as
// running. A pid of zero or less counts as gone.
bool process_exists(int pid)
{
    if (pid <= 0)
        return false;
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = std::fopen(path, "r");
    if (!f)
        return false;
    // A zombie has ended; only its table entry is left for its parent.
    char buf[512];
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // The line reads like "42 (name) S 1 ...", and the name may itself hold parentheses or spaces.
    // Only the last ")" surely ends it: in "42 (a) b) S 1" the first one would give "b" as the
    // state.
    const char* close = std::strrchr(buf, ')');
    if (!close || close[1] != ' ')
        return false;
    return close[2] != 'Z' && close[2] != 'X';
}

void check_capacity(const PadView& p, std::size_t length)
{
    // Summed in 64 bits: with a stated size of 4294967295, a 32-bit sum would wrap to 40 and pass
    // for a tiny pad.
    const std::uint64_t needed = std::uint64_t(RpcMsgPad::HeaderSize) + p.max_data_size();
    if (p.max_data_size() == 0 || length < needed)
        throw std::runtime_error("Message pad is smaller than its header claims (" + std::to_string(length) +
                                 " bytes, need " + std::to_string(needed) + ")");
}

// The payload capacity as the master's header states it now. The master may
// rewrite the header at any time, so every message checks it against the
// mapping again: a capacity beyond it would let copies run past the pad.
std::uint32_t checked_capacity(const PadView& p)
{
    // Read once, so that the value tested is the value returned. For a mapping of 4194345 bytes,
    // 4194304 remain after the header, and a capacity of 4194305 is refused.
    const std::uint32_t capacity = p.max_data_size();
    const std::size_t mapped = broker().length - RpcMsgPad::HeaderSize;
    if (capacity == 0 || capacity > mapped) {
        rpc_log_always("payload capacity %u outside the mapped pad (%zu bytes)\n", capacity, mapped);
        throw protocol_error("Message pad capacity " + std::to_string(capacity) + " exceeds the mapped " +
                             std::to_string(mapped) + " bytes");
    }
    return capacity;
}

} // namespace

bool RpcSlaveBroker::mapped() { return broker().base != nullptr; }

// Order matters: the length is checked before mapping, the header is read to choose the kind of
// signals, and version and capacity are checked last. Failures are reported by exceptions, so the
// return value is true whenever there is one.
bool RpcSlaveBroker::initBroker(const char* name)
{
    rpc_log("RpcSlaveBroker::initBroker(), byte order = %d\n", RpcByteOrderMark);
    RPC_CHECK("initBroker", name);
    Broker& b = broker();
    // A second call keeps the existing pad, whatever name it is given.
    if (b.base)
        return true;

    rpc_log("[MappedFileImpl] name=%s\n", name);
    const int fd = ::open(name, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("slave open failed");
    const off_t end = ::lseek(fd, 0, SEEK_END);
    rpc_log("[MappedFileImpl] before mmap\n");
    // Reading even the version or the broken-system byte needs the full 41 bytes to be mapped.
    if (end < off_t(RpcMsgPad::HeaderSize)) {
        ::close(fd);
        throw std::runtime_error("Message pad is smaller than its header");
    }
    void* m = ::mmap(nullptr, std::size_t(end), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (m == MAP_FAILED) {
        ::close(fd);
        throw std::runtime_error("slave mmap failed");
    }
    rpc_log("[MappedFileImpl] slave file created\n");
    // From here on doneBroker() releases the descriptor and the mapping; the error paths above
    // close the descriptor themselves.
    b.fd = fd;
    b.base = static_cast<unsigned char*>(m);
    b.length = std::size_t(end);
    b.ownsMapping = true;
    rpc_log("RpcSlaveBroker::initBroker(), file mapped\n");

    const PadView p = b.pad();
    try {
        // Zero selects named semaphores; any other value selects signals that work on the pad
        // itself.
        if (p.broken_system() == 0)
            b.wakeups = open_semaphore_signals(semaphore_names(name));
        else
            b.wakeups = make_spin_signals(p);
    } catch (...) {
        // Without this the pad would stay mapped with no signals, and the next initBroker() would
        // return true at once.
        doneBroker();
        throw;
    }
    rpc_log("RpcSlaveBroker::initBroker(), semaphores ready, master [%p], slave [%p], broken_system = %d\n",
            b.wakeups->master_handle(), b.wakeups->slave_handle(), int(p.broken_system()));

    const std::int32_t pid = p.master_pid();
    rpc_log("RpcSlaveBroker::InitBroker: master pid = %d\n", pid);
    if (b.hostId == 0) {
        b.hostId = pid;
        rpc_log("RpcSlaveBroker::InitBroker: set host_id to pid = %d\n", pid);
    }
    if (p.version() != RpcDataVersion)
        throw std::runtime_error(format("Incompatible RpcDataVersion %d [expected:%d]", p.version(), RpcDataVersion));
    // The payload area must really be there before any message is read.
    check_capacity(p, b.length);
    return true;
}

void RpcSlaveBroker::attach(unsigned char* padBase, std::size_t length, std::unique_ptr<PadSignals> wakeups,
                            std::function<bool()> alive)
{
    // Must precede the assignments, since it clears the fields they set, the alive check among
    // them.
    doneBroker();
    Broker& b = broker();
    b.base = padBase;
    b.length = length;
    b.ownsMapping = false;
    b.wakeups = std::move(wakeups);
    b.alive = std::move(alive);
    const PadView p(padBase);
    if (b.hostId == 0)
        b.hostId = p.master_pid();
    if (p.version() != RpcDataVersion)
        throw std::runtime_error(format("Incompatible RpcDataVersion %d [expected:%d]", p.version(), RpcDataVersion));
    check_capacity(p, length);
}

void RpcSlaveBroker::doneBroker()
{
    Broker& b = broker();
    // Makes repeated calls harmless, and still cleans up when just one of the three is set.
    if (!b.base && !b.wakeups && b.fd < 0)
        return;
    rpc_log("RpcSlaveBroker::doneBroker\n");
    // The signals go before the mapping, as those for spin mode were made from a view of this
    // memory.
    b.wakeups.reset();
    if (b.base && b.ownsMapping)
        ::munmap(b.base, b.length);
    if (b.fd >= 0)
        ::close(b.fd);
    b.fd = -1;
    b.base = nullptr;
    b.length = 0;
    b.ownsMapping = false;
    b.alive = nullptr;
}

// Each accessor reads the shared header anew, so two calls may differ; code that checks a value
// and then uses it should keep a copy.
std::int32_t RpcSlaveBroker::message_code() { return pad().message_code(); }
std::uint32_t RpcSlaveBroker::message_size() { return pad().message_size(); }
std::int32_t RpcSlaveBroker::block_number() { return pad().block_number(); }
std::uint32_t RpcSlaveBroker::get_max_data_size() { return checked_capacity(pad()); }
const unsigned char* RpcSlaveBroker::payload() { return pad().payload(); }
PadView RpcSlaveBroker::view() { return pad(); }
std::int32_t RpcSlaveBroker::host_id() { return broker().hostId; }

// The alive function given to attach() takes precedence; without one, the master's pid is looked
// up in the process table.
bool RpcSlaveBroker::master_alive()
{
    Broker& b = broker();
    if (b.alive)
        return b.alive();
    return process_exists(b.hostId);
}

// Any mark other than 1234 counts as different, not just its byte-swapped form.
bool RpcSlaveBroker::master_byte_order_differs() { return pad().byte_order() != RpcByteOrderMark; }

std::uint32_t RpcSlaveBroker::swap32(std::uint32_t v) { return __builtin_bswap32(v); }

bool RpcSlaveBroker::slave_wait(int millis)
{
    RPC_CHECK("slave_wait", broker().wakeups != nullptr);
    return broker().wakeups->wait_slave(millis);
}

void RpcSlaveBroker::post_master()
{
    // The farewell wake-up: through the master semaphore, or in spin mode
    // through the master's counter, so a master waiting in either mode sees
    // the slave leave.
    Broker& b = broker();
    if (b.wakeups)
        b.wakeups->post_master();
}

// Replaces the previous handler; an empty function brings back the alert and exit.
void RpcSlaveBroker::set_master_gone_handler(std::function<void()> handler)
{
    broker().masterGone = std::move(handler);
}

// Returns only when a master code is in the pad, so the caller can read the answer straight away.
// All other outcomes leave by an exception or end the process.
bool RpcSlaveBroker::send_message(std::int32_t id, const void* buff, std::uint32_t buff_len, bool ignoreTimeout)
{
    const PadView p = pad();
    Broker& b = broker();
    // Tested before the exchange below, which would overwrite the stop code.
    if (p.message_code() == M2S_Stop)
        throw pad_failure("send_message: M2S_Stop encountered");
    RPC_CHECK("send_message", S2M_First < id && id < S2M_Last);
    p.exchange(RpcMsgPad::OffMessageCode, id);
    if (buff_len > 0) {
        rpc_log("RpcSlaveBroker::send_message( %d [%p size:%d] )\n", id, buff, int(buff_len));
        RPC_CHECK("send_message", buff);
        RPC_CHECK("send_message", buff_len <= RpcMsgPad::MaxDataSize);
        RPC_CHECK_AS("send_message", buff_len <= checked_capacity(p), "buff_len <= pad()->get_max_data_size()");
        std::memcpy(p.payload(), buff, buff_len);
    } else {
        rpc_log("RpcSlaveBroker::send_message( %d )\n", id);
        buff_len = 0;
    }
    // Code, payload and size must all be in place before post_master(), since the master may read
    // them as soon as it wakes.
    p.exchange(RpcMsgPad::OffMessageSize, std::int32_t(buff_len));
    b.wakeups->post_master();

    const auto start = std::chrono::system_clock::now();
    for (;;) {
        if (!master_alive()) {
            rpc_log("### Slave: host is not running anymore\n");
            // If the handler returns, the loop simply goes on waiting, so a handler meant to end
            // the wait has to throw or end the process.
            if (b.masterGone) {
                b.masterGone();
            } else {
                rpc_alert("Slave: host is not running anymore");
                terminate_process(1);
            }
        }
        if (b.wakeups->wait_slave(WaitSliceMillis)) {
            std::int32_t code = p.message_code();
            // A wake-up while the pad still holds a slave code means no answer has been written
            // yet. Yield once, hand back a wake-up that try_slave() obtained, and look at the code
            // again; if it is still no master code, the two sides are out of step.
            if (is_slave_code(code)) {
                rpc_log("___ slave sync: yield ___\n");
                std::this_thread::yield();
                if (b.wakeups->try_slave())
                    b.wakeups->post_slave();
                code = p.message_code();
            }
            rpc_log("master msg %d [%d]\n", code, int(p.message_size()));
            if (is_master_code(code))
                return true;
            rpc_log("M2S_First:%d M2S_Last:%d\n", int(M2S_First), int(M2S_Last));
            rpc_log_always("master msg %d [%d]\n", code, int(p.message_size()));
            throw pad_failure("RpcSlaveBroker: Synchronization error");
        }
        // Looked at only after a slice without a wake-up, so an answer that has arrived wins over
        // the fatal flag.
        if (p.host_fatal() != 0)
            throw pad_failure("Fatal error in host process\nCan't continue");
        const auto waited =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now() - start);
        // The cast drops fractions: 120.9 seconds count as 120, so the timeout strikes once 121
        // full seconds have passed.
        if (waited.count() > AnswerTimeoutSeconds) {
            if (!ignoreTimeout)
                throw pad_failure("RpcSlaveBroker: Timeout");
            rpc_log("... ignoring timeout ...\n");
        }
    }
}

// The record's first four bytes must hold its size on entry. With 12 there, a payload stating 12
// in a message of 12 or 16 bytes is accepted and 12 bytes are copied; one stating 20 in 20 bytes
// is an invalid size, and one stating 12 in 8 bytes a small buffer.
void load_simple_message(void* record, const unsigned char* payload, std::uint32_t total, std::uint32_t capacity)
{
    std::uint32_t expected, found;
    std::memcpy(&expected, record, sizeof expected);
    // A message_size beyond the payload area cannot be trusted either.
    if (total > capacity || total < sizeof found) {
        rpc_log("SimpleMsgBase::load()  : message size %d outside the payload area %d\n", int(total), int(capacity));
        throw pad_failure("SimpleMsgBase::load failed -- small buffer");
    }
    std::memcpy(&found, payload, sizeof found);
    if (found != expected || total != found)
        rpc_log("SimpleMsgBase::load()  : expected %08X, size in buffer %08X, total %d\n", expected, found,
                int(total));
    if (total < found)
        throw pad_failure("SimpleMsgBase::load failed -- small buffer");
    if (found != expected)
        throw pad_failure("SimpleMsgBase::load failed -- invalid size");
    // At this point found equals the record's own size, so the copy cannot run past the record.
    std::memcpy(record, payload, found);
}

void RpcSlaveBroker::load_message(void* record)
{
    const PadView p = pad();
    load_simple_message(record, p.payload(), p.message_size(), checked_capacity(p));
}

// Expects the first block to be in the pad already. For 10 MiB in blocks of 4, 4 and 2 MiB,
// missing goes from 10 to 6, 2 and 0, and S2M_ClearToSend is sent after the first two only;
// replying to the last block is left to the caller.
bool RpcSlaveBroker::receive_data_block(void* dest, std::uint64_t size)
{
    if (!dest || size == 0)
        return false;
    if (size > RpcMsgPad::MaxDataStreamSize)
        throw pad_failure("RpcSlaveBroker: data size > RpcMsgPad::MaxDataStreamSize");
    rpc_log("receiving data stream (size:%d)\n", int(size));
    const PadView p = pad();
    auto* out = static_cast<unsigned char*>(dest);
    std::uint64_t missing = size;
    for (std::int32_t bnum = 0;; ++bnum) {
        // One copy of the size serves all checks and the memcpy, so a header that changes
        // meanwhile cannot alter the length already checked.
        const std::uint32_t block_size = p.message_size();
        rpc_log("data stream, block # %d, block size %d\n", p.block_number(), int(block_size));
        RPC_CHECK_MASTER("receive_data_block", message_code() == M2S_DataStream);
        RPC_CHECK_MASTER("receive_data_block", block_size > 0);
        RPC_CHECK_MASTER("receive_data_block", block_size <= RpcMsgPad::MaxDataSize);
        RPC_CHECK_MASTER_AS("receive_data_block", block_size <= checked_capacity(p),
                            "block_size <= pad()->get_max_data_size()");
        RPC_CHECK_MASTER("receive_data_block", bnum == block_number());
        // Keeps the sum of the blocks within dest, and missing from wrapping below zero.
        RPC_CHECK_MASTER_AS("receive_data_block", block_size <= missing, "block_size <= size");
        std::memcpy(out, p.payload(), block_size);
        out += block_size;
        missing -= block_size;
        if (missing == 0)
            return true;
        // Returns once the next master message is there; the checks at the top of the loop then
        // establish that it is the next block.
        send_message(S2M_ClearToSend, nullptr, 0);
    }
}

// A null source gives false, while an empty stream gives true without a message. With room for 1
// MiB, 2.5 MiB go out as blocks 0, 1 and 2 of 1, 1 and 0.5 MiB.
bool RpcSlaveBroker::send_data_block(const void* src, std::uint64_t size)
{
    if (!src)
        return false;
    if (size > RpcMsgPad::MaxDataStreamSize)
        throw pad_failure("RpcSlaveBroker: data size > RpcMsgPad::MaxDataStreamSize");
    rpc_log("sending data stream (size:%d)\n", int(size));
    if (size == 0)
        return true;
    const PadView p = pad();
    // Blocks never exceed what the master's payload area holds.
    const std::uint64_t blockLimit = std::min<std::uint64_t>(RpcMsgPad::MaxDataSize, checked_capacity(p));
    auto* in = static_cast<const unsigned char*>(src);
    std::uint64_t remaining = size;
    bool first_pass = true;
    for (std::int32_t bnum = 0; remaining > 0; ++bnum) {
        // Before the first block the pad holds whatever message led here, so only later blocks
        // need the master's clearance. The answer to the last block is not examined and remains in
        // the pad for the caller.
        RPC_CHECK_MASTER("send_data_block", first_pass || message_code() == M2S_ClearToSend);
        // Set before send_message() wakes the master, which may look at the number at once.
        p.exchange(RpcMsgPad::OffBlockNumber, bnum);
        const std::uint32_t n = std::uint32_t(std::min(remaining, blockLimit));
        send_message(S2M_DataStream, in, n);
        in += n;
        remaining -= n;
        first_pass = false;
    }
    return true;
}

} // namespace Veltrin::RPC
