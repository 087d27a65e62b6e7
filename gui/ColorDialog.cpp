/*
 * Lets the user set a colour with sliders, a hex field, a colour field and strip, stored samples,
 * or a pick from the screen or a ColorPickSource. m_currentColor is the state they share: an edit
 * writes it and refreshes the other controls with their signals blocked, so a refresh does not
 * return as an edit. openColorDialog runs modally without a source and non-modally with one. In
 * the latter case a filter on the application holds back input outside the dialog and turns
 * presses into picks, while showEvent and hideEvent begin and end the source's picking.
 */
#include "gui/ColorDialog.h"

#include "datastorage/QImageConversion.h"
#include "gui/ColorPickSource.h"
#include "gui/ColorPickers.h"
#include "gui/ColorSamples.h"
#include "gui/ColorSet.h"
#include "gui/ColorWidget.h"
#include "gui/PopupDialog.h"
#include "gui/PressSlider.h"
#include "gui/SliderAndSpinBox.h"
#include "kernel/ProductIdentity.h"
#include "kernel/VeltrinApplication.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace Veltrin::GUI {

using DataStorage::ColorExchange;
using DataStorage::PixelFormat;

namespace {

// Set when a non-modal dialog opens and cleared by done; openColorDialog ignores further requests
// in between.
bool g_nonModalDialogOpen = false;

QString text(const char* source) { return QCoreApplication::translate("ColorDialog", source); }

ColorExchange fromQColor(const QColor& c) { return ColorExchange::FromQColor(c); }

// Halves away from zero.
int roundAway(double v) { return int(v + (v < 0 ? -0.5 : 0.5)); }

// HSL has no channel set here and would fall to RGB; channelsForMode deals with it before asking.
DataStorage::ChannelSet channelSetOfMode(int mode)
{
    switch (mode) {
    case ColorDialog::ModeLAB: return DataStorage::kSetLab;
    case ColorDialog::ModeGRAY: return DataStorage::kSetGray;
    case ColorDialog::ModeCMYK: return DataStorage::kSetCMYK;
    default: return DataStorage::kSetRGB;
    }
}

// Runs f with the dialog's settings group when the product's application exists.
template <class F>
void withSettings(F&& f)
{
    // Without the application object f is not called: the samples keep the white that buildForm
    // gave them, and nothing is stored at the end.
    if (VeltrinApplication* app = VeltrinApplication::instance()) {
        SettingsGroupRW group = app->settings(QStringLiteral("ColorDialog"));
        f(group);
    }
}

QString customKey(int i) { return QStringLiteral("CustomColors/") + QString::number(i); }

// The row values of a mode's channels (HSL: QColor's h, s, l). Switching
// into RGB truncates, refreshing rounds.
std::array<int, 4> rowValues(int mode, const std::array<float, 4>& v, bool roundRgb)
{
    // Worked values: an RGB channel of 0.5 is 127.5, which gives 127 truncated and 128 rounded. In
    // Lab, 0.5 gives 50 for the first channel and 128 - 128 = 0 for the other two, the neutral
    // middle of -128 to 127. An HSL saturation of 128 gives 12800 / 255 = 50 percent.
    std::array<int, 4> values{};
    switch (mode) {
    case ColorDialog::ModeLAB:
        return {roundAway(v[0] * 100.0), roundAway(v[1] * 255.0) - 128, roundAway(v[2] * 255.0) - 128, 0};
    case ColorDialog::ModeHSL: return {int(v[0]), int(v[1]) * 100 / 255, int(v[2]) * 100 / 255, 0};
    // Gray uses the third row, the one that setColorMode leaves visible and onColorValueChanged
    // reads.
    case ColorDialog::ModeGRAY: return {0, 0, int(v[0] * 100.0f), 0};
    case ColorDialog::ModeCMYK:
        for (int i = 0; i < 4; ++i)
            values[std::size_t(i)] = int(v[std::size_t(i)] * 100.0f);
        return values;
    default:
        for (int i = 0; i < 3; ++i)
            values[std::size_t(i)] =
                roundRgb ? roundAway(v[std::size_t(i)] * 255.0) : int(v[std::size_t(i)] * 255.0f);
        return values;
    }
}

QWidget* popupAncestor(const QWidget* w)
{
    // The search starts at the parent, so w itself is not returned. The class is matched by its
    // name in Qt's meta-object.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (p->inherits("Veltrin::GUI::PopupDialog"))
            return p;
    return nullptr;
}

bool underNavigator(const QObject* o)
{
    // The object itself counts as well. What lies below an object named Navigator stays usable
    // while the dialog holds back other input.
    for (; o; o = o->parent())
        if (o->objectName() == QLatin1String("Navigator"))
            return true;
    return false;
}

QFont noAntialiasFont(const QWidget* w)
{
    QFont f = w->font();
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

} // namespace

ColorDialog::ColorDialog(ColorPickSource* source, QWidget* parent)
    : FileOptionsDialog(parent, kTitleFlags), m_colorSource(source), m_currentColor(fromQColor(Qt::white))
{
    DataStorage::RegisterColorExchangeMetaType();
    buildForm();
    // From here until the destructor removes it, the filter sees the events of the application's
    // objects; while the dialog is hidden it lets them pass.
    qApp->installEventFilter(this);
    // The stops lie 30 degrees apart: index 1 is 30 degrees and index 4 is 120 degrees, pure
    // green. setColorMode gives them to the hue row.
    m_hueTrackColors = {QColor(255, 0, 0), QColor(255, 127, 0), QColor(255, 255, 0), QColor(127, 255, 0),
                        QColor(0, 255, 0), QColor(0, 255, 127), QColor(0, 255, 255), QColor(0, 127, 255),
                        QColor(0, 0, 255), QColor(127, 0, 255), QColor(255, 0, 255)};
    m_btnSampleEyedrop->setVisible(productId() == 21);

    for (int i = 0; i < kCustomCount; ++i) {
        connect(m_customCells[std::size_t(i)], &ColorCell::colorSelected, this, &ColorDialog::onColorSelected);
        connect(m_customCells[std::size_t(i)], &ColorCell::activeCell, this, &ColorDialog::onActiveCell);
    }
    withSettings([this](SettingsGroupRW& group) {
        auto read = [&](const QString& key) {
            // A missing key reads as white. fromRgb ignores the alpha byte, so the stored samples
            // come back opaque.
            return fromQColor(QColor::fromRgb(QRgb(group.value(key, 0xFFFFFFFFu).toUInt())));
        };
        m_colorLabelLast->colorValue = read(QStringLiteral("LastColor"));
        m_colorLabelPrelast->colorValue = read(QStringLiteral("PrelastColor"));
        for (int i = 0; i < kCustomCount; ++i)
            m_customCells[std::size_t(i)]->colorValue = read(customKey(i));
    });

    m_eyedropperCursor = DataStorage::loadCursor("EyeDrop_32x32.png", 2, 15);
    // The colour field does not report to the dialog itself: its hue and saturation go to the
    // strip, and the strip's newHsv brings the complete colour to setNewHsv.
    connect(m_colorPicker, &ColorPicker::newCol, m_luminancePicker,
            qOverload<int, int>(&ColorLuminancePicker::setColor));
    connect(m_luminancePicker, &ColorLuminancePicker::newHsv, this, &ColorDialog::setNewHsv);
    for (SliderAndSpinBox* row : m_rows)
        connect(row, &SliderAndSpinBox::valueChanged, this, &ColorDialog::onColorValueChanged);
    connect(m_lineEditHex, &QLineEdit::textChanged, this, &ColorDialog::onTextChanged);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_colorLabelLast, &ColorLabel::takeMyColor, this, &ColorDialog::onColorLabelDoubleClick);
    connect(m_colorLabelPrelast, &ColorLabel::takeMyColor, this, &ColorDialog::onColorLabelDoubleClick);
    connect(m_btnSampleEyedrop, &QPushButton::clicked, this, &ColorDialog::armEyedropper);
    // Connects on_btAddToCustomColors_clicked to the button with that object name. It has to
    // follow buildForm, and renaming the button or the slot alone breaks the link.
    QMetaObject::connectSlotsByName(this);

