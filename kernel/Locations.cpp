#include "kernel/Locations.h"

#include "kernel/ProductIdentity.h"
#include "platform/ProcessInfo.h"
#include "platform/UserDirs.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <boost/filesystem/detail/utf8_codecvt_facet.hpp>
#include <boost/filesystem/path.hpp>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>

namespace Veltrin {

namespace {

QString decoded(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

const char* const kKindNames[Locations::KindCount] = {
    "InstalledData", "UserData",       "CommonData",   "CommonDoc",   "Log",
    "Reserved",      "Binaries",       "Help",         "Config",      "NN",
    "Cache",         "Textures",       "Presets",      "UserPresets", "VeltrinPresets",
    "FramePacks",    "VeltrinActions", "UserActions",  "Plugins",     "ColorProfiles",
    "UserDesktop",   "UserDocuments",  "UserDownloads"};

[[noreturn]] void unhandled(int kind)
{
    throw std::runtime_error("Locations::dirs(" + std::to_string(kind) + "): unhandled value");
}

QString standardWritable(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location);
}

QString veltrinDir(const std::string& base) { return joinPath(decoded(base), QStringLiteral("VELTRIN")); }

std::string homeBytes() { return QFile::encodeName(homeDir()).toStdString(); }

} // namespace

QString resolveHomeDir(const char* envHome, const std::string& accountHome)
{
    if (envHome && *envHome)
        return decoded(envHome);
    if (!accountHome.empty())
        return decoded(accountHome);
    throw std::runtime_error("Locations: the home directory is unknown (HOME is empty and the account has none)");
}

QString homeDir()
{
    static std::once_flag once;
    static QString home;
    static std::string failure;
    std::call_once(once, [] {
        try {
            home = resolveHomeDir(std::getenv("HOME"), Platform::accountHomeDir());
        } catch (const std::exception& e) {
            failure = e.what();
        }
    });
    if (!failure.empty())
        throw std::runtime_error(failure);
    return home;
}

QString bundlePath()
{
    static std::once_flag once;
    static QString bundle;
    std::call_once(once, [] {
        std::string exe = Platform::executablePath();
        if (exe.empty())
            return;
        QDir dir = QFileInfo(decoded(exe)).absoluteDir();
        dir.cdUp();
        bundle = dir.absolutePath();
    });
    return bundle;
}

QString resourcesDir()
{
    static std::once_flag once;
    static QString resources;
    std::call_once(once, [] {
        const char* over = std::getenv("LUMIDOR_RESOURCES_DIR");
        if (over && over[0] == '/')
            resources = decoded(over);
        else
            resources = joinPath(bundlePath(), QStringLiteral("share/lumidor"));
    });
    return resources;
}

QString userAppSupportDir() { return joinPath(veltrinDir(Platform::xdgDataHome(homeBytes())), productName()); }

QString commonAppSupportDir() { return joinPath(veltrinDir(Platform::xdgDataDirs().front()), productName()); }

QString sharedDataDir() { return QStringLiteral("/var/lib/VELTRIN"); }

QString joinPath(const QString& directory, const QString& name)
{
    if (directory.isEmpty())
        return name;
    if (directory.endsWith(QLatin1Char('/')))
        return directory + name;
    return directory + QLatin1Char('/') + name;
}

QString ensurePathExists(const QString& path)
{
    if (!QFileInfo::exists(path))
        QDir::root().mkpath(path);
    return path;
}

namespace {
const boost::filesystem::detail::utf8_codecvt_facet& utf8Facet()
{
    static const boost::filesystem::detail::utf8_codecvt_facet facet;
    return facet;
}
} // namespace

QString toQString(const std::string& utf8)
{
    boost::filesystem::path p(utf8);
    return QString::fromStdWString(p.wstring(utf8Facet()));
}

std::string toStdString(const QString& text)
{
    boost::filesystem::path p(text.toStdWString());
    return p.string(utf8Facet());
}

QString userFullName() { return toQString(Platform::accountFullName()); }

namespace Locations {

const char* name(Kind kind)
{
    if (kind < 0 || kind >= KindCount)
        unhandled(kind);
    return kKindNames[kind];
}

std::vector<QString> dirs(Kind kind)
{
    const QString res =
        (kind == UserDesktop || kind == UserDocuments || kind == UserDownloads) ? QString() : resourcesDir();
    switch (kind) {
    case InstalledData:
    case Binaries:
    case NN:
    case Textures: return {res};
    case UserData: return {userAppSupportDir(), commonAppSupportDir()};
    case CommonData: return {commonAppSupportDir(), res};
    case CommonDoc: return {sharedDataDir()};
    case ReservedKind: return {};
    case Log:
        return {joinPath(veltrinDir(Platform::xdgStateHome(homeBytes())), QStringLiteral("Logs")),
                QStringLiteral("/var/log/VELTRIN"), sharedDataDir()};
    case Help: return {joinPath(res, QStringLiteral("help"))};
    case Config:
        return {veltrinDir(Platform::xdgConfigHome(homeBytes())), veltrinDir(Platform::xdgConfigDirs().front()),
                sharedDataDir()};
    case Cache:
        return {joinPath(veltrinDir(Platform::xdgCacheHome(homeBytes())), productName()) + QStringLiteral(".x64")};
    case Presets: {
        std::vector<QString> all = dirs(UserPresets);
        for (const QString& d : dirs(VeltrinPresets))
            all.push_back(d);
        return all;
    }
    case UserPresets: return {joinPath(userAppSupportDir(), QStringLiteral("Presets")), userAppSupportDir()};
    case VeltrinPresets: return {joinPath(res, QStringLiteral("Presets"))};
    case FramePacks: return {sharedDataDir(), res};
    case VeltrinActions: return {joinPath(res, QStringLiteral("Presets/Actions"))};
    case UserActions: return {joinPath(userAppSupportDir(), QStringLiteral("Actions"))};
    case Plugins: return {joinPath(res, QStringLiteral("plugins"))};
    case ColorProfiles:
        return {joinPath(decoded(Platform::xdgDataHome(homeBytes())), QStringLiteral("icc")),
                QStringLiteral("/usr/share/color/icc")};
    case UserDesktop: return {standardWritable(QStandardPaths::DesktopLocation)};
    case UserDocuments: return {standardWritable(QStandardPaths::DocumentsLocation)};
    case UserDownloads: return {standardWritable(QStandardPaths::DownloadLocation)};
    default: unhandled(kind);
    }
}

QString writable(Kind kind)
{
    if (kind == InstalledData || kind == Binaries)
        throw std::logic_error(std::string("Locations::writable(") + name(kind) + ") called; it's RO");
    std::vector<QString> all = dirs(kind);
    if (all.empty() || all.front().isEmpty())
        return {};
    return ensurePathExists(all.front());
}

namespace {

// Log rules and configuration steer the process: never read them from a
// place that any user may write.
bool trustedFor(Kind kind, const QString& dir, const QString& path)
{
    if (kind != Log && kind != Config)
        return true;
    return !Platform::isWorldWritable(QFile::encodeName(dir).toStdString()) &&
           !Platform::isWorldWritable(QFile::encodeName(path).toStdString());
}

} // namespace

QString findFile(Kind kind, const QString& fileName)
{
    for (const QString& dir : dirs(kind)) {
        QString path = joinPath(dir, fileName);
        if (QFileInfo::exists(path) && trustedFor(kind, dir, path))
            return path;
    }
    return {};
}

QString filePath(Kind kind, const QString& fileName)
{
    QString found = findFile(kind, fileName);
    if (!found.isEmpty())
        return found;
    std::vector<QString> all = dirs(kind);
    return joinPath(all.empty() ? QString() : all.front(), fileName);
}

namespace {

void matchComponents(const QString& dir, const QStringList& parts, int index, std::vector<QString>& out)
{
    const QString& part = parts[index];
    const bool last = index == parts.size() - 1;
    if (!last && part == QLatin1String("**")) {
        // This folder and every folder below it, without following links.
        matchComponents(dir, parts, index + 1, out);
        QDirIterator it(dir, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDirIterator::Subdirectories);
        while (it.hasNext())
            matchComponents(it.next(), parts, index + 1, out);
        return;
    }
    QDir d(dir);
    d.setNameFilters({part});
    d.setSorting(QDir::Unsorted);
    if (last) {
        d.setFilter(QDir::Files | QDir::System);
        for (const QFileInfo& info : d.entryInfoList())
            if (!info.isDir())
                out.push_back(joinPath(dir, info.fileName()));
        return;
    }
    d.setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : d.entryInfoList())
        matchComponents(joinPath(dir, info.fileName()), parts, index + 1, out);
}

} // namespace

void applyDuplicatesPolicy(std::vector<QString>& paths, Duplicates policy)
{
    std::vector<QString> unique;
    std::set<QString> seen;
    for (const QString& p : paths)
        if (seen.insert(p).second)
            unique.push_back(p);
    switch (policy) {
    case KeepAll: break;
    case KeepFirst: {
        std::vector<QString> firsts;
        std::set<QString> names;
        for (const QString& p : unique)
            if (names.insert(p.mid(p.lastIndexOf(QLatin1Char('/')) + 1)).second)
                firsts.push_back(p);
        unique.swap(firsts);
        break;
    }
    case KeepNewer: throw std::runtime_error("Duplicates::KeepNewer -- not implemented yet");
    default: throw std::runtime_error("Unexpected Locations::Duplicates value");
    }
    paths.swap(unique);
}

std::vector<QString> entries(Kind kind, const QString& patternList, Duplicates policy)
{
    QStringList patterns;
    for (const QString& p : patternList.split(QRegularExpression(QStringLiteral("[,;]")), Qt::SkipEmptyParts))
        patterns << p;
    std::vector<QString> all;
    for (const QString& dir : dirs(kind)) {
        std::vector<QString> found;
        for (const QString& pattern : patterns) {
            QStringList parts = pattern.split(QLatin1Char('/'), Qt::SkipEmptyParts);
            if (parts.isEmpty() || dir.isEmpty() || !QFileInfo(dir).isDir())
                continue;
            matchComponents(dir, parts, 0, found);
        }
        applyDuplicatesPolicy(found, policy);
        all.insert(all.end(), found.begin(), found.end());
    }
    applyDuplicatesPolicy(all, policy);
    return all;
}

std::vector<QString> entries(Kind kind, const wchar_t* patterns, std::size_t length, Duplicates policy)
{
    return entries(kind, QString::fromWCharArray(patterns, int(length)), policy);
}

} // namespace Locations

} // namespace Veltrin
