#include "nn/OnnxRuntimeApi.h"
#include "nn/Host.h"
#include "nn/Log.h"
#include "nn/ModelCipher.h"
#include "nn/ModelFiles.h"
#include "platform/MemoryReserve.h"

#include <fmt/chrono.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif


namespace Veltrin::NN::Onnxruntime {

std::atomic<API*> API::current_{nullptr};

namespace {

// Only the first making of accelerator options may name the accelerator, and
// a failed provider is never tried again while the process lives.
std::atomic<bool> coremlFailed{false};
std::atomic<bool> gpuOptionsMade{false};

// The library's own function table, set once it has been obtained.
std::atomic<const OrtApi*> globalOrtApi{nullptr};

constexpr std::string_view providerNames[] = {"CPU", "Dml", "ROCM", "CoreML", "CUDA", "Tensorrt"};
constexpr size_t coremlProvider = 3;

using AppendCoreML = OrtStatus* (*)(OrtSessionOptions*, uint32_t);
constexpr uint32_t coremlOnlyWithNeuralEngine = 4;

std::filesystem::path withLibrarySuffix(const std::filesystem::path& path)
{
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return path;
    const std::string name = path.filename().string();
    const bool hasSuffix = name.size() >= 3 && (name.ends_with(".so") || name.find(".so.") != std::string::npos);
    if (hasSuffix)
        return path;
    auto fixed = path;
    fixed += ".so.1";
    return fixed;
}

// The cores this process may run on: a process held to fewer cores than the
// machine has would only make its pool's threads wait for each other.
int usableCores()
{
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0)
        return std::max(1, CPU_COUNT(&set));
#endif
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// "CPU_RUNS=<n>" in the options: that many processor runs at once instead of
// the rule's number; 0 when the options name none (or no usable number).
int runsFromOptions(std::string_view options)
{
    constexpr std::string_view key = "CPU_RUNS=";
    const size_t at = options.find(key);
    if (at == std::string_view::npos)
        return 0;
    int n = 0;
    for (size_t i = at + key.size(); i < options.size() && options[i] >= '0' && options[i] <= '9' && n < 1000; ++i)
        n = n * 10 + (options[i] - '0');
    return n;
}

// The processor runs shrink the arena after every run, which hands back all
// of it but its first region. Left at its default that region is 1 MiB, so
// every run took its working memory afresh from the system, and faulting in
// those pages (with the kernel compacting memory for huge pages) cost more
// than the arithmetic of a 512 x 512 tile. A first region that holds a whole
// run of such a tile is faulted in once; pages never touched are never paid.
constexpr size_t arenaFirstRegionBytes = size_t{64} << 20;

// One arena in the environment, shared by every session that asks for it.
void registerSharedArena(const API& api, const OrtApi& o, OrtEnv* env)
{
    const auto check = [&api](OrtStatus* status) { api.check(status); };
    const char* keys[] = {"arena_extend_strategy", "initial_chunk_size_bytes"};
    const size_t values[] = {0 /* next power of two: the first region survives shrinking */, arenaFirstRegionBytes};
    OrtArenaCfg* config = nullptr;
    check(o.CreateArenaCfgV2(keys, values, std::size(keys), &config));
    const std::unique_ptr<OrtArenaCfg, void (*)(OrtArenaCfg*)> configGuard(config, o.ReleaseArenaCfg);
    OrtMemoryInfo* memory = nullptr;
    check(o.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &memory));
    const std::unique_ptr<OrtMemoryInfo, void (*)(OrtMemoryInfo*)> memoryGuard(memory, o.ReleaseMemoryInfo);
    check(o.CreateAndRegisterAllocator(env, memory, config));
}

// The runtime's pool starts its threads through these: each start hands out
// a thread already running, so none can fail half way through the pool
// (the runtime would wait for ever on the threads it did start).
OrtCustomThreadHandle startParkedThread(void* options, OrtThreadWorkerFn work, void* param)
{
    return reinterpret_cast<OrtCustomThreadHandle>(static_cast<ParkedThreads*>(options)->hand_out(work, param));
}

void joinParkedThread(OrtCustomThreadHandle handle)
{
    ParkedThreads::join(reinterpret_cast<ParkedThreads::Slot*>(const_cast<OrtCustomHandleType*>(handle)));
}

} // namespace

