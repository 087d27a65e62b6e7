#pragma once
// One OpenGL 2D texture of a power-of-two size. Pixels reach it only through a
// lock: the caller writes into a heap buffer in the texture's format and the
// unlock converts and uploads them (with mipmaps when asked). A locked buffer
// that turns out to be one colour is not uploaded: the texture then shares the
// GL name of the current context's cached texture of that colour.
// GUI thread only, with the GL context current.
#include "datastorage/Geometry.h"
#include "gpu/TextureFormat.h"

#include <QColor>

#include <cstdint>

namespace Veltrin::GPU {

class cTexture;

// Texture filter kinds.
enum eTextureFilter { TFK_Nearest = 0, TFK_Linear = 1, TFK_LinearMipmap = 2 };

// Single-colour test modes of a lock.
enum : int {
    MonotoneNone = 0,
    MonotoneTest = 1,          // any non-zero value tests
    MonotonePlaceholder = -666 // make the texture a zero-filled placeholder
};

// States of a texture below 0 are not drawn.
enum : int { TextureStatePlaceholder = -2 };

struct sTextureLock {
    int rows = 0;
    int pitch = 0; // bytes from row to row (locked width x bytes per pixel)
    uint8_t* data = nullptr;
    const IRect* rect = nullptr; // null: the whole texture
    cTexture* texture = nullptr;
    int uploadFormat = 0;
    int monotoneMode = 0;
    // Pixels without alpha (XRGB): the writer stored 255 in every fourth byte
    // as it wrote the pixels, so the unlock uploads them as written instead
    // of a pass of its own over the buffer.
    bool opaque = false;
};

class cTexture {
public:
    cTexture() = default;
    ~cTexture();
    cTexture(const cTexture&) = delete;
    cTexture& operator=(const cTexture&) = delete;

    // Sizes are limited to the GL maximum and rounded down to powers of two.
    // An unchanged texture with a GL name keeps its content and filters.
    bool Setup(int width, int height, int format, int wrap, bool mipmaps, int minFilter, int magFilter);
    bool IsCreated() const { return name_ != nullptr; }
    // Drops this texture's reference to its GL name; state 0.
    void ReleaseGL();

    bool Lock(sTextureLock* out, int monotoneMode);
    // A rectangle of a texture that has a GL name (exclusive right and bottom);
    // the single-colour test survives only for the whole texture.
    bool LockRect(sTextureLock* out, const IRect* rect, int monotoneMode);
    void Unlock(sTextureLock* lock);

    // Recorded; applied by the next Bind.
    void SetMinFilter(int kind);
    void SetMagFilter(int kind);
    void Bind();

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Levels() const { return levels_; }
    int State() const { return state_; }
    int Format() const { return format_; }
    int Wrap() const { return wrap_; }
    int MinFilter() const { return minFilter_; }
    int MagFilter() const { return magFilter_; }
    // Both filters nearest as the next Bind applies them.
    bool SamplesNearest() const;
    // 0 without a GL name.
    unsigned GLName() const;
    // References of the GL name record (0 without one).
    int NameReferences() const;

private:
    friend class MonotoneCache;
    // One GL texture object, shared by the textures of one single colour;
    // its parameters as last set, so that updates in place set nothing twice.
    struct NameRecord {
        int references = 1;
        unsigned name = 0;
        int wrap = 0;
        unsigned minFilter = 0;
        unsigned magFilter = 0;
        bool generateMipmap = false;
        int maxLevel = -1;
    };

    bool LockEnd(sTextureLock* out);
    // Uploads level 0 (and software mipmaps); returns the heap buffer still held.
    uint8_t* Upload(const IRect& area, bool whole, uint8_t* pixels, int uploadFormat);
    void ShareFrom(const cTexture& other);
    unsigned WantedMinFilter() const;
    unsigned WantedMagFilter() const;

    int width_ = 0;
    int height_ = 0;
    int levels_ = 0;
    int state_ = 0;
    NameRecord* name_ = nullptr;
    int format_ = TF_None;
    int wrap_ = 1;
    int minFilter_ = 0;
    int magFilter_ = 0;
    unsigned wantedMin_ = 0, wantedMag_ = 0;
};

// The pattern textures of the viewport's effect schemes (256 x 256 ARGB,
// repeating, nearest): a checkerboard of cells of `cellSize` rounded down to a
// power of two (at most 128), and diagonal stripes (at most 64).
void MakeCheckerTexture(cTexture* texture, int cellSize, const QColor& first, const QColor& second);
void MakeStripeTexture(cTexture* texture, int period, const QColor& first, const QColor& second);

} // namespace Veltrin::GPU
