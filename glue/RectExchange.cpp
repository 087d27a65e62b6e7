/*
 * Moves image rectangles between the filter record and the master, so that the filter works on
 * plain memory while the pixels travel as messages and data streams. An advance-state call first
 * sends held output that the new request no longer fits, then loads mask, output and input into
 * their holders, and last points the record's data fields into those buffers. A load may fetch
 * more than was asked, so later requests inside the same area need no message. Output stays held
 * between calls, so a final save has to push out what remains.
 */
#include "glue/RectExchange.h"

#include "RPC/RpcLog.h"
#include "RPC/RpcMessages.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/HostSuites.h"
#include "glue/LocalFilterRecord.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>

namespace Veltrin::Glue {

using namespace RPC;

namespace {


// Indexed by RectKind, so the enum's values 0 to 2 must match this array's size.
RectHolder g_holders[3];

// VRect lists top before left while LTRB starts with left, so the fields are matched by name.
LTRB fromV(const VRect& v) { return {v.left, v.top, v.right, v.bottom}; }

// A 32-bit rectangle that is all zero counts as not set; askedRect then falls back to the 16-bit
// one of the record.
bool anyNonZero(const VRect& v) { return v.top || v.left || v.bottom || v.right; }

// The rectangle of one kind that the record asks for.
LTRB askedRect(RectKind kind)
{
    const FilterRecord& r = *filterRecord();
    const BigDocumentStruct* big = r.bigDocumentData;
    switch (kind) {
    case RPC_InRect:
        return big && anyNonZero(big->inRect32)
                   ? fromV(big->inRect32)
                   : fromV(VRect{r.inRect.top, r.inRect.left, r.inRect.bottom, r.inRect.right});
    case RPC_OutRect:
        return big && anyNonZero(big->outRect32)
                   ? fromV(big->outRect32)
                   : fromV(VRect{r.outRect.top, r.outRect.left, r.outRect.bottom, r.outRect.right});
    case RPC_MaskRect:
        return big && anyNonZero(big->maskRect32)
                   ? fromV(big->maskRect32)
                   : fromV(VRect{r.maskRect.top, r.maskRect.left, r.maskRect.bottom, r.maskRect.right});
    }
    return {};
}

// Both work on multiples of 64: 65 rounds up to 128 and down to 64, and 64 stays 64. Masking also
// rounds negative values towards the lower multiple, so -1 rounds down to -64.
std::int64_t roundUp64(std::int64_t v) { return (v + 63) & ~std::int64_t(63); }
std::int64_t roundDown64(std::int64_t v) { return v & ~std::int64_t(63); }

// Document bounds in filter coordinates.
LTRB documentBounds()
{
    const FilterRecord& r = *filterRecord();
    const BigDocumentStruct* big = r.bigDocumentData;
    const std::int32_t wholeW = big ? big->wholeSize32.h : r.wholeSize.h;
    const std::int32_t wholeH = big ? big->wholeSize32.v : r.wholeSize.v;
    const std::int32_t fh = big ? big->floatCoord32.h : r.floatCoord.h;
    const std::int32_t fv = big ? big->floatCoord32.v : r.floatCoord.v;
    if (wholeW || wholeH) {
        // The sizes and the origin come from the master: add them in 64 bits.
        auto to32 = [](std::int64_t v) { return std::int32_t(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX)); };
        // A negative float coordinate puts the document's origin at a positive offset: with fh =
        // -20 and a width of 100 the bounds run from 20 to 120. A positive one leaves the origin
        // at 0.
        const std::int64_t ox = std::max<std::int64_t>(0, -std::int64_t(fh));
        const std::int64_t oy = std::max<std::int64_t>(0, -std::int64_t(fv));
        return {to32(ox), to32(oy), to32(wholeW + ox), to32(wholeH + oy)};
    }
    const VPoint size = imageSize32();
    if (size.h || size.v)
        return {0, 0, size.h, size.v};
    return fromV(filterRect32());
}

// The message carries bottom before right, unlike LTRB. The planes take one byte each, which is
// why setRect refuses a high plane above 255.
void putRectMessage(ByteRecord<32>& m, const LTRB& r, std::int32_t lo, std::int32_t hi, RectKind kind)
{
    m.set<std::int32_t>(8, r.left);
    m.set<std::int32_t>(12, r.top);
    m.set<std::int32_t>(16, r.bottom);
    m.set<std::int32_t>(20, r.right);
    m.raw[24] = std::uint8_t(lo);
    m.raw[25] = std::uint8_t(hi);
    m.raw[26] = std::uint8_t(kind);
    m.raw[27] = 0;
}

void expectReply(const char* op, std::int32_t expected, const char* text)
{
    if (RpcSlaveBroker::message_code() != expected)
        rpc_master_check_failed("RPC/GlueAPI", __LINE__, op, text);
}

// Sets the data pointer and byte counts of one kind, or clears them.
void fixPointers()
{
    // Must run after the loads, because the pointers lead into the holders' vectors and hold only
    // until the next resize. An empty request gets a null pointer and zero strides.
    FilterRecord& r = *filterRecord();
    const std::int32_t b = bytesPerChannel(r.imageMode);
    const LTRB inR = askedRect(RPC_InRect);
    if (inR.empty()) {
        r.inData = nullptr;
        r.inRowBytes = r.inColumnBytes = r.inPlaneBytes = 0;
    } else {
        const RectHolder& h = g_holders[RPC_InRect];
        RPC_CHECK_AS("fixPointers", h.haveData(inR, r.inLoPlane, r.inHiPlane),
                     "rectData[ RPC_InRect ].haveData( inR, filterRecord->inLoPlane, filterRecord->inHiPlane )");
        // The strides follow the held rectangle and planes, not the requested ones, since the
        // buffer may be larger than the request.
        const std::int64_t P = h.planes(), W = h.width();
        r.inPlaneBytes = b;
        r.inColumnBytes = std::int32_t(b * P);
        r.inRowBytes = std::int32_t(W * b * P);
        // Samples are interleaved by plane. With a held rectangle at 0,0 that is 128 wide with 3
        // planes from plane 0, one byte each, a request at left 10, top 2, plane 1 starts at (10 +
        // 2 * 128) * 3 + 1 = 799.
        r.inData =
            const_cast<unsigned char*>(h.buf_.data()) +
            b * (((inR.left - h.rect_.left) + std::int64_t(inR.top - h.rect_.top) * W) * P + (r.inLoPlane - h.lo));
    }
    const LTRB outR = askedRect(RPC_OutRect);
    if (outR.empty()) {
        r.outData = nullptr;
        r.outRowBytes = r.outColumnBytes = r.outPlaneBytes = 0;
    } else {
        RectHolder& h = g_holders[RPC_OutRect];
        RPC_CHECK_AS("fixPointers", h.haveData(outR, r.outLoPlane, r.outHiPlane),
                     "rectData[ RPC_OutRect ].haveData( outR, filterRecord->outLoPlane, filterRecord->outHiPlane )");
        const std::int64_t P = h.planes(), W = h.width();
        r.outPlaneBytes = b;
        r.outColumnBytes = std::int32_t(b * P);
        r.outRowBytes = std::int32_t(W * b * P);
        r.outData = h.buf_.data() + b * (((outR.left - h.rect_.left) + std::int64_t(outR.top - h.rect_.top) * W) * P +
                                         (r.outLoPlane - h.lo));
    }
    const LTRB maskR = askedRect(RPC_MaskRect);
    if (maskR.empty()) {
        r.maskData = nullptr;
        r.maskRowBytes = 0;
    } else {
        RectHolder& h = g_holders[RPC_MaskRect];
        RPC_CHECK_AS("fixPointers", h.haveData(maskR, 0, 0), "rectData[ RPC_MaskRect ].haveData( maskR, 0, 0 )");
        // The mask is one plane of single bytes, so its row stride is simply the held width.
        r.maskRowBytes = h.width();
        r.maskData = h.buf_.data() + (maskR.left - h.rect_.left) + std::int64_t(maskR.top - h.rect_.top) * h.width();
    }
}

} // namespace

