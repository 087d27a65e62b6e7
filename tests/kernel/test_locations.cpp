// Standard locations on a sandboxed HOME/XDG tree.
#include "Sandbox.h"
#include "kernel/Locations.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Veltrin;
using VeltrinTest::sandboxRoot;
using VeltrinTest::writeTextFile;

namespace {

// Compares the results of Locations with literal paths, most of them under the sandbox root. The
// first test fixes the order of the folder lists, and the later ones rely on it: writable()
// creates and returns the first folder, findFile() takes the first folder that has the file, and
// filePath() falls back to the writable folder when the file is not found. Pattern search,
// duplicate handling, path joining and text conversion are checked separately.
QString sb(const char* rel) { return sandboxRoot() + QLatin1Char('/') + QLatin1String(rel); }

// Gives a bare brace list a type, which the EXPECT_EQ templates could not deduce by themselves.
std::vector<QString> list(std::initializer_list<QString> l) { return l; }

} // namespace

TEST(Locations, TableOnSandboxedTree)
{
    const QString app = sb("home/.local/share/VELTRIN/Lumidor");
    const QString common = sb("sys/share/VELTRIN/Lumidor");
    const QString res = sb("resources");
    EXPECT_EQ(homeDir(), sb("home"));
    EXPECT_EQ(Locations::dirs(Locations::InstalledData), list({res}));
    // The order is part of the result: the user's folder stands before the shared one, so a user's
    // file hides a shared file of the same name.
    EXPECT_EQ(Locations::dirs(Locations::UserData), list({app, common}));
    EXPECT_EQ(Locations::dirs(Locations::CommonData), list({common, res}));
    EXPECT_EQ(Locations::dirs(Locations::Log),
              list({sb("home/.local/state/VELTRIN/Logs"), "/var/log/VELTRIN", "/var/lib/VELTRIN"}));
    EXPECT_EQ(Locations::dirs(Locations::Config),
              list({sb("home/.config/VELTRIN"), sb("sys/etc/xdg/VELTRIN"), "/var/lib/VELTRIN"}));
    EXPECT_EQ(Locations::dirs(Locations::Cache), list({sb("home/.cache/VELTRIN/Lumidor.x64")}));
    // The Presets subfolder comes before its parent in the user's data, and the installed presets
    // come last.
    EXPECT_EQ(Locations::dirs(Locations::Presets), list({app + "/Presets", app, res + "/Presets"}));
    EXPECT_EQ(Locations::dirs(Locations::UserPresets), list({app + "/Presets", app}));
    EXPECT_EQ(Locations::dirs(Locations::Help), list({res + "/help"}));
    EXPECT_EQ(Locations::dirs(Locations::VeltrinActions), list({res + "/Presets/Actions"}));
    EXPECT_EQ(Locations::dirs(Locations::ColorProfiles), list({sb("home/.local/share/icc"), "/usr/share/color/icc"}));
    EXPECT_EQ(Locations::dirs(Locations::UserDocuments).size(), 1u);
    EXPECT_EQ(QString::fromLatin1(Locations::name(Locations::Binaries)), QStringLiteral("Binaries"));
    EXPECT_EQ(QString::fromLatin1(Locations::name(Locations::UserDownloads)), QStringLiteral("UserDownloads"));
    // Goes through the whole range of kinds: none may throw, and a folder is either empty or an
    // absolute path.
    for (int k = 0; k < Locations::KindCount; ++k)
        for (const QString& d : Locations::dirs(Locations::Kind(k)))
            EXPECT_TRUE(d.isEmpty() || d.startsWith('/')) << k;
}

