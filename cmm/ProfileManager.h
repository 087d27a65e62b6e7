#pragma once
// The process-wide registry of named ICC profiles: built-in profiles ("*"),
// the user profile folder ("+"), the profiles listed in "external.db" (":"),
// the working profile of each colour-space kind and the colour settings.
// Created and set up on first use; lives until process exit.
#include "cmm/CmmMetaTypes.h"
#include "cmm/ColorSpaceKind.h"

#include <QObject>
#include <QString>

#include <map>
#include <optional>

class QWidget;

namespace Veltrin {
class SettingsGroupRO;
}

namespace Veltrin::DataStorage {

class cManagerCMM_XForm;

enum eProfileAction : int32_t { PreserveEmbedded = 0, ConvertToWorking = 1 };
enum eAskFlags : int32_t { Missing = 1, Mismatches = 2, MismatchesInGroup = 4 };

// "Missing|MismatchesInGroup" -> 5; no value for anything malformed.
std::optional<int> AskFlagsFromString(const QString& text);

class cManagerCMM_Profile : public QObject {
    Q_OBJECT
public:
    using ProfilePtr = CMM::cProfile::ptr_t;

    struct sProfileEntry {
        ProfilePtr profile;
        QString path;
    };
    struct sWorkingProfile {
        int kind;
        QString name;
    };
    struct sProfileAction {
        int kind;
        int action;
    };

    // The manager, set up on the first call; null after the exit clean-up.
    static cManagerCMM_Profile* instance();

    // The registered profile (with the screen fallback and the '~' lookup), or null.
    ProfilePtr GetProfile(const QString& name);
    QString WorkingProfileName(int kind) const;
    static QString DefaultProfileName(int kind);
    ProfilePtr WorkingProfile(int kind);
    static QString ScreenProfileName(const QWidget* widget);
    bool HasProfile(const QString& name) const;
    void Register(const QString& name, const ProfilePtr& profile);
    // Loads a file and registers it under prefix + display name; empty on failure.
    QString Import(const QString& path, QChar prefix, int requiredKind);
    static QString MakeProfileName(QChar prefix, const ProfilePtr& profile);
    cManagerCMM_XForm* XFormManager() const { return xform_; }

    // Reads the "Profiles" group of the application's settings.
    void LoadSettings();
    // The same from a given group (the "Profiles" group of some store).
    void LoadSettings(const SettingsGroupRO& group);

    // Registered names in registry order.
    QStringList ProfileNames() const;
    QString LastDirectory() const { return lastDir_; }
    int ProfileAction(int kind) const;
    int AskFlags() const { return askFlags_; }

    ~cManagerCMM_Profile() override;

    // Deletes the instance as at process exit; instance() returns null afterwards.
    static void DestroyAtExit();

signals:
    void ProfileChanged(Veltrin::CMM::cProfile::ptr_t rNewProfile, Veltrin::CMM::cProfile::ptr_t rOldProfile);

public slots:
    void NotifyDisplayChanged();

private:
    cManagerCMM_Profile();
    void SetUp();
    void RegisterBuiltins();
    void ImportUserProfiles();
    static int WorkingSlot(int kind);

    std::map<QString, sProfileEntry> registry_;
    QString lastDir_;
    sWorkingProfile working_[3] = {
        {2, QStringLiteral("*sRGB")}, {3, QStringLiteral("*CMYK")}, {1, QStringLiteral("*Gray_2.2")}};
    sProfileAction actions_[3] = {{2, PreserveEmbedded}, {3, PreserveEmbedded}, {1, PreserveEmbedded}};
    int askFlags_ = 0;
    cManagerCMM_XForm* xform_ = nullptr;
};

} // namespace Veltrin::DataStorage
