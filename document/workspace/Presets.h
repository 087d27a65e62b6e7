#pragma once
// The named parameter sets of one effect: the maker's read-only global
// presets (keys with a leading '.') merged with the user's own, which live in
// "<effect>.presets" in the user presets folder. The effect supplies the
// preset type through CreatePreset; one collection per effect lives for the
// life of the process. Files: group "<effect>Preset", array "presets", each
// item "Name" plus the parameters, under "PresetData" (nested, what Save
// writes) or beside "Name" (flat, what Export writes).
#include "datastorage/RefCounted.h"
#include "kernel/Settings.h"
#include "kernel/SettingsViews.h"

#include <QObject>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <map>

namespace Veltrin::Document {

class Presets : public QObject {
    Q_OBJECT
public:
    class Preset : public RefCounted<MultiThreadedLocks> {
    public:
        using ptr_t = RefPtr<Preset>;
        ~Preset() override = default;
        // Writes every parameter as one key of the view.
        virtual void Save(SettingsGroupRW& view) const = 0;
        // Reads every parameter, the effect's default for a missing key.
        virtual void Load(const SettingsGroupRO& view) = 0;
        virtual bool IsDefault() const = 0;
        virtual bool Equals(const Preset& other) const = 0;
    };
    using Entries = std::map<QString, Preset::ptr_t>;

    // Actions of changed(): 0 added (an empty name: the collection as a
    // whole), 1 replaced, 2 removed.
    enum Action { Added = 0, Replaced = 1, Removed = 2 };

    explicit Presets(const char* effectName);
    // Saves when modified.
    ~Presets() override;

    const QString& EffectName() const { return effectName_; }
    QString GroupName() const { return effectName_ + QLatin1String("Preset"); }
    QString UserFilePath() const;
    QString GlobalFilePath() const;

    // Read access on the GUI thread, in key order.
    const Entries& Items() const { return entries_; }
    Preset::ptr_t Find(const QString& key) const;
    bool IsModified() const;

    // Reads the global or the user file; entries read earlier win a clash.
    void Load(bool global);
    void LoadFrom(ISettings& store, bool global);
    // Writes the user entries to the user file (nested layout). The modified
    // flag is cleared only when the file was written.
    void Save();
    void Flush();

    // "Default" for the defaults, the key of the first equal entry, else
    // "Custom".
    QString MatchName(const Preset& params) const;
    // "Custom_N" with N rising over the collection's life, never a key.
    QString NewCustomName();

    void Add(const QString& name, Preset::ptr_t preset);
    void Replace(const QString& name, Preset::ptr_t preset);
    void Remove(const QString& name);

    // Appends the non-empty names of this effect's items; true when the
    // file's array is not empty.
    bool ReadNames(ISettings& store, QStringList& names) const;
    // Imports the selected items: replacing equal keys, or renaming (Soft to
    // Soft1, Soft2, ...); a leading '.' is dropped and the reserved names
    // are renamed like taken ones.
    void Import(ISettings& store, const QStringList& selected, bool replace, bool deleteAll);
    // Writes the selected entries in the given order (flat layout).
    void Export(ISettings& store, const QStringList& selected);

    // The names the selector shows for the defaults and for unsaved values.
    static bool IsReservedName(const QString& name);

    virtual Preset::ptr_t CreatePreset() const = 0;

signals:
    void changed(const QString& name, int action);

private:
    void loadItem(Preset& preset, const SettingsGroupRO& item) const;
    void store(const QString& name, Preset::ptr_t preset, int action);

    QString effectName_;
    Entries entries_;
    bool modified_ = false;
    int customCounter_ = 1;
    mutable QRecursiveMutex mutex_;
};

// The item numbers (from 0) of an array view's items that the store holds,
// ascending, at most the array's stated size.
std::vector<int> HeldArrayItems(const SettingsArrayRO& array);

} // namespace Veltrin::Document