TEST(Locations, RefusalsAndErrors)
{
    // One value just past UserDownloads, which is 22, and one just below the first kind, 0.
    for (int bad : {23, -1}) {
        try {
            Locations::dirs(Locations::Kind(bad));
            FAIL() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "Locations::dirs(" + std::to_string(bad) + "): unhandled value");
        }
        // An unknown kind gives a runtime_error, while a read-only kind below gives a logic_error.
        // Neither type derives from the other, so a handler for one does not catch the other.
        EXPECT_THROW(Locations::writable(Locations::Kind(bad)), std::runtime_error);
    }
    try {
        Locations::writable(Locations::InstalledData);
        FAIL();
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Locations::writable(InstalledData) called; it's RO");
    }
    EXPECT_THROW(Locations::writable(Locations::Binaries), std::logic_error);
    // Both paths end in the same file name, so there is a duplicate to settle. KeepNewer is
    // refused with the same exception type as the undefined value 7.
    std::vector<QString> paths{"a/x", "b/x"};
    EXPECT_THROW(Locations::applyDuplicatesPolicy(paths, Locations::KeepNewer), std::runtime_error);
    EXPECT_THROW(Locations::applyDuplicatesPolicy(paths, Locations::Duplicates(7)), std::runtime_error);
}

TEST(Locations, WritableCreatesAndFilePathFallsBack)
{
    const QString presets = sb("home/.local/share/VELTRIN/Lumidor/Presets");
    // Removed first, so that writable() has to create the folder and does not merely find it.
    QDir(presets).removeRecursively();
    EXPECT_EQ(Locations::writable(Locations::UserPresets), presets);
    EXPECT_TRUE(QFileInfo(presets).isDir());
    // The file does not exist, so the path is built on the writable folder. The name is appended
    // after a slash as it stands, and its own leading slash gives the double one.
    EXPECT_EQ(Locations::filePath(Locations::UserPresets, "/Profiles/external.db"),
              presets + "//Profiles/external.db");
    // Unlike filePath(), findFile() has no fallback and returns an empty string.
    EXPECT_EQ(Locations::findFile(Locations::UserPresets, "x.presets"), QString());
    // Placed in the second folder of the list, which is reached because the first has no such
    // file.
    writeTextFile(sb("home/.local/share/VELTRIN/Lumidor/x.presets"), "x");
    EXPECT_EQ(Locations::findFile(Locations::UserPresets, "x.presets"),
              sb("home/.local/share/VELTRIN/Lumidor/x.presets"));
    // With a copy in the first folder too, that one wins.
    writeTextFile(presets + "/x.presets", "x");
    EXPECT_EQ(Locations::filePath(Locations::UserPresets, "x.presets"), presets + "/x.presets");
}

