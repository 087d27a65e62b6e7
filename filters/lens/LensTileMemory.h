#pragma once
// A worker's per-tile buffers carved out of one transform buffer, so that a
// caller's workspace cache keeps them from one run to the next like the
// transform buffers: a repeated run neither faults them in nor unmaps them
// again (the unmapping of eight workers' buffers held up the end of a run).

#include "filters/lens/FFT2D.h"

#include <cstddef>
#include <span>

namespace Veltrin::Filters {

class LensTileMemory {
public:
    LensTileMemory() = default;
    LensTileMemory(const LensTileMemory&) = delete;
    LensTileMemory& operator=(const LensTileMemory&) = delete;
    ~LensTileMemory() { release(); }

    // each(place) calls place(span, count) for every std::span: once to size the
    // block, then again to point the spans into it, each on a cache line of
    // its own. The block comes from source when there is one (its contents
    // are then a previous run's). Throws std::bad_alloc.
    template <class F>
    void assign(FftBufferSource* source, F&& each)
    {
        std::size_t bytes = 0;
        each([&](auto& span, std::size_t count) { bytes = place(span, count, bytes, nullptr); });
        release();
        buffer_ = takeFftBuffer(source, (bytes + sizeof(double) - 1) / sizeof(double));
        source_ = source;
        unsigned char* const base = reinterpret_cast<unsigned char*>(buffer_.data());
        bytes = 0;
        each([&](auto& span, std::size_t count) { bytes = place(span, count, bytes, base); });
    }
    // Hands the block back to its source, or frees it; the spans dangle.
    void release()
    {
        if (source_ && !buffer_.empty())
            source_->give(std::move(buffer_));
        buffer_ = FftBuffer();
        source_ = nullptr;
    }

private:
    static constexpr std::size_t kAlign = 64;
    template <class E>
    static std::size_t place(std::span<E>& span, std::size_t count, std::size_t at, unsigned char* base)
    {
        at = (at + kAlign - 1) / kAlign * kAlign;
        if (base)
            span = {reinterpret_cast<E*>(base + at), count};
        return at + count * sizeof(E);
    }

    FftBufferSource* source_ = nullptr;
    FftBuffer buffer_;
};

} // namespace Veltrin::Filters
