#pragma once
// The system's message box on the frameless dialog base: an icon kind, a title,
// a word-wrapped plain text and either standard buttons or up to three buttons
// with free texts. Unattended runs log the message and answer at once.
#include "gui/FileOptionsDialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>

class QHBoxLayout;
class QLabel;
class QPushButton;

class VeltrinMessageBox : public Veltrin::GUI::FileOptionsDialog {
    Q_OBJECT
public:
    VeltrinMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok, QWidget* parent = nullptr);

    // A push button with the text; action-role buttons are the box's text buttons, in order.
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role);
    // Only a button of the box becomes the default (and takes the focus).
    void setDefaultButton(QPushButton* button);
    void setDefaultButton(QMessageBox::StandardButton button);
    QPushButton* defaultButton() const { return m_defaultButton; }

    // The standard button that closed the box, else the text button's index,
    // else 0 (closed without a button). Unattended runs answer with the
    // default button (the first button when none is set).
    int exec() override;

    QString text() const;
    QMessageBox::Icon icon() const { return m_icon; }
    QAbstractButton* clickedButton() const { return m_clickedButton; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }
    const QList<QPushButton*>& customButtons() const { return m_customButtons; }

    static int question(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No);
    static int warning(QWidget* parent, const QString& title, const QString& text,
                       QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    // Boxes with text buttons: the clicked button's index (0 to 2), −1 when
    // closed without one. An empty first text gives "OK"; empty others are left out.
    static int textButtonBox(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
                             const QString& text0, const QString& text1 = QString(), const QString& text2 = QString(),
                             int defaultIndex = 0);
    static int information(QWidget* parent, const QString& title, const QString& text, const QString& text0,
                           const QString& text1 = QString(), const QString& text2 = QString(), int defaultIndex = 0);
    static int critical(QWidget* parent, const QString& title, const QString& text, const QString& text0,
                        const QString& text1, const QString& text2 = QString(), int defaultIndex = 0);

private:
    void buttonClicked(QAbstractButton* button);
    int unattendedAnswer();

    QPushButton* m_defaultButton = nullptr;
    QDialogButtonBox* m_buttonBox;
    QAbstractButton* m_clickedButton = nullptr;
    int m_clickedStandard = 0;
    QList<QPushButton*> m_customButtons;
    QLabel* m_iconLabel;
    QLabel* m_textLabel;
    QHBoxLayout* m_buttonRow;
    QMessageBox::Icon m_icon;
};