    adjustSize();
    // Marks an enclosing popup for as long as this dialog lives; the destructor takes the mark
    // away.
    if (QWidget* popup = popupAncestor(this))
        popup->setProperty("IgnoreAll", true);

    m_modeMenu = new QMenu(this);
    auto* group = new QActionGroup(m_modeMenu);
    group->setExclusive(true);
    // names, modeSlots and m_modeActions share one index, so their order must stay in step. The
    // strings are just marked for translation here; the loop translates them.
    const char* names[5] = {QT_TRANSLATE_NOOP("ColorDialogMenu", "RGB"), QT_TRANSLATE_NOOP("ColorDialogMenu", "Lab"),
                            QT_TRANSLATE_NOOP("ColorDialogMenu", "HSL"),
                            QT_TRANSLATE_NOOP("ColorDialogMenu", "Grayscale"),
                            QT_TRANSLATE_NOOP("ColorDialogMenu", "CMYK")};
    void (ColorDialog::*modeSlots[5])() = {&ColorDialog::doRGB, &ColorDialog::doLab, &ColorDialog::doHSL,
                                           &ColorDialog::doGray, &ColorDialog::doCMYK};
    for (int m = 0; m < 5; ++m) {
        auto* action = new QAction(QCoreApplication::translate("ColorDialogMenu", names[m]), this);
        action->setCheckable(true);
        group->addAction(action);
        m_modeMenu->addAction(action);
        connect(action, &QAction::triggered, this, modeSlots[m]);
        m_modeActions[std::size_t(m)] = action;
    }
    // setChecked does not emit triggered, so the entry's slot does not run and the next call has
    // to set the mode.
    m_modeActions[0]->setChecked(true);
    setColorModeRGB(true);
    setMenu(m_modeMenu);
}

