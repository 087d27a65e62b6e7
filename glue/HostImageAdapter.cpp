/*
 * Carries pixels between the host's filter record and the engine's channels, and wraps the host's
 * handle, property and advance calls. Loading runs from loadHostImage through a memory check to
 * loadPlane and convertFromHost; saving runs from saveHostImage through putChannel to
 * convertToHost. Both directions work in tiles of at most 64 x 64: set the rectangle and plane in
 * the record, call hostAdvanceState, then touch the buffer the record points to. The record
 * pointer, the mutex around host calls and the peak factor of the run are shared by the whole
 * process.
 */
#include "glue/HostImageAdapter.h"

#include "RPC/RpcLog.h"
#include "filters/common/FloatSampleBounds.h"
#include "glue/HostGuards.h"
#include "glue/LocalFilterRecord.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <optional>
#include <string>

#include <sys/resource.h>

namespace Veltrin::Glue {

using namespace DataStorage;

namespace {

// Info is the default threshold, so the qCDebug line at the end of loadPlane stays silent until a
// logging rule enables debug for this category.
Q_LOGGING_CATEGORY(lcAdobePlugin, "lib.adobeplugin", QtInfoMsg)

constexpr int kTile = 64;

// Tiles over a side of up to the int limit, counted in 64 bits.
int tilesOver(int side) { return int((std::int64_t(side) + kTile - 1) / kTile); }

// One host image mode and what it means on both sides: how the host stores a sample and which
// engine type receives it.
struct ModeInfo {
    std::int16_t mode;
    ChannelSet colours;
    HostSample sample;
    ChannelType engine;
    // Also the index of the first plane after the colours: planeIndex puts alpha there, so it must
    // agree with the channels in colours.
    int colourPlanes;
    int profileKind; // colour-space kind of the document's profile; 0 for the float modes
};

// Host and engine depth match in each row, yet 16-bit samples still need converting: the host's
// run from 0 to 32768, the engine's from 0 to 65535.
const ModeInfo kModes[] = {
    {1, kSetGray, HostSample::U8, kTypeU8, 1, 1},       {3, kSetRGB, HostSample::U8, kTypeU8, 3, 2},
    {4, kSetCMYK, HostSample::U8, kTypeU8, 4, 3},       {9, kSetLab, HostSample::U8, kTypeU8, 3, 4},
    {10, kSetGray, HostSample::U16, kTypeU16, 1, 1},    {11, kSetRGB, HostSample::U16, kTypeU16, 3, 2},
    {12, kSetLab, HostSample::U16, kTypeU16, 3, 4},     {13, kSetCMYK, HostSample::U16, kTypeU16, 4, 3},
    {16, kSetRGB, HostSample::Float, kTypeFloat, 3, 0}, {17, kSetGray, HostSample::Float, kTypeFloat, 1, 0},
};

// Gives null for a mode that is not in the table, so a caller has to test the result before using
// it.
const ModeInfo* modeInfo(std::int16_t mode)
{
    for (const ModeInfo& m : kModes)
        if (m.mode == mode)
            return &m;
    return nullptr;
}

int bitsOf(const ModeInfo* m)
{
    // Accepts null so that the error messages can pass a failed lookup straight in; it then reads
    // -1.
    if (!m)
        return -1;
    return m->sample == HostSample::U8 ? 8 : m->sample == HostSample::U16 ? 16 : 32;
}

// Picks the channels whose samples run the opposite way in host and engine; loadPlane and
// putChannel both flip them, so a load followed by a save keeps the sense.
bool isCmyk(ChannelId id) { return id == kChCyan || id == kChMagenta || id == kChYellow || id == kChBlack; }

// The host plane that holds a channel.
int planeIndex(ChannelId id, const ModeInfo& m, bool transparency)
{
    // Channels of different colour modes share an index, since a document has only one mode: red,
    // cyan, gray and L are all plane 0.
    switch (id) {
    case kChGray:
    case kChRed:
    case kChCyan:
    case kChL: return 0;
    case kChGreen:
    case kChMagenta:
    case kChA: return 1;
    case kChBlue:
    case kChYellow:
    case kChB: return 2;
    case kChBlack: return 3;
    case kChAlpha: return m.colourPlanes;
    // The mask follows the alpha plane if there is one. In RGB it is plane 4 with transparency and
    // plane 3 without.
    case kChMask: return m.colourPlanes + (transparency ? 1 : 0);
    // An unlisted id throws instead of returning an index, and the exception passes through
    // loadPlane and putChannel to their caller.
    default: throw std::logic_error("Unsupported channel: " + std::to_string(id) + " for host plane");
    }
}

// Float to integer: NaN gives 0, values saturate, rounding half up.
template <class T>
T roundSaturated(float v, float scale, float maxValue)
{
    if (!(v > 0.0f))
        return 0; // NaN and negatives
    // Capped before the cast, which would be undefined for a value outside T. With scale and
    // maximum 255, an input of 2.0 gives 510 and then 255; infinity also ends at 255.
    const float x = std::min(v * scale, maxValue);
    // Adding a half and truncating rounds: 0.5 at scale 255 is 127.5, which becomes 128.
    return static_cast<T>(std::trunc(x + 0.5f) > maxValue ? maxValue : std::trunc(x + 0.5f));
}

void setRect16(Rect& r, const IRect& t)
{
    // The host's order is top, left, bottom, right, unlike IRect's left, top, right, bottom.
    // Coordinates above 32767 do not fit these fields, which is why askRect prefers the 32-bit
    // ones when the record has them.
    r = {std::int16_t(t.top), std::int16_t(t.left), std::int16_t(t.bottom), std::int16_t(t.right)};
}

// Sets the asked rectangle of one kind, 16-bit or 32-bit as the record uses.
void askRect(FilterRecord& r, int kind, const IRect& t)
{
    // Kind 0 is the input, 1 the output and any other value the mask. An empty rectangle asks for
    // nothing of that kind.
    const VRect v{t.top, t.left, t.bottom, t.right};
    if (BigDocumentStruct* big = r.bigDocumentData) {
        (kind == 0 ? big->inRect32 : kind == 1 ? big->outRect32 : big->maskRect32) = v;
    } else {
        setRect16(kind == 0 ? r.inRect : kind == 1 ? r.outRect : r.maskRect, t);
    }
}

// A "Name: value kB" field of a /proc file, in KiB.
std::optional<std::int64_t> procFieldKiB(const char* file, const char* name)
{
    std::ifstream in(file);
    // The colon keeps a longer field name with the same beginning from matching. For "VmSize:
    // 2048 kB" the text after the key is parsed, blanks skipped, and the result is 2048.
    const std::string key = std::string(name) + ":";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atoll(line.c_str() + key.size());
    // Reached when the file cannot be opened as well as when the field is absent.
    return std::nullopt;
}

// The first number in a file (-1 when it holds none, as "max" for no limit).
double numberIn(const std::string& path)
{
    std::ifstream in(path);
    double v = -1;
    // A failed parse may have stored 0 in v, which would read as a limit of nothing, so -1 is
    // returned explicitly.
    return in >> v ? v : -1;
}

// What the process's memory control group and those above it leave (the
// least of their limits less their use); -1 without a limit.
double cgroupRoom()
{
    std::ifstream in("/proc/self/cgroup");
    std::string line, v2, v1;
    while (std::getline(in, line)) {
        // The unified hierarchy's line looks like "0::/a/b"; dropping three characters leaves the
        // path "/a/b".
        if (line.rfind("0::", 0) == 0)
            v2 = line.substr(3);
        // A version 1 line looks like "5:memory:/x"; the eight characters of the marker are
        // skipped to leave "/x".
        const auto at = line.find(":memory:");
        if (at != std::string::npos)
            v1 = line.substr(at + 8);
    }
    double least = -1;
    const auto consider = [&](const std::string& dir, const char* limitName, const char* usageName) {
        const double limit = numberIn(dir + "/" + limitName);
        // cgroup v1 reports no limit as a huge number.
        if (limit < 0 || limit >= 9.0e18)
            return;
        // An unreadable usage (-1) counts as 0, leaving the whole limit as room. Use above the
        // limit gives 0 and not a negative number, which would be taken for no limit.
        const double room = std::max(0.0, limit - std::max(0.0, numberIn(dir + "/" + usageName)));
        if (least < 0 || room < least)
            least = room;
    };
    // A parent's limit binds its children too, so the walk goes up to the root: "/a/b", then "/a",
    // then the empty path, which is looked at before the loop ends.
    for (std::string path = v2; !v2.empty();) {
        consider("/sys/fs/cgroup" + path, "memory.max", "memory.current");
        if (path.empty() || path == "/")
            break;
        path = path.substr(0, path.find_last_of('/'));
    }
    if (!v1.empty())
        consider("/sys/fs/cgroup/memory" + v1, "memory.limit_in_bytes", "memory.usage_in_bytes");
    return least;
}

// Leaves the -1 marker alone; divided, it would print as -0 in the log line that explains -1 as no
// limit.
double mib(double bytes) { return bytes < 0 ? -1 : bytes / 1048576.0; }

// The peak factor of the run under way (RunPeak); 1 outside a run.
double& runPeakFactor()
{
    // Set and restored by RunPeak and read by loadHostImage for its memory check.
    static double factor = 1;
    return factor;
}

} // namespace

// Held around each call into the host made here. It is not recursive: code that holds it must not
// call the wrappers below, or the thread blocks on itself.
std::mutex& hostCallMutex()
{
    static std::mutex m;
    return m;
}

// Returns a reference to the pointer, so assigning to the result switches the record for all the
// functions here. filterRecord() is asked only on the first call.
FilterRecord*& currentFilterRecord()
{
    static FilterRecord* r = filterRecord();
    return r;
}

// A missing record or callback gives a nonzero code like a host error, so the tile loops need just
// one test.
OSErr hostAdvanceState()
{
    FilterRecord* r = currentFilterRecord();
    if (!r || !r->advanceState)
        return paramErr;
    std::lock_guard lock(hostCallMutex());
    return r->advanceState();
}

// The handle wrappers check the record, the procedure table and the entry before taking the mutex.
// If one is missing they do nothing or return null or 0.
Handle hostNewHandle(std::int32_t size)
{
    FilterRecord* r = currentFilterRecord();
    if (!r || !r->handleProcs || !r->handleProcs->newProc)
        return nullptr;
    std::lock_guard lock(hostCallMutex());
    return r->handleProcs->newProc(size);
}

void hostDisposeHandle(Handle h)
{
    FilterRecord* r = currentFilterRecord();
    if (!h || !r || !r->handleProcs || !r->handleProcs->disposeProc)
        return;
    std::lock_guard lock(hostCallMutex());
    r->handleProcs->disposeProc(h);
}

// 0 can mean an empty handle, a null one or a host without this call; the caller cannot tell them
// apart.
std::int32_t hostGetHandleSize(Handle h)
{
    FilterRecord* r = currentFilterRecord();
    if (!h || !r || !r->handleProcs || !r->handleProcs->getSizeProc)
        return 0;
    std::lock_guard lock(hostCallMutex());
    return r->handleProcs->getSizeProc(h);
}

Ptr hostLockHandle(Handle h, bool moveHigh)
{
    FilterRecord* r = currentFilterRecord();
    if (!h || !r || !r->handleProcs || !r->handleProcs->lockProc)
        return nullptr;
    std::lock_guard lock(hostCallMutex());
    return r->handleProcs->lockProc(h, moveHigh);
}

void hostUnlockHandle(Handle h)
{
    FilterRecord* r = currentFilterRecord();
    if (!h || !r || !r->handleProcs || !r->handleProcs->unlockProc)
        return;
    std::lock_guard lock(hostCallMutex());
    r->handleProcs->unlockProc(h);
}

// The host's h is the width and v the height. Without a record the result is empty, so rectangles
// clipped to it become empty as well.
IRect hostImageRect()
{
    const FilterRecord* r = currentFilterRecord();
    if (!r)
        return {};
    // Big documents keep their size in the 32-bit fields only.
    if (r->bigDocumentData)
        return {0, 0, r->bigDocumentData->wholeSize32.h, r->bigDocumentData->wholeSize32.v};
    return {0, 0, r->wholeSize.h, r->wholeSize.v};
}

bool hostHasInputTransparency() { return currentFilterRecord() && currentFilterRecord()->inTransparencyMask != 0; }
bool hostLacksOutputTransparency()
{
    // No record counts as lacking transparency, so this is not simply the opposite of having a
    // record with a zero field.
    return !currentFilterRecord() || currentFilterRecord()->outTransparencyMask == 0;
}

// 0 is returned for an unknown mode as well as for the float modes.
int hostProfileKind()
{
    const FilterRecord* r = currentFilterRecord();
    const ModeInfo* m = r ? modeInfo(r->imageMode) : nullptr;
    return m ? m->profileKind : 0;
}

PixelFormat hostPixelFormat(bool withAlpha)
{
    const FilterRecord* r = currentFilterRecord();
    const ModeInfo* m = r ? modeInfo(r->imageMode) : nullptr;
    if (!m) {
        qCCritical(lcAdobePlugin, "Unknown host bit depth: %d\n", -1);
        // Cleared on purpose: loadHostImage recognises failure by a format with no channels.
        PixelFormat f;
        f.clear();
        return f;
    }
    // A set has one bit per channel id. Alpha joins when the caller wants it even if the host has
    // none; loadPlane then fills it with the maximum.
    ChannelSet set = m->colours;
    if (withAlpha || hostHasInputTransparency())
        set |= ChannelSet(1) << kChAlpha;
    return PixelFormat(set, m->engine);
}

QString hostDocumentTitle()
{
    constexpr OSType kSignature = 0x3842494D; // '8BIM'
    constexpr OSType kTitle = 0x7469746C;     // 'titl'
    FilterRecord* r = currentFilterRecord();
    if (!r || !r->propertyProcs || !r->propertyProcs->getPropertyProc)
        return {};
    Handle h = nullptr;
    OSErr err;
    {
        // The inner scope releases the mutex before hostGetHandleSize and the lock guard below,
        // which take it themselves.
        std::lock_guard lock(hostCallMutex());
        err = r->propertyProcs->getPropertyProc(kSignature, kTitle, 0, nullptr, &h);
    }
    if (!h)
        return {};
    QString title;
    // The host may hand over a handle together with an error; its contents are then ignored, but
    // it is still disposed of below.
    if (err == 0 && hostGetHandleSize(h) > 0) {
        HostHandleLock lock(h);
        if (lock && lock.size() > 0) {
            // A host may count a terminating zero; the title ends there. Only
            // the bytes actually held are read, whatever size came first.
            const std::size_t held = std::size_t(lock.size());
            // With the three bytes 'a', 'b', 0 held, end lies two past the start and the title is
            // "ab". Without a zero, all held bytes are used.
            const auto* end = static_cast<const char*>(std::memchr(lock.data(), 0, held));
            title = QString::fromUtf8(lock.data(), end ? int(end - lock.data()) : int(held));
        }
        // Unlocked here and not left to the destructor, so a failure reaches the caller at once.
        // It does nothing if the lock was never obtained.
        lock.unlock();
    }
    // The property handle is the caller's to dispose of, whatever it held.
    hostDisposeHandle(h);
    return title;
}

// Converts n contiguous samples. The caller removes any interleaving first, and both buffers must
// hold n samples of their own type.
void convertFromHost(const void* host, HostSample ht, void* engine, ChannelType et, int n)
{
    auto* s8 = static_cast<const std::uint8_t*>(host);
    auto* s16 = static_cast<const std::uint16_t*>(host);
    auto* sf = static_cast<const float*>(host);
    auto* d8 = static_cast<std::uint8_t*>(engine);
    auto* d16 = static_cast<std::uint16_t*>(engine);
    auto* df = static_cast<float*>(engine);
    for (int i = 0; i < n; ++i) {
        switch (ht) {
        // The factor 257 spreads 8 bits over the full 16-bit range: 128 becomes 32896 and 255
        // becomes 65535.
        case HostSample::U8:
            if (et == kTypeU8)
                d8[i] = s8[i];
            else if (et == kTypeU16)
                d16[i] = std::uint16_t(s8[i] * 257);
            else
                df[i] = s8[i] * (1.0f / 255.0f);
            break;
        case HostSample::U16: {
            // Anything above the host's maximum of 32768 is cut to it, otherwise the 8-bit result
            // could pass 255 and wrap. The middle value 16384 gives 127, 32767 or 0.5, depending
            // on the engine type.
            const std::uint32_t s = std::min<std::uint32_t>(s16[i], 32768);
            // Rounded so that writing back gives the host value again.
            if (et == kTypeU8)
                d8[i] = std::uint8_t((s * 255 + 16383) / 32768);
            else if (et == kTypeU16)
                d16[i] = std::uint16_t((s * 65535 + 16383) / 32768);
            else
                df[i] = float(s) * (1.0f / 32768.0f);
            break;
        }
        case HostSample::Float:
            if (et == kTypeU8)
                d8[i] = roundSaturated<std::uint8_t>(sf[i], 255.0f, 255.0f);
            else if (et == kTypeU16)
                d16[i] = roundSaturated<std::uint16_t>(sf[i], 65535.0f, 65535.0f);
            else
                df[i] = Filters::boundedFloatSample(sf[i]);
            break;
        }
    }
}

// The counterpart of convertFromHost; the integer roundings of the two are matched, so change them
// together.
void convertToHost(const void* engine, ChannelType et, void* host, HostSample ht, int n)
{
    auto* s8 = static_cast<const std::uint8_t*>(engine);
    auto* s16 = static_cast<const std::uint16_t*>(engine);
    auto* sf = static_cast<const float*>(engine);
    auto* d8 = static_cast<std::uint8_t*>(host);
    auto* d16 = static_cast<std::uint16_t*>(host);
    auto* df = static_cast<float*>(host);
    for (int i = 0; i < n; ++i) {
        switch (ht) {
        // Undoes the factor 257: 32896 plus 127, divided by 257, is 128 again.
        case HostSample::U8:
            if (et == kTypeU8)
                d8[i] = s8[i];
            else if (et == kTypeU16)
                d8[i] = std::uint8_t((s16[i] + 127) / 257);
            else
                d8[i] = roundSaturated<std::uint8_t>(sf[i], 255.0f, 255.0f);
            break;
        // 255 becomes exactly 32768. 128 becomes 16448 after truncation, and convertFromHost turns
        // that back into 128. A 16-bit engine value of 32767 gives 16384, the host value it came
        // from.
        case HostSample::U16:
            if (et == kTypeU8)
                d16[i] = std::uint16_t(s8[i] * 32768u / 255u);
            else if (et == kTypeU16)
                d16[i] = std::uint16_t((std::uint32_t(s16[i]) * 32768u + 32767u) / 65535u);
            else
                d16[i] = roundSaturated<std::uint16_t>(sf[i], 32768.0f, 32768.0f);
            break;
        case HostSample::Float:
            if (et == kTypeU8)
                df[i] = s8[i] * (1.0f / 255.0f);
            else if (et == kTypeU16)
                df[i] = s16[i] * (1.0f / 65535.0f);
            else
                df[i] = Filters::boundedFloatSample(sf[i]);
            break;
        }
    }
}

// Works in place and is its own inverse for the integer types. An unknown type is logged and its
// samples stay as they are.
void invertSamples(void* engine, ChannelType et, int n)
{
    if (et == kTypeU8) {
        auto* p = static_cast<std::uint8_t*>(engine);
        for (int i = 0; i < n; ++i)
            p[i] = std::uint8_t(255 - p[i]);
    } else if (et == kTypeU16) {
        auto* p = static_cast<std::uint16_t*>(engine);
        for (int i = 0; i < n; ++i)
            p[i] = std::uint16_t(65535 - p[i]);
    } else if (et == kTypeFloat) {
        auto* p = static_cast<float*>(engine);
        for (int i = 0; i < n; ++i)
            p[i] = 1.0f - p[i];
    } else {
        qCCritical(lcAdobePlugin, "Unknown veltrin channel type: %d", et);
    }
}

void invertHostSamples(void* host, HostSample ht, int n)
{
    if (ht == HostSample::U8) {
        auto* p = static_cast<std::uint8_t*>(host);
        for (int i = 0; i < n; ++i)
            p[i] = std::uint8_t(255 - p[i]);
    } else if (ht == HostSample::U16) {
        // The host's 16-bit maximum is 32768, not 65535. A larger sample is cut first, so 40000
        // gives 0 and does not wrap below zero.
        auto* p = static_cast<std::uint16_t*>(host);
        for (int i = 0; i < n; ++i)
            p[i] = std::uint16_t(32768 - std::min<std::uint16_t>(p[i], 32768));
    } else {
        auto* p = static_cast<float*>(host);
        for (int i = 0; i < n; ++i)
            p[i] = 1.0f - p[i];
    }
}

// Gathers three independent limits in bytes. One that does not apply or cannot be read is left
// negative, which least() skips.
MemoryRoom memoryRoomNow()
{
    MemoryRoom room;
    if (const auto kib = procFieldKiB("/proc/meminfo", "MemAvailable"))
        room.available = double(*kib) * 1024.0;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        // An unreadable size counts as 0 used, so the whole limit is taken as room.
        const double used = double(procFieldKiB("/proc/self/status", "VmSize").value_or(0)) * 1024.0;
        room.addressSpace = std::max(0.0, double(limit.rlim_cur) - used);
    }
    room.cgroup = cgroupRoom();
    return room;
}

