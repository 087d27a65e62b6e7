/*
 * Keeps settings in a sorted map, where a group is only a shared start of keys. Such keys stand
 * side by side, so remove and contains begin at lowerBound and stop at the first key that starts
 * differently.
 */
#include "kernel/Settings.h"

namespace Veltrin {

void SettingsMap::clear()
{
    m_entries.clear();
    m_modified = true;
}

void SettingsMap::setValue(const QString& key, const QVariant& value)
{
    m_modified = true;
    m_entries.insert(key, value);
}

QVariant SettingsMap::value(const QString& key, const QVariant& defaultValue) const
{
    auto it = m_entries.constFind(key);
    return it == m_entries.constEnd() ? defaultValue : it.value();
}

void SettingsMap::remove(const QString& key)
{
    m_modified = true;
    if (key.isEmpty()) {
        m_entries.clear();
        return;
    }
    const bool groupOnly = key.endsWith(QLatin1Char('/'));
    for (auto it = m_entries.lowerBound(key); it != m_entries.end() && it.key().startsWith(key);) {
        const QString& k = it.key();
        // Removing "a" takes "a" and "a/b" but passes over "ab"; removing "a/" takes "a/b" and
        // leaves "a".
        if (groupOnly || k.size() == key.size() || k.at(key.size()) == QLatin1Char('/'))
            it = m_entries.erase(it);
        else
            ++it;
    }
}

bool SettingsMap::contains(const QString& key) const
{
    for (auto it = m_entries.lowerBound(key); it != m_entries.end() && it.key().startsWith(key); ++it) {
        const QString& k = it.key();
        if (k.size() == key.size() || key.endsWith(QLatin1Char('/')))
            return true;
        // One miss does not end the search: "a-b" sorts before "a/b", so a lookup of "a" has to go
        // past it.
        if (k.at(key.size()) == QLatin1Char('/'))
            return true;
    }
    return false;
}

} // namespace Veltrin
