/*
 * Keeps the widgets of the gradient stop panel and its public stop fields in step. updateControls
 * carries the fields into the widgets with signals blocked; the slots carry user changes back into
 * the fields and then emit ParamsChanged, except OnColorSelected, which updates without reporting.
 * The colour sliders double as the colour's source for OnParamsChanged, so a colour set elsewhere
 * has to reach them too. Showing the panel rebuilds the slider rows, fits the popup's height and
 * loads the recent colours, which hiding saves.
 */
#include "gui/GradientContextUI.h"

#include "gui/ColorPalette.h"
#include "gui/ColorSpaceSliders.h"
#include "gui/ColorWidget.h"
#include "gui/RecentColors.h"
#include "gui/VeltrinSpinBox.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleServices.h"
#include "style/WidgetScaling.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

// Stops hold plain working RGB values.
ColorExchange normalised(const ColorExchange& c) { return ColorExchange::FromQColor(c.ToQColor({})); }

// Puts back the earlier blocking state rather than plain false, so an object that was already
// blocked stays blocked.
void blockedSet(QObject* o, const std::function<void()>& f)
{
    const bool was = o->blockSignals(true);
    f();
    o->blockSignals(was);
}

} // namespace

GradientContextUI::GradientContextUI(QWidget* parent)
    : QWidget(parent), m_colorCheck(new QCheckBox(this)), m_opacityCheck(new QCheckBox(this)),
      m_opacityBox(new VeltrinSpinBox(this)), m_positionLabel(new QLabel(this)),
      m_positionBox(new VeltrinSpinBox(this)), m_palette(new ColorPalette(this)), m_swatch(new ColorWidget(this)),
      m_recent(new RecentColors(this)), m_sliders(nullptr)
{
    DataStorage::RegisterColorExchangeMetaType();
    setMinimumWidth(180);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(2);

    m_palette->setMinimumSize(185, 53);
    m_palette->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(m_palette);
    connect(m_palette, &ColorPalette::colorSelected, this, &GradientContextUI::OnColorSelected);
    connect(m_palette, &ColorPalette::colorFinished, this, &GradientContextUI::OnColorFinished);

    auto* middle = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(2); // the popup's height is fixed: keep the rows close
    QMargins gm = grid->contentsMargins();
    gm.setRight(gm.right() + 2);
    grid->setContentsMargins(gm);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_colorCheck);
    m_recent->createCells(5);
    m_recent->setMinimumSize(15, 15);
    m_recent->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    colorRow->addWidget(m_recent);
    grid->addLayout(colorRow, 0, 0, 1, 2);
    grid->addWidget(m_opacityCheck, 1, 0);
    m_opacityBox->setRange(0, 100);
    m_opacityBox->setSingleStep(1);
    m_opacityBox->setMinimumWidth(50);
    m_opacityBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    grid->addWidget(m_opacityBox, 1, 1);
    grid->addWidget(m_positionLabel, 2, 0);
    // Keeps a movable stop off the two ends; updateControls widens the range for a locked end
    // stop.
    m_positionBox->setRange(1, 99);
    m_positionBox->setSingleStep(1);
    m_positionBox->setMinimumWidth(50);
    m_positionBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    grid->addWidget(m_positionBox, 2, 1);
    middle->addLayout(grid);
    auto* swatchColumn = new QVBoxLayout;
    swatchColumn->setAlignment(Qt::AlignTop);
    m_swatch->setMinimumSize(57, 57);
    m_swatch->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_swatch->clickMode = 0;
    swatchColumn->addWidget(m_swatch);
    middle->addLayout(swatchColumn);
    layout->addLayout(middle);

    auto* bottom = new QVBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    m_sliders = new ColorSpaceSliders(this);
    m_sliders->layout()->setContentsMargins(0, 0, 0, 0);
    // The rows keep their height; the colour field takes what is left.
    m_sliders->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bottom->addWidget(m_sliders);
    layout->addLayout(bottom);

    // Connected after the ranges are set and m_sliders exists, because OnParamsChanged reads every
    // control, the sliders included.
    connect(m_recent, &RecentColors::ColorSelected, this, &GradientContextUI::OnColorFinished);
    connect(m_swatch, &ColorWidget::colorSelected, this, &GradientContextUI::OnColorFinished);
    connect(m_sliders, &ColorSpaceSliders::colorChanged, this, &GradientContextUI::OnColorChanged);
    connect(m_colorCheck, &QCheckBox::toggled, this, &GradientContextUI::OnParamsChanged);
    connect(m_opacityCheck, &QCheckBox::toggled, this, &GradientContextUI::OnParamsChanged);
    connect(m_opacityBox, &VeltrinSpinBox::valueChanged, this, &GradientContextUI::OnParamsChanged);
    connect(m_positionBox, &VeltrinSpinBox::valueChanged, this, &GradientContextUI::OnParamsChanged);
    if (VeltrinApplication* app = VeltrinApplication::instance())
        connect(app, &VeltrinApplication::languageChanged, this, &GradientContextUI::Retranslate);
    Retranslate();
}

void GradientContextUI::Retranslate()
{
    m_colorCheck->setText(QCoreApplication::translate("GradientEditor", "Color"));
    m_opacityCheck->setText(QCoreApplication::translate("GradientEditor", "Opacity"));
    m_positionLabel->setText(QCoreApplication::translate("GradientEditor", "Position"));
    // Lays the row out at once for the new text widths instead of waiting for the next layout
    // pass.
    if (layout())
        layout()->activate();
}

