// The deblur filter's settings, its preset block (built-in and user presets,
// the changed state and its buttons) and the exchange with the host bridge.
// Presets and host maps go to the panel, which is the source of truth while
// it exists.
#include "document/filters/ui/Lumidor.h"

#include "dataview/ImageWindow.h"
#include "document/filters/deblur/LumidorPresets.h"
#include "gui/VeltrinComboBox.h"
#include "gui/VeltrinParam.h"
#include "gui/WarningDlg.h"
#include "kernel/UserPresetList.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace Veltrin::Document::Filters {

namespace {

inline constexpr const char* kKeyPrefix = "UserNew";
inline constexpr const char* kQuestionContext = "Lumidor";
// QT_TRANSLATE_NOOP only marks the text for translation. The lookup happens in questionText, so
// the context given here must stay equal to kQuestionContext.
inline constexpr const char* kOverwrite = QT_TRANSLATE_NOOP("Lumidor", "Overwrite this preset?");
inline constexpr const char* kDeleteQuestion = QT_TRANSLATE_NOOP("Lumidor", "Delete this preset?");
inline constexpr const char* kWarning = QT_TRANSLATE_NOOP("Lumidor", "Warning");

QString questionText(const char* text) { return QCoreApplication::translate(kQuestionContext, text); }

bool askedYes(const char* question)
{
    return WarningDlg::askYesNo(nullptr, questionText(question), questionText(kWarning)) == QDialogButtonBox::Yes;
}

} // namespace

// ---- settings ----

void Lumidor::SaveSettings(SettingsGroupRW& settings, bool)
{
    LumidorPreviewSize::save(settings, previewSize_);
    // Refreshes uiParams_ from the panel before it is written; without a panel the values last
    // held there are saved.
    if (PanelExists())
        PanelToParams(uiParams_);
    saveLumidorParams(settings, uiParams_);
    SavePresets(settings);
}

void Lumidor::LoadSettings(const SettingsGroupRO& settings, bool)
{
    previewSize_ = LumidorPreviewSize::load(settings, previewSize_);
    uiParams_ = loadLumidorParams(settings);
    // LoadPresets below restores the list and the selection but applies no preset, so the
    // parameters loaded here stay in force, including edits never saved to a preset.
    ParamsToPanel(uiParams_);
    LoadPresets(settings);
}

// Stores only the user presets, the part of presets_ from builtinCount_ on, since LoadPresets
// rebuilds the built-in ones. The current index still counts from the start of the whole list:
// with 6 built-in entries, index 7 is the second user preset.
void Lumidor::SavePresets(SettingsGroupRW& group)
{
    qWarning("sPr.0\n");
    if (PanelExists()) {
        StorePreset(screenPreset_);
        // An editable combo means the preset is changed and a name may be half typed, so that text
        // is kept with the screen values.
        if (form_.comboPresets->isEditable() && !form_.comboPresets->currentText().isEmpty())
            screenPreset_.name = form_.comboPresets->currentText();
    }
    UserPresetList stored;
    stored.presets = presets_.mid(builtinCount_);
    stored.current = currentPreset_;
    stored.changed = changed_;
    stored.screen = screenPreset_;
    SettingsGroupRW view(group, QStringLiteral("Presets"));
    stored.write(view, QLatin1String(kKeyPrefix));
    qWarning("sPr.2\n");
}

void Lumidor::LoadPresets(const SettingsGroupRO& group)
{
    qWarning("lPr.0\n");
    // Built-in presets must come first: the rest of the code takes an index below builtinCount_ as
    // built-in and one from there on as the user's.
    presets_ = lumidorBuiltinPresets();
    builtinCount_ = presets_.size();
    qWarning("lPr.3\n");
    UserPresetList stored;
    stored.screen = screenPreset_;
    stored.read(SettingsGroupRO(group, QStringLiteral("Presets")), QLatin1String(kKeyPrefix));
    presets_.append(stored.presets);
    currentPreset_ = stored.current;
    changed_ = stored.changed;
    screenPreset_ = stored.screen;
    // A stored index that no longer fits the list falls back to the first preset.
    if (currentPreset_ < 0 || currentPreset_ >= presets_.size())
        currentPreset_ = 0;
    qWarning("lPr.99\n");
}

// ---- host exchange ----

