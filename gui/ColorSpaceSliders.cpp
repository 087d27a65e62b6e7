/*
 * Shows one colour as up to four reusable rows and turns row movements back into a colour.
 * Choosing a kind picks labels, gradients and ranges and converts the held colour; an incoming
 * colour takes the same conversion to whole row values, and a moved row sends the row values back
 * the other way. m_colorSpace steers both directions, so it has to be set before a colour is
 * shown. Row signals are blocked while code fills the rows, which keeps a display update from
 * counting as an edit.
 */
#include "gui/ColorSpaceSliders.h"

#include "gui/ColorSet.h"
#include "gui/PressSlider.h"
#include "gui/SliderAndSpinBox.h"
#include "kernel/SignalBlocker.h"
#include "kernel/VeltrinApplication.h"

#include <QCoreApplication>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;

namespace {

// Indexed by kind, so setColorSpace brings the kind into 0 to 5 first. Kinds 1 to 4 have as many
// bits set as rows: 28 = 4 + 8 + 16 for three, 480 = 32 + 64 + 128 + 256 for four.
constexpr int kChannelSets[6] = {0, 2, 28, 480, 3584, 4096};

int roundAway(double v) { return int(v + (v < 0 ? -0.5 : 0.5)); }

struct RowSpec {
    const char* label;
    QColor from, to;
    int low, high;
};

// The rows of a kind in channel order, and the first row they take.
std::vector<RowSpec> rowsOf(int kind)
{
    switch (kind) {
    case 0:
    case 1: return {{"L", Qt::black, Qt::white, 0, 100}};
    case 2:
        return {{"R", Qt::black, Qt::red, 0, 255},
                {"G", Qt::black, Qt::green, 0, 255},
                {"B", Qt::black, Qt::blue, 0, 255}};
    case 3:
        return {{"C", Qt::white, Qt::cyan, 0, 100},
                {"M", Qt::white, Qt::magenta, 0, 100},
                {"Y", Qt::white, Qt::yellow, 0, 100},
                {"K", Qt::white, Qt::black, 0, 100}};
    case 4:
        return {{"L", Qt::black, Qt::white, 0, 100},
                {"a", Qt::green, Qt::magenta, -128, 127},
                {"b", Qt::blue, Qt::yellow, -128, 127}};
    default: return {};
    }
}

// Grey sits in the second row widget and leaves the first hidden. Filling and reading the rows
// both add this offset, so channel i is row first + i.
int firstRowOf(int kind) { return kind <= 1 ? 1 : 0; }

// The row value of channel i of a kind for a channel value v (0..1).
int shownValue(int kind, int i, float v)
{
    // Lab a and b are stored as 0..1 but shown from -128 to 127: 0.5 gives roundAway(127.5) - 128
    // = 0, and 1.0 gives 127.
    switch (kind) {
    case 2: return roundAway(v * 255.0);
    case 4: return i == 0 ? roundAway(v * 100.0) : roundAway(v * 255.0) - 128;
    default: return roundAway(v * 100.0);
    }
}

// Inverse of shownValue for whole row values: a = 0 gives 128 / 255, about 0.502, which shownValue
// turns back into 0. Change the two together.
float channelValue(int kind, int i, int value)
{
    switch (kind) {
    case 2: return value / 255.0f;
    case 4: return i == 0 ? value / 100.0f : (value + 128) / 255.0f;
    default: return value / 100.0f;
    }
}

} // namespace

ColorSpaceSliders::ColorSpaceSliders(QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    DataStorage::RegisterColorExchangeMetaType();
    m_layout->setSpacing(0);
    for (auto& row : m_rows) {
        row = new SliderAndSpinBox(this);
        row->hide();
        m_layout->addWidget(row);
        connect(row, &SliderAndSpinBox::valueChanged, this, &ColorSpaceSliders::onSliderAndSpinBoxChanged);
    }
    // Copied within this statement, because the temporary holder returned by shared() may be the
    // only thing keeping the set alive.
    ColorExchange start = ColorSet::shared()->foreground();
    int kind = start.kind;
    // A foreground without a kind is shown as grey when its channel is set, otherwise as RGB
    // white.
    if (kind == 0) {
        if (start.channel != 0) {
            kind = 1;
        } else {
            start = ColorExchange::FromQColor(Qt::white);
            kind = 2;
        }
    }
    // The kind comes first: m_colorSpace starts at 0, and onColorChanged returns at once for 0.
    setColorSpace(kind);
    onColorChanged(start);
    if (VeltrinApplication* app = VeltrinApplication::instance())
        connect(app, &VeltrinApplication::languageChanged, this, &ColorSpaceSliders::Retranslate);
    Retranslate();
}

void ColorSpaceSliders::Retranslate()
{
    const QString tip = QCoreApplication::translate("ColorComponentClass", "ColorComponent_Sliders_HINT");
    for (SliderAndSpinBox* row : m_rows)
        row->setStatusTip(tip);
}

int ColorSpaceSliders::configuredColorSpace()
{
    int kind = 2;
    if (VeltrinApplication* app = VeltrinApplication::instance()) {
        bool ok = false;
        kind = app->settings(QString()).value(QStringLiteral("colorSpaceForPopup"), 2).toInt(&ok);
        if (!ok)
            kind = 2;
    }
    // Only kinds with rows and a popup height are shown.
    return kind >= 0 && kind <= 4 ? kind : 2;
}