// Creates the widgets and layouts but leaves the rows without label and range, which setColorMode
// supplies. The constructor calls it ahead of its connections, because they use the members set
// here.
void ColorDialog::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ColorDialog"));
    resize(448, 261);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    setWindowTitle(QCoreApplication::translate("ColorDialog", "ColorDialog"));
    const QFont plainFont = noAntialiasFont(this);

    auto* horizontalLayout = new QHBoxLayout(this);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(4);
    horizontalLayout->setContentsMargins(7, 5, 7, 6);
    addTitleBarMargin(horizontalLayout, TitleBar);

    auto* verticalLayout2 = new QVBoxLayout;
    verticalLayout2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout2->setSpacing(0);
    // A margin of -1 leaves that side at the layout's default.
    verticalLayout2->setContentsMargins(-1, 3, -1, 3);
    m_colorPicker = new ColorPicker(this);
    m_colorPicker->setObjectName(QStringLiteral("colorPicker"));
    m_colorPicker->setFixedSize(222, 222);
    m_colorPicker->setFrameShape(QFrame::Panel);
    m_colorPicker->setFrameShadow(QFrame::Sunken);
    verticalLayout2->addWidget(m_colorPicker, 0, Qt::AlignTop);
    auto* horizontalLayout2 = new QHBoxLayout;
    horizontalLayout2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout2->setSpacing(6);
    auto* label18 = new QLabel(QCoreApplication::translate("ColorDialog", "Web Colors #"), this);
    label18->setObjectName(QStringLiteral("label_18"));
    label18->setFont(plainFont);
    m_lineEditHex = new QLineEdit(this);
    m_lineEditHex->setObjectName(QStringLiteral("lineEditHex"));
    m_lineEditHex->setFont(plainFont);
    m_lineEditHex->setMouseTracking(true);
    m_lineEditHex->setAcceptDrops(false);
    // The mask takes hex digits and turns them into capitals. A partly filled field reports a
    // shorter text, which onTextChanged has to cope with.
    m_lineEditHex->setInputMask(QStringLiteral(">HHHHHH"));
    m_lineEditHex->setPlaceholderText(QString());
    m_lineEditHex->setCursorMoveStyle(Qt::VisualMoveStyle);
    horizontalLayout2->addWidget(label18, 8);
    horizontalLayout2->addWidget(m_lineEditHex, 11);
    verticalLayout2->addLayout(horizontalLayout2);
    horizontalLayout->addLayout(verticalLayout2);

    m_luminancePicker = new ColorLuminancePicker(this);
    m_luminancePicker->setObjectName(QStringLiteral("colorLuminancePicker"));
    m_luminancePicker->setFixedSize(20, 228);
    horizontalLayout->addWidget(m_luminancePicker, 0, Qt::AlignTop);

    auto* verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(2, 3, -1, -1);
    auto* horizontalLayout5 = new QHBoxLayout;
    horizontalLayout5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout5->setSpacing(6);
    horizontalLayout5->setContentsMargins(-1, -1, -1, 2);
    // Each call appends one sample to the row, so the order of the calls is the order on screen.
    auto sample = [&](const char* name, const char* tip) {
        auto* label = new ColorLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setFixedSize(55, 55);
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setToolTip(text(tip));
        label->colorValue = fromQColor(Qt::white);
        horizontalLayout5->addWidget(label);
        return label;
    };
    m_colorLabel = sample("colorLabel", QT_TRANSLATE_NOOP("ColorDialog", "Current color"));
    m_colorLabelLast = sample("colorLabelLast", QT_TRANSLATE_NOOP("ColorDialog", "Previous color"));
    m_colorLabelPrelast = sample("colorLabelPrelast", QT_TRANSLATE_NOOP("ColorDialog", "Before the previous color"));
    verticalLayout->addLayout(horizontalLayout5);

    auto* verticalLayout6 = new QVBoxLayout;
    verticalLayout6->setObjectName(QStringLiteral("verticalLayout_6"));
    verticalLayout6->setSpacing(6);
    verticalLayout6->setContentsMargins(-1, -1, -1, 4);
    auto* colorWidgets = new QWidget(this);
    colorWidgets->setObjectName(QStringLiteral("colorWidgets"));
    auto* slidersLayout = new QVBoxLayout(colorWidgets);
    slidersLayout->setObjectName(QStringLiteral("slidersLayout"));
    slidersLayout->setSpacing(6);
    slidersLayout->setContentsMargins(0, 6, 0, 0);
    for (auto& row : m_rows) {
        row = new SliderAndSpinBox(colorWidgets);
        slidersLayout->addWidget(row);
    }
    verticalLayout6->addWidget(colorWidgets);
    auto* horizontalLayout11 = new QHBoxLayout;
    horizontalLayout11->setObjectName(QStringLiteral("horizontalLayout_11"));
    horizontalLayout11->setSpacing(6);
    horizontalLayout11->setContentsMargins(-1, 0, -1, -1);
    m_btnSampleEyedrop = new QPushButton(this);
    m_btnSampleEyedrop->setObjectName(QStringLiteral("btnSampleEyedrop"));
    m_btnSampleEyedrop->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_btnSampleEyedrop->setMaximumSize(30, 30);
    Style::setButtonIcon(m_btnSampleEyedrop, QStringLiteral("tools/eyedropper"), QStringLiteral("ToolType"));
    m_btnSampleEyedrop->setCheckable(true);
    m_btAddToCustomColors = new QPushButton(QCoreApplication::translate("ColorDialog", "Add to Custom Colors"), this);
    m_btAddToCustomColors->setObjectName(QStringLiteral("btAddToCustomColors"));
    m_btAddToCustomColors->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_btAddToCustomColors->setFocusPolicy(Qt::NoFocus);
    horizontalLayout11->addWidget(m_btnSampleEyedrop);
    horizontalLayout11->addWidget(m_btAddToCustomColors);
    verticalLayout6->addLayout(horizontalLayout11);
    verticalLayout->addLayout(verticalLayout6);

    auto* label17 = new QLabel(QCoreApplication::translate("ColorDialog", "Custom colors"), this);
    label17->setObjectName(QStringLiteral("label_17"));
    label17->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    label17->setFont(plainFont);
    verticalLayout->addWidget(label17);

    m_gridLayout = new QGridLayout;
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(6);
    m_gridLayout->setHorizontalSpacing(3);
    m_gridLayout->setVerticalSpacing(6);
    m_gridLayout->setContentsMargins(-1, 3, -1, 7);
    // Cells are added column by column, and the layout's own index follows the order of adding:
    // column 1, row 0 is the third item, index 2 = 2 * 1 + 0. onActiveCell relies on this, taking
    // the layout index as the index into m_customCells, so no other widget may be added to the
    // grid ahead of the cells. kCustomCount must be even, or the last entry would get no cell.
    for (int column = 0; column < kCustomCount / 2; ++column) {
        for (int row = 0; row < 2; ++row) {
            auto* cell = new ColorCell(this);
            cell->colorValue = fromQColor(Qt::white);
            m_gridLayout->addWidget(cell, row, column);
            m_customCells[std::size_t(2 * column + row)] = cell;
        }
    }
    verticalLayout->addLayout(m_gridLayout);

    auto* verticalLayout3 = new QVBoxLayout;
    verticalLayout3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout3->setSpacing(5);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout3->addWidget(m_buttonBox);
    verticalLayout->addLayout(verticalLayout3);
    horizontalLayout->addLayout(verticalLayout);
}

