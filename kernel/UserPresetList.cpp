/*
 * Converts a preset list to and from settings keys that share a prefix. read replaces the list,
 * the index and the flag, while write rebuilds the whole group. Both must agree on the key names
 * and on numbering from 1.
 */
#include "kernel/UserPresetList.h"

#include <QtGlobal>

namespace Veltrin {

namespace {

QString key(const QString& prefix, const char* name) { return prefix + QLatin1String(name); }

} // namespace

void UserPresetList::read(const SettingsGroupRO& view, const QString& prefix)
{
    presets.clear();
    const int count = view.value(key(prefix, "PresetCount"), 0).toInt();
    for (int i = 1; i <= count; ++i) {
        const QString itemKey = key(prefix, "Preset%1").arg(i);
        PresetParams preset(QStringLiteral("Default"));
        if (!preset.fromString(view.value(itemKey).toString())) {
            qWarning("user preset %s skipped: its text does not parse\n", qPrintable(itemKey));
            continue;
        }
        presets.append(preset);
    }
    current = view.value(key(prefix, "CurrentPreset"), 0).toInt();
    changed = view.value(key(prefix, "ChangedPreset"), false).toBool();
    // Parsed into a copy, so that a text that fails halfway cannot leave screen partly changed.
    PresetParams stored = screen;
    if (stored.fromString(view.value(key(prefix, "ScreenPreset"), QString()).toString()))
        screen = stored;
}

void UserPresetList::write(SettingsGroupRW& view, const QString& prefix) const
{
    // Without this, going from five presets to three would leave Preset4 and Preset5 behind.
    view.remove(QString());
    view.setValue(key(prefix, "PresetCount"), presets.size());
    for (int i = 0; i < presets.size(); ++i)
        view.setValue(key(prefix, "Preset%1").arg(i + 1), presets[i].toString());
    view.setValue(key(prefix, "CurrentPreset"), current);
    view.setValue(key(prefix, "ChangedPreset"), changed);
    view.setValue(key(prefix, "ScreenPreset"), screen.toString());
}

} // namespace Veltrin
