/*
 * Builds a directory tree for the test process, points the environment into it and removes it at
 * exit. The static initialiser below calls sandboxRoot(), whose local static runs makeSandbox()
 * once; later calls return the same path. The root also goes into an environment variable, so a
 * process started with that environment joins the tree instead of making another.
 */
#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace VeltrinTest {

namespace {

// The process that made the sandbox removes it when it ends; processes that
// were handed one (death-test children) and forked children leave it alone.
struct SandboxOwner {
    QString root;
    pid_t pid = 0;
    ~SandboxOwner()
    {
        // root stays empty in a process that joined an existing tree, so nothing is removed there.
        if (!root.isEmpty() && ::getpid() == pid)
            QDir(root).removeRecursively();
    }
};

// A local static is built on first use, so it is ready even when static initialisers call
// makeSandbox().
SandboxOwner& sandboxOwner()
{
    static SandboxOwner owner;
    return owner;
}

QString makeSandbox()
{
    const char* existing = std::getenv("LUMIDOR_TEST_SANDBOX");
    QString root;
    if (existing && *existing) {
        root = QString::fromLocal8Bit(existing);
    } else {
        QByteArray tmpl = QDir::tempPath().toLocal8Bit() + "/lumidor-kernel-XXXXXX";
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer.
        std::string buf = tmpl.toStdString();
        if (!::mkdtemp(buf.data()))
            std::abort();
        root = QString::fromStdString(buf);
        ::setenv("LUMIDOR_TEST_SANDBOX", buf.c_str(), 1);
        sandboxOwner().root = root;
        sandboxOwner().pid = ::getpid();
    }
    auto set = [&](const char* name, const QString& sub) {
        QString path = root + QLatin1Char('/') + sub;
        // Creates missing parents and accepts folders that already exist, as they do in a joined
        // tree.
        QDir().mkpath(path);
        ::setenv(name, QFile::encodeName(path).constData(), 1);
    };
    set("HOME", QStringLiteral("home"));
    set("XDG_DATA_HOME", QStringLiteral("home/.local/share"));
    set("XDG_CONFIG_HOME", QStringLiteral("home/.config"));
    set("XDG_STATE_HOME", QStringLiteral("home/.local/state"));
    set("XDG_CACHE_HOME", QStringLiteral("home/.cache"));
    set("XDG_DATA_DIRS", QStringLiteral("sys/share"));
    set("XDG_CONFIG_DIRS", QStringLiteral("sys/etc/xdg"));
    set("LUMIDOR_RESOURCES_DIR", QStringLiteral("resources"));
    ::unsetenv("VELTRIN_LOG_RULES");
    return root;
}

} // namespace

QString sandboxRoot()
{
    static const QString root = makeSandbox();
    return root;
}

QString sandboxHome() { return sandboxRoot() + QStringLiteral("/home"); }

// Sets the sandbox up before any test (or static) code reads the environment.
static const bool g_sandboxReady = (sandboxRoot(), true);

// Call this before opening any store: QSettings::setPath does not move QSettings objects that
// already exist.
void pointSettingsAtSandbox()
{
    pointUserSettingsAt(sandboxRoot() + QStringLiteral("/home/.config"));
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::SystemScope, sandboxRoot() + QStringLiteral("/sys/etc/xdg"));
}

void writeTextFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A file that cannot be written ends the process, so no test goes on with a half-made setup.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(content);
}

QByteArray readTextFile(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file gives the same empty result as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

} // namespace VeltrinTest
