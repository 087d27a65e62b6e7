#pragma once
// The framework over the ONNX Runtime library, loaded at run time and reached
// only through the function table of its C API (version 20).

#include "kernel/SharedLib.h"
#include "nn/Framework.h"
#include "nn/ParkedThreads.h"
#include "nn/ProcessorRuns.h"

#include <onnxruntime_c_api.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrin::NN::Onnxruntime {

inline constexpr uint32_t apiVersion = 20;
// A model whose name holds this fragment gets private accelerator options
// with its free dimensions "height" and "width" fixed at 1024.
inline constexpr std::string_view fixed_size_marker = "_fixed";

// "ORT_FAIL" and so on; empty above 11.
std::string_view error_code_name(int code);
DataType to_data_type(ONNXTensorElementDataType type);
ONNXTensorElementDataType to_element_type(DataType type);

class API final : public FrameworkApi {
public:
    // Loads the library and starts the runtime; null when the library or its
    // entry point is missing or a start-up call fails (each reason logged).
    // Throws std::bad_alloc, without loading it, where the address space has
    // no room for the library's start.
    static std::unique_ptr<API> create(const std::filesystem::path& libraryPath, std::string_view options);

    API(const OrtApi* ort, std::string version);
    ~API() override;

    std::unique_ptr<IModel> create_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                         const NamesList& outputNames, std::string_view modelName) override;
    const std::string& accel_name() override;
    const char* model_extension() override { return ".ox"; }
    bool decrypt_data(std::vector<char>& data) override;
    FrameworkType framework_type() override { return FrameworkType::Onxxruntime; }
    // The accelerator's runs go one at a time; the processor's as the rule
    // (at most one per usable core) or the options ("CPU_RUNS=<n>") say.
    int concurrent_runs(RunMode mode) const override { return mode == RunMode::CPU ? cpuRuns_ : 1; }

    // Accelerator options (owned by the caller), or null.
    OrtSessionOptions* create_gpu_session_options();

    const OrtApi& ort() const { return *ort_; }
    // Turns a failed status into Veltrin::NN::Exception (after logging it).
    void check(OrtStatus* status) const;
    // "ONNX error <name> (<code>): <message>"; releases the status.
    std::string status_text(OrtStatus* status) const;

    OrtEnv* env() const { return env_; }
    // A session of the model bytes. Throws std::bad_alloc, without asking the
    // runtime, when the address space has too little room left to build one:
    // the runtime ends the process when some of its allocations fail there.
    OrtStatus* create_session(const char* data, size_t size, const OrtSessionOptions* options,
                              OrtSession** session) const;
    OrtAllocator* allocator() const { return allocator_; }
    // Where tensors over the caller's memory live.
    const OrtMemoryInfo* cpu_memory() const { return cpuMemory_; }
    OrtSessionOptions* cpu_options() const { return cpuOptions_; }
    OrtRunOptions* run_options(RunMode mode) const { return mode == RunMode::GPU ? gpuRun_ : cpuRun_; }

    OrtSessionOptions* take_pooled_gpu_options();
    void return_gpu_options(OrtSessionOptions* options);

    static API* fw() { return current_.load(); }

private:
    void start();
    void self_test();
    // ownCpuOptions: processor options of the model's own (it releases
    // them) instead of the shared ones.
    std::unique_ptr<IModel> make_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                       const NamesList& outputNames, std::string_view modelName,
                                       OrtSessionOptions* ownCpuOptions = nullptr);

    const OrtApi* ort_;
    std::string version_;
    SharedLib library_; // kept loaded when the adapter goes
    OrtThreadingOptions* threading_ = nullptr;
    // The intra-op pool's threads, started before the pool asks for them.
    std::unique_ptr<ParkedThreads> poolThreads_;
    OrtEnv* env_ = nullptr;
    OrtAllocator* allocator_ = nullptr;
    OrtMemoryInfo* cpuMemory_ = nullptr;
    OrtSessionOptions* cpuOptions_ = nullptr;
    std::vector<OrtSessionOptions*> gpuPool_;
    std::mutex gpuPoolMutex_;
    OrtRunOptions* cpuRun_ = nullptr;
    OrtRunOptions* gpuRun_ = nullptr;
    std::string accelName_;
    std::mutex accelMutex_;
    int cpuRuns_ = 1;
    int intraOpThreads_ = 1;

    static std::atomic<API*> current_;
};

} // namespace Veltrin::NN::Onnxruntime
