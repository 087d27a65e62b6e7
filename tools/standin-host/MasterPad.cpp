/*
 * Creates the shared pad file, maps it, fills in its header and carries messages and wake-ups
 * across it. A message is put in place by write and announced by postSlave; waitMaster takes the
 * slave's wake-ups. Wake-ups use two named semaphores, or counters inside the pad when the layout
 * asks for spinning, and callers see no difference. The object owns the file, the mapping and the
 * semaphores and releases them in its destructor.
 */
#include "MasterPad.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <semaphore.h>
#include <stdexcept>
#include <sys/mman.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace Veltrin::StandinHost {

using namespace RPC;

namespace {
// Reads errno, so it belongs directly after the system call that failed.
[[noreturn]] void fail(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }
}

MasterPad::MasterPad(const PadLayout& layout) : layout_(layout)
{
    length_ = layout.fileLength ? std::size_t(layout.fileLength) : RpcMsgPad::HeaderSize + layout.capacity;
    fd_ = ::open(layout.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0)
        fail("create pad " + layout.path);
    if (::ftruncate(fd_, off_t(length_)) != 0)
        fail("size pad");
    // Maps at least a header's length, since a mapping of zero bytes is refused and the file may
    // be made shorter on purpose.
    void* m = ::mmap(nullptr, std::max<std::size_t>(length_, RpcMsgPad::HeaderSize), PROT_READ | PROT_WRITE,
                     MAP_SHARED, fd_, 0);
    if (m == MAP_FAILED)
        fail("map pad");
    base_ = static_cast<unsigned char*>(m);
    // A file too short for the header is left as zeros; touching mapped pages beyond the end of a
    // file raises SIGBUS.
    if (length_ >= RpcMsgPad::HeaderSize) {
        const PadView p(base_);
        p.store(RpcMsgPad::OffVersion, layout.version);
        p.store(RpcMsgPad::OffMaxDataSize, std::int32_t(layout.capacity));
        p.store(RpcMsgPad::OffMasterPid, layout.masterPid ? layout.masterPid : ::getpid());
        p.store(RpcMsgPad::OffByteOrder, layout.byteOrder);
        base_[RpcMsgPad::OffBrokenSystem] = layout.spin ? 1 : 0;
    }
    if (!layout.spin) {
        // Names left by an earlier run are removed first, or O_EXCL below would fail on them.
        names_ = semaphore_names(layout.path);
        ::sem_unlink(names_.master.c_str());
        ::sem_unlink(names_.slave.c_str());
        // Both semaphores start at 0, so each side sleeps until the other one posts.
        sem_t* ms = ::sem_open(names_.master.c_str(), O_CREAT | O_EXCL, 0600, 0);
        if (ms == SEM_FAILED)
            fail("create " + names_.master);
        master_ = ms;
        sem_t* ss = ::sem_open(names_.slave.c_str(), O_CREAT | O_EXCL, 0600, 0);
        if (ss == SEM_FAILED)
            fail("create " + names_.slave);
        slave_ = ss;
        // Tells unlinkSemaphores that there are names to remove; in spin mode it stays false.
        linked_ = true;
    }
}

MasterPad::~MasterPad()
{
    unlinkSemaphores();
    if (master_)
        ::sem_close(static_cast<sem_t*>(master_));
    if (slave_)
        ::sem_close(static_cast<sem_t*>(slave_));
    if (base_)
        ::munmap(base_, std::max<std::size_t>(length_, RpcMsgPad::HeaderSize));
    if (fd_ >= 0)
        ::close(fd_);
    ::unlink(layout_.path.c_str());
}

// Runs after the slave has answered and again from the destructor, so the flag makes the second
// call do nothing.
void MasterPad::unlinkSemaphores()
{
    if (!linked_)
        return;
    ::sem_unlink(names_.master.c_str());
    ::sem_unlink(names_.slave.c_str());
    linked_ = false;
}

void MasterPad::write(std::int32_t code, const void* payload, std::uint32_t size, std::int32_t block)
{
    const PadView p(base_);
    // Checked before anything in the pad changes. The limit is the layout's capacity, whatever the
    // header says.
    if (size > layout_.capacity)
        throw std::logic_error("stand-in host: message larger than the pad");
    if (size)
        std::memcpy(p.payload(), payload, size);
    // The payload is already in place, and the code changes last, so that a side looking at the
    // code finds the rest of the message there.
    p.exchange(RpcMsgPad::OffBlockNumber, block);
    p.exchange(RpcMsgPad::OffMessageSize, std::int32_t(size));
    p.exchange(RpcMsgPad::OffMessageCode, code);
}

void MasterPad::postSlave()
{
    if (layout_.spin) {
        PadView(base_).add(RpcMsgPad::OffFlagSlave, 1);
        return;
    }
    if (::sem_post(static_cast<sem_t*>(slave_)) != 0)
        fail("post slave");
}

bool MasterPad::waitMaster(int millis)
{
    if (layout_.spin) {
        const PadView p(base_);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
        for (;;) {
            std::int32_t v = p.flag_master();
            // Takes one wake-up off the counter and leaves the others for later calls, as a
            // semaphore would.
            while (v > 0)
                if (p.compare_exchange(RpcMsgPad::OffFlagMaster, v, v - 1))
                    return true;
            // Looked at after the counter, so a timeout of 0 still tries once.
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    timespec deadline{};
    ::clock_gettime(CLOCK_REALTIME, &deadline);
    // sem_timedwait wants an absolute time with less than a second of nanoseconds. 1500 ms added
    // to 700000000 ns give 2200000000, which becomes two more seconds and 200000000 ns.
    deadline.tv_nsec += long(millis) * 1000000L;
    deadline.tv_sec += deadline.tv_nsec / 1000000000L;
    deadline.tv_nsec %= 1000000000L;
    for (;;) {
        if (::sem_timedwait(static_cast<sem_t*>(master_), &deadline) == 0)
            return true;
        // A signal does not lengthen the wait, since the deadline is absolute.
        if (errno == EINTR)
            continue;
        if (errno == ETIMEDOUT)
            return false;
        fail("wait master");
    }
}

} // namespace Veltrin::StandinHost
