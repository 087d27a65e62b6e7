/*
 * Lets callers read and write settings without knowing the store behind them. The wrapper passes
 * calls on to an outside object, while the map holds its entries itself and has nothing to save.
 * Both note a change at every write, removal and clear, even when the value stays the same; of the
 * two, only the wrapper's sync takes the note back.
 */
#pragma once
// The settings store interface and its two direct stores: the wrapper over a
// QSettings object and the in-memory sorted map.
#include <QMap>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace Veltrin {

class ISettings {
public:
    virtual ~ISettings() = default;
    virtual void clear() = 0;
    virtual void sync() = 0;
    virtual int status() const = 0; // QSettings::Status values: 0 ok, 1 access error, 2 format error
    virtual bool isWritable() const = 0;
    virtual QString group() const = 0;
    virtual bool hasKeys() const = 0;
    virtual QStringList allKeys() const = 0;
    virtual void setValue(const QString& key, const QVariant& value) = 0;
    virtual QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const = 0;
    // Takes the key and everything below it; an empty key removes all entries.
    virtual void remove(const QString& key) = 0;
    // Also true for a group that has keys below it, so a true answer does not mean that value
    // finds an entry.
    virtual bool contains(const QString& key) const = 0;
};

// Forwards to a QSettings object that it does not own.
template <class S>
class TSettings : public ISettings {
public:
    // The object is used without a null check in every call, so it must exist and outlive the
    // wrapper.
    explicit TSettings(S* settings) : m_settings(settings) {}
    void clear() override
    {
        m_modified = true;
        m_settings->clear();
    }
    void sync() override
    {
        m_settings->sync();
        m_modified = false;
    }
    int status() const override { return int(m_settings->status()); }
    bool isWritable() const override { return m_settings->isWritable(); }
    QString group() const override { return m_settings->group(); }
    bool hasKeys() const override { return !m_settings->allKeys().isEmpty(); }
    QStringList allKeys() const override { return m_settings->allKeys(); }
    void setValue(const QString& key, const QVariant& value) override
    {
        m_modified = true;
        m_settings->setValue(key, value);
    }
    // No default argument is declared here, so a call on the wrapper type itself has to pass both;
    // through ISettings the second may be left out.
    QVariant value(const QString& key, const QVariant& defaultValue) const override
    {
        return m_settings->value(key, defaultValue);
    }
    void remove(const QString& key) override
    {
        m_modified = true;
        m_settings->remove(key);
    }
    // A key, or a group holding at least one key.
    bool contains(const QString& key) const override
    {
        if (m_settings->contains(key))
            return true;
        // Inside the group allKeys lists only what lies below the key. The group is state of the
        // wrapped object, so endGroup must follow before any return, or later keys would resolve
        // under it.
        m_settings->beginGroup(key);
        const bool any = !m_settings->allKeys().isEmpty();
        m_settings->endGroup();
        return any;
    }

    bool isModified() const { return m_modified; }
    S* settings() const { return m_settings; }

private:
    // Covers changes made through this wrapper since its last sync; those made directly on the
    // wrapped object are not seen.
    bool m_modified = false;
    S* m_settings;
};

// In-memory store on a map ordered by QString (UTF-16 code units, case-sensitive).
class SettingsMap : public ISettings {
public:
    SettingsMap() = default;
    void clear() override;
    // Nothing to write out, and the modified mark stays set.
    void sync() override {}
    int status() const override { return 0; }
    bool isWritable() const override { return true; }
    QString group() const override { return {}; }
    bool hasKeys() const override { return !m_entries.isEmpty(); }
    QStringList allKeys() const override { return m_entries.keys(); }
    void setValue(const QString& key, const QVariant& value) override;
    QVariant value(const QString& key, const QVariant& defaultValue = QVariant()) const override;
    void remove(const QString& key) override;
    bool contains(const QString& key) const override;

    bool isModified() const { return m_modified; }

protected:
    bool m_modified = false;
    // Must stay an ordered map: the group searches in remove and contains depend on neighbouring
    // keys.
    QMap<QString, QVariant> m_entries;
};

} // namespace Veltrin
