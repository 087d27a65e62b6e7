/*
 * Lets textures of one colour share a single GL texture, looked up by colour key and then by size,
 * format, levels and wrap. On a miss, Acquire builds a new texture from the locked pixels, shares
 * it with the locked one and keeps it in the map. The cache belongs to a GL context and Current
 * finds it through the context stack.
 */
#include "gpu/MonotoneCache.h"

#include "gpu/OGLContext.h"
#include "gpu/Texture.h"
#include "gpu/TextureHeap.h"
#include "gpu/TexturePixels.h"
#include "kernel/PixelFill.h"

#include <cstring>

namespace Veltrin::GPU {

MonotoneCache::MonotoneCache() = default;
// Defined here because destroying the map's unique_ptrs needs the complete cTexture, which the
// header only declares.
MonotoneCache::~MonotoneCache() = default;

MonotoneCache* MonotoneCache::Current()
{
    OGL::Context* context = OGL::CurrentContext();
    return context ? context->cache.get() : nullptr;
}

void MonotoneCache::Clear() { textures_.clear(); }

void MonotoneCache::Acquire(uint32_t colourKey, sTextureLock* lock)
{
    cTexture& locked = *lock->texture;
    const auto [first, last] = textures_.equal_range(colourKey);
    // One key can hold several textures that differ in size, format, levels or wrap.
    for (auto it = first; it != last; ++it) {
        const cTexture& c = *it->second;
        if (c.width_ == locked.width_ && c.height_ == locked.height_ && c.format_ == lock->uploadFormat &&
            c.levels_ == locked.levels_ && c.wrap_ == locked.wrap_) {
            locked.ShareFrom(c);
            return;
        }
    }

    auto made = std::make_unique<cTexture>();
    made->Setup(locked.width_, locked.height_, lock->uploadFormat, locked.wrap_, locked.levels_ > 1,
                locked.minFilter_, TFK_Nearest);
    sTextureLock inner;
    if (made->Lock(&inner, MonotoneNone)) {
        if (inner.monotoneMode == MonotonePlaceholder) {
            // The substitute format itself cannot be had: nothing to share.
            cTextureHeap::Release(inner.data);
            return;
        }
        const int bytes = TextureBytesPerPixel(inner.uploadFormat);
        if (lock->monotoneMode == MonotonePlaceholder) {
            const uint32_t zero = 0;
            fillPixelRect(inner.data, &zero, bytes, made->width_, made->height_, inner.pitch);
        } else if (locked.format_ == made->format_ && lock->pitch == inner.pitch) {
            std::memcpy(inner.data, lock->data, std::size_t(inner.pitch) * std::size_t(inner.rows));
        } else if (locked.format_ == made->format_) {
            // The smaller pitch bounds the copy on both sides: pitches of 64 and 80 copy 64 bytes
            // per row.
            const int row = std::min(lock->pitch, inner.pitch);
            for (int y = 0; y < inner.rows; ++y)
                std::memcpy(inner.data + std::ptrdiff_t(y) * inner.pitch,
                            lock->data + std::ptrdiff_t(y) * lock->pitch, std::size_t(row));
        } else {
            ConvertTexturePixels(inner.data, made->format_, inner.pitch, lock->data,
                                 ISize{made->width_, made->height_}, locked.format_);
        }
        made->Unlock(&inner);
    }
    made->state_ = lock->monotoneMode == MonotonePlaceholder ? TextureStatePlaceholder : lock->monotoneMode;
    // Sharing must come first, since made is null after the move.
    locked.ShareFrom(*made);
    textures_.emplace(colourKey, std::move(made));
}

} // namespace Veltrin::GPU
