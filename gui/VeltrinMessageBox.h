#pragma once
// The product's modal message box on a frameless dialog.
#include <QDialog>
#include <QMessageBox>

class QLabel;
class QDialogButtonBox;

class VeltrinMessageBox : public QDialog {
    Q_OBJECT
public:
    VeltrinMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                      QMessageBox::StandardButtons buttons = QMessageBox::Ok, QWidget* parent = nullptr);

    // Runs modally and returns the pressed standard button. Unattended runs
    // log the message and answer with the default button at once.
    int exec() override;

    static int critical(QWidget* parent, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    void setDefaultButton(QMessageBox::StandardButton button);
    QMessageBox::StandardButton defaultButton() const;
    QString text() const;
    QMessageBox::Icon icon() const { return m_icon; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buttonClicked(QAbstractButton* button);

    QMessageBox::Icon m_icon;
    QMessageBox::StandardButtons m_buttons;
    QLabel* m_title = nullptr;
    QLabel* m_text = nullptr;
    QDialogButtonBox* m_box = nullptr;
    QMessageBox::StandardButton m_default = QMessageBox::NoButton;
    int m_pressed = QMessageBox::NoButton;
};