std::string_view error_code_name(int code)
{
    static constexpr std::string_view names[] = {
        "ORT_OK",
        "ORT_FAIL",
        "ORT_INVALID_ARGUMENT",
        "ORT_NO_SUCHFILE",
        "ORT_NO_MODEL",
        "ORT_ENGINE_ERROR",
        "ORT_RUNTIME_EXCEPTION",
        "ORT_INVALID_PROTOBUF",
        "ORT_MODEL_LOADED",
        "ORT_NOT_IMPLEMENTED",
        "ORT_INVALID_GRAPH",
        "ORT_EP_FAIL",
    };
    return code >= 0 && code < 12 ? names[code] : std::string_view{};
}

DataType to_data_type(ONNXTensorElementDataType type)
{
    switch (type) {
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT8: return DataType::Int8;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT8: return DataType::UInt8;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT16: return DataType::Int16;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT16: return DataType::UInt16;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT32: return DataType::Int32;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT32: return DataType::UInt32;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64: return DataType::Int64;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT64: return DataType::UInt64;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT: return DataType::Float32;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_DOUBLE: return DataType::Float64;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT16: return DataType::Float16;
    case ONNX_TENSOR_ELEMENT_DATA_TYPE_BFLOAT16: return DataType::BFloat16;
    default: return DataType::Error;
    }
}

ONNXTensorElementDataType to_element_type(DataType type)
{
    switch (type) {
    case DataType::Int8: return ONNX_TENSOR_ELEMENT_DATA_TYPE_INT8;
    case DataType::UInt8: return ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT8;
    case DataType::Int16: return ONNX_TENSOR_ELEMENT_DATA_TYPE_INT16;
    case DataType::UInt16: return ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT16;
    case DataType::Int32: return ONNX_TENSOR_ELEMENT_DATA_TYPE_INT32;
    case DataType::UInt32: return ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT32;
    case DataType::Int64: return ONNX_TENSOR_ELEMENT_DATA_TYPE_INT64;
    case DataType::UInt64: return ONNX_TENSOR_ELEMENT_DATA_TYPE_UINT64;
    case DataType::Float32: return ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT;
    case DataType::Float64: return ONNX_TENSOR_ELEMENT_DATA_TYPE_DOUBLE;
    case DataType::Float16: return ONNX_TENSOR_ELEMENT_DATA_TYPE_FLOAT16;
    case DataType::BFloat16: return ONNX_TENSOR_ELEMENT_DATA_TYPE_BFLOAT16;
    default: return ONNX_TENSOR_ELEMENT_DATA_TYPE_UNDEFINED;
    }
}

