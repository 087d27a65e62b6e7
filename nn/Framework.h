#pragma once
// The one process-wide inference framework: its interface, its start on a task
// of its own and the disabled fall-back whose models answer "AI module disabled".

#include "nn/Tensor.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Veltrin::NN {

enum class FrameworkType : int { None = 0, Tensorflow = 1, Onxxruntime = 2 };
enum class RunMode : int { Unknown = 0, CPU = 1, GPU = 2 };

std::string_view name(FrameworkType type);
std::string_view name(RunMode mode);

struct Endpoint {
    std::string name;
    TensorInfo info;
};

// Output tensors of a run, or the text of its failure.
class RunResult {
public:
    RunResult(std::vector<Tensor> outputs) : value_(std::move(outputs)) {}
    RunResult(std::string error) : value_(std::move(error)) {}

    bool ok() const { return value_.index() == 0; }
    std::vector<Tensor>& tensors() { return std::get<0>(value_); }
    const std::vector<Tensor>& tensors() const { return std::get<0>(value_); }
    const std::string& error() const { return std::get<1>(value_); }

private:
    std::variant<std::vector<Tensor>, std::string> value_;
};

class IModel {
public:
    virtual ~IModel() = default;
    virtual const std::vector<Endpoint>& inputs() const = 0;
    virtual const std::vector<Endpoint>& outputs() const = 0;
    virtual RunResult run(const Tensor* inputs, size_t count) = 0;
};

class FrameworkApi {
public:
    FrameworkApi();
    virtual ~FrameworkApi();
    FrameworkApi(const FrameworkApi&) = delete;
    FrameworkApi& operator=(const FrameworkApi&) = delete;

    // A runnable model from plain model bytes; null when it cannot be made.
    // Empty name lists accept the model's own endpoint names.
    virtual std::unique_ptr<IModel> create_model(RunMode mode, const char* data, size_t size,
                                                 const NamesList& inputNames, const NamesList& outputNames,
                                                 std::string_view modelName) = 0;
    // Accelerator behind RunMode::GPU; empty when there is none.
    virtual const std::string& accel_name() = 0;
    virtual const char* model_extension() = 0;
    // Turns model file bytes into plain model bytes in place.
    virtual bool decrypt_data(std::vector<char>& data) = 0;
    virtual FrameworkType framework_type() = 0;
    // How many runs in this mode may go at once, process-wide: the framework
    // sizes its threads for that many, and the manager lets no more start.
    virtual int concurrent_runs(RunMode) const { return 1; }
};

// The disabled fall-back.
class NoFramework : public FrameworkApi {
public:
    std::unique_ptr<IModel> create_model(RunMode, const char*, size_t, const NamesList&, const NamesList&,
                                         std::string_view) override;
    const std::string& accel_name() override;
    const char* model_extension() override { return ".ox"; }
    bool decrypt_data(std::vector<char>&) override { return true; }
    FrameworkType framework_type() override { return FrameworkType::None; }
};

// Placeholder whose factory always fails.
class Api_Tensorflow : public FrameworkApi {
public:
    std::unique_ptr<IModel> create_model(RunMode, const char*, size_t, const NamesList&, const NamesList&,
                                         std::string_view) override
    {
        return nullptr;
    }
    const std::string& accel_name() override;
    const char* model_extension() override { return ".xx"; }
    bool decrypt_data(std::vector<char>&) override { return false; }
    FrameworkType framework_type() override { return FrameworkType::Tensorflow; }
};

// Starts the framework on a task of its own. Throws when one exists or the
// type is unknown. `second` is passed through and read by nobody.
void init(FrameworkType type, std::string options, std::filesystem::path libraryPath,
          std::filesystem::path second = {});
// Starts a framework made by the caller's factory (another inference back
// end, or a stand-in under test), with the same rules as init.
void init_custom(std::function<std::unique_ptr<FrameworkApi>()> factory);
// The current framework (waiting for a pending start, rethrowing its
// failure); null when there is none.
FrameworkApi* current();
// The same with shared ownership, for users that may race a shutdown.
std::shared_ptr<FrameworkApi> current_shared();
bool inited();
// Throws "FrameworkApi not inited!" without a framework.
FrameworkApi& framework();
std::shared_ptr<FrameworkApi> framework_shared();
bool gpu_usable();
std::string device_name();
// Takes the framework out of use, destroys the model manager (waiting for
// runs and model creations) and then the framework, waiting for a start
// still running. A process that started the framework calls it before main
// returns: the inference library registers exit handlers of its own as it
// works (after any of ours), so at exit its statics may already be gone
// while a start or creation thread still runs in it.
void shutdown();
// Starts the ONNX Runtime framework unless one exists, then waits for it.
void ensure_started(std::string options);

std::unique_ptr<IModel> create_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                     const NamesList& outputNames, std::string_view modelName);

// Whether the options file "veltrin_ai.cfg" (Config location) keeps the
// graphics processor off; read_ai_config_file reads a given file.
bool read_ai_config();
bool read_ai_config_file(const std::filesystem::path& path);

// Process-wide switch that keeps RunMode::GPU out of use; only ever set.
bool disabled_gpu();
void set_disabled_gpu();

// A last resort for a process that ends without shutdown(): tears the
// framework down at exit (manager first, then the framework); each call
// registers a handler that runs before the exit handlers registered earlier,
// though not before those the library registers later.
void install_exit_teardown();

// Factory of the ONNX Runtime adapter; falls back to NoFramework.
std::unique_ptr<FrameworkApi> create_api(std::string_view options, const std::filesystem::path& libraryPath,
                                         const std::filesystem::path& second);

} // namespace Veltrin::NN
