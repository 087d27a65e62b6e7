/*
 * Checks the profile manager through its single process-wide instance, fed from real files in a
 * temporary directory. A global test environment writes those files and redirects the user data
 * folder before the instance is first asked for. Within one process, names, screens and settings
 * registered by one test stay for the next. The exact name count and the default working profiles
 * therefore have to be checked before tests that import profiles or load settings. Tests that
 * connect to the change signal disconnect before they end.
 */
#include "cmm/ProfileManager.h"
#include "cmm/ScreenProfiles.h"
#include "cmm/XFormManager.h"
#include "kernel/Locations.h"
#include "kernel/SettingsViews.h"
#include "kernel/SettingsXML.h"
#include "IccBytes.h"
#include "LogCapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace IccBytes;

namespace {

QTemporaryDir* g_dir = nullptr;
QString g_listed;

// Creates the parent folders first, because opening a QFile does not. The file is closed when f
// goes out of scope, so the bytes can be read once the call returns.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Colour spaces take four characters, so RGB is passed with a trailing space. The name becomes
// part of the key under which the manager files the profile.
QByteArray NamedProfile(const char* colorSpace, const QByteArray& name)
{
    Header h;
    h.colorSpace = colorSpace;
    return profile(h, {{"desc", desc(name)}, {"wtpt", xyz(0.9642, 1, 0.8249)}});
}

// The user folders must hold their files before the manager's first use.
class UserFolders : public ::testing::Environment {
public:
    void SetUp() override
    {
        g_dir = new QTemporaryDir;
        // Has to come before Locations is asked for the presets folder, so that the files below
        // land in the temporary directory.
        qputenv("XDG_DATA_HOME", g_dir->path().toUtf8());
        const QString presets = Locations::dirs(Locations::UserPresets).front();
        WriteFile(presets + "/Profiles/user.icc", NamedProfile("RGB ", "My RGB"));
        // Longer than a profile header but not a profile; the name count in the first test shows
        // that it gets no entry.
        WriteFile(presets + "/Profiles/broken.icc", QByteArray(300, 'x'));
        g_listed = g_dir->filePath("elsewhere/listed.icc");
        WriteFile(g_listed, NamedProfile("GRAY", "Listed Gray"));
        SettingsXML list(Locations::filePath(Locations::UserPresets, "/Profiles/external.db"), false);
        list.setValue("profiles/item0", g_listed);
        list.setValue("profiles/item1", g_dir->filePath("missing.icc"));
    }
    void TearDown() override { delete g_dir; }
};
// Runs during static initialisation, ahead of the tests. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new UserFolders);

cManagerCMM_Profile& Manager()
{
    cManagerCMM_Profile* m = cManagerCMM_Profile::instance();
    EXPECT_TRUE(m);
    return *m;
}

} // namespace

