/*
 * Shows a message with an icon, a wrapped text and a row of buttons, and reports which button
 * ended it. The static functions build a box, run exec() and adapt its result; exec() either opens
 * the dialog or, in an unattended run, lets unattendedAnswer() pick a button. Both ways fill
 * m_clickedButton and m_clickedStandard, which exec() clears first. The integer result alone is
 * ambiguous, because 0 stands for the first text button as well as for a box closed without one,
 * so the static functions look at clickedButton() too.
 */
#include "gui/VeltrinMessageBox.h"

#include "gui/Unattended.h"
#include "style/StyleServices.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyle>
#include <QVBoxLayout>

using Veltrin::GUI::FileOptionsDialog;

VeltrinMessageBox::VeltrinMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton),
      m_buttonBox(new QDialogButtonBox(Qt::Horizontal, this)), m_iconLabel(new QLabel(this)),
      m_textLabel(new QLabel(this)), m_buttonRow(new QHBoxLayout), m_icon(icon)
{
    setMinimumSize(450, 100);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 0, 0, 11);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(7, 32, 7, 0);
    top->setSpacing(6);
    // Icon and text are one block centred over the centred buttons: the two
    // spacers take the room the text does not need, in equal shares.
    top->addItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_iconLabel->setFixedSize(31, 31);
    top->addWidget(m_iconLabel, 0, Qt::AlignRight);
    // Plain text: messages carry preset names, file texts and document names.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setWordWrap(true);
    m_textLabel->setAlignment(Qt::AlignCenter);
    top->addWidget(m_textLabel);
    top->addItem(new QSpacerItem(20, 1, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(title);
    m_textLabel->setText(text);
    m_buttonRow->setContentsMargins(7, 6, 11, 0);
    m_buttonRow->setSpacing(6);

    // SP_CustomBase serves as the mark for "no icon": QMessageBox::NoIcon falls to the default
    // case, and the label then stays empty but keeps its place in the row.
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (icon) {
    case QMessageBox::Information: pixmap = QStyle::SP_MessageBoxInformation; break;
    case QMessageBox::Warning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: pixmap = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: pixmap = QStyle::SP_MessageBoxQuestion; break;
    default: break;
    }
    m_buttonBox->setCenterButtons(true);
    // The button box sends clicked() for buttons added later as well, so this one connection also
    // serves addButton().
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &VeltrinMessageBox::buttonClicked);
    // QMessageBox and QDialogButtonBox give their standard buttons the same numbers, so the flags
    // convert through int. With NoButton the row starts empty and is left to addButton().
    if (buttons)
        m_buttonBox->setStandardButtons(QDialogButtonBox::StandardButtons(int(buttons)));
    m_buttonRow->addWidget(m_buttonBox);
    main->addLayout(top);
    main->addLayout(m_buttonRow);
    // The box's sizes and margins grow with the interface like any window's;
    // the icon is then drawn at its label's size, not enlarged from 31 pixels.
    Veltrin::Style::scaleWidgetToStyle(this, true);
    if (pixmap != QStyle::SP_CustomBase) {
        const QIcon standard = QApplication::style()->standardIcon(pixmap);
        // setFixedSize() also set the minimum size, so this reads the label's side after scaling;
        // its current size is not settled before the layout has run.
        const QSize side = m_iconLabel->minimumSize();
        // QIcon::pixmap() may return less than the size asked for, hence the second scaling to the
        // label's size.
        if (!standard.isNull())
            m_iconLabel->setPixmap(standard.pixmap(side).scaled(side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

QPushButton* VeltrinMessageBox::addButton(const QString& text, QDialogButtonBox::ButtonRole role)
{
    auto* button = new QPushButton(text, m_buttonBox);
    // The position in m_customButtons is the result code of a text button, so the order of the
    // calls counts: the second action-role button answers 1.
    if (role == QDialogButtonBox::ActionRole)
        m_customButtons.append(button);
    m_buttonBox->addButton(button, role);
    return button;
}

void VeltrinMessageBox::setDefaultButton(QPushButton* button)
{
    // Also covers the overload below, which passes null when the box lacks the standard button;
    // the previous default then stays.
    if (!button || !m_buttonBox->buttons().contains(button))
        return;
    m_defaultButton = button;
    button->setDefault(true);
    button->setFocus(Qt::OtherFocusReason);
}

void VeltrinMessageBox::setDefaultButton(QMessageBox::StandardButton button)
{
    setDefaultButton(m_buttonBox->button(QDialogButtonBox::StandardButton(int(button))));
}

QString VeltrinMessageBox::text() const { return m_textLabel->text(); }

void VeltrinMessageBox::buttonClicked(QAbstractButton* button)
{
    // Recorded before done() ends the dialog, so that whoever called exec() can tell a click from
    // a close.
    m_clickedButton = button;
    m_clickedStandard = int(m_buttonBox->standardButton(button));
    // A standard button has a value other than 0, for example 16384 for Yes. A text button has the
    // standard value 0 and gives its index instead.
    done(m_clickedStandard != 0 ? m_clickedStandard
                                : int(m_customButtons.indexOf(static_cast<QPushButton*>(button))));
}

// Answers as if a button had been clicked, without opening the dialog: with the default button
// when one is set, else with one chosen from the box. With no button at all it leaves
// m_clickedButton null and returns 0, as closing the box would.
int VeltrinMessageBox::unattendedAnswer()
{
    QPushButton* answer = m_defaultButton;
    if (!answer && !m_buttonBox->buttons().isEmpty()) {
        // The box's own order: Ok first when present, else the lowest standard button, else the first text button.
        int best = 0;
        for (QAbstractButton* b : m_buttonBox->buttons()) {
            const int sb = int(m_buttonBox->standardButton(b));
            // Example: for Yes and No, 16384 is below 65536, so Yes is chosen whatever order
            // buttons() lists them in. Text buttons have sb 0 and are passed over here.
            if (sb && (best == 0 || sb == QDialogButtonBox::Ok || (best != QDialogButtonBox::Ok && sb < best))) {
                best = sb;
                answer = static_cast<QPushButton*>(b);
            }
        }
        // value(0) gives null when the list is empty, where an index access would be invalid.
        if (!answer)
            answer = m_customButtons.value(0);
    }
    m_clickedButton = answer;
    m_clickedStandard = answer ? int(m_buttonBox->standardButton(answer)) : 0;
    const int code = m_clickedStandard ? m_clickedStandard : int(m_customButtons.indexOf(answer));
    qCWarning(Veltrin::GUI::logGui, "Message box (unattended, answered %d): %s: %s", code,
              qUtf8Printable(windowTitle()), qUtf8Printable(text()));
    return answer ? code : 0;
}

int VeltrinMessageBox::exec()
{
    // Clears the last run's answer, so that a box shown again and then closed without a button
    // does not report the earlier click.
    m_clickedButton = nullptr;
    m_clickedStandard = 0;
    if (Veltrin::GUI::isUnattended())
        return unattendedAnswer();
    return QDialog::exec();
}

namespace {

// Turns a close without a button into 0, so the callers get either the value of a standard button
// or 0.
int runStandard(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                QMessageBox::StandardButtons buttons)
{
    VeltrinMessageBox box(icon, title, text, buttons, parent);
    const int result = box.exec();
    return box.clickedButton() ? result : 0;
}

} // namespace

int VeltrinMessageBox::question(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons)
{
    return runStandard(QMessageBox::Question, parent, title, text, buttons);
}

int VeltrinMessageBox::warning(QWidget* parent, const QString& title, const QString& text,
                               QMessageBox::StandardButtons buttons)
{
    return runStandard(QMessageBox::Warning, parent, title, text, buttons);
}

int VeltrinMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons)
{
    return runStandard(QMessageBox::Critical, parent, title, text, buttons);
}

int VeltrinMessageBox::textButtonBox(QMessageBox::Icon icon, QWidget* parent, const QString& title,
                                     const QString& text, const QString& text0, const QString& text1,
                                     const QString& text2, int defaultIndex)
{
    VeltrinMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // Qt's own translation of the button text.
    static const char* const buttonBoxContext = "QDialogButtonBox";
    const QString first = text0.isEmpty() ? QCoreApplication::translate(buttonBoxContext, "OK") : text0;
    // The buttons get the action role because addButton() numbers only those.
    QPushButton* buttons[3] = {box.addButton(first, QDialogButtonBox::ActionRole), nullptr, nullptr};
    if (!text1.isEmpty())
        buttons[1] = box.addButton(text1, QDialogButtonBox::ActionRole);
    if (!text2.isEmpty())
        buttons[2] = box.addButton(text2, QDialogButtonBox::ActionRole);
    // Index 0 sets no default here; an unattended run then picks the first text button by itself.
    // An index whose text was empty leads to a null button, which setDefaultButton() ignores.
    if (defaultIndex == 1 || defaultIndex == 2)
        box.setDefaultButton(buttons[defaultIndex]);
    const int result = box.exec();
    // A closed box and the first text button both give 0 from exec(); only the missing clicked
    // button separates the two.
    if (!box.clickedButton())
        return -1;
    return result;
}

int VeltrinMessageBox::information(QWidget* parent, const QString& title, const QString& text, const QString& text0,
                                   const QString& text1, const QString& text2, int defaultIndex)
{
    return textButtonBox(QMessageBox::Information, parent, title, text, text0, text1, text2, defaultIndex);
}

int VeltrinMessageBox::critical(QWidget* parent, const QString& title, const QString& text, const QString& text0,
                                const QString& text1, const QString& text2, int defaultIndex)
{
    return textButtonBox(QMessageBox::Critical, parent, title, text, text0, text1, text2, defaultIndex);
}
