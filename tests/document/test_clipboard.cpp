// Clipboard contents copied from a workspace lose their workspace reference
// when that workspace installs new documents or goes away.
#include "DocFixture.h"

#include "document/workspace/ClipboardMimeData.h"
#include "document/workspace/WorkSpace.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>

using namespace DocTest;

TEST(ClipboardMimeData, WorkspaceReferenceClearedOnInstallAndDestruction)
{
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so both are
    // declared before it. The clipboard can't be used without an application object.
    int argc = 1;
    char arg0[] = "test";
    char* argv[] = {arg0, nullptr};
    QApplication app(argc, argv);
    auto install = [](WorkSpace& ws) {
        DocumentList list;
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize({8, 8});
        list.documents.push_back({d, QString()});
        ws.SetDocuments(list, {}, true);
    };
    WorkSpace::ptr_t ws(new WorkSpace(3, false));
    WorkSpace::ptr_t other(new WorkSpace(3, false));
    install(*ws);
    // Round 0 clears the reference by installing documents into ws, round 1 by destroying ws. Each
    // round needs a new data object, because setMimeData takes ownership and deletes the previous
    // one.
    for (int round = 0; round < 2; ++round) {
        auto* data = new ClipboardMimeData(ws.get());
        QApplication::clipboard()->setMimeData(data);
        const auto* held = qobject_cast<const ClipboardMimeData*>(QApplication::clipboard()->mimeData());
        // Some platforms hand back a wrapper instead of the object that was set. The cast then
        // gives null and there is no reference to check.
        if (!held)
            GTEST_SKIP() << "this platform's clipboard keeps no mime data object";
        install(*other); // another workspace: untouched
        EXPECT_EQ(held->Workspace(), ws.get());
        if (round == 0)
            install(*ws);
        else
            ws.reset();
        EXPECT_EQ(held->Workspace(), nullptr);
        if (!ws)
            break;
    }
}