std::unique_ptr<API> API::create(const std::filesystem::path& libraryPath, std::string_view options)
{
    if (options.find("GPU=N") != std::string_view::npos) {
        log(1, "GPU disabled, opts = \"{:s}\"\n", options);
        set_disabled_gpu();
    }
    const int cores = usableCores();
    const int forcedRuns = runsFromOptions(options);
    // A number the options give is taken as it is (within a sane bound), to
    // measure with: the rule never passes the usable cores.
    constexpr int maxForcedRuns = 256;
    const int cpuRuns =
        forcedRuns > 0 ? std::min(forcedRuns, maxForcedRuns) : std::clamp(concurrent_processor_runs(cores), 1, cores);
    const std::string path = withLibrarySuffix(libraryPath).string();

    // The library's own start-up allocations cannot fail: it ends the process
    // where they do. Without room for its code and those, it is not loaded.
    std::error_code sizeError;
    const auto fileSize = std::filesystem::file_size(path, sizeError);
    const size_t loadRoom = (size_t(64) << 20) + (sizeError ? 0 : size_t(fileSize));
    if (!Platform::addressSpaceFree(loadRoom)) {
        // Memory is short, not the runtime missing: a network's run says so.
        log(4, "No room to load onnxruntime: {:d} MiB of address space needed\n", loadRoom >> 20);
        throw std::bad_alloc();
    }

    // The library stays loaded for the life of the process: sessions, values
    // and its own threads may outlive any one adapter.
    SharedLib library;
    try {
        library = SharedLib(path);
        library.setKeepLoaded(true);
        log(1, "onnxruntime loaded: {}\n", library.isLoaded());
        // Registered after the library's own exit handlers, so it runs before
        // them: sessions and the environment go while the library still works.
        install_exit_teardown();
    } catch (const std::exception& e) {
        log(4, "Failed to load onnxruntime: {:s}\n", e.what());
    }

    using GetApiBase = const OrtApiBase* (*)();
    auto getBase = reinterpret_cast<GetApiBase>(library.symbol("OrtGetApiBase"));
    if (!getBase) {
        log(4, "onnxruntime: OrtGetApiBase not found\n");
        return nullptr;
    }
    const OrtApiBase* base = getBase();
    if (!base) {
        log(4, "onnxruntime: OrtGetApiBase return nullptr\n");
        return nullptr;
    }
    const OrtApi* table = base->GetApi(apiVersion);
    if (!table) {
        log(4, "onnxruntime: GetApi return nullptr for version {:d}\n", apiVersion);
        return nullptr;
    }
    const char* version = base->GetVersionString ? base->GetVersionString() : "";
    log(1, "onnxruntime version: {:s}\n", version ? version : "");
    globalOrtApi.store(table);
    log(1, "Ort::InitApi completed\n");

    auto api = std::make_unique<API>(table, version ? version : "");
    api->cpuRuns_ = cpuRuns;
    // Every run's calling thread works beside the pool's: the pool takes the
    // usable cores but one for each run that may go at once.
    api->intraOpThreads_ = std::max(1, cores - cpuRuns + 1);
    log(1, "onnxruntime: {:d} usable cores, {:d} processor runs at once, {:d} intra-op threads\n", cores, cpuRuns,
        api->intraOpThreads_);
    if (current_.load() != api.get()) {
        log(4, "API::fw mismatch: fw = {}, ptr = {}\n", static_cast<const void*>(current_.load()),
            static_cast<const void*>(api.get()));
        throw std::runtime_error("API::fw mismatch");
    }
    api->library_ = std::move(library);

    try {
        api->start();
    } catch (const std::exception& e) {
        // A runtime that cannot start leaves the disabled framework in place.
        log(4, "Onnxruntime::API::create failed: {:s}\n", e.what());
        return nullptr;
    }
    api->self_test();
    log(1, "Onnxruntime::API::create completed, gpu usable: {} {:s}\n", !api->accel_name().empty(),
        api->accel_name());
    return api;
}

API::API(const OrtApi* ort, std::string version) : ort_(ort), version_(std::move(version))
{
    API* expected = nullptr;
    if (!current_.compare_exchange_strong(expected, this)) {
        log(4, "API already exists\n");
        throw std::runtime_error("API already exists");
    }
}

API::~API()
{
    // Every release is a plain C call on a handle that may be null when the
    // start failed half way; nothing here throws.
    const OrtApi& o = *ort_;
    if (gpuRun_)
        o.ReleaseRunOptions(gpuRun_);
    if (cpuRun_)
        o.ReleaseRunOptions(cpuRun_);
    {
        std::lock_guard lock(gpuPoolMutex_);
        for (OrtSessionOptions* p : gpuPool_)
            o.ReleaseSessionOptions(p);
        gpuPool_.clear();
    }
    if (cpuOptions_)
        o.ReleaseSessionOptions(cpuOptions_);
    if (cpuMemory_)
        o.ReleaseMemoryInfo(cpuMemory_);
    if (env_)
        o.ReleaseEnv(env_);
    if (threading_)
        o.ReleaseThreadingOptions(threading_);
    API* self = this;
    current_.compare_exchange_strong(self, nullptr);
}

OrtStatus* API::create_session(const char* data, size_t size, const OrtSessionOptions* options,
                               OrtSession** session) const
{
    // What building a session may take at its peak, with a margin that grows
    // with the model: a deblurring network of 667 kB took up to 44 MiB of
    // fresh address space where the heap had no free blocks left.
    const size_t room = (size_t(64) << 20) + 16 * size;
    if (!Platform::addressSpaceFree(room)) {
        log(4, "No room to build a session: {:d} MiB of address space needed\n", room >> 20);
        throw std::bad_alloc();
    }
    return ort_->CreateSessionFromArray(env_, data, size, options, session);
}