ColorDialog::~ColorDialog()
{
    // Setting an invalid QVariant removes the dynamic property again.
    if (QWidget* popup = popupAncestor(this))
        popup->setProperty("IgnoreAll", QVariant());
    withSettings([this](SettingsGroupRW& group) {
        auto rgb = [](const ColorExchange& c) { return uint(c.ToQColor({}).rgb() | 0xFF000000u); };
        // On accept the samples move along by one: the chosen colour becomes LastColor, and the
        // former last colour becomes PrelastColor. The custom colours are stored after a cancel
        // too.
        if (result() == QDialog::Accepted) {
            group.setValue(QStringLiteral("LastColor"), rgb(m_colorLabel->colorValue));
            group.setValue(QStringLiteral("PrelastColor"), rgb(m_colorLabelLast->colorValue));
        }
        for (int i = 0; i < kCustomCount; ++i)
            group.setValue(customKey(i), rgb(m_customCells[std::size_t(i)]->colorValue));
    });
    qApp->removeEventFilter(this);
    // Override cursors form a stack, so the one pushed by armEyedropper must be popped if the
    // dialog goes away before a pick. The mouse grab ends with it.
    if (m_eyedropperArmed) {
        QApplication::restoreOverrideCursor();
        releaseMouse();
    }
    restoreHoverCursor();
    // Ends a picking that hideEvent has not ended already; m_sourceIdle keeps it from being ended
    // twice.
    if (m_colorSource && !m_sourceIdle)
        m_colorSource->endPicking();
}

// ---- colour modes ----------------------------------------------------------

std::array<float, 4> ColorDialog::channelsForMode(int mode) const
{
    std::array<float, 4> v{0, 0, 0, 0};
    // QColor gives a hue of 0 to 359, or -1 for a colour without hue, and 0 to 255 for saturation
    // and lightness. These go out unscaled, unlike the float channels of the other modes, and
    // rowValues treats them accordingly.
    if (mode == ModeHSL) {
        int h, s, l;
        m_currentColor.ToQColor({}).getHsl(&h, &s, &l);
        return {float(h), float(s), float(l), 0};
    }
    const PixelFormat format(channelSetOfMode(mode), DataStorage::kTypeFloat);
    m_currentColor.ConvertToPixel(format, {}, v.data(), DataStorage::sXFormOptions{});
    return v;
}

void ColorDialog::setColorMode(int mode)
{
    // Relabels and refills the rows for the new mode. m_currentColor is left alone, so looking at
    // a colour in another mode does not round it.
    m_colorMode = mode;
    const std::array<float, 4> v = channelsForMode(mode);
    struct RowSpec {
        const char* label;
        int low, high;
        QColor from, to;
    };
    std::array<RowSpec, 4> spec{};
    std::array<bool, 4> shown{true, true, true, false};
    switch (mode) {
    case ModeLAB:
        spec = {{{"L", 0, 100, Qt::black, Qt::white},
                 {"A", -128, 127, Qt::green, Qt::magenta},
                 {"B", -128, 127, Qt::blue, Qt::yellow},
                 {}}};
        break;
    case ModeHSL:
        // The saturation track runs up to the pure hue of the current colour; for a hue of -1
        // hueColor supplies grey.
        spec = {{{"H", 0, 359, {}, {}},
                 {"S", 0, 100, Qt::darkGray, hueColor(int(v[0]))},
                 {"L", 0, 100, Qt::black, Qt::white},
                 {}}};
        break;
    case ModeGRAY:
        // The entries must sit in the third place, in step with rowValues and the shown flags.
        spec = {{{}, {}, {"L", 0, 100, Qt::black, Qt::white}, {}}};
        shown = {false, false, true, false};
        break;
    case ModeCMYK:
        spec = {{{"C", 0, 100, Qt::white, Qt::cyan},
                 {"M", 0, 100, Qt::white, Qt::magenta},
                 {"Y", 0, 100, Qt::white, Qt::yellow},
                 {"K", 0, 100, Qt::white, Qt::black}}};
        shown = {true, true, true, true};
        break;
    default:
        spec = {{{"R", 0, 255, Qt::black, Qt::red},
                 {"G", 0, 255, Qt::black, Qt::green},
                 {"B", 0, 255, Qt::black, Qt::blue},
                 {}}};
        break;
    }
    const std::array<int, 4> values = rowValues(mode, v, false);
    for (int i = 0; i < 4; ++i) {
        SliderAndSpinBox* row = m_rows[std::size_t(i)];
        row->setVisible(shown[std::size_t(i)]);
        // Were the signals not blocked, a report from a row would make onColorValueChanged rebuild
        // the colour from rows that are only partly set up.
        const bool was = row->blockSignals(true);
        if (shown[std::size_t(i)]) {
            const RowSpec& s = spec[std::size_t(i)];
            row->setText(QLatin1String(s.label));
            if (mode == ModeHSL && i == 0)
                row->setGradientColors(m_hueTrackColors);
            else
                row->setGradient(s.from, s.to);
            row->setRange(s.low, s.high);
            // One slider position per value, so that every typed value counts.
            row->slider()->setRange(0, s.high - s.low);
            row->setValue(values[std::size_t(i)]);
        }
        row->blockSignals(was);
    }
}