std::int32_t bytesPerChannel(std::int16_t mode)
{
    switch (mode) {
    case 1:
    case 3:
    case 4:
    case 9: return 1;
    case 10:
    case 11:
    case 12:
    case 13: return 2;
    case 16:
    case 17: return 4;
    default: return 0;
    }
}

RectHolder& rectData(RectKind kind) { return g_holders[kind]; }

void clearRectHolders()
{
    for (auto& h : g_holders)
        h.clear();
}

// Leaves bytesPerSample as it was; the next successful setRect overwrites it.
void RectHolder::clear()
{
    rect_ = {};
    lo = hi = 0;
    buf_.clear();
}

bool RectHolder::setRect(const LTRB& r, std::int32_t low, std::int32_t high, std::int32_t bytes)
{
    // The argument 0 means the size comes from the image mode. The raw argument is what gets
    // stored below, so fixBuffer can tell the one-byte mask from image data.
    const std::int32_t b = bytes ? bytes : bytesPerChannel(filterRecord()->imageMode);
    // Everything that sizes the buffer is checked in 64 bits before use:
    // planes travel as bytes, and a stream holds at most 1 GiB.
    std::uint64_t size = 0;
    // The all-zero rectangle skips the checks and yields an empty buffer. A refusal returns before
    // any field changes, so the holder keeps its former content.
    if (!(r == LTRB{})) {
        if (b <= 0 || low < 0 || high < low || high > 255 || r.empty())
            return false;
        size = std::uint64_t(std::int64_t(r.right) - r.left) * std::uint64_t(std::int64_t(r.bottom) - r.top) *
               std::uint64_t(high - low + 1) * std::uint64_t(b);
        if (size > RpcMsgPad::MaxDataStreamSize)
            return false;
    }
    rect_ = r;
    lo = low;
    hi = high;
    bytesPerSample = bytes;
    // The zero fill applies just to bytes added by the resize; older bytes stay until the received
    // stream overwrites them.
    buf_.resize(std::size_t(size), 0);
    rpc_log("RectHolder::setRect() done\n    rect_ = (%d,%d,%d,%d) %d:%d [%d]\n", r.left, r.top, r.right, r.bottom,
            low, high, int(buf_.size()));
    return true;
}

