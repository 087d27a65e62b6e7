/*
 * Manages 2D textures whose pixels are written through a locked buffer. Setup records size, format
 * and filters without making a GL object. Lock and LockRect end in LockEnd, which picks an upload
 * format and allocates the buffer. Once the caller has filled it, Unlock either takes a shared
 * texture from the single-colour cache or converts the pixels as needed and passes them to Upload,
 * which creates the GL name if there is none. Textures can share one counted NameRecord, which
 * also remembers the parameters set on the GL object. The context that owns the name must be
 * current for GL calls.
 */
#include "gpu/Texture.h"

#include "gpu/GLHeaders.h"
#include "gpu/GPUCaps.h"
#include "gpu/Log.h"
#include "gpu/MonotoneCache.h"
#include "gpu/OGLContext.h"
#include "gpu/TextureHeap.h"
#include "gpu/TexturePixels.h"

#include <algorithm>
#include <iterator>
#include <climits>

#ifndef GL_TEXTURE_STORAGE_HINT_APPLE
#define GL_TEXTURE_STORAGE_HINT_APPLE 0x85BC
#define GL_STORAGE_CACHED_APPLE 0x85BE
#endif

namespace Veltrin::GPU {

namespace {

// Rounds down, with 1 for anything below 2: 300 gives 256. Comparing with v / 2 keeps p from
// overflowing near INT_MAX.
int floorPowerOfTwo(int v)
{
    int p = 1;
    while (v >= 2 && p <= v / 2)
        p <<= 1;
    return p;
}

int log2Of(int powerOfTwo)
{
    int n = 0;
    while ((1 << (n + 1)) <= powerOfTwo)
        ++n;
    return n;
}

// The next mipmap side: half, and 1 from sides below 4.
int nextLevelSide(int side) { return side < 4 ? 1 : side / 2; }

} // namespace

cTexture::~cTexture() { ReleaseGL(); }

unsigned cTexture::GLName() const { return name_ ? name_->name : 0; }
int cTexture::NameReferences() const { return name_ ? name_->references : 0; }

// Gives up this texture's share and deletes the GL object with the last one. Size, format and
// filters stay, so the texture can be locked again without a new Setup.
void cTexture::ReleaseGL()
{
    if (name_) {
        if (--name_->references == 0) {
            glDeleteTextures(1, &name_->name);
            delete name_;
        }
        name_ = nullptr;
    }
    state_ = 0;
}

unsigned cTexture::WantedMinFilter() const
{
    if (levels_ <= 1)
        return minFilter_ == TFK_Linear || minFilter_ == TFK_LinearMipmap ? GL_LINEAR : GL_NEAREST;
    if (minFilter_ == TFK_Linear)
        return GL_LINEAR_MIPMAP_NEAREST;
    if (minFilter_ == TFK_LinearMipmap)
        return GL_LINEAR_MIPMAP_LINEAR;
    return GL_NEAREST_MIPMAP_NEAREST;
}

unsigned cTexture::WantedMagFilter() const
{
    return magFilter_ == TFK_Linear || magFilter_ == TFK_LinearMipmap ? GL_LINEAR : GL_NEAREST;
}

bool cTexture::Setup(int width, int height, int format, int wrap, bool mipmaps, int minFilter, int magFilter)
{
    const GPUCaps* caps = OGL::CurrentCaps();
    const int maxSize = caps && caps->maxTextureSize > 0 ? caps->maxTextureSize : INT_MAX;
    // Callers must fill by Width() and not by the size they asked for: 300 x 100 with mipmaps
    // becomes 256 x 64 with max(8, 6) + 1 = 9 levels.
    const int w = floorPowerOfTwo(std::min(width, maxSize));
    const int h = floorPowerOfTwo(std::min(height, maxSize));
    const int levels = mipmaps ? std::max(log2Of(w), log2Of(h)) + 1 : 1;
    // A matching texture keeps its GL object and contents. The filter arguments take no part in
    // this test and are not stored when it succeeds.
    if (name_ && w == width_ && h == height_ && format == format_ && levels == levels_ && wrap == wrap_)
        return true;
    ReleaseGL();
    width_ = w;
    height_ = h;
    levels_ = levels;
    format_ = format;
    wrap_ = wrap;
    minFilter_ = minFilter;
    magFilter_ = magFilter;
    wantedMin_ = WantedMinFilter();
    wantedMag_ = WantedMagFilter();
    state_ = 0;
    return true;
}

bool cTexture::SamplesNearest() const { return wantedMin_ == GL_NEAREST && wantedMag_ == GL_NEAREST; }

void cTexture::SetMinFilter(int kind)
{
    minFilter_ = kind;
    wantedMin_ = WantedMinFilter();
}

void cTexture::SetMagFilter(int kind)
{
    magFilter_ = kind;
    wantedMag_ = WantedMagFilter();
}

// The setters only note the wanted filters; they reach GL here or in Upload. They are compared
// with the shared record, because textures sharing the name may want different filters and each
// sets its own when bound. Without a name the earlier binding stays.
void cTexture::Bind()
{
    if (!name_)
        return;
    glBindTexture(GL_TEXTURE_2D, name_->name);
    if (wantedMin_ != name_->minFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(wantedMin_));
        name_->minFilter = wantedMin_;
    }
    if (wantedMag_ != name_->magFilter) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(wantedMag_));
        name_->magFilter = wantedMag_;
    }
}

