#include "nn/Framework.h"
#include "nn/Host.h"
#include "nn/Log.h"
#include "nn/ManagerCore.h"
#include "nn/RegularFile.h"

#include <atomic>
#include <cstdlib>
#include <exception>
#include <future>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <functional>

namespace Veltrin::NN {

std::string_view name(FrameworkType type)
{
    switch (type) {
    case FrameworkType::None: return "None";
    case FrameworkType::Tensorflow: return "Tensorflow";
    case FrameworkType::Onxxruntime: return "Onxxruntime";
    }
    return {};
}

std::string_view name(RunMode mode)
{
    switch (mode) {
    case RunMode::Unknown: return "Unknown";
    case RunMode::CPU: return "CPU";
    case RunMode::GPU: return "GPU";
    }
    return {};
}

FrameworkApi::FrameworkApi() { log(1, "FrameworkApi ctor\n"); }

FrameworkApi::~FrameworkApi() { log(1, "~FrameworkApi\n"); }

namespace {

const std::string emptyText;

class NoModel : public IModel {
public:
    const std::vector<Endpoint>& inputs() const override { return none_; }
    const std::vector<Endpoint>& outputs() const override { return none_; }
    RunResult run(const Tensor*, size_t) override { return RunResult(std::string("AI module disabled")); }

private:
    std::vector<Endpoint> none_;
};

using StartResult = std::shared_ptr<FrameworkApi>;

// The framework slot. Several threads read it (jobs, load and creation
// tasks) while the main thread starts and stops the framework, so every
// access goes through the mutex and users hold shared ownership. The object
// is never destroyed: teardown at exit runs from an exit handler instead, so
// that it can run before the inference library's own exit handlers.
struct Slot {
    std::mutex mutex;
    std::mutex initMutex; // serialises starts
    std::shared_ptr<FrameworkApi> current;
    std::shared_future<StartResult> pending;
    uint64_t pendingId = 0;
    // The last start ran out of memory: the users that need the framework
    // are told that, not that none exists, as any run would be.
    bool startOutOfMemory = false;
};

Slot& slot()
{
    static Slot* s = new Slot;
    return *s;
}

std::atomic<bool> gpuDisabled{false};

void exitTeardown()
{
    try {
        shutdown();
    } catch (...) {
        // Nothing can be reported this late; the process is ending anyway.
    }
}

} // namespace

void install_exit_teardown() { std::atexit(&exitTeardown); }

std::unique_ptr<IModel> NoFramework::create_model(RunMode, const char*, size_t, const NamesList&, const NamesList&,
                                                  std::string_view)
{
    return std::make_unique<NoModel>();
}

const std::string& NoFramework::accel_name() { return emptyText; }

const std::string& Api_Tensorflow::accel_name() { return emptyText; }

bool disabled_gpu() { return gpuDisabled.load(); }

void set_disabled_gpu() { gpuDisabled.store(true); }

bool read_ai_config_file(const std::filesystem::path& path)
{
    // A few short option lines; a file this big is no options file.
    constexpr std::uintmax_t kMaxBytes = std::uintmax_t(4) << 20;
    const std::optional<std::string> text = read_small_file(path, kMaxBytes);
    if (!text)
        return false;
    std::istringstream in(*text);
    bool disabled = false;
    std::string line;
    while (std::getline(in, line)) {
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos)
            continue;
        auto last = line.find_last_not_of(" \t");
        std::string_view s(line.data() + first, last - first + 1);
        if (s.size() < 5 || s.substr(0, 4) != "GPU=")
            continue;
        char c = s[4];
        if (c == '0' || c == 'N' || c == 'n')
            disabled = true;
        else if ((c == 'O' || c == 'o') && s.size() >= 6 && (s[5] == 'F' || s[5] == 'f'))
            disabled = true;
    }
    return disabled;
}

bool read_ai_config()
{
    std::string path = find_config_file("veltrin_ai.cfg");
    return !path.empty() && read_ai_config_file(path);
}

namespace {

void start(std::function<StartResult()> factory)
{
    // The options file is read here rather than at program load, when the
    // application's locations do not exist yet.
    if (read_ai_config())
        set_disabled_gpu();
    install_exit_teardown();

    auto task = std::async(std::launch::async | std::launch::deferred, std::move(factory)).share();
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    s.pending = std::move(task);
    ++s.pendingId;
    s.startOutOfMemory = false;
}

} // namespace

