#include "nn/ManagerCore.h"
#include "nn/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <utility>
#include <stdexcept>

namespace Veltrin::NN {

namespace {

// The singleton slot; never destroyed itself, so that teardown at exit can
// still reach it. `gone` is ready once the manager in `manager` is deleted.
struct Slot {
    std::recursive_mutex mutex; // the constructor checks the slot while instance() holds it
    std::shared_ptr<ManagerCore> manager;
    std::shared_future<void> gone;
};

Slot& slot()
{
    static Slot* s = new Slot;
    return *s;
}

std::string quoted(std::span<const std::string_view> names)
{
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ", ";
        out += fmt::format("\"{:s}\"", names[i]);
    }
    return out + "]";
}

} // namespace

ModelSession::ModelSession(RunMode m, std::string_view n) : name(n), mode(m)
{
    log(1, "ModelSession ctor( {:s}, \"{:s}\" )\n", NN::name(m), n);
    // Where no thread can start for it, the creation runs when it is waited for.
    pending = std::async(std::launch::async | std::launch::deferred, [mode = m, name = this->name]() {
        ModelData data = LoadedModelsCache::instance().get_data(name);
        Created c;
        c.framework = framework_shared();
        c.model = c.framework->create_model(mode, data->data(), data->size(), NamesList(), NamesList(), name);
        return c;
    });
}

ModelSession::~ModelSession()
{
    // A creation that never got a thread is not run only to be dropped.
    if (pending.valid() && pending.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        pending.wait();
    model.reset(); // before the framework that made it
}

ManagerCore::ManagerCore()
{
    log(1, "ManagerCore ctor\n");
    std::lock_guard lock(slot().mutex);
    if (slot().manager) {
        log(4, "ManagerCore already created\n");
        throw std::runtime_error("NN::ManagerCore already created");
    }
}

ManagerCore::~ManagerCore()
{
    log(1, "~ManagerCore\n");
    clear();
}

std::shared_ptr<ManagerCore> ManagerCore::instance()
{
    Slot& s = slot();
    std::lock_guard lock(s.mutex);
    if (!s.manager) {
        auto done = std::make_shared<std::promise<void>>();
        std::shared_future<void> gone = done->get_future().share();
        s.manager = std::shared_ptr<ManagerCore>(new ManagerCore, [done](ManagerCore* p) {
            delete p;
            done->set_value();
        });
        s.gone = std::move(gone);
    }
    return s.manager;
}

void ManagerCore::destroy()
{
    Slot& s = slot();
    std::shared_ptr<ManagerCore> m;
    std::shared_future<void> gone;
    {
        std::lock_guard lock(s.mutex);
        m = std::exchange(s.manager, nullptr);
        gone = std::exchange(s.gone, {});
    }
    if (!m)
        return;
    m.reset(); // the last holder deletes it: a run in progress ends first
    gone.wait();
}

void ManagerCore::clear()
{
    {
        std::lock_guard lock(mutex_);
        while (!sessions_.empty())
            sessions_.pop_back();
    }
    LoadedModelsCache::instance().clear();
}

bool ManagerCore::has(RunMode mode, std::string_view name) const
{
    for (auto& s : sessions_)
        if (s->mode == mode && s->name == name)
            return true;
    return false;
}

std::shared_ptr<ModelSession> ManagerCore::find(RunMode mode, std::string_view name)
{
    for (auto& s : sessions_)
        if (s->mode == mode && s->name == name)
            return s;
    return nullptr;
}

size_t ManagerCore::session_count() const
{
    std::lock_guard lock(mutex_);
    return sessions_.size();
}

void ManagerCore::prepare(std::span<const std::string_view> cpuNames, std::span<const std::string_view> gpuNames)
{
    log(1, "ManagerCore::prepare( {}, {} )\n", quoted(cpuNames), quoted(gpuNames));
    std::lock_guard lock(mutex_);
    if (cpuNames.empty() && gpuNames.empty())
        return;
    bool complete = true;
    for (auto n : cpuNames)
        complete = complete && has(RunMode::CPU, n);
    for (auto n : gpuNames)
        complete = complete && has(RunMode::GPU, n);
    if (complete)
        return;
    if (!sessions_.empty())
        log(1, "ManagerCore::prepare, rebuild list:\nOLD: {}\nNEW CPU: {}, GPU: {}\n", "* macOS: unimplemented",
            quoted(cpuNames), quoted(gpuNames));
    while (!sessions_.empty())
        sessions_.pop_back();
    sessions_.reserve(cpuNames.size() + gpuNames.size());
    for (auto n : cpuNames)
        sessions_.push_back(std::make_shared<ModelSession>(RunMode::CPU, n));
    for (auto n : gpuNames)
        sessions_.push_back(std::make_shared<ModelSession>(RunMode::GPU, n));
}

void ManagerCore::prefetch(RunMode mode, const ModelId* ids, size_t count)
{
    std::vector<std::string_view> names;
    for (size_t i = 0; i < count; ++i)
        names.push_back(model_name(ids[i], mode));
    if (mode == RunMode::CPU)
        prepare(names, {});
    else
        prepare({}, names);
}

void ManagerCore::RunSlots::acquire(int limit)
{
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [&] { return running_ < std::max(1, limit); });
    ++running_;
}

