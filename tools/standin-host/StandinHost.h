#pragma once
// A stand-in for the host-side plug-in (the master): it creates the pad,
// starts the slave process, sends selector commands and answers every
// callback the slave makes, so the bridge can be driven without a host.
#include <cstdint>
#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/types.h>

#include "MasterPad.h"
#include "RPC/RpcMessages.h"

namespace Veltrin::StandinHost {

struct HostOptions {
    std::string slavePath; // the slave executable
    std::string workDir;   // pad and log files go here (must exist)
    PadLayout pad;         // path left empty: a fresh name in workDir
    std::int32_t entryIndex = 0;
    bool testEntry = false;                 // put LUMIDOR_TEST=1 into the slave's environment
    std::vector<std::string> environment;   // NAME=VALUE entries, replacing inherited ones
    int answerTimeoutMillis = 20000;        // the host's own limit for one answer
    bool passPaths = true;                  // false: start the slave without its three paths
    std::vector<unsigned char> initPayload; // replaces the M2S_Init record when set
    std::int32_t initCode = RPC::M2S_Init;
    std::uint64_t addressSpaceLimit = 0; // bytes of RLIMIT_AS set in the slave before exec; 0: inherited
    std::string stderrPath;              // the slave's standard error goes to this file (created); empty: inherited
    // No process: the slave's glue loop runs in this process, on another
    // thread than the master's (InProcess.h), which tells the host its end.
    bool inProcess = false;
};

// What the slave process used, known once it has ended.
struct SlaveUsage {
    bool known = false;
    double userSeconds = 0, systemSeconds = 0;
    std::int64_t peakResidentKiB = 0; // VmHWM at its end
};

// The slave ended (status) while the host waited for it.
struct SlaveExited : std::runtime_error {
    SlaveExited(int s) : std::runtime_error("slave exited with status " + std::to_string(s)), status(s) {}
    int status;
};
struct HostTimeout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The host's image: interleaved samples, rows top to bottom, planes low to high,
// in this machine's byte order. The mask is one byte per pixel.
struct HostImage {
    std::int32_t width = 0, height = 0, planes = 0, bytesPerSample = 1;
    std::vector<unsigned char> pixels;
    std::vector<unsigned char> mask;
    std::size_t sampleOffset(std::int32_t x, std::int32_t y, std::int32_t plane) const
    {
        return ((std::size_t(y) * std::size_t(width) + std::size_t(x)) * std::size_t(planes) + std::size_t(plane)) *
               std::size_t(bytesPerSample);
    }
};

struct Reply {
    std::int32_t code = 0;
    std::vector<unsigned char> payload;
};

// One message the host put into the pad, as a recorder sees it (a script of
// them replays the exchange in process, e.g. as a fuzz seed).
struct SentMessage {
    std::int32_t code = 0;
    std::vector<unsigned char> payload;
    std::int32_t block = 0;
    std::int64_t claimedSize = -1; // message_size written instead of the payload's
    std::int64_t capacity = -1;    // max_data_size raised before the message
    bool hostFatal = false;        // host_fatal set; no message and no wake-up
};

// Fields of a 600-byte record message for an image.
struct ImageShape {
    std::int32_t width = 64;
    std::int32_t height = 64;
    std::int16_t planes = 3;
    std::int16_t imageMode = 3; // RGB
    std::int32_t depth = 8;
    bool handleProcs = true;
    bool descriptorParameters = false;
    std::uint64_t descriptor = 0;
    bool transparency = false;       // a transparency plane follows the colour planes
    bool layerMask = false;          // then a layer-mask plane
    std::uint64_t iccProfile = 0;    // the host handle holding the document's profile (0: none)
    std::int32_t iccProfileSize = 0; // its size in bytes
};
RPC::FilterRecordMsg makeFilterRecord(const ImageShape& image, std::int64_t data = 0, std::int16_t result = 0);

class StandinHost {
public:
    explicit StandinHost(HostOptions options);
    ~StandinHost(); // kills and reaps a slave that is still running
    StandinHost(const StandinHost&) = delete;
    StandinHost& operator=(const StandinHost&) = delete;

    // Creates the pad, posts M2S_Init, starts the slave and waits for S2M_Inited.
    void launch();
    // Starts without waiting for S2M_Inited (for runs expected to fail early).
    void launchOnly();
    // Waits for S2M_Inited after launchOnly.
    void awaitInited();
    // In process: the glue loop has ended with this status.
    void markInProcessEnded(int status);
    int slavePid() const { return pid_; }

    // Sends a command; serves callbacks until the slave answers it with
    // S2M_Return or S2M_AutomationReturn, which is returned.
    Reply command(std::int32_t code, const void* payload, std::uint32_t size);
    // A filter selector. Like a host, the stand-in keeps the filter's
    // parameters handle from each change record and hands it in again when the
    // record does not name one.
    Reply selector(std::int32_t code, const RPC::FilterRecordMsg& record);
    std::uint64_t parametersHandle() const { return parameters_handle_; }
    Reply about(std::int64_t data = 0);
    // Answers the last S2M_Return of an exchange (after About and Finish) so
    // the slave can end; returns its exit status.
    int finishExchange();
    // Sends a code that gets no answer (M2S_Stop, M2S_AlienCall, junk) and waits for the exit.
    int sendAndWaitExit(std::int32_t code, const void* payload = nullptr, std::uint32_t size = 0);
    // Waits for the slave to end; kills it after the time-out. Returns its exit status.
    int waitExit(int millis);

