#pragma once
// The product window's tool table: one entry per view tool (the two stroke
// pens, the stroke eraser, the history brush, the hand and the zoom), each
// with its checkable action, its texts and the option controls that belong
// to it with their default values. PluginUI::createTools builds it with
// makeToolTable, setLang and setFilter re-translate it with retranslateTools,
// and the filters' tool palettes get its actions through addToolsToPalette.
#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <map>

class QAbstractButton;
class QAction;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QToolButton;
class QWidget;
class PowerParam;
class VeltrinParam;

namespace Veltrin {
class DataUtils;
struct BrushSettings;
namespace DataView {
class AbstractTool;
}
namespace GUI {
class ToolPalette;
}
} // namespace Veltrin

// Tool ids beside the stroke engine's pens (100 to 103).
enum WindowToolId : int { kToolHand = 105, kToolZoom = 106 };

struct ToolBinding {
    QWidget* control = nullptr;  // the option control (null: a separator line), not owned
    QWidget* control2 = nullptr; // the same control again
    QVariant defaultValue;
    QVariant value; // starts as a copy of defaultValue
    int minimum = 0;
    int maximum = 0;
};

struct ToolEntry {
    Veltrin::DataView::AbstractTool* tool = nullptr; // not owned
    QAction* action = nullptr;                       // owned by the tool frame
    QAbstractButton* button = nullptr;               // null for the entries made here
    const char* name = nullptr;
    const char* altName = nullptr; // outside the deblur mode, with filterContext
    const char* hint = nullptr;
    const char* altHint = nullptr;
    bool filterContext = false; // "LumidorTools" / "BlurTools" rather than "UndoRedo" / "DocumentTools"
    bool penTool = false;
    int id = 0;
    QList<ToolBinding> bindings;
};

using ToolTable = std::map<int, ToolEntry>;

// The option controls of the window form that the tools bind, and the group
// that holds them.
struct ToolControls {
    PowerParam* penSize = nullptr;    // "toolsPenSize"
    VeltrinParam* penHard = nullptr;  // "toolsPenHard"
    VeltrinParam* strength = nullptr; // "toolsStrength"
    QWidget* eraseModeRow = nullptr;  // "toolsEraseMode"
    QComboBox* eraseMode = nullptr;   // "comboEraseMode"
    QCheckBox* protectRed = nullptr;  // "toolsProtectRed"
    QCheckBox* protectBlue = nullptr; // "toolsProtectBlue"
    QWidget* group = nullptr;         // "grpToolsOption": shown only while a brush tool is chosen
};

// The view tools the entries select, not owned.
struct ViewTools {
    Veltrin::DataView::AbstractTool* pen = nullptr;     // the stroke pens and the eraser
    Veltrin::DataView::AbstractTool* history = nullptr; // the history brush
    Veltrin::DataView::AbstractTool* hand = nullptr;
    Veltrin::DataView::AbstractTool* zoom = nullptr;
};

// A checkable, unchecked action with the theme icon and no text, data -1,
// added to parent; triggered(bool) goes to onTriggered.
QAction* createToolAction(QWidget* parent, const QString& iconName, const std::function<void(bool)>& onTriggered);
// A 29 x 29 checkable auto-raise tool button of shape "ToolType", without
// keyboard focus, in the layout's widget and added to the layout.
QToolButton* createToolButton(QBoxLayout* layout, const QString& objectName);

// "erase all strokes" (0), "erase only red strokes" (3), "erase only blue
// strokes" (1); the combo's window title is the label's text.
void fillEraseModeCombo(QComboBox* combo, const QString& labelText);

// Builds the tool frame's actions and buttons and the six entries with their
// bindings from the brush defaults of the stroke engine. onTriggered is the
// window's PluginUI::toolBtnClick.
ToolTable makeToolTable(QFrame* toolFrame, const ToolControls& controls, Veltrin::DataUtils& strokes,
                        const ViewTools& tools, const std::function<void(bool)>& onTriggered);

// Actions' texts and status tips (and the buttons' tool and status tips) for a mode.
void retranslateTools(ToolTable& tools, int mode);
// The entry's translated name and hint for a mode.
QString toolName(const ToolEntry& entry, int mode);
QString toolHint(const ToolEntry& entry, int mode);

// Puts the actions into a filter's tool palette: the pens (101, 100, 102) at
// index when withPens, then the history brush; returns the next index.
int addToolsToPalette(const ToolTable& tools, Veltrin::GUI::ToolPalette* palette, int index, bool withPens);

// The first entry, in id order, whose button or action is checked; null when none.
ToolEntry* checkedTool(ToolTable& tools);
// The entry of an action or a button (one of them null), or null.
ToolEntry* toolOf(ToolTable& tools, const QAction* action, const QAbstractButton* button);

// One tool at a time: every other entry of the table (for a button), or
// every other checkable action beside the action in its widgets, unchecked.
void checkOnly(ToolTable& tools, const ToolEntry& entry, QAction* action, QAbstractButton* button);
// Every entry unchecked.
void uncheckTools(ToolTable& tools);

// The option controls show a chosen tool's own brush: a pen its size (the
// eraser also its erase mode), the history brush its size, hardness and
// strength; the group hides for the hand and the zoom, which have none.
// brush: the tool's settings (ignored for the hand and the zoom).
void showToolControls(const ToolControls& controls, const ToolEntry& entry, const Veltrin::BrushSettings& brush);
// The option controls into the tool's brush; true when the size or the
// hardness changed, which the brush cursor follows.
bool readToolControls(const ToolControls& controls, int toolId, Veltrin::BrushSettings& brush);

// The history brush's refusal before a full result.
QString historyBrushRefusal();
