#pragma once
// Scoped views on a settings store: keys are named relative to a group (or an
// array entry) and normalised before the store sees them.
#include "kernel/Settings.h"

namespace Veltrin {

// Removes all leading and trailing '/'.
QString normalizeSettingsKey(const QString& key);
// The normalised key followed by '/', or empty.
QString settingsKeyPrefix(const QString& key);

class SettingsGroupRO {
public:
    SettingsGroupRO(ISettings* store, const QString& path);
    SettingsGroupRO(const SettingsGroupRO& parent, const QString& subPath);
    virtual ~SettingsGroupRO() = default;
    SettingsGroupRO(const SettingsGroupRO&) = default;
    SettingsGroupRO& operator=(const SettingsGroupRO&) = default;

    virtual bool isWritable() const { return false; }

    QString prefix() const;
    QString fullKey(const QString& key) const;

    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const;
    bool contains(const QString& key) const;
    bool exists() const;
    QStringList allKeys() const;
    QStringList childKeys() const;
    QStringList childGroups() const;

    ISettings* store() const { return m_store; }

protected:
    SettingsGroupRO() = default;
    void setPath(ISettings* store, const QString& path);

    ISettings* m_store = nullptr;
    QString m_prefix;
    QString m_prefixSlash;
    int m_index = 0;
    int m_count = 0;
    int m_size = 0;
    bool m_isArray = false;
    bool m_sizePending = false;
};

class SettingsGroupRW : public SettingsGroupRO {
public:
    SettingsGroupRW(ISettings* store, const QString& path);
    SettingsGroupRW(const SettingsGroupRO& parent, const QString& subPath);

    bool isWritable() const override { return m_store && m_store->isWritable(); }
    void setValue(const QString& key, const QVariant& value);
    void remove(const QString& key);

protected:
    SettingsGroupRW() = default;
};

class SettingsArrayRO : public SettingsGroupRO {
public:
    SettingsArrayRO(const SettingsGroupRO& parent, const QString& name);
    int size() const { return m_size; }
    // Selects entry i (from 0); a negative i selects none.
    void setIndex(int i);
};

class SettingsArrayRW : public SettingsGroupRW {
public:
    // size >= 0 stores the size at once; a negative size stores the number of
    // selected entries when the view is destroyed.
    SettingsArrayRW(const SettingsGroupRO& parent, const QString& name, int size = -1);
    ~SettingsArrayRW() override;
    SettingsArrayRW(const SettingsArrayRW&) = delete;
    SettingsArrayRW& operator=(const SettingsArrayRW&) = delete;

    int size() const { return m_size; }
    void setIndex(int i);
};

} // namespace Veltrin
