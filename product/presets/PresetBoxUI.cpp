#include "product/presets/PresetBoxUI.h"

#include "document/filters/deblur/LumidorPresets.h"
#include "gui/VeltrinComboBox.h"
#include "gui/WarningDlg.h"
#include "kernel/UserPresetList.h"
#include "kernel/VeltrinApplication.h"
#include "style/WidgetScaling.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

void PresetBoxUIClass::setupUi(QWidget* box) {
    if (box->objectName().isEmpty()) box->setObjectName(QStringLiteral("PresetBoxUIClass"));
    box->resize(280, 112);
    box->setMinimumWidth(250);
    verticalLayout = new QVBoxLayout(box);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);
    verticalLayout->setContentsMargins(0, 2, 0, 0);

    presetBlock = new QGroupBox(box);
    presetBlock->setObjectName(QStringLiteral("presetBlock"));
    presetBlock->setFlat(true);
    presetBlock->setMinimumWidth(250);
    _4 = new QVBoxLayout(presetBlock);
    _4->setObjectName(QStringLiteral("_4"));
    _4->setSpacing(6);
    _4->setContentsMargins(7, 6, 7, 4);
    comboPresets = new VeltrinComboBox(presetBlock);
    comboPresets->setObjectName(QStringLiteral("comboPresets"));
    comboPresets->setMaxVisibleItems(50);
    comboPresets->setIconSize(QSize(0, 0));
    _4->addWidget(comboPresets);
    _6 = new QHBoxLayout();
    _6->setObjectName(QStringLiteral("_6"));
    _6->setSpacing(2);
    _6->setContentsMargins(0, 0, 0, 0);
    savePreset = new QPushButton(presetBlock);
    savePreset->setObjectName(QStringLiteral("savePreset"));
    _6->addWidget(savePreset);
    _6->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    deletePreset = new QPushButton(presetBlock);
    deletePreset->setObjectName(QStringLiteral("deletePreset"));
    _6->addWidget(deletePreset);
    _6->addItem(new QSpacerItem(0, 10, QSizePolicy::Expanding, QSizePolicy::Minimum));
    resetParam = new QPushButton(presetBlock);
    resetParam->setObjectName(QStringLiteral("resetParam"));
    resetParam->setAutoDefault(true);
    _6->addWidget(resetParam);
    _4->addLayout(_6);
    verticalLayout->addWidget(presetBlock);

    line = new QFrame(box);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    verticalLayout->addWidget(line);

    boxDefaults = new QWidget(box);
    boxDefaults->setObjectName(QStringLiteral("boxDefaults"));
    horizontalLayout_43 = new QHBoxLayout(boxDefaults);
    horizontalLayout_43->setObjectName(QStringLiteral("horizontalLayout_43"));
    horizontalLayout_43->setSpacing(0);
    horizontalLayout_43->setContentsMargins(4, 0, 4, 4);
    btnDefaults = new QPushButton(boxDefaults);
    btnDefaults->setObjectName(QStringLiteral("btnDefaults"));
    QFont bold = btnDefaults->font();
    bold.setWeight(75);
    btnDefaults->setFont(bold);
    horizontalLayout_43->addWidget(btnDefaults);
    verticalLayout->addWidget(boxDefaults);
    retranslateUi(box);
}

void PresetBoxUIClass::retranslateUi(QWidget*) {
    auto tr = [](const char* text) { return QCoreApplication::translate("PresetBoxUIClass", text); };
    presetBlock->setTitle(tr("Presets"));
    comboPresets->setStatusTip(tr("button preset list TEXT hint"));
    savePreset->setText(tr("Save"));
    savePreset->setStatusTip(tr("button save preset TEXT hint"));
    deletePreset->setText(tr("Delete"));
    deletePreset->setStatusTip(tr("button delete preset TEXT hint"));
    resetParam->setText(tr("Reset"));
    resetParam->setStatusTip(tr("button reset preset TEXT hint"));
    btnDefaults->setText(tr("Reset to Default Settings"));
    btnDefaults->setStatusTip(tr("Reset to Default Settings Hint"));
}

}  // namespace Ui

