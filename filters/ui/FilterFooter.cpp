/*
 * Builds the strip of buttons at the bottom of a filter's panel and passes its clicks on as
 * signals of the footer. The constructor lays out the widgets, hides Autorun and Run and wires the
 * controls to those signals. Bind then connects the signals to a filter's slots and decides which
 * parts of the upper row show. Texts are set in a separate pass that can be repeated without
 * touching layout or connections.
 */
#include "filters/ui/FilterFooter.h"

#include "filters/ui/LanguageChange.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Veltrin::Document::Filters {

FilterFooter::FilterFooter(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    autoRun_->hide();
    run_->hide();
    run_->setText(QCoreApplication::translate("CommonText", "Run"));
    connect(preview_, &QCheckBox::toggled, this, &FilterFooter::PreviewFixedBox);
    connect(buttons_, &QDialogButtonBox::accepted, this, &FilterFooter::Accepted);
    connect(buttons_, &QDialogButtonBox::rejected, this, &FilterFooter::Rejected);
    connect(defaults_, &QPushButton::clicked, this, &FilterFooter::DefaultsClicked);
    connect(run_, &QPushButton::clicked, this, &FilterFooter::RunClicked);
    connect(autoRun_, &QCheckBox::toggled, this, &FilterFooter::AutoRunChecked);
    // While Autorun is checked, Run is disabled. run_ is the context object, so the connection
    // ends with the button.
    connect(autoRun_, &QCheckBox::toggled, run_, [this](bool on) { run_->setEnabled(!on); });
    ConnectLanguageChange(this);
}

void FilterFooter::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName("FilterFooter");
    resize(377, 81);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName("verticalLayout");
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);

    // The upper row is a widget of its own, not a bare layout, so that Bind can hide all of it
    // with one call.
    upper_ = new QWidget(this);
    upper_->setObjectName("wUpperBox");
    auto* row = new QHBoxLayout(upper_);
    row->setObjectName("horizontalLayout_2");
    row->setSpacing(6);
    row->setContentsMargins(7, 0, 7, 5);
    preview_ = new QCheckBox(upper_);
    preview_->setObjectName("cbPreviewFixedBox");
    row->addWidget(preview_);
    autoRun_ = new QCheckBox(upper_);
    autoRun_->setObjectName("ckAutoRun");
    row->addWidget(autoRun_);
    row->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    run_ = new QPushButton(upper_);
    run_->setObjectName("bnRun");
    row->addWidget(run_);
    outer->addWidget(upper_);

    line_ = new QFrame(this);
    line_->setObjectName("line");
    line_->setFrameShape(QFrame::HLine);
    line_->setFrameShadow(QFrame::Plain);
    line_->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    outer->addWidget(line_);

    auto* lower = new QHBoxLayout();
    lower->setObjectName("horizontalLayout");
    lower->setSpacing(6);
    lower->setContentsMargins(7, 5, 7, 6);
    defaults_ = new QPushButton(this);
    defaults_->setObjectName("bnRestoreDefaults");
    lower->addWidget(defaults_);
    lower->addItem(new QSpacerItem(20, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttons_ = new QDialogButtonBox(this);
    buttons_->setObjectName("buttonBox");
    buttons_->setOrientation(Qt::Horizontal);
    buttons_->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    lower->addWidget(buttons_);
    outer->addLayout(lower);

    setTabOrder(preview_, defaults_);
    // Comes last because it sets texts on widgets created above.
    RetranslateUi();
}

void FilterFooter::RetranslateUi()
{
    preview_->setText(QCoreApplication::translate("FilterFooter", "Preview Fixed Box"));
    autoRun_->setText(QCoreApplication::translate("FilterFooter", "Autorun"));
    run_->setToolTip(QCoreApplication::translate("FilterFooter", "Run full processing"));
    defaults_->setText(QCoreApplication::translate("FilterFooter", "Restore Defaults"));
}

void FilterFooter::Retranslate()
{
    RetranslateUi();
    // Run takes its text from the CommonText context, so RetranslateUi leaves it out and it is set
    // again here.
    run_->setText(QCoreApplication::translate("CommonText", "Run"));
}

// The slots arrive as strings that Qt matches at run time: a wrong signature shows up as a failed
// connection, not as a build error. Connections add up, so a second call with the same receiver
// makes its slots run twice per click.
void FilterFooter::Bind(QObject* receiver, const char* acceptedSlot, const char* rejectedSlot,
                        const char* defaultsSlot, const char* previewSlot)
{
    preview_->setVisible(previewSlot != nullptr);
    if (previewSlot) {
        upper_->show();
        connect(this, SIGNAL(PreviewFixedBox(bool)), receiver, previewSlot);
    } else {
        upper_->setVisible(!run_->isHidden());
    }
    if (acceptedSlot)
        connect(this, SIGNAL(Accepted()), receiver, acceptedSlot);
    if (rejectedSlot)
        connect(this, SIGNAL(Rejected()), receiver, rejectedSlot);
    if (defaultsSlot)
        connect(this, SIGNAL(DefaultsClicked()), receiver, defaultsSlot);
    // isHidden() tells whether the widget itself was hidden; isVisible() would be false until the
    // panel is on screen. Run has to be shown before Bind to count here.
    upper_->setVisible(!preview_->isHidden() || !run_->isHidden());
}

// A change between checked and unchecked goes out as PreviewFixedBox, just as a click does;
// setting the present state again emits nothing.
void FilterFooter::SetPreviewFixedBoxState(Qt::CheckState state) { preview_->setCheckState(state); }

} // namespace Veltrin::Document::Filters