// The first character tells the source: * for built-ins, + for the profiles folder, : for the
// external list. Seven built-ins, one folder profile and one listed profile make the nine expected
// names.
TEST(ProfileManager, RegisteredNamesAndWorkingProfiles)
{
    cManagerCMM_Profile& m = Manager();
    const QStringList names = m.ProfileNames();
    for (const char* n :
         {"*XYZ", "*sRGB", "*CMYK", "*Lab", "*LabD65", "*Gray_1.8", "*Gray_2.2", "+My RGB", ":Listed Gray"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
    EXPECT_EQ(names.size(), 9) << names.join(", ").toStdString();
    EXPECT_EQ(m.GetProfile("*Gray_1.8")->Text(CMM::Sig("desc")), QStringLiteral("Gray Gamma 1.8"));
    EXPECT_EQ(m.GetProfile("*LabD65")->Text(CMM::Sig("desc")), QStringLiteral("Lab D65 (daylight) identity"));
    EXPECT_EQ(m.GetProfile("*CMYK")->colorSpace, CMM::Sig("CMYK"));

    // Kinds run from 1 to 5; -1, 0 and 6 try both sides of that range and give an empty name. Kind
    // 5 shares *sRGB with kind 2.
    const std::pair<int, const char*> kinds[] = {{-1, ""},     {0, ""},        {1, "*Gray_2.2"}, {2, "*sRGB"},
                                                 {3, "*CMYK"}, {4, "*LabD65"}, {5, "*sRGB"},     {6, ""}};
    for (const auto& [kind, name] : kinds) {
        EXPECT_EQ(m.WorkingProfileName(kind), QString::fromLatin1(name)) << kind;
        EXPECT_EQ(cManagerCMM_Profile::DefaultProfileName(kind), QString::fromLatin1(name)) << kind;
    }
    EXPECT_EQ(m.WorkingProfile(2), m.GetProfile("*sRGB"));
    EXPECT_EQ(m.WorkingProfile(ColorSpaceFromSignature(CMM::Sig("GRAY")))->Text(CMM::Sig("desc")),
              QStringLiteral("Gray Gamma 2.2"));
    // QMetaType::type returns 0 for an unregistered name, and queued signals can carry only
    // registered types.
    EXPECT_NE(QMetaType::type("Veltrin::CMM::cProfile::ptr_t"), 0);
    EXPECT_NE(QMetaType::type("Veltrin::CMM::sCIELab"), 0);
    ASSERT_TRUE(m.XFormManager());
    EXPECT_EQ(m.XFormManager()->defaultFlags(), 0x4u);
}

TEST(ProfileManager, Lookups)
{
    cManagerCMM_Profile& m = Manager();
    {
        LogCapture log;
        EXPECT_FALSE(m.GetProfile(QString()));
        EXPECT_TRUE(log.lines.isEmpty());
        EXPECT_FALSE(m.GetProfile("*NoSuch"));
        EXPECT_TRUE(log.contains("Profile: ")) << log.all().toStdString();
    }
    // A leading ~ searches by display name instead of by key, among built-in and listed profiles
    // alike.
    EXPECT_EQ(m.GetProfile("~sRGB IEC61966-2.1"), m.GetProfile("*sRGB"));
    EXPECT_EQ(m.GetProfile("~Listed Gray"), m.GetProfile(":Listed Gray"));
    {
        LogCapture log;
        EXPECT_FALSE(m.GetProfile("~Nothing by that name"));
        EXPECT_TRUE(log.lines.isEmpty());
        // No screen has been registered yet at this point. The message names *SCREEN0 because a
        // missing screen falls back on the first one.
        EXPECT_FALSE(m.GetProfile("*SCREEN3"));
        EXPECT_TRUE(log.contains("*SCREEN0"));
    }
    // A ':' entry wins over a built-in with the same display name.
    const QString clash = g_dir->filePath("clash.icc");
    WriteFile(clash, NamedProfile("RGB ", "Lab D50 identity"));
    // Kind 0 accepts a profile whatever its colour space. The new entry stays in the shared
    // manager after this test.
    EXPECT_EQ(m.Import(clash, ':', 0), QStringLiteral(":Lab D50 identity"));
    EXPECT_EQ(m.GetProfile("~Lab D50 identity"), m.GetProfile(":Lab D50 identity"));
    EXPECT_NE(m.GetProfile("~Lab D50 identity"), m.GetProfile("*Lab"));
}

TEST(ProfileManager, RegisterAndImportSignals)
{
    cManagerCMM_Profile& m = Manager();
    std::vector<std::pair<CMM::cProfile::ptr_t, CMM::cProfile::ptr_t>> changes;
    const auto c = QObject::connect(&m, &cManagerCMM_Profile::ProfileChanged,
                                    [&](CMM::cProfile::ptr_t n, CMM::cProfile::ptr_t o) {
                                        changes.push_back({n, o});
                                    });
    CMM::cProfile::ptr_t first(new CMM::cProfile), second(new CMM::cProfile);
    // Neither a first registration nor a repeat with the same object sends the signal; replacing
    // the entry with another object does.
    m.Register("*SCREEN0", first);
    m.Register("*SCREEN0", first);
    EXPECT_TRUE(changes.empty());
    m.Register("*SCREEN0", second);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, second);
    EXPECT_EQ(changes[0].second, first);
    EXPECT_EQ(m.GetProfile("*SCREEN2"), second);
    EXPECT_EQ(m.GetProfile(cManagerCMM_Profile::ScreenProfileName(nullptr)), second);

    changes.clear();
    const QString a = g_dir->filePath("a.icc"), b = g_dir->filePath("b.icc");
    WriteFile(a, NamedProfile("CMYK", "Press"));
    WriteFile(b, NamedProfile("CMYK", "Press"));
    EXPECT_EQ(m.Import(a, '+', 3), QStringLiteral("+Press"));
    const CMM::cProfile::ptr_t fromA = m.GetProfile("+Press");
    // The same path again keeps the loaded object and sends nothing. The other path, below, has
    // the same description and replaces the entry.
    EXPECT_EQ(m.Import(a, '+', 3), QStringLiteral("+Press"));
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(m.GetProfile("+Press"), fromA);
    EXPECT_EQ(m.Import(b, '+', 0), QStringLiteral("+Press"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, fromA);
    EXPECT_NE(m.GetProfile("+Press"), fromA);

    LogCapture log;
    EXPECT_EQ(m.Import(a, '+', 2), QString()); // not an RGB profile
    EXPECT_EQ(m.Import(g_dir->filePath("none.icc"), '+', 0), QString());
    EXPECT_TRUE(log.contains("not found"));
    EXPECT_EQ(m.Import(QString(), '+', 0), QString());
    // The lambda refers to the local vector, while the manager outlives this test; a connection
    // left in place would write to a destroyed vector.
    QObject::disconnect(c);
}

// Monitor profiles from a display source: a screen with a profile, one
// without, one with bytes that are no profile; a second run.
TEST(MonitorProfiles, FromADisplaySource)
{
    cManagerCMM_Profile& m = Manager();
    const QByteArray screenRgb = NamedProfile("RGB ", "Screen RGB");
    std::vector<Platform::sDisplayProfile> screens = {
        {"_ICC_PROFILE", screenRgb}, {"_ICC_PROFILE_1", {}}, {"_ICC_PROFILE_2", QByteArray(200, 'x')}};
    std::vector<std::pair<CMM::cProfile::ptr_t, CMM::cProfile::ptr_t>> changes;
    const auto c = QObject::connect(&m, &cManagerCMM_Profile::ProfileChanged,
                                    [&](CMM::cProfile::ptr_t n, CMM::cProfile::ptr_t o) {
                                        changes.push_back({n, o});
                                    });
    // Gives *SCREEN0 a known entry whatever ran before; the signal this may send is then cleared.
    m.Register("*SCREEN0", m.GetProfile("*sRGB"));
    changes.clear();
    {
        LogCapture log;
        LoadScreenProfiles(&m, [&] { return screens; });
        EXPECT_FALSE(log.contains("for screen: 0"));
        EXPECT_TRUE(log.contains("default:Error load profile: '_ICC_PROFILE_1' for screen: 1"))
            << log.all().toStdString();
        EXPECT_TRUE(log.contains("Error load profile: '_ICC_PROFILE_2' for screen: 2"));
    }
    ASSERT_TRUE(m.GetProfile("*SCREEN0"));
    EXPECT_EQ(m.GetProfile("*SCREEN0")->DisplayName(), QStringLiteral("Screen RGB"));
    // Screens whose profile is absent or unreadable get *sRGB as their own entry and do not borrow
    // the first screen's profile.
    EXPECT_EQ(m.GetProfile("*SCREEN1"), m.GetProfile("*sRGB"));
    EXPECT_EQ(m.GetProfile("*SCREEN2"), m.GetProfile("*sRGB"));
    // A screen beyond those shows through the first one's profile.
    EXPECT_EQ(m.GetProfile("*SCREEN5"), m.GetProfile("*SCREEN0"));
    // The first screen's profile replaced the earlier entry.
    EXPECT_EQ(changes.size(), 1u);

    // Again with the same displays: a new object for the screen whose
    // profile loads, nothing for the two on sRGB.
    changes.clear();
    // Keeps the old object alive, so its address cannot be reused and the comparison with the
    // signal's second value holds.
    const CMM::cProfile::ptr_t before = m.GetProfile("*SCREEN0");
    LoadScreenProfiles(&m, [&] { return screens; });
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].second, before);

    // No screens (Wayland, offscreen): nothing is registered or changed.
    changes.clear();
    LoadScreenProfiles(&m, [] { return std::vector<Platform::sDisplayProfile>(); });
    EXPECT_TRUE(changes.empty());
    QObject::disconnect(c);
}

