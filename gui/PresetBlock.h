#pragma once
// What a preset block does, apart from its widgets' layout: a combo box of
// presets (fixed entries first: built-in presets, then an empty separator
// entry; then the user's), Save, Delete and Reset buttons, and the changed
// state in which the combo is editable and proposes a name for the values
// on screen. The owner knows the parameters: it stores them into a record
// and applies a record when the block selects one. The user presets, the
// selection, the changed flag and the on-screen record are kept with
// UserPresetList under a key prefix.
#include "kernel/PresetParams.h"
#include "kernel/SettingsViews.h"

#include "gui/VeltrinComboBox.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QPushButton;

namespace Veltrin {

class PresetBlock {
public:
    struct Controls {
        VeltrinComboBox* combo = nullptr;
        QPushButton* save = nullptr;
        QPushButton* remove = nullptr;
        QPushButton* reset = nullptr;
    };
    using StoreRecord = std::function<void(PresetParams&)>;

    // Built-in names are shown translated in nameContext.
    explicit PresetBlock(const char* nameContext) : nameContext_(nameContext) {}

    // The block's widgets (all four, children of one panel): the combo takes
    // no typed entries of its own and starts not editable. Once the panel is
    // destroyed the block has no controls and keeps only its list and state.
    void setControls(const Controls& controls);
    bool hasControls() const { return !combo_.isNull(); }

    // The fixed entries, then the user's presets read from the view.
    void load(const QList<PresetParams>& fixed, const SettingsGroupRO& view, const QString& prefix);
    // Writes the user's presets and the state; with controls, the on-screen
    // record is stored first and takes the name the combo shows.
    void save(SettingsGroupRW& view, const QString& prefix, const StoreRecord& storeScreen);

    // The name the combo shows for an entry.
    QString shownName(int index) const;
    void fillCombo();
    // The built-in names again, in the current language.
    void retranslateNames();
    // Fills the combo and shows the stored state: the changed state with the
    // on-screen record (applyScreen), or the selected preset (select).
    void showStored(const std::function<void()>& applyScreen, const std::function<void(int)>& select);

    // Selects an entry in the combo and leaves the changed state; false for
    // an index outside the list (nothing changes). The owner then applies it.
    bool select(int index);
    // Enters the changed state; on a built-in preset the combo proposes a
    // free "name (n)".
    void markChanged();
    // The Save button: the name typed or proposed selects the preset to
    // overwrite (after a question) or a new one; a built-in's name makes a
    // new "name (n)". The index stored into, or -1 when nothing was saved.
    int saveTyped(const StoreRecord& store);
    // The Delete button, after a question: the entry the owner selects next,
    // -1 when none is left to select (the changed state is shown), or -2
    // when nothing was deleted.
    int removeSelected();

    QList<PresetParams> presets;
    int fixedCount = 0;
    int current = 0;
    bool changed = false;
    PresetParams screen{QStringLiteral("Default")};

private:
    void showSelected(int index);
    void showChanged();

    const char* nameContext_;
    Controls controls_;
    QPointer<VeltrinComboBox> combo_; // guards controls_ against the panel's destruction
};

} // namespace Veltrin
