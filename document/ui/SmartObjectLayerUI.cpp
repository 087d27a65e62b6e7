/*
 * Shows the state of one smart object layer and turns button clicks into command names for whoever
 * listens to PlaySimpleCommand; the layer itself is only read. The first start() builds both
 * button groups, then picks one by whether the layer holds embedded data, hides the other and
 * connects the buttons of the one that stays. Link state decides which warning or update button is
 * visible, while the flags from UserCommands decide which of the other buttons are enabled.
 */
#include "document/ui/SmartObjectLayerUI.h"

#include "document/base/PropertyPanels.h"
#include "document/model/SmartObjectLayer.h"
#include "document/workspace/UserCommands.h"
#include "document/workspace/WorkSpace.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Veltrin::Document {

namespace {

// Taking no focus keeps a click from moving the keyboard focus away from where it was.
QToolButton* toolButton(const char* name, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The constant exists for its initialiser, which registers the factory during static
// initialisation. The static_cast checks nothing at run time, so it relies on the factory being
// called only for objects of KindSmartObject. The panel is returned without a parent.
const bool smartObjectPanelRegistered =
    RegisterPropertyPanel(Layer::KindSmartObject, [](Scriptable& object, Layer*) -> BaseAutomationUI* {
        return new SmartObjectLayerUI(static_cast<SmartObjectLayer*>(&object));
    });

} // namespace

// Only the object name is set here; the child widgets stay null until start() runs.
SmartObjectLayerUI::SmartObjectLayerUI(const SmartObjectLayer* layer, QWidget* parent)
    : BaseAutomationUI(parent), layer_(layer)
{
    setObjectName(QStringLiteral("SmartObjectLayerUIClass"));
}

// Creates both groups whatever the layer is, since the choice between them falls in start(). Must
// run only once, as it installs the panel's layout.
void SmartObjectLayerUI::buildForm()
{
    resize(232, 294);
    setMinimumWidth(232);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(4, 4, 4, 0);

    gbLinked_ = new QGroupBox(this);
    gbLinked_->setObjectName(QStringLiteral("gbLinked"));
    auto* linked = new QVBoxLayout(gbLinked_);
    linked->setObjectName(QStringLiteral("verticalLayout"));
    linked->setSpacing(4);
    linked->setContentsMargins(0, 0, 0, 0);
    linkedRef_ = new QLabel(gbLinked_);
    linkedRef_->setObjectName(QStringLiteral("sLinkedRef"));
    linkedRef_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    warning_ = new QLabel(gbLinked_);
    warning_->setObjectName(QStringLiteral("sWarning"));
    linked->addWidget(linkedRef_);
    linked->addWidget(warning_);
    auto* linkedButtons = new QVBoxLayout();
    linkedButtons->setObjectName(QStringLiteral("verticalLayout_3"));
    linkedButtons->setSpacing(6);
    linkedButtons->setContentsMargins(10, 0, 10, 0);
    relink_ = toolButton("bnRelink", gbLinked_);
    refresh_ = toolButton("bnRefresh", gbLinked_);
    editContents1_ = toolButton("bnEditContents1", gbLinked_);
    linkedToEmbed_ = toolButton("bnLinkedToEmbed", gbLinked_);
    convertToLayers1_ = toolButton("bnConvertToLayers1", gbLinked_);
    for (QToolButton* b : {relink_, refresh_, editContents1_, linkedToEmbed_, convertToLayers1_})
        linkedButtons->addWidget(b);
    linked->addLayout(linkedButtons);
    auto* line = new QFrame(gbLinked_);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    linked->addWidget(line);

    gbEmbed_ = new QGroupBox(this);
    gbEmbed_->setObjectName(QStringLiteral("gbEmbed"));
    auto* embed = new QVBoxLayout(gbEmbed_);
    embed->setObjectName(QStringLiteral("verticalLayout_8"));
    embed->setSpacing(4);
    embed->setContentsMargins(10, 4, 10, 0);
    refresh2_ = toolButton("bnRefresh2", gbEmbed_);
    editContents2_ = toolButton("bnEditContents2", gbEmbed_);
    embedToLinked_ = toolButton("bnEmbedToLinked", gbEmbed_);
    convertToLayers2_ = toolButton("bnConvertToLayers2", gbEmbed_);
    for (QToolButton* b : {refresh2_, editContents2_, embedToLinked_, convertToLayers2_})
        embed->addWidget(b);
    embed->addStretch();

    outer->addWidget(gbLinked_);
    outer->addWidget(gbEmbed_);
    // Sets every text, so it must come after all the widgets have been created.
    retranslate();
}

void SmartObjectLayerUI::retranslate()
{
    gbLinked_->setTitle(QCoreApplication::translate("SmartObjectLayerUIClass", "Linked Smart Object"));
    // A placeholder that start() replaces with the linked file's name, which is why the form is
    // built before the layer is read.
    linkedRef_->setText(QStringLiteral("..."));
    warning_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "\u26A0 File Not Exist"));
    relink_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Relink..."));
    refresh_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Update Modified Content"));
    editContents1_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Edit Contents"));
    linkedToEmbed_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Embed"));
    convertToLayers1_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Convert to Layers"));
    gbEmbed_->setTitle(QCoreApplication::translate("SmartObjectLayerUIClass", "Embeded Smart Object"));
    refresh2_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Update Modified Content"));
    editContents2_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Edit Contents"));
    embedToLinked_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Convert to Linked..."));
    convertToLayers2_->setText(QCoreApplication::translate("SmartObjectLayerUIClass", "Convert to Layers"));
}