// Takes over the GL name and state_ only; size, format and filters remain this texture's own.
void cTexture::ShareFrom(const cTexture& other)
{
    if (other.name_ != name_) {
        const int keep = state_;
        ReleaseGL();
        state_ = keep;
        name_ = other.name_;
        if (name_)
            ++name_->references;
    }
    state_ = other.state_;
}

// Needs a Setup first. The old pixels are not read back, so the caller has to fill the whole
// buffer.
bool cTexture::Lock(sTextureLock* out, int monotoneMode)
{
    *out = {};
    if (width_ == 0 || height_ == 0 || levels_ == 0) {
        qCCritical(DvLogCategory(), "Texture not initialized\n");
        return false;
    }
    // A texture that shares a single-colour texture must never overwrite it.
    if (name_ && (monotoneMode != 0 || state_ != 0))
        ReleaseGL();
    out->rows = height_;
    out->pitch = width_ * TextureBytesPerPixel(format_);
    out->rect = nullptr;
    out->texture = this;
    out->uploadFormat = format_;
    out->monotoneMode = monotoneMode;
    return LockEnd(out);
}

// Updates part of an existing texture; null means all of it. The lock keeps the rect pointer and
// Unlock reads it, so the rectangle must live until then.
bool cTexture::LockRect(sTextureLock* out, const IRect* rect, int monotoneMode)
{
    *out = {};
    if (!name_) {
        qCCritical(DvLogCategory(), "Updated texture don't created\n");
        return false;
    }
    const IRect whole(0, 0, width_, height_);
    const IRect r = rect ? *rect : whole;
    if (!r.isEmpty() && r.intersected(whole) != r) {
        qCCritical(DvLogCategory(), "Invalid locked rectange\n");
        return false;
    }
    out->rows = std::max(0, r.height());
    out->pitch = std::max(0, r.width()) * TextureBytesPerPixel(format_);
    out->rect = rect;
    out->texture = this;
    out->uploadFormat = format_;
    // One colour in a part says nothing about the rest, so detection is kept only when the whole
    // texture is locked.
    out->monotoneMode = r == whole ? monotoneMode : 0;
    return LockEnd(out);
}

bool cTexture::LockEnd(sTextureLock* out)
{
    const GPUCaps* caps = OGL::CurrentCaps();
    // Before a query nothing is known: every format but XRGB counts as taken.
    const bool known = caps && std::any_of(std::begin(caps->textureFormats), std::end(caps->textureFormats),
                                           [](bool b) { return b; });
    const auto supported = [&](int f) {
        if (f == TF_XRGB8888 || f < 0 || f > 7)
            return false;
        return !known || caps->textureFormats[f];
    };
    int& upload = out->uploadFormat;
    if (!supported(upload)) {
        if (upload == TF_Alpha8 || upload == TF_Luminance8) {
            upload = supported(TF_LuminanceAlpha8) ? TF_LuminanceAlpha8 : TF_ARGB8888;
        } else if (upload == TF_LuminanceAlpha8 || upload == TF_XRGB8888) {
            upload = TF_ARGB8888;
        } else {
            qCCritical(DvLogCategory()) << "Convertion not found for texture format:" << upload;
            upload = TF_ARGB8888;
            out->monotoneMode = MonotonePlaceholder;
        }
    }
    // pitch comes from the texture's own format, so the caller writes format_ pixels even when
    // uploadFormat differs; Unlock converts them.
    out->data = cTextureHeap::Allocate(std::size_t(out->pitch) * std::size_t(out->rows));
    return true;
}

void cTexture::Unlock(sTextureLock* lock)
{
    // finish resets the lock, so unlocking it a second time stops here, as does a lock of another
    // texture.
    if (!lock || !lock->data || lock->texture != this)
        return;
    uint8_t* buffer = lock->data;
    const IRect area = lock->rect ? *lock->rect : IRect(0, 0, width_, height_);
    const ISize size{std::max(0, area.width()), lock->rows};
    const int uploadFormat = lock->uploadFormat;
    const auto finish = [&](uint8_t* last) {
        cTextureHeap::Release(last);
        *lock = {};
    };

    // No conversion was found: the caller's pixels are dropped, and the cache is asked for key 0
    // instead.
    if (lock->monotoneMode == MonotonePlaceholder) {
        if (MonotoneCache* cache = MonotoneCache::Current())
            cache->Acquire(0, lock);
        return finish(buffer);
    }
    // Done before the colour test, which thus reads the converted pixels.
    if (format_ == TF_XRGB8888 && uploadFormat == TF_ARGB8888 && !lock->opaque)
        ConvertTexturePixels(buffer, TF_ARGB8888, lock->pitch, buffer, size, TF_XRGB8888);
    if (lock->monotoneMode != 0) {
        uint32_t key = 0;
        // The request is replaced by the finding: 0 means no single colour, and the pixels are
        // uploaded, as they also are when there is no cache.
        lock->monotoneMode = DetectMonotoneTexture(&key, buffer, *this, format_);
        MonotoneCache* cache = MonotoneCache::Current();
        if (lock->monotoneMode != 0 && cache) {
            cache->Acquire(key, lock);
            return finish(buffer);
        }
    }
    // A second buffer is used because pixel sizes can differ: a row of 256 luminance pixels takes
    // 256 bytes, but 1024 as ARGB.
    if (format_ != uploadFormat && format_ != TF_XRGB8888) {
        const int pitch = size.width * TextureBytesPerPixel(uploadFormat);
        uint8_t* converted = cTextureHeap::Allocate(std::size_t(pitch) * std::size_t(size.height));
        ConvertTexturePixels(converted, uploadFormat, pitch, buffer, size, format_);
        cTextureHeap::Release(buffer);
        buffer = converted;
    }
    finish(Upload(area, lock->rect == nullptr, buffer, uploadFormat));
}