// A room of 0 is a real limit and wins; only negative fields are skipped. For 800, -1 and 200 the
// result is 200, and with three negative fields it is -1.
double MemoryRoom::least() const
{
    double least = -1;
    for (const double r : {available, addressSpace, cgroup})
        if (r >= 0 && (least < 0 || r < least))
            least = r;
    return least;
}

// Throws std::bad_alloc before the large allocation is tried, so that a request too big for the
// machine fails early and with a message.
void requireRoomForImage(IRect rect, int bytesPerPixel, double peakFactor)
{
    if (rect.isEmpty())
        return;
    // In floating point: a hostile size times the pixel size overflows 64 bits.
    const double bytes = double(rect.right - rect.left) * double(rect.bottom - rect.top) * std::max(1, bytesPerPixel);
    // A factor below 1 counts as 1. An image of 1000 x 500 pixels at 4 bytes takes 2,000,000
    // bytes, and with a factor of 3 needs 6,000,000.
    const double peak = bytes * std::max(1.0, peakFactor);
    const MemoryRoom room = memoryRoomNow();
    const double least = room.least();
    // With no known limit nothing is refused, and a need exactly equal to the room still passes.
    if (least >= 0 && peak > least) {
        qCCritical(lcAdobePlugin,
                   "The host image of %d x %d pixels (%.0f MiB) needs about %.0f MiB at the run's peak; %.0f MiB can "
                   "be had now (available %.0f, address space %.0f, control group %.0f; -1: no limit)\n",
                   rect.right - rect.left, rect.bottom - rect.top, bytes / 1048576.0, peak / 1048576.0,
                   least / 1048576.0, mib(room.available), mib(room.addressSpace), mib(room.cgroup));
        throw std::bad_alloc();
    }
}

