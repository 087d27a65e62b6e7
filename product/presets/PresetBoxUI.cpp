/*
 * Builds the preset panel and routes its buttons through the shared PresetBlock member to three
 * callbacks supplied by the owner. Init stores the callbacks, loads the list and shows the stored
 * state; Done saves and then lets go of them. A pick, a reset, a delete and the defaults button
 * all end in my_comboPresets_changed, which selects in block_ before the owner applies the record.
 * Parameters are never read here: storeParams_ and applyPreset_ take an index into presets(), or
 * -1 for the on-screen record.
 */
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

// The outer layout runs from top to bottom as presetBlock, line, boxDefaults; insertWidget relies
// on boxDefaults being a direct item of verticalLayout. Each widget gets its parent here, so Qt
// deletes it along with the box.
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
    // Comes last because it writes to widgets through the member pointers, which are null until
    // the code above has run.
    retranslateUi(box);
}

void PresetBoxUIClass::retranslateUi(QWidget*)
{
    // translate returns the source text when no translation is found, so the "... TEXT hint"
    // strings are lookup keys that would show up as they stand.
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

PresetBoxUI::PresetBoxUI(QWidget* parent) : QWidget(parent), block_(Filters::kLumidorPresetContext)
{
    // setupUi must come first: the separator styling, setControls and the connects all use the
    // pointers it fills.
    setupUi(this);
    Style::makeSeparatorLine(line, true);
    block_.setControls({comboPresets, savePreset, deletePreset, resetParam});
    // activated fires for a user's choice, not when code changes the combo's index, so refilling
    // the combo does not apply a preset through this connection.
    connect(comboPresets, QOverload<int>::of(&QComboBox::activated), this, &PresetBoxUI::my_comboPresets_changed);
    connect(savePreset, &QPushButton::clicked, this, &PresetBoxUI::my_savePreset_clicked);
    connect(deletePreset, &QPushButton::clicked, this, &PresetBoxUI::my_deletePreset_clicked);
    connect(resetParam, &QPushButton::clicked, this, &PresetBoxUI::my_resetParam_clicked);
    connect(btnDefaults, &QPushButton::clicked, this, &PresetBoxUI::my_btnDefaults_clicked);
}

PresetBoxUI::~PresetBoxUI() = default;

// Two steps, because retranslateUi covers the fixed captions while the preset names are held by
// block_.
void PresetBoxUI::Retranslate()
{
    retranslateUi(this);
    block_.retranslateNames();
}

// Puts the widget directly above boxDefaults, so several calls keep their order: the first lands
// at index 2, after presetBlock and line, and moves boxDefaults to 3, where the next one goes.
void PresetBoxUI::insertWidget(QWidget* widget)
{
    verticalLayout->insertWidget(verticalLayout->indexOf(boxDefaults), widget, 0);
}

// The callbacks have to be stored before loadPresets, which calls fillBuiltins_, and before
// showStored, whose two functions lead to applyPreset_. The first applies the on-screen record
// (-1); the second selects a preset by the same path as a pick in the combo.
void PresetBoxUI::Init(const QString& path, FillBuiltins fill, StoreParams store, ApplyPreset apply)
{
    qWarning("PresetBoxUI::Init('%s') exec\n", path.toLatin1().constData());
    settingsPath_ = path;
    fillBuiltins_ = std::move(fill);
    storeParams_ = std::move(store);
    applyPreset_ = std::move(apply);
    loadPresets();
    block_.showStored(
        [this] {
            if (applyPreset_)
                applyPreset_(-1);
        },
        [this](int i) { my_comboPresets_changed(i); });
}

void PresetBoxUI::Done()
{
    // Saving has to precede the clearing: savePresets does nothing with an empty path, and it
    // needs storeParams_ to fetch the on-screen values.
    savePresets();
    settingsPath_.clear();
    fillBuiltins_ = nullptr;
    storeParams_ = nullptr;
    applyPreset_ = nullptr;
}

void PresetBoxUI::loadPresets()
{
    // The built-ins land in the block's list, where the fill callback appends them.
    block_.presets.clear();
    if (fillBuiltins_)
        fillBuiltins_();
    // With three built-ins they take indexes 0 to 2 and the separator takes 3. Without a fill
    // callback the separator is the sole entry.
    QList<PresetParams> fixed = block_.presets;
    fixed.append(PresetParams(QString())); // the separator
    auto* app = VeltrinApplication::instance();
    if (app) {
        block_.load(fixed, app->settings(settingsPath_ + QStringLiteral("/Presets")), QStringLiteral("User"));
    } else {
        // Without an application object there are no settings to read, so the list is just the
        // fixed part with its first entry selected.
        block_.presets = fixed;
        block_.fixedCount = fixed.size();
        block_.current = 0;
    }
}

void PresetBoxUI::fillCombo() { block_.fillCombo(); }

// The owner's callback runs only if block_ accepts the index, so it may rely on the selection
// having been made already.
void PresetBoxUI::my_comboPresets_changed(int index)
{
    if (block_.select(index) && applyPreset_)
        applyPreset_(index);
}

void PresetBoxUI::markChanged() { block_.markChanged(); }

// The range check guards the lookup in presets below. An empty matchesSelected counts as no match,
// so the box is then marked changed.
void PresetBoxUI::markChangedUnless(const std::function<bool(const PresetParams&)>& matchesSelected)
{
    const int i = block_.current;
    if (block_.changed || i < 0 || i >= block_.presets.size())
        return;
    if (matchesSelected && matchesSelected(block_.presets[i]))
        return;
    markChanged();
}

void PresetBoxUI::my_savePreset_clicked()
{
    const int saved = block_.saveTyped(nullptr);
    // A negative index means there is no preset to store into, so neither the callback nor the
    // settings are touched.
    if (saved < 0)
        return;
    // The owner copies its parameters into the entry before the list is written; in the reverse
    // order the settings would get the entry without them.
    if (storeParams_)
        storeParams_(saved);
    savePresets();
}

void PresetBoxUI::my_deletePreset_clicked()
{
    // removeSelected returns the index to show next, or a negative value when there is nothing to
    // select; that entry is then applied like a user's pick.
    const int next = block_.removeSelected();
    if (next >= 0)
        my_comboPresets_changed(next);
}

// Selecting the current index again makes the owner reapply that preset over the values on screen.
void PresetBoxUI::my_resetParam_clicked() { my_comboPresets_changed(block_.current); }

void PresetBoxUI::my_btnDefaults_clicked()
{
    // Index 0 is the first entry of the fixed list. If it is already selected and unchanged,
    // nothing is reapplied.
    if (block_.changed || block_.current != 0)
        my_comboPresets_changed(0);
}

// Does nothing before Init and after Done, when the path is empty.
void PresetBoxUI::savePresets()
{
    auto* app = VeltrinApplication::instance();
    if (!app || settingsPath_.isEmpty())
        return;
    SettingsGroupRW view = app->settings(settingsPath_ + QStringLiteral("/Presets"));
    // The callback has the owner bring the on-screen record up to date, using -1 as the index. Its
    // own argument is ignored, since the owner reaches that record through screenPreset().
    block_.save(view, QStringLiteral("User"), [this](PresetParams&) {
        if (storeParams_)
            storeParams_(-1);
    });
}

} // namespace Veltrin