// Three rows at scale 1.5 give 342; four or more share one height, as do two or fewer. showEvent
// treats the result as a lower bound.
int GradientContextUI::popupHeight(int rows)
{
    const int h = rows >= 4 ? 265 : rows == 3 ? 228 : 158;
    return qRound(Style::styleScale() * h);
}

void GradientContextUI::updateControls()
{
    // Must come before setValue below, or an end stop at 0 or 100 would be clamped to 1 or 99.
    if (positionLocked)
        m_positionBox->setRange(0, 100);
    // Blocked because a single toggle would run OnParamsChanged, which would overwrite the fields
    // not yet loaded with the widgets' old values.
    blockedSet(m_colorCheck, [&] { m_colorCheck->setChecked(colorEnabled); });
    blockedSet(m_opacityCheck, [&] { m_opacityCheck->setChecked(opacityEnabled); });
    blockedSet(m_swatch, [&] { m_swatch->setColor(stopColor); });
    blockedSet(m_opacityBox, [&] { m_opacityBox->setValue(opacity); });
    blockedSet(m_positionBox, [&] { m_positionBox->setValue(qRound(position * 100.0f)); });
    blockedSet(m_sliders, [&] { m_sliders->setColor(stopColor); });
    for (QWidget* w : {static_cast<QWidget*>(m_colorCheck), static_cast<QWidget*>(m_opacityCheck),
                       static_cast<QWidget*>(m_positionBox), static_cast<QWidget*>(m_positionLabel),
                       static_cast<QWidget*>(m_sliders)})
        w->setEnabled(!positionLocked);
    // Has to follow the loop: the loop looks at the lock alone and would leave the sliders enabled
    // on a stop that defines no colour.
    applyEnabledStates();
}

void GradientContextUI::applyEnabledStates()
{
    m_swatch->setEnabled(colorEnabled);
    m_palette->setEnabled(colorEnabled);
    // The swatch and palette stay usable on a locked stop that defines a colour; the sliders do
    // not.
    m_sliders->setEnabled(colorEnabled && !positionLocked);
    m_opacityBox->setEnabled(opacityEnabled);
}

void GradientContextUI::OnColorSelected(ColorExchange c)
{
    // Takes the colour without emitting ParamsChanged or adding to the recent colours;
    // OnColorFinished does both.
    stopColor = normalised(c);
    m_swatch->setColor(c);
    m_sliders->setColor(stopColor);
}

void GradientContextUI::OnColorFinished(ColorExchange c)
{
    // The field holds the normalised RGB colour, while the widgets get the colour as it arrived.
    stopColor = normalised(c);
    m_swatch->setColor(c);
    m_recent->PushColor(c);
    m_sliders->setColor(c);
    emit ParamsChanged();
}

void GradientContextUI::OnColorChanged(ColorExchange c)
{
    // The colour comes from the sliders themselves, so unlike the other colour slots this one does
    // not set them again.
    stopColor = normalised(c);
    m_swatch->setColor(c);
    m_recent->PushColor(c);
    emit ParamsChanged();
}

void GradientContextUI::OnParamsChanged()
{
    colorEnabled = m_colorCheck->isChecked();
    opacityEnabled = m_opacityCheck->isChecked();
    // Runs for a checkbox or spin box change too, so the sliders must already show the stop's
    // colour or it would be replaced here.
    stopColor = normalised(m_sliders->sliderColor());
    opacity = m_opacityBox->value();
    // A locked stop keeps its exact position; otherwise the box's whole percent is taken, 25
    // giving 0.25.
    if (!positionLocked)
        position = m_positionBox->value() * 0.01f;
    applyEnabledStates();
    emit ParamsChanged();
}

void GradientContextUI::showEvent(QShowEvent* event)
{
    if (QWidget* popup = parentWidget()) {
        // The rows come first: setColor fills them, and rowCount below picks the height.
        m_sliders->SetSlidersAccordingColorSpace();
        m_sliders->setColor(stopColor);
        // Never below what the panel needs, whatever the theme's spin boxes take.
        for (QWidget* w : {static_cast<QWidget*>(m_sliders), static_cast<QWidget*>(this), popup}) {
            // Goes from the inside out, so the popup's size hint is worked out from fresh inner
            // ones.
            w->updateGeometry(); // the rows just changed: drop the cached size hints
            if (w->layout())
                w->layout()->invalidate();
        }
        const int needed = popup->minimumSizeHint().height();
        // With three rows at scale 1 the popup gets 228, or 240 if its content needs 240.
        popup->setFixedHeight(std::max(popupHeight(m_sliders->rowCount()), needed));
    }
    if (VeltrinApplication* app = VeltrinApplication::instance())
        m_recent->load(app->settings(QString()));
    // hideEvent makes the matching calls with -1; keep the two pairs together.
    Style::setFakeDisabled(m_colorCheck, 1, true);
    Style::setFakeDisabled(m_opacityCheck, 1, true);
    QWidget::showEvent(event);
}

void GradientContextUI::hideEvent(QHideEvent* event)
{
    // Saved to the same settings that showEvent loads from, so colours pushed while the panel was
    // open are there at the next showing.
    if (VeltrinApplication* app = VeltrinApplication::instance())
        m_recent->save(app->settings(QString()));
    Style::setFakeDisabled(m_colorCheck, -1, true);
    Style::setFakeDisabled(m_opacityCheck, -1, true);
    QWidget::hideEvent(event);
}

} // namespace Veltrin::GUI
