// The capability check of a GL widget's first show, with the report that the
// widget paints when the screen's OpenGL is not good enough.
#include "gpu/GPUCaps.h"

#include "gpu/Log.h"
#include "gpu/TextureFormat.h"
#include "kernel/ProductIdentity.h"

#include <QCoreApplication>

namespace Veltrin::GPU {

namespace {

// The translation context has to equal the one in the QT_TRANSLATE_NOOP marks below, because the
// lookup at run time goes by context and source text together.
constexpr const char* kContext = "Veltrin::GPU::GPUWidget";

// One report for the log and one translated for the user, side by side.
struct Report {
    QString log;
    QString user;

    void add(const char* text) { addArg(text, QString()); }
    // Fills the same argument into both texts. A null argument means the text has no placeholder,
    // while an empty but non-null one would still be filled in.
    void addArg(const char* text, const QString& arg)
    {
        QString plain = QString::fromLatin1(text);
        QString translated = QCoreApplication::translate(kContext, text);
        if (!arg.isNull()) {
            plain = plain.arg(arg);
            translated = translated.arg(arg);
        }
        log += plain;
        user += translated;
    }
    void addUntranslated(const char* text)
    {
        log += QLatin1String(text);
        user += QLatin1String(text);
    }
    void askForLog()
    {
        // The request goes to the user's text alone. Both values are passed in one arg call, so a
        // percent sign in the first is not taken for a marker of the second.
        user += QLatin1Char('\n') +
                QCoreApplication::translate("Veltrin::GPU::GPUWidget", "Please send us the log file \"%1\" to %2")
                    .arg(QStringLiteral("VELTRIN.log"), supportEmailAddress()) +
                QLatin1Char('\n');
    }
};

} // namespace

bool CheckScreenCaps(GPUCaps& caps)
{
    // Status 0 means undecided. Any other value settles the answer without another probe or log
    // entry: positive is true, negative is false.
    if (caps.status != 0)
        return caps.status > 0;
    const quint32 wanted = GPUCaps::kViewportExtensions;
    const bool ok = caps.Init(wanted);
    Report report;
    if (ok) {
        const QString card = caps.version.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" %1 ( %2 : %3 ) ").arg(caps.vendor, caps.renderer, caps.version);
        // The heading is written before any test has failed. If all of them pass, the function
        // returns and the report is dropped unread.
        report.addArg(QT_TRANSLATE_NOOP("Veltrin::GPU::GPUWidget", "Videocard <%1> not supported required caps:\n"),
                      card);
        bool lacking = false;
        if (caps.maxTextureSize < 128) {
            // One argument fills both %1 markers: a limit of 64 reads "64x64".
            report.addArg(QT_TRANSLATE_NOOP("Veltrin::GPU::GPUWidget", " Too small texture size: %1x%1\n"),
                          QString::number(caps.maxTextureSize));
            lacking = true;
        }
        if (caps.maxTextureUnits < 2) {
            report.addArg(QT_TRANSLATE_NOOP("Veltrin::GPU::GPUWidget", " Not enough blend stages: %1\n"),
                          QString::number(caps.maxTextureUnits));
            lacking = true;
        }
        if (!caps.textureFormats[TF_ARGB8888]) {
            report.addArg(QT_TRANSLATE_NOOP("Veltrin::GPU::GPUWidget", " Not supported texture format: %1\n"),
                          QStringLiteral("32BGRA"));
            lacking = true;
        }
        const quint32 ext = caps.Extensions();
        // Either spelling of the combine extension will do, so the mask is tested for any common
        // bit.
        const bool combine = ext & (GPUCaps::kEnvCombineARB | GPUCaps::kEnvCombineEXT);
        if (!(ext & GPUCaps::kMultitexture))
            report.addUntranslated(" ARB_multitexture\n");
        if (!combine)
            report.addUntranslated(" XXX_texture_env_combine\n");
        if ((ext & GPUCaps::kMultitexture) && combine && !lacking)
            return true;
        // The log file is asked for when the extension bits differ from the wanted set. A card
        // that fails on size, units or format alone, with equal bits, gets its report without the
        // request.
        if (ext != wanted)
            report.askForLog();
    } else {
        report.add(QT_TRANSLATE_NOOP("Veltrin::GPU::GPUWidget", "No graphic 3d accelerator has been found.\n"));
        report.askForLog();
    }
    caps.SetStatus(-1, report.user);
    // The report is passed as an argument to "%s", so percent signs in it are not read as format
    // directives.
    qCCritical(DvLogCategory(), "%s", report.log.toLocal8Bit().constData());
    return false;
}

} // namespace Veltrin::GPU
