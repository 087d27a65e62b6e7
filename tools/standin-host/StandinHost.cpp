/*
 * Plays the master towards a slave process or an in-process glue loop: it starts the slave, sends
 * selectors and answers the callbacks that arrive before each reply. Every wait goes through
 * awaitSlave, which also notices a slave that ended or stays silent. post writes, records and
 * announces each message, waitForAnswer loops over callbacks until a final reply comes, and
 * serveCallback answers from the host's handles, images, parameters and descriptors. Both
 * directions share one pad, so a request's fields must be read before the next message is written.
 * Larger data moves as numbered blocks through sendStream and receiveStream.
 */
#include "StandinHost.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace Veltrin::StandinHost {

using namespace RPC;

namespace {

// Folds a wait status into one number as shells do: exit code 3 stays 3, and death by signal 9
// becomes 137. Values of 0 and above mean ended, and -1 means neither case applied.
int statusOf(int st)
{
    if (WIFEXITED(st))
        return WEXITSTATUS(st);
    if (WIFSIGNALED(st))
        return 128 + WTERMSIG(st);
    return -1;
}

template <std::size_t N>
std::vector<unsigned char> bytes(const ByteRecord<N>& r)
{
    return {r.raw, r.raw + N};
}

} // namespace

std::string freshPadPath(const std::string& dir)
{
    // The process id keeps parallel processes apart and the counter keeps the pads of one process
    // apart; the atomic lets several threads ask.
    static std::atomic<int> counter{0};
    return dir + "/lumidor-pad-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Fills the record by byte offset, so each offset here is part of the layout shared with the slave
// and cannot move on its own. The flags from 24 to 32 tell the slave which services this host
// offers.
FilterRecordMsg makeFilterRecord(const ImageShape& image, std::int64_t data, std::int16_t result)
{
    FilterRecordMsg m;
    m.set<std::int64_t>(8, data);
    m.set<std::int16_t>(16, result);
    m.raw[24] = 1;                         // resources
    m.raw[25] = image.handleProcs ? 1 : 0; // handles
    m.raw[26] = 1;                         // advance state
    m.raw[27] = 1;                         // colour services
    m.raw[28] = 0;                         // image services
    m.raw[29] = 1;                         // properties
    m.raw[30] = 0;                         // channel ports
    m.raw[31] = 1;                         // basic suite
    m.raw[32] = image.descriptorParameters ? 1 : 0;
    m.set<std::int32_t>(48, image.width);
    m.set<std::int32_t>(52, image.height);
    m.set<std::int16_t>(56, image.planes);
    // Top, left, bottom, right: the whole image, with height before width.
    const std::int32_t filter[4] = {0, 0, image.height, image.width};
    std::memcpy(m.raw + 60, filter, sizeof filter);
    m.set<std::uint32_t>(156, 0x3842494D); // '8BIM'
    m.set<std::int16_t>(160, image.imageMode);
    m.set<std::int32_t>(164, 72 << 16);
    m.set<std::int32_t>(168, 72 << 16);
    m.set<std::int32_t>(180, image.width);
    m.set<std::int32_t>(184, image.height);
    m.set<std::int32_t>(248, 1 << 16);
    m.set<std::int32_t>(252, 1 << 16);
    // Plane counts: transparency and layer masks for input and output.
    m.set<std::int16_t>(256 + 2 * 1, image.transparency ? 1 : 0);
    // Slots are two bytes each from offset 256, so slot 2 is at 260 and slot 7 at 270. Slots 1 and
    // 2 describe the input, 6 and 7 the output.
    m.set<std::int16_t>(256 + 2 * 2, image.layerMask ? 1 : 0);
    m.set<std::int16_t>(256 + 2 * 6, image.transparency ? 1 : 0);
    m.set<std::int16_t>(256 + 2 * 7, image.layerMask ? 1 : 0);
    m.set<std::int16_t>(296, 1);
    m.set<std::uint64_t>(304, image.descriptor);
    m.set<std::int32_t>(576, image.depth);
    m.set<std::uint64_t>(584, image.iccProfile);
    m.set<std::int32_t>(592, image.iccProfileSize);
    m.raw[596] = 1; // this host handles ICC profiles
    return m;
}

StandinHost::StandinHost(HostOptions options) : options_(std::move(options))
{
    // Only an empty path is replaced, so a test can choose its own. The log names are built from
    // the result and must come after it.
    if (options_.pad.path.empty())
        options_.pad.path = freshPadPath(options_.workDir);
    rpcLog_ = options_.pad.path + ".rpc.log";
    appLog_ = options_.pad.path + ".app.log";
}

StandinHost::~StandinHost()
{
    // Only a child that was started and whose end was not yet recorded is killed. The wait after
    // it collects the child, so that no zombie remains.
    if (pid_ > 0 && exitStatus_ < 0) {
        ::kill(pid_, SIGKILL);
        int st = 0;
        ::waitpid(pid_, &st, 0);
    }
}

std::uint64_t StandinHost::newHandle(std::vector<unsigned char> contents)
{
    // A handle is a number that serves as a key to the contents, not an address. The counter only
    // moves on, so the number of a disposed handle is not given out again.
    const std::uint64_t h = nextHandle_;
    nextHandle_ += 0x10;
    handles_[h] = std::move(contents);
    return h;
}

void StandinHost::spawn()
{
    // In process there is no child to start: runInProcess runs the loop itself.
    if (options_.inProcess)
        return;
    // The first argument is the program's own path, by convention; the pad and the two logs follow
    // in this order.
    std::vector<std::string> args{options_.slavePath};
    if (options_.passPaths) {
        args.push_back(options_.pad.path);
        args.push_back(rpcLog_);
        args.push_back(appLog_);
    }
    std::vector<std::string> extra = options_.environment;
    // Put at the front so that a caller's own entry of the same name comes later and wins.
    if (options_.testEntry)
        extra.insert(extra.begin(), "LUMIDOR_TEST=1");
    // Gives the name with its equals sign, PATH= for PATH=/bin, so entries are compared by whole
    // name.
    auto nameOf = [](const std::string& e) { return e.substr(0, e.find('=') + 1); };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // An inherited variable is dropped when the options set the same name, as duplicates would
        // leave the choice to whoever reads them.
        for (const auto& x : extra)
            replaced = replaced || nameOf(x) == nameOf(entry);
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& x : extra) {
        bool later = false; // a later entry of the same name wins
        // Walks the entries after x through pointers into the same vector, so extra must not
        // change inside this loop.
        for (auto it = &x + 1; it != extra.data() + extra.size(); ++it)
            later = later || nameOf(*it) == nameOf(x);
        if (!later)
            env.push_back(x);
    }
    // These arrays point into the strings of args and env, which must stay unchanged until the
    // child has started. Both lists end with a null pointer, as exec requires.
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    // posix_spawn has no attribute for resource limits, so only this case needs a fork of its own.
    if (options_.addressSpaceLimit > 0) {
        // The limit is the child's own: set between fork and exec (only
        // async-signal-safe calls there).
        const rlimit limit{rlim_t(options_.addressSpaceLimit), rlim_t(options_.addressSpaceLimit)};
        pid = ::fork();
        if (pid < 0)
            throw std::runtime_error(std::string("stand-in host: cannot fork: ") + std::strerror(errno));
        if (pid == 0) {
            if (!options_.stderrPath.empty()) {
                const int fd = ::open(options_.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                // After the fork a failure can only show as exit status 127, which the parent
                // meets later as an ended slave. The other branch throws at once from here.
                if (fd < 0 || ::dup2(fd, 2) < 0)
                    ::_exit(127);
            }
            // The limit survives execve and so holds for the slave. execve comes back only when it
            // fails, and the child then leaves through _exit without running the parent's exit
            // handlers.
            if (::setrlimit(RLIMIT_AS, &limit) == 0)
                ::execve(options_.slavePath.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
    } else {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!options_.stderrPath.empty())
            posix_spawn_file_actions_addopen(&actions, 2, options_.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0600);
        // Reports failure by its return value and not through errno. The actions are destroyed
        // before that value is looked at, so both outcomes release them.
        const int err = ::posix_spawn(&pid, options_.slavePath.c_str(), &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0)
            throw std::runtime_error("stand-in host: cannot start " + options_.slavePath + ": " + std::strerror(err));
    }
    pid_ = pid;
}

// Makes the pad and posts the first message before the slave exists. The wake-up waits in the
// semaphore or the counter, so a slave that starts later still finds it.
void StandinHost::launchOnly()
{
    pad_ = std::make_unique<MasterPad>(options_.pad);
    // A pad file made shorter than a header and 16 bytes gets no message, since writing one would
    // reach beyond the file's end.
    if (options_.pad.fileLength == 0 || options_.pad.fileLength >= RpcMsgPad::HeaderSize + 16) {
        // A payload given in the options replaces the normal init message byte for byte.
        if (options_.initPayload.empty()) {
            InitMsg init;
            init.entryIndex = options_.entryIndex;
            post(options_.initCode, &init, sizeof init, 0, -1);
        } else {
            post(options_.initCode, options_.initPayload.data(), std::uint32_t(options_.initPayload.size()), 0, -1);
        }
    }
    spawn();
}

void StandinHost::launch()
{
    launchOnly();
    awaitInited();
}

// Tells awaitSlave and waitExit that the glue loop is over; both take any value of 0 or above as
// the end.
void StandinHost::markInProcessEnded(int status) { inProcessStatus_ = status; }

void StandinHost::awaitInited()
{
    // A slave that ends before it answers shows up here as SlaveExited.
    const Reply r = waitForAnswer();
    if (r.code != S2M_Inited)
        throw std::runtime_error("stand-in host: expected S2M_Inited, got " + std::to_string(r.code));
    // The slave has opened both semaphores: their names are no longer needed.
    pad_->unlinkSemaphores();
}

// Waits for the next message from the slave and returns only when there is one. The short waits
// let the loop check in between whether the slave has ended or the time is up, both of which leave
// by exception.
bool StandinHost::awaitSlave()
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(options_.answerTimeoutMillis);
    for (;;) {
        if (pad_->waitMaster(10)) {
            // The pad may still hold the host's own last message, so the code tells whether the
            // slave has written anything.
            if (is_slave_code(pad_->view().message_code()))
                return true;
            continue; // a wake-up without a message (the slave's farewell)
        }
        int st = 0;
        if (options_.inProcess) {
            // A negative value means that the loop is still running.
            if (inProcessStatus_ >= 0)
                throw SlaveExited(exitStatus_ = inProcessStatus_);
        } else if (reap(WNOHANG, st) == pid_) {
            exitStatus_ = statusOf(st);
            throw SlaveExited(exitStatus_);
        }
        // The clock is read only after the check for an ended slave, so a slave that ended in time
        // is reported as ended and not as silent.
        if (std::chrono::steady_clock::now() > end)
            throw HostTimeout("stand-in host: no answer from the slave");
    }
}

// Every message of the host goes through here: written, recorded, woken.
void StandinHost::post(std::int32_t code, const void* payload, std::uint32_t size, std::int32_t block,
                       std::int64_t claimedSize)
{
    pad_->write(code, payload, size, block);
    // Overwrites the size that write has just stored, so a test can claim more or less than it
    // sends. It must happen before the slave is woken. A negative claim keeps the true size.
    if (claimedSize >= 0)
        pad_->view().exchange(RpcMsgPad::OffMessageSize, std::int32_t(std::uint32_t(claimedSize)));
    if (recorder_) {
        SentMessage m;
        m.code = code;
        if (size)
            m.payload.assign(static_cast<const unsigned char*>(payload),
                             static_cast<const unsigned char*>(payload) + size);
        m.block = block;
        m.claimedSize = claimedSize;
        // Hands a raised capacity to the first message recorded after it and resets it, so that it
        // is recorded once.
        m.capacity = std::exchange(raisedCapacity_, -1);
        recorder_(m);
    }
    // Comes last: the slave may read the pad from here on, and the recorder has already seen the
    // message.
    pad_->postSlave();
}

void StandinHost::answer(std::int32_t code, const void* payload, std::uint32_t size, std::int64_t claimedSize)
{
    post(code, payload, size, 0, claimedSize);
}

// Only sets the mark in the header, without a message or a wake-up. The record gets an entry of
// its own, so that the mark keeps its place between the messages.
void StandinHost::setHostFatal()
{
    pad_->view().store(RpcMsgPad::OffHostFatal, 1);
    if (recorder_) {
        SentMessage m;
        m.hostFatal = true;
        recorder_(m);
    }
}

void StandinHost::raiseCapacity(std::uint32_t capacity)
{
    // Changes only the number the slave reads. The mapping and the pad's own capacity stay as they
    // were, so write still refuses larger messages.
    pad_->view().store(RpcMsgPad::OffMaxDataSize, std::int32_t(capacity));
    raisedCapacity_ = capacity;
}

// The contents of a handle the slave asks about (null for an unknown one),
// after the test's hook has had its say.
std::vector<unsigned char>* StandinHost::handleFor(std::int32_t code, std::uint64_t h)
{
    auto it = handles_.find(h);
    if (it == handles_.end())
        return nullptr;
    if (handleHook_)
        handleHook_(code, h, it->second);
    return &it->second;
}

// Serves callbacks until one of the three final codes arrives, then copies the reply out, because
// the next message overwrites the pad.
Reply StandinHost::waitForAnswer()
{
    for (;;) {
        awaitSlave();
        const std::int32_t code = pad_->view().message_code();
        if (code == S2M_Return || code == S2M_AutomationReturn || code == S2M_Inited) {
            Reply r;
            r.code = code;
            // The size is the slave's claim; cutting it at the capacity keeps the copy inside the
            // payload area.
            const std::uint32_t size = std::min(pad_->view().message_size(), pad_->capacity());
            r.payload.assign(pad_->view().payload(), pad_->view().payload() + size);
            return r;
        }
        callbacks_.push_back(code);
        // A hook that returns false suppresses the built-in answer, and the loop goes on waiting
        // for the slave's next message.
        if (hook_ && !hook_(code))
            continue;
        // The result is not needed: after an unknown callback the slave has been told to stop, and
        // awaitSlave reports its end.
        serveCallback(code);
    }
}

Reply StandinHost::command(std::int32_t code, const void* payload, std::uint32_t size)
{
    answer(code, payload, size);
    return waitForAnswer();
}

// Sends a selector and carries the parameters handle from one call to the next. A record with 0 at
// offset 40 gets the handle that the last reply returned at offset 24; a record that names its own
// handle keeps it.
Reply StandinHost::selector(std::int32_t code, const FilterRecordMsg& record)
{
    FilterRecordMsg r = record;
    if (r.get<std::uint64_t>(40) == 0)
        r.set<std::uint64_t>(40, parameters_handle_);
    Reply reply = command(code, &r, sizeof r);
    // 32 bytes is the least that holds the eight bytes at offset 24. A shorter reply leaves the
    // remembered handle alone.
    if (reply.code == S2M_Return && reply.payload.size() >= 32) {
        std::uint64_t h;
        std::memcpy(&h, reply.payload.data() + 24, sizeof h);
        parameters_handle_ = h;
    }
    return reply;
}

Reply StandinHost::about(std::int64_t data)
{
    AboutMsg m;
    m.data = data;
    m.plugInRef = 0x1234;
    return command(M2S_About, &m, sizeof m);
}

// Ends the exchange in good order: no reply follows M2S_Stop, so the exit status is what is waited
// for.
int StandinHost::finishExchange()
{
    answer(M2S_Stop);
    return waitExit(options_.answerTimeoutMillis);
}

int StandinHost::sendAndWaitExit(std::int32_t code, const void* payload, std::uint32_t size)
{
    answer(code, payload, size);
    return waitExit(options_.answerTimeoutMillis);
}

// Collects the child together with its resource use, which wait4 delivers only at that moment.
// With WNOHANG it returns 0 while the child runs, and status and usage are then left alone.
pid_t StandinHost::reap(int flags, int& status)
{
    rusage use{};
    const pid_t r = ::wait4(pid_, &status, flags, &use);
    if (r == pid_) {
        usage_.known = true;
        // Seconds and microseconds join into one number: 1 s and 250000 us give 1.25.
        usage_.userSeconds = double(use.ru_utime.tv_sec) + use.ru_utime.tv_usec * 1e-6;
        usage_.systemSeconds = double(use.ru_stime.tv_sec) + use.ru_stime.tv_usec * 1e-6;
        usage_.peakResidentKiB = use.ru_maxrss; // the slave's own: it reaps no children
    }
    return r;
}

int StandinHost::waitExit(int millis)
{
    // A child can be collected only once, so a status found earlier, for instance by awaitSlave,
    // is returned from here.
    if (exitStatus_ >= 0)
        return exitStatus_;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    // Left only by returning or throwing, so an in-process host does not reach the process wait
    // below.
    while (options_.inProcess) {
        if (inProcessStatus_ >= 0)
            return exitStatus_ = inProcessStatus_;
        if (std::chrono::steady_clock::now() > end)
            throw HostTimeout("stand-in host: the glue loop did not end");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (;;) {
        int st = 0;
        const pid_t r = reap(WNOHANG, st);
        if (r == pid_)
            return exitStatus_ = statusOf(st);
        // An interrupted call is tried again. Other errors, such as no such child, give no status
        // to report.
        if (r < 0 && errno != EINTR)
            return exitStatus_ = -1;
        if (std::chrono::steady_clock::now() > end) {
            ::kill(pid_, SIGKILL);
            // This wait blocks, since the kill is certain to end the child. The status is recorded
            // before the throw, so the destructor does not kill a process id that is no longer the
            // child's.
            reap(0, st);
            exitStatus_ = statusOf(st);
            throw HostTimeout("stand-in host: the slave did not end");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Sends data as numbered blocks and waits for S2M_ClearToSend between them. With a block limit of
// 1000, 2500 bytes go out as blocks 0, 1 and 2 of 1000, 1000 and 500 bytes, with two waits.
void StandinHost::sendStream(const std::vector<unsigned char>& data)
{
    const std::uint64_t block = std::min<std::uint64_t>(RpcMsgPad::MaxDataSize, pad_->capacity());
    if (data.empty()) {
        answer(M2S_DataStream); // an empty handle: one empty block
        return;
    }
    std::uint64_t sent = 0;
    for (std::int32_t i = 0;; ++i) {
        const std::uint32_t n = std::uint32_t(std::min<std::uint64_t>(block, data.size() - sent));
        post(M2S_DataStream, data.data() + sent, n, i, -1);
        sent += n;
        // Nothing is awaited after the last block: the slave's next message is a new request and
        // belongs to the caller.
        if (sent == data.size())
            return;
        awaitSlave();
        if (pad_->view().message_code() != S2M_ClearToSend)
            throw std::runtime_error("stand-in host: expected S2M_ClearToSend in a stream");
    }
}

// The counterpart of sendStream. The caller sends the first M2S_ClearToSend itself and also
// answers the last block. A size of 0 returns at once without waiting for a message.
std::vector<unsigned char> StandinHost::receiveStream(std::uint64_t size)
{
    std::vector<unsigned char> out;
    out.reserve(size);
    for (std::int32_t i = 0; out.size() < size; ++i) {
        awaitSlave();
        const PadView p = pad_->view();
        // Blocks must count up from 0 without gaps, so a lost or repeated block is noticed and not
        // mixed into the data.
        if (p.message_code() != S2M_DataStream || p.block_number() != i)
            throw std::runtime_error("stand-in host: broken data stream from the slave");
        const std::uint32_t n = std::min<std::uint32_t>(p.message_size(), pad_->capacity());
        out.insert(out.end(), p.payload(), p.payload() + n);
        // Sent only while more is due. An extra one would arrive where the slave expects the
        // caller's final answer.
        if (out.size() < size)
            answer(M2S_ClearToSend);
    }
    return out;
}

// A master of the other byte order keeps its samples swapped.
void StandinHost::swapSamples(std::vector<unsigned char>& data) const
{
    if (!pad_ || pad_->layout().byteOrder == RpcByteOrderMark)
        return;
    const std::size_t b = std::size_t(input_.bytesPerSample);
    // Samples of one byte have no order to swap.
    if (b < 2)
        return;
    // Reverses each sample in place: the bytes 12 34 become 34 12. The bound leaves an incomplete
    // sample at the end untouched.
    for (std::size_t i = 0; i + b <= data.size(); i += b)
        std::reverse(data.begin() + i, data.begin() + i + b);
}

// The pixels of a rectangle message: left, top, bottom, right at 8; planes and
// kind at 24. Outside the image the samples are zero.
std::vector<unsigned char> StandinHost::readRect(const unsigned char* msg)
{
    std::int32_t left, top, bottom, right;
    std::memcpy(&left, msg + 8, 4);
    std::memcpy(&top, msg + 12, 4);
    std::memcpy(&bottom, msg + 16, 4);
    std::memcpy(&right, msg + 20, 4);
    // Both plane numbers are inclusive, so 0 and 2 ask for three planes. Kind 1 selects the output
    // image and kind 2 the mask of the input image; other kinds read the input's pixels.
    const int lo = msg[24], hi = msg[25], kind = msg[26];
    const HostImage& img = kind == 1 ? output_ : input_;
    const bool mask = kind == 2;
    // A rectangle whose edges are reversed counts as empty and gives no bytes.
    const std::int64_t w = std::max(0, right - left), h = std::max(0, bottom - top);
    const std::int64_t planes = mask ? 1 : std::max(0, hi - lo + 1);
    const std::int64_t b = mask ? 1 : img.bytesPerSample;
    // Filled with zeros up front, so the loops can simply skip whatever the image does not have.
    std::vector<unsigned char> out(std::size_t(w * h * planes * b), 0);
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= img.width || sy >= img.height)
                continue;
            for (std::int64_t pl = 0; pl < planes; ++pl) {
                // The result is packed without row padding, the planes of a pixel side by side.
                // For width 10, three planes and two bytes, pixel (4, 1) in plane 2 starts at ((10
                // + 4) * 3 + 2) * 2 = 88.
                unsigned char* dst = out.data() + ((y * w + x) * planes + pl) * b;
                if (mask) {
                    // An image without a mask leaves the zeros in place.
                    if (!img.mask.empty())
                        *dst = img.mask[std::size_t(sy * img.width + sx)];
                } else if (lo + pl < img.planes) {
                    // Reached only for planes the image has; requested planes beyond them stay
                    // zero.
                    std::memcpy(dst,
                                img.pixels.data() +
                                    img.sampleOffset(std::int32_t(sx), std::int32_t(sy), std::int32_t(lo + pl)),
                                std::size_t(b));
                }
            }
        }
    // Mask samples are single bytes, but swapSamples goes by the depth of the input image and
    // would mix up neighbouring ones.
    if (!mask)
        swapSamples(out);
    return out;
}

// Stores a rectangle from the slave in the output image, whatever kind the message names. data is
// taken by value because the swap works in place, and it must hold every sample of the rectangle,
// including those outside the image.
void StandinHost::writeRect(const unsigned char* msg, std::vector<unsigned char> data)
{
    std::int32_t left, top, bottom, right;
    std::memcpy(&left, msg + 8, 4);
    std::memcpy(&top, msg + 12, 4);
    std::memcpy(&bottom, msg + 16, 4);
    std::memcpy(&right, msg + 20, 4);
    const int lo = msg[24], hi = msg[25];
    swapSamples(data);
    const std::int64_t w = std::max(0, right - left), h = std::max(0, bottom - top),
                       planes = std::max(0, hi - lo + 1);
    const std::int64_t b = output_.bytesPerSample;
    for (std::int64_t y = 0; y < h; ++y)
        for (std::int64_t x = 0; x < w; ++x) {
            const std::int64_t sx = left + x, sy = top + y;
            if (sx < 0 || sy < 0 || sx >= output_.width || sy >= output_.height)
                continue;
            // The loop stops at the last plane the image has, while the source offset still counts
            // all the planes that were sent.
            for (std::int64_t pl = 0; pl < planes && lo + pl < output_.planes; ++pl)
                std::memcpy(output_.pixels.data() +
                                output_.sampleOffset(std::int32_t(sx), std::int32_t(sy), std::int32_t(lo + pl)),
                            data.data() + ((y * w + x) * planes + pl) * b, std::size_t(b));
        }
}

// Answers one callback from the slave and returns false only for a code it does not know. The
// request is still in the pad when this starts, so each case has to read its fields before its
// first answer overwrites them.
bool StandinHost::serveCallback(std::int32_t code)
{
    const PadView p = pad_->view();
    // These two read straight from the pad, not from a copy: after an answer they would see the
    // host's own bytes.
    auto u64 = [&](std::size_t off) {
        std::uint64_t v;
        std::memcpy(&v, p.payload() + off, sizeof v);
        return v;
    };
    auto i32 = [&](std::size_t off) {
        std::int32_t v;
        std::memcpy(&v, p.payload() + off, sizeof v);
        return v;
    };
    auto int32Reply = [&](std::int32_t v) {
        Msg8 r;
        r.set<std::int32_t>(4, v);
        answer(M2S_Int32, &r, sizeof r);
    };
    auto handleReply = [&](std::uint64_t h) {
        Msg16 r;
        r.set<std::uint64_t>(8, h);
        answer(M2S_Handle, &r, sizeof r);
    };
    switch (code) {
    case S2M_ProgressProc: answer(M2S_Void); return true;
    case S2M_AbortProc: {
        Msg8 r;
        r.set<std::int32_t>(4, abort_ ? 1 : 0);
        answer(M2S_Boolean, &r, sizeof r);
        return true;
    }
    case S2M_NewPIHandle: {
        // A negative size is taken as 0, and new contents start as zeros.
        const std::uint64_t h = newHandle(std::vector<unsigned char>(std::size_t(std::max(0, i32(4))), 0));
        // Called only for the test's hook, which can thus reach the contents before the slave
        // learns the handle.
        handleFor(code, h);
        handleReply(h);
        return true;
    }
    case S2M_DisposePIHandle:
    case S2M_DisposeRegularPIHandle:
        // An unknown handle erases nothing and gets the same answer.
        handles_.erase(u64(8));
        answer(M2S_Void);
        return true;
    case S2M_GetPIHandleSize: {
        const auto* contents = handleFor(code, u64(8));
        int32Reply(contents ? std::int32_t(contents->size()) : 0);
        return true;
    }
    case S2M_SetPIHandleSize: {
        auto it = handles_.find(u64(8));
        const std::int32_t size = i32(16);
        if (it == handles_.end() || size < 0) {
            int32Reply(-109); // nilHandleErr
        } else {
            // Growing adds zero bytes and shrinking cuts the end off; the handle keeps its number.
            it->second.resize(std::size_t(size));
            int32Reply(0);
        }
        return true;
    }
    case S2M_LockPIHandle: {
        const auto* contents = handleFor(code, u64(8));
        // An unknown handle looks like an empty one: the slave gets a single empty block.
        sendStream(contents ? *contents : std::vector<unsigned char>{});
        return true;
    }
    case S2M_UnlockPIHandle: {
        const std::uint64_t h = u64(8);
        auto it = handles_.find(h);
        // The transfer back has the size the host knows, not one the slave states, so both sides
        // must agree on it. A handle that is empty or unknown is answered without a stream.
        const std::size_t size = it == handles_.end() ? 0 : it->second.size();
        if (size == 0) {
            answer(M2S_Void);
            return true;
        }
        answer(M2S_ClearToSend);
        it->second = receiveStream(size);
        answer(M2S_Void);
        return true;
    }
    case S2M_GetRectData: {
        // Copied out of the pad because the stream overwrites it. A message shorter than 32 bytes
        // leaves the remaining fields zero.
        unsigned char msg[32] = {};
        std::memcpy(msg, p.payload(), std::min<std::uint32_t>(32, p.message_size()));
        sendStream(readRect(msg));
        return true;
    }
    case S2M_SetRectData: {
        unsigned char msg[32] = {};
        std::memcpy(msg, p.payload(), std::min<std::uint32_t>(32, p.message_size()));
        // A refused write is answered at once with M2S_Void, where an accepted one first gets
        // M2S_ClearToSend; no pixels are received.
        if (refuseWrites_) {
            answer(M2S_Void);
            return true;
        }
        // The pixels read here are thrown away. Only their length is wanted, so that the size of
        // the incoming stream follows the same rule as a read.
        const std::size_t size = readRect(msg).size();
        answer(M2S_ClearToSend);
        writeRect(msg, receiveStream(size));
        answer(M2S_Void);
        return true;
    }
    case S2M_ParametersFromHost: {
        Msg8 r;
        r.set<std::uint32_t>(4, std::uint32_t(parameters_.size()));
        // The length goes first as a reply of its own. The text follows only when the slave says
        // it is ready, and an empty text is replaced by M2S_Void.
        answer(M2S_Int32, &r, sizeof r);
        awaitSlave();
        if (pad_->view().message_code() != S2M_ClearToSend)
            throw std::runtime_error("stand-in host: expected S2M_ClearToSend before the parameters");
        if (parameters_.empty())
            answer(M2S_Void);
        else
            sendStream(std::vector<unsigned char>(parameters_.begin(), parameters_.end()));
        return true;
    }
    case S2M_ParametersToHost: {
        // Read before the answer, which overwrites the payload.
        std::uint32_t length;
        std::memcpy(&length, p.payload() + 4, 4);
        answer(M2S_ClearToSend);
        // An empty text comes as one zero byte.
        const auto text = receiveStream(std::max<std::uint32_t>(length, 1));
        // Takes only the stated length, so the zero byte that stands for an empty text is not
        // stored.
        parameters_.assign(text.begin(), text.begin() + length);
        Msg16 r;
        // The text itself stays in parameters_; the slave gets this fixed handle in return.
        r.set<std::uint64_t>(8, StoredDescriptor);
        answer(M2S_Handle, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_Make: {
        Msg24 r;
        r.set<std::uint64_t>(8, nextDescriptor_);
        // The lookup itself creates the empty descriptor under its new number.
        descriptors_[nextDescriptor_];
        nextDescriptor_ += 0x10;
        answer(M2S_ActionDescriptorProcs_MakeReply, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_Free: {
        descriptors_.erase(u64(8));
        Msg8 r;
        answer(M2S_ActionDescriptorProcs_FreeReply, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_PutInteger: {
        // Integers are kept as decimal text, so one map serves both kinds of value: 42 is stored
        // as "42" and read back with atoi.
        descriptors_[u64(8)][std::uint32_t(i32(16))] = std::to_string(i32(20));
        Msg8 r;
        answer(M2S_ActionDescriptorProcs_PutIntegerReply, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_PutString: {
        // Descriptor and key are read before M2S_ClearToSend and the incoming stream replace the
        // request.
        const std::uint64_t d = u64(8);
        const std::uint32_t key = std::uint32_t(i32(32)), length = std::uint32_t(i32(36));
        std::string text;
        // An empty text has no stream, so waiting for one here would only end in a timeout.
        if (length) {
            answer(M2S_ClearToSend);
            const auto bytes = receiveStream(length);
            text.assign(bytes.begin(), bytes.end());
        }
        descriptors_[d][key] = text;
        Msg8 r;
        answer(M2S_ActionDescriptorProcs_PutStringReply, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_GetInteger: {
        ByteRecord<48> r;
        const auto& values = descriptors_[u64(8)];
        auto it = values.find(std::uint32_t(i32(16)));
        // A missing key gives the value 0 together with the error code, so the slave can tell it
        // from a stored 0.
        r.set<std::int32_t>(20, it == values.end() ? 0 : std::atoi(it->second.c_str()));
        r.set<std::int16_t>(40, it == values.end() ? -1715 : 0); // errPlugInPropertyUndefined
        answer(M2S_ActionDescriptorProcs_GetIntegerReply, &r, sizeof r);
        return true;
    }
    case S2M_ActionDescriptorProcs_GetString: {
        // First the size (the whole text with its terminator, whatever the
        // slave's maximum), then, on the second request, the characters.
        auto it = descriptors_[u64(8)].find(std::uint32_t(i32(16)));
        std::string text = it == descriptors_[u64(8)].end() ? std::string() : it->second;
        std::vector<unsigned char> bytes(text.begin(), text.end());
        bytes.push_back(0);
        Msg24 r;
        r.set<std::int16_t>(8, it == descriptors_[u64(8)].end() ? -1715 : 0);
        // Counts the terminator: "abc" gives 4, and a missing key gives 1 along with its error.
        r.set<std::uint32_t>(16, std::uint32_t(bytes.size()));
        answer(M2S_ActionDescriptorProcs_GetStringReply, &r, sizeof r);
        awaitSlave();
        if (pad_->view().message_code() != S2M_ActionDescriptorProcs_GetString)
            throw std::runtime_error("stand-in host: expected the second GetString request");
        // Asks the reply kept in r, because the pad now holds the second request. A missing key
        // has no characters to stream.
        if (r.get<std::int16_t>(8) == 0)
            sendStream(bytes);
        else
            answer(M2S_Void);
        return true;
    }
    // This host keeps no resources: the count is 0 and a lookup returns the null handle.
    case S2M_ResourceProcs_Count: int32Reply(0); return true;
    case S2M_ResourceProcs_Get: handleReply(0); return true;
    case S2M_ResourceProcs_Delete: answer(M2S_Void); return true;
    case S2M_ResourceProcs_Add: int32Reply(0); return true;
    case S2M_PropertyProcs_Get: {
        ByteRecord<40> r;
        std::uint32_t signature, key;
        std::memcpy(&signature, p.payload() + 8, 4);
        std::memcpy(&key, p.payload() + 12, 4);
        if (signature == 0x3842494D && key == 0x7469746C) { // '8BIM' 'titl'
            // Each request for the title makes a new handle with its own copy of the text. Without
            // a title the slave gets the error code in place of a handle.
            if (title_)
                r.set<std::uint64_t>(24, newHandle(std::vector<unsigned char>(title_->begin(), title_->end())));
            else
                r.set<std::int16_t>(32, -1715); // errPlugInPropertyUndefined
        }
        answer(M2S_PropertyReply, &r, sizeof r);
        return true;
    }
    case S2M_PropertyProcs_Set: int32Reply(0); return true;
    case S2M_ColorServices: {
        ByteRecord<296> r;
        // Sends the request back as its own answer, cut at 296 bytes. The two fields below are set
        // after the copy, which would otherwise overwrite them.
        std::memcpy(r.raw, p.payload(), std::min<std::uint32_t>(296, p.message_size()));
        r.set<std::uint32_t>(0, 296);
        r.set<std::int16_t>(8, 0);
        answer(M2S_ColorServicesReply, &r, sizeof r);
        return true;
    }
    case S2M_AcquireOrReleaseSuite: {
        Msg8 r;
        answer(M2S_AcquireOrReleaseSuiteReply, &r, sizeof r);
        return true;
    }
    default:
        // A callback this host does not know ends the exchange.
        answer(M2S_Stop);
        return false;
    }
}

} // namespace Veltrin::StandinHost
