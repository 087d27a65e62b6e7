/*
 * Fills a preferences dialog from the application's root settings and writes the choices back on
 * OK. The constructor shows the stored values, Reset changes just what the controls show, and this
 * code stores nothing before OK, so Cancel has nothing to undo. runOptionsDialog takes one
 * OptionsSnapshot before the dialog and another after an accepted one, and compares the two for
 * its theme and lock flags. Dialog and snapshot meet only in the stored keys, so a renamed key has
 * to change in the constructor, the OK slot and the snapshot alike.
 */
#include "product/window/parts/OptionsUI.h"

#include "ui_OptionsUI.h"

#include "filters/deblur/LumidorPresets.h"
#include "gui/VeltrinParam.h"
#include "gui/VeltrinSlider.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleServices.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using Veltrin::SettingsGroupRO;
using Veltrin::SettingsGroupRW;
using Veltrin::Filters::LumidorPreviewSize;

namespace {

const QString kPreviewGroup = QStringLiteral("MixmapLumidor");
constexpr int kPreviewDefault = 500;
constexpr double kPenAlphaDefault = 0.6;

SettingsGroupRW rootSettings() { return VeltrinApplication::instance()->settings(); }

int previewSizeSetting()
{
    return LumidorPreviewSize::load(SettingsGroupRO(rootSettings(), kPreviewGroup), kPreviewDefault);
}

// Selects the entry whose user data equals the given value; a value that no entry has leaves the
// current selection as it was.
void selectData(QComboBox* box, const QVariant& data)
{
    const int i = box->findData(data, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

OptionsUI::OptionsUI(QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton), ui(new Ui::OptionsUIClass)
{
    ui->setupUi(this);
    addTitleBarMargin(layout(), TitleBar);
    auto* app = VeltrinApplication::instance();
    const SettingsGroupRW settings = rootSettings();

    app->fillLanguageCombo(ui->langCombo);
    Veltrin::Style::fillThemeCombo(ui->styleCombo);
    Veltrin::Style::fillScaleCombo(ui->scaleCombo);
    initialStyle = ui->styleCombo->currentData().toString();
    initialScale = ui->scaleCombo->currentData().toDouble();

    (settings.value(QStringLiteral("InitZoom"), false).toBool() ? ui->btnZoom100 : ui->btnZoomFit)->setChecked(true);

    ui->previewSize->setText(QCoreApplication::translate("OptionsUIClass", "Preview window size (pixels)"));
    ui->previewSize->setRange(LumidorPreviewSize::kMin, LumidorPreviewSize::kMax);
    ui->previewSize->setSteps(LumidorPreviewSize::kStep);
    ui->previewSize->setValue(previewSizeSetting());

    // The opacity row stays hidden: OK writes the stored value back, limited
    // by the slider's range.
    ui->widgetOpacity->hide();
    ui->sliderOpacity->setRange(20, 100);
    ui->spinBoxOpacity->setRange(20, 100);
    const double alpha = settings.value(QStringLiteral("PenAlpha"), kPenAlphaDefault).toDouble();
    // Rounding keeps 0.29, which times 100 falls just below 29, from turning into 28. A non-finite
    // value becomes 60, since clamp would pass a NaN on and lround has no defined result for it.
    const int percent = std::isfinite(alpha) ? int(std::lround(std::clamp(alpha, 0.0, 1.0) * 100.0)) : 60;
    // The slider limits the value to 20..100, so a stored 0.05 shows as 20; the spin box then
    // copies the slider's result, not the percent.
    ui->sliderOpacity->setValue(percent);
    ui->spinBoxOpacity->setValue(ui->sliderOpacity->value());
    // The two-way link settles because setValue signals only a real change.
    connect(ui->sliderOpacity, &QSlider::valueChanged, ui->spinBoxOpacity, &QSpinBox::setValue);
    connect(ui->spinBoxOpacity, qOverload<int>(&QSpinBox::valueChanged), ui->sliderOpacity, &QSlider::setValue);

    ui->widgetRecent->hide();
    ui->chkLockTopPanel->setChecked(settings.value(QStringLiteral("Topbar/LockPanel"), true).toBool());

    ui->hintsCombo->setIconSize(QSize(0, 0));
    ui->hintsCombo->addItem(QCoreApplication::translate("OptionsUIClass", "Under Settings Panel"),
                            QStringLiteral("right"));
    ui->hintsCombo->addItem(QCoreApplication::translate("OptionsUIClass", "Under Image Window"),
                            QStringLiteral("left"));
    ui->hintsCombo->addItem(QCoreApplication::translate("OptionsUIClass", "Hide"), QStringLiteral("hide"));
    selectData(ui->hintsCombo, settings.value(QStringLiteral("showHints"), QStringLiteral("right")).toString());
}

// Defined here, where Ui::OptionsUIClass is complete, as the unique_ptr needs for its delete.
OptionsUI::~OptionsUI() = default;

void OptionsUI::on_btnOk_clicked()
{
    auto* app = VeltrinApplication::instance();
    app->switchLanguage(ui->langCombo->currentData().toString());
    SettingsGroupRW settings = rootSettings();
    const QString style = ui->styleCombo->currentData().toString();
    const double scale = ui->scaleCombo->currentData().toDouble();
    settings.setValue(QStringLiteral("Style"), style);
    settings.setValue(QStringLiteral("UIScale"), scale);
    // Compared with what the combos held once filled; exact doubles will do, because both scales
    // come from the items' own data. An unchanged pair skips rebuilding the style.
    if (style != initialStyle || scale != initialScale)
        Veltrin::Style::applyStyle(Veltrin::Style::createStyle(style), scale);

    settings.setValue(QStringLiteral("InitZoom"), ui->btnZoom100->isChecked());
    SettingsGroupRW preview(settings, kPreviewGroup);
    LumidorPreviewSize::save(preview, ui->previewSize->value());
    settings.setValue(QStringLiteral("PenAlpha"), ui->sliderOpacity->value() * 0.01);
    settings.setValue(QStringLiteral("Topbar/LockPanel"), ui->chkLockTopPanel->isChecked());
    settings.setValue(QStringLiteral("showHints"), ui->hintsCombo->currentData().toString());
    accept();
}

void OptionsUI::on_btnCancel_clicked() { reject(); }

// The interface language keeps its selection; the 60 is kPenAlphaDefault in percent.
void OptionsUI::on_btnReset_clicked()
{
    selectData(ui->styleCombo, Veltrin::Style::defaultStyleName());
    ui->scaleCombo->setCurrentIndex(0);
    ui->btnZoomFit->setChecked(true);
    ui->previewSize->setValue(kPreviewDefault);
    ui->sliderOpacity->setValue(60);
    ui->chkLockTopPanel->setChecked(true);
    selectData(ui->hintsCombo, QStringLiteral("right"));
}

OptionsSnapshot OptionsSnapshot::read()
{
    const SettingsGroupRW s = rootSettings();
    OptionsSnapshot o;
    o.lockPanel = s.value(QStringLiteral("Topbar/LockPanel"), true).toBool();
    o.style = s.value(QStringLiteral("Style"), QStringLiteral("Unknown")).toString();
    o.scale = s.value(QStringLiteral("UIScale"), 0.0).toDouble();
    o.previewSize = previewSizeSetting();
    o.penAlpha = s.value(QStringLiteral("PenAlpha"), kPenAlphaDefault).toDouble();
    const QString hints = s.value(QStringLiteral("showHints"), QStringLiteral("right")).toString();
    // A text other than right or left counts as hidden.
    o.hintsPosition = hints == QLatin1String("right") ? 0 : hints == QLatin1String("left") ? 1 : 2;
    return o;
}

std::optional<OptionsResult> runOptionsDialog(QWidget* parent)
{
    // Read before exec, because OK overwrites the keys while the dialog runs. An absent style
    // reads as Unknown and an absent scale as 0.0, so the first OK that stores them can report a
    // theme change though both combos were left alone.
    const OptionsSnapshot before = OptionsSnapshot::read();
    OptionsUI dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    OptionsResult r;
    r.after = OptionsSnapshot::read();
    r.themeChanged = r.after.style != before.style || r.after.scale != before.scale;
    r.lockChanged = r.after.lockPanel != before.lockPanel;
    return r;
}
