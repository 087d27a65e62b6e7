// Sessions of the ONNX Runtime framework: models made from plain bytes, their
// endpoints, runs on tensors and the self test.

#include "nn/Log.h"
#include "nn/OnnxRuntimeApi.h"
#include "nn/OnnxRuntimeShapedSessions.h"
#include "nn/SelfTestModel.h"
#include "nn/TensorConvert.h"

#include <fmt/chrono.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Veltrin::NN::Onnxruntime {

namespace {

std::string join(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i) {
        if (i)
            out += ", ";
        out += names[i];
    }
    return out;
}

std::vector<std::string> endpointNames(const std::vector<Endpoint>& endpoints)
{
    std::vector<std::string> out;
    for (const Endpoint& e : endpoints)
        out.push_back(e.name);
    return out;
}

// A null entry becomes an empty string, the same reading matchNames gives it, so the mismatch
// message in make_model shows the names as they were compared.
std::vector<std::string> listNames(const NamesList& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.count; ++i)
        out.emplace_back(list.names[i] ? list.names[i] : "");
    return out;
}

// Reorders the endpoints into the requested order; false when a name is missing.
bool matchNames(std::vector<Endpoint>& endpoints, const NamesList& wanted)
{
    // An empty request accepts the model's endpoints as they are, in the model's own order.
    if (wanted.count == 0)
        return true;
    if (static_cast<size_t>(wanted.count) != endpoints.size())
        return false;
    // Slot j is filled by searching from j onwards, so an endpoint already placed is not matched
    // twice: wanting [a, a] from [a, b] fails at j = 1. With endpoints [x, y, z] and [z, x, y]
    // wanted, j = 0 swaps to [z, y, x], j = 1 swaps to [z, x, y], and j = 2 is already in place. A
    // failure part way leaves the swaps made so far.
    for (size_t j = 0; j < endpoints.size(); ++j) {
        std::string_view name = wanted.names[j] ? wanted.names[j] : "";
        size_t k = j;
        while (k < endpoints.size() && endpoints[k].name != name)
            ++k;
        if (k == endpoints.size())
            return false;
        if (k != j)
            std::swap(endpoints[j], endpoints[k]);
    }
    return true;
}

// Names of endpoints as the library wants them; at most MaxEndpoints.
std::vector<const char*> to_list(const std::vector<Endpoint>& endpoints)
{
    if (endpoints.size() > static_cast<size_t>(MaxEndpoints))
        throw std::runtime_error(
            fmt::format("to_list(): endpoints count = {:d}, MaxEndpoints = {:d}", endpoints.size(), MaxEndpoints));
    // The pointers refer to the strings inside the endpoints, so the list is good only while that
    // vector and its names stay unchanged. Model::run builds it from inputs_ and outputs_, which
    // make_model has finished filling by then.
    std::vector<const char*> out;
    for (const Endpoint& e : endpoints)
        out.push_back(e.name.c_str());
    return out;
}

// Owns library values for the length of one run.
class Values {
public:
    // Every slot starts null. For outputs a null slot asks the runtime to allocate the value
    // itself; for inputs it marks one not created yet, which the destructor skips when an
    // exception ends the run early.
    Values(const OrtApi& ort, size_t n) : ort_(ort), values_(n, nullptr) {}
    ~Values()
    {
        for (OrtValue* v : values_)
            if (v)
                ort_.ReleaseValue(v);
    }
    OrtValue** data() { return values_.data(); }
    // Returns a reference to the slot, so the library can write a new value through its address
    // and a caller can take a value out by setting the slot to null.
    OrtValue*& operator[](size_t i) { return values_[i]; }
    size_t size() const { return values_.size(); }

private:
    const OrtApi& ort_;
    std::vector<OrtValue*> values_;
};

} // namespace

// One loaded model: a session, the options it was made with and its endpoints. API::make_model
// fills the members directly and hands the object out only when all steps succeeded, so a
// half-built model is cleaned up by the same destructor as a finished one.
class Model final : public IModel {
public:
    Model(API& api, RunMode mode) : api_(api), mode_(mode) {}
    ~Model() override;

