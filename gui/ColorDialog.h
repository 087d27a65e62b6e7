#pragma once
// The program's colour chooser. It edits one colour value in RGB, Lab, HSL,
// grey or CMYK through a hue/saturation field with a value strip, component
// rows and a six-digit web text; keeps the last two accepted colours and
// sixteen custom colours in the settings; picks any screen pixel with its
// eyedropper; and, while open without being modal, takes colours from the
// swatches of the rest of the program (and from an optional colour source)
// while holding back other input.
#include "cmm/ColorExchange.h"
#include "gui/FileOptionsDialog.h"

#include <QCursor>
#include <QVector>

#include <array>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QGridLayout;
class QDialogButtonBox;

namespace Veltrin::GUI {

class ColorCell;
class ColorLabel;
class ColorLuminancePicker;
class ColorPicker;
class ColorPickSource;
class SliderAndSpinBox;

class ColorDialog : public FileOptionsDialog {
    Q_OBJECT
public:
    enum Mode { ModeRGB = 0, ModeLAB = 1, ModeHSL = 2, ModeGRAY = 3, ModeCMYK = 4 };
    static constexpr int kCustomCount = 16;
    static constexpr unsigned kTitleFlags = 157;

    explicit ColorDialog(ColorPickSource* source = nullptr, QWidget* parent = nullptr);
    ~ColorDialog() override;

    // Makes a value the colour being edited and shows it everywhere.
    void setCurrentColor(const DataStorage::ColorExchange& color);
    const DataStorage::ColorExchange& currentColor() const { return m_currentColor; }
    // The result: the accepted colour, or transparent after any other end.
    const DataStorage::ColorExchange& selectedColor() const { return m_selectedColor; }
    int colorMode() const { return m_colorMode; }
    int activeCustomIndex() const { return m_activeCustomIndex; }

    SliderAndSpinBox* componentRow(int i) const { return m_rows[std::size_t(i)]; }
    ColorCell* customCell(int i) const { return m_customCells[std::size_t(i)]; }
    QAction* modeAction(int mode) const { return m_modeActions[std::size_t(mode)]; }
    QMenu* modeMenu() const { return m_modeMenu; }
    QLineEdit* webText() const { return m_lineEditHex; }
    ColorPicker* field() const { return m_colorPicker; }
    ColorLuminancePicker* valueStrip() const { return m_luminancePicker; }
    ColorLabel* currentSample() const { return m_colorLabel; }
    ColorLabel* lastSample() const { return m_colorLabelLast; }
    ColorLabel* prelastSample() const { return m_colorLabelPrelast; }
    QPushButton* eyedropperButton() const { return m_btnSampleEyedrop; }
    QPushButton* addToCustomButton() const { return m_btAddToCustomColors; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    bool eyedropperArmed() const { return m_eyedropperArmed; }

    void done(int result) override;

    // A modal dialog; the chosen colour, or a transparent one when cancelled.
    static DataStorage::ColorExchange getColor(const DataStorage::ColorExchange& initial, QWidget* parent,
                                               const QString& title);
    // The fully saturated colour of a hue (above 360 taken modulo 360; a
    // negative hue, that of a grey, gives a neutral grey).
    static QColor hueColor(int hue);

    // The colour-request handler of the swatches: the result reaches the
    // receiver's slot onColorSelected(Veltrin::DataStorage::ColorExchange).
    static void openColorDialog(const DataStorage::ColorExchange& initial, QObject* receiver, const QString& title);
    // Points the swatches' colour-request hook at openColorDialog.
    static void installColorRequestHandler();
    // Opens the one non-modal dialog for a colour source.
    static void openNonModal(const DataStorage::ColorExchange& initial, QObject* receiver, const QString& title,
                             ColorPickSource* source);
    // Whether a non-modal dialog is open (a second request is then ignored).
    static bool isNonModalDialogOpen();

signals:
    void colorSelected(Veltrin::DataStorage::ColorExchange color);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void setNewHsv(int h, int s, int v);
    void onColorValueChanged();
    void setColorModeRGB(bool checked);
    void setColorModeLAB(bool checked);
    void setColorModeHSL(bool checked);
    void setColorModeGRAY(bool checked);
    void setColorModeCMYK(bool checked);
    void onTextChanged(const QString& text);
    void onColorSelected(Veltrin::DataStorage::ColorExchange color);
    void onActiveCell();
    void on_btAddToCustomColors_clicked(bool used);
    void onColorLabelDoubleClick(Veltrin::DataStorage::ColorExchange color);
    void doRGB();
    void doLab();
    void doHSL();
    void doGray();
    void doCMYK();
    void armEyedropper(bool checked);

private:
    void buildForm();
    void setColorMode(int mode);
    // The current colour's channels in the mode's space (HSL: h, s, l of QColor).
    std::array<float, 4> channelsForMode(int mode) const;
    void updateSliders();
    void updateWebColorText();
    void updatePickers();
    void updateCurrentSample();
    void pickWithEyedropper();
    void restoreHoverCursor();
    bool isInside(const QObject* object) const;
    void pressPick(QObject* object, QMouseEvent* event);
    bool hoverEnter(QObject* object);
    bool hoverPick(QObject* object, QEvent* event);
    bool modal() const;

    ColorPickSource* m_colorSource;
    bool m_sourceIdle = true;
    DataStorage::ColorExchange m_selectedColor{2};
    DataStorage::ColorExchange m_currentColor;
    int m_colorMode = ModeRGB;
    int m_activeCustomIndex = 0;
    QCursor m_eyedropperCursor;
    bool m_hoverCursorSet = false;
    bool m_eyedropperArmed = false;
    QVector<QColor> m_hueTrackColors;

    ColorPicker* m_colorPicker = nullptr;
    ColorLuminancePicker* m_luminancePicker = nullptr;
    QLineEdit* m_lineEditHex = nullptr;
    ColorLabel* m_colorLabel = nullptr;
    ColorLabel* m_colorLabelLast = nullptr;
    ColorLabel* m_colorLabelPrelast = nullptr;
    QPushButton* m_btnSampleEyedrop = nullptr;
    QPushButton* m_btAddToCustomColors = nullptr;
    QGridLayout* m_gridLayout = nullptr;
    QDialogButtonBox* m_buttonBox = nullptr;
    std::array<SliderAndSpinBox*, 4> m_rows{};
    std::array<ColorCell*, kCustomCount> m_customCells{};
    std::array<QAction*, 5> m_modeActions{};
    QMenu* m_modeMenu = nullptr;
};

} // namespace Veltrin::GUI
