/*
 * Runs a list of presets behind a combo box and its three buttons, switching between a selected
 * state and a changed state. A combo row and its entry in presets share one index, so whatever
 * adds or removes an entry does it in both. After load, showStored fills the combo and restores
 * either state; from then on select leaves the changed state and markChanged enters it. saveTyped
 * and removeSelected ask the user first where data would be lost, and the owner moves parameter
 * values through the callbacks and returned indices.
 */
#include "gui/PresetBlock.h"

#include "gui/WarningDlg.h"
#include "kernel/UserPresetList.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace Veltrin {

namespace {

// The questions are translated in the deblur filter's context, where they were first.
inline constexpr const char* kQuestionContext = "Lumidor";
// The macro only marks the text for the translation tools, which need the context as a literal;
// askedYes does the translating when the question is shown.
inline constexpr const char* kOverwrite = QT_TRANSLATE_NOOP("Lumidor", "Overwrite this preset?");
inline constexpr const char* kDeleteQuestion = QT_TRANSLATE_NOOP("Lumidor", "Delete this preset?");
inline constexpr const char* kWarning = QT_TRANSLATE_NOOP("Lumidor", "Warning");

bool askedYes(const char* question)
{
    auto text = [](const char* t) { return QCoreApplication::translate(kQuestionContext, t); };
    return WarningDlg::askYesNo(nullptr, text(question), text(kWarning)) == QDialogButtonBox::Yes;
}

} // namespace

void PresetBlock::setControls(const Controls& controls)
{
    controls_ = controls;
    combo_ = controls.combo;
    if (!combo_)
        return;
    // An entry inserted by pressing Return would put the combo's rows out of step with presets.
    controls_.combo->setInsertPolicy(QComboBox::NoInsert);
    controls_.combo->setDuplicatesEnabled(true);
    setComboBoxEditable(controls_.combo, false);
}

void PresetBlock::load(const QList<PresetParams>& fixed, const SettingsGroupRO& view, const QString& prefix)
{
    qWarning("lPr.0\n");
    presets = fixed;
    fixedCount = presets.size();
    qWarning("lPr.3\n");
    UserPresetList stored;
    stored.screen = screen;
    stored.read(view, prefix);
    presets.append(stored.presets);
    current = stored.current;
    changed = stored.changed;
    screen = stored.screen;
    if (current < 0 || current >= presets.size())
        current = 0;
    qWarning("lPr.99\n");
}

void PresetBlock::save(SettingsGroupRW& view, const QString& prefix, const StoreRecord& storeScreen)
{
    qWarning("sPr.0\n");
    if (hasControls()) {
        if (storeScreen)
            storeScreen(screen);
        // An editable combo means the changed state, and its text may be a name the user has typed
        // but not saved. Kept in screen.name, it is put back by showStored.
        if (controls_.combo->isEditable() && !controls_.combo->currentText().isEmpty())
            screen.name = controls_.combo->currentText();
    }
    UserPresetList stored;
    stored.presets = presets.mid(fixedCount);
    stored.current = current;
    stored.changed = changed;
    stored.screen = screen;
    stored.write(view, prefix);
    qWarning("sPr.2\n");
}

QString PresetBlock::shownName(int index) const
{
    if (index < 0 || index >= presets.size())
        return QString();
    return index < fixedCount ? translatePresetName(presets[index].name, nameContext_) : presets[index].name;
}

void PresetBlock::fillCombo()
{
    if (!hasControls())
        return;
    VeltrinComboBox* combo = controls_.combo;
    combo->setCurrentIndex(-1);
    combo->clear();
    for (int i = 0; i < presets.size(); ++i) {
        const QString text = shownName(i);
        // The separator takes up a row of its own, which keeps the later rows equal to their
        // indices in presets.
        if (text.isEmpty())
            combo->insertSeparator(i);
        else
            combo->addItem(text);
    }
}

void PresetBlock::retranslateNames()
{
    if (!hasControls())
        return;
    // The combo may not be filled yet, so its own count limits the loop too.
    const int n = std::min(controls_.combo->count(), fixedCount);
    for (int i = 0; i < n && i < presets.size(); ++i)
        if (!presets[i].name.isEmpty())
            controls_.combo->setItemText(i, shownName(i));
}

