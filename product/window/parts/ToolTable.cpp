/*
 * Builds the window's tool table and holds the steps that work on it. makeToolTable creates a
 * checkable action and a button per tool and ties the brushes to their option controls; the
 * actions have no text until retranslateTools gives them the names and hints of the active mode.
 * addToolsToPalette puts the same actions into a filter's palette, so a check made there shows in
 * the tool frame too. For a choice, toolOf finds the entry, checkOnly clears the others and
 * showToolControls fills the controls; readToolControls carries edited values back into the brush
 * settings.
 */
#include "product/window/parts/ToolTable.h"

#include "filters/common/ProductModes.h"
#include "gui/PowerParam.h"
#include "gui/ToolPalette.h"
#include "gui/VeltrinParam.h"
#include "product/strokes/DataUtils.h"
#include "style/StyleIcons.h"
#include "style/StyleServices.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QStyle>
#include <QToolButton>

using namespace Veltrin;

namespace {

// The texts by context, for the translation tools; looked up in retranslateTools.
[[maybe_unused]] const char* const kToolTexts[] = {
    QT_TRANSLATE_NOOP("LumidorTools", "No Effect Area"),
    QT_TRANSLATE_NOOP("LumidorTools", "Effect Area"),
    QT_TRANSLATE_NOOP("LumidorTools", "Eraser"),
    QT_TRANSLATE_NOOP("LumidorTools", "btnNoEffectArea_HINT"),
    QT_TRANSLATE_NOOP("LumidorTools", "btnEffectArea_HINT"),
    QT_TRANSLATE_NOOP("LumidorTools", "btnEraser_HINT"),
    QT_TRANSLATE_NOOP("BlurTools", "Red Pen"),
    QT_TRANSLATE_NOOP("BlurTools", "Blue Pen"),
    QT_TRANSLATE_NOOP("BlurTools", "Eraser"),
    QT_TRANSLATE_NOOP("BlurTools", "btnRedPen_HINT"),
    QT_TRANSLATE_NOOP("BlurTools", "btnBluePen_HINT"),
    QT_TRANSLATE_NOOP("BlurTools", "btnEraser_HINT"),
    QT_TRANSLATE_NOOP("UndoRedo", "History Brush"),
    QT_TRANSLATE_NOOP("DocumentTools", "HistoryBrush_HINT"),
};

ToolBinding binding(QWidget* control, int value, int minimum, int maximum)
{
    return {control, control, value, value, minimum, maximum};
}

ToolBinding binding(QWidget* control, const BrushParam& p)
{
    // The binding starts from the parameter's default, not from the value the brush holds at the
    // moment.
    return binding(control, p.defaultValue, p.minimum, p.maximum);
}

} // namespace

QAction* createToolAction(QWidget* parent, const QString& iconName, const std::function<void(bool)>& onTriggered)
{
    // At a tool palette's icon size: the window's tools sit in the filters'
    // palettes beside the palettes' own tools, which take that size.
    const int side = parent->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, parent);
    // The style's metric is divided by the style scale before the icon is requested: 36 at a scale
    // of 1.5 asks for 24 by 24.
    auto* action = new QAction(Style::icon(iconName, QSize(side, side) / Style::styleScale()), QString(), parent);
    action->setProperty("veltrinIcon", iconName);
    action->setCheckable(true);
    action->setChecked(false);
    action->setData(-1);
    parent->addAction(action);
    // triggered follows a user's click and not setChecked(), so the code that unchecks tools does
    // not run this handler again.
    if (onTriggered)
        QObject::connect(action, &QAction::triggered, action, onTriggered);
    return action;
}

QToolButton* createToolButton(QBoxLayout* layout, const QString& objectName)
{
    // The layout must already belong to a widget: that widget becomes the button's parent and
    // deletes it, so callers just borrow the pointer.
    auto* button = new QToolButton(layout->parentWidget());
    button->setMinimumSize(29, 29);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCheckable(true);
    button->setAutoRaise(true);
    Style::setButtonShape(button, "ToolType");
    button->setObjectName(objectName);
    layout->addWidget(button);
    return button;
}

// The numbers are item data and do not follow the row order. selectEraseMode searches for them and
// readToolControls turns them into protect flags, so 3, only red strokes, means that blue is
// protected. A refill makes the first row, all strokes, current again.
void fillEraseModeCombo(QComboBox* combo, const QString& labelText)
{
    combo->clear();
    combo->addItem(QCoreApplication::translate("PluginUIClass", "erase all strokes"), 0);
    combo->addItem(QCoreApplication::translate("PluginUIClass", "erase only red strokes"), 3);
    combo->addItem(QCoreApplication::translate("PluginUIClass", "erase only blue strokes"), 1);
    combo->setWindowTitle(labelText);
}

