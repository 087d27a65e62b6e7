/*
 * Offers presets in a combo box with buttons to save or delete one and to import or export files.
 * The rows keep a fixed frame, with Default first and Custom last, and much of the code finds its
 * place by counting from these ends. A mode in state_ decides what the action button does: delete
 * the chosen preset, start naming a new one, or cancel the naming. Connect() has to be called
 * before use; it ties the selector to a collection and to a receiver that applies presets and
 * supplies parameters. A selector updates its own rows when it changes the collection, and other
 * selectors follow through the changed signal.
 */
#include "document/ui/PresetsUI.h"

#include "document/ui/PresetsDialog.h"
#include "document/ui/Retranslation.h"
#include "gui/PopupDialog.h"
#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"
#include "kernel/SignalBlocker.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Veltrin::Document {

namespace {

// The selector changing the collection right now; it ignores the echo.
PresetsUI* g_changing = nullptr;

// Upper limit for the rows the open list shows at once; a longer list scrolls.
constexpr int kMaxVisible = 50;

// An empty key, as separators have, counts as not global, so callers that care test for it
// separately.
bool isGlobal(const QString& key) { return key.startsWith(QLatin1Char('.')); }

QString trFilters(const char* text) { return QCoreApplication::translate("DocumentFilters", text); }

} // namespace

// Builds the widgets alone: the combo stays empty and the buttons do nothing until Connect().
PresetsUI::PresetsUI(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Presets"));
    resize(265, 48);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(2);
    outer->setContentsMargins(0, 0, 0, 0);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("label"));
    label_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    outer->addWidget(label_);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(4);
    int left = 0, right = 0;
    // Keeps the left and right margins the row already has and replaces just the top and bottom
    // ones.
    row->getContentsMargins(&left, nullptr, &right, nullptr);
    row->setContentsMargins(left, 1, right, 4);
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("cbPresets"));
    combo_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    combo_->setIconSize(QSize(0, 0));
    row->addWidget(combo_);
    bnExport_ = new QToolButton(this);
    bnExport_->setObjectName(QStringLiteral("bnExport"));
    row->addWidget(bnExport_);
    bnImport_ = new QToolButton(this);
    bnImport_->setObjectName(QStringLiteral("bnImport"));
    row->addWidget(bnImport_);
    bnCustomAction_ = new QToolButton(this);
    bnCustomAction_->setObjectName(QStringLiteral("bnCustomAction"));
    row->addWidget(bnCustomAction_);
    outer->addLayout(row);
    Retranslate();
    ConnectLanguageChanged(this, SLOT(Retranslate()));
}

// Clears the mark so that it can't point to a destroyed selector; a later one at the same address
// would otherwise ignore changes it should show.
PresetsUI::~PresetsUI()
{
    if (g_changing == this)
        g_changing = nullptr;
}

// The slots are given as SLOT() strings. The connections are direct because getParams and validate
// bring their answers back through reference arguments, which have to be filled when emit returns.
// A null or empty validateSlot leaves every preset applicable.
void PresetsUI::Connect(Presets* presets, QObject* receiver, const char* activatedSlot, const char* getParamsSlot,
                        const char* validateSlot)
{
    presets_ = presets;
    connect(presets_, &Presets::changed, this, &PresetsUI::OnPresets_changed);
    if (receiver) {
        connect(this, SIGNAL(activatedPreset(QString)), receiver, activatedSlot, Qt::DirectConnection);
        connect(this, SIGNAL(getParams(Veltrin::Document::Presets::Preset::ptr_t&)), receiver, getParamsSlot,
                Qt::DirectConnection);
        if (validateSlot && *validateSlot)
            connect(this, SIGNAL(validate(bool, const Veltrin::Document::Presets::Preset*, bool&)), receiver,
                    validateSlot, Qt::DirectConnection);
    }
    bnImport_->setEnabled(true);
    bnExport_->setEnabled(false);
    bnCustomAction_->setEnabled(false);
    Style::setButtonIcon(bnImport_, QStringLiteral("components/load"), QStringLiteral("None"));
    Style::setButtonIcon(bnExport_, QStringLiteral("components/save"), QStringLiteral("None"));
    Style::setButtonIcon(bnCustomAction_, QStringLiteral("components/add"), QStringLiteral("None"));
    connect(bnImport_, &QToolButton::clicked, this, &PresetsUI::OnImport_clicked);
    connect(bnExport_, &QToolButton::clicked, this, &PresetsUI::OnExport_clicked);
    connect(bnCustomAction_, &QToolButton::clicked, this, &PresetsUI::OnBnCustomAction_clicked);
    // Enter in the editable combo must not add a row by itself; OnCustomEditingFinished() checks
    // the name and insertName() finds its place.
    combo_->setInsertPolicy(QComboBox::NoInsert);
    combo_->setCompleter(nullptr);
    combo_->setDuplicatesEnabled(true);
    fill();
    // The activated signal comes from a choice by the user, not from setCurrentIndex(), so
    // selecting a row in code doesn't apply a preset.
    connect(combo_, QOverload<int>::of(&QComboBox::activated), this, &PresetsUI::OnCbPresets_activated);
    combo_->installEventFilter(this);
}

