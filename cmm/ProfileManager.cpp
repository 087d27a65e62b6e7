/*
 * Keeps the registry of named colour profiles and the working profile chosen for each colour
 * model. The first call of instance builds the manager, registers the built-ins, imports the
 * user's profiles and then reads the settings; monitor profiles follow on the first call from the
 * application's thread. Replacing a registered profile emits ProfileChanged, which reaches the
 * transform manager at once. Registry access is guarded by the engine mutex, which must be
 * recursive because methods holding it call others that lock it again.
 */
#include "cmm/ProfileManager.h"

#include "cmm/BuiltinProfiles.h"
#include "cmm/ProcessorFactory.h"
#include "cmm/ScreenProfiles.h"
#include "cmm/XFormManager.h"
#include "kernel/Locations.h"
#include "kernel/SettingsViews.h"
#include "kernel/SettingsXML.h"
#include "kernel/VeltrinApplication.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <exception>

namespace Veltrin::DataStorage {

using CMM::CmmLogCategory;
using CMM::cProfile;
using CMM::Sig;

namespace {

// These four are read and written under the engine mutex. They live outside the class because they
// must outlast the instance: after the exit cleanup they still tell instance not to build a new
// one.
cManagerCMM_Profile* g_instance = nullptr;
bool g_setUpDone = false;
bool g_deletedAtExit = false;
bool g_screensLoaded = false;

struct ExitCleanup {
    ~ExitCleanup() { cManagerCMM_Profile::DestroyAtExit(); }
};

void LogNotFound(const QString& what)
{
    if (CmmLogCategory().isCriticalEnabled())
        qCCritical(CmmLogCategory()) << "Profile: " << what << "not found\n";
}

// Also false while no application object exists, so work bound to that thread is then put off or
// replaced by a log line.
bool OnApplicationThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace

// Words are joined by bars, and one trailing bar is tolerated: "Missing|" gives Missing. An
// unknown or empty word, as in "Missing||", voids the whole text instead of yielding part of the
// flags.
std::optional<int> AskFlagsFromString(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() > 1 && parts.last().isEmpty())
        parts.removeLast();
    int flags = 0;
    for (const QString& part : parts) {
        if (part == QLatin1String("Missing"))
            flags |= Missing;
        else if (part == QLatin1String("Mismatches"))
            flags |= Mismatches;
        else if (part == QLatin1String("MismatchesInGroup"))
            flags |= MismatchesInGroup;
        else
            return std::nullopt;
    }
    return flags;
}

cManagerCMM_Profile::cManagerCMM_Profile() : xform_(new cManagerCMM_XForm)
{
    // Delivered at once, under the engine mutex the emitter holds: a queued
    // delivery to the creating thread (possibly a loader thread that ends)
    // would leave cached transforms on the replaced profile.
    connect(this, &cManagerCMM_Profile::ProfileChanged, xform_, &cManagerCMM_XForm::ProfileChanged,
            Qt::DirectConnection);
    // Display-change notifications reach the managers on the application's
    // thread, where monitor profiles are loaded.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // Both objects are moved by hand, since moving a QObject takes only its children along.
        moveToThread(app->thread());
        xform_->moveToThread(app->thread());
    }
}

cManagerCMM_Profile::~cManagerCMM_Profile() { delete xform_; }

// Runs from the destructor of a static object at process exit. The flag makes later instance calls
// return null, so code that may run that late has to check the pointer.
void cManagerCMM_Profile::DestroyAtExit()
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    delete g_instance;
    g_instance = nullptr;
    g_deletedAtExit = true;
}

