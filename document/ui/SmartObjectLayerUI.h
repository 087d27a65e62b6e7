#pragma once
// The "Smart Object Properties" panel: for a linked smart object its file,
// a missing-file warning and relink, update, edit, embed and convert
// buttons; for an embedded one update, edit, convert to linked and convert
// to layers. Buttons are enabled by UserCommands::SO_Flags and send their
// command names through PlaySimpleCommand.
#include "document/ui/BaseAutomationUI.h"

class QGroupBox;
class QLabel;
class QToolButton;

namespace Veltrin::Document {

class SmartObjectLayer;

class SmartObjectLayerUI : public BaseAutomationUI {
    Q_OBJECT
public:
    explicit SmartObjectLayerUI(const SmartObjectLayer* layer, QWidget* parent = nullptr);

signals:
    void PlaySimpleCommand(const char* command);

public slots:
    // Fills the panel for the workspace's active layers.
    void start(Veltrin::Document::WorkSpace* ws);
    void accept(bool) {}

private:
    void buildForm();
    void retranslate();
    // Connects the button to its command; hidePopup: the panel's popup
    // closes first.
    void bind(QToolButton* button, const char* command, bool hidePopup);

    const SmartObjectLayer* layer_;
    WorkSpace* workspace_ = nullptr;
    QGroupBox* gbLinked_ = nullptr;
    QGroupBox* gbEmbed_ = nullptr;
    QLabel* linkedRef_ = nullptr;
    QLabel* warning_ = nullptr;
    QToolButton* relink_ = nullptr;
    QToolButton* refresh_ = nullptr;
    QToolButton* editContents1_ = nullptr;
    QToolButton* linkedToEmbed_ = nullptr;
    QToolButton* convertToLayers1_ = nullptr;
    QToolButton* refresh2_ = nullptr;
    QToolButton* editContents2_ = nullptr;
    QToolButton* embedToLinked_ = nullptr;
    QToolButton* convertToLayers2_ = nullptr;
};

} // namespace Veltrin::Document