// The old factor is saved before the new one is set, so nested runs restore in reverse: 3 outside
// and 2 inside goes back to 3, then to 1. The objects must therefore end in the opposite order of
// their making.
RunPeak::RunPeak(double factor) : previous_(runPeakFactor()) { runPeakFactor() = factor; }
RunPeak::~RunPeak() { runPeakFactor() = previous_; }

// Reads one host plane into a new channel of the destination's type and swaps it in at the end, so
// a false return or an exception leaves the destination unchanged. The new size is that of the
// clipped rectangle, whatever size the destination had.
bool loadPlane(DataChannel& destination, ChannelId id, IRect rect)
{
    FilterRecord* r = currentFilterRecord();
    const ModeInfo* m = r ? modeInfo(r->imageMode) : nullptr;
    if (!m) {
        qCCritical(lcAdobePlugin, "Unknown host channel type: %d bits\n", bitsOf(m));
        return false;
    }
    // The mask and output rectangles are emptied, so that the coming advances ask for input alone.
    askRect(*r, 2, {});
    askRect(*r, 1, {});
    // Equal low and high planes ask for a single plane.
    r->inLoPlane = r->inHiPlane = std::int16_t(planeIndex(id, *m, r->inTransparencyMask != 0));
    const IRect doc = hostImageRect();
    // An empty rectangle is not clipped and fails the size test below. One from -10 to 100 across
    // a document 80 wide becomes 0 to 80.
    if (!rect.isEmpty())
        rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, doc.right),
                std::min(rect.bottom, doc.bottom)};
    const int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w < 1 || h < 1)
        return false;
    const ChannelType et = destination.type();
    requireRoomForImage(rect, elementSizeOf(et));
    DataChannel fresh(ISize{w, h}, et);
    // A mask or alpha the host does not have is filled with the maximum, and the host is not
    // called.
    if ((id == kChMask && r->inLayerMasks == 0) || (id == kChAlpha && r->inTransparencyMask == 0)) {
        fresh.fillRectMax(IRect{0, 0, w, h});
    } else {
        const int es = fresh.elementSize();
        for (int ty = 0; ty < tilesOver(h); ++ty)
            for (int tx = 0; tx < tilesOver(w); ++tx) {
                const int x0 = tx * kTile, y0 = ty * kTile;
                // Edge tiles are cut to what is left: a width of 150 gives tiles of 64, 64 and 22.
                const int tw = std::min(kTile, w - x0), th = std::min(kTile, h - y0);
                // Tile positions count from the clipped rectangle, while the host is asked in
                // document coordinates, hence the offset.
                askRect(*r, 0, {rect.left + x0, rect.top + y0, rect.left + x0 + tw, rect.top + y0 + th});
                if (hostAdvanceState() != 0 || !r->inData)
                    return false;
                DataChannel::TileReadWrite tile(fresh, fresh.tileNumber(tx, ty));
                for (int y = 0; y < th; ++y) {
                    // The data pointer and strides are taken from the record after this tile's
                    // advance and not kept from an earlier one.
                    const auto* src = static_cast<const std::uint8_t*>(r->inData) + std::ptrdiff_t(y) * r->inRowBytes;
                    // Engine tile rows lie a full 64 samples apart, even in an edge tile that
                    // fills only part of them.
                    std::uint8_t* dst = tile.data() + std::ptrdiff_t(y) * kTile * es;
                    // The host row is interleaved when several planes are held:
                    // gather this plane's samples first.
                    std::uint8_t row[kTile * 4];
                    const int hs = m->sample == HostSample::U8 ? 1 : m->sample == HostSample::U16 ? 2 : 4;
                    for (int x = 0; x < tw; ++x)
                        std::memcpy(row + x * hs, src + std::ptrdiff_t(x) * r->inColumnBytes, std::size_t(hs));
                    convertFromHost(row, m->sample, dst, et, tw);
                    // Flipped after conversion, in the engine's own range.
                    if (isCmyk(id))
                        invertSamples(dst, et, tw);
                }
            }
    }
    destination.swap(fresh);
    qCDebug(lcAdobePlugin, "loadPlane: done\n");
    return true;
}