ToolTable makeToolTable(QFrame* toolFrame, const ToolControls& c, DataUtils& strokes, const ViewTools& views,
                        const std::function<void(bool)>& onTriggered)
{
    // The frame must not have a layout yet. It owns this one and, as their parent, the actions and
    // buttons made below, so the table's pointers last no longer than the frame.
    auto* layout = new QVBoxLayout(toolFrame);
    layout->setSpacing(1);
    layout->setContentsMargins(1, 0, 1, 0);
    // The alternative texts are null where filterContext is false, because toolName and toolHint
    // do not look at them there.
    struct Made {
        int id;
        const char* icon;
        const char* button;
        DataView::AbstractTool* tool;
        const char *name, *altName, *hint, *altHint;
        bool filterContext, penTool;
    } const made[] = {
        {kToolBluePen, "tools/pencil_blue", "btnPenBlur", views.pen, "Effect Area", "Blue Pen", "btnEffectArea_HINT",
         "btnBluePen_HINT", true, true},
        {kToolRedPen, "tools/pencil_red", "btnPenRed", views.pen, "No Effect Area", "Red Pen", "btnNoEffectArea_HINT",
         "btnRedPen_HINT", true, true},
        {kToolEraser, "tools/erase", "btnPenErase", views.pen, "Eraser", "Eraser", "btnEraser_HINT", "btnEraser_HINT",
         true, true},
        {kToolHistoryBrush, "tools/history_brush", "btnHistTool", views.history, "History Brush", nullptr,
         "HistoryBrush_HINT", nullptr, false, false},
        {kToolHand, "tools/hand", "btnHandTool", views.hand, "Hand Tool", nullptr, "HandTool_HINT", nullptr, false,
         false},
        {kToolZoom, "tools/zoom", "btnZoomTool", views.zoom, "Zoom Tool", nullptr, "ZoomTool_HINT", nullptr, false,
         false},
    };
    ToolTable table;
    for (const Made& m : made) {
        ToolEntry e;
        e.tool = m.tool;
        e.action = createToolAction(toolFrame, QString::fromLatin1(m.icon), onTriggered);
        // The default action lends the button its icon, texts and checked state, so unchecking the
        // action unchecks the button as well.
        createToolButton(layout, QString::fromLatin1(m.button))->setDefaultAction(e.action);
        e.name = m.name;
        e.altName = m.altName;
        e.hint = m.hint;
        e.altHint = m.altHint;
        e.filterContext = m.filterContext;
        e.penTool = m.penTool;
        e.id = m.id;
        // Relies on the order of the ids: the brushes must not lie above kToolHistoryBrush, and
        // the tools without brush settings must.
        if (m.id <= kToolHistoryBrush) {
            const BrushSettings& b = strokes.penSettings(m.id);
            e.bindings << binding(c.penSize, b.size);
            if (m.id == kToolEraser)
                e.bindings << binding(c.eraseMode, 0, 0, 0);
            if (m.id == kToolHistoryBrush)
                e.bindings << binding(c.penHard, b.hardness) << binding(c.strength, b.opacity);
        }
        table.emplace(m.id, std::move(e));
    }
    toolFrame->hide();
    return table;
}

namespace {

// The deblur mode's tools read as its own, every other mode's as the blurs'.
bool deblurTexts(int mode)
{
    const Veltrin::ProductMode* row = Veltrin::productMode(mode);
    return row && row->deblur;
}

} // namespace

// The mode picks context and name together: the blue pen reads Effect Area from LumidorTools in
// the deblur mode and Blue Pen from BlurTools in the others. A null altName falls back to the
// plain name.
QString toolName(const ToolEntry& e, int mode)
{
    if (!e.filterContext)
        return QCoreApplication::translate("UndoRedo", e.name);
    const bool deblur = deblurTexts(mode);
    const bool alt = !deblur && e.altName;
    return QCoreApplication::translate(deblur ? "LumidorTools" : "BlurTools", alt ? e.altName : e.name);
}

QString toolHint(const ToolEntry& e, int mode)
{
    if (!e.filterContext)
        return QCoreApplication::translate("DocumentTools", e.hint);
    const bool deblur = deblurTexts(mode);
    const bool alt = !deblur && e.altHint;
    return QCoreApplication::translate(deblur ? "LumidorTools" : "BlurTools", alt ? e.altHint : e.hint);
}

// Needed after makeToolTable and again when the mode or the language changes, since an action
// keeps the last text it was given. Each entry must have an action; its button may be null.
void retranslateTools(ToolTable& tools, int mode)
{
    for (auto& [id, e] : tools) {
        const QString name = toolName(e, mode), hint = toolHint(e, mode);
        e.action->setText(name);
        e.action->setStatusTip(hint);
        if (e.button) {
            e.button->setToolTip(name);
            e.button->setStatusTip(hint);
        }
    }
}

