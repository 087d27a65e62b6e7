// The smart-object panel: what it shows and enables per link state, and the
// command names its buttons send.
#include "DocFixture.h"

#include "document/model/SmartObjectLayer.h"
#include "document/ui/SmartObjectLayerUI.h"
#include "document/workspace/WorkSpace.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace DocTest;

namespace {

// The test puts four layers with different link and embed states into one document and then
// changes the file that two of them refer to. Each layer in turn is made active, and its property
// panel is built inside a popup, started with the workspace and compared with a row of the table.
// Two clicks per panel then check the commands sent and whether the popup closes. Widgets are
// looked up by object name, so renaming one in the panel breaks the test.
int panelArgc = 1;
// QApplication keeps referring to argc and argv for as long as it lives and may change them, so
// they are writable and have static storage.
char panelArg0[] = "test";
char* panelArgv[] = {panelArg0, nullptr};

} // namespace

TEST(SmartObjectLayerUI, ButtonsPerLinkState)
{
    // No widget may exist without the application. Declared first, it is also destroyed last,
    // after the popups.
    QApplication app(panelArgc, panelArgv);
    QTemporaryDir dir;
    const QString file = dir.path() + "/a.png";
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    auto add = [](DocumentData& d, uint32_t id, const QString& link, bool embedded) {
        auto* so = new SmartObjectLayer();
        so->SetId(id);
        // For the missing file QFileInfo gives size 0 and an invalid time, so the link holds
        // little more than the name.
        if (!link.isEmpty())
            so->SetLink({link, QFileInfo(link).size(), QFileInfo(link).lastModified()});
        if (embedded)
            so->SetEmbeddedData("data");
        d.AddLayer(Layer::ptr_t(so), 0, 0, 0);
    };
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({16, 16});
    add(*d, 1, file, false);                     // linked, up to date
    add(*d, 2, dir.path() + "/gone.png", false); // linked, missing
    add(*d, 3, {}, true);                        // embedded, no file
    add(*d, 4, file, true);                      // embedded from a file that changed
    WorkSpace::ptr_t ws(new WorkSpace(3, false));
    DocumentList list;
    list.documents.push_back({d, QString()});
    ws->SetDocuments(list, {}, true);
    {
        // Appending takes the file from 1 byte to 5, so the recorded size no longer fits even
        // where the time stamp is too coarse to move.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("more"); // now modified for layers 1 and 4
    }

    // A row is checked only for the box it shows: warning, refresh and embed for the linked box,
    // refresh2 and toLinked for the embedded one.
    struct Case {
        uint32_t id;
        bool linkedBox, warning, refresh, refresh2, embed, toLinked;
    } const cases[] = {
        {1, true, false, true, false, false, false}, // one missing file elsewhere: 1 linked == 1 missing
        {2, true, true, false, false, false, false},
        {3, false, false, false, false, false, true},
        {4, false, false, false, true, false, true},
    };
    for (const Case& c : cases) {
        ws->Active().ids = {c.id};
        QWidget popup;
        auto* panel = static_cast<SmartObjectLayerUI*>(
            const_cast<Layer*>(ws->Document()->FindLayer(c.id).get())->CreatePropertyUI(nullptr));
        ASSERT_TRUE(panel);
        // The popup now owns the panel and deletes it at the end of the pass, so each case starts
        // with a new one.
        panel->setParent(&popup);
        panel->start(ws.get());
        // isVisible is true only when all parents are shown too, so the popup has to be up before
        // the checks.
        popup.show();
        auto* linked = panel->findChild<QGroupBox*>("gbLinked");
        auto* embedded = panel->findChild<QGroupBox*>("gbEmbed");
        EXPECT_EQ(linked->isVisible(), c.linkedBox) << c.id;
        EXPECT_EQ(embedded->isVisible(), !c.linkedBox) << c.id;
        auto button = [&](const char* name) { return panel->findChild<QToolButton*>(name); };
        if (c.linkedBox) {
            EXPECT_EQ(panel->findChild<QLabel*>("sWarning")->isVisible(), c.warning) << c.id;
            EXPECT_EQ(button("bnRefresh")->isVisible(), c.refresh) << c.id;
            EXPECT_TRUE(button("bnRelink")->isEnabled());
            EXPECT_TRUE(button("bnEditContents1")->isEnabled());
            EXPECT_EQ(button("bnLinkedToEmbed")->isEnabled(), c.embed);
            EXPECT_EQ(panel->findChild<QLabel*>("sLinkedRef")->text(),
                      static_cast<const SmartObjectLayer&>(*ws->Document()->FindLayer(c.id)).Link().fileName);
        } else {
            EXPECT_EQ(button("bnRefresh2")->isVisible(), c.refresh2) << c.id;
            EXPECT_EQ(button("bnEmbedToLinked")->isEnabled(), c.toLinked);
            EXPECT_TRUE(button("bnConvertToLayers2")->isEnabled());
        }
        EXPECT_EQ(button("bnEditContents2")->focusPolicy(), Qt::NoFocus);

        // Clicks send the command; all but relink and convert-to-linked also
        // close the popup.
        std::vector<QByteArray> sent;
        // QByteArray copies the text, so the log does not depend on how long the sender's pointer
        // stays valid.
        QObject::connect(panel, &SmartObjectLayerUI::PlaySimpleCommand,
                         [&](const char* cmd) { sent.push_back(cmd); });
        const char* edit = c.linkedBox ? "bnEditContents1" : "bnEditContents2";
        const char* stay = c.linkedBox ? "bnRelink" : "bnEmbedToLinked";
        // The button that leaves the popup open goes first, since the edit button closes it.
        // Processing events after each click gives a queued close the chance to run before
        // visibility is checked.
        button(stay)->click();
        QApplication::processEvents();
        EXPECT_TRUE(popup.isVisible());
        button(edit)->click();
        QApplication::processEvents();
        EXPECT_FALSE(popup.isVisible());
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[0], c.linkedBox ? "SO_RelinkToFile" : "SO_EmbedToLinked");
        EXPECT_EQ(sent[1], "SO_EditContents");
    }
}