// The command pointer is captured, not the characters, so it must outlive the connection; the
// string literals passed by start() do.
void SmartObjectLayerUI::bind(QToolButton* button, const char* command, bool hidePopup)
{
    connect(button, &QToolButton::clicked, this, [this, command, hidePopup] {
        // The zero timer puts off hiding until control returns to the event loop, so the popup is
        // not hidden in the middle of its button's click and the command is emitted first. With
        // the parent as context, the timer does nothing if the parent is destroyed before then.
        if (hidePopup && parentWidget())
            QTimer::singleShot(0, parentWidget(), &QWidget::hide);
        emit PlaySimpleCommand(command);
    });
}

void SmartObjectLayerUI::start(WorkSpace* ws)
{
    workspace_ = ws;
    // gbLinked_ doubles as the mark that the form exists.
    if (!gbLinked_)
        buildForm();
    // Without a workspace the flags are 0, which disables each button that is tested against them
    // below.
    const uint32_t flags = ws ? UserCommands::SO_Flags(ws, ws->Active()) : 0;
    if (!layer_)
        return;
    const int state = layer_->LinkState();
    // No embedded data means a linked object. The link alone cannot tell the two apart, because an
    // embedded object may also carry a file name.
    if (layer_->EmbeddedData().isEmpty()) {
        gbEmbed_->hide();
        linkedRef_->setText(layer_->Link().fileName);
        // The state has one value at a time, so the missing-file warning and the update button
        // never appear together.
        warning_->setVisible(state == SmartObjectLayer::LinkMissing);
        refresh_->setVisible(state == SmartObjectLayer::LinkModified);
        relink_->setEnabled(flags & UserCommands::SORelink);
        editContents1_->setEnabled(flags & UserCommands::SOEditContents);
        linkedToEmbed_->setEnabled(flags & UserCommands::SOLinkedToEmbed);
        convertToLayers1_->setEnabled(flags & UserCommands::SOConvertToLayers);
        // Relink keeps the popup open, as does converting to linked below; the other commands
        // close it.
        bind(relink_, "SO_RelinkToFile", false);
        bind(refresh_, "SO_UpdateModifiedContent", true);
        bind(editContents1_, "SO_EditContents", true);
        bind(linkedToEmbed_, "SO_LinkedToEmbed", true);
        bind(convertToLayers1_, "SO_ConvertToLayers", true);
    } else {
        gbLinked_->hide();
        // An embedded object can be updated only if it still names a file and that file counts as
        // modified; with an empty name the button stays hidden whatever the state.
        refresh2_->setVisible(!layer_->Link().fileName.isEmpty() && state == SmartObjectLayer::LinkModified);
        editContents2_->setEnabled(flags & UserCommands::SOEditContents);
        embedToLinked_->setEnabled(flags & UserCommands::SOEmbedToLinked);
        convertToLayers2_->setEnabled(flags & UserCommands::SOConvertToLayers);
        bind(refresh2_, "SO_UpdateModifiedContent", true);
        bind(editContents2_, "SO_EditContents", true);
        bind(embedToLinked_, "SO_EmbedToLinked", false);
        bind(convertToLayers2_, "SO_ConvertToLayers", true);
    }
}

} // namespace Veltrin::Document