// Drops the leading '.' and translates the rest, so ".Soft" is looked up as "Soft" and shown that
// way when there is no translation.
QString PresetsUI::globalText(const QString& key, const char* disambiguation) const
{
    const QByteArray source = key.mid(1).toUtf8();
    return QCoreApplication::translate("CTX:PresetTexts", source.constData(), disambiguation);
}

// Returns an empty string for separators and for an index out of range. The rows get their key as
// addItem() user data, so KeyRole has to name the role that uses.
QString PresetsUI::keyAt(int index) const { return combo_->itemData(index, KeyRole).toString(); }

// The answer starts as true and stays so when no slot is connected or the slot leaves it alone.
// The listing flag is true while the list is filled and false when the user picks a preset.
bool PresetsUI::isApplicable(bool listing, const Presets::Preset* preset)
{
    bool applicable = true;
    emit validate(listing, preset, applicable);
    return applicable;
}

// With the keys ".Soft" and "Mine" the rows are Default, separator, Soft, separator, Mine,
// separator, Custom. Without presets they are Default, separator, Custom. The former selection is
// lost, so a caller that needs it has to select it again by key.
void PresetsUI::fill()
{
    SignalBlocker blocker(combo_);
    combo_->clear();
    combo_->addItem(QCoreApplication::translate("DocumentFilters", "Default"), QStringLiteral("Default"));
    combo_->insertSeparator(combo_->count());
    if (presets_) {
        bool previousGlobal = false;
        for (const auto& [key, preset] : presets_->Items()) {
            // A separator goes where a user key follows a global one, which splits the two groups
            // once as long as the global keys come first.
            const bool global = isGlobal(key);
            if (!global && previousGlobal)
                combo_->insertSeparator(combo_->count());
            previousGlobal = global;
            combo_->addItem(global ? globalText(key, nullptr) : key, key);
            // The row is greyed by colour alone and can still be picked; OnCbPresets_activated()
            // asks again and turns it down.
            if (!isApplicable(true, preset.get()))
                combo_->setItemData(combo_->count() - 1, palette().brush(QPalette::Disabled, QPalette::WindowText),
                                    Qt::ForegroundRole);
        }
        if (!presets_->Items().empty())
            combo_->insertSeparator(combo_->count());
    }
    combo_->addItem(QCoreApplication::translate("DocumentFilters", "Custom"), QStringLiteral("Custom"));
    combo_->setMaxVisibleItems(std::min(combo_->count(), kMaxVisible));
}

// An empty key means Default, and a key that isn't in the list falls back to Custom, the last row.
// The state and the buttons are left to the caller.
void PresetsUI::selectName(const QString& key)
{
    int index;
    if (key.isEmpty() || key == QLatin1String("Default"))
        index = 0;
    else if (key == QLatin1String("Custom"))
        index = combo_->count() - 1;
    else
        index = combo_->findData(key, KeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index == combo_->currentIndex())
        return;
    if (index < 0)
        index = combo_->count() - 1;
    combo_->setCurrentIndex(index);
}

// Looks at the third row from the end, the last preset above the separator and Custom. In a list
// of 7 rows that is row 4. Fewer than 4 rows means there are no presets, and a global key there
// means that no user preset follows it.
bool PresetsUI::HasUserPresets() const
{
    const int n = combo_->count();
    if (n < 4)
        return false;
    const QString key = keyAt(n - 3);
    return !key.isEmpty() && !isGlobal(key);
}

