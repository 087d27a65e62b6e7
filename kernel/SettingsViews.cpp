#include "kernel/SettingsViews.h"

namespace Veltrin {

QString normalizeSettingsKey(const QString& key)
{
    int begin = 0, end = key.size();
    while (begin < end && key.at(begin) == QLatin1Char('/'))
        ++begin;
    while (end > begin && key.at(end - 1) == QLatin1Char('/'))
        --end;
    return key.mid(begin, end - begin);
}

QString settingsKeyPrefix(const QString& key)
{
    QString n = normalizeSettingsKey(key);
    return n.isEmpty() ? n : n + QLatin1Char('/');
}

SettingsGroupRO::SettingsGroupRO(ISettings* store, const QString& path) { setPath(store, path); }

SettingsGroupRO::SettingsGroupRO(const SettingsGroupRO& parent, const QString& subPath)
{
    setPath(parent.m_store, parent.fullKey(subPath));
}

void SettingsGroupRO::setPath(ISettings* store, const QString& path)
{
    m_store = store;
    m_prefix = normalizeSettingsKey(path);
    m_prefixSlash = settingsKeyPrefix(path);
}

QString SettingsGroupRO::prefix() const
{
    if (m_isArray && m_index > 0)
        return m_prefixSlash + QString::number(m_index) + QLatin1Char('/');
    return m_prefixSlash;
}

QString SettingsGroupRO::fullKey(const QString& key) const { return prefix() + normalizeSettingsKey(key); }

QVariant SettingsGroupRO::value(const QString& key, const QVariant& defaultValue) const
{
    return m_store->value(fullKey(key), defaultValue);
}

bool SettingsGroupRO::contains(const QString& key) const { return m_store->contains(fullKey(key)); }

bool SettingsGroupRO::exists() const { return m_store->contains(prefix()); }

QStringList SettingsGroupRO::allKeys() const
{
    const QStringList keys = m_store->allKeys();
    const QString p = prefix();
    if (p.isEmpty())
        return keys;
    // Same comparison as value(): a key listed here can be read back through the view.
    QStringList out;
    for (const QString& k : keys)
        if (k.startsWith(p, Qt::CaseSensitive))
            out << k.mid(p.size());
    return out;
}

QStringList SettingsGroupRO::childKeys() const
{
    QStringList out;
    for (const QString& k : allKeys())
        if (!k.contains(QLatin1Char('/')))
            out << k;
    return out;
}

QStringList SettingsGroupRO::childGroups() const
{
    QStringList out;
    for (const QString& k : allKeys()) {
        int slash = k.indexOf(QLatin1Char('/'));
        if (slash < 1)
            continue;
        QString name = k.left(slash);
        if (!out.contains(name, Qt::CaseSensitive))
            out << name;
    }
    return out;
}

SettingsGroupRW::SettingsGroupRW(ISettings* store, const QString& path) : SettingsGroupRO(store, path) {}
SettingsGroupRW::SettingsGroupRW(const SettingsGroupRO& parent, const QString& subPath)
    : SettingsGroupRO(parent, subPath)
{}

void SettingsGroupRW::setValue(const QString& key, const QVariant& value) { m_store->setValue(fullKey(key), value); }
void SettingsGroupRW::remove(const QString& key) { m_store->remove(fullKey(key)); }

SettingsArrayRO::SettingsArrayRO(const SettingsGroupRO& parent, const QString& name) : SettingsGroupRO(parent, name)
{
    bool ok = false;
    int n = m_store->value(m_prefixSlash + QStringLiteral("size"), QVariant()).toInt(&ok);
    m_size = ok ? n : 0;
    m_isArray = true;
}

void SettingsArrayRO::setIndex(int i)
{
    m_index = i + 1;
    if (i >= m_count)
        m_count = i + 1;
}

SettingsArrayRW::SettingsArrayRW(const SettingsGroupRO& parent, const QString& name, int size)
    : SettingsGroupRW(parent, name)
{
    m_isArray = true;
    const QString sizeKey = m_prefixSlash + QStringLiteral("size");
    if (size >= 0) {
        m_store->setValue(sizeKey, size);
        m_size = size;
        m_sizePending = false;
    } else {
        m_store->remove(sizeKey);
        m_sizePending = true;
    }
}

SettingsArrayRW::~SettingsArrayRW()
{
    if (m_sizePending) {
        m_index = 0;
        if (m_count >= 0)
            m_store->setValue(m_prefixSlash + QStringLiteral("size"), m_count);
    }
}

void SettingsArrayRW::setIndex(int i)
{
    m_index = i + 1;
    if (i >= m_count)
        m_count = i + 1;
}

} // namespace Veltrin
