#pragma once
// Sessions of one model planned for the input shapes it is run at.
//
// A session made for free dimensions (a tile of any size) cannot prove any
// two intermediate tensors the same size, so it never lets one operator
// write over an input it no longer needs, nor hands a freed buffer to the
// next tensor: a convolution fused with a sum then first copies the sum
// into a fresh output, on one thread. A session made with those dimensions
// fixed to the run's plans its memory as for a model of fixed shape. The two
// need not round alike: knowing the shapes, the runtime may fuse a sum into
// the convolution before it that it leaves apart for free dimensions (on
// processors of 16-float blocks). So every run of one shape goes through
// the same kind of session (unless memory is too short to plan one), and a
// tile's answer depends on the tile alone, never on what ran before it.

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
    // Inputs of at least minElements elements in all get a session for their
    // shape from its first run; smaller ones, whose runs cost less than
    // planning a session, always go through the model's own session. At most
    // maxSessions shapes have one: the one used longest ago gives way, and
    // gets a new one when it comes back.
    static constexpr size_t minElements = 65536;
    static constexpr size_t maxSessions = 4;

    // bytes: the model; options: those of its own session, cloned for each
    // shaped one. Empty when an input has a free dimension without a name.
    static std::unique_ptr<ShapedSessions> make(API& api, OrtSession* session, const OrtSessionOptions* options,
                                                const char* bytes, size_t size);
    ~ShapedSessions();
    ShapedSessions(const ShapedSessions&) = delete;
    ShapedSessions& operator=(const ShapedSessions&) = delete;

    // The session for inputs of these shapes, kept alive for the run; null
    // for the model's own session (inputs too small, not matching the
    // model's free dimensions, or a shape whose session failed).
    std::shared_ptr<OrtSession> find(const Tensor* inputs, size_t count);

private:
    struct Shape {
        std::vector<int64_t> key; // every input's rank and dimensions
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
