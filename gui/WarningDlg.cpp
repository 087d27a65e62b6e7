/*
 * Asks two modal questions and returns the pressed button's code. askYesNo fills the form that
 * setupUi builds inside a WarningDlg, where clickedButton turns the click into the result of
 * exec(). askSaveChanges assembles its own dialog from plain widgets and answers with QMessageBox
 * codes. Both look at isUnattended() before exec(), which would otherwise wait for a user, and log
 * the question with the answer they give.
 */
#include "gui/WarningDlg.h"

#include "gui/Unattended.h"
#include "kernel/ProductIdentity.h"
#include "style/StyleServices.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <memory>

void Ui::WarningDlgClass::setupUi(QDialog* dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("WarningDlgClass"));
    // Just a starting size: the constructor ends with fitToText(), which replaces it.
    dialog->resize(200, 100);
    dialog->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    // Built with the dialog as parent, the grid becomes its layout at once; horizontalLayout has
    // no parent until addLayout() takes it in. Rows 0 to 4 are the message, a line, a 6 px gap,
    // the buttons and another 6 px gap.
    gridLayout = new QGridLayout(dialog);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->setSpacing(0);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    msgLabel = new QLabel(dialog);
    msgLabel->setObjectName(QStringLiteral("msgLabel"));
    msgLabel->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    msgLabel->setAlignment(Qt::AlignCenter);
    msgLabel->setWordWrap(true);
    // Plain text: the questions name presets and files.
    msgLabel->setTextFormat(Qt::PlainText);
    horizontalLayout->addWidget(msgLabel);
    horizontalLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    gridLayout->addLayout(horizontalLayout, 0, 0);
    line = new QFrame(dialog);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    gridLayout->addWidget(line, 1, 0);
    gridLayout->addItem(new QSpacerItem(6, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 0);
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    buttonBox->setMinimumSize(0, 24);
    gridLayout->addWidget(buttonBox, 3, 0);
    gridLayout->addItem(new QSpacerItem(6, 6, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);
    retranslateUi(dialog);
}

// Writes to msgLabel, so setupUi calls it last. askYesNo replaces both texts with its own.
void Ui::WarningDlgClass::retranslateUi(QDialog* dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("WarningDlgClass", "WarningDlg"));
    msgLabel->setText(QCoreApplication::translate("WarningDlgClass", "Question, Warning or Message"));
}

WarningDlg::WarningDlg(QWidget* parent)
    : FileOptionsDialog(parent, Movable | ShowIcon | ShowTitle | CloseButton), m_ui(new Ui::WarningDlgClass)
{
    m_ui->setupUi(this);
    m_ui->buttonBox->setContentsMargins(6, 0, 6, 0);
    // Must come before the scaling below, or the margin added here would be left out of it.
    addTitleBarMargin(m_ui->horizontalLayout, TitleBar);
    connect(m_ui->buttonBox, &QDialogButtonBox::clicked, this, &WarningDlg::clickedButton);
    // Its margins (the title band's among them) grow with the interface, as the band does.
    Veltrin::Style::scaleWidgetToStyle(this, true);
    fitToText();
}

void WarningDlg::fitToText()
{
    adjustSize();
    const QSize hint = sizeHint();
    // Only the width has a floor, and it follows the interface scale: a hint of 180x90 at scale
    // 1.5 gives max(180, 450), so 450x90. The cast to int is needed because std::max wants two
    // arguments of one type.
    resize(std::max(hint.width(), int(300 * Veltrin::Style::styleScale())), hint.height());
}

// Frees just the struct of pointers. The widgets they point to are children of the dialog and go
// with it.
WarningDlg::~WarningDlg() = default;

// done() makes exec() return the button's own code, such as 0x4000 for Yes, instead of Accepted. A
// button that isn't a standard one gives 0, the same value QDialog::reject() uses.
void WarningDlg::clickedButton(QAbstractButton* button) { done(int(m_ui->buttonBox->standardButton(button))); }

// Compare the result with the Yes code: No is 0x10000, so a plain truth test would take it for
// consent.
int WarningDlg::askYesNo(QWidget* parent, const QString& text, const QString& title)
{
    WarningDlg dlg(parent);
    dlg.m_ui->buttonBox->setStandardButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    dlg.m_ui->buttonBox->setCenterButtons(true);
    dlg.setWindowTitle(title);
    dlg.m_ui->msgLabel->setText(text);
    dlg.fitToText(); // a long question wraps instead of running under the title band
    if (Veltrin::GUI::isUnattended()) {
        qCWarning(Veltrin::GUI::logGui, "Question (unattended, answered No): %s: %s", qUtf8Printable(title),
                  qUtf8Printable(text));
        return QDialogButtonBox::No;
    }
    return dlg.exec();
}