void PresetsUI::setButtons()
{
    struct Look {
        const char* tip;
        const char* icon;
    };
    // Indexed by state_, so the order of the entries has to match the state values.
    static const Look looks[] = {
        {"", "components/add"},
        {QT_TRANSLATE_NOOP("DocumentFilters", "Delete custom preset"), "components/delete"},
        {QT_TRANSLATE_NOOP("DocumentFilters", "Save custom preset"), "components/add"},
        {QT_TRANSLATE_NOOP("DocumentFilters", "Cancel save custom preset"), "components/cancel"},
    };
    const Look& look = looks[std::clamp(state_, 0, 3)];
    bnCustomAction_->setToolTip(*look.tip ? trFilters(look.tip) : QString());
    Style::setButtonIcon(bnCustomAction_, QString::fromLatin1(look.icon), QStringLiteral("None"));
    bool enabled = state_ != Fixed;
    // A global preset can't be deleted, so the button goes off when the current row holds one. The
    // row therefore has to be selected before the state becomes User.
    if (state_ == User) {
        const QString key = keyAt(combo_->currentIndex());
        enabled = key.isEmpty() || !isGlobal(key);
    }
    bnCustomAction_->setEnabled(enabled);
    bnImport_->setEnabled(state_ != Naming);
    bnExport_->setEnabled(state_ != Naming && HasUserPresets());
}

// Moves to another state and, when selectCustom is set, to the Custom row. With the state
// unchanged it still refreshes the export button, because the rows may have changed.
void PresetsUI::setMode(int state, bool selectCustom)
{
    if (state == state_) {
        if (selectCustom && combo_->currentIndex() != combo_->count() - 1) {
            SignalBlocker blocker(combo_);
            selectName(QStringLiteral("Custom"));
        }
        bnExport_->setEnabled(state_ != Naming && HasUserPresets());
        return;
    }
    // An editable combo means a name was being typed, so leaving that state ends the editing here
    // for save and cancel alike. The popup gets its keyboard back by a zero timer, after the key
    // press that ended the naming has been handled.
    if (combo_->isEditable()) {
        Style::setComboBoxEditableEx(combo_, false, true);
        if (auto* popup = qobject_cast<GUI::PopupDialog*>(parentWidget()))
            QTimer::singleShot(0, popup, &GUI::PopupDialog::SetEnabledKeyboard);
    }
    state_ = state;
    setButtons();
    if (selectCustom) {
        SignalBlocker blocker(combo_);
        selectName(QStringLiteral("Custom"));
    }
}

// The Custom row says nothing about whether there is something to save, so the state is kept
// there. Default and no selection (index -1) both fall under i < 1.
void PresetsUI::updateModeFromSelection()
{
    const int i = combo_->currentIndex();
    int state = state_;
    if (i != combo_->count() - 1)
        state = i < 1 ? Fixed : isGlobal(keyAt(i)) ? Fixed : User;
    setMode(state, false);
}

// Shows a preset chosen elsewhere without emitting activatedPreset. "Custom" here means unsaved
// parameters, so saving becomes possible. An unknown key selects Custom and leaves the state as it
// was.
void PresetsUI::ActivatePreset(const QString& key)
{
    SignalBlocker blocker(combo_);
    selectName(key);
    if (key == QLatin1String("Default"))
        setMode(Fixed, false);
    else if (key == QLatin1String("Custom"))
        setMode(Unsaved, true);
    else
        updateModeFromSelection();
}

// Handles a row picked by the user; during naming it does nothing. Default and applicable presets
// are reported to the receiver, after the mode is set, so the buttons already fit if the receiver
// calls back.
void PresetsUI::OnCbPresets_activated(int index)
{
    if (state_ == Naming || combo_->isEditable())
        return;
    // Picking Custom by hand changes no parameters, so nothing is emitted, and saving stays
    // possible just when it was before.
    if (index == combo_->count() - 1) {
        setMode(state_ == Unsaved ? Unsaved : Fixed, false);
        return;
    }
    if (index == 0) {
        setMode(Fixed, false);
        emit activatedPreset(QStringLiteral("Default"));
        return;
    }
    const QString key = keyAt(index);
    const Presets::Preset::ptr_t preset = presets_ ? presets_->Find(key) : Presets::Preset::ptr_t();
    // The preset is gone from the collection or doesn't suit the receiver: the selection goes to
    // Custom and nothing is applied.
    if (!preset || !isApplicable(false, preset.get())) {
        setMode(Fixed, true);
        return;
    }
    setMode(isGlobal(key) ? Fixed : User, false);
    emit activatedPreset(key);
}

// The mark has to stand while change() runs, since the echo arrives inside it. The previous mark
// is put back so that nested changes work.
void PresetsUI::changeCollection(const std::function<void()>& change)
{
    PresetsUI* before = g_changing;
    g_changing = this;
    change();
    g_changing = before;
}

