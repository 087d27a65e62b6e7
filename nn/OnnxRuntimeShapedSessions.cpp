/*
 * Keeps a small cache of sessions for one model, each made with the free dimensions fixed to the
 * sizes of an actual run. make reads the dimension names from the model's own session and gives
 * null when such sessions are impossible or pointless. find then looks up a run's shapes, creates
 * a session on first use and retires the least recently used one beyond the limit. A null answer
 * from find sends the run to the model's own session. The list of shapes and its use counter are
 * shared by concurrent runs and guarded by one mutex.
 */
#include "nn/OnnxRuntimeShapedSessions.h"

#include "nn/Log.h"
#include "nn/OnnxRuntimeApi.h"

#include <algorithm>
#include <map>
#include <utility>

namespace Veltrin::NN::Onnxruntime {

namespace {

// Names of the free dimensions of every input; false when one has none.
bool freeDimensionNames(API& api, OrtSession* session, std::vector<std::vector<std::string>>& names)
{
    const OrtApi& o = api.ort();
    size_t count = 0;
    api.check(o.SessionGetInputCount(session, &count));
    for (size_t i = 0; i < count; ++i) {
        OrtTypeInfo* type = nullptr;
        api.check(o.SessionGetInputTypeInfo(session, i, &type));
        // Holds the type until the end of this round: info and the symbolic names are views into
        // it.
        const std::unique_ptr<OrtTypeInfo, void (*)(OrtTypeInfo*)> typeGuard(type, o.ReleaseTypeInfo);
        const OrtTensorTypeAndShapeInfo* info = nullptr;
        api.check(o.CastTypeInfoToTensorInfo(type, &info));
        if (!info)
            return false; // not a tensor
        size_t rank = 0;
        api.check(o.GetDimensionsCount(info, &rank));
        std::vector<int64_t> dims(rank);
        std::vector<const char*> symbolic(rank, nullptr);
        api.check(o.GetDimensions(info, dims.data(), rank));
        api.check(o.GetSymbolicDimensions(info, symbolic.data(), rank));
        std::vector<std::string>& input = names.emplace_back(rank);
        for (size_t d = 0; d < rank; ++d) {
            // The runtime reports a free dimension as a negative size. Fixed ones keep an empty
            // string, so dimensions {1, 3, -1, -1} named height and width give {"", "", "height",
            // "width"}.
            if (dims[d] >= 0)
                continue;
            if (!symbolic[d] || !*symbolic[d])
                return false;
            input[d] = symbolic[d];
        }
    }
    return true;
}

std::vector<int64_t> keyOf(const Tensor* inputs, size_t count)
{
    std::vector<int64_t> key;
    for (size_t i = 0; i < count; ++i) {
        // The rank goes in front of the dimensions so that different splits stay apart: {2, 3} and
        // {4} give 2, 2, 3, 1, 4, while {2} and {3, 4} give 1, 2, 2, 3, 4.
        key.push_back(inputs[i].shape.ndims);
        key.insert(key.end(), inputs[i].shape.dims, inputs[i].shape.dims + inputs[i].shape.ndims);
    }
    return key;
}

} // namespace

std::unique_ptr<ShapedSessions> ShapedSessions::make(API& api, OrtSession* session, const OrtSessionOptions* options,
                                                     const char* bytes, size_t size)
{
    std::vector<std::vector<std::string>> names;
    try {
        if (!freeDimensionNames(api, session, names))
            return nullptr;
    } catch (const std::exception& e) {
        log(3, "ShapedSessions: {:s}\n", e.what()); // the model's own session serves every shape
        return nullptr;
    }
    const bool anyFree = std::any_of(names.begin(), names.end(), [](const std::vector<std::string>& input) {
        return std::any_of(input.begin(), input.end(), [](const std::string& n) { return !n.empty(); });
    });
    if (!anyFree)
        return nullptr; // the model's own session is planned for its one shape already
    // The model bytes are copied, because sessions are made from them long after the caller's
    // buffer may be gone. The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<ShapedSessions>(
        new ShapedSessions(api, options, std::string(bytes, size), std::move(names)));
}

// Only the pointer to the options is kept; they must stay valid for as long as find may be called.
ShapedSessions::ShapedSessions(API& api, const OrtSessionOptions* options, std::string bytes,
                               std::vector<std::vector<std::string>> names)
    : api_(api), options_(options), bytes_(std::move(bytes)), names_(std::move(names))
{}

// Drops the cached sessions without touching options_, which the owning model may already have
// released.
ShapedSessions::~ShapedSessions() = default;