std::string API::status_text(OrtStatus* status) const
{
    const int code = static_cast<int>(ort_->GetErrorCode(status));
    const char* message = ort_->GetErrorMessage(status);
    std::string text =
        fmt::format("ONNX error {:s} ({:d}): {:s}", error_code_name(code), code, message ? message : "");
    ort_->ReleaseStatus(status);
    return text;
}

void API::check(OrtStatus* status) const
{
    if (!status)
        return;
    std::string text = status_text(status);
    log(4, "Throwing exception, {:s}\n", text);
    throw Exception(std::move(text));
}

void API::start()
{
    const OrtApi& o = *ort_;
    check(o.CreateThreadingOptions(&threading_));
    check(o.SetGlobalInterOpNumThreads(threading_, 1));
    // The pool's threads beside the calling one, as many as can start now
    // (fewer where threads or the address space for their stacks run out).
    poolThreads_ = std::make_unique<ParkedThreads>(intraOpThreads_ - 1);
    if (poolThreads_->size() + 1 < intraOpThreads_) {
        log(4, "onnxruntime: {:d} of {:d} intra-op threads could start\n", poolThreads_->size() + 1, intraOpThreads_);
        intraOpThreads_ = poolThreads_->size() + 1;
    }
    check(o.SetGlobalCustomCreateThreadFn(threading_, &startParkedThread));
    check(o.SetGlobalCustomThreadCreationOptions(threading_, poolThreads_.get()));
    check(o.SetGlobalCustomJoinThreadFn(threading_, &joinParkedThread));
    // Left at its default the runtime sizes its pool from the physical cores
    // it can detect, which on some machines is one: every run then uses one
    // core. The pool is shared by the runs that go at once.
    check(o.SetGlobalIntraOpNumThreads(threading_, intraOpThreads_));
    // Between a network's parallel stretches the calling thread works alone;
    // spinning pool threads would take the cores it and the rest of the
    // process need, so they sleep instead.
    check(o.SetGlobalSpinControl(threading_, 0));
    check(o.CreateEnvWithGlobalThreadPools(ORT_LOGGING_LEVEL_ERROR, "NN", threading_, &env_));
    check(o.DisableTelemetryEvents(env_));
    check(o.GetAllocatorWithDefaultOptions(&allocator_));
    check(o.CreateCpuMemoryInfo(OrtArenaAllocator, OrtMemTypeDefault, &cpuMemory_));
    registerSharedArena(*this, o, env_);

    check(o.CreateSessionOptions(&cpuOptions_));
    check(o.DisablePerSessionThreads(cpuOptions_));
    check(o.SetSessionExecutionMode(cpuOptions_, ORT_SEQUENTIAL));
    check(o.SetSessionGraphOptimizationLevel(cpuOptions_, ORT_ENABLE_ALL));
    check(o.AddSessionConfigEntry(cpuOptions_, "session.use_env_allocators", "1"));

    if (disabled_gpu()) {
        log(2, "disabled_gpu = {}\n", true);
    } else {
        // Warm the accelerator up once so that its set-up is paid at start.
        OrtSessionOptions* warm = take_pooled_gpu_options();
        if (!warm)
            warm = create_gpu_session_options();
        if (warm)
            return_gpu_options(warm);
        log(2, "accel_name = {:s}\n", accel_name());
    }

    check(o.CreateRunOptions(&cpuRun_));
    check(o.AddRunConfigEntry(cpuRun_, "memory.enable_memory_arena_shrinkage", "cpu:0"));
    check(o.CreateRunOptions(&gpuRun_));
}

const std::string& API::accel_name()
{
    std::lock_guard lock(accelMutex_);
    return accelName_;
}

OrtSessionOptions* API::take_pooled_gpu_options()
{
    std::lock_guard lock(gpuPoolMutex_);
    if (gpuPool_.empty())
        return nullptr;
    OrtSessionOptions* p = gpuPool_.back();
    gpuPool_.pop_back();
    return p;
}

void API::return_gpu_options(OrtSessionOptions* options)
{
    if (!options)
        return;
    std::lock_guard lock(gpuPoolMutex_);
    gpuPool_.push_back(options);
}

