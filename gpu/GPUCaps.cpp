/*
 * Asks the OpenGL driver, through a temporary context, what one screen's OpenGL can do and keeps
 * the answers in a per-screen record. ForScreen hands out the record and Init fills it: it walks
 * the wanted extension bits, matches each name in the driver's extension string, resolves the
 * entry points and then probes the texture formats. Resolved pointers go to tables shared by all
 * screens, and the two multitexture calls the drawing code uses are published from there.
 * ReportError reads a filled record to describe the video card.
 */
#include "gpu/GPUCaps.h"

#include "gpu/GLHeaders.h"
#include "gpu/Log.h"
#include "gpu/OGLContext.h"
#include "gpu/TextureFormat.h"
#include "platform/GLPlatform.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstring>
#include <map>

namespace Veltrin::GPU {

namespace GLExt {
// Both stay null until a query finds multitexture with all its entry points, so callers test them
// before use, as ActiveUnit does.
ActiveTextureProc glActiveTextureARB = nullptr;
MultiTexCoord2fProc glMultiTexCoord2fARB = nullptr;
} // namespace GLExt

namespace {

Platform::GLPlatform& glQueries() { return Platform::GLPlatform::instance(); }

struct ExtensionInfo {
    quint32 bit;
    const char* name;
    // The longest list, that of the register combiners, has 13 names; with the terminating null it
    // fills the array, so a longer list needs a larger size here and in gEntryPoints.
    const char* entries[14]; // null-terminated
};

// The bits must equal the enum values in GPUCaps, which Init passes in. An empty list means that
// the name in the extension string is enough.
constexpr ExtensionInfo kExtensions[] = {
    {0x1, "GL_NV_blend_square", {}},
    {0x2, "GL_EXT_blend_color", {"glBlendColorEXT"}},
    {0x4, "GL_EXT_blend_minmax", {"glBlendEquationEXT"}},
    {0x8, "GL_EXT_blend_subtract", {}},
    {0x10,
     "GL_EXT_secondary_color",
     {"glSecondaryColorPointerEXT", "glSecondaryColor3fEXT", "glSecondaryColor3fvEXT"}},
    {0x20, "GL_EXT_bgra", {}},
    {0x40, "GL_EXT_abgr", {}},
    {0x80,
     "GL_ARB_multitexture",
     {"glActiveTextureARB", "glClientActiveTextureARB", "glMultiTexCoord1fARB", "glMultiTexCoord1fvARB",
      "glMultiTexCoord2fARB", "glMultiTexCoord2fvARB", "glMultiTexCoord3fARB", "glMultiTexCoord3fvARB",
      "glMultiTexCoord4fARB", "glMultiTexCoord4fvARB"}},
    {0x100,
     "GL_ARB_texture_compression",
     {"glCompressedTexImage3DARB", "glCompressedTexImage2DARB", "glCompressedTexImage1DARB",
      "glCompressedTexSubImage3DARB", "glCompressedTexSubImage2DARB", "glCompressedTexSubImage1DARB",
      "glGetCompressedTexImageARB"}},
    {0x200, "GL_ARB_texture_border_clamp", {}},
    {0x400, "GL_SGIS_generate_mipmap", {}},
    {0x800, "GL_EXT_texture_filter_anisotropic", {}},
    {0x1000, "GL_EXT_texture_env_add", {}},
    {0x2000, "GL_EXT_texture_env_dot3", {}},
    {0x4000, "GL_ARB_texture_env_dot3", {}},
    {0x8000, "GL_ARB_texture_env_combine", {}},
    {0x10000, "GL_EXT_texture_env_combine", {}},
    {0x20000, "GL_ATI_texture_env_combine3", {}},
    {0x40000, "GL_NV_texture_env_combine4", {}},
    {0x80000,
     "GL_NV_register_combiners",
     {"glCombinerParameterfvNV", "glCombinerParameterivNV", "glCombinerParameterfNV", "glCombinerParameteriNV",
      "glCombinerInputNV", "glCombinerOutputNV", "glFinalCombinerInputNV", "glGetCombinerInputParameterfvNV",
      "glGetCombinerInputParameterivNV", "glGetCombinerOutputParameterfvNV", "glGetCombinerOutputParameterivNV",
      "glGetFinalCombinerInputParameterfvNV", "glGetFinalCombinerInputParameterivNV"}},
    {0x2000000, "GL_APPLE_texture_range", {"glTextureRangeAPPLE", "glGetTexParameterPointervAPPLE"}},
};
constexpr int kExtensionCount = int(sizeof(kExtensions) / sizeof(kExtensions[0]));

// Entry points resolved by the last query, per extension in table order.
void* gEntryPoints[kExtensionCount][14] = {};

// Writes the index only on a match; the index also selects the extension's row in gEntryPoints.
const ExtensionInfo* extensionOf(quint32 bit, int* index)
{
    for (int i = 0; i < kExtensionCount; ++i)
        if (kExtensions[i].bit == bit) {
            *index = i;
            return &kExtensions[i];
        }
    return nullptr;
}

// Looks one extension up (when wanted) and resolves its entry points in
// order, stopping at the first that does not resolve.
bool lookUp(quint32 bit, quint32 wanted, const char* extensionString, bool quiet, quint64& found)
{
    int index = 0;
    const ExtensionInfo* e = extensionOf(bit, &index);
    if (!e || !(wanted & bit))
        return false;
    if (!GPUCaps::FindExtension(e->name, extensionString, quiet))
        return false;
    // Pointers resolved before a failure stay in the row, so a row counts as complete only when
    // this returns true and the bit is set.
    for (int k = 0; e->entries[k]; ++k) {
        void* p = GetGLProcAddress(e->entries[k]);
        if (!p)
            return false;
        gEntryPoints[index][k] = p;
    }
    found |= bit;
    return true;
}

using CapsMap = std::map<int, RefPtr<GPUCaps>>;
CapsMap& capsMap()
{
    static CapsMap map; // records live until exit
    return map;
}

} // namespace

void* GetGLProcAddress(const char* name) { return name ? glQueries().procAddress(name) : nullptr; }

GPUCaps* GPUCaps::ForScreen(int screen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With no primary screen in the list indexOf gives -1, which becomes 0, so the map key is
    // never negative.
    const int primary = std::max(0, int(screens.indexOf(QGuiApplication::primaryScreen())));
    if (screen == -1) {
        screen = primary;
    } else if (screen < 0 || screen >= screens.size()) {
        qCCritical(DvLogCategory(), "Invalid screenNum: %d, switch to parimary screenNum\n", screen);
        screen = primary;
    }
    // operator[] inserts an empty pointer for a new screen, and the reference lets the new record
    // be stored straight into the map.
    RefPtr<GPUCaps>& record = capsMap()[screen];
    if (!record)
        record = RefPtr<GPUCaps>(new GPUCaps(screen));
    return record.get();
}

bool GPUCaps::FindExtension(const char* name, const char* extensionString, bool quiet)
{
    bool found = false;
    if (name && extensionString) {
        const std::size_t n = std::strlen(name);
        // Compares whole words by length first: GL_EXT_bgr (10 characters) does not match the word
        // GL_EXT_bgra (11). Trailing spaces yield a word of length 0, which is never a match, even
        // for an empty name.
        for (const char* p = extensionString; *p && !found;) {
            while (*p == ' ')
                ++p;
            const char* end = std::strchr(p, ' ');
            const std::size_t len = end ? std::size_t(end - p) : std::strlen(p);
            found = len == n && len > 0 && std::strncmp(p, name, n) == 0;
            p += len;
        }
    }
    if (!found && !quiet)
        qCCritical(DvLogCategory(), "OGL extention '%s' not found\n", name ? name : "");
    return found;
}

bool GPUCaps::Init(quint32 wanted)
{
    // Set before anything can fail, so each early return below leaves the record marked as failed.
    status = -1;
    version.clear();
    vendor.clear();
    renderer.clear();
    message.clear();
    std::fill(std::begin(textureFormats), std::end(textureFormats), false);

    // The GL queries below need a current context, so this object has to live until the end of the
    // function.
    OGL::TempContext temp(screen);
    if (!temp.IsValid())
        return false;
    Platform::GLPlatform& gl = glQueries();
    const char* ext = gl.glString(GL_EXTENSIONS);
    if (!ext) {
        qCCritical(DvLogCategory(), "Problems getting GL extension string using glGetString\n");
        return false;
    }
    version = QString::fromUtf8(gl.glString(GL_VERSION));
    vendor = QString::fromUtf8(gl.glString(GL_VENDOR));
    renderer = QString::fromUtf8(gl.glString(GL_RENDERER));

    // A missing extension only leaves its bit out of the result; it does not make Init fail. With
    // kViewportExtensions (0x18681) the first loop looks for bit 0x1 alone, as lookUp skips
    // unwanted bits.
    quint64 found = 0;
    for (quint32 bit : {0x2000000u, 0x1u, 0x2u, 0x4u, 0x8u, 0x10u, 0x20u, 0x40u})
        lookUp(bit, wanted, ext, false, found);
    maxTextureSize = gl.glInteger(GL_MAX_TEXTURE_SIZE);
    // One unit is the answer unless multitexture is both wanted and fully resolved.
    maxTextureUnits = 1;
    if (lookUp(kMultitexture, wanted, ext, false, found)) {
        maxTextureUnits = gl.glInteger(GL_MAX_TEXTURE_UNITS_ARB);
        int index = 0;
        extensionOf(kMultitexture, &index);
        // Indices 0 and 4 are positions in the multitexture list of kExtensions; reordering that
        // list would publish the wrong functions.
        GLExt::glActiveTextureARB = reinterpret_cast<GLExt::ActiveTextureProc>(gEntryPoints[index][0]);
        GLExt::glMultiTexCoord2fARB = reinterpret_cast<GLExt::MultiTexCoord2fProc>(gEntryPoints[index][4]);
    }
    for (quint32 bit : {0x100u, 0x200u, 0x400u, 0x800u})
        lookUp(bit, wanted, ext, false, found);

    const bool wantEXT = wanted & kEnvCombineEXT, wantARB = wanted & kEnvCombineARB;
    if (wantEXT || wantARB) {
        const bool both = wantEXT && wantARB;
        const bool haveEXT = lookUp(kEnvCombineEXT, wanted, ext, !both, found);
        const bool haveARB = lookUp(kEnvCombineARB, wanted, ext, !both, found);
        if (both && !haveEXT && !haveARB)
            qCCritical(DvLogCategory(), "OGL extention XXX_texture_env_combine not found\n");
    }
    for (quint32 bit : {0x1000u, 0x2000u, 0x4000u, 0x20000u, 0x40000u, 0x80000u})
        lookUp(bit, wanted, ext, false, found);

    // A proxy texture reports width 0 when the driver refuses the format, and nothing is uploaded
    // for the test. TF_XRGB8888 is not probed and keeps the false set above.
    for (int code = 0; code < 8; ++code) {
        if (code == TF_XRGB8888)
            continue;
        const TextureFormatGL f = TextureFormatInfo(code);
        textureFormats[code] = gl.proxyTextureWidth(f.internalFormat, f.format, f.type) != 0;
    }
    // Overrules the probe, so it has to come after the loop. The whole renderer string must equal
    // the word, in any case.
    if (renderer.compare(QLatin1String("Generic"), Qt::CaseInsensitive) == 0)
        textureFormats[TF_Alpha8] = textureFormats[TF_Luminance8] = textureFormats[TF_LuminanceAlpha8] = false;

    // Reached only once everything has been read, so status 1 implies filled fields.
    status = 1;
    extensions = found;
    return true;
}

void GPUCaps::SetStatus(int newStatus, const QString& newMessage)
{
    status = newStatus;
    message = newMessage;
}

void GPUCaps::ReportError(const QString& what, bool noGlError)
{
    QString glError;
    if (!noGlError) {
        // A code of 0x502 is shown as [ 0x502 ]; without an error the text stays empty.
        if (const unsigned code = glQueries().glError())
            glError = QStringLiteral("[ 0x%1 ]").arg(code, 0, 16);
    }
    QString report;
    // An unqueried or failed record has no card details to show, so its report is only logged and
    // message keeps its text.
    if (status <= 0) {
        report = QStringLiteral("ERROR: %1%2\n").arg(what, glError);
    } else {
        report =
            QStringLiteral("ERROR: %1%2\nVideocard: %3 ( %4 : %5 )\n").arg(what, glError, vendor, renderer, version);
        message = report;
    }
    // Passed as an argument, not as the format, so a percent sign in the report is printed as it
    // is.
    qCritical("%s", report.toLocal8Bit().constData());
}

} // namespace Veltrin::GPU