std::shared_ptr<OrtSession> ShapedSessions::find(const Tensor* inputs, size_t count)
{
    if (count != names_.size())
        return nullptr;
    size_t elements = 0;
    for (size_t i = 0; i < count; ++i)
        elements += static_cast<size_t>(inputs[i].shape.elements());
    // One input of 1x3x128x128 has 49152 elements and stays below the limit of 65536; 1x3x256x256
    // has 196608 and gets a session.
    if (elements < minElements)
        return nullptr;
    std::vector<int64_t> key = keyOf(inputs, count);
    // Held while a session is created too, so two runs of one new shape do not both plan it. Other
    // runs that reach this point wait meanwhile, but the runs themselves happen outside the lock.
    std::lock_guard lock(mutex_);
    auto it = std::find_if(shapes_.begin(), shapes_.end(), [&](const Shape& s) { return s.key == key; });
    if (it == shapes_.end()) {
        // Shapes without a session (failed, or given way) are forgotten first.
        constexpr size_t maxKept = 4 * maxSessions;
        if (shapes_.size() >= maxKept) {
            // Entries without a session sort first, then the older ones. At 16 entries at most 4
            // own a session, so the one erased never does. A failed shape forgotten this way is
            // tried afresh when it returns.
            auto oldest = std::min_element(shapes_.begin(), shapes_.end(), [](const Shape& a, const Shape& b) {
                return (a.session != nullptr) != (b.session != nullptr) ? b.session != nullptr
                                                                        : a.lastUse < b.lastUse;
            });
            shapes_.erase(oldest);
        }
        shapes_.push_back(Shape{std::move(key)});
        it = shapes_.end() - 1;
    }
    // Taken only after the erase and the push above, which can move the entries; nothing below
    // changes the list's size.
    Shape& shape = *it;
    // Stamped before the session is made, so the new shape is the most recent and cannot be the
    // one retired below. With A to D stamped 1 to 4 and E at 5, A gives way.
    shape.lastUse = ++clock_;
    if (shape.session || shape.failed)
        return shape.session;
    try {
        shape.session = create(inputs, count);
    } catch (const std::bad_alloc&) {
        return nullptr; // asked again on the next run, when there may be room
    }
    // A null session without an exception counts as a lasting failure and is not tried on each
    // run. An entry retired later keeps failed = false, so its next run creates a session again.
    shape.failed = !shape.session;
    if (shape.session) {
        std::vector<Shape*> owning;
        for (Shape& s : shapes_)
            if (s.session)
                owning.push_back(&s);
        if (owning.size() > maxSessions) {
            Shape* oldest = *std::min_element(owning.begin(), owning.end(),
                                              [](const Shape* a, const Shape* b) { return a->lastUse < b->lastUse; });
            oldest->session.reset(); // a run still using it keeps it until it ends
        }
    }
    return shape.session;
}

std::shared_ptr<OrtSession> ShapedSessions::create(const Tensor* inputs, size_t count)
{
    std::map<std::string, int64_t> values;
    for (size_t i = 0; i < count; ++i) {
        const std::vector<std::string>& input = names_[i];
        if (static_cast<size_t>(inputs[i].shape.ndims) != input.size())
            return nullptr; // the model's own session reports the mismatch
        for (size_t d = 0; d < input.size(); ++d) {
            if (input[d].empty())
                continue;
            const int64_t v = inputs[i].shape.dims[d];
            // A name shared by several dimensions is one value: the first occurrence stores it and
            // later ones must agree. Two dimensions named width with sizes 256 and 512 yield no
            // session.
            auto [at, added] = values.emplace(input[d], v);
            if (!added && at->second != v)
                return nullptr; // one name, two sizes: the model's own session says so
        }
    }
    const OrtApi& o = api_.ort();
    OrtSessionOptions* options = nullptr;
    // The overrides go into a clone, as the original options may be shared with other models and
    // must keep their dimensions free.
    if (OrtStatus* st = o.CloneSessionOptions(options_, &options)) {
        log(3, "ShapedSessions: {:s}\n", api_.status_text(st));
        return nullptr;
    }
    const std::unique_ptr<OrtSessionOptions, void (*)(OrtSessionOptions*)> optionsGuard(options,
                                                                                        o.ReleaseSessionOptions);
    for (const auto& [name, v] : values)
        if (OrtStatus* st = o.AddFreeDimensionOverrideByName(options, name.c_str(), v)) {
            log(3, "ShapedSessions: {:s}\n", api_.status_text(st));
            return nullptr;
        }
    OrtSession* session = nullptr;
    if (OrtStatus* st = api_.create_session(bytes_.data(), bytes_.size(), options, &session)) {
        log(3, "ShapedSessions: {:s}\n", api_.status_text(st));
        return nullptr;
    }
    // The last holder releases the session, which may be a finishing run and not the cache.
    return std::shared_ptr<OrtSession>(session, [&o](OrtSession* s) { o.ReleaseSession(s); });
}

} // namespace Veltrin::NN::Onnxruntime