void PresetsUI::OnBnCustomAction_clicked()
{
    switch (state_) {
    case User: {
        const int index = combo_->currentIndex();
        // Read before the row is removed, since the index then belongs to another row.
        const QString key = keyAt(index);
        {
            SignalBlocker blocker(combo_);
            combo_->removeItem(index);
            removeOrphanSeparators(index);
            // The deleted preset's parameters are still in effect, so they now count as unsaved
            // and can be saved again.
            setMode(Unsaved, true);
        }
        if (presets_)
            changeCollection([&] { presets_->Remove(key); });
        break;
    }
    case Unsaved: {
        bnCustomAction_->setFocus();
        state_ = Naming;
        setButtons();
        Style::setComboBoxEditableEx(combo_, true, false);
        if (auto* popup = qobject_cast<GUI::PopupDialog*>(parentWidget()))
            popup->SetIgnoreKeyboard();
        if (QLineEdit* edit = combo_->lineEdit()) {
            edit->setCompleter(nullptr);
            edit->setText(presets_ ? presets_->NewCustomName() : QString());
            edit->selectAll();
            combo_->setFocus();
            // The unique connection keeps one Enter from saving twice if the same line edit is
            // used again.
            connect(edit, &QLineEdit::returnPressed, this, &PresetsUI::OnCustomEditingFinished, Qt::UniqueConnection);
        }
        break;
    }
    case Naming: setMode(Unsaved, false); break;
    default: break;
    }
}

