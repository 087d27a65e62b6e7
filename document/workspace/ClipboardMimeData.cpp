/*
 * Recognises the application's own contents on the clipboard by a cast and clears their workspace
 * pointer if it is the one given.
 */
#include "document/workspace/ClipboardMimeData.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QThread>

namespace Veltrin::Document {

void ClipboardMimeData::Forget(const WorkSpace* workspace)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app || QThread::currentThread() != app->thread())
        return;
    // Null for contents of another class, which stay untouched.
    const auto* held = qobject_cast<const ClipboardMimeData*>(QGuiApplication::clipboard()->mimeData());
    if (held && held->workspace_ == workspace)
        const_cast<ClipboardMimeData*>(held)->ClearWorkspace();
}

} // namespace Veltrin::Document
