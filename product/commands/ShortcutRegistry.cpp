/*
 * Collects shortcut entries per window and turns them into actions added to that window. The add()
 * overloads fill an entry and pass it to append(), which sets the active keys from the defaults
 * and watches the window for destruction. applyShortcuts() then settles on one carrier for the
 * keys: the given action, a target action with keys of its own, or a new action it makes. The tool
 * tips are a separate pass that applying does not start.
 */
#include "product/commands/ShortcutRegistry.h"

#include "gui/ActionSet.h"

#include <QAction>
#include <QToolButton>
#include <QWidget>

namespace Veltrin {

ShortcutRegistry& ShortcutRegistry::instance()
{
    static ShortcutRegistry registry;
    return registry;
}

void ShortcutRegistry::append(ShortcutEntry entry)
{
    // Entries of windows already gone are dropped first, so the search below compares with live
    // windows only.
    prune();
    entry.keys = entry.defaultKeys;
    // Recorded now because a guarded pointer that has gone null looks the same as one never set;
    // applyShortcuts() needs to tell them apart.
    entry.hadTarget = !entry.target.isNull();
    if (QWidget* window = entry.window) {
        // One destroyed() connection per window is enough, since removeWindow() drops all of its
        // entries at once. Only the window's first entry makes it.
        const bool known =
            std::any_of(entries_.begin(), entries_.end(), [&](const ShortcutEntry& e) { return e.window == window; });
        if (!known)
            QObject::connect(window, &QObject::destroyed, [this, window] { removeWindow(window); });
    }
    entries_.append(std::move(entry));
}

void ShortcutRegistry::prune()
{
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](const ShortcutEntry& e) { return e.window.isNull(); }),
        entries_.end());
}

void ShortcutRegistry::removeWindow(const QWidget* window)
{
    // Called from the window's destroyed(): the guarded pointer may already
    // read null, so entries with a null window go as well.
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(),
                       [window](const ShortcutEntry& e) { return e.window.isNull() || e.window.data() == window; }),
        entries_.end());
}

void ShortcutRegistry::add(QWidget* window, const char* name, QObject* button, QAction* action)
{
    ShortcutEntry e;
    e.window = window;
    e.target = button;
    e.action = action;
    e.name = name;
    // Without an action the keys stay empty, and applyShortcuts() then makes no action for the
    // entry.
    if (action)
        e.defaultKeys = action->shortcuts();
    append(std::move(e));
}

void ShortcutRegistry::add(QWidget* window, const char* name, QObject* target, const QKeySequence& key)
{
    ShortcutEntry e;
    e.window = window;
    e.target = target;
    e.name = name;
    e.defaultKeys = {key};
    append(std::move(e));
}

void ShortcutRegistry::add(QWidget* window, const char* name, QObject* target, const QList<QKeySequence>& keys,
                           QObject* receiver, const char* slot)
{
    ShortcutEntry e;
    e.window = window;
    e.target = target;
    e.name = name;
    e.defaultKeys = keys;
    e.receiver = receiver;
    e.slot = slot;
    append(std::move(e));
}

QList<ShortcutEntry> ShortcutRegistry::entries(const QWidget* window) const
{
    // The caller gets copies, so changing the keys in them does not change the registry.
    QList<ShortcutEntry> out;
    for (const ShortcutEntry& e : entries_)
        if (!e.window.isNull() && e.window.data() == window)
            out.append(e);
    return out;
}

// Qt treats a key held by two enabled shortcuts in the same context as ambiguous and triggers
// neither, so the button or action gives up its own key before another action carries it. A null
// target does nothing.
static void clearOwnShortcut(QObject* target)
{
    if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setShortcut(QKeySequence());
    else if (auto* action = qobject_cast<QAction*>(target))
        action->setShortcuts(QList<QKeySequence>());
}