void ColorDialog::setColorModeRGB(bool checked)
{
    // False changes nothing: a mode is left by entering another one. The setters for the other
    // modes follow the same rule.
    if (checked)
        setColorMode(ModeRGB);
}
void ColorDialog::setColorModeLAB(bool checked)
{
    if (checked)
        setColorMode(ModeLAB);
}
void ColorDialog::setColorModeHSL(bool checked)
{
    if (checked)
        setColorMode(ModeHSL);
}
void ColorDialog::setColorModeGRAY(bool checked)
{
    if (checked)
        setColorMode(ModeGRAY);
}
void ColorDialog::setColorModeCMYK(bool checked)
{
    if (checked)
        setColorMode(ModeCMYK);
}
void ColorDialog::doRGB() { setColorModeRGB(true); }
void ColorDialog::doLab() { setColorModeLAB(true); }
void ColorDialog::doHSL() { setColorModeHSL(true); }
void ColorDialog::doGray() { setColorModeGRAY(true); }
void ColorDialog::doCMYK() { setColorModeCMYK(true); }

// ---- refreshing ------------------------------------------------------------

void ColorDialog::setCurrentColor(const ColorExchange& color)
{
    // The path for a colour that comes from outside the editing controls: a sample, a pick or the
    // caller. It refreshes all of them, whereas the edit handlers leave out the control the user
    // is working in.
    m_currentColor = color;
    updateSliders();
    updateWebColorText();
    updatePickers();
    updateCurrentSample();
}

void ColorDialog::updateCurrentSample()
{
    m_colorLabel->colorValue = m_currentColor;
    m_colorLabel->update();
}

void ColorDialog::updateSliders()
{
    const std::array<float, 4> v = channelsForMode(m_colorMode);
    // Rounded here, because a channel stored as a float can come back a trace below its whole
    // number, and truncating would then show one less.
    const std::array<int, 4> values = rowValues(m_colorMode, v, true);
    for (int i = 0; i < 4; ++i) {
        SliderAndSpinBox* row = m_rows[std::size_t(i)];
        const bool was = row->blockSignals(true);
        // isHidden reports a row switched off by the mode. isVisible would be false for each row
        // until the dialog is on screen, and the colour set before exec or show would not reach
        // the sliders.
        if (!row->isHidden())
            row->setValue(values[std::size_t(i)]);
        row->blockSignals(was);
    }
}

void ColorDialog::updateWebColorText()
{
    // Drops the alpha byte and pads to six digits, so pure blue reads 0000FF.
    const QRgb rgb = m_currentColor.ToQColor({}).rgb() & 0xFFFFFFu;
    // Unblocked, the new text would reach onTextChanged, which would replace a Lab or CMYK colour
    // by its 8-bit RGB value.
    const bool was = m_lineEditHex->blockSignals(true);
    m_lineEditHex->setText(QStringLiteral("%1").arg(rgb, 6, 16, QLatin1Char('0')).toUpper());
    m_lineEditHex->blockSignals(was);
}

void ColorDialog::updatePickers()
{
    int h, s, v;
    m_currentColor.ToQColor({}).getHsv(&h, &s, &v);
    // Both are blocked because a newCol or newHsv from them would end in setNewHsv and turn the
    // colour into an 8-bit HSV one.
    const bool wasField = m_colorPicker->blockSignals(true);
    const bool wasStrip = m_luminancePicker->blockSignals(true);
    m_colorPicker->setColor(h, s);
    m_luminancePicker->setColor(h, s, v);
    m_colorPicker->blockSignals(wasField);
    m_luminancePicker->blockSignals(wasStrip);
}

// ---- editing ---------------------------------------------------------------

