#include "kernel/SettingsFiles.h"

#include "kernel/Logger.h"
#include "kernel/ProductIdentity.h"

#include <QEvent>
#include <QFileInfo>
#include <QLockFile>

namespace Veltrin {
namespace {

// The folder QSettings keeps a scope's files in, learnt from a store of a
// name no file has, so that nothing in the way is opened yet.
QString folderOf(QSettings::Scope scope)
{
    const QString probe =
        QSettings(QSettings::NativeFormat, scope, QStringLiteral("lumidor-settings-probe"), QStringLiteral("probe"))
            .fileName();
    return QFileInfo(QFileInfo(probe).absolutePath()).absolutePath();
}

// The files the store of the scope reads, the user's own first: the
// product's and the organisation's, in the user's folder (user scope), the
// system's and those of XDG_CONFIG_DIRS.
QStringList filesRead(QSettings::Scope scope, const QString& productName)
{
    QStringList folders;
    if (scope == QSettings::UserScope)
        folders << folderOf(QSettings::UserScope);
    folders << folderOf(QSettings::SystemScope);
    for (const QString& dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << dir;
    QStringList files;
    const QString org = organizationName();
    for (const QString& folder : folders)
        files << folder + QLatin1Char('/') + org + QLatin1Char('/') + productName + QStringLiteral(".conf")
              << folder + QLatin1Char('/') + org + QStringLiteral(".conf");
    return files;
}

// How long a save waits for a lock that another process or host holds: a
// save takes milliseconds, and a lock held longer is left for a later sync.
constexpr int kLockWaitMillis = 500;

} // namespace

bool SettingsFile::lockAllowsSave()
{
    const QString lock = fileName() + QStringLiteral(".lock");
    const QFileInfo info(lock);
    if (info.exists() && !info.isFile()) {
        qCCritical(logKernel(), "Settings lock \"%s\" is not a regular file: not opened, the settings are not saved",
                   qUtf8Printable(lock));
        return false;
    }
    QLockFile probe(lock);
    if (probe.tryLock(m_lockWasHeld ? 0 : kLockWaitMillis)) {
        probe.unlock();
        return true;
    }
    // A lock that cannot be made (no folder yet) is left to the save itself.
    if (probe.error() != QLockFile::LockFailedError)
        return true;
    m_lockWasHeld = true;
    qCCritical(logKernel(), "Settings lock \"%s\" is held by another process or host: the save is put off",
               qUtf8Printable(lock));
    return false;
}

bool SettingsFile::sync()
{
    // A store of no file (every file in the way) takes no lock.
    m_putOff = !fileName().isEmpty() && !lockAllowsSave();
    if (!m_putOff)
        QSettings::sync();
    return !m_putOff;
}

bool SettingsFile::event(QEvent* event)
{
    if (event->type() == QEvent::UpdateRequest) {
        sync();
        return true;
    }
    return QSettings::event(event);
}

void logUnreadSettingsFile(const QString& file)
{
    qCWarning(logKernel(), "Settings file \"%s\" is not a regular file: not read, taken as missing",
              qUtf8Printable(file));
}

std::unique_ptr<SettingsFile> openSettingsStore(QSettings::Scope scope, const QString& productName,
                                                QStringList* unread)
{
    const QStringList files = filesRead(scope, productName);
    QStringList inTheWay;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (info.exists() && !info.isFile() && !inTheWay.contains(file))
            inTheWay << file;
    }
    if (inTheWay.isEmpty())
        return std::make_unique<SettingsFile>(QSettings::NativeFormat, scope, organizationName(), productName);
    if (unread)
        *unread << inTheWay;
    else
        for (const QString& file : inTheWay)
            logUnreadSettingsFile(file);
    const bool userFileUsable = scope == QSettings::UserScope && !inTheWay.contains(files.front());
    return std::make_unique<SettingsFile>(userFileUsable ? files.front() : QString(), QSettings::NativeFormat);
}

} // namespace Veltrin