// The lock is held throughout, so a second thread waits until the set-up is complete and does not
// see a half-filled registry.
cManagerCMM_Profile* cManagerCMM_Profile::instance()
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    if (!g_setUpDone)
        CMM::RegisterCmmMetaTypes();
    if (!g_instance) {
        if (g_deletedAtExit)
            return nullptr;
        g_instance = new cManagerCMM_Profile;
        static ExitCleanup cleanup;
        // Pixel storage converts colours through the engine from now on.
        InstallCMMProcessing();
    }
    if (!g_setUpDone) {
        // Set before the work starts, so a nested call from within SetUp gets the instance back
        // instead of starting SetUp again.
        g_setUpDone = true;
        g_instance->SetUp();
    }
    // If the first call comes from a loader thread, the rest of the set-up is done there and this
    // step waits for a later call on the application's thread.
    if (!g_screensLoaded && OnApplicationThread()) {
        g_screensLoaded = true;
        LoadScreenProfiles(g_instance);
    }
    return g_instance;
}

// The settings come last because a working profile is accepted only if its name is registered.
// Read earlier, a choice such as an imported "+Photo" would be ignored.
void cManagerCMM_Profile::SetUp()
{
    RegisterBuiltins();
    ImportUserProfiles();
    LoadSettings();
}

void cManagerCMM_Profile::RegisterBuiltins()
{
    Register(QStringLiteral("*XYZ"), CMM::BuildXYZProfile());
    Register(QStringLiteral("*sRGB"), CMM::BuildSRGBProfile());
    Register(QStringLiteral("*CMYK"), CMM::BuildCMYKProfile());
    const CMM::sCIExyY d50 = CMM::XYZToxyY(CMM::kD50XYZ);
    Register(QStringLiteral("*Lab"), CMM::BuildLabProfile(&d50));
    CMM::sCIExyY d65;
    CMM::WhitePointFromTemp(6504, d65);
    Register(QStringLiteral("*LabD65"), CMM::BuildLabProfile(&d65));
    // The one-decimal text makes the names "*Gray_1.8" and "*Gray_2.2"; DefaultProfileName relies
    // on the second. The description is set before registration, while nobody else shares the
    // profile, and lets a lookup of "~Gray Gamma 2.2" find it by display name.
    for (const float gamma : {1.8f, 2.2f}) {
        CMM::sToneCurve curve;
        CMM::BuildParametricCurve(curve, 256, 1, &gamma);
        const QString g = QString::number(double(gamma), 'f', 1);
        ProfilePtr gray = CMM::BuildGrayProfile(&d65, &curve);
        gray->SetText(Sig("desc"), QStringLiteral("Gray Gamma %1").arg(g));
        Register(QStringLiteral("*Gray_%1").arg(g), gray);
    }
}

// Files in the user's folder get the prefix "+", files listed in the external database ":". Kind 0
// accepts any colour model. A file that fails to load is logged by Import and the loop goes on,
// while an exception ends both steps but keeps what was already imported.
void cManagerCMM_Profile::ImportUserProfiles()
{
    try {
        for (const QString& path :
             Locations::entries(Locations::UserPresets, QStringLiteral("/Profiles/*.icc"), Locations::KeepAll))
            Import(path, QLatin1Char('+'), 0);

        SettingsXML list(Locations::filePath(Locations::UserPresets, QStringLiteral("/Profiles/external.db")), true);
        const SettingsGroupRO group(&list, QStringLiteral("profiles"));
        for (const QString& key : group.childKeys()) {
            const QString path = group.value(key).toString();
            // Listed files that are gone are passed over quietly; Import would log each as an
            // error.
            if (!path.isEmpty() && QFileInfo(path).exists())
                Import(path, QLatin1Char(':'), 0);
        }
    } catch (const std::exception& e) {
        // No user folders (for example no home directory): the built-ins remain.
        qCCritical(CmmLogCategory()) << "User profiles not read:" << e.what();
    }
}

void cManagerCMM_Profile::NotifyDisplayChanged() { LoadScreenProfiles(this); }

// Registering the same object again does nothing. On a replacement the registry is updated before
// the signal, so a slot that looks up the name gets the new profile, and the local reference keeps
// the old one alive until the slots have run.
void cManagerCMM_Profile::Register(const QString& name, const ProfilePtr& profile)
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    auto it = registry_.find(name);
    if (it == registry_.end()) {
        registry_.emplace(name, sProfileEntry{profile, QString()});
        return;
    }
    if (it->second.profile == profile)
        return;
    ProfilePtr old = it->second.profile;
    it->second.profile = profile;
    emit ProfileChanged(profile, old);
}

