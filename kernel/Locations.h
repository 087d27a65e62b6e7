#pragma once
// Where the system's files live: every file outside the host image is found
// through a location kind, which maps to directories (the first one writable,
// the others searched too). Also the small path helpers used everywhere.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace Veltrin {

namespace Locations {

enum Kind : std::int32_t {
    InstalledData = 0,
    UserData = 1,
    CommonData = 2,
    CommonDoc = 3,
    Log = 4,
    // 5 is reserved
    Binaries = 6,
    Help = 7,
    Config = 8,
    NN = 9,
    Cache = 10,
    Textures = 11,
    Presets = 12,
    UserPresets = 13,
    VeltrinPresets = 14,
    FramePacks = 15,
    VeltrinActions = 16,
    UserActions = 17,
    Plugins = 18,
    ColorProfiles = 19,
    UserDesktop = 20,
    UserDocuments = 21,
    UserDownloads = 22,
};
constexpr int KindCount = 23;
constexpr int ReservedKind = 5;

enum Duplicates : std::int32_t { KeepAll = 0, KeepNewer = 1, KeepFirst = 2 };

// The kind's name ("Log", "UserPresets", ...); "Reserved" for 5; throws for ids outside 0-22.
const char* name(Kind kind);

// Directories of the kind, writable one first. Throws std::runtime_error
// "Locations::dirs(<id>): unhandled value" for ids outside 0-22.
std::vector<QString> dirs(Kind kind);

// The first directory, created when missing. std::logic_error for the
// read-only kinds InstalledData and Binaries.
QString writable(Kind kind);

// First existing joinPath(dir, name) over the kind's directories; empty when none.
// Log rules and configuration are never taken from a directory that others may write.
QString findFile(Kind kind, const QString& name);

// findFile, else joinPath(first directory, name): where to create the file.
QString filePath(Kind kind, const QString& name);

// Full paths of the files matching a pattern list ("*.icc,Profiles/**/*.icc")
// in every directory of the kind.
std::vector<QString> entries(Kind kind, const wchar_t* patterns, std::size_t length, Duplicates policy);
std::vector<QString> entries(Kind kind, const QString& patterns, Duplicates policy = KeepAll);

// Applies a duplicates policy to a list of paths (drops repeated paths first).
void applyDuplicatesPolicy(std::vector<QString>& paths, Duplicates policy);

} // namespace Locations

// Base directories (Linux: XDG base directories, see platform/UserDirs.h).
QString homeDir();             // HOME, else the account's home; throws when neither is known
QString bundlePath();          // installation prefix (parent of the executable's folder)
QString resourcesDir();        // LUMIDOR_RESOURCES_DIR, else <prefix>/share/lumidor
QString userAppSupportDir();   // $XDG_DATA_HOME/VELTRIN/<product>
QString commonAppSupportDir(); // <first of $XDG_DATA_DIRS>/VELTRIN/<product>
QString sharedDataDir();       // the machine-wide shared folder

// The home directory from the two sources; throws std::runtime_error when both are empty.
QString resolveHomeDir(const char* envHome, const std::string& accountHome);

QString joinPath(const QString& directory, const QString& name);
QString ensurePathExists(const QString& path);

// UTF-8 <-> QString through the UCS-4 facet; throw boost::system::system_error on bad input.
QString toQString(const std::string& utf8);
std::string toStdString(const QString& text);

// The gecos full name of the current user; empty when missing.
QString userFullName();

} // namespace Veltrin