void ColorSpaceSliders::SetSlidersAccordingColorSpace()
{
    const int kind = configuredColorSpace();
    // With NoContextMenu Qt leaves the request to the parent widget; CustomContextMenu makes this
    // widget emit customContextMenuRequested.
    setContextMenuPolicy(kind == 1 ? Qt::NoContextMenu : Qt::CustomContextMenu);
    setColorSpace(kind);
}

void ColorSpaceSliders::setColorSpace(int kind)
{
    if (kind < 0 || kind > 5)
        kind = 2;
    m_colorSpace = kind;
    m_channelSet = kChannelSets[kind];
    for (QSpacerItem*& spacer : m_spacers) {
        if (!spacer)
            continue;
        // removeItem gives the spacer back to the caller, hence the delete; the null lets the next
        // rebuild skip the slot.
        m_layout->removeItem(spacer);
        delete spacer;
        spacer = nullptr;
    }
    // New ranges and values would otherwise reach onSliderAndSpinBoxChanged while some rows still
    // belong to the old kind, and that mixture would be stored as the colour.
    const SignalBlocker blocker({m_rows[0], m_rows[1], m_rows[2], m_rows[3]});
    for (SliderAndSpinBox* row : m_rows)
        row->hide();

    const std::vector<RowSpec> specs = rowsOf(kind);
    const int channels = int(specs.size());
    m_rowCount = kind == 5 ? 0 : std::max(channels, 1);
    // The row index is looked up for each spacer because earlier ones push the rows down: the four
    // insertions land at 0, 2, 4 and 6.
    if (channels >= 3) {
        auto addSpacer = [&](int slot, int at) {
            m_spacers[std::size_t(slot)] = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding);
            m_layout->insertItem(at, m_spacers[std::size_t(slot)]);
        };
        // spacer, row 1, spacer, row 2, spacer, row 3, spacer, row 4[, spacer]
        for (int i = 0; i < 4; ++i)
            addSpacer(i, m_layout->indexOf(m_rows[std::size_t(i)]));
        // With three channels the spacer before the hidden fourth row already closes the column;
        // four visible rows need one more below.
        if (channels == 4)
            addSpacer(4, m_layout->count());
    }

    // The converted colour replaces the held one, so switching back later starts from the
    // conversion, not from the earlier value.
    ColorExchange shown = inShownKind(m_sliderColor);
    m_sliderColor = shown;
    const int first = firstRowOf(kind);
    for (int i = 0; i < channels; ++i) {
        SliderAndSpinBox* row = m_rows[std::size_t(first + i)];
        const RowSpec& s = specs[std::size_t(i)];
        row->setText(QLatin1String(s.label));
        row->setGradient(s.from, s.to);
        row->setRange(s.low, s.high);
        row->slider()->setRange(0, s.high - s.low); // one position per value
        row->setValue(shownValue(kind, i, shown.values[i]));
        row->show();
    }
}

ColorExchange ColorSpaceSliders::inShownKind(const ColorExchange& color) const
{
    if (color.kind == m_colorSpace || m_colorSpace == 0 || m_colorSpace == 5)
        return color;
    const DataStorage::PixelFormat format(DataStorage::ChannelSet(m_channelSet), DataStorage::kTypeFloat);
    ColorExchange target = ColorExchange::FromPixel(format, {}, nullptr);
    color.ConvertTo(target);
    if (color.kind != 0) {
        // The alpha travels with the colour.
        const int from = color.GetPixelFormat().indexOf(DataStorage::kChAlpha);
        // A negative index means that the format has no alpha; the target then stays as converted.
        const int to = target.GetPixelFormat().indexOf(DataStorage::kChAlpha);
        if (from >= 0 && to >= 0)
            target.values[to] = color.values[from];
    }
    return target;
}

void ColorSpaceSliders::setColor(ColorExchange color)
{
    m_sliderColor = color;
    onColorChanged(color);
}

// Display only: m_sliderColor is left alone, which is why setColor stores the colour before
// calling this.
void ColorSpaceSliders::onColorChanged(ColorExchange color)
{
    if (m_colorSpace == 0 || m_colorSpace == 5)
        return;
    const ColorExchange shown = inShownKind(color);
    const int first = firstRowOf(m_colorSpace);
    for (int i = 0; i < int(rowsOf(m_colorSpace).size()); ++i) {
        SliderAndSpinBox* row = m_rows[std::size_t(first + i)];
        // Without blocking, a shown value would be read back rounded: R 0.5 shows as 128 and would
        // return as about 0.502. The earlier blocking state is restored, so a caller's own block
        // survives.
        const bool was = row->blockSignals(true);
        row->setValue(shownValue(m_colorSpace, i, shown.values[i]));
        row->blockSignals(was);
    }
}

void ColorSpaceSliders::onSliderAndSpinBoxChanged(int)
{
    if (m_colorSpace == 0 || m_colorSpace == 5)
        return;
    // Starts from the held colour to keep what the rows do not carry, such as alpha. The rows then
    // overwrite each shown channel, so moving one also rounds the others to their row values.
    ColorExchange next = inShownKind(m_sliderColor);
    const int first = firstRowOf(m_colorSpace);
    for (int i = 0; i < int(rowsOf(m_colorSpace).size()); ++i)
        next.values[i] = channelValue(m_colorSpace, i, m_rows[std::size_t(first + i)]->value());
    m_sliderColor = next;
    // Repeated reports of an equal colour stay silent. m_lastEmitted is updated before the signal,
    // so a slot that leads back here compares against the new colour.
    if (!next.IsEqual(m_lastEmitted, false)) {
        m_lastEmitted = next;
        emit colorChanged(next);
    }
}

} // namespace Veltrin::GUI