// Returns the registry name, or an empty string on failure. The file is loaded and checked before
// the registry is touched, so a bad file changes nothing.
QString cManagerCMM_Profile::Import(const QString& path, QChar prefix, int requiredKind)
{
    if (path.isEmpty())
        return QString();
    ProfilePtr profile(new cProfile);
    if (!profile->LoadFile(path)) {
        LogNotFound(path);
        return QString();
    }
    if (requiredKind != 0 && ColorSpaceFromSignature(profile->colorSpace) != requiredKind) {
        const QString title = QCoreApplication::translate("Profiles", "Import profile");
        const QString text = QCoreApplication::translate("Profiles", "Incompatible profile color space");
        // A message box needs the GUI thread of a widget application.
        if (qobject_cast<QApplication*>(QCoreApplication::instance()) && OnApplicationThread())
            QMessageBox::critical(QApplication::activeWindow(), title, text, QMessageBox::Ok);
        else
            qCCritical(CmmLogCategory()).noquote() << title + QStringLiteral(": ") + text << path;
        return QString();
    }
    const QString name = MakeProfileName(prefix, profile);
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    auto it = registry_.find(name);
    if (it == registry_.end()) {
        // Two files with the same display name share one entry and the later import wins.
        // Importing the same path again keeps the registered object, drops the newly read one and
        // sends no signal.
        registry_.emplace(name, sProfileEntry{profile, path});
    } else if (it->second.path != path) {
        ProfilePtr old = it->second.profile;
        it->second.profile = profile;
        it->second.path = path;
        emit ProfileChanged(profile, old);
    }
    return name;
}

QString cManagerCMM_Profile::MakeProfileName(QChar prefix, const ProfilePtr& profile)
{
    return QString(prefix) + (profile ? profile->DisplayName() : QString());
}

// Tries the exact name first, then the fallbacks for screens and for names starting with "~". An
// unknown plain name is logged, whereas an empty or unmatched "~" name returns null silently.
cManagerCMM_Profile::ProfilePtr cManagerCMM_Profile::GetProfile(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    auto it = registry_.find(name);
    if (it != registry_.end())
        return it->second.profile;
    // Index 7 is the first character after "*SCREEN". An unregistered "*SCREEN3" is looked up as
    // "*SCREEN0"; names with 0 there are left out, which ends the recursion when that one is
    // missing too.
    if (name.startsWith(QLatin1Char('*')) && name.contains(QLatin1String("*SCREEN")) &&
        (name.size() <= 7 || name.at(7) != QLatin1Char('0')))
        return GetProfile(QStringLiteral("*SCREEN0"));
    if (!name.startsWith(QLatin1Char('~'))) {
        LogNotFound(name);
        return nullptr;
    }
    // "~Photo" first matches the key ":Photo", then the first "-" or "*" entry whose display name
    // is "Photo". Entries with the prefix "+" are not considered.
    const QString text = name.mid(1);
    it = registry_.find(QLatin1Char(':') + text);
    if (it != registry_.end())
        return it->second.profile;
    for (const auto& [key, entry] : registry_) {
        if (!key.startsWith(QLatin1Char('-')) && !key.startsWith(QLatin1Char('*')))
            continue;
        if (entry.profile && entry.profile->DisplayName() == text)
            return entry.profile;
    }
    return nullptr;
}

// Index into working_ and actions_. Indexed shares the slot of RGB, and Lab has none, so callers
// must test for -1 before indexing.
int cManagerCMM_Profile::WorkingSlot(int kind)
{
    switch (kind) {
    case ColorSpace_Gray: return 2;
    case ColorSpace_RGB:
    case ColorSpace_Indexed: return 0;
    case ColorSpace_CMYK: return 1;
    default: return -1;
    }
}

