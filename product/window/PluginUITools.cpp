// The window's tool palette: the tool table with its option controls, the
// tool choice through the stroke engine's view tools, and the context panel
// a right click on the image opens.
#include "product/window/PluginUI.h"

#include "dataview/ImageWindow.h"
#include "gui/PowerParam.h"
#include "gui/ToolPalette.h"
#include "product/window/parts/ContextPanel.h"
#include "product/window/parts/ToolChooser.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QTimer>

#include <algorithm>

using namespace Veltrin;

namespace {

ToolControls toolControls(PluginUI& w)
{
    return {w.toolsPenSize,   w.toolsPenHard,    w.toolsStrength,    w.toolsEraseMode,
            w.comboEraseMode, w.toolsProtectRed, w.toolsProtectBlue, w.grpToolsOption};
}

} // namespace

void PluginUI::createTools()
{
    redDefocus->setRange(0, 1000, 100);
    redDefocus->setValue(dataUtils.defocus);
    connect(redDefocus, &PowerParam::valueChanged, this, &PluginUI::OnFilterValueChanged);
    widgetInnerCtrl->hide();
    toolsOriginal->hide();
    toolsProtectRed->hide();
    toolsProtectBlue->hide();
    fillEraseModeCombo(comboEraseMode, labelEraseMode->text());
    // No tool is chosen yet: nothing for the group to show.
    grpToolsOption->hide();
    const ToolControls controls = toolControls(*this);
    // The actions reach toolBtnClick through a slot connection of their own,
    // so that the slot sees which action sent it.
    tools = makeToolTable(toolFrame, controls, dataUtils,
                          {strokeTools.penTool(), strokeTools.historyTool(), &moveTool, &zoomTool}, {});
    for (auto& [id, entry] : tools)
        connect(entry.action, &QAction::triggered, this, QOverload<bool>::of(&PluginUI::toolBtnClick));
    strokeTools.setHistoryAction(tools.at(kToolHistoryBrush).action);
    toolChooser = new ToolChooser(tools, controls, dataUtils, controller, this);
    connect(toolChooser, &ToolChooser::viewToolChosen, this,
            [this](DataView::AbstractTool* tool) { mainView->SetTool(tool); });
    connect(toolChooser, &ToolChooser::strokesWanted, this, QOverload<>::of(&PluginUI::showStroke),
            Qt::QueuedConnection);
    connect(toolChooser, &ToolChooser::afterTabWanted, this, [this] { mainView->SetSplitTabbedIndex(0, true); });
    connect(toolChooser, &ToolChooser::cursorChanged, this, [this] { strokeTools.refreshCursor(); });
    connect(toolChooser, &ToolChooser::toolChanged, this, &PluginUI::checkUndoRedo);
    for (auto* param : {static_cast<QWidget*>(toolsPenSize), static_cast<QWidget*>(toolsPenHard),
                        static_cast<QWidget*>(toolsStrength)})
        connect(param, SIGNAL(valueChanged(int)), this, SLOT(OnToolValueChanged()));
    connect(comboEraseMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &PluginUI::OnToolValueChanged);
    for (const char* name : {"btnHandTool", "btnZoomTool"})
        if (QWidget* button = toolFrame->findChild<QWidget*>(QLatin1String(name)))
            button->installEventFilter(this);
    // A filter's own palette takes the history brush, and the pens where
    // strokes apply; the others show the tool frame.
    for (const ProductMode& m : kProductModes) {
        if (!m.palette)
            continue;
        if (auto* palette = qobject_cast<GUI::ToolPalette*>(filterOf(m.number)->MakeToolPalette())) {
            addToolsToPalette(tools, palette, 1, m.strokes);
            // A filter's own tool switched on, by the user or by the filter
            // itself, takes the view from the window's tools.
            for (QAction* action : palette->actions()) {
                if (!action->isCheckable() ||
                    std::any_of(tools.begin(), tools.end(), [&](const auto& t) { return t.second.action == action; }))
                    continue;
                connect(action, &QAction::toggled, toolChooser, [this](bool on) {
                    if (on)
                        toolChooser->release();
                });
            }
        }
    }
    retranslateTools(tools, controller.mode());
    contextPanel = std::make_unique<ContextPanel>(mainView, tools, [this] { OnToolValueChanged(); });
}

bool PluginUI::toolFrameShown() const
{
    QLayoutItem* first = toolsPanel->layout()->itemAt(0);
    return first && first->widget() == toolFrame;
}

void PluginUI::keepToolAfterModeSwitch() { toolChooser->keepAcrossModes(toolFrameShown()); }

void PluginUI::toolBtnClick(bool checked) { toolBtnClick(checked, nullptr); }

void PluginUI::toolBtnClick(bool checked, QAbstractButton* button)
{
    QAction* action = nullptr;
    if (!button) {
        button = qobject_cast<QAbstractButton*>(sender());
        if (!button)
            action = qobject_cast<QAction*>(sender());
    }
    toolChooser->choose(checked, action, button);
}

void PluginUI::OnToolValueChanged() { toolChooser->applyValues(); }

QWidget* PluginUI::MakeContextUI() { return contextPanel ? contextPanel->make() : nullptr; }

void PluginUI::ExecContextUI()
{
    qWarning("ExecContextUI() enter\n");
    if (contextPanel)
        contextPanel->exec(QCursor::pos());
    qWarning("ExecContextUI() exit\n");
}

void PluginUI::ResetContextUI()
{
    if (contextPanel)
        contextPanel->reset();
}

void PluginUI::AcceptContextUI(bool accepted)
{
    if (contextPanel)
        contextPanel->accept(accepted);
}

void PluginUI::contextMenuEvent(QContextMenuEvent* e)
{
    // Only over the viewport the current stroke tool paints on.
    const GPU::FastViewport* view = mainView->ViewportAt(e->globalPos());
    DataView::AbstractTool* tool = mainView->GetTool();
    const bool pen = view && view == mainView->GetSlaveViewport() && tool == strokeTools.penTool();
    const bool history = view && view == mainView->GetMasterViewport() && tool == strokeTools.historyTool();
    if (!pen && !history)
        return QMainWindow::contextMenuEvent(e);
    const ToolEntry* entry = checkedTool(tools);
    if (!entry || entry->bindings.isEmpty() || !entry->action->isEnabled())
        return QMainWindow::contextMenuEvent(e);
    QTimer::singleShot(0, this, &PluginUI::ExecContextUI);
    e->accept();
}