void PresetBlock::showStored(const std::function<void()>& applyScreen, const std::function<void(int)>& select)
{
    if (!hasControls())
        return;
    fillCombo();
    if (current < 0 || current >= presets.size())
        current = 0;
    controls_.combo->setCurrentIndex(current);
    if (changed) {
        if (applyScreen)
            applyScreen();
        // This has to come before the edit text is set: it makes the combo editable, and on a
        // built-in preset it proposes a name that the stored one then replaces.
        markChanged();
        controls_.combo->setEditText(screen.name);
    } else if (select) {
        select(current);
    }
}

void PresetBlock::showSelected(int index)
{
    setComboBoxEditable(controls_.combo, false);
    controls_.save->setEnabled(false);
    controls_.reset->setEnabled(false);
    controls_.remove->setEnabled(index >= fixedCount);
}

void PresetBlock::showChanged()
{
    setComboBoxEditable(controls_.combo, true);
    controls_.save->setEnabled(true);
    controls_.remove->setEnabled(false);
    controls_.reset->setEnabled(true);
}

bool PresetBlock::select(int index)
{
    if (index < 0 || index >= presets.size() || !hasControls())
        return false;
    // A slot on the combo's index signal runs inside this call, while current and changed still
    // have their former values.
    if (controls_.combo->currentIndex() != index)
        controls_.combo->setCurrentIndex(index);
    showSelected(index);
    current = index;
    changed = false;
    return true;
}

void PresetBlock::markChanged()
{
    changed = true;
    // Further changes to the parameters end here, so a name the user has begun to type is not
    // replaced by a new proposal.
    if (!hasControls() || controls_.combo->isEditable())
        return;
    showChanged();
    // A built-in preset is never overwritten: the user saves a copy.
    if (current >= 0 && current < fixedCount && current < presets.size())
        controls_.combo->setEditText(uniquePresetName(presets, shownName(current)));
}

int PresetBlock::saveTyped(const StoreRecord& store)
{
    if (!hasControls() || !controls_.combo->isEditable())
        return -1;
    VeltrinComboBox* combo = controls_.combo;
    QString text = combo->currentText();
    if (text.isEmpty())
        return -1;
    int target = presets.size();
    // Names may occur twice, so the current entry is tried before the search, which would stop at
    // the first match.
    if (current >= 0 && current < presets.size() && shownName(current) == text) {
        target = current;
    } else {
        for (int i = 0; i < presets.size(); ++i)
            if (!presets[i].name.isEmpty() && shownName(i) == text) {
                target = i;
                break;
            }
    }
    // A built-in entry is turned into an append. With 3 fixed entries and 5 in all, typing the
    // name of entry 1 gives target 5 under a new name, and no question is asked.
    if (target < fixedCount) {
        text = uniquePresetName(presets, text);
        target = presets.size();
    }
    if (target == presets.size()) {
        presets.append(PresetParams(text));
        // Blocked so that the new row does not set off the owner's selection handling before the
        // values are stored.
        const QSignalBlocker blocker(combo);
        combo->addItem(text);
    } else if (!askedYes(kOverwrite)) {
        if (QLineEdit* edit = combo->lineEdit())
            edit->selectAll();
        combo->setFocus(Qt::OtherFocusReason);
        return -1;
    }
    if (store)
        store(presets[target]);
    current = target;
    changed = false;
    {
        const QSignalBlocker blocker(combo);
        setComboBoxEditable(combo, false);
        combo->setCurrentIndex(target);
    }
    showSelected(target);
    return target;
}

int PresetBlock::removeSelected()
{
    if (!hasControls() || current < fixedCount || current >= presets.size())
        return -2;
    VeltrinComboBox* combo = controls_.combo;
    // Only an explicit Yes deletes: closing the question keeps the preset.
    if (!askedYes(kDeleteQuestion))
        return -2;
    // The list shrinks first, because removing the combo's row can emit index signals, and their
    // slots should find presets already matching the rows.
    presets.removeAt(current);
    combo->removeItem(current);
    // The combo has picked a neighbouring row by itself. With 3 built-in presets and the separator
    // at 3, deleting the only user preset at 4 leaves it on 3, and the owner is told to select 2.
    int next = combo->currentIndex();
    // Never the separator: the last built-in preset instead.
    if (next >= 0 && next == fixedCount - 1)
        next = fixedCount - 2;
    // Tested after the separator step, which can itself give -1 when the separator is the only
    // fixed entry.
    if (next < 0)
        showChanged();
    current = next;
    changed = false;
    return next;
}

} // namespace Veltrin
