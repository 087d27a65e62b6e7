/*
 * Handles a click on a window tool: finds its table entry, unchecks the others, hands the tool to
 * the view and the stroke engine, and fills the option controls from that brush's settings. The
 * way back is applyToolValues, which stores the controls in the settings of the engine's current
 * tool. After a mode change keepToolAcrossModes either chooses the checked tool again or releases
 * it. The window is reached through the context's callbacks, which are tested before use, so an
 * empty one skips its step or counts as a no.
 */
#include "product/window/parts/ToolChoice.h"

#include "gui/PowerParam.h"
#include "gui/Unattended.h"
#include "gui/VeltrinMessageBox.h"
#include "gui/VeltrinParam.h"
#include "kernel/ProductIdentity.h"
#include "product/strokes/DataUtils.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>

using namespace Veltrin;

namespace {

void selectEraseMode(QComboBox* combo, const BrushSettings& r) {
    if (!combo) return;
    // These are the combo's item data, not row numbers: 3 for a protected blue, 1 for a protected
    // red, 0 for neither. With both flags set, blue decides.
    const int data = r.blueProtect ? 3 : r.redProtect ? 1 : 0;
    const int i = combo->findData(data);
    if (i >= 0) combo->setCurrentIndex(i);
}

void showSize(PowerParam* size, const BrushSettings& r) {
    if (!size) return;
    // Range before value, so that the value meets this brush's limits and not those left by
    // another tool.
    size->setRange(r.size.minimum, r.size.maximum, 100);
    size->setValue(r.size.value);
}

void setVisible(QWidget* w, bool on) {
    if (w) w->setVisible(on);
}

}  // namespace

QString historyBrushRefusal() {
    return QCoreApplication::translate("PluginUI", "History Brush need the full result, press Run button for get it");
}

ToolChoice chooseTool(ToolChoiceContext& c, bool checked, QAction* action, QAbstractButton* button) {
    if (!action && !button) return ToolChoice::Ignored;
    ToolEntry* entry = nullptr;
    for (auto& [id, e] : c.tools)
        if ((action && e.action == action) || (button && e.button == button)) {
            entry = &e;
            break;
        }
    if (!entry || entry->id == 104) return ToolChoice::Ignored;
    qWarning("PluginUI::toolBtnClick(): checked = %s, sender = %s", checked ? "true" : "false",
             button ? "button" : "action");
    if (!checked) {
        setVisible(c.controls.group, false);
        if (c.setViewTool) c.setViewTool(nullptr);
        if (c.checkUndoRedo) c.checkUndoRedo();
        return ToolChoice::Cleared;
    }
    // Tested before the other tools are unchecked or the view and the engine are told, so a
    // refusal leaves the tool they use in place.
    if (entry->id == kToolHistoryBrush && !(c.hasFullResult && c.hasFullResult())) {
        const QString title = organizationDisplayName() + QLatin1Char(' ') + productDisplayName();
        VeltrinMessageBox::warning(c.parent, title, historyBrushRefusal(), QMessageBox::Ok);
        if (entry->action) entry->action->setChecked(false);
        if (entry->button) entry->button->setChecked(false);
        return ToolChoice::Refused;
    }
    // One tool at a time.
    if (button) {
        for (auto& [id, e] : c.tools)
            if (&e != entry && e.button && e.button->isChecked()) e.button->setChecked(false);
    } else {
        // An action can sit in several palettes; the checkable actions of each are cleared, a
        // palette's own tools included, whether or not the table knows them.
        for (QWidget* w : action->associatedWidgets())
            for (QAction* other : w->actions())
                if (other != action && other->isCheckable() && other->isChecked()) other->setChecked(false);
    }
    const bool document = c.hasDocument && c.hasDocument();
    // Without a document the view gets no tool, yet the choice goes on: the tool stays checked,
    // and the engine and the controls follow it.
    if (c.setViewTool) c.setViewTool(document ? entry->tool : nullptr);

    const ToolControls& k = c.controls;
    // The group shows the chosen brush's own values, never another tool's or
    // the controls' unset zeros: the hand and the zoom have none.
    const bool brush = entry->penTool || entry->id == kToolHistoryBrush;
    if (!brush) setVisible(k.group, false);
    if (entry->penTool) {
        // The engine changes tool before the controls are filled. applyToolValues writes to
        // whatever currentToolId() names, so in the reverse order a change signalled meanwhile
        // could store this brush's size under the previous tool.
        if (c.selectEngineTool) c.selectEngineTool(entry->id);
        const BrushSettings& r = c.strokes.penSettings(entry->id);
        showSize(k.penSize, r);
        setVisible(k.penHard, false);
        setVisible(k.strength, false);
        setVisible(k.eraseModeRow, entry->id == kToolEraser);
        selectEraseMode(k.eraseMode, r);
        // Posted to the event loop, so it runs after this function has returned and the controls
        // are set.
        if (document && c.showStroke) QTimer::singleShot(0, c.showStroke);
    } else if (entry->id == kToolHistoryBrush) {
        if (c.selectEngineTool) c.selectEngineTool(entry->id);
        const BrushSettings& r = c.strokes.penSettings(entry->id);
        showSize(k.penSize, r);
        setVisible(k.penHard, true);
        setVisible(k.strength, true);
        if (k.penHard) {
            k.penHard->setRange(r.hardness.minimum, r.hardness.maximum, 0, 0);
            k.penHard->setValue(r.hardness.value);
        }
        if (k.strength) {
            k.strength->setRange(r.opacity.minimum, r.opacity.maximum);
            k.strength->setValue(r.opacity.value);
        }
        setVisible(k.eraseModeRow, false);
        if (document && c.showAfterTab) c.showAfterTab();
    }
    if (brush) setVisible(k.group, true);
    if (c.checkUndoRedo) c.checkUndoRedo();
    return ToolChoice::Chosen;
}