void ColorDialog::onColorValueChanged()
{
    // Reads all rows, whichever of them changed, and builds the colour anew in the current mode.
    // Rows that the mode hides are read but not used.
    const int a = m_rows[0]->value(), b = m_rows[1]->value(), c = m_rows[2]->value(), d = m_rows[3]->value();
    ColorExchange next(2);
    // The profile of the current colour is carried over, so editing a channel does not change
    // which profile the values belong to.
    const auto fromFloats = [&](DataStorage::ChannelSet set, std::array<float, 4> px) {
        return ColorExchange::FromPixel(PixelFormat(set, DataStorage::kTypeFloat), m_currentColor.profile, px.data());
    };
    switch (m_colorMode) {
    case ModeLAB:
        // The reverse of rowValues: a row value of 0 in the second or third row becomes 128 / 255.
        next = fromFloats(DataStorage::kSetLab, {a / 100.0f, (b + 128) / 255.0f, (c + 128) / 255.0f, 0});
        break;
    case ModeHSL: {
        // The end colour of the saturation track depends on the hue, so it must follow each change
        // of the first row.
        m_rows[1]->setGradientColors({QColor(Qt::darkGray), hueColor(a)});
        QColor q;
        // Whole-number scaling does not survive the way back: 50 percent becomes 12750 / 100 =
        // 127, and rowValues would read 12700 / 255 = 49. The sliders are therefore not refreshed
        // after an edit, or they would slip under the user's hand.
        q.setHsl(a, b * 255 / 100, c * 255 / 100, 255);
        int h2, s2, l2;
        q.getHsl(&h2, &s2, &l2);
        if (h2 != a || s2 != b * 255 / 100 || l2 != c * 255 / 100)
            qDebug("onColorValueChanged/HSL: (%d,%d,%d) -> RGB -> (%d,%d,%d)\n", a, b * 255 / 100, c * 255 / 100, h2,
                   s2, l2);
        next = fromQColor(q);
        break;
    }
    case ModeGRAY: next = fromFloats(DataStorage::kSetGray, {c / 100.0f, 0, 0, 0}); break;
    case ModeCMYK: next = fromFloats(DataStorage::kSetCMYK, {a / 100.0f, b / 100.0f, c / 100.0f, d / 100.0f}); break;
    default: next = fromQColor(QColor(a, b, c, 255)); break;
    }
    m_currentColor = next;
    // The other controls show the colour through QColor, so they keep their former state when the
    // conversion gives no valid one.
    if (m_currentColor.ToQColor({}).isValid()) {
        updateWebColorText();
        updatePickers();
        updateCurrentSample();
    }
}

void ColorDialog::setNewHsv(int h, int s, int v)
{
    // The pickers are not refreshed, since the strip is where this value comes from.
    m_currentColor = fromQColor(QColor::fromHsv(h, s, v, 255));
    updateSliders();
    updateWebColorText();
    updateCurrentSample();
}

void ColorDialog::onTextChanged(const QString& value)
{
    bool ok = false;
    // A short entry counts as a number with leading zeros: FF gives 0x0000FF, blue. An empty field
    // fails the conversion, and the colour stays as it was.
    const uint rgb = value.toUInt(&ok, 16);
    if (ok)
        m_currentColor = fromQColor(QColor::fromRgb(QRgb(rgb) | 0xFF000000u));
    updateSliders();
    updatePickers();
    updateCurrentSample();
}

void ColorDialog::onColorSelected(ColorExchange color) { setCurrentColor(color); }

void ColorDialog::onColorLabelDoubleClick(ColorExchange color) { setCurrentColor(color); }

void ColorDialog::onActiveCell()
{
    // The layout index equals the index in m_customCells because buildForm adds the cells in that
    // order. For a sender that is not in the grid the index is -1, and the active cell stays.
    const int index = m_gridLayout->indexOf(qobject_cast<QWidget*>(sender()));
    if (index >= 0 && index < kCustomCount)
        m_activeCustomIndex = index;
}

void ColorDialog::on_btAddToCustomColors_clicked(bool)
{
    // Fills the active cell and moves on to the next, from the last back to index 0, so repeated
    // clicks overwrite the cells in a ring. The destructor stores the result.
    ColorCell* cell = m_customCells[std::size_t(m_activeCustomIndex)];
    cell->colorValue = m_currentColor;
    cell->update();
    m_activeCustomIndex = (m_activeCustomIndex + 1) % kCustomCount;
}

QColor ColorDialog::hueColor(int hue)
{
    // Matches the hue of -1 that QColor reports for greys.
    if (hue < 0)
        return QColor(128, 128, 128);
    // 360 itself is not wrapped: it ends the last segment, where blue falls to (1 - 60 / 60) * 255
    // = 0 and leaves red, the same as hue 0.
    if (hue > 360)
        hue %= 360;
    const float h = float(hue);
    int r, g, b;
    // Six segments of 60 degrees, in each of which one channel moves while the others rest at 0 or
    // 255. Hue 90 falls in the second: red is (1 - 30 / 60) * 255 = 127, so the colour is (127,
    // 255, 0), as in the hue track.
    if (hue <= 60) {
        r = 255, g = int(h / 60.0f * 255.0f), b = 0;
    } else if (hue <= 120) {
        r = int((1.0f - (h - 60.0f) / 60.0f) * 255.0f), g = 255, b = 0;
    } else if (hue <= 180) {
        r = 0, g = 255, b = int((h - 120.0f) / 60.0f * 255.0f);
    } else if (hue <= 240) {
        r = 0, g = int((1.0f - (h - 180.0f) / 60.0f) * 255.0f), b = 255;
    } else if (hue <= 300) {
        r = int((h - 240.0f) / 60.0f * 255.0f), g = 0, b = 255;
    } else {
        r = 255, g = 0, b = int((1.0f - (h - 300.0f) / 60.0f) * 255.0f);
    }
    return QColor(r, g, b, 255);
}

// ---- ending ----------------------------------------------------------------

void ColorDialog::done(int r)
{
    // Hides the dialog first, which ends the source's picking through hideEvent before
    // colorSelected goes out. It also sets the result that the destructor tests.
    QDialog::done(r);
    if (r == QDialog::Accepted) {
        m_selectedColor = m_currentColor;
        emit colorSelected(m_selectedColor);
    } else {
        // Transparent stands for a cancel; getColor hands it to its caller, who must not take it
        // for a choice.
        m_selectedColor = fromQColor(QColor(Qt::transparent));
    }
    // The popup is activated from the event loop, after this call has finished. The slot is found
    // by name at run time.
    if (QWidget* p = parentWidget()) {
        QWidget* window = p->window();
        if (window && window->inherits("Veltrin::GUI::PopupDialog"))
            QTimer::singleShot(0, window, SLOT(Activate()));
    }
    g_nonModalDialogOpen = false;
}

