#pragma once
// Textures of one single colour shared within a GL context: an unlock that
// finds its pixels uniform takes the GL name of the cached texture of that
// colour (and size, format, levels and wrap) instead of uploading.
#include <cstdint>
#include <map>
#include <memory>

namespace Veltrin::GPU {

class cTexture;
struct sTextureLock;

class MonotoneCache {
public:
    MonotoneCache();
    ~MonotoneCache();

    // The locked texture shares the cached texture under `colourKey` that
    // matches it, or one made now from the locked pixels (zeros for a
    // placeholder lock).
    void Acquire(uint32_t colourKey, sTextureLock* lock);
    // Releases every cached texture; with the context current.
    void Clear();
    bool IsEmpty() const { return textures_.empty(); }
    std::size_t Count() const { return textures_.size(); }

    // The cache of the current GL context, or null.
    static MonotoneCache* Current();

private:
    std::multimap<uint32_t, std::unique_ptr<cTexture>> textures_;
};

} // namespace Veltrin::GPU