namespace Veltrin {

namespace {

QString boxText(const char* text) { return QCoreApplication::translate("Veltrin::PresetBoxUI", text); }

PresetParams separatorEntry() { return PresetParams(QString()); }

}  // namespace

PresetBoxUI::PresetBoxUI(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    Style::makeSeparatorLine(line, true);
    comboPresets->setInsertPolicy(QComboBox::NoInsert);
    comboPresets->setDuplicatesEnabled(true);
    setComboBoxEditable(comboPresets, false);
    connect(comboPresets, QOverload<int>::of(&QComboBox::activated), this, &PresetBoxUI::my_comboPresets_changed);
    connect(savePreset, &QPushButton::clicked, this, &PresetBoxUI::my_savePreset_clicked);
    connect(deletePreset, &QPushButton::clicked, this, &PresetBoxUI::my_deletePreset_clicked);
    connect(resetParam, &QPushButton::clicked, this, &PresetBoxUI::my_resetParam_clicked);
    connect(btnDefaults, &QPushButton::clicked, this, &PresetBoxUI::my_btnDefaults_clicked);
}

PresetBoxUI::~PresetBoxUI() = default;

void PresetBoxUI::Retranslate() { retranslateUi(this); }

void PresetBoxUI::insertWidget(QWidget* widget) {
    verticalLayout->insertWidget(verticalLayout->indexOf(boxDefaults), widget, 0);
}

void PresetBoxUI::Init(const QString& path, FillBuiltins fill, StoreParams store, ApplyPreset apply) {
    qWarning("PresetBoxUI::Init('%s') exec\n", path.toLatin1().constData());
    m_settingsPath = path;
    m_fillBuiltins = std::move(fill);
    m_storeParams = std::move(store);
    m_applyPreset = std::move(apply);
    loadPresets();
    fillCombo();
    if (m_currentPreset < 0 || m_currentPreset >= m_presets.size()) m_currentPreset = 0;
    comboPresets->setCurrentIndex(m_currentPreset);
    if (m_changedFlag) {
        if (m_applyPreset) m_applyPreset(-1);
        markChanged();
        comboPresets->setEditText(m_screenPreset.name);
    } else {
        my_comboPresets_changed(m_currentPreset);
    }
}

void PresetBoxUI::Done() {
    savePresets();
    m_settingsPath.clear();
    m_fillBuiltins = nullptr;
    m_storeParams = nullptr;
    m_applyPreset = nullptr;
}

void PresetBoxUI::loadPresets() {
    qWarning("lPr.0\n");
    m_presets.clear();
    if (m_fillBuiltins) m_fillBuiltins();
    m_presets.append(separatorEntry());
    m_fixedCount = m_presets.size();
    qWarning("lPr.3\n");
    auto* app = VeltrinApplication::instance();
    if (app) {
        UserPresetList stored;
        stored.screen = m_screenPreset;
        stored.read(app->settings(m_settingsPath + QStringLiteral("/Presets")), QStringLiteral("User"));
        m_presets.append(stored.presets);
        m_currentPreset = stored.current;
        m_changedFlag = stored.changed;
        m_screenPreset = stored.screen;
    }
    if (m_currentPreset < 0 || m_currentPreset >= m_presets.size()) m_currentPreset = 0;
    qWarning("lPr.99\n");
}

void PresetBoxUI::fillCombo() {
    comboPresets->setCurrentIndex(-1);
    comboPresets->clear();
    for (int i = 0; i < m_presets.size(); ++i) {
        const QString text =
            i < m_fixedCount ? translatePresetName(m_presets[i].name, Document::Filters::kLumidorPresetContext) : m_presets[i].name;
        if (text.isEmpty()) comboPresets->insertSeparator(i);
        else comboPresets->addItem(text);
    }
}

void PresetBoxUI::showSelected(int index) {
    setComboBoxEditable(comboPresets, false);
    savePreset->setEnabled(false);
    deletePreset->setEnabled(index >= m_fixedCount);
    resetParam->setEnabled(false);
}

void PresetBoxUI::showChanged() {
    setComboBoxEditable(comboPresets, true);
    savePreset->setEnabled(true);
    deletePreset->setEnabled(false);
    resetParam->setEnabled(true);
}

void PresetBoxUI::my_comboPresets_changed(int index) {
    if (index < 0 || index >= m_presets.size()) return;
    if (comboPresets->currentIndex() != index) comboPresets->setCurrentIndex(index);
    showSelected(index);
    m_currentPreset = index;
    m_changedFlag = false;
    if (m_applyPreset) m_applyPreset(index);
}

void PresetBoxUI::markChanged() {
    m_changedFlag = true;
    if (comboPresets->isEditable()) return;
    showChanged();
    const int i = comboPresets->currentIndex();
    if (i >= 0 && i < m_fixedCount && i < m_presets.size())
        comboPresets->setEditText(
            uniquePresetName(m_presets, translatePresetName(m_presets[i].name, Document::Filters::kLumidorPresetContext)));
}

void PresetBoxUI::markChangedUnless(const std::function<bool(const PresetParams&)>& matchesSelected) {
    if (m_changedFlag || m_currentPreset < 0 || m_currentPreset >= m_presets.size()) return;
    if (matchesSelected && matchesSelected(m_presets[m_currentPreset])) return;
    markChanged();
}

void PresetBoxUI::my_savePreset_clicked() {
    if (!comboPresets->isEditable()) return;
    const QString text = comboPresets->currentText();
    if (text.isEmpty()) return;
    const int current = comboPresets->currentIndex();
    int target = -1;
    if (current >= 0 && current < m_presets.size() && m_presets[current].name == text) target = current;
    for (int i = 0; target < 0 && i < m_presets.size(); ++i)
        if (m_presets[i].name == text) target = i;
    if (target < 0) target = m_presets.size();

    QString newName;
    if (target < m_fixedCount) {
        newName = uniquePresetName(m_presets, text);
    } else if (target == m_presets.size()) {
        newName = text;
    } else {
        const int answer = WarningDlg::askYesNo(nullptr, boxText("Overwrite this preset?"), boxText("Warning"));
        if (answer != QDialogButtonBox::Yes) {
            if (QLineEdit* edit = comboPresets->lineEdit()) edit->selectAll();
            comboPresets->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    if (!newName.isNull()) {
        m_presets.append(PresetParams(newName));
        comboPresets->addItem(newName);
        target = m_presets.size() - 1;
    }
    if (m_storeParams) m_storeParams(target);
    m_currentPreset = target;
    m_changedFlag = false;
    setComboBoxEditable(comboPresets, false);
    comboPresets->setCurrentIndex(target);
    showSelected(target);
    savePresets();
}

void PresetBoxUI::my_deletePreset_clicked() {
    const int i = comboPresets->currentIndex();
    if (i < m_fixedCount || i >= m_presets.size()) return;
    // Only an explicit Yes deletes: closing the question keeps the preset.
    if (WarningDlg::askYesNo(nullptr, boxText("Delete this preset?"), boxText("Warning")) != QDialogButtonBox::Yes)
        return;
    m_presets.removeAt(i);
    comboPresets->removeItem(i);
    int j = comboPresets->currentIndex();
    if (j < 0) {
        showChanged();
    } else {
        if (j == m_fixedCount - 1) {
            j = j - 1;
            comboPresets->setCurrentIndex(j);
        }
        my_comboPresets_changed(j);
    }
    m_currentPreset = j;
    m_changedFlag = false;
}

void PresetBoxUI::my_resetParam_clicked() { my_comboPresets_changed(m_currentPreset); }

void PresetBoxUI::my_btnDefaults_clicked() {
    if (m_changedFlag || m_currentPreset != 0) my_comboPresets_changed(0);
}

void PresetBoxUI::savePresets() {
    qWarning("sPr.0\n");
    auto* app = VeltrinApplication::instance();
    if (!app || m_settingsPath.isEmpty()) return;
    SettingsGroupRW view = app->settings(m_settingsPath + QStringLiteral("/Presets"));
    if (m_storeParams) m_storeParams(-1);
    if (comboPresets->isEditable() && !comboPresets->currentText().isEmpty())
        m_screenPreset.name = comboPresets->currentText();
    UserPresetList stored;
    stored.presets = m_presets.mid(m_fixedCount);
    stored.current = m_currentPreset;
    stored.changed = m_changedFlag;
    stored.screen = m_screenPreset;
    stored.write(view, QStringLiteral("User"));
    qWarning("sPr.2\n");
}

}  // namespace Veltrin
