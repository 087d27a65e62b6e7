/*
 * Splits each wrapper in two. The template holds the inner box, the timer and focus state and the
 * event overrides; the int and double classes carry what moc needs: Q_OBJECT, properties, signals
 * and slots. moc can't process a class template, so the base has no signals of its own and reaches
 * them through three pure virtual notify methods. Each override just emits the signal of the same
 * meaning.
 */
#pragma once
// Spin-box wrappers that report a typed value once the typing pauses (about a
// quarter second) or ends, and a separate "finalized" value when editing ends.
// Programmatic setValue emits nothing. The inner Qt box stays reachable for
// ranges, decimals and size policies.
#include <QDoubleSpinBox>
#include <QPointer>
#include <QSpinBox>
#include <QWidget>

// Has no Q_OBJECT, so its meta-object is QWidget's: qobject_cast and property lookup by name work
// on the two concrete classes, not on this base.
template <class Box, class T>
class tVeltrinSpinBox : public QWidget {
public:
    explicit tVeltrinSpinBox(QWidget* parent = nullptr);
    ~tVeltrinSpinBox() override;

    // Null once Qt has destroyed the inner box, so check the result before use.
    Box* spinBox() const { return m_box.data(); }
    // Reads the box directly, so it may already differ from the value last reported by a signal.
    // Without a box it returns T(), that is 0.
    T value() const { return m_box ? T(m_box->value()) : T(); }
    void setValue(T value);

    // Not switched on anywhere: a press on the down arrow asks for a popup instead.
    bool popupArrowMode() const { return m_popupArrow; }
    void setPopupArrowMode(bool on) { m_popupArrow = on; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Pure virtual, so these must not be called while the base constructor or destructor runs: the
    // derived part doesn't exist then.
    virtual void notifyValueChanged(T value) = 0;
    virtual void notifyFinalizedValue(T value) = 0;
    virtual void notifyShowPopup() = 0;

    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    void innerValueChanged(T value);
    void innerEditingFinished();

private:
    // Start value of m_lastValue and m_lastFinal. It is a whole number that int and double both
    // hold exactly, so comparing with == works in either class. It is distinct from real values
    // only while a box's range leaves it out.
    static T sentinel() { return T(-777777); }
    // One counter per instantiation: the int boxes share one and the double boxes another, so an
    // emission from an int box doesn't show in the double counter.
    static int s_emitting; // non-zero while a debounced valueChanged of this type is emitted

    // QPointer turns null by itself when the box is deleted, which is what the checks on m_box
    // rely on.
    QPointer<Box> m_box;
    bool m_keyboardTracking = true;
    bool m_hasFocus = false;
    bool m_popupArrow = false;
    // 0 can stand for no timer, as startTimer() returns non-zero ids for running timers.
    int m_timerId = 0;
    int m_ticks = 0;
    T m_lastValue = sentinel();
    T m_lastFinal = sentinel();
};

class VeltrinSpinBox : public tVeltrinSpinBox<QSpinBox, int> {
    Q_OBJECT
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(int value READ value WRITE setValue)
    Q_PROPERTY(int displayIntegerBase READ displayIntegerBase WRITE setDisplayIntegerBase)
    Q_PROPERTY(QAbstractSpinBox::ButtonSymbols buttonSymbols READ buttonSymbols WRITE setButtonSymbols)
    Q_PROPERTY(Qt::Alignment alignment READ alignment WRITE setAlignment)
public:
    explicit VeltrinSpinBox(QWidget* parent = nullptr);

    QString suffix() const;
    void setSuffix(const QString& s);
    QString prefix() const;
    void setPrefix(const QString& s);
    QString cleanText() const;
    int minimum() const;
    void setMinimum(int v);
    int maximum() const;
    void setMaximum(int v);
    void setRange(int minimum, int maximum);
    int singleStep() const;
    void setSingleStep(int v);
    int displayIntegerBase() const;
    void setDisplayIntegerBase(int base);
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const;
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols s);
    Qt::Alignment alignment() const;
    void setAlignment(Qt::Alignment a);

signals:
    void valueChanged(int value);
    void finalizedValue(int value);
    void showPopup();

public slots:
    // Hides the base method so that the value property and connections have a slot to call. Inside
    // this class the bare template name means the int base; without that qualifier the slot would
    // call itself endlessly.
    void setValue(int value) { tVeltrinSpinBox::setValue(value); }

protected:
    void notifyValueChanged(int v) override { emit valueChanged(v); }
    void notifyFinalizedValue(int v) override { emit finalizedValue(v); }
    void notifyShowPopup() override { emit showPopup(); }
};

class VeltrinSpinBoxDbl : public tVeltrinSpinBox<QDoubleSpinBox, double> {
    Q_OBJECT
    Q_PROPERTY(QString prefix READ prefix WRITE setPrefix)
    Q_PROPERTY(QString suffix READ suffix WRITE setSuffix)
    Q_PROPERTY(QString cleanText READ cleanText)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals)
    Q_PROPERTY(double minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(double maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(double singleStep READ singleStep WRITE setSingleStep)
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(QAbstractSpinBox::ButtonSymbols buttonSymbols READ buttonSymbols WRITE setButtonSymbols)
public:
    explicit VeltrinSpinBoxDbl(QWidget* parent = nullptr);

    QString prefix() const;
    void setPrefix(const QString& s);
    QString suffix() const;
    void setSuffix(const QString& s);
    QString cleanText() const;
    int decimals() const;
    // The inner QDoubleSpinBox rounds its value to the decimals in force, 2 by default. A value of
    // 0.004 set first becomes 0.00, and going to 3 decimals later can't bring it back, so set the
    // decimals before the value.
    void setDecimals(int d);
    double minimum() const;
    void setMinimum(double v);
    double maximum() const;
    void setMaximum(double v);
    void setRange(double minimum, double maximum);
    double singleStep() const;
    void setSingleStep(double v);
    QAbstractSpinBox::ButtonSymbols buttonSymbols() const;
    void setButtonSymbols(QAbstractSpinBox::ButtonSymbols s);

signals:
    void valueChanged(double value);
    void finalizedValue(double value);
    void showPopup();

public slots:
    void setValue(double value) { tVeltrinSpinBox::setValue(value); }

protected:
    void notifyValueChanged(double v) override { emit valueChanged(v); }
    void notifyFinalizedValue(double v) override { emit finalizedValue(v); }
    void notifyShowPopup() override { emit showPopup(); }
};