// Returns the position after the last inserted tool: from index 2 with pens the tools take 2 to 5
// and 6 comes back; without pens, 3. A tool missing from the table makes at() throw.
int addToolsToPalette(const ToolTable& tools, GUI::ToolPalette* palette, int index, bool withPens)
{
    palette->setMovable(false);
    if (withPens) {
        for (const int id : {kToolBluePen, kToolRedPen, kToolEraser})
            palette->insertAction(index++, tools.at(id).action);
    }
    palette->insertAction(index++, tools.at(kToolHistoryBrush).action);
    // Done after the inserts, so that buttons the palette makes for them are found; its other tool
    // buttons get the same minimum size.
    for (QToolButton* b : palette->findChildren<QToolButton*>())
        b->setMinimumSize(29, 29);
    return index;
}

ToolEntry* checkedTool(ToolTable& tools)
{
    for (auto& [id, e] : tools)
        if ((e.button && e.button->isChecked()) || (e.action && e.action->isChecked()))
            return &e;
    return nullptr;
}

ToolEntry* toolOf(ToolTable& tools, const QAction* action, const QAbstractButton* button)
{
    if (!action && !button)
        return nullptr;
    // Null is tested on the argument, so a null button does not match an entry without one.
    for (auto& [id, e] : tools)
        if ((action && e.action == action) || (button && e.button == button))
            return &e;
    return nullptr;
}

// A button as sender clears the other table entries. An action as sender leaves the table aside
// and clears the checkable actions in each widget it sits in, so a palette's own tools go off too.
void checkOnly(ToolTable& tools, const ToolEntry& entry, QAction* action, QAbstractButton* button)
{
    if (button) {
        for (auto& [id, e] : tools)
            if (&e != &entry && e.button && e.button->isChecked())
                e.button->setChecked(false);
    } else if (action) {
        for (QWidget* w : action->associatedWidgets())
            for (QAction* other : w->actions())
                if (other != action && other->isCheckable() && other->isChecked())
                    other->setChecked(false);
    }
}

void uncheckTools(ToolTable& tools)
{
    for (auto& [id, e] : tools) {
        if (e.action && e.action->isChecked())
            e.action->setChecked(false);
        if (e.button && e.button->isChecked())
            e.button->setChecked(false);
    }
}

namespace {

void selectEraseMode(QComboBox* combo, const BrushSettings& r)
{
    if (!combo)
        return;
    // With both flags set blue wins and 3 is selected; a combo without that item keeps its
    // selection.
    const int data = r.blueProtect ? 3 : r.redProtect ? 1 : 0;
    const int i = combo->findData(data);
    if (i >= 0)
        combo->setCurrentIndex(i);
}

void showSize(PowerParam* size, const BrushSettings& r)
{
    if (!size)
        return;
    size->setRange(r.size.minimum, r.size.maximum, 100);
    size->setValue(r.size.value);
}

void setVisible(QWidget* w, bool on)
{
    if (w)
        w->setVisible(on);
}

} // namespace

// A tool without a brush hides the group before r is read. For a brush the group is shown last,
// once its rows and values are set, and each range goes in before its value, so that another
// brush's limits do not apply to it.
void showToolControls(const ToolControls& k, const ToolEntry& entry, const BrushSettings& r)
{
    const bool brush = entry.penTool || entry.id == kToolHistoryBrush;
    if (!brush) {
        setVisible(k.group, false);
        return;
    }
    showSize(k.penSize, r);
    const bool history = entry.id == kToolHistoryBrush;
    setVisible(k.penHard, history);
    setVisible(k.strength, history);
    if (history) {
        if (k.penHard) {
            k.penHard->setRange(r.hardness.minimum, r.hardness.maximum, 0, 0);
            k.penHard->setValue(r.hardness.value);
        }
        if (k.strength) {
            k.strength->setRange(r.opacity.minimum, r.opacity.maximum);
            k.strength->setValue(r.opacity.value);
        }
        setVisible(k.eraseModeRow, false);
    } else {
        setVisible(k.eraseModeRow, entry.id == kToolEraser);
        selectEraseMode(k.eraseMode, r);
    }
    setVisible(k.group, true);
}

// Writes the controls into r and returns true if the size or the hardness changed, the two that
// the cursor follows. Opacity and the protect flags are stored without being reported, and a null
// control leaves its field alone.
bool readToolControls(const ToolControls& k, int id, BrushSettings& r)
{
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
        if (k.strength)
            r.opacity.value = k.strength->value();
    } else if (id == kToolRedPen) {
        if (k.protectBlue)
            r.blueProtect = k.protectBlue->isChecked();
    } else if (id == kToolBluePen) {
        if (k.protectRed)
            r.redProtect = k.protectRed->isChecked();
    } else if (id == kToolEraser && k.eraseMode) {
        // Undoes selectEraseMode: 1 protects red, 3 protects blue, and 0 or no selection protects
        // neither.
        const int d = k.eraseMode->currentData().toInt();
        r.redProtect = d == 1;
        r.blueProtect = d == 3;
    }
    return cursorChanged;
}

QString historyBrushRefusal()
{
    return QCoreApplication::translate("PluginUI", "History Brush need the full result, press Run button for get it");
}
