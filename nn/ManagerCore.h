#pragma once
// The one entry through which the program runs neural networks: sessions of
// named models per run mode, made ahead on threads of their own, and runs
// that go at once up to the framework's number per mode, process-wide.

#include "nn/Framework.h"
#include "nn/ModelFiles.h"

#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrin::NN {

// One model prepared for one run mode; its model is made on a thread of its own.
class ModelSession {
public:
    ModelSession(RunMode mode, std::string_view name);
    ~ModelSession(); // waits for a creation still running
    ModelSession(const ModelSession&) = delete;
    ModelSession& operator=(const ModelSession&) = delete;

    struct Created {
        std::shared_ptr<FrameworkApi> framework; // outlives the model it made
        std::unique_ptr<IModel> model;
    };

    std::string name;
    RunMode mode;
    std::future<Created> pending;
    std::shared_ptr<FrameworkApi> framework;
    std::unique_ptr<IModel> model;
    std::string loadError; // why the model could not be made; every later run answers it
};

class ManagerCore {
public:
    // The process's manager, made on first use. Callers hold the pointer for
    // the whole of each use (`instance()->run(...)` holds it for the call), so
    // destroy() never deletes the manager under a running prefetch or run.
    static std::shared_ptr<ManagerCore> instance();
    // Takes the manager out of use and waits until the last holder has let go
    // of it and it is gone (runs in progress and model creations included).
    // Must not be called while the caller itself holds the manager.
    static void destroy();

    ManagerCore();
    ~ManagerCore();
    ManagerCore(const ManagerCore&) = delete;
    ManagerCore& operator=(const ManagerCore&) = delete;

    void clear();
    void prepare(std::span<const std::string_view> cpuNames, std::span<const std::string_view> gpuNames);
    void prefetch(RunMode mode, const ModelId* ids, size_t count);
    // Output tensors or an error text; failures never leave as exceptions.
    // Safe to call from several threads: the model runs outside the manager's
    // lock, at most concurrent_runs(mode) at a time (later callers wait).
    RunResult run(RunMode mode, std::string_view name, const Tensor* inputs, size_t count);
    RunResult run(RunMode mode, ModelId id, const Tensor* inputs, size_t count);
    static RunMode default_run_mode();
    // The current framework's number of runs at once in the mode (1 without
    // a framework).
    static int concurrent_runs(RunMode mode);

    size_t session_count() const;

private:
    std::shared_ptr<ModelSession> find(RunMode mode, std::string_view name);
    bool has(RunMode mode, std::string_view name) const;

    // Runs in progress per mode; a run waits while its mode has as many as
    // the framework allows.
    class RunSlots {
    public:
        void acquire(int limit);
        void release();

    private:
        std::mutex mutex_;
        std::condition_variable freed_;
        int running_ = 0;
    };
    RunSlots& run_slots(RunMode mode) { return mode == RunMode::GPU ? gpuSlots_ : cpuSlots_; }

    mutable std::recursive_mutex mutex_;
    // Shared with the runs using them: a list rebuilt during a run keeps its
    // session alive until the run ends.
    std::vector<std::shared_ptr<ModelSession>> sessions_;
    RunSlots cpuSlots_, gpuSlots_;
};

// Starts loading a model in the default run mode ahead of its first run. A
// caller about to run the neural path calls it, and only then: a model file
// is read (it may be large) only by a run that uses it. False, with the
// reason in why, when loading cannot start (no framework, no thread); the
// run then reports its own failure.
bool prefetch_model(ModelId id, std::string* why = nullptr) noexcept;

// n weights rising smoothly from near 0 to near 1, for cross-fading tiles.
std::vector<float> blend_ramp(int n);

} // namespace Veltrin::NN
