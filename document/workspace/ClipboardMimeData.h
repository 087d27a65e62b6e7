#pragma once
// Clipboard contents copied from a workspace: the application's clipboard
// may hold it, with a reference to the workspace it came from. A workspace
// that goes away or installs new documents clears that reference.
#include <QMimeData>
#include <QPointer>

namespace Veltrin::Document {

class WorkSpace;

class ClipboardMimeData : public QMimeData {
    Q_OBJECT
public:
    explicit ClipboardMimeData(WorkSpace* workspace) : workspace_(workspace) {}

    WorkSpace* Workspace() const { return workspace_; }
    void ClearWorkspace() { workspace_ = nullptr; }

    // On the application's thread, with a GUI application: clears the
    // reference of the clipboard's contents when it names the workspace.
    static void Forget(const WorkSpace* workspace);

private:
    WorkSpace* workspace_;
};

} // namespace Veltrin::Document