QVariant Lumidor::GetHostParams(int kind) const
{
    switch (kind) {
    case 1:
        return previewSize_;
    case 2:
        return lumidorToHostMap(evaluation_.resultParams());
    case 3:
        return resultShown_;
    case 4:
        return resultSaved_;
    default:
        return QVariant();
    }
}

bool Lumidor::SetHostParams(int kind, const QVariant& value)
{
    if (!value.isValid())
        return false;
    switch (kind) {
    // Any valid value marks the result as saved; its content is not read.
    case 4:
        resultSaved_ = true;
        return true;
    case 2:
        // The type must match exactly, so nothing is converted: a number held as a string is
        // refused for kind 1, just as a non-map is here.
        if (value.type() != QVariant::Map)
            return false;
        ParamsToPanel(lumidorFromHostMap(value.toMap()));
        return true;
    case 1:
        if (value.type() != QVariant::Int)
            return false;
        previewSize_ = LumidorPreviewSize::sanitized(value.toInt());
        if (PanelExists()) {
            // Keeps setValue from signalling, so the change is handled once, by the FitPreviewBox
            // call below.
            const QSignalBlocker blocker(form_.previewSize);
            form_.previewSize->setValue(previewSize_);
        }
        FitPreviewBox(false, true);
        return true;
    default:
        return false;
    }
}

// ---- the preset block ----

void Lumidor::FillPresetCombo()
{
    VeltrinComboBox* combo = form_.comboPresets;
    combo->setCurrentIndex(-1);
    combo->clear();
    for (int i = 0; i < presets_.size(); ++i) {
        const QString text =
            i < builtinCount_ ? translatePresetName(presets_[i].name, kLumidorPresetContext) : presets_[i].name;
        // A preset with an empty name stands for a separator. It takes a row like the others, so a
        // combo row and an index into presets_ stay interchangeable.
        if (text.isEmpty())
            combo->insertSeparator(i);
        else
            combo->addItem(text);
    }
}

// Shows the unchanged state, the opposite of MarkPresetChanged: the name is fixed, there is
// nothing to save or reset, and only a user preset can be deleted.
void Lumidor::ShowPresetSelected(int index)
{
    setComboBoxEditable(form_.comboPresets, false);
    form_.savePreset->setEnabled(false);
    form_.resetParam->setEnabled(false);
    form_.deletePreset->setEnabled(index >= builtinCount_);
}

void Lumidor::SelectPreset(int index)
{
    if (index < 0 || index >= presets_.size() || !PanelExists())
        return;
    // The method is also reached from the combo's own change, where the row already matches;
    // moving it only on a difference avoids a needless second change signal.
    if (form_.comboPresets->currentIndex() != index)
        form_.comboPresets->setCurrentIndex(index);
    ShowPresetSelected(index);
    currentPreset_ = index;
    changed_ = false;
    ApplyPreset(presets_[index]);
}

void Lumidor::ApplyPreset(const PresetParams& preset)
{
    if (!PanelExists())
        return;
    uiParams_ = lumidorFromPreset(preset);
    ParamsToPanel(uiParams_);
}

// Fills the preset from the panel's current values, not from uiParams_. Without a panel the preset
// keeps what it had.
void Lumidor::StorePreset(PresetParams& preset) const
{
    if (!PanelExists())
        return;
    LumidorParams p;
    PanelToParams(p);
    lumidorToPreset(p, preset);
}

// The editable combo doubles as the sign that the changed state is already shown. Further
// parameter changes therefore return early and do not replace a name the user is typing.
void Lumidor::MarkPresetChanged()
{
    changed_ = true;
    if (!PanelExists() || form_.comboPresets->isEditable())
        return;
    form_.savePreset->setEnabled(true);
    form_.deletePreset->setEnabled(false);
    form_.resetParam->setEnabled(true);
    setComboBoxEditable(form_.comboPresets, true);
    // A built-in preset is never overwritten: the user saves a copy.
    if (currentPreset_ >= 0 && currentPreset_ < builtinCount_ && currentPreset_ < presets_.size())
        form_.comboPresets->setEditText(
            uniquePresetName(presets_, translatePresetName(presets_[currentPreset_].name, kLumidorPresetContext)));
}

