#include "gui/VeltrinMessageBox.h"

#include "gui/Unattended.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

VeltrinMessageBox::VeltrinMessageBox(QMessageBox::Icon icon, const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_icon(icon), m_buttons(buttons) {
    setWindowTitle(title);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    m_title = new QLabel(title, this);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    layout->addWidget(m_title);

    auto* row = new QHBoxLayout;
    QStyle::StandardPixmap pixmap = QStyle::SP_CustomBase;
    switch (icon) {
    case QMessageBox::Information: pixmap = QStyle::SP_MessageBoxInformation; break;
    case QMessageBox::Warning: pixmap = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Critical: pixmap = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: pixmap = QStyle::SP_MessageBoxQuestion; break;
    default: break;
    }
    if (pixmap != QStyle::SP_CustomBase) {
        auto* iconLabel = new QLabel(this);
        iconLabel->setPixmap(style()->standardIcon(pixmap).pixmap(32, 32));
        iconLabel->setAlignment(Qt::AlignTop);
        row->addWidget(iconLabel);
    }
    m_text = new QLabel(text, this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1);
    layout->addLayout(row);

    m_box = new QDialogButtonBox(QDialogButtonBox::StandardButtons(int(buttons)), Qt::Horizontal, this);
    layout->addWidget(m_box);
    connect(m_box, &QDialogButtonBox::clicked, this, &VeltrinMessageBox::buttonClicked);
    setMinimumWidth(360);
}

void VeltrinMessageBox::setDefaultButton(QMessageBox::StandardButton button) {
    m_default = button;
    if (QPushButton* b = m_box->button(QDialogButtonBox::StandardButton(button))) b->setDefault(true);
}

QMessageBox::StandardButton VeltrinMessageBox::defaultButton() const {
    if (m_default != QMessageBox::NoButton) return m_default;
    if (m_buttons & QMessageBox::Ok) return QMessageBox::Ok;
    for (int bit = QMessageBox::FirstButton; bit <= QMessageBox::LastButton; bit <<= 1)
        if (m_buttons & bit) return QMessageBox::StandardButton(bit);
    return QMessageBox::NoButton;
}

QString VeltrinMessageBox::text() const { return m_text->text(); }

void VeltrinMessageBox::buttonClicked(QAbstractButton* button) {
    m_pressed = int(m_box->standardButton(button));
    done(m_pressed);
}

int VeltrinMessageBox::exec() {
    if (Veltrin::GUI::isUnattended()) {
        m_pressed = int(defaultButton());
        qCWarning(Veltrin::GUI::logGui(), "Message box (unattended, answered %d): %s: %s", m_pressed,
                  qUtf8Printable(windowTitle()), qUtf8Printable(text()));
        return m_pressed;
    }
    m_pressed = QMessageBox::NoButton;
    const int result = QDialog::exec();
    return m_pressed != QMessageBox::NoButton ? m_pressed : (result == QDialog::Rejected ? int(QMessageBox::Cancel) : result);
}

int VeltrinMessageBox::critical(QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons) {
    VeltrinMessageBox box(QMessageBox::Critical, title, text, buttons, parent);
    return box.exec();
}

void VeltrinMessageBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(palette().color(QPalette::Mid));
    p.setBrush(palette().color(QPalette::Window));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}