// Writes one channel to the host, tile by tile. A false return in mid-loop leaves the earlier
// tiles already handed over.
bool putChannel(const DataChannel& source, ChannelId id, IRect rect)
{
    FilterRecord* r = currentFilterRecord();
    if (!r)
        return false;
    // A document with no place for this mask or alpha is no failure; returning true lets
    // saveHostImage go on with the other channels.
    if ((id == kChMask && r->outLayerMasks == 0) || (id == kChAlpha && r->outTransparencyMask == 0))
        return true;
    const ModeInfo* m = modeInfo(r->imageMode);
    if (!m) {
        qCCritical(lcAdobePlugin, "Unknown host bit depth: %d", bitsOf(m));
        return false;
    }
    askRect(*r, 2, {});
    askRect(*r, 0, {});
    // The plane is worked out from the output transparency, where loadPlane uses the input's; the
    // mask's index can differ between the two.
    r->outLoPlane = r->outHiPlane = std::int16_t(planeIndex(id, *m, r->outTransparencyMask != 0));
    const IRect doc = hostImageRect();
    if (!rect.isEmpty())
        rect = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, doc.right),
                std::min(rect.bottom, doc.bottom)};
    int w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w < 1 || h < 1)
        return false;
    // A source smaller than the rectangle fills only its top left part, and tiles beyond the
    // source are never asked for.
    w = std::min(w, source.width());
    h = std::min(h, source.height());
    const ChannelType et = source.type();
    const int es = source.elementSize();
    const int hs = m->sample == HostSample::U8 ? 1 : m->sample == HostSample::U16 ? 2 : 4;
    for (int ty = 0; ty < tilesOver(h); ++ty)
        for (int tx = 0; tx < tilesOver(w); ++tx) {
            const int x0 = tx * kTile, y0 = ty * kTile;
            const int tw = std::min(kTile, w - x0), th = std::min(kTile, h - y0);
            askRect(*r, 1, {rect.left + x0, rect.top + y0, rect.left + x0 + tw, rect.top + y0 + th});
            // The output buffer is looked at only after the advance for this tile's rectangle has
            // succeeded.
            if (hostAdvanceState() != 0 || !r->outData)
                return false;
            DataChannel::TileReadOnly tile(source, source.tileNumber(tx, ty));
            for (int y = 0; y < th; ++y) {
                std::uint8_t row[kTile * 4];
                convertToHost(tile.data() + std::ptrdiff_t(y) * kTile * es, et, row, m->sample, tw);
                // The flip is done on the row buffer in host units, because the source channel is
                // read-only here.
                if (isCmyk(id))
                    invertHostSamples(row, m->sample, tw);
                auto* dst = static_cast<std::uint8_t*>(r->outData) + std::ptrdiff_t(y) * r->outRowBytes;
                // Samples are spread one by one at the host's column stride, so bytes of other
                // planes lying between them are not overwritten.
                for (int x = 0; x < tw; ++x)
                    std::memcpy(dst + std::ptrdiff_t(x) * r->outColumnBytes, row + x * hs, std::size_t(hs));
            }
        }
    qDebug("putChannel: done\n");
    return true;
}