// Escape and Ctrl+period cancel the naming. The keypad flag is masked out so that the keypad's
// period counts too. The cancel runs by a zero timer because it ends the editing, which shouldn't
// happen while the key press is still being delivered.
bool PresetsUI::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == combo_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        const bool escape = key->key() == Qt::Key_Escape && mods == Qt::NoModifier;
        const bool period = key->key() == Qt::Key_Period && mods == Qt::ControlModifier;
        if ((escape || period) && combo_->isEditable() && combo_->hasFocus()) {
            QTimer::singleShot(0, this, &PresetsUI::OnBnCustomAction_clicked);
            event->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Compares the shown text, not the key, so "Soft" also finds the global preset ".Soft" where that
// is its text.
int PresetsUI::findDisplayed(const QString& name, int from) const
{
    for (int i = from; i < combo_->count(); ++i)
        if (combo_->itemText(i) == name && !keyAt(i).isEmpty())
            return i;
    return -1;
}

// Puts the row before the first listed key that sorts after the name, or else before the separator
// above Custom. Callers run this before adding the preset to the collection. With Default,
// separator, Soft, separator, Custom, the name "Mine" goes to row 3, and since row 2 is global a
// separator is put in between, which moves "Mine" to row 4.
void PresetsUI::insertName(const QString& name)
{
    SignalBlocker blocker(combo_);
    int position = combo_->count() - 2;
    if (presets_)
        for (const auto& [key, preset] : presets_->Items())
            if (key > name) {
                const int at = combo_->findData(key, KeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (at >= 0) {
                    position = at;
                    break;
                }
            }
    combo_->insertItem(position, name, name);
    if (position > 0 && isGlobal(keyAt(position - 1))) {
        combo_->insertSeparator(position);
        ++position;
    }
    combo_->setCurrentIndex(position);
    combo_->setMaxVisibleItems(std::min(combo_->count(), kMaxVisible));
}

// Saves under the typed name on Enter. An empty, reserved or refused name leaves the naming open
// for another try. The receiver is asked for the parameters after the name is settled.
void PresetsUI::OnCustomEditingFinished()
{
    QLineEdit* edit = combo_->lineEdit();
    if (!edit || state_ != Naming)
        return;
    const QString name = edit->text();
    if (name.isEmpty())
        return;
    const QString title = productDisplayName();
    // A leading '.' marks the maker's presets, which are never saved.
    if (Presets::IsReservedName(name) || name.startsWith(QLatin1Char('.'))) {
        ::VeltrinMessageBox::critical(
            this, title, QCoreApplication::translate("DocumentFilters", "Preset name \"%1\" reservied").arg(name),
            QMessageBox::Ok);
        combo_->setFocus();
        return;
    }
    // The search starts at 1 to pass over Default.
    if (findDisplayed(name, 1) >= 0 &&
        ::VeltrinMessageBox::question(
            this, title,
            QCoreApplication::translate("DocumentFilters", "Preset name \"%1\" already exist, override ?").arg(name),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes) {
        combo_->setFocus();
        return;
    }
    Presets::Preset::ptr_t preset;
    emit getParams(preset);
    // Without parameters, or with default ones, there is nothing to save, and the naming ends.
    if (!preset || preset->IsDefault() || !presets_) {
        setMode(Fixed, false);
        return;
    }
    const int found = findDisplayed(name, 0);
    if (found < 0) {
        insertName(name);
        changeCollection([&] { presets_->Add(name, preset); });
    } else {
        {
            SignalBlocker blocker(combo_);
            combo_->setCurrentIndex(found);
        }
        // The name may match just the shown text of a global preset, which has another key and
        // must not be overwritten. The new preset then gets the first free number: "Soft" becomes
        // "Soft1", or "Soft2" if that is taken.
        if (presets_->Find(name)) {
            changeCollection([&] { presets_->Replace(name, preset); });
        } else {
            QString free;
            for (int n = 1;; ++n) {
                free = QStringLiteral("%1%2").arg(name).arg(n);
                if (!presets_->Find(free))
                    break;
            }
            insertName(free);
            changeCollection([&] { presets_->Add(free, preset); });
        }
    }
    // Comes last because setButtons() reads the key of the current row, which has to be the saved
    // preset by now.
    setMode(User, false);
}

// Expects the index of a row just removed, which now belongs to the row that moved up. Removes a
// separator left at either end or next to another one; separators are known by their empty text.
// With Default, separator, Soft, separator, separator, Custom and index 4, row 4 goes.
void PresetsUI::removeOrphanSeparators(int index)
{
    const int n = combo_->count();
    if (index < 0 || index > n)
        return;
    if (index < n && (index == 0 || index == n - 1) && combo_->itemText(index).isEmpty()) {
        combo_->removeItem(index);
        return;
    }
    if (index > 0 && index < n && combo_->itemText(index - 1).isEmpty() && combo_->itemText(index).isEmpty())
        combo_->removeItem(index);
}

// Follows changes made elsewhere. Actions other than adding and removing leave the rows alone.
void PresetsUI::OnPresets_changed(const QString& key, int action)
{
    if (g_changing == this)
        return;
    if (action == Presets::Added) {
        const int current = combo_->currentIndex();
        QString keep = keyAt(current);
        // An empty key names no single preset, so the mode is worked out afresh. The same is done
        // when the added key is the one selected now; otherwise the mode stays and just the export
        // button may change.
        bool derive = key.isEmpty();
        if (!key.isEmpty() && current > 0 && keep == key)
            derive = true;
        fill();
        SignalBlocker blocker(combo_);
        selectName(keep);
        if (derive)
            updateModeFromSelection();
        else
            bnExport_->setEnabled(state_ != Naming && HasUserPresets());
    } else if (action == Presets::Removed) {
        const int index = combo_->findData(key, KeyRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index < 0)
            return;
        // Noted before the removal, which can move the current index.
        const bool wasCurrent = index == combo_->currentIndex();
        SignalBlocker blocker(combo_);
        combo_->removeItem(index);
        removeOrphanSeparators(index);
        if (wasCurrent)
            setMode(Unsaved, true);
        else
            bnExport_->setEnabled(state_ != Naming && HasUserPresets());
    }
}

// Changes texts and leaves the keys alone, so the selection holds. User presets keep the name they
// were given, and for global ones the effect name lets the same word be translated differently per
// effect.
void PresetsUI::Retranslate()
{
    label_->setText(QCoreApplication::translate("Presets", "Presets"));
    bnExport_->setToolTip(QCoreApplication::translate("Presets", "Export Preset"));
    bnImport_->setToolTip(QCoreApplication::translate("Presets", "Import Preset"));
    setButtons();
    if (!presets_ || combo_->count() == 0)
        return;
    combo_->setItemText(0, QCoreApplication::translate("DocumentFilters", "Default"));
    combo_->setItemText(combo_->count() - 1, QCoreApplication::translate("DocumentFilters", "Custom"));
    const QByteArray effect = presets_->EffectName().toUtf8();
    for (int i = 1; i < combo_->count() - 1; ++i) {
        const QString key = keyAt(i);
        if (isGlobal(key))
            combo_->setItemText(i, globalText(key, effect.constData()));
    }
}

void PresetsUI::OnExport_clicked()
{
    if (!presets_)
        return;
    ExportPresetsDialog dialog(presets_, this);
    dialog.exec();
}

// Runs outside changeCollection(), so this selector also follows any changed signal the import
// causes.
void PresetsUI::OnImport_clicked()
{
    if (!presets_)
        return;
    ImportPresetsDialog dialog(presets_, this);
    dialog.exec();
}

} // namespace Veltrin::Document