bool RectHolder::haveData(const LTRB& r, std::int32_t low, std::int32_t high) const
{
    // Containment is enough, for the rectangle as well as for the planes: planes 0 to 3 held
    // satisfy a request for 1 to 2.
    return !buf_.empty() && rect_.left <= r.left && rect_.top <= r.top && r.right <= rect_.right &&
           r.bottom <= rect_.bottom && lo <= low && high <= hi;
}

// Keeps left and top and extends right and bottom. For a request of 64 x 64 at 0,0 with p = 1, C =
// 20000 and a document 100 wide and 1000 high, c = 312 passes the right edge, so w = 100; then r =
// 200 rows fit, rounded down to 192. The result is 100 x 192, or 19200 bytes.
LTRB checkLoadRectData(const LTRB& R, std::int32_t low, std::int32_t high, std::uint32_t C)
{
    const LTRB B = documentBounds();
    if (R.left < B.left || R.top < B.top || R.right > B.right || R.bottom > B.bottom)
        return R;
    const std::int64_t p = std::int64_t(bytesPerChannel(filterRecord()->imageMode)) * (std::int64_t(high) - low + 1);
    // No sample size or no planes: nothing to grow (and nothing to divide by).
    if (p <= 0 || C == 0)
        return R;
    const std::int64_t right64 = std::min<std::int64_t>(roundUp64(R.right), B.right);
    const std::int64_t bottom64 = std::min<std::int64_t>(roundUp64(R.bottom), B.bottom);
    std::int64_t w = right64 - R.left;
    std::int64_t h = bottom64 - R.top;
    if (w <= 0 || h <= 0)
        return R;
    // A request that fills the capacity once rounded to blocks goes out as it was asked, without
    // the rounding.
    if (std::uint64_t(w) * std::uint64_t(h) * std::uint64_t(p) >= C)
        return R;
    // The width grows first, using the block-rounded height; the rows then share what capacity is
    // left.
    const std::int64_t c = std::int64_t(C) / (h * p);
    if (R.left + c >= B.right) {
        w = B.right - R.left;
    } else {
        const std::int64_t a = roundDown64(R.left + c);
        w = a < R.right ? c : a - R.left;
    }
    if (w <= 0)
        return R;
    const std::int64_t r = std::int64_t(C) / (w * p);
    if (r > h) {
        const std::int64_t e = R.top + r;
        if (e > B.bottom) {
            h = B.bottom - R.top;
        } else {
            const std::int64_t a = roundDown64(e);
            // Rounding down may fall short of the requested bottom; h then keeps its earlier
            // block-rounded value.
            if (a >= R.bottom)
                h = a - R.top;
        }
    }
    const LTRB grown{R.left, R.top, std::int32_t(R.left + w), std::int32_t(R.top + h)};
    if (grown.right < R.right || grown.bottom < R.bottom) {
        rpc_log(" checkLoadRectData : logic error\n");
        return R;
    }
    rpc_log("checkLoadRectData: expand rect from [%d,%d:%d,%d] to [%d,%d:%d,%d]\n", R.left, R.top, R.right, R.bottom,
            grown.left, grown.top, grown.right, grown.bottom);
    return grown;
}