ToolChoice keepToolAcrossModes(ToolChoiceContext& c, bool toolFrameShown) {
    ToolEntry* entry = checkedTool(c.tools);
    if (!entry) {
        setVisible(c.controls.group, false);
        return ToolChoice::Cleared;
    }
    // The full result is tested here as well, so that a mode change releases the history brush
    // quietly instead of raising chooseTool's warning box.
    const bool allowed = entry->action && toolFrameShown &&
                         (entry->id != kToolHistoryBrush || (c.hasFullResult && c.hasFullResult()));
    if (allowed) return chooseTool(c, true, entry->action, nullptr);
    releaseTools(c);
    return ToolChoice::Cleared;
}

void releaseTools(ToolChoiceContext& c) {
    for (auto& [id, e] : c.tools) {
        if (e.action && e.action->isChecked()) e.action->setChecked(false);
        if (e.button && e.button->isChecked()) e.button->setChecked(false);
    }
    setVisible(c.controls.group, false);
    if (c.checkUndoRedo) c.checkUndoRedo();
}

void applyToolValues(ToolChoiceContext& c) {
    const int id = c.strokes.currentToolId();
    BrushSettings& r = c.strokes.penSettings(id);
    const ToolControls& k = c.controls;
    bool cursorChanged = false;
    if (k.penSize && r.size.value != k.penSize->value()) {
        r.size.value = k.penSize->value();
        cursorChanged = true;
    }
    if (id == kToolHistoryBrush) {
        if (k.penHard && r.hardness.value != k.penHard->value()) {
            r.hardness.value = k.penHard->value();
            cursorChanged = true;
        }
        if (k.strength) r.opacity.value = k.strength->value();
    } else if (id == kToolRedPen) {
        if (k.protectBlue) r.blueProtect = k.protectBlue->isChecked();
    } else if (id == kToolBluePen) {
        if (k.protectRed) r.redProtect = k.protectRed->isChecked();
    } else if (id == kToolEraser && k.eraseMode) {
        // The reverse of selectEraseMode: data 3 gives redProtect false and blueProtect true; an
        // empty selection reads as 0 and clears both.
        const int d = k.eraseMode->currentData().toInt();
        r.redProtect = d == 1;
        r.blueProtect = d == 3;
    }
    // A changed opacity or protect flag is stored without a cursor refresh.
    if (cursorChanged && c.refreshCursor) c.refreshCursor();
}