// Loads the whole format channel by channel. It returns false for an unknown mode or a failed
// plane, while a lack of memory arrives as std::bad_alloc.
bool loadHostImage(PixelPlane& destination, IRect rect, bool withAlpha)
{
    const PixelFormat format = hostPixelFormat(withAlpha);
    if (format.count() == 0)
        return false;
    // Clipped before the memory check and the allocation, so both count only pixels that the
    // document has.
    rect = rect.intersected(hostImageRect());
    int bytesPerPixel = 0;
    for (int i = 0; i < format.count(); ++i)
        bytesPerPixel += elementSizeOf(format.pair(i).type);
    // Checks the sum over all channels at the factor of the current run; the check inside
    // loadPlane covers a single plane.
    requireRoomForImage(rect, bytesPerPixel, runPeakFactor());
    PixelPlane fresh(format, ISize{std::max(0, rect.right - rect.left), std::max(0, rect.bottom - rect.top)},
                     hostColorProfile());
    // The new plane is in place before its channels are read, so after a false return the
    // destination no longer holds its former image.
    destination.swap(fresh);
    for (int i = 0; i < format.count(); ++i) {
        const ChannelId id = format.pair(i).id;
        if (id == 0)
            continue;
        DataChannel* ch = destination.writableChannel(id);
        if (!ch || !loadPlane(*ch, id, rect))
            return false;
    }
    return true;
}

// Tries the ids from 1 to 30 and passes over channels the source lacks. It stops at the first
// failure, when channels with lower ids have already been written.
bool saveHostImage(const PixelPlane& source, IRect rect)
{
    for (ChannelId id = 1; id <= 30; ++id) {
        const DataChannel* ch = source.channel(id);
        if (ch && !putChannel(*ch, id, rect))
            return false;
    }
    return true;
}

} // namespace Veltrin::Glue