    const std::vector<Endpoint>& inputs() const override { return inputs_; }
    const std::vector<Endpoint>& outputs() const override { return outputs_; }
    RunResult run(const Tensor* inputs, size_t count) override;

    API& api_;
    // Either the API's shared processor options, which are not the model's to release, or options
    // it owns; ownsOptions_ tells which. They must stay valid while shaped_ can still clone them.
    OrtSessionOptions* options_ = nullptr;
    bool ownsOptions_ = false; // accelerator options, back to the pool at the end
    OrtSession* session_ = nullptr;
    RunMode mode_;
    // Held in the order the caller asked for, since run pairs tensors with names by position.
    std::vector<Endpoint> inputs_, outputs_;
    std::atomic<bool> discard_options{false}; // runs going at once may fail together
    std::unique_ptr<ShapedSessions> shaped_;  // processor models with named free dimensions
};

namespace {

TensorInfo shapeInfo(const OrtApi& o, API& api, const OrtTensorTypeAndShapeInfo* info)
{
    ONNXTensorElementDataType elem{};
    api.check(o.GetTensorElementType(info, &elem));
    size_t n = 0;
    api.check(o.GetDimensionsCount(info, &n));
    // The dimensions are written into the fixed array of the shape, so a higher rank has to be
    // refused before GetDimensions is called.
    if (n > static_cast<size_t>(MaxDims))
        throw std::runtime_error(fmt::format("GetDimensionsCount() = {:d}, MaxDims = {:d}", n, MaxDims));
    TensorInfo out;
    out.type = to_data_type(elem);
    out.shape.ndims = static_cast<int32_t>(n);
    // A scalar has rank 0 and no dimensions to fetch; its shape keeps ndims = 0.
    if (n)
        api.check(o.GetDimensions(info, out.shape.dims, n));
    return out;
}

TensorInfo typeInfo(API& api, OrtTypeInfo* type)
{
    const OrtApi& o = api.ort();
    // Takes ownership of the type before the first check, which may throw. The tensor info
    // obtained below is only a view into this type, so the type must live until shapeInfo has read
    // it.
    struct Release {
        const OrtApi& o;
        OrtTypeInfo* t;
        ~Release() { o.ReleaseTypeInfo(t); }
    } release{o, type};
    ONNXType kind{};
    api.check(o.GetOnnxTypeFromTypeInfo(type, &kind));
    // An endpoint that is not a tensor, such as a sequence or a map, is described by a default
    // TensorInfo instead of failing the whole model.
    if (kind != ONNX_TYPE_TENSOR)
        return TensorInfo();
    const OrtTensorTypeAndShapeInfo* info = nullptr;
    api.check(o.CastTypeInfoToTensorInfo(type, &info));
    return shapeInfo(o, api, info);
}

void readEndpoints(API& api, OrtSession* session, bool outputs, std::vector<Endpoint>& into)
{
    const OrtApi& o = api.ort();
    size_t count = 0;
    api.check(outputs ? o.SessionGetOutputCount(session, &count) : o.SessionGetInputCount(session, &count));
    for (size_t i = 0; i < count; ++i) {
        char* name = nullptr;
        api.check(outputs ? o.SessionGetOutputName(session, i, api.allocator(), &name)
                          : o.SessionGetInputName(session, i, api.allocator(), &name));
        Endpoint e;
        // The name was allocated by the runtime's allocator, so it is copied first and then given
        // back to that same allocator.
        e.name = name ? name : "";
        if (name)
            api.check(o.AllocatorFree(api.allocator(), name));
        OrtTypeInfo* type = nullptr;
        api.check(outputs ? o.SessionGetOutputTypeInfo(session, i, &type)
                          : o.SessionGetInputTypeInfo(session, i, &type));
        e.info = typeInfo(api, type);
        into.push_back(std::move(e));
    }
}

} // namespace

