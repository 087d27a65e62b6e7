#include "product/presets/PresetBoxUI.h"

#include "filters/deblur/LumidorPresets.h"
#include "gui/VeltrinComboBox.h"
#include "kernel/VeltrinApplication.h"
#include "style/WidgetScaling.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

void PresetBoxUIClass::setupUi(QWidget* box)
{
    if (box->objectName().isEmpty())
        box->setObjectName(QStringLiteral("PresetBoxUIClass"));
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

void PresetBoxUIClass::retranslateUi(QWidget*)
{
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

} // namespace Ui

namespace Veltrin {

PresetBoxUI::PresetBoxUI(QWidget* parent) : QWidget(parent), m_block(Filters::kLumidorPresetContext)
{
    setupUi(this);
    Style::makeSeparatorLine(line, true);
    m_block.setControls({comboPresets, savePreset, deletePreset, resetParam});
    connect(comboPresets, QOverload<int>::of(&QComboBox::activated), this, &PresetBoxUI::my_comboPresets_changed);
    connect(savePreset, &QPushButton::clicked, this, &PresetBoxUI::my_savePreset_clicked);
    connect(deletePreset, &QPushButton::clicked, this, &PresetBoxUI::my_deletePreset_clicked);
    connect(resetParam, &QPushButton::clicked, this, &PresetBoxUI::my_resetParam_clicked);
    connect(btnDefaults, &QPushButton::clicked, this, &PresetBoxUI::my_btnDefaults_clicked);
}

PresetBoxUI::~PresetBoxUI() = default;

void PresetBoxUI::Retranslate()
{
    retranslateUi(this);
    m_block.retranslateNames();
}

void PresetBoxUI::insertWidget(QWidget* widget)
{
    verticalLayout->insertWidget(verticalLayout->indexOf(boxDefaults), widget, 0);
}

void PresetBoxUI::Init(const QString& path, FillBuiltins fill, StoreParams store, ApplyPreset apply)
{
    qWarning("PresetBoxUI::Init('%s') exec\n", path.toLatin1().constData());
    m_settingsPath = path;
    m_fillBuiltins = std::move(fill);
    m_storeParams = std::move(store);
    m_applyPreset = std::move(apply);
    loadPresets();
    m_block.showStored(
        [this] {
            if (m_applyPreset)
                m_applyPreset(-1);
        },
        [this](int i) { my_comboPresets_changed(i); });
}

void PresetBoxUI::Done()
{
    savePresets();
    m_settingsPath.clear();
    m_fillBuiltins = nullptr;
    m_storeParams = nullptr;
    m_applyPreset = nullptr;
}

void PresetBoxUI::loadPresets()
{
    // The built-ins land in the block's list, where the fill callback appends them.
    m_block.presets.clear();
    if (m_fillBuiltins)
        m_fillBuiltins();
    QList<PresetParams> fixed = m_block.presets;
    fixed.append(PresetParams(QString())); // the separator
    auto* app = VeltrinApplication::instance();
    if (app) {
        m_block.load(fixed, app->settings(m_settingsPath + QStringLiteral("/Presets")), QStringLiteral("User"));
    } else {
        m_block.presets = fixed;
        m_block.fixedCount = fixed.size();
        m_block.current = 0;
    }
}

void PresetBoxUI::fillCombo() { m_block.fillCombo(); }

void PresetBoxUI::my_comboPresets_changed(int index)
{
    if (m_block.select(index) && m_applyPreset)
        m_applyPreset(index);
}

void PresetBoxUI::markChanged() { m_block.markChanged(); }

void PresetBoxUI::markChangedUnless(const std::function<bool(const PresetParams&)>& matchesSelected)
{
    const int i = m_block.current;
    if (m_block.changed || i < 0 || i >= m_block.presets.size())
        return;
    if (matchesSelected && matchesSelected(m_block.presets[i]))
        return;
    markChanged();
}

void PresetBoxUI::my_savePreset_clicked()
{
    const int saved = m_block.saveTyped(nullptr);
    if (saved < 0)
        return;
    if (m_storeParams)
        m_storeParams(saved);
    savePresets();
}

void PresetBoxUI::my_deletePreset_clicked()
{
    const int next = m_block.removeSelected();
    if (next >= 0)
        my_comboPresets_changed(next);
}

void PresetBoxUI::my_resetParam_clicked() { my_comboPresets_changed(m_block.current); }

void PresetBoxUI::my_btnDefaults_clicked()
{
    if (m_block.changed || m_block.current != 0)
        my_comboPresets_changed(0);
}

void PresetBoxUI::savePresets()
{
    auto* app = VeltrinApplication::instance();
    if (!app || m_settingsPath.isEmpty())
        return;
    SettingsGroupRW view = app->settings(m_settingsPath + QStringLiteral("/Presets"));
    m_block.save(view, QStringLiteral("User"), [this](PresetParams&) {
        if (m_storeParams)
            m_storeParams(-1);
    });
}

} // namespace Veltrin