void init(FrameworkType type, std::string options, std::filesystem::path libraryPath, std::filesystem::path second)
{
    log(3, "NN::init( {:s}, \"{:s}\", \"{:s}\" )\n", name(type), options, libraryPath.string());
    std::lock_guard initLock(slot().initMutex);
    if (current())
        throw std::runtime_error("FrameworkApi: framework already inited");

    switch (type) {
    case FrameworkType::Onxxruntime:
        return start(
            [options, libraryPath, second]() -> StartResult { return create_api(options, libraryPath, second); });
    case FrameworkType::Tensorflow:
        return start([]() -> StartResult {
            auto fw = std::make_unique<Api_Tensorflow>();
            throw std::runtime_error("Api_Tensorflow - Not implemented yet");
        });
    case FrameworkType::None: return start([]() -> StartResult { return std::make_shared<NoFramework>(); });
    }
    throw std::runtime_error(
        fmt::format("FrameworkApi: can't init unknown framework '{:d}'", static_cast<int>(type)));
}

void init_custom(std::function<std::unique_ptr<FrameworkApi>()> factory)
{
    std::lock_guard initLock(slot().initMutex);
    if (current())
        throw std::runtime_error("FrameworkApi: framework already inited");
    start([factory = std::move(factory)]() -> StartResult { return factory(); });
}

std::shared_ptr<FrameworkApi> current_shared()
{
    Slot& s = slot();
    std::unique_lock lock(s.mutex);
    if (!s.pending.valid())
        return s.current;
    auto pending = s.pending;
    const uint64_t id = s.pendingId;
    lock.unlock();

    StartResult result;
    std::exception_ptr failure;
    try {
        result = pending.get();
    } catch (...) {
        failure = std::current_exception();
    }

    lock.lock();
    const bool mine = s.pending.valid() && s.pendingId == id;
    if (mine)
        s.pending = {};
    if (failure) {
        if (mine) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::bad_alloc&) {
                s.startOutOfMemory = true;
            } catch (...) {}
        }
        lock.unlock();
        std::rethrow_exception(failure);
    }
    if (!mine)
        return s.current; // another waiter installed it
    if (result) {
        auto previous = std::exchange(s.current, result);
        lock.unlock();
        previous.reset();
        return result;
    }
    bool had = s.current != nullptr;
    lock.unlock();
    if (had) {
        ManagerCore::destroy();
        lock.lock();
        auto previous = std::exchange(s.current, nullptr);
        lock.unlock();
    }
    log(4, "FrameworkApi: async res is nullptr\n");
    return nullptr;
}

FrameworkApi* current() { return current_shared().get(); }

bool inited() { return current() != nullptr; }

namespace {

[[noreturn]] void throwNotStarted()
{
    bool outOfMemory = false;
    {
        Slot& s = slot();
        std::lock_guard lock(s.mutex);
        outOfMemory = s.startOutOfMemory;
    }
    if (outOfMemory)
        throw std::bad_alloc();
    throw std::runtime_error("FrameworkApi not inited!");
}

} // namespace

std::shared_ptr<FrameworkApi> framework_shared()
{
    auto fw = current_shared();
    if (!fw)
        throwNotStarted();
    return fw;
}

FrameworkApi& framework() { return *framework_shared(); }

bool gpu_usable() { return !framework_shared()->accel_name().empty(); }

std::string device_name()
{
    auto fw = current_shared();
    if (!fw)
        throwNotStarted();
    const std::string& accel = fw->accel_name();
    return accel.empty() ? std::string("CPU") : accel;
}

void shutdown()
{
    Slot& s = slot();
    std::lock_guard initLock(s.initMutex);
    // The framework leaves the slot first: a user that makes a new manager
    // meanwhile cannot start a model creation that this shutdown would miss.
    std::shared_ptr<FrameworkApi> fw;
    std::shared_future<StartResult> pending;
    {
        std::lock_guard lock(s.mutex);
        fw = std::exchange(s.current, nullptr);
        pending = std::exchange(s.pending, {});
    }
    ManagerCore::destroy(); // runs and creations hold the framework they use
    fw.reset();
    if (pending.valid()) {
        // A start still running is waited for and its framework dropped.
        try {
            pending.get();
        } catch (...) {}
    }
}

void ensure_started(std::string options)
{
    if (!inited())
        init(FrameworkType::Onxxruntime, std::move(options), default_library_path(), {});
    inited();
}

std::unique_ptr<IModel> create_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                     const NamesList& outputNames, std::string_view modelName)
{
    return framework_shared()->create_model(mode, data, size, inputNames, outputNames, modelName);
}

} // namespace Veltrin::NN