void ShortcutRegistry::applyShortcuts(QWidget* window)
{
    prune();
    for (ShortcutEntry& e : entries_) {
        // The test for a null window matters: a cleared guarded pointer would otherwise compare
        // equal to it.
        if (e.window.data() != window || !window)
            continue;
        // Entries registered without a target, such as the zoom keys, pass this check and go on to
        // their receiver.
        if (e.hadTarget && e.target.isNull())
            continue; // its object is gone
        // An action that is already there carries the keys. This is also the path of a second call
        // for entries whose action was made further down, so applying again creates no duplicates.
        if (e.action) {
            if (e.target && e.target != e.action)
                clearOwnShortcut(e.target);
            if (e.action->shortcuts() != e.keys)
                e.action->setShortcuts(e.keys);
            if (!e.keys.isEmpty())
                window->addAction(e.action);
            continue;
        }
        auto* targetAction = qobject_cast<QAction*>(e.target);
        // A target action with no shortcuts of its own falls through, and gets a separate action
        // only if the entry names a receiver and a slot.
        if (targetAction && !targetAction->shortcuts().isEmpty()) {
            if (targetAction->shortcuts() != e.keys)
                targetAction->setShortcuts(e.keys);
            window->addAction(targetAction);
            continue;
        }
        if (auto* button = qobject_cast<QToolButton*>(e.target)) {
            button->setShortcut(QKeySequence());
            // A button entry registered with just a key has neither receiver nor slot, so the key
            // clicks the button. Undo and Redo work this way.
            if (!e.receiver && !e.slot) {
                e.receiver = button;
                e.slot = SLOT(click());
            }
        }
        if (e.keys.isEmpty() || !e.receiver || !e.slot)
            continue;
        auto* action = new QAction(window);
        // Stored in the entry so that the next call reuses it. The window is its parent and
        // deletes it.
        e.action = action;
        // The string form of connect is needed because the slot is held as text.
        QObject::connect(action, SIGNAL(triggered()), e.receiver, e.slot);
        window->addAction(action);
        action->setShortcuts(e.keys);
    }
}

void ShortcutRegistry::updateShortcutTooltips(QWidget* window)
{
    prune();
    for (ShortcutEntry& e : entries_) {
        if (window && e.window.data() != window)
            continue;
        // Entries without a target have nothing to show a tip on, and those without keys have
        // nothing to add.
        if (!e.target || e.keys.isEmpty())
            continue;
        const QString key = e.keys.first().toString(QKeySequence::PortableText);
        if (auto* button = qobject_cast<QToolButton*>(e.target)) {
            QString tip = button->toolTip();
            // The key added by an earlier pass is cut off first, so repeated calls do not pile up:
            // "Undo (Ctrl+Z)" has " (" at 4, is cut to "Undo", and gets the current key again.
            if (tip.indexOf(QLatin1String(" (")) > 0)
                tip.truncate(tip.lastIndexOf(QLatin1String(" (")));
            tip = QStringLiteral("%1 (%2)").arg(tip, key);
            button->setToolTip(tip);
            if (e.action) {
                e.action->setToolTip(tip);
                e.action->setStatusTip(button->statusTip());
            }
        } else if (auto* action = qobject_cast<QAction*>(e.target)) {
            // Built from the action's text rather than its old tip, so there is no earlier key to
            // cut off.
            action->setToolTip(QStringLiteral("%1 (%2)").arg(action->text(), key));
        }
    }
}

void registerWindowShortcuts(QWidget* window, ActionSet& actions)
{
    auto& registry = ShortcutRegistry::instance();
    // Gives null when the window has no such button. Help, About, Run and Save Image still work
    // through their actions then, while Undo and Redo are left without a receiver and get no
    // shortcut.
    auto button = [window](const char* name) { return window->findChild<QToolButton*>(QLatin1String(name)); };
    registry.add(window, "Help", button("btnHelp"), actions.helpAction());
    registry.add(window, "About", button("btnInfo"), actions.aboutAction());
    registry.add(window, "Run", button("btnRun"), actions.runAction());
    registry.add(window, "Save Image", button("btnOK"), actions.applyAction());
    const auto ctrl = [](int key) { return QKeySequence(Qt::CTRL | key); };
    registry.add(window, "Zoom In", nullptr,
                 {QKeySequence(Qt::Key_Plus), ctrl(Qt::Key_Plus), QKeySequence(Qt::Key_Equal), ctrl(Qt::Key_Equal)},
                 window, SLOT(zoomIn()));
    registry.add(window, "Zoom Out", nullptr,
                 {QKeySequence(Qt::Key_Minus), ctrl(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore),
                  ctrl(Qt::Key_Underscore)},
                 window, SLOT(zoomOut()));
    registry.add(window, "Undo", button("btnUndo"), QKeySequence(int(Qt::CTRL) | int(Qt::Key_Z)));
    registry.add(window, "Redo", button("btnRedo"), QKeySequence(int(Qt::CTRL) | int(Qt::Key_Y)));
    registry.applyShortcuts(window);
}

} // namespace Veltrin