Model::~Model()
{
    const OrtApi& o = api_.ort();
    // The session goes before the options it was made from. The sessions inside shaped_ are
    // released after this body, when the members are destroyed; they do not need options_ for
    // that.
    if (session_)
        o.ReleaseSession(session_);
    if (ownsOptions_ && options_) {
        // Options go back to the pool only if no run failed on them and they carry nothing
        // specific to this model. Those with fixed dimensions and the self test's own processor
        // options are marked for discarding from the start.
        if (discard_options)
            o.ReleaseSessionOptions(options_);
        else
            api_.return_gpu_options(options_);
    }
}

RunResult Model::run(const Tensor* inputs, size_t count)
{
    // A wrong count and a failed Run come back as a RunResult with text, whereas a failing check
    // or a failed conversion throws; callers have to handle both.
    if (count != inputs_.size())
        return RunResult(fmt::format("Model inputs count: {:d}, passed on run: {:d}", inputs_.size(), count));
    const OrtApi& o = api_.ort();
    std::vector<const char*> inNames = to_list(inputs_);
    std::vector<const char*> outNames = to_list(outputs_);

    Values inValues(o, count);
    std::vector<Tensor> keptInputs;
    for (size_t i = 0; i < count; ++i) {
        const DataType want = inputs_[i].info.type;
        // Only mismatching inputs are converted; the caller's tensor stays as it is.
        Tensor converted;
        const Tensor* t = &inputs[i];
        if (t->type != want) {
            converted = Tensor(*t, want);
            t = &converted;
        }
        // The runtime reads the input where it is (it never writes an input):
        // no copy of the tile into a value of its own.
        const size_t dims = static_cast<size_t>(t->shape.ndims);
        // A tensor of zero bytes gets a value allocated by the runtime, so no pointer to empty
        // memory has to be passed.
        if (t->size_bytes() == 0)
            api_.check(o.CreateTensorAsOrtValue(api_.allocator(), t->shape.dims, dims, to_element_type(t->type),
                                                &inValues[i]));
        else
            api_.check(o.CreateTensorWithDataAsOrtValue(api_.cpu_memory(), const_cast<void*>(t->data()),
                                                        t->size_bytes(), t->shape.dims, dims,
                                                        to_element_type(t->type), &inValues[i]));
        if (t == &converted)
            keptInputs.push_back(std::move(converted)); // read during the run
    }

    // A session planned for these shapes, when the model has one (kept for the run).
    const std::shared_ptr<OrtSession> shaped = shaped_ ? shaped_->find(inputs, count) : nullptr;
    // The local shared pointer keeps the shaped session alive until Run returns, even if another
    // run makes ShapedSessions give it up meanwhile.
    OrtSession* session = shaped ? shaped.get() : session_;
    Values outValues(o, outNames.size());
    if (OrtStatus* st = o.Run(session, api_.run_options(mode_), inNames.data(), inValues.data(), count,
                              outNames.data(), outNames.size(), outValues.data())) {
        // status_text also releases the status, so it is called once and its text serves both the
        // log and the result.
        std::string text = fmt::format("API::run failed: {:s}\n", api_.status_text(st));
        log_text(4, text);
        // Keeps the options of a failed run from reaching another model through the pool. The
        // model itself can still be run again.
        discard_options = true;
        return RunResult(std::move(text));
    }

    std::vector<Tensor> results;
    results.reserve(outValues.size());
    for (size_t i = 0; i < outValues.size(); ++i) {
        OrtTensorTypeAndShapeInfo* info = nullptr;
        api_.check(o.GetTensorTypeAndShape(outValues[i], &info));
        TensorInfo ti;
        // The info has to be released on both paths, because shapeInfo throws for a rank above
        // MaxDims or a failed call.
        try {
            ti = shapeInfo(o, api_, info);
        } catch (...) {
            o.ReleaseTensorTypeAndShapeInfo(info);
            throw;
        }
        o.ReleaseTensorTypeAndShapeInfo(info);
        void* src = nullptr;
        api_.check(o.GetTensorMutableData(outValues[i], &src));
        // The result stays in the runtime's value, which the tensor frees.
        OrtValue* value = std::exchange(outValues[i], nullptr);
        results.emplace_back(ti, src, [&o, value] { o.ReleaseValue(value); });
    }
    return RunResult(std::move(results));
}

