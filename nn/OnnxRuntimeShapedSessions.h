#pragma once
// Sessions of one model planned for the input shapes it keeps being run at.
//
// A session made for free dimensions (a tile of any size) cannot prove any
// two intermediate tensors the same size, so it never lets one operator
// write over an input it no longer needs, nor hands a freed buffer to the
// next tensor: a convolution fused with a sum then first copies the sum
// into a fresh output, on one thread. A session made with those dimensions
// fixed to the run's plans its memory as for a model of fixed shape and
// computes the same operations on the same values: the results stay exactly
// the same.

#include "nn/Tensor.h"

#include <onnxruntime_c_api.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Veltrin::NN::Onnxruntime {

class API;

class ShapedSessions {
public:
    // A shape gets a session of its own on its runsBeforeOwnSession-th run
    // (the runs before go through the model's own session), and at most
    // maxSessions shapes have one: the one used longest ago gives way.
    static constexpr int runsBeforeOwnSession = 4;
    static constexpr size_t maxSessions = 4;

    // bytes: the model; options: those of its own session, cloned for each
    // shaped one. Empty when an input has a free dimension without a name.
    static std::unique_ptr<ShapedSessions> make(API& api, OrtSession* session, const OrtSessionOptions* options,
                                                const char* bytes, size_t size);
    ~ShapedSessions();
    ShapedSessions(const ShapedSessions&) = delete;
    ShapedSessions& operator=(const ShapedSessions&) = delete;

    // The session for inputs of these shapes, kept alive for the run; null
    // for the model's own session (a shape not yet run often enough, not
    // matching the model's free dimensions, or whose session failed).
    std::shared_ptr<OrtSession> find(const Tensor* inputs, size_t count);

private:
    struct Shape {
        std::vector<int64_t> key; // every input's rank and dimensions
        int runs = 0;
        bool failed = false;
        uint64_t lastUse = 0;
        std::shared_ptr<OrtSession> session;
    };

    ShapedSessions(API& api, const OrtSessionOptions* options, std::string bytes,
                   std::vector<std::vector<std::string>> names);
    std::shared_ptr<OrtSession> create(const Tensor* inputs, size_t count);

    API& api_;
    const OrtSessionOptions* options_;
    const std::string bytes_;
    const std::vector<std::vector<std::string>> names_; // per input and dimension; empty for a fixed one
    std::mutex mutex_;
    std::vector<Shape> shapes_;
    uint64_t clock_ = 0;
};

} // namespace Veltrin::NN::Onnxruntime