// Lab has a fixed profile and cannot be configured. Kinds without a slot give an empty name, which
// GetProfile turns into null without logging.
QString cManagerCMM_Profile::WorkingProfileName(int kind) const
{
    if (kind == ColorSpace_LAB)
        return QStringLiteral("*LabD65");
    const int slot = WorkingSlot(kind);
    if (slot < 0)
        return QString();
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    return working_[slot].name;
}

// These names must match those given in RegisterBuiltins, or a settings group without a key would
// find no profile.
QString cManagerCMM_Profile::DefaultProfileName(int kind)
{
    switch (kind) {
    case ColorSpace_Gray: return QStringLiteral("*Gray_2.2");
    case ColorSpace_RGB:
    case ColorSpace_Indexed: return QStringLiteral("*sRGB");
    case ColorSpace_CMYK: return QStringLiteral("*CMYK");
    case ColorSpace_LAB: return QStringLiteral("*LabD65");
    default: return QString();
    }
}

cManagerCMM_Profile::ProfilePtr cManagerCMM_Profile::WorkingProfile(int kind)
{
    return GetProfile(WorkingProfileName(kind));
}

// Falls back to screen 0 without a widget, without a GUI application, or when the widget's screen
// is not in the list. A widget on the second screen gives "*SCREEN1", and GetProfile covers the
// case that no such profile is registered.
QString cManagerCMM_Profile::ScreenProfileName(const QWidget* widget)
{
    int screen = 0;
    if (widget && qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        screen = int(QGuiApplication::screens().indexOf(widget->screen()));
    return QStringLiteral("*SCREEN%1").arg(screen < 0 ? 0 : screen);
}

// Tests the exact key only; the fallbacks of GetProfile do not count here.
bool cManagerCMM_Profile::HasProfile(const QString& name) const
{
    if (name.isEmpty())
        return false;
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    return registry_.count(name) != 0;
}

QStringList cManagerCMM_Profile::ProfileNames() const
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    QStringList names;
    for (const auto& entry : registry_)
        names << entry.first;
    return names;
}

int cManagerCMM_Profile::ProfileAction(int kind) const
{
    const int slot = WorkingSlot(kind);
    return slot < 0 ? PreserveEmbedded : actions_[slot].action;
}

// Without an application object nothing is read and the members keep their values.
void cManagerCMM_Profile::LoadSettings()
{
    if (VeltrinApplication* app = VeltrinApplication::instance()) {
        xform_->LoadSettings();
        LoadSettings(app->settings(QStringLiteral("Profiles")));
    }
}

void cManagerCMM_Profile::LoadSettings(const SettingsGroupRO& group)
{
    const std::lock_guard lock(CMM::CmmRegistryMutex());
    const SettingsGroupRO working(group, QStringLiteral("Working"));
    for (const QString& kindName : working.childGroups()) {
        // Groups with an unknown name or a kind without a slot are skipped. RGB and Indexed groups
        // write to the same slot, so the one read later prevails.
        const std::optional<int> kind = ColorSpaceFromString(kindName);
        const int slot = kind ? WorkingSlot(*kind) : -1;
        if (slot < 0)
            continue;
        const SettingsGroupRO g(working, kindName);
        const QString key = g.value(QStringLiteral("Key"), DefaultProfileName(*kind)).toString();
        // An unregistered key leaves the earlier name in place, so a profile file that was removed
        // does not empty the slot.
        if (HasProfile(key))
            working_[slot].name = key;
        // The default 0 becomes the text "0", which matches neither word, so a missing action
        // leaves the current one unchanged.
        const QString action = g.value(QStringLiteral("Action"), 0).toString();
        if (action == QLatin1String("PreserveEmbedded"))
            actions_[slot].action = PreserveEmbedded;
        else if (action == QLatin1String("ConvertToWorking"))
            actions_[slot].action = ConvertToWorking;
    }
    // Text that cannot be parsed counts as no flags at all.
    askFlags_ = AskFlagsFromString(group.value(QStringLiteral("Ask")).toString()).value_or(0);
    lastDir_ = group.value(QStringLiteral("LastDir")).toString();
}

} // namespace Veltrin::DataStorage