std::unique_ptr<IModel> API::create_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                          const NamesList& outputNames, std::string_view modelName)
{
    if (mode == RunMode::GPU) {
        // A null model leads to the fallback, but std::bad_alloc passes straight through: running
        // out of memory does not trigger a second attempt on the processor.
        if (auto model = make_model(mode, data, size, inputNames, outputNames, modelName))
            return model;
        // The processor can always run what the accelerator could not take.
        log(3, "GPU session for \"{:s}\" not made, falling back to CPU\n", modelName);
        mode = RunMode::CPU;
    }
    return make_model(mode, data, size, inputNames, outputNames, modelName);
}

std::unique_ptr<IModel> API::make_model(RunMode mode, const char* data, size_t size, const NamesList& inputNames,
                                        const NamesList& outputNames, std::string_view modelName,
                                        OrtSessionOptions* ownCpuOptions)
{
    const OrtApi& o = *ort_;
    auto model = std::make_unique<Model>(*this, mode);
    // Ownership is taken before any step that can fail, so each later return or exception releases
    // these options through the model's destructor. The caller must not release them afterwards.
    if (ownCpuOptions) {
        model->options_ = ownCpuOptions;
        model->ownsOptions_ = true;
        model->discard_options = true;
    }
    if (mode == RunMode::GPU && accel_name().empty()) {
        log(4, "GPU session requested, but GPU is not usable\n");
        return nullptr;
    }
    try {
        if (mode != RunMode::GPU) {
            if (!ownCpuOptions)
                model->options_ = cpuOptions_;
        } else if (modelName.find(fixed_size_marker) != std::string_view::npos) {
            // Any name containing the marker takes this branch, for example "tile_fixed_a". The
            // options are private and never pooled, as the 1024 overrides would otherwise be
            // applied to the next model that took them.
            model->options_ = create_gpu_session_options();
            model->ownsOptions_ = true;
            model->discard_options = true;
            // Null options skip the overrides and are reported by the common check below.
            if (model->options_) {
                for (const char* dim : {"height", "width"}) {
                    if (OrtStatus* st = o.AddFreeDimensionOverrideByName(model->options_, dim, 1024)) {
                        log(4, "{:s}\n", status_text(st));
                        return nullptr;
                    }
                }
            }
        } else {
            // Pooled options are reused first and new ones made only when the pool gives none. As
            // discard_options stays false here, they return to the pool even when the session
            // cannot be made.
            model->options_ = take_pooled_gpu_options();
            if (!model->options_)
                model->options_ = create_gpu_session_options();
            model->ownsOptions_ = true;
        }
        if (mode == RunMode::GPU && !model->options_) {
            log(4, "GPU session options is nullptr\n");
            return nullptr;
        }

        if (OrtStatus* st = create_session(data, size, model->options_, &model->session_)) {
            log(4, "{:s}\n", status_text(st));
            return nullptr;
        }
        if (!model->session_) {
            log(4, "Create session failed, nullptr\n");
            return nullptr;
        }

        readEndpoints(*this, model->session_, false, model->inputs_);
        readEndpoints(*this, model->session_, true, model->outputs_);
        const bool inOk = matchNames(model->inputs_, inputNames);
        // Outputs are matched only once the inputs agree, so after an input mismatch the message
        // lists the outputs in the model's own order.
        const bool outOk = inOk && matchNames(model->outputs_, outputNames);
        if (!inOk || !outOk) {
            log(4, "NamesList mismatch. model: [{:s} => {:s}], parameters: [{:s} => {:s}]\n",
                join(endpointNames(model->inputs_)), join(endpointNames(model->outputs_)),
                join(listNames(inputNames)), join(listNames(outputNames)));
            return nullptr;
        }
        // Comes last because it needs a working session to inspect. Null is a normal result here
        // and means that every run uses session_.
        if (mode != RunMode::GPU)
            model->shaped_ = ShapedSessions::make(*this, model->session_, model->options_, data, size);
    } catch (const std::bad_alloc&) {
        // This handler must precede the one for std::exception, its base class, which would turn
        // the shortage into a null model.
        log(4, "Memory ran out making the session for \"{:s}\"\n", modelName);
        throw; // the caller's run fails as memory running out, not as a broken model
    } catch (const std::exception& e) {
        log(4, "Exception caught: {:s}\n", e.what());
        return nullptr;
    } catch (...) {
        std::fputs("Unknown exception caught\n", stderr);
        log(4, "Unknown exception caught\n");
        return nullptr;
    }
    return model;
}