// Takes over pixels and returns the buffer still to be released, which after mipmaps made here is
// the last level's.
uint8_t* cTexture::Upload(const IRect& area, bool whole, uint8_t* pixels, int uploadFormat)
{
    const TextureFormatGL gl = TextureFormatInfo(uploadFormat);
    const GPUCaps* caps = OGL::CurrentCaps();
    const quint32 ext = caps ? caps->Extensions() : 0;
    const bool fresh = !name_;
    if (fresh) {
        name_ = new NameRecord;
        glGenTextures(1, &name_->name);
    }
    NameRecord& record = *name_;
    glBindTexture(GL_TEXTURE_2D, record.name);
    if (fresh) {
        const GLclampf priority = 0.9f;
        glPrioritizeTextures(1, &record.name, &priority);
        if (ext & GPUCaps::kAppleTextureRange)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_STORAGE_HINT_APPLE, GL_STORAGE_CACHED_APPLE);
    }
    // Parameters of the texture object are set only where they change.
    const GLint wrap = wrap_ == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    if (record.wrap != wrap) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        record.wrap = wrap;
    }
    wantedMin_ = WantedMinFilter();
    if (record.minFilter != wantedMin_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(wantedMin_));
        record.minFilter = wantedMin_;
    }
    // GL builds the smaller levels when level 0 is specified, so the flag has to be set before the
    // first put.
    const bool driverMipmaps = levels_ > 1 && (ext & GPUCaps::kGenerateMipmap);
    if (driverMipmaps) {
        glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
        if (!record.generateMipmap)
            glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        record.generateMipmap = true;
    }
    wantedMag_ = WantedMagFilter();
    if (record.magFilter != wantedMag_) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(wantedMag_));
        record.magFilter = wantedMag_;
    }
    // Rows are packed without padding. A Luminance8 rectangle 3 pixels wide has a pitch of 3, and
    // GL's default alignment of 4 would skip a byte after each row.
    const GLint alignment = uploadFormat == TF_Alpha8 || uploadFormat == TF_Luminance8 ? 1 : gl.bytesPerPixel;
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);

    const auto put = [&](int level, const IRect& r, const uint8_t* data) {
        if (whole)
            glTexImage2D(GL_TEXTURE_2D, level, gl.internalFormat, r.width(), r.height(), 0, gl.format, gl.type, data);
        else if (!r.isEmpty())
            glTexSubImage2D(GL_TEXTURE_2D, level, r.left, r.top, r.width(), r.height(), gl.format, gl.type, data);
    };
    // With a mipmap filter GL treats a texture as incomplete unless the levels up to its maximum
    // exist, so the maximum is the last level made.
    if (whole && record.maxLevel != levels_ - 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels_ - 1);
        record.maxLevel = levels_ - 1;
    }
    put(0, area, pixels);
    if (levels_ > 1 && !driverMipmaps && !area.isEmpty()) {
        IRect r = area;
        for (int level = 1; level < levels_; ++level) {
            // A partial rectangle is rounded outwards to cover every touched pixel: 3 to 6 becomes
            // 1 to 3. A side stays at least one pixel long.
            const IRect next = whole ? IRect(0, 0, nextLevelSide(r.width()), nextLevelSide(r.height()))
                                     : IRect(r.left / 2, r.top / 2, std::max(r.left / 2 + 1, (r.right + 1) / 2),
                                             std::max(r.top / 2 + 1, (r.bottom + 1) / 2));
            uint8_t* buffer = cTextureHeap::Allocate(std::size_t(next.width()) * next.height() * gl.bytesPerPixel);
            DownsampleTextureLevel(buffer, next.width(), next.height(), pixels, r.width(), r.height(),
                                   gl.bytesPerPixel);
            // Each level is made from the one before, whose buffer is no longer needed once the
            // new one is filled.
            cTextureHeap::Release(pixels);
            pixels = buffer;
            put(level, next, pixels);
            r = next;
        }
    }
    return pixels;
}

} // namespace Veltrin::GPU
