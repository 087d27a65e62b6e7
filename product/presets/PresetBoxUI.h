#pragma once
// The preset block at the top of a lens, motion or radial filter's panel:
// pick a named parameter set, save the parameters on screen as a user
// preset, overwrite or delete one, go back to the selected preset or to the
// default. The box knows nothing of the parameters: its owner fills the
// built-ins, copies its parameters into a record and applies a record. The
// user presets, the selection and unsaved on-screen values live in the
// settings group "<path>/Presets".
#include "gui/PresetBlock.h"
#include "kernel/PresetParams.h"

#include <QList>
#include <QWidget>
#include <functional>

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class VeltrinComboBox;

namespace Ui {

struct PresetBoxUIClass {
    QVBoxLayout* verticalLayout = nullptr;
    QGroupBox* presetBlock = nullptr;
    QVBoxLayout* _4 = nullptr;
    VeltrinComboBox* comboPresets = nullptr;
    QHBoxLayout* _6 = nullptr;
    QPushButton* savePreset = nullptr;
    QPushButton* deletePreset = nullptr;
    QPushButton* resetParam = nullptr;
    QFrame* line = nullptr;
    QWidget* boxDefaults = nullptr;
    QHBoxLayout* horizontalLayout_43 = nullptr;
    QPushButton* btnDefaults = nullptr;

    void setupUi(QWidget* box);
    void retranslateUi(QWidget* box);
};

} // namespace Ui

namespace Veltrin {

class PresetBoxUI : public QWidget, public Ui::PresetBoxUIClass {
    Q_OBJECT
public:
    using FillBuiltins = std::function<void()>;
    using StoreParams = std::function<void(int)>; // index < 0: the on-screen record
    using ApplyPreset = std::function<void(int)>; // index < 0: the on-screen record

    explicit PresetBoxUI(QWidget* parent = nullptr);
    ~PresetBoxUI() override;

    void Init(const QString& settingsPath, FillBuiltins fill, StoreParams store, ApplyPreset apply);
    void Done();
    void insertWidget(QWidget* widget);
    void markChanged();
    // After a parameter change: enters the changed state unless the box is in
    // it already, has no selected preset, or the selected preset still
    // matches the parameters.
    void markChangedUnless(const std::function<bool(const PresetParams&)>& matchesSelected);
    void savePresets();
    void fillCombo();
    void Retranslate();

    QList<PresetParams>& presets() { return block_.presets; }
    const QList<PresetParams>& presets() const { return block_.presets; }
    PresetParams& screenPreset() { return block_.screen; }
    int fixedCount() const { return block_.fixedCount; }
    int currentPreset() const { return block_.current; }
    bool isChanged() const { return block_.changed; }
    const QString& settingsPath() const { return settingsPath_; }

public slots:
    void my_comboPresets_changed(int index);
    void my_savePreset_clicked();
    void my_deletePreset_clicked();
    void my_resetParam_clicked();
    void my_btnDefaults_clicked();

private:
    void loadPresets();

    QString settingsPath_;
    FillBuiltins fillBuiltins_;
    StoreParams storeParams_;
    ApplyPreset applyPreset_;
    PresetBlock block_;
};

} // namespace Veltrin
