#pragma once
// A benchmark's result hash: FNV-1a over the samples of the channels it
// wrote, printed beside its table, so that two builds can be shown to compute
// the same bits (bench/compare_revisions.sh lists a number that differs).
#include "datastorage/DataChannel.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace BenchHash {

constexpr uint64_t kStart = 14695981039346656037ull;

inline uint64_t add(uint64_t hash, const Veltrin::DataStorage::DataChannel& channel)
{
    const int es = channel.elementSize();
    std::vector<unsigned char> bytes(std::size_t(channel.rect().width()) * channel.rect().height() * es);
    getData(channel, channel.rect(), bytes.data(), unsigned(channel.rect().width() * es));
    for (unsigned char b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// The hash of the given channels of a plane, as sixteen hex digits: the
// label of a benchmark row.
template <class Plane, class Id>
std::string label(const Plane& plane, std::initializer_list<Id> ids)
{
    uint64_t hash = kStart;
    for (Id id : ids)
        hash = add(hash, *plane.channel(id));
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace BenchHash