// Swapping is its own inverse, so the same call serves data just received and data about to be
// sent. One-byte samples need no swap and pass through unchanged.
void fixBuffer(RectHolder& h)
{
    const std::int16_t mode = filterRecord()->imageMode;
    if (h.bytesPerSample == 1 || !RpcSlaveBroker::master_byte_order_differs())
        return;
    if (mode >= 10 && mode <= 13) {
        for (std::size_t i = 0; i + 1 < h.buf_.size(); i += 2)
            std::swap(h.buf_[i], h.buf_[i + 1]);
    } else if (mode == 16 || mode == 17) {
        for (std::size_t i = 0; i + 3 < h.buf_.size(); i += 4) {
            std::uint32_t v;
            std::memcpy(&v, &h.buf_[i], 4);
            v = RpcSlaveBroker::swap32(v);
            std::memcpy(&h.buf_[i], &v, 4);
        }
    }
}

bool loadRectData(RectKind kind, const LTRB& R, std::int32_t low, std::int32_t high)
{
    if (R.empty())
        return true;
    RectHolder& h = g_holders[kind];
    // Answers from memory when the holder covers the request; this is what makes the enlarged
    // fetches pay off.
    if (h.haveData(R, low, high))
        return true;
    // Output is enlarged and fetched too: saveOutRectData sends the whole held rectangle, so
    // pixels the filter leaves alone must already be the host's. The mask is fetched exactly as
    // asked.
    const LTRB N = kind == RPC_MaskRect ? R : checkLoadRectData(R, low, high, RpcSlaveBroker::get_max_data_size());
    if (!h.setRect(N, low, high, kind == RPC_MaskRect ? 1 : 0)) {
        rpc_log("Veltrin::Glue::loadRectData( %d ) : cannot hold [%d,%d,%d,%d] [%d:%d]\n", kind, N.left, N.top,
                N.right, N.bottom, low, high);
        h.clear();
        return false;
    }
    rpc_log("Veltrin::Glue::loadRectData( %d ) : [%d,%d,%d,%d] [%d:%d]\n", kind, N.left, N.top, N.right, N.bottom,
            low, high);
    ByteRecord<32> m;
    putRectMessage(m, N, low, high, kind);
    if (!RpcSlaveBroker::send_record(S2M_GetRectData, m)) {
        rpc_log("Veltrin::Glue::loadRectData() : S2M_GetRectData failed\n");
        return false;
    }
    expectReply("loadRectData", M2S_DataStream, "message_code() == M2S_DataStream");
    if (!RpcSlaveBroker::receive_data_block(h.buf_.data(), h.buf_.size())) {
        // Emptying the holder keeps haveData from accepting a partly received buffer later.
        h.clear();
        return false;
    }
    fixBuffer(h);
    return true;
}

