#pragma once
// The preset panel of an effect: a combo box listing "Default", the maker's
// presets, the user's presets and "Custom", with export, import and one
// action button that saves, deletes or cancels by state. It talks to the
// effect only through its three signals.
#include "document/workspace/Presets.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace Veltrin::Document {

class PresetsUI : public QWidget {
    Q_OBJECT
public:
    // 0 "Default", a global preset or an entry that cannot be applied; 1 a
    // user preset; 2 custom parameters; 3 naming a new preset.
    enum State { Fixed = 0, User = 1, Unsaved = 2, Naming = 3 };

    explicit PresetsUI(QWidget* parent = nullptr);
    ~PresetsUI() override;

    // Binds the collection and the effect's slots (given as SLOT(...)).
    void Connect(Presets* presets, QObject* receiver, const char* activatedSlot, const char* getParamsSlot,
                 const char* validateSlot = nullptr);

    int State() const { return state_; }
    Presets* Collection() const { return presets_; }
    bool HasUserPresets() const;
    QComboBox* Combo() const { return combo_; }
    QLabel* Label() const { return label_; }
    QToolButton* ExportButton() const { return bnExport_; }
    QToolButton* ImportButton() const { return bnImport_; }
    QToolButton* ActionButton() const { return bnCustomAction_; }

    // The combo box's key role entries hold.
    static constexpr int KeyRole = Qt::UserRole;

signals:
    void activatedPreset(const QString& key);
    void getParams(Veltrin::Document::Presets::Preset::ptr_t& preset);
    void validate(bool listing, const Veltrin::Document::Presets::Preset* preset, bool& applicable);

public slots:
    void ActivatePreset(const QString& key);
    void Retranslate();
    void OnPresets_changed(const QString& key, int action);
    void OnCbPresets_activated(int index);
    void OnBnCustomAction_clicked();
    void OnCustomEditingFinished();
    void OnExport_clicked();
    void OnImport_clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill();
    void selectName(const QString& key);
    void setMode(int state, bool selectCustom);
    void updateModeFromSelection();
    void removeOrphanSeparators(int index);
    // Inserts a user preset's entry in key order and makes it current.
    void insertName(const QString& name);
    int findDisplayed(const QString& name, int from) const;
    QString keyAt(int index) const;
    QString globalText(const QString& key, const char* disambiguation) const;
    void setButtons();
    bool isApplicable(bool listing, const Presets::Preset* preset);
    // Runs a change of the collection with this selector marked as its author.
    void changeCollection(const std::function<void()>& change);

    QLabel* label_ = nullptr;
    QComboBox* combo_ = nullptr;
    QToolButton* bnExport_ = nullptr;
    QToolButton* bnImport_ = nullptr;
    QToolButton* bnCustomAction_ = nullptr;
    int state_ = Fixed;
    Presets* presets_ = nullptr;
};

} // namespace Veltrin::Document
