/*
 * Carries a tool choice from the click to the view: the table supplies the entry, the controller
 * decides whether it may be chosen and is told the result, the table helpers set the check marks
 * and the controls, and signals tell the view what to do. applyValues goes the other way, from the
 * controls into the current brush. After a mode change keepAcrossModes chooses the checked tool
 * again or releases it.
 */
#include "product/window/parts/ToolChooser.h"

#include "gui/VeltrinMessageBox.h"
#include "kernel/ProductIdentity.h"
#include "product/strokes/DataUtils.h"
#include "product/control/PluginController.h"

#include <QAbstractButton>
#include <QAction>

using namespace Veltrin;

ToolChooser::ToolChooser(ToolTable& tools, const ToolControls& controls, DataUtils& strokes,
                         PluginController& controller, QWidget* parent)
    : QObject(parent), tools_(tools), controls_(controls), strokes_(strokes), controller_(controller), parent_(parent)
{}

ToolChooser::Outcome ToolChooser::choose(bool checked, QAction* action, QAbstractButton* button)
{
    ToolEntry* entry = toolOf(tools_, action, button);
    if (!entry || entry->id == 104)
        return Outcome::Ignored;
    qWarning("PluginUI::toolBtnClick(): checked = %s, sender = %s", checked ? "true" : "false",
             button ? "button" : "action");
    if (!checked) {
        if (controls_.group)
            controls_.group->hide();
        controller_.clearTool();
        emit viewToolChosen(nullptr);
        emit toolChanged();
        return Outcome::Cleared;
    }
    // Asked before the other tools are unchecked, so a refusal disturbs just the clicked entry.
    if (!controller_.mayChooseTool(entry->id)) {
        const QString title = organizationDisplayName() + QLatin1Char(' ') + productDisplayName();
        VeltrinMessageBox::warning(parent_, title, historyBrushRefusal(), QMessageBox::Ok);
        if (entry->action)
            entry->action->setChecked(false);
        if (entry->button)
            entry->button->setChecked(false);
        return Outcome::Refused;
    }
    checkOnly(tools_, *entry, action, button);
    const bool document = controller_.hasDocument();
    emit viewToolChosen(document ? entry->tool : nullptr);
    // The controller takes the tool before cursorChanged goes out, so a slot that asks for the
    // tool in use finds the new one.
    controller_.chooseTool(entry->id);
    // The group shows the chosen brush's own values, never another tool's or
    // the controls' unset zeros: the hand and the zoom have none.
    const bool brush = entry->penTool || entry->id == kToolHistoryBrush;
    if (brush)
        emit cursorChanged();
    // For the hand and the zoom the red pen's settings merely fill the parameter; showToolControls
    // returns before reading them.
    showToolControls(controls_, *entry, strokes_.penSettings(brush ? entry->id : kToolRedPen));
    if (document && entry->penTool)
        emit strokesWanted();
    else if (document && entry->id == kToolHistoryBrush)
        emit afterTabWanted();
    emit toolChanged();
    return Outcome::Chosen;
}

ToolChooser::Outcome ToolChooser::keepAcrossModes(bool toolFrameShown)
{
    ToolEntry* entry = checkedTool(tools_);
    if (!entry) {
        if (controls_.group)
            controls_.group->hide();
        return Outcome::Cleared;
    }
    // mayChooseTool is asked first, so a tool no longer allowed is released without the warning
    // box of choose.
    if (entry->action && toolFrameShown && controller_.mayChooseTool(entry->id))
        return choose(true, entry->action, nullptr);
    release();
    return Outcome::Cleared;
}

// Sends no viewToolChosen(nullptr), which would take away the tool a palette has given the view.
void ToolChooser::release()
{
    uncheckTools(tools_);
    if (controls_.group)
        controls_.group->hide();
    controller_.clearTool();
    emit toolChanged();
}

void ToolChooser::applyValues()
{
    const int id = strokes_.currentToolId();
    if (readToolControls(controls_, id, strokes_.penSettings(id)))
        emit cursorChanged();
}