TEST(ProfileManager, Settings)
{
    cManagerCMM_Profile& m = Manager();
    SettingsMap store;
    // An RGB profile offered for Lab is refused, and the default *LabD65 stays.
    store.setValue("Profiles/Working/ColorSpace_LAB/Key", "*sRGB");
    store.setValue("Profiles/Working/ColorSpace_RGB/Key", "+My RGB");
    store.setValue("Profiles/Working/ColorSpace_RGB/Action", "ConvertToWorking");
    // An unknown key leaves *CMYK in place. The action on the next line has a small first letter,
    // which is not recognised and gives PreserveEmbedded.
    store.setValue("Profiles/Working/ColorSpace_CMYK/Key", "+Unregistered");
    store.setValue("Profiles/Working/ColorSpace_CMYK/Action", "convertToWorking");
    store.setValue("Profiles/Working/ColorSpace_Gray/Key", ":Listed Gray");
    store.setValue("Profiles/Working/Nonsense/Key", "*XYZ");
    store.setValue("Profiles/Ask", "Missing|MismatchesInGroup");
    store.setValue("Profiles/LastDir", "/home/someone/profiles");
    m.LoadSettings(SettingsGroupRO(&store, "Profiles"));
    EXPECT_EQ(m.WorkingProfileName(ColorSpace_RGB), QStringLiteral("+My RGB"));
    // Indexed has no group of its own in the store and follows the RGB choice.
    EXPECT_EQ(m.WorkingProfileName(ColorSpace_Indexed), QStringLiteral("+My RGB"));
    EXPECT_EQ(m.WorkingProfileName(ColorSpace_CMYK), QStringLiteral("*CMYK"));
    EXPECT_EQ(m.WorkingProfileName(ColorSpace_Gray), QStringLiteral(":Listed Gray"));
    EXPECT_EQ(m.WorkingProfileName(ColorSpace_LAB), QStringLiteral("*LabD65"));
    EXPECT_EQ(m.ProfileAction(ColorSpace_RGB), ConvertToWorking);
    EXPECT_EQ(m.ProfileAction(ColorSpace_CMYK), PreserveEmbedded);
    // Missing is 1 and MismatchesInGroup is 4, hence 5.
    EXPECT_EQ(m.AskFlags(), 5);
    EXPECT_EQ(m.LastDirectory(), QStringLiteral("/home/someone/profiles"));

    // A trailing separator is allowed, an empty part in the middle is not, and case matters. The
    // -1 stands for no value, supplied by value_or.
    const std::pair<const char*, int> asks[] = {{"Missing|MismatchesInGroup", 5},
                                                {"Missing|", 1},
                                                {"Mismatches", 2},
                                                {"Missing||Mismatches", -1},
                                                {"missing", -1},
                                                {"", -1},
                                                {"|", -1}};
    for (const auto& [text, flags] : asks)
        EXPECT_EQ(AskFlagsFromString(QString::fromLatin1(text)).value_or(-1), flags) << text;

    cManagerCMM_XForm xform;
    SettingsMap x;
    x.setValue("XFrom/Intent", "icSaturation");
    x.setValue("XFrom/UseBBC", false);
    x.setValue("XFrom/PreserveBlack", 16);
    x.setValue("XFrom/Precalc", 5);
    xform.LoadSettings(SettingsGroupRO(&x, "XFrom"));
    EXPECT_EQ(xform.defaultIntent(), 2);
    // Only PreserveBlack contributes: UseBBC is off and a Precalc of 5 adds no bit.
    EXPECT_EQ(xform.defaultFlags(), 16u);
}

TEST(ProfileManager, ConcurrentLookups)
{
    cManagerCMM_Profile& m = Manager();
    std::vector<std::thread> threads;
    std::atomic<int> found{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                if (m.GetProfile(m.WorkingProfileName(i % 2 ? ColorSpace_LAB : ColorSpace_CMYK)))
                    ++found;
        });
    // The threads hold references to locals, so they must finish before found is read and the
    // locals go away.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(found.load(), 2000);
}

TEST(ProfileManagerDeathTest, NullAfterExitCleanup)
{
    // The statement runs in a child process, which leaves the manager of the other tests alone.
    // The exit code is 0 if instance() returns null after the clean-up, 1 if not.
    EXPECT_EXIT(
        {
            cManagerCMM_Profile::instance();
            cManagerCMM_Profile::DestroyAtExit();
            std::exit(cManagerCMM_Profile::instance() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