// Ignores -1, which a combo box reports when nothing is selected, as while FillPresetCombo empties
// it. A valid choice also drops the shown and saved marks, because they belong to the previous
// result.
void Lumidor::my_comboPresets_changed(int index)
{
    if (index < 0 || index >= presets_.size())
        return;
    SelectPreset(index);
    resultShown_ = resultSaved_ = false;
    if (DataView::ImageWindow* window = ImageWindow()) {
        window->SetHostFlag(false);
        if (window->GetSplitMode() == 1)
            switchToPreview();
    }
}

void Lumidor::my_savePreset_clicked()
{
    if (!PanelExists() || !form_.comboPresets->isEditable())
        return;
    VeltrinComboBox* combo = form_.comboPresets;
    QString text = combo->currentText();
    if (text.isEmpty())
        return;
    // Names are compared as the user sees them, so a built-in preset is matched by its translated
    // name.
    auto shownName = [this](int i) {
        return i < builtinCount_ ? translatePresetName(presets_[i].name, kLumidorPresetContext) : presets_[i].name;
    };
    // A target equal to the list size means a new preset is appended. The current preset is tried
    // before the search, so that among equal names the selected one is overwritten rather than the
    // first match.
    int target = presets_.size();
    if (currentPreset_ >= 0 && currentPreset_ < presets_.size() && shownName(currentPreset_) == text) {
        target = currentPreset_;
    } else {
        for (int i = 0; i < presets_.size(); ++i)
            if (!presets_[i].name.isEmpty() && shownName(i) == text) {
                target = i;
                break;
            }
    }
    // A match with a built-in preset turns into an append under a unique name. With 6 built-in
    // entries and 8 in all, a match at 2 becomes target 8.
    if (target < builtinCount_) {
        text = uniquePresetName(presets_, text);
        target = presets_.size();
    }
    if (target == presets_.size()) {
        presets_.append(PresetParams(text));
        const QSignalBlocker blocker(combo);
        combo->addItem(text);
    } else if (!askedYes(kOverwrite)) {
        // On refusal nothing has been stored yet; the name is selected so that the user can type
        // another at once.
        if (QLineEdit* edit = combo->lineEdit())
            edit->selectAll();
        combo->setFocus();
        return;
    }
    // Appended and overwritten presets both get their values here, before the combo leaves its
    // editable state.
    StorePreset(presets_[target]);
    currentPreset_ = target;
    changed_ = false;
    {
        // Signals are blocked because the panel already shows these values; selecting the row must
        // not apply the preset again or reset the result marks.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(target);
    }
    ShowPresetSelected(target);
}

void Lumidor::my_deletePreset_clicked()
{
    if (!PanelExists() || currentPreset_ < builtinCount_ || currentPreset_ >= presets_.size())
        return;
    if (!askedYes(kDeleteQuestion))
        return;
    VeltrinComboBox* combo = form_.comboPresets;
    // The preset leaves the list before its row leaves the combo, so an index the combo reports
    // during the removal already fits the shortened list.
    presets_.removeAt(currentPreset_);
    combo->removeItem(currentPreset_);
    if (combo->currentIndex() < 0) {
        form_.savePreset->setEnabled(true);
        form_.resetParam->setEnabled(true);
        form_.deletePreset->setEnabled(false);
        setComboBoxEditable(combo, true);
    } else {
        // After removing the last row the combo falls back to the one before. With builtinCount_ 6
        // and the only user preset at 6 deleted, that is row 5, the separator, so 4 is selected.
        int index = combo->currentIndex();
        // Never the separator: the last built-in preset instead.
        if (index == builtinCount_ - 1)
            index = builtinCount_ - 2;
        my_comboPresets_changed(index);
    }
    // SelectPreset has moved the combo to the chosen row, so this reads the final index, or -1
    // when no row is selected.
    currentPreset_ = combo->currentIndex();
    changed_ = false;
}

// Selecting the current preset again reapplies its stored values and clears the changed state.
void Lumidor::my_resetParam_clicked() { my_comboPresets_changed(currentPreset_); }

void Lumidor::my_btnDefaults_clicked()
{
    // Does nothing when the first preset is already selected and unchanged, which keeps the shown
    // and saved marks.
    if (changed_ || currentPreset_ != 0)
        my_comboPresets_changed(0);
}

} // namespace Veltrin::Document::Filters