    // What the slave called, in order (S2M codes).
    const std::vector<std::int32_t>& callbacks() const { return callbacks_; }
    // Answer of the abort callback.
    void setAbort(bool abort) { abort_ = abort; }
    // Refuses every write of image data: the answer is a bare M2S_Void
    // instead of the clearance to send, and the host image stays as it was.
    void setRefuseWrites(bool refuse) { refuseWrites_ = refuse; }
    // Called for every callback code before it is answered; returning false
    // leaves the callback unanswered (tests make the master vanish that way,
    // or answer it themselves with answer() and awaitSlave()).
    void setCallbackHook(std::function<bool(std::int32_t)> hook) { hook_ = std::move(hook); }
    // Called before a handle callback is answered (S2M_NewPIHandle after the
    // handle is made, S2M_GetPIHandleSize, S2M_LockPIHandle) with the handle
    // and its contents, which it may change: a host whose handles change size
    // between two answers.
    using HandleHook =
        std::function<void(std::int32_t code, std::uint64_t handle, std::vector<unsigned char>& contents)>;
    void setHandleHook(HandleHook hook) { handleHook_ = std::move(hook); }
    // One message of the master, woken; claimedSize >= 0 writes that
    // message_size instead of the payload's (a master that lies about it).
    void answer(std::int32_t code, const void* payload = nullptr, std::uint32_t size = 0,
                std::int64_t claimedSize = -1);
    // Waits for the slave's next message (true), or throws SlaveExited / HostTimeout.
    bool awaitSlave();
    // Header changes behind the slave's back: a fatal error of the host (the
    // slave is not woken), and a payload capacity raised for the next message.
    void setHostFatal();
    void raiseCapacity(std::uint32_t capacity);
    // Sees every message the host sends, in order.
    void setRecorder(std::function<void(const SentMessage&)> recorder) { recorder_ = std::move(recorder); }
    // The image served to S2M_GetRectData; the output starts as a copy and
    // collects what S2M_SetRectData sends.
    void setImage(const HostImage& image)
    {
        input_ = image;
        output_ = image;
    }
    // The same without a copy of the caller's image: the host holds the
    // image and its output, nothing more.
    void setImage(HostImage&& image)
    {
        input_ = std::move(image);
        output_ = input_;
    }
    const HostImage& output() const { return output_; }
    HostImage takeOutput() { return std::move(output_); }
    // The slave's processor time and peak memory, after waitExit or
    // finishExchange.
    const SlaveUsage& slaveUsage() const { return usage_; }
    // Zeroes the output, so that only what the slave writes shows there.
    void clearOutput()
    {
        std::fill(output_.pixels.begin(), output_.pixels.end(), 0);
        std::fill(output_.mask.begin(), output_.mask.end(), 0);
    }
    // The parameter tree text that the host keeps between runs (served to
    // S2M_ParametersFromHost, replaced by S2M_ParametersToHost), and the
    // descriptor handle it answers after storing one.
    void setParametersText(std::string text) { parameters_ = std::move(text); }
    const std::string& parametersText() const { return parameters_; }
    static constexpr std::uint64_t StoredDescriptor = 0xDE5C0000ull;
    // The document's title, answered to the property 'titl' of '8BIM' as a
    // new handle with the UTF-8 text (empty text: a handle of size 0); without
    // a title the property is undefined (-1715, no handle).
    void setTitle(std::optional<std::string> title) { title_ = std::move(title); }
    // Makes a host handle that holds the profile; its value and size go into
    // the record's iCCprofileData and iCCprofileSize (ImageShape).
    std::uint64_t newHandle(std::vector<unsigned char> contents);
    // Master handles by value: contents the slave wrote back.
    std::map<std::uint64_t, std::vector<unsigned char>>& handles() { return handles_; }

    std::string padPath() const { return options_.pad.path; }
    std::string rpcLogPath() const { return rpcLog_; }
    std::string appLogPath() const { return appLog_; }
    MasterPad& pad() { return *pad_; }

private:
    Reply waitForAnswer();
    bool serveCallback(std::int32_t code);
    void sendStream(const std::vector<unsigned char>& data);
    std::vector<unsigned char> receiveStream(std::uint64_t size);
    std::vector<unsigned char>* handleFor(std::int32_t code, std::uint64_t h);
    void post(std::int32_t code, const void* payload, std::uint32_t size, std::int32_t block,
              std::int64_t claimedSize);
    void spawn();
    std::vector<unsigned char> readRect(const unsigned char* msg);
    void writeRect(const unsigned char* msg, std::vector<unsigned char> data);
    void swapSamples(std::vector<unsigned char>& data) const;
    pid_t reap(int flags, int& status);

    HostOptions options_;
    std::unique_ptr<MasterPad> pad_;
    std::string rpcLog_, appLog_;
    int pid_ = -1;
    std::atomic<int> inProcessStatus_{-1};
    int exitStatus_ = -1;
    SlaveUsage usage_;
    bool abort_ = false;
    bool refuseWrites_ = false;
    std::function<bool(std::int32_t)> hook_;
    HandleHook handleHook_;
    std::function<void(const SentMessage&)> recorder_;
    std::int64_t raisedCapacity_ = -1; // for the next recorded message
    std::vector<std::int32_t> callbacks_;
    std::map<std::uint64_t, std::vector<unsigned char>> handles_;
    HostImage input_, output_;
    // Action descriptors: key to value as text.
    std::map<std::uint64_t, std::map<std::uint32_t, std::string>> descriptors_;
    std::uint64_t nextDescriptor_ = 0xD0000000ull;
    std::string parameters_;
    std::optional<std::string> title_;
    std::uint64_t nextHandle_ = 0x7F0000001000ull;
    std::uint64_t parameters_handle_ = 0;
};

// A name for a fresh pad file in the folder.
std::string freshPadPath(const std::string& dir);

} // namespace Veltrin::StandinHost