void ManagerCore::RunSlots::release()
{
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    freed_.notify_one();
}

RunResult ManagerCore::run(RunMode mode, std::string_view name, const Tensor* inputs, size_t count)
{
    std::shared_ptr<ModelSession> s;
    try {
        std::unique_lock lock(mutex_);
        const std::string_view one[1] = {name};
        if (mode == RunMode::CPU)
            prepare(one, {});
        else
            prepare({}, one);
        s = find(mode, name);
        if (!s)
            return RunResult(std::string("ManagerCore::run - not found in list after prepare!"));
        if (s->pending.valid()) {
            ModelSession::Created c;
            try {
                c = s->pending.get();
            } catch (const std::bad_alloc&) {
                // Memory that ran out while the model was loaded may be back
                // for the next run: it loads the model again.
                sessions_.erase(std::find(sessions_.begin(), sessions_.end(), s));
                throw;
            } catch (const std::exception& e) {
                s->loadError = e.what();
                throw;
            }
            s->model.reset();
            s->framework = std::move(c.framework);
            s->model = std::move(c.model);
        }
        if (!s->model && !s->loadError.empty())
            return RunResult(std::string(s->loadError));
    } catch (const std::exception& e) {
        log(4, "ManagerCore::run, exception caught: {:s}\n", e.what());
        return RunResult(std::string(e.what()));
    }
    // The session's model and framework stay as they are from here on: the
    // run needs the manager's lock no more.
    if (!s->model) {
        std::string text = fmt::format("model {:s} for {:s} is empty (error loading?)", name, NN::name(mode));
        log_text(4, text);
        return RunResult(std::move(text));
    }
    RunSlots& slot = run_slots(mode);
    slot.acquire(s->framework ? s->framework->concurrent_runs(mode) : 1);
    struct Release {
        RunSlots& slot;
        ~Release() { slot.release(); }
    } release{slot};
    try {
        log(1, "ManagerCore::run( {:s}, \"{:s}\" )\n", NN::name(mode), name);
        return s->model->run(inputs, count);
    } catch (const std::exception& e) {
        log(4, "ManagerCore::run, exception caught: {:s}\n", e.what());
        return RunResult(std::string(e.what()));
    }
}

RunResult ManagerCore::run(RunMode mode, ModelId id, const Tensor* inputs, size_t count)
{
    return run(mode, model_name(id, mode), inputs, count);
}

RunMode ManagerCore::default_run_mode() { return gpu_usable() ? RunMode::GPU : RunMode::CPU; }

int ManagerCore::concurrent_runs(RunMode mode)
{
    const std::shared_ptr<FrameworkApi> fw = current_shared();
    return fw ? std::max(1, fw->concurrent_runs(mode)) : 1;
}

bool prefetch_model(ModelId id, std::string* why) noexcept
{
    try {
        ManagerCore::instance()->prefetch(ManagerCore::default_run_mode(), &id, 1);
        return true;
    } catch (const std::exception& e) {
        if (why)
            *why = e.what();
    } catch (...) {
        if (why)
            *why = "unknown error";
    }
    return false;
}

std::vector<float> blend_ramp(int n)
{
    std::vector<float> w;
    if (n <= 0)
        return w;
    w.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        float t = static_cast<float>(i + 1) / static_cast<float>(n + 1);
        w.push_back(t * t * (3.0f - 2.0f * t));
    }
    return w;
}

} // namespace Veltrin::NN
