#pragma once
// The exchange of image rectangles with the master: three process-wide
// holders (in, out, mask), the advance-state procedure that fills them and
// points the filter record into them, and the final save of the output.
#include <cstdint>
#include <vector>

#include "glue/HostFilterTypes.h"

namespace Veltrin::Glue {

enum RectKind { RPC_InRect = 0, RPC_OutRect = 1, RPC_MaskRect = 2 };

// left, top, right, bottom; right and bottom exclusive.
struct LTRB {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const LTRB&) const = default;
};

struct RectHolder {
    LTRB rect_;
    std::int32_t lo = 0, hi = 0;
    std::vector<unsigned char> buf_;
    std::int32_t bytesPerSample = 0; // 0: by image mode

    // False when the size cannot be held (no sample size, planes or size out of range).
    bool setRect(const LTRB& r, std::int32_t low, std::int32_t high, std::int32_t bytes);
    bool haveData(const LTRB& r, std::int32_t low, std::int32_t high) const;
    bool isEmpty() const { return rect_ == LTRB{} && buf_.empty(); }
    std::int32_t width() const { return rect_.right - rect_.left; }
    std::int32_t height() const { return rect_.bottom - rect_.top; }
    std::int32_t planes() const { return hi - lo + 1; }
    void clear();
};

RectHolder& rectData(RectKind kind);

// Sample size of an image mode; 0 for modes without one.
std::int32_t bytesPerChannel(std::int16_t imageMode);

// Before Continue: fetch the mask, out and in rectangles the filter asked for.
bool syncRectsLoad();
// After Start and Continue (final) and inside advance state: send the pending output.
bool saveOutRectData(bool final);
bool loadRectData(RectKind kind, const LTRB& r, std::int32_t low, std::int32_t high);
// The request grown to whole 64-pixel blocks filling one pad capacity.
LTRB checkLoadRectData(const LTRB& r, std::int32_t low, std::int32_t high, std::uint32_t capacity);
void fixBuffer(RectHolder& holder);
// Forgets what the holders hold (a harness restarting the exchange).
void clearRectHolders();

} // namespace Veltrin::Glue