ColorExchange ColorDialog::getColor(const ColorExchange& initial, QWidget* parent, const QString& title)
{
    // Without a pick source, so the colour comes from the dialog's own controls or from the
    // eyedropper button where that is shown.
    ColorDialog dialog(nullptr, parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.setCurrentColor(initial);
    dialog.exec();
    return dialog.selectedColor();
}

// ---- opening ---------------------------------------------------------------

void ColorDialog::openColorDialog(const ColorExchange& initial, QObject* receiver, const QString& title)
{
    ColorPickSource* source = ColorSet::shared()->colorSource();
    // A receiver that is not a widget leaves the dialog without a parent.
    QWidget* parent = qobject_cast<QWidget*>(receiver);
    if (!source) {
        ColorDialog dialog(nullptr, parent);
        if (!title.isEmpty())
            dialog.setWindowTitle(title);
        dialog.setCurrentColor(initial);
        // Connected by text, so the receiver must declare a slot onColorSelected whose parameter
        // type is spelled with the full namespace, as here.
        if (receiver)
            connect(&dialog, SIGNAL(colorSelected(Veltrin::DataStorage::ColorExchange)), receiver,
                    SLOT(onColorSelected(Veltrin::DataStorage::ColorExchange)));
        dialog.exec();
        return;
    }
    // The request is dropped, not queued: the open dialog stays with its first receiver.
    if (g_nonModalDialogOpen)
        return;
    g_nonModalDialogOpen = true;
    openNonModal(initial, receiver, title, source);
}

void ColorDialog::openNonModal(const ColorExchange& initial, QObject* receiver, const QString& title,
                               ColorPickSource* source)
{
    g_nonModalDialogOpen = true;
    // Not held by a variable that outlives this call: showEvent sets WA_DeleteOnClose for the
    // non-modal case, so the dialog is deleted when it closes.
    auto* dialog = new ColorDialog(source, qobject_cast<QWidget*>(receiver));
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->setCurrentColor(initial);
    if (receiver)
        connect(dialog, SIGNAL(colorSelected(Veltrin::DataStorage::ColorExchange)), receiver,
                SLOT(onColorSelected(Veltrin::DataStorage::ColorExchange)));
    dialog->raise();
    dialog->show();
}

void ColorDialog::installColorRequestHandler() { colorRequestHook = &ColorDialog::openColorDialog; }

bool ColorDialog::isNonModalDialogOpen() { return g_nonModalDialogOpen; }

bool ColorDialog::modal() const { return isModal() || windowModality() != Qt::NonModal; }

void ColorDialog::showEvent(QShowEvent* event)
{
    // Placed under the widget that asked (the shadow window's own parent),
    // centred on it and pulled inside its screen's available area.
    QWidget* shadow = parentWidget();
    QWidget* anchor = shadow && shadow->parentWidget() ? shadow->parentWidget() : nullptr;
    QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect a = screen->availableGeometry();
        const QSize f = frameSize();
        if (anchor) {
            const QPoint g = anchor->mapToGlobal(QPoint(0, 0));
            const int cx = g.x() + anchor->width() / 2;
            const int by = g.y() + anchor->height() - 1;
            // The left edge starts at the anchor's middle column and shifts just as far as the
            // screen demands. On a screen from 0 to 1919 with a frame 448 wide, a middle of 500
            // stays at x = 500, while 1800 gives a shift of 1919 - 448 - 1800 - 2 = -331 and x =
            // 1469. The outer minimum decides last, so the right border wins when there is no room
            // for both.
            const int x = cx + std::min(a.right() - f.width() - cx - 2, std::max(0, a.left() - cx + 2));
            const int y = by + 1 + std::min(a.bottom() - f.height() - by - 3, std::max(0, a.top() - by + 1));
            move(x, y);
        } else {
            move(a.topLeft() + QPoint((a.width() - f.width()) / 2, (a.height() - f.height()) / 2));
        }
    }
    if (!modal()) {
        setAttribute(Qt::WA_DeleteOnClose);
        // The flag pairs each beginPicking with one endPicking, also when the dialog is hidden and
        // shown again.
        if (m_colorSource && m_sourceIdle) {
            m_sourceIdle = false;
            m_colorSource->beginPicking();
        }
    }
    if (shadow && shadow != anchor && shadow->objectName() == QLatin1String("JustShadow")) {
        // Follows the move above, so the shadow takes the final position, widened on each side by
        // its own contents margins.
        shadow->setGeometry(geometry().marginsAdded(shadow->contentsMargins()));
        shadow->show();
    }
    QDialog::showEvent(event);
    event->accept();
}

void ColorDialog::hideEvent(QHideEvent* event)
{
    restoreHoverCursor();
    if (m_colorSource && !m_sourceIdle) {
        // Marked idle before the call, so that neither a second hide nor the destructor ends the
        // picking again.
        m_sourceIdle = true;
        m_colorSource->endPicking();
    }
    if (QWidget* shadow = parentWidget(); shadow && shadow->objectName() == QLatin1String("JustShadow"))
        shadow->hide();
    FileOptionsDialog::hideEvent(event);
}

