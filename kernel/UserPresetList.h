#pragma once
// The user presets of a filter's preset block as they live in its settings
// group "<filter>/Presets": a count, one preset text per numbered key, the
// selected index, the changed flag and the unsaved on-screen preset. The
// keys start with a prefix ("User", "UserNew"), so that blocks of different
// filters read and write the same layout.
#include "kernel/PresetParams.h"
#include "kernel/SettingsViews.h"

#include <QList>
#include <QString>

namespace Veltrin {

struct UserPresetList {
    QList<PresetParams> presets; // the user's own, in combo order
    int current = 0;
    bool changed = false;
    PresetParams screen; // kept as it was when the stored text does not parse

    // Reads every preset text that parses; one that does not is skipped
    // with a log line and the reading goes on, so that it costs no other
    // preset at the next save.
    void read(const SettingsGroupRO& view, const QString& prefix);
    // Empties the group, then writes the presets numbered from 1 and the
    // other keys.
    void write(SettingsGroupRW& view, const QString& prefix) const;
};

} // namespace Veltrin
