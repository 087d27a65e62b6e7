#include "PadScript.h"

#include <algorithm>

namespace Veltrin::Testing {
namespace {

constexpr std::uint8_t kClaimTimes97 = 1, kClaimed = 2, kCapacity = 4, kHostFatal = 8;

std::uint32_t u32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(std::uint8_t(v >> (8 * i)));
}

} // namespace

std::vector<ScriptedMessage> decodePadScript(const std::uint8_t* data, std::size_t size, std::size_t maxMessages)
{
    std::vector<ScriptedMessage> script;
    std::size_t pos = 0;
    while (pos + 5 <= size && script.size() < maxMessages) {
        ScriptedMessage m;
        m.code = data[pos];
        const std::uint8_t flags = data[pos + 1];
        std::size_t n = data[pos + 2] | (std::size_t(data[pos + 3]) << 8);
        m.block = data[pos + 4];
        pos += 5;
        if (flags & kClaimed) {
            if (pos + 4 > size)
                break;
            m.claimedSize = u32(data + pos);
            pos += 4;
        }
        if (flags & kCapacity) {
            if (pos + 4 > size)
                break;
            m.capacity = u32(data + pos);
            pos += 4;
        }
        m.hostFatal = (flags & kHostFatal) != 0;
        n = std::min(n, size - pos);
        m.payload.assign(data + pos, data + pos + n);
        pos += n;
        if ((flags & kClaimTimes97) && !(flags & kClaimed))
            m.claimedSize = std::int64_t(n) * 97;
        script.push_back(std::move(m));
    }
    return script;
}

std::vector<std::uint8_t> encodePadScript(const std::vector<ScriptedMessage>& script)
{
    std::vector<std::uint8_t> out;
    for (const ScriptedMessage& m : script) {
        const std::size_t n = std::min<std::size_t>(m.payload.size(), 0xFFFF);
        const std::uint8_t flags = std::uint8_t((m.claimedSize >= 0 ? kClaimed : 0) |
                                                (m.capacity >= 0 ? kCapacity : 0) | (m.hostFatal ? kHostFatal : 0));
        out.push_back(std::uint8_t(m.code));
        out.push_back(flags);
        out.push_back(std::uint8_t(n));
        out.push_back(std::uint8_t(n >> 8));
        out.push_back(std::uint8_t(m.block));
        if (m.claimedSize >= 0)
            put32(out, std::uint32_t(m.claimedSize));
        if (m.capacity >= 0)
            put32(out, std::uint32_t(m.capacity));
        out.insert(out.end(), m.payload.begin(), m.payload.begin() + std::ptrdiff_t(n));
    }
    return out;
}

} // namespace Veltrin::Testing