// ---- picking ---------------------------------------------------------------

void ColorDialog::armEyedropper(bool checked)
{
    m_eyedropperArmed = checked;
    if (checked) {
        // The grab brings the next mouse release to the dialog wherever the pointer is, and
        // eventFilter answers it with the pick. The cursor and the grab last until that pick or
        // the destructor.
        QApplication::setOverrideCursor(m_eyedropperCursor);
        grabMouse();
    }
}

// The pixel under the pointer on whichever screen it is, in that screen's
// coordinates (window 0 is the whole X screen). Wayland and the offscreen
// platform cannot read the screen: the grab is empty and the pick gives a
// transparent black, as without any screen.
void ColorDialog::pickWithEyedropper()
{
    const QPoint at = QCursor::pos();
    QColor color;
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // grabWindow counts from the corner of its own screen: on a screen that starts at x =
        // 1920, a pointer at 2000 is column 80.
        const QPoint local = at - screen->geometry().topLeft();
        const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
        if (!pixel.isNull())
            color = pixel.pixelColor(0, 0);
    }
    setCurrentColor(fromQColor(color));
    m_eyedropperArmed = false;
    QApplication::restoreOverrideCursor();
    // setChecked does not emit clicked, so armEyedropper is not called again.
    m_btnSampleEyedrop->setChecked(false);
    m_btnSampleEyedrop->clearFocus();
    releaseMouse();
}

void ColorDialog::restoreHoverCursor()
{
    // Popping without having pushed would remove an override cursor that someone else set.
    if (!m_hoverCursorSet)
        return;
    QApplication::restoreOverrideCursor();
    m_hoverCursorSet = false;
}

bool ColorDialog::isInside(const QObject* object) const
{
    // Follows the object tree, so windows parented to the dialog, such as the mode menu, count as
    // inside.
    for (const QObject* o = object; o; o = o->parent())
        if (o == this)
            return true;
    return false;
}

void ColorDialog::pressPick(QObject* object, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (auto* exchanger = qobject_cast<IColorExchanger*>(object)) {
        QWidget* widget = qobject_cast<QWidget*>(object);
        // The event may have been meant for any widget, so the position is worked out again from
        // the global one in the exchanger's coordinates. When colorAt returns false the current
        // colour stays.
        const QPoint local = widget ? widget->mapFromGlobal(event->globalPos()) : event->pos();
        ColorExchange color(2);
        if (exchanger->colorAt(local, color))
            setCurrentColor(color);
    } else if (m_colorSource) {
        // A result of kind 0 is treated as no colour and ignored.
        const ColorExchange color = m_colorSource->pickAt(event->globalPos());
        if (color.kind != 0)
            setCurrentColor(color);
    }
}

bool ColorDialog::hoverEnter(QObject* object)
{
    if (modal())
        return false;
    // Entering another object clears the picking cursor; the hover moves that follow decide
    // whether it is set again.
    restoreHoverCursor();
    if (isInside(object) || underNavigator(object) || qobject_cast<IColorExchanger*>(object))
        return false;
    return true;
}

bool ColorDialog::hoverPick(QObject* object, QEvent* event)
{
    if (modal())
        return false;
    // A leave event that arrives after the dialog has gone must reach its widget, or that would
    // keep its hovered look.
    if (event->type() == QEvent::HoverLeave && !isVisible())
        return false;
    if (isInside(object) || underNavigator(object)) {
        restoreHoverCursor();
        return false;
    }
    if (qobject_cast<IColorExchanger*>(object))
        return false;
    bool canPick = false;
    if (m_colorSource) {
        const auto* hover = static_cast<QHoverEvent*>(event);
        // Hover positions are relative to the object, while the source is asked in global
        // coordinates.
        QPoint global = hover->posF().toPoint();
        if (auto* widget = qobject_cast<QWidget*>(object))
            global = widget->mapToGlobal(global);
        canPick = m_colorSource->canPickAt(global);
    }
    if (canPick) {
        // Moves arrive in quick succession; the flag lets the first push the cursor and keeps the
        // rest from piling up more.
        if (!m_hoverCursorSet) {
            QApplication::setOverrideCursor(m_eyedropperCursor);
            m_hoverCursorSet = true;
        }
    } else {
        restoreHoverCursor();
    }
    return true;
}

bool ColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Tested ahead of the conditions below, so an armed eyedropper takes the release whichever
    // object it went to. The release is then passed on.
    if (m_eyedropperArmed && type == QEvent::MouseButtonRelease) {
        pickWithEyedropper();
        return false;
    }
    // A dialog not (yet or any more) on screen holds nothing back.
    if (watched->isWindowType() || QApplication::activeModalWidget() || !isVisible())
        return false;
    const auto allowed = [&] { return isInside(watched) || underNavigator(watched); };
    // Makes a non-modal dialog act much like a modal one: mouse and key input is held back unless
    // it belongs to the dialog or the Navigator, while painting, timers and other kinds pass.
    switch (type) {
    // The pick comes first and is tried for presses inside the dialog too; whether the press then
    // goes on is decided separately.
    case QEvent::MouseButtonPress: pressPick(watched, static_cast<QMouseEvent*>(event)); return !allowed();
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Shortcut: return !allowed();
    case QEvent::HoverEnter: return hoverEnter(watched);
    case QEvent::HoverLeave:
    case QEvent::HoverMove: return hoverPick(watched, event);
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick: return true;
    default: return false;
    }
}

} // namespace Veltrin::GUI