void API::self_test()
{
    // Defined inputs with a known answer: [1, 2, 3] . [4, 5, 6] = 32.
    const float a[3] = {1.0f, 2.0f, 3.0f};
    const float b[3] = {4.0f, 5.0f, 6.0f};
    const Tensor inputs[2] = {Tensor(TensorInfo(DataType::Float32, {1, 1, 1, 3}), a),
                              Tensor(TensorInfo(DataType::Float32, {3}), b)};
    const NamesList inNames{"a", "b"};
    const NamesList outNames{"c"};

    // Calls make_model and not create_model, so that an accelerator failure is reported as such
    // and not hidden by the processor fallback. Failures to make or run the test model are only
    // logged, and the next mode is still tried.
    for (RunMode mode : {RunMode::CPU, RunMode::GPU}) {
        if (mode == RunMode::GPU && accel_name().empty())
            break;
        // The time reported covers making the session as well as the run.
        const auto started = std::chrono::steady_clock::now();
        // On the processor the test runs with an arena of its own, which goes
        // with it: the shared arena's first region (sized for a network's
        // tiles) is taken only once a network runs.
        OrtSessionOptions* own = nullptr;
        if (mode == RunMode::CPU) {
            // Works on a clone, so the config entry does not change the shared options that later
            // models use. For the accelerator own stays null and make_model picks the options
            // itself.
            check(ort_->CloneSessionOptions(cpuOptions_, &own));
            if (OrtStatus* st = ort_->AddSessionConfigEntry(own, "session.use_env_allocators", "0")) {
                // Released before check, which throws for this status; no model owns the clone
                // yet.
                ort_->ReleaseSessionOptions(own);
                check(st);
            }
        }
        std::unique_ptr<IModel> model;
        try {
            model = make_model(mode, reinterpret_cast<const char*>(selfTestModel), selfTestModelSize, inNames,
                               outNames, "test_onnx", own);
        } catch (const std::bad_alloc&) {
            // Memory is short now, not the runtime broken: a model made later
            // finds out for itself whether it has room.
            log(4, "test_onnx skipped for {:s}: memory ran out\n", name(mode));
            continue;
        }
        if (!model) {
            log(4, "Error registering test_onnx for {:s}\n", name(mode));
            continue;
        }
        std::string error;
        try {
            RunResult r = model->run(inputs, 2);
            // Count, type and size are verified before the data is read as one float. The answer
            // is 4 + 10 + 18 = 32; these small whole numbers are exact in a float, so it can be
            // compared without a tolerance.
            if (!r.ok())
                error = r.error();
            else if (r.tensors().size() != 1 || r.tensors()[0].type != DataType::Float32 ||
                     r.tensors()[0].shape.elements() != 1)
                error = "unexpected output";
            else if (float c = *static_cast<const float*>(r.tensors()[0].data()); c != 32.0f)
                error = fmt::format("answer {} instead of 32", c);
        } catch (const std::exception& e) {
            error = e.what();
        }
        if (error.empty())
            log(2, "test_onnx passed [{:s}] {}\n", name(mode),
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started));
        else
            log(4, "Error running test_onnx for {:s}: {:s}\n", name(mode), error);
    }
}

} // namespace Veltrin::NN::Onnxruntime
