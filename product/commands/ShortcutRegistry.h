#pragma once
// The window's keyboard shortcuts, kept in one list rather than on the
// buttons: applying the list turns each entry into a window-level action, so
// the keys work anywhere in the window; a second pass adds the first key to
// the tool tips ("Undo (Ctrl+Z)").
//
// Every entry belongs to the window that registered it and holds guarded
// pointers only: the entries go when that window goes, and a second window
// in the same process never reaches the first one's objects.
#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QAction>

class QToolButton;
class QWidget;

namespace Veltrin {

class ActionSet;

struct ShortcutEntry {
    QPointer<QWidget> window; // the owner; the entry is dropped with it
    QPointer<QObject> target; // a QToolButton or a QAction, or null
    QPointer<QAction> action; // carries the keys; made by applyShortcuts when null
    const char* name = "";
    QList<QKeySequence> defaultKeys;
    QList<QKeySequence> keys;
    QPointer<QObject> receiver;
    const char* slot = nullptr; // SLOT(...) form, "1click()"
    bool hadTarget = false;     // a target was given (and may since have gone)
};

class ShortcutRegistry {
public:
    static ShortcutRegistry& instance();

    // From a button and an existing action: the action's shortcuts are the keys.
    void add(QWidget* window, const char* name, QObject* button, QAction* action);
    // From an object and one key sequence.
    void add(QWidget* window, const char* name, QObject* target, const QKeySequence& key);
    // With every field given (the zoom entries).
    void add(QWidget* window, const char* name, QObject* target, const QList<QKeySequence>& keys, QObject* receiver,
             const char* slot);

    // Turns the window's entries into window-level actions.
    void applyShortcuts(QWidget* window);
    // Refreshes the tool tips of the window's entries (all windows' when null).
    void updateShortcutTooltips(QWidget* window = nullptr);

    QList<ShortcutEntry> entries(const QWidget* window) const;
    void removeWindow(const QWidget* window);

private:
    ShortcutRegistry() = default;
    void append(ShortcutEntry entry);
    void prune();

    QList<ShortcutEntry> entries_;
};

// Registers the product window's entries (Help, About, Run, Save Image, the
// zoom keys to the window's zoomIn() and zoomOut(), Undo and Redo on the
// buttons named "btnHelp", "btnInfo", "btnRun", "btnOK", "btnUndo", "btnRedo")
// and applies them.
void registerWindowShortcuts(QWidget* window, ActionSet& actions);

} // namespace Veltrin
