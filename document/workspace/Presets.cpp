/*
 * Keeps one effect's presets in a map ordered by key and moves them between memory and settings
 * stores. Reading and importing share one walk over the named items and one loader that copes with
 * both file layouts; saving and exporting each rebuild the effect's group from scratch. Global
 * entries sit in the same map as the user's and are told apart by their key alone. Changes to the
 * map raise a modified flag under a recursive mutex, and a flush, which the destructor also
 * performs, turns that flag into a file write.
 */
#include "document/workspace/Presets.h"

#include "kernel/Locations.h"
#include "kernel/SettingsXML.h"

#include <QCoreApplication>
#include <QMutexLocker>

#include <algorithm>

namespace Veltrin::Document {

namespace {

const QString kArray = QStringLiteral("presets");
const QString kName = QStringLiteral("Name");
const QString kData = QStringLiteral("PresetData");

// The leading dot is the sole mark of a global entry: Save passes such keys over and an import
// that clears the collection spares them.
bool isGlobalKey(const QString& key) { return key.startsWith(QLatin1Char('.')); }

} // namespace

// Calls fn(item view, name) for every item the store holds with a non-empty
// name, in item order; returns the array's stated size.
template <class Fn>
static int forEachNamedItem(ISettings& store, const QString& groupName, Fn fn)
{
    const SettingsGroupRO group(&store, groupName);
    SettingsArrayRO array(group, kArray);
    for (int i : HeldArrayItems(array)) {
        array.setIndex(i);
        const QString name = array.value(kName).toString();
        // An item without a name is passed over and the walk goes on; fn returning false ends it.
        if (!name.isEmpty() && !fn(static_cast<const SettingsGroupRO&>(array), name))
            break;
    }
    // The stated size counts unnamed items too and does not depend on how far the walk got, so
    // ReadNames can return true without having appended a name.
    return array.size();
}

// Goes through the groups that exist instead of counting up to the stated size, so a file claiming
// a huge array costs no more than what it holds. With size 3 and groups "1", "03", "3" and "7" the
// result is 0 and 2.
std::vector<int> HeldArrayItems(const SettingsArrayRO& array)
{
    std::vector<int> items;
    const int size = array.size();
    for (const QString& group : array.childGroups()) {
        bool ok = false;
        const int n = group.toInt(&ok);
        // Only the canonical number text names an item.
        if (ok && n >= 1 && n <= size && group == QString::number(n))
            items.push_back(n - 1);
    }
    // Sorted as numbers, because text order would put item 10 ahead of item 2.
    std::sort(items.begin(), items.end());
    return items;
}

Presets::Presets(const char* effectName) : effectName_(QString::fromLatin1(effectName)) {}

// The derived class is already gone here; this works because Save needs no virtual method of the
// collection, CreatePreset included.
Presets::~Presets() { Flush(); }

QString Presets::UserFilePath() const
{
    return Locations::filePath(Locations::UserPresets, effectName_ + QLatin1String(".presets"));
}

QString Presets::GlobalFilePath() const
{
    return Locations::filePath(Locations::VeltrinPresets, effectName_ + QLatin1String(".presets"));
}

Presets::Preset::ptr_t Presets::Find(const QString& key) const
{
    const auto it = entries_.find(key);
    return it == entries_.end() ? Preset::ptr_t() : it->second;
}

bool Presets::IsModified() const
{
    QMutexLocker lock(&mutex_);
    return modified_;
}

bool Presets::IsReservedName(const QString& name)
{
    return name == QLatin1String("Default") || name == QLatin1String("Custom");
}

void Presets::loadItem(Preset& preset, const SettingsGroupRO& item) const
{
    const SettingsGroupRO nested(item, kData);
    // A nested group without keys counts as absent, and the parameters are then read from beside
    // the name.
    if (!nested.allKeys().isEmpty())
        preset.Load(nested);
    else
        preset.Load(item);
}

void Presets::Load(bool global)
{
    SettingsXML store(global ? GlobalFilePath() : UserFilePath(), true);
    LoadFrom(store, global);
}

void Presets::LoadFrom(ISettings& store, bool global)
{
    if (store.status() != 0)
        return;
    QMutexLocker lock(&mutex_);
    forEachNamedItem(store, GroupName(), [&](const SettingsGroupRO& item, QString name) {
        // The prefix gives global presets their own keys, so a global "Soft" is held as ".Soft"
        // next to a user's "Soft".
        if (global)
            name.prepend(QLatin1Char('.'));
        Preset::ptr_t preset = CreatePreset();
        if (!preset)
            return false;
        loadItem(*preset, item);
        // Presets equal to the defaults are not kept, since MatchName reports those values as
        // "Default" anyway. Neither the modified flag nor the signal is touched: loading is not a
        // change to be saved.
        if (!preset->IsDefault())
            entries_.emplace(name, preset);
        return true;
    });
}

void Presets::Save()
{
    SettingsXML file(UserFilePath(), false);
    QMutexLocker lock(&mutex_);
    SettingsGroupRW root(&file, QString());
    // Dropping the whole group first keeps items of removed or renamed presets from surviving in
    // the file.
    root.remove(GroupName());
    if (!entries_.empty()) {
        const SettingsGroupRW group(&file, GroupName());
        SettingsArrayRW array(group, kArray);
        int item = 0;
        for (const auto& [key, preset] : entries_) {
            if (isGlobalKey(key))
                continue;
            // The index moves on before the next check, so a null or default entry leaves a gap:
            // of A, B at its defaults and C, A gets index 0 and C index 2. Reading goes by the
            // items actually held and steps over the gap.
            array.setIndex(item++);
            if (!preset || preset->IsDefault())
                continue;
            array.setValue(kName, key);
            SettingsGroupRW data(array, kData);
            preset->Save(data);
        }
    }
    file.sync();
    // A failed write keeps the collection modified, so the next flush tries
    // again.
    if (file.status() == 0)
        modified_ = false;
}

void Presets::Flush()
{
    // Save locks the same mutex again, which is why it has to be a recursive one.
    QMutexLocker lock(&mutex_);
    if (modified_)
        Save();
}

QString Presets::MatchName(const Preset& params) const
{
    if (params.IsDefault())
        return QStringLiteral("Default");
    QMutexLocker lock(&mutex_);
    // Entries are tried in key order, and '.' sorts before letters and digits, so a global preset
    // is found ahead of an equal user preset such as "Soft".
    for (const auto& [key, preset] : entries_)
        if (preset && preset->Equals(params))
            return key;
    return QStringLiteral("Custom");
}

QString Presets::NewCustomName()
{
    const QString base = QCoreApplication::translate("DocumentFilters", "Custom");
    QString candidate;
    do {
        // The counter advances on each try and never goes back. If "Custom_1" is taken on the
        // first call, the result is "Custom_2" and the next call starts at 3.
        candidate = QStringLiteral("%1_%2").arg(base).arg(customCounter_++);
    } while (entries_.count(candidate));
    return candidate;
}

// Add and Replace both end here and differ just in the action announced; an existing entry is
// overwritten either way. The inner block releases the lock before the signal goes out.
void Presets::store(const QString& name, Preset::ptr_t preset, int action)
{
    {
        QMutexLocker lock(&mutex_);
        entries_[name] = std::move(preset);
        modified_ = true;
    }
    emit changed(name, action);
}

void Presets::Add(const QString& name, Preset::ptr_t preset) { store(name, std::move(preset), Added); }

void Presets::Replace(const QString& name, Preset::ptr_t preset) { store(name, std::move(preset), Replaced); }

void Presets::Remove(const QString& name)
{
    {
        QMutexLocker lock(&mutex_);
        if (!entries_.erase(name))
            return;
        modified_ = true;
    }
    emit changed(name, Removed);
}

bool Presets::ReadNames(ISettings& store, QStringList& names) const
{
    return forEachNamedItem(store, GroupName(), [&](const SettingsGroupRO&, const QString& name) {
               names << name;
               return true;
           }) > 0;
}

void Presets::Import(ISettings& store, const QStringList& selected, bool replace, bool deleteAll)
{
    if (store.status() != 0)
        return;
    QMutexLocker lock(&mutex_);
    // Clearing comes before the import, so the names it frees no longer count as taken below.
    if (deleteAll)
        for (auto it = entries_.begin(); it != entries_.end();)
            it = isGlobalKey(it->first) ? std::next(it) : entries_.erase(it);
    forEachNamedItem(store, GroupName(), [&](const SettingsGroupRO& item, const QString& fileName) {
        // The selection is matched against the name as the file has it, before leading dots are
        // stripped.
        if (!selected.contains(fileName, Qt::CaseSensitive))
            return true;
        // A leading '.' would make the entry global, which is never saved.
        QString name = fileName;
        while (name.startsWith(QLatin1Char('.')))
            name.remove(0, 1);
        if (name.isEmpty())
            return true;
        QString key = name;
        const bool reserved = IsReservedName(name);
        const auto existing = entries_.find(name);
        if (existing != entries_.end() && replace && !reserved) {
            // The values are loaded into the existing object, so whoever holds a pointer to this
            // preset sees the new ones. If they turn out to be the defaults, the entry is removed.
            if (existing->second)
                loadItem(*existing->second, item);
            if (!existing->second || existing->second->IsDefault())
                entries_.erase(existing);
            return true;
        }
        if (existing != entries_.end() || reserved) {
            // Tries 1, 2 and so on until the key is free: with "Soft" and "Soft1" present the item
            // becomes "Soft2", and "Default" becomes "Default1".
            for (int n = 1;; ++n) {
                key = name + QString::number(n);
                if (!entries_.count(key))
                    break;
            }
        }
        Preset::ptr_t preset = CreatePreset();
        if (!preset)
            return false;
        loadItem(*preset, item);
        if (!preset->IsDefault())
            entries_.emplace(key, preset);
        return true;
    });
    modified_ = true;
    emit changed(QString(), Added);
}

void Presets::Export(ISettings& store, const QStringList& selected)
{
    if (!store.isWritable())
        return;
    QMutexLocker lock(&mutex_);
    SettingsGroupRW root(&store, QString());
    root.remove(GroupName());
    if (entries_.empty())
        return;
    const SettingsGroupRW group(&store, GroupName());
    SettingsArrayRW array(group, kArray);
    int item = 0;
    for (const QString& name : selected) {
        const auto it = entries_.find(name);
        if (it == entries_.end())
            continue;
        // The index advances just for names that were found, so unknown ones leave no gap. Unlike
        // Save, this also writes global entries and ones at their defaults when they are selected.
        array.setIndex(item++);
        array.setValue(kName, name);
        if (it->second)
            it->second->Save(array);
    }
}

} // namespace Veltrin::Document
