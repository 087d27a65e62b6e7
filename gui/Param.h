#pragma once
// The integer parameter row of the panels: caption, optional unit and spin box
// on one line, a slider below, kept in step. valueChanged reports live changes
// (held back during a slider drag until the hand rests about a quarter
// second); finalizedValue reports the end of an edit.
#include <QWidget>
#include <memory>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class VeltrinSpinBox;

namespace Veltrin::GUI {
class PressSlider;
// The row's slider: the colour controls' GeneralSlider takes its place once it exists.
using ParamSlider = PressSlider;
} // namespace Veltrin::GUI

namespace Ui {

struct ParamClass {
    QVBoxLayout* verticalLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QLabel* label = nullptr;
    QLabel* labelSuffix = nullptr;
    VeltrinSpinBox* spinBox = nullptr;
    Veltrin::GUI::ParamSlider* slider = nullptr;

    void setupUi(QWidget* row);
};

} // namespace Ui

namespace Veltrin::GUI {

class Param : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
public:
    // Maps slider positions to values by a straight line. A map with one
    // position or one value is degenerate: every value sits at position 0 and
    // every position shows the lowest value.
    class DrawingScaleBase {
    public:
        DrawingScaleBase(int positions, int values, int offset)
            : m_positions(positions), m_values(values), m_offset(offset)
        {}
        virtual ~DrawingScaleBase() = default;
        virtual int toPosition(int value) const;
        virtual int toValue(int position) const;

    private:
        double ratio() const;
        int m_positions, m_values, m_offset;
    };

    explicit Param(QWidget* parent = nullptr);
    ~Param() override;

    void setRange(int minimum, int maximum);
    int value() const;
    int minimum() const;
    void setMinimum(int v);
    int maximum() const;
    void setMaximum(int v);
    int singleStep() const;
    void setSingleStep(int v);
    QString prefix() const;
    void setPrefix(const QString& text);
    QString suffix() const;
    void setSuffix(const QString& text);
    // The caption without its unit (stripLabelSuffix).
    void setText(const QString& caption);

    const DrawingScaleBase& scale() const { return *m_scale; }
    Ui::ParamClass* form() const { return m_form.get(); }

signals:
    void valueChanged(int value);
    void finalizedValue(int value);

public slots:
    void setValue(int value);
    void OnSliderChanged(int position);
    void OnSliderFinalized(int position);
    void OnSpinBoxChanged(int value);
    void OnSpinBoxFinalized(int value);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void stopTimer();

    std::unique_ptr<DrawingScaleBase> m_scale;
    std::unique_ptr<Ui::ParamClass> m_form;
    bool m_delayedTracking = true;
    int m_timerId = 0;
    int m_idleTicks = 0;
    int m_lastValue = -777777;
};

} // namespace Veltrin::GUI