TEST(Locations, ConfigurationInWorldWritableFolderIsNotFound)
{
    const QString dir = sb("home/.config/VELTRIN");
    writeTextFile(dir + "/veltrin_ai.cfg", "cfg");
    EXPECT_EQ(Locations::findFile(Locations::Config, "veltrin_ai.cfg"), dir + "/veltrin_ai.cfg");
    // Qt's flags use one hex digit each for owner, user, group and others, so 0x7777 grants read,
    // write and execute to them all. The file itself is unchanged; the folder's mode makes it
    // count as not found.
    QFile::setPermissions(dir, QFileDevice::Permissions(0x7777));
    EXPECT_EQ(Locations::findFile(Locations::Config, "veltrin_ai.cfg"), QString());
    // Without this the folder would stay world-writable and hide configuration from later lookups.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                   QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

TEST(Locations, EntriesWithPatternsAndPolicies)
{
    const QString res = sb("resources");
    writeTextFile(res + "/Presets/a.icc", "1");
    writeTextFile(res + "/Presets/b.txt", "1");
    writeTextFile(res + "/Presets/.hidden.icc", "1");
    writeTextFile(res + "/Presets/Profiles/p1.icc", "1");
    writeTextFile(res + "/Presets/Profiles/deep/er/p2.ICC", "1");
    writeTextFile(res + "/Presets/Profiles/deep/notes", "1");
    // Sorting both sides keeps the comparison independent of the listing order.
    auto sorted = [](std::vector<QString> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const QString base = res + "/Presets/";
    // Matching ignores case, so both patterns hit a.icc, which is still listed once. The hidden
    // file and the subfolders are left out.
    EXPECT_EQ(Locations::entries(Locations::VeltrinPresets, "*.icc,*.ICC"), list({base + "a.icc"}));
    // Empty pieces between separators are skipped; a pattern that is empty altogether gives an
    // empty list.
    EXPECT_EQ(Locations::entries(Locations::VeltrinPresets, ";*.icc;;"), list({base + "a.icc"}));
    EXPECT_EQ(Locations::entries(Locations::VeltrinPresets, ""), list({}));
    EXPECT_EQ(sorted(Locations::entries(Locations::VeltrinPresets, "/[ab].*")),
              sorted(list({base + "a.icc", base + "b.txt"})));
    // The double star covers the folder itself and those below it at any depth, so p2.ICC is found
    // two levels down.
    auto deep = Locations::entries(Locations::VeltrinPresets, "Profiles/**/*.icc");
    ASSERT_EQ(deep.size(), 2u);
    EXPECT_EQ(deep[0], base + "Profiles/p1.icc"); // the folder itself first
    EXPECT_EQ(deep[1], base + "Profiles/deep/er/p2.ICC");
    // As the last part, the double star matches just the files directly in the folder: neither the
    // subfolder nor its contents appear.
    EXPECT_EQ(Locations::entries(Locations::VeltrinPresets, "Profiles/**"), list({base + "Profiles/p1.icc"}));
    const std::wstring wide = L"*.icc";
    EXPECT_EQ(Locations::entries(Locations::VeltrinPresets, wide.data(), wide.size(), Locations::KeepAll),
              list({base + "a.icc"}));

    std::vector<QString> paths{"a/x", "b/x", "c/x", "a/x", "c/y"};
    Locations::applyDuplicatesPolicy(paths, Locations::KeepFirst);
    // Duplicates are judged by file name: a/x stays, b/x, c/x and the second a/x go, and c/y has a
    // name of its own.
    EXPECT_EQ(paths, list({"a/x", "c/y"}));
    paths = {"a/x", "b/x", "a/x"};
    Locations::applyDuplicatesPolicy(paths, Locations::KeepAll);
    // KeepAll compares whole paths, so b/x survives and just the exact repeat of a/x goes.
    EXPECT_EQ(paths, list({"a/x", "b/x"}));
}

TEST(Locations, PathHelpers)
{
    EXPECT_EQ(joinPath("", "x"), "x");
    EXPECT_EQ(joinPath("a/", "x"), "a/x");
    EXPECT_EQ(joinPath("a", "x"), "a/x");
    const QString made = sb("made/a/b");
    EXPECT_EQ(ensurePathExists(made), made);
    EXPECT_TRUE(QFileInfo(made).isDir());
    // The literal is split because "e" is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(toQString("Gr\xC3\xBC\xC3\x9F"
                        "e \xF0\x9F\x98\x80"),
              QString::fromUtf8("Grüße 😀"));
    EXPECT_EQ(toStdString(QString::fromUtf8("Grüße 😀")), "Gr\xC3\xBC\xC3\x9F"
                                                         "e \xF0\x9F\x98\x80");
    // The bytes FF and FE do not occur in UTF-8; the conversion throws and puts in no replacement
    // characters.
    EXPECT_THROW(toQString("bad \xFF\xFE"), boost::system::system_error);
    (void)userFullName(); // whatever the account says; must not fail
}

TEST(Locations, EmptyHomeFallsBackToTheAccountOrFails)
{
    // A non-empty first argument wins. Null and empty both lead to the second, and two empty ones
    // throw.
    EXPECT_EQ(resolveHomeDir("/h", "/acct"), "/h");
    EXPECT_EQ(resolveHomeDir("", "/acct"), "/acct");
    EXPECT_EQ(resolveHomeDir(nullptr, "/acct"), "/acct");
    EXPECT_THROW(resolveHomeDir("", ""), std::runtime_error);
    // A lone E9 byte is not valid UTF-8, so the path has to be decoded as a file name and must not
    // be rejected.
    EXPECT_EQ(resolveHomeDir("/h\xE9", ""), QFile::decodeName("/h\xE9"));
}