bool syncRectsLoad()
{
    const FilterRecord& r = *filterRecord();
    if (!loadRectData(RPC_MaskRect, askedRect(RPC_MaskRect), 0, 0))
        return false;
    if (!loadRectData(RPC_OutRect, askedRect(RPC_OutRect), r.outLoPlane, r.outHiPlane))
        return false;
    if (!loadRectData(RPC_InRect, askedRect(RPC_InRect), r.inLoPlane, r.inHiPlane))
        return false;
    // Comes after all three loads, since each may resize a buffer the pointers lead into.
    fixPointers();
    return true;
}

// Without final, output is kept while the new request is empty or lies inside the held area. With
// 256 x 64 held, four neighbouring 64 x 64 tiles thus go back in one transfer.
bool saveOutRectData(bool final)
{
    RectHolder& h = g_holders[RPC_OutRect];
    if (h.isEmpty())
        return true;
    const FilterRecord& r = *filterRecord();
    const LTRB O = askedRect(RPC_OutRect);
    // The same rectangle asked for other planes is new output: the held planes
    // must reach the host before the buffer is refilled.
    if (!final && (O.empty() || h.haveData(O, r.outLoPlane, r.outHiPlane)))
        return true;
    rpc_log("Veltrin::Glue::saveOutRectData() : [%d,%d,%d,%d] [%d:%d]\n", h.rect_.left, h.rect_.top, h.rect_.right,
            h.rect_.bottom, h.lo, h.hi);
    ByteRecord<32> m;
    putRectMessage(m, h.rect_, h.lo, h.hi, RPC_OutRect);
    if (!RpcSlaveBroker::send_record(S2M_SetRectData, m)) {
        rpc_alert("Veltrin::Glue::saveOutRectData() : S2M_SetRectData failed\n");
        return false;
    }
    // A bare M2S_Void is the host refusing the write: a failed write, not a
    // broken exchange, so the caller may keep its result and tell the user.
    // The refused data is dropped: no later flush offers it again.
    if (RpcSlaveBroker::message_code() == M2S_Void) {
        rpc_log("Veltrin::Glue::saveOutRectData() : the host refused the write\n");
        h.clear();
        return false;
    }
    expectReply("saveOutRectData", M2S_ClearToSend, "message_code() == M2S_ClearToSend");
    // Puts the buffer into the master's byte order in place, so the filter can no longer use it;
    // the clear after the transfer drops it.
    fixBuffer(h);
    if (!RpcSlaveBroker::send_data_block(h.buf_.data(), h.buf_.size())) {
        rpc_alert("Veltrin::Glue::saveOutRectData() : send_data_block() failed\n");
        return false;
    }
    // Here, after the data, M2S_Void confirms the write, while the same code in reply to the
    // request itself means refusal.
    expectReply("saveOutRectData", M2S_Void, "message_code() == M2S_Void");
    h.clear();
    return true;
}

OSErr glueAdvanceState()
{
    // Saving comes first because loading a new output rectangle reuses the buffer that still holds
    // the filter's results.
    if (!saveOutRectData(false)) {
        rpc_log("glueAdvanceState() : syncRectsSave error\n");
        return paramErr;
    }
    if (!syncRectsLoad()) {
        rpc_log("glueAdvanceState() : syncRectsLoad error\n");
        return paramErr;
    }
    return 0;
}

} // namespace Veltrin::Glue