OrtSessionOptions* API::create_gpu_session_options()
{
    const OrtApi& o = *ort_;
    bool present[std::size(providerNames)] = {true};
    std::string note;
    if (disabled_gpu()) {
        note = " GPU disabled";
    } else {
        char** names = nullptr;
        int count = 0;
        if (OrtStatus* st = o.GetAvailableProviders(&names, &count)) {
            log(4, "{:s}\n", status_text(st));
        } else {
            for (int i = 0; i < count; ++i) {
                std::string_view n = names[i];
                if (n.ends_with("ExecutionProvider"))
                    n.remove_suffix(std::string_view("ExecutionProvider").size());
                bool known = false;
                for (size_t k = 0; k < std::size(providerNames); ++k)
                    if (providerNames[k] == n)
                        present[k] = known = true;
                if (!known) // other platforms' providers are expected here
                    log(2, "Unexpected ExecutionProvider: {:s}\n", n);
            }
            if (OrtStatus* st = o.ReleaseAvailableProviders(names, count))
                o.ReleaseStatus(st);
        }
    }
    log(1, "create_gpu_session_options:{:s}\n", note);

    OrtSessionOptions* handle = nullptr;
    bool inUse = false;
    if (!disabled_gpu() && !coremlFailed.load() && present[coremlProvider]) {
        log(1, "trying CoreML\n");
        auto started = std::chrono::steady_clock::now();
        check(o.CloneSessionOptions(cpuOptions_, &handle));
        auto append =
            reinterpret_cast<AppendCoreML>(library_.symbol("OrtSessionOptionsAppendExecutionProvider_CoreML"));
        if (!append) {
            log(4, "not found OrtSessionOptionsAppendExecutionProvider_CoreML\n");
            coremlFailed.store(true);
        } else if (OrtStatus* st = append(handle, coremlOnlyWithNeuralEngine)) {
            log(4, "CoreML enabling failed: {:s}\n", status_text(st));
            coremlFailed.store(true);
        } else if (OrtStatus* st = o.DisableMemPattern(handle)) {
            log(4, "CoreML enabling failed: {:s}\n", status_text(st));
            coremlFailed.store(true);
        } else {
            log(2, "CoreML enabled: {}\n",
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started));
            if (!gpuOptionsMade.load()) {
                std::lock_guard lock(accelMutex_);
                if (!accelName_.empty())
                    accelName_ += ' ';
                accelName_ += "CoreML";
            }
            inUse = true;
        }
    }
    if ((!inUse && handle) || disabled_gpu()) {
        if (handle)
            o.ReleaseSessionOptions(handle);
        handle = nullptr;
        inUse = false;
        std::lock_guard lock(accelMutex_);
        accelName_.clear();
    }
    gpuOptionsMade.store(true);
    log(2, "Onnxruntime GPU available: {:s}\n", inUse ? "Yes" : "No");
    return handle;
}

bool API::decrypt_data(std::vector<char>& data)
{
    if (looks_like_plain_onnx(data.data(), data.size()))
        return true;
    // A file cut short is told as such, not as a key problem; a key that
    // deciphers the bytes has the last word, since cipher text may by chance
    // start like a cut plain model.
    const bool cut = looks_like_cut_model(data.data(), data.size());
    const char* const damaged = damagedModelText;
    auto key = model_cipher_key();
    if (!key) {
        if (cut)
            throw std::runtime_error(damaged);
        throw std::runtime_error(fmt::format("The model is enciphered, and no model key is set (settings \"{:s}\" "
                                             "and \"{:s}\")",
                                             modelKeySetting, modelIvSetting));
    }
    try {
        decipher_model(data, *key);
    } catch (const std::runtime_error&) {
        if (cut)
            throw std::runtime_error(damaged);
        throw;
    }
    return true;
}

} // namespace Veltrin::NN::Onnxruntime

namespace Veltrin::NN {

std::unique_ptr<FrameworkApi> create_api(std::string_view options, const std::filesystem::path& libraryPath,
                                         const std::filesystem::path&)
{
    if (auto api = Onnxruntime::API::create(libraryPath, options))
        return api;
    log(4, "create_api<FrameworkType::Onxxruntime> failed, switch to NoFramework\n");
    return std::make_unique<NoFramework>();
}

} // namespace Veltrin::NN
