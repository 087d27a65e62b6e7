#pragma once
// The OpenGL capabilities of one screen, queried once per process through a
// temporary context, and the text a GL widget paints when OpenGL cannot be
// used there. Records live in a process-wide map keyed by screen number.
#include "datastorage/RefCounted.h"

#include <QString>
#include <QtGlobal>

namespace Veltrin::GPU {

class GPUCaps : public RefCounted<MultiThreadedLocks> {
public:
    // Extension bits.
    enum : quint32 {
        kNVBlendSquare = 0x1,
        kBlendColor = 0x2,
        kBlendMinmax = 0x4,
        kBlendSubtract = 0x8,
        kSecondaryColor = 0x10,
        kBGRA = 0x20,
        kABGR = 0x40,
        kMultitexture = 0x80,
        kTextureCompression = 0x100,
        kBorderClamp = 0x200,
        kGenerateMipmap = 0x400,
        kAnisotropic = 0x800,
        kEnvAdd = 0x1000,
        kEnvDot3EXT = 0x2000,
        kEnvDot3ARB = 0x4000,
        kEnvCombineARB = 0x8000,
        kEnvCombineEXT = 0x10000,
        kEnvCombine3ATI = 0x20000,
        kEnvCombine4NV = 0x40000,
        kRegisterCombiners = 0x80000,
        kAppleTextureRange = 0x2000000,
    };
    // What the viewport asks for: blend square, multitexture, border clamp,
    // generated mipmaps and either combine extension. (The texture-range
    // extension of the original platform has no counterpart here.)
    static constexpr quint32 kViewportExtensions = 0x18681;

    explicit GPUCaps(int screenNumber = 0) : screen(screenNumber) {}

    // The record of a screen (-1: the primary one; out of range: logged, then
    // the primary one), created unqueried when missing. Owned by the map.
    static GPUCaps* ForScreen(int screen);
    // The capability query through a temporary context; false when no
    // context or no extension string could be had.
    bool Init(quint32 wanted);
    // Whether `name` is a whole space-separated word of the string.
    static bool FindExtension(const char* name, const char* extensionString, bool quiet);
    quint32 Extensions() const { return quint32(extensions); }
    QString Message() const { return message; }
    void SetStatus(int newStatus, const QString& newMessage);
    // Logs an error of the context layer; with a queried record it becomes
    // the message a widget without context paints.
    void ReportError(const QString& what, bool noGlError);

    int status = 0; // 0 unqueried, 1 usable, -1 failed (or querying)
    int screen = 0;
    QString version;
    QString vendor;
    QString renderer;
    int maxTextureSize = -1;
    int maxTextureUnits = -1;
    bool textureFormats[8] = {};
    quint64 extensions = 0;
    QString message;
};

// An entry point by name; null when the driver has none.
void* GetGLProcAddress(const char* name);

// The check a GL widget runs on its first show on a screen: once per screen
// and process. On failure the record's message is the translated report.
bool CheckScreenCaps(GPUCaps& caps);

// Entry points of GL_ARB_multitexture resolved by the query, for drawing.
namespace GLExt {
using ActiveTextureProc = void (*)(unsigned texture);
using MultiTexCoord2fProc = void (*)(unsigned texture, float s, float t);
extern ActiveTextureProc glActiveTextureARB;
extern MultiTexCoord2fProc glMultiTexCoord2fARB;
} // namespace GLExt

} // namespace Veltrin::GPU