namespace Veltrin::GUI {

int askSaveChanges(QWidget* parent, const QString& name)
{
    // Changes the wording only. The agreeing button returns QMessageBox::Save even when it reads
    // Apply.
    const bool save = productKind() == 2;
    // Since the lambda hides the literals from Qt's text extraction, each one is marked with
    // QT_TRANSLATE_NOOP. The context there must stay the same as the one used here, or the lookup
    // finds no translation.
    auto text = [](const char* source) { return QCoreApplication::translate("QuitDialog", source); };
    // arg() belongs to the second branch alone, as the texts for an empty name have no %1 to fill.
    const QString question =
        name.isEmpty() ? text(save ? QT_TRANSLATE_NOOP("QuitDialog", "Do you want to save the changes?")
                                   : QT_TRANSLATE_NOOP("QuitDialog", "Do you want to apply the changes?"))
                       : text(save ? QT_TRANSLATE_NOOP("QuitDialog", "Do you want to save the changes to %1?")
                                   : QT_TRANSLATE_NOOP("QuitDialog", "Do you want to apply the changes to %1?"))
                             .arg(name);
    if (isUnattended()) {
        qCWarning(logGui, "Question (unattended, answered %s): %s", save ? "Save" : "Apply",
                  qUtf8Printable(question));
        return QMessageBox::Save;
    }
    std::unique_ptr<QDialog> dialog;
    // A second, non-owning pointer to the dialog held by the unique_ptr. Non-null also tells the
    // code below to install the content through setContentLayout().
    RoundedShadowdedDialog* rounded = nullptr;
    if (Style::isModernStyle())
        dialog.reset(rounded = new RoundedShadowdedDialog(parent));
    else
        dialog = std::make_unique<QDialog>(parent, Style::dialogWindowFlags());
    dialog->setWindowTitle(text(QT_TRANSLATE_NOOP("QuitDialog", "Attention")));

    auto* label = new QLabel;
    label->setTextFormat(Qt::PlainText); // the host's document name
    label->setAlignment(Qt::AlignCenter);
    label->setText(question);
    auto* dontButton = new QPushButton(text(save ? QT_TRANSLATE_NOOP("QuitDialog", "&Don't save")
                                                 : QT_TRANSLATE_NOOP("QuitDialog", "&Don't apply")));
    auto* cancelButton = new QPushButton(text(QT_TRANSLATE_NOOP("QuitDialog", "Cancel")));
    auto* saveButton = new QPushButton(
        text(save ? QT_TRANSLATE_NOOP("QuitDialog", "&Save") : QT_TRANSLATE_NOOP("QuitDialog", "&Apply")));
    auto* row = new QHBoxLayout;
    row->addWidget(dontButton);
    row->addSpacing(20);
    row->addStretch();
    row->addWidget(cancelButton);
    row->addWidget(saveButton);
    auto* content = new QVBoxLayout;
    content->addWidget(label);
    content->addSpacing(9);
    content->addLayout(row);
    if (rounded)
        rounded->setContentLayout(content);
    else
        dialog->setLayout(content);
    // Follows the installing of the layout because setDefault() registers the button with the
    // dialog it finds among its parents. Enter then means Save or Apply.
    saveButton->setFocus(Qt::OtherFocusReason);
    saveButton->setDefault(true);
    // The lambdas capture this raw pointer, as a unique_ptr can't be copied. It stays valid while
    // they can run, for the dialog outlives exec().
    QDialog* d = dialog.get();
    QObject::connect(dontButton, &QPushButton::clicked, d, [d] { d->done(QMessageBox::Discard); });
    QObject::connect(saveButton, &QPushButton::clicked, d, [d] { d->done(QMessageBox::Save); });
    QObject::connect(cancelButton, &QPushButton::clicked, d, [d] { d->done(QMessageBox::Cancel); });
    const int result = dialog->exec();
    // Closing the window or pressing Escape ends the dialog with 0. Mapping that to Cancel leaves
    // callers three codes to handle.
    return result == 0 ? int(QMessageBox::Cancel) : result;
}

} // namespace Veltrin::GUI
