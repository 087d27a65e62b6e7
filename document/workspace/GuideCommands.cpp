// The guide commands of the guide tool's menu.
#include "document/workspace/UserCommands.h"
#include "document/workspace/WorkSpace.h"

#include <QCoreApplication>

namespace Veltrin::Document::UserCommands {

void ClearGuidelines(WorkSpace* ws)
{
    // With no guides to clear nothing is recorded, so the undo history gains no empty step; while
    // another transaction is open the command backs out instead of mixing its change into that
    // one.
    if (!ws || !ws->HasGuides() || ws->History().InTransaction())
        return;
    if (!ws->BeginTransaction(QCoreApplication::translate("UndoRedo", "Clear Guidelines"), QString(), 5))
        return;
    ws->SetGuidelines({});
    ws->EmitChanges(WorkSpace::Guides);
    ws->CommitTransaction();
}

void LockGuidelines(WorkSpace* ws, bool locked)
{
    // Without a workspace or its guide list the request is dropped.
    if (WorkSpaceGuides* guides = ws ? ws->WindowGuides() : nullptr)
        guides->SetLocked(locked);
}

} // namespace Veltrin::Document::UserCommands
