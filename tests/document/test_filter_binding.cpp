// Filters bound to a workspace: the binding order and re-binding, CanApply,
// names and settings paths, the bits a filter hears, the outcome word; the
// creation commands for documents and filters; the smart-object flags.
#include "DocFixture.h"
#include "TestFilters.h"

#include "document/model/SmartObjectLayer.h"
#include "document/workspace/UserCommands.h"
#include "kernel/Settings.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

using namespace DocTest;

namespace {

// Records the change words it hears.
class ListeningFilter : public WorkSpaceFilter {
public:
    // Writes into the same call list as JobFilter. That list is shared by the tests, so the counts
    // below hold only because SetUp clears it.
    void OnConnectWorkSpace(WorkSpace*) override { JobFilter::Calls() << "connect"; }
    // Keeps one entry per call, so a test can check the number of notifications as well as their
    // bits.
    void OnWorkSpaceChanges(uint32_t changes) override { heard.push_back(changes); }
    std::vector<uint32_t> heard;
};

// Builds the 64x48 document the tests rely on: id 5 is a smart object, id 1 a raster layer. With
// an empty linkedFile the smart object embeds its data. Otherwise it stores the file's size and
// date as they are at this moment, so the file must exist before the call.
DocumentData::ptr_t documentWithSmartObject(const QString& linkedFile = {})
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize({64, 48});
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    d->SetWorkingChannels(kSetRGB | channelBit(kChAlpha));
    auto* so = new SmartObjectLayer();
    so->SetId(5);
    so->SetName("SO");
    so->SetChannels(kSetRGB | channelBit(kChAlpha));
    RasterLayer::PlanePtr plane = planeWith({64, 48}, {0, 0, 64, 48});
    so->SetPixels(plane);
    // Pixels, source and content all point to one plane here; no copy is made.
    so->SourceForChange() = plane;
    so->ContentForChange() = plane;
    if (!linkedFile.isEmpty())
        so->SetLink({linkedFile, QFileInfo(linkedFile).size(), QFileInfo(linkedFile).lastModified()});
    else
        so->SetEmbeddedData("data");
    d->AddLayer(Layer::ptr_t(so), 0, 0, 0);
    d->AddLayer(rasterLayer(1, "Layer 1", {64, 48}, {0, 0, 64, 48}), 0, 0, 0);
    return d;
}

} // namespace

// Gives each test a fresh workspace holding the document with layers 5 and 1. Filter registration
// and the application object are set up once for the whole suite.
class FilterBinding : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps a reference to argc and uses argv for its whole life, so all
            // of these are static and outlive SetUpTestSuite.
            static int argc = 1;
            static char name[] = "test_filter_binding";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
        RegisterTestFilters();
    }
    void SetUp() override
    {
        JobFilter::Calls().clear();
        ws = WorkSpace::ptr_t(new WorkSpace(3, false));
        DocumentList list;
        list.documents.push_back({documentWithSmartObject(), QString()});
        ws->SetDocuments(list, {}, true);
    }
    // Replaces the whole list of active ids, so an earlier selection does not linger.
    void activate(uint32_t id) { ws->Active().ids = {id}; }
    // Waits (processing events) until the filter's run ended.
    bool waitOutcome(WorkSpace& w)
    {
        QElapsedTimer t;
        t.start();
        while (w.FilterOutcome() == 0 && t.elapsed() < 10000) {
            QCoreApplication::processEvents();
            QThread::msleep(1);
        }
        return w.FilterOutcome() != 0;
    }
    WorkSpace::ptr_t ws;
};


// A filter belongs to at most one workspace: setting it on a second one clears it from the first
// and connects it again, which gives the second "connect" entry.
TEST_F(FilterBinding, BindingOrderAndRebinding)
{
    WorkSpaceFilter::ptr_t f(new ListeningFilter());
    ws->SetFilter(f);
    EXPECT_EQ(f->GetWorkSpace(), ws.get());
    EXPECT_EQ(JobFilter::Calls(), QStringList({"connect"}));
    // The call list still has one entry afterwards, which shows that OnConnectWorkSpace is not
    // called again for the filter already set.
    ws->SetFilter(f); // already current: nothing
    EXPECT_EQ(JobFilter::Calls(), QStringList({"connect"}));

    // Current on another workspace: taken from the first.
    WorkSpace::ptr_t other(new WorkSpace(3, false));
    other->SetFilter(f);
    EXPECT_FALSE(ws->Filter());
    EXPECT_EQ(other->Filter().get(), f.get());
    EXPECT_EQ(f->GetWorkSpace(), other.get());
    EXPECT_EQ(JobFilter::Calls(), QStringList({"connect", "connect"})); // no window: no disconnect
    // An empty pointer unbinds: the filter's workspace pointer is cleared along with the
    // workspace's reference.
    other->SetFilter({});
    EXPECT_FALSE(f->GetWorkSpace());
    // Only the local f still holds the filter, so both workspaces have let go of their references.
    EXPECT_EQ(f->refCount(), 1);
}

// The outcome word is 0 while nothing has ended the filter's run and 1 once a history change or a
// remove request has. The test drives it through commits, rollbacks, isolation groups and the
// explicit remove signal.
TEST_F(FilterBinding, BitsHeardAndTheOutcomeWord)
{
    // Held by its concrete type so that heard stays reachable. The base pointers made from f.get()
    // share ownership with it, because the reference count lives in the filter object itself.
    RefPtr<ListeningFilter> f(new ListeningFilter());
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    EXPECT_EQ(ws->FilterOutcome(), 0);
    activate(1);

    // A commit in the same history node ends no run.
    ws->BeginTransaction("Paint", {}, 18);
    // Asking for the pixels of layer 1 makes this a transaction with a real change, so the zero
    // outcome below is not due to an empty commit.
    ws->LayerPixelsForChange(1);
    ws->CommitTransaction();
    EXPECT_TRUE(f->heard.empty());
    EXPECT_EQ(ws->FilterOutcome(), 0);

    // A new node at the position does; without a window the filter hears
    // only 0x8000.
    const int group = ws->CreateIsolationGroup("Group", {}, "X", 0);
    EXPECT_EQ(f->heard, std::vector<uint32_t>({0x8000u}));
    EXPECT_EQ(ws->FilterOutcome(), 1);
    // Unbinding first is needed to start over: setting the filter that is already current does
    // nothing, so the outcome would stay 1 from the group above. After the rebind it is 0 again.
    ws->SetFilter({});
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    ws->BeginTransaction("Paint", {}, 18);
    ws->LayerPixelsForChange(1);
    ws->RollbackTransaction();
    EXPECT_EQ(ws->FilterOutcome(), 0); // the node did not change
    // Ending the group moves the history as creating it did, so the outcome goes from 0 to 1
    // although the transaction before it was rolled back.
    ws->EndIsolationGroup(group, false);
    EXPECT_EQ(ws->FilterOutcome(), 1);

    ws->SetFilter({});
    ws->SetFilter(WorkSpaceFilter::ptr_t(f.get()));
    std::vector<int> words;
    // Connected after the rebind, so the list starts empty and holds only words emitted from here
    // on.
    QObject::connect(ws.get(), &WorkSpace::WorkSpaceChanges, [&](int c) { words.push_back(c); });
    ws->EmitRemove_NIG_Filter();
    EXPECT_EQ(ws->FilterOutcome(), 1);
    EXPECT_EQ(words, std::vector<int>({0x80000}));
    ws->SetFilter({});
    ws->EmitRemove_NIG_Filter(); // no filter: nothing
    // The count stays at 1 across both calls above: neither unbinding the filter nor a remove
    // request without one emits a word.
    EXPECT_EQ(words.size(), 1u);
}

TEST_F(FilterBinding, NamesPathsAndCanApply)
{
    RefPtr<InvertFilter> f(new InvertFilter());
    // The class name keeps its namespace and the short name drops it. The settings path is built
    // on the short name, so two filters that differ only in namespace would share their settings.
    EXPECT_EQ(f->ClassName(), "DocTest::InvertFilter");
    EXPECT_EQ(f->ShortClassName(), "InvertFilter");
    EXPECT_EQ(f->SettingsPath(), "Filters/Parameters/InvertFilter");
    EXPECT_EQ(f->FilterName(), "Invert");
    EXPECT_EQ(f->FilterDescription(), "Inverts the colours");
    EXPECT_EQ(f->FilterIcon(), "");
    // The title puts the name, the word DocumentFilters and the description behind the marks {FN},
    // {TC} and {FD}, in that order.
    EXPECT_EQ(SmartFilterTitle(*f), "{FN}Invert{TC}DocumentFilters{FD}Inverts the colours");
    RefPtr<RasterOnlyFilter> ps(new RasterOnlyFilter());
    // With this property set, FilterName returns its value and the title is that plain name
    // without any marks.
    ps->setProperty("PhotoshopFilterName", "Host Blur");
    EXPECT_EQ(ps->FilterName(), "Host Blur");
    EXPECT_EQ(SmartFilterTitle(*ps), "Host Blur");

    // Each row is one call of CanApply; an empty text means the filter may run. The channel set
    // matters only when rasterId is given: 0x200C passes without an id, but with id 5 it is
    // refused while 0x201C passes.
    struct Case {
        WorkSpace* ws;
        bool inTransaction;
        QVariant rasterId;
        DataStorage::ChannelSet channels;
        const char* text;
    } const cases[] = {
        {nullptr, false, {}, 0x201C, "Work Space not defined"},
        {ws.get(), true, {}, 0x201C, "Work Space in transaction"},
        {ws.get(), false, {}, 0x200C, ""},
        {ws.get(), false, 5u, 0x200C, "Smart Filters only work on the full set of color channels."},
        {ws.get(), false, 5u, 0x201C, ""},
        {ws.get(), false, 5u, 0x2002, ""},
        {ws.get(), false, 5u, 0x21E0, ""},
    };
    for (const Case& c : cases) {
        ws->SceneGraph()->ChangeWorkingChannels(int(c.channels));
        // In Qt an invalid QVariant removes a dynamic property, so a row with {} runs without the
        // id even if an earlier row had set it on the shared filter.
        f->setProperty("SO2RasterId", c.rasterId);
        if (c.inTransaction)
            ws->BeginTransaction("T", {}, 18);
        // An EXPECT rather than an ASSERT, so a mismatch does not skip the rollback below and
        // leave the transaction open for the next rows.
        EXPECT_EQ(f->CanApply(c.ws), c.text) << std::hex << c.channels;
        if (c.inTransaction)
            ws->RollbackTransaction();
    }
}

// Follows a filter through its life on a smart object: creation leaves the layer alone, binding
// turns it into a raster layer, and the commit of the job brings the smart object back with one
// filter record.
TEST_F(FilterBinding, FilterOnASmartObjectRunsAsOnARasterLayerAndLeavesARecord)
{
    activate(5);
    WorkSpaceFilter::ptr_t f = UserCommands::CreateFilter(ws.get(), "DocTest::InvertFilter", nullptr, false, nullptr);
    ASSERT_TRUE(f);
    // Creation checks without leaving marks behind.
    const auto* so = static_cast<const SmartObjectLayer*>(ws->Document()->FindLayer(5).get());
    EXPECT_EQ(so->KindId(), Layer::KindSmartObject);
    EXPECT_FALSE(f->property("SO2RasterId").isValid());

    // Binding, not creation, makes the swap: it stores id 5 in SO2RasterId and puts a raster layer
    // with the same id in the document.
    ws->SetFilter(f);
    EXPECT_EQ(f->property("SO2RasterId").toUInt(), 5u);
    EXPECT_EQ(ws->Document()->FindLayer(5)->KindId(), Layer::KindRaster); // rasterized while it works
    // The job commits its result; the commit adds the smart-filter record.
    QElapsedTimer t;
    t.start();
    while (JobFilter::Runs()["DocTest::InvertFilter"] == 0 && t.elapsed() < 10000) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    // Looked up afresh, because a commit gives the workspace a new document and the pointer taken
    // before the run belongs to the old one.
    const auto* after = static_cast<const SmartObjectLayer*>(ws->Document()->FindLayer(5).get());
    ASSERT_EQ(after->Filters().size(), 1u);
    const SmartFilterEntry& record = after->Filters()[0];
    EXPECT_EQ(record.className, "DocTest::InvertFilter");
    EXPECT_GT(record.id, 0);
    // The record carries the filter's parameters, under the same key that CreateFilter reads from
    // the settings.
    EXPECT_TRUE(record.params.contains("Channels"));
    ASSERT_TRUE(record.combiner);
    EXPECT_EQ(after->KindId(), Layer::KindSmartObject);
    EXPECT_EQ(ws->Document()->FindLayer(5)->KindId(), Layer::KindSmartObject);
    ws->SetFilter({});
}

// A refused creation returns an empty pointer and leaves the document as it was; the reason, where
// checked, comes back in error.
TEST_F(FilterBinding, CreateFilterRefusals)
{
    QString error;
    EXPECT_FALSE(UserCommands::CreateFilter(ws.get(), "", nullptr, false, &error));
    EXPECT_FALSE(UserCommands::CreateFilter(ws.get(), "NoSuchFilter", nullptr, false, &error));
    // QObject is a real class but not a filter, so it is refused like an unknown name.
    EXPECT_FALSE(UserCommands::CreateFilter(ws.get(), "QObject", nullptr, false, &error));
    activate(5);
    EXPECT_FALSE(UserCommands::CreateFilter(ws.get(), "DocTest::NotSmartCapableFilter", nullptr, true, &error));
    EXPECT_EQ(error, "This filter does not work on the smart object.");
    // "NoSmartFilter" skips the smart-object steps entirely.
    error.clear();
    // Layer 5 is still active here, yet creation succeeds. The error text was cleared first, since
    // the refusal above had filled it.
    WorkSpaceFilter::ptr_t raster =
        UserCommands::CreateFilter(ws.get(), "DocTest::RasterOnlyFilter", nullptr, false, &error);
    EXPECT_TRUE(raster);
    EXPECT_TRUE(error.isEmpty());
    ws->BeginTransaction("T", {}, 18);
    // The refusal has the same text that CanApply gives for a workspace in a transaction.
    EXPECT_FALSE(UserCommands::CreateFilter(ws.get(), "DocTest::InvertFilter", nullptr, false, &error));
    EXPECT_EQ(error, "Work Space in transaction");
    ws->RollbackTransaction();
    EXPECT_EQ(ws->Document()->FindLayer(5)->KindId(), Layer::KindSmartObject);

    // Settings come from the filter's settings path.
    SettingsMap store;
    // The key is the filter's SettingsPath plus the parameter name. The root group below has an
    // empty prefix, so the full path is found from the top and channels becomes 4.
    store.setValue("Filters/Parameters/InvertFilter/Channels", 4);
    const SettingsGroupRO root(&store, QString());
    WorkSpaceFilter::ptr_t f = UserCommands::CreateFilter(ws.get(), "DocTest::InvertFilter", &root, true, &error);
    ASSERT_TRUE(f);
    EXPECT_EQ(static_cast<InvertFilter*>(f.get())->channels, 4u);
    EXPECT_TRUE(f->IsSmartFilter());
}

// Checks what a new document takes from its metadata and what from the settings. Values already in
// the metadata win: with Author "Bob" present, "Ann" from the settings is not used.
TEST(CreateDocument, MetadataLayersAndAlpha)
{
    SettingsMap settings;
    settings.setValue("UserInfo/Author", "Ann");
    settings.setValue("UserInfo/Copyright", "(c) Ann");
    settings.setValue("Units/ScreenResolution", 300);
    // Kind 1 is run with bare and with filled metadata and returns a layer; kind 3 creates the
    // document but returns no layer.
    struct Case {
        int kind;
        bool hasCopyright;
        bool hasYResolution;
        int layers;
    } const cases[] = {{1, false, false, 1}, {1, true, true, 1}, {3, false, false, 0}};
    for (const Case& c : cases) {
        MetaData::ptr_t meta(new MetaData());
        if (c.hasCopyright) {
            meta->SectionForChange("/STD")->SetValue("Copyright", "kept");
            meta->SectionForChange("/STD")->SetValue("Author", "Bob");
        }
        if (c.hasYResolution)
            meta->SectionForChange("/STD")->SetValue("YResolution", 96);
        RasterLayer::PlanePtr plane(new PixelPlane(kSetRGB, kTypeU8, {40, 30}));
        RasterLayer::PlanePtr keep = plane; // shared: replaced by a copy
        DocumentList list;
        // The old entry must be gone after the call: the list then holds only the new document,
        // and current is -1.
        list.documents.push_back({DocumentData::ptr_t(new DocumentData()), "old"});
        Layer* layer = UserCommands::CreateDocumentWithSettings(list, c.kind, plane, QImage(), meta, &settings);
        ASSERT_EQ(list.documents.size(), 1u);
        EXPECT_EQ(list.current, -1);
        const DocumentData& d = *list.documents[0].first;
        const MetaDataSection& std = *d.MetaSection("/STD");
        EXPECT_EQ(std.Value("Author").toString(), c.hasCopyright ? "Bob" : "Ann");
        EXPECT_EQ(std.Value("Copyright").toString(), c.hasCopyright ? "kept" : "(c) Ann");
        EXPECT_TRUE(std.Value("CreationDate").toDateTime().isValid());
        EXPECT_EQ(std.Value("YResolution").toInt(), c.hasYResolution ? 96 : 300);
        // A YResolution already present keeps both values from being filled in: with 96 there, no
        // XResolution is added. Without it, XResolution is written too and YResolution becomes
        // 300.
        EXPECT_EQ(std.Contains("XResolution"), !c.hasYResolution);
        // The plane is passed by reference and swapped for a new one. This holds for kind 3 as
        // well, where no alpha channel is added, and the caller's other reference keeps its
        // unchanged plane.
        EXPECT_NE(plane.get(), keep.get());
        const bool alpha = c.kind == 1 || c.kind == 8;
        EXPECT_EQ(plane->hasChannel(kChAlpha), alpha);
        EXPECT_FALSE(keep->hasChannel(kChAlpha));
        EXPECT_EQ(bool(d.WorkingChannels() & channelBit(kChAlpha)), alpha);
        EXPECT_EQ(d.Size(), (ISize{40, 30}));
        EXPECT_EQ(bool(layer), c.layers == 1);
        if (layer) {
            EXPECT_EQ(layer->Name(), "Layer 1");
            EXPECT_EQ(layer->KindId(), Layer::KindRaster);
            ASSERT_TRUE(layer->Combiner());
            uint8_t v = 0;
            // The added alpha is fully opaque over the whole 40x30 area. Since v starts at 0, a
            // value of 255 must have come from the channel.
            EXPECT_TRUE(layer->Pixels().channel(kChAlpha)->isUniform({0, 0, 40, 30}, &v));
            EXPECT_EQ(v, 255);
        }
    }

    // The resolution form writes its value first; the settings are not read.
    RasterLayer::PlanePtr plane(new PixelPlane(kSetRGB, kTypeU8, {8, 8}));
    DocumentList list;
    UserCommands::CreateDocument(list, 1, plane, QImage(), 150);
    EXPECT_EQ(list.documents[0].first->MetaSection("/STD")->Value("XResolution").toInt(), 150);
}

// Kind 8 returns a smart object only if the metadata names an existing file. The loop tries no
// name, a missing file and a present one.
TEST(CreateDocument, SmartObjectsNeedTheirLinkedFile)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/photo.tif";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Five bytes, which the link must report as its fileSize. The file is closed before use so
    // that the size on disk is final.
    f.write("12345");
    f.close();
    for (const QString& name : {QString(), dir.path() + "/missing.tif", file}) {
        MetaData::ptr_t meta(new MetaData());
        if (!name.isEmpty())
            meta->SectionForChange("/TMP/FileHints")->SetValue("OriginalFilename", name);
        RasterLayer::PlanePtr plane(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, {16, 16}));
        DocumentList list;
        QImage thumb(8, 8, QImage::Format_ARGB32);
        thumb.fill(Qt::red);
        Layer* layer = UserCommands::CreateDocumentWithSettings(list, 8, plane, thumb, meta, nullptr);
        ASSERT_EQ(list.documents.size(), 1u);
        if (name != file) {
            // Without the file there is no layer, but the document is still put in the list and
            // has metadata.
            EXPECT_FALSE(layer);
            EXPECT_TRUE(list.documents[0].first->MetaDataPtr());
            continue;
        }
        ASSERT_TRUE(layer);
        const auto* so = static_cast<const SmartObjectLayer*>(layer);
        // The layer is named after the file without folder and suffix: photo.tif gives "photo".
        EXPECT_EQ(so->Name(), "photo");
        EXPECT_EQ(so->Link().fileSize, 5);
        EXPECT_EQ(so->Source().get(), plane.get());
        EXPECT_EQ(so->Content().get(), plane.get());
        // The one thumbnail image passed in leaves a key on both the layer and the document's
        // root.
        EXPECT_FALSE(so->ThumbnailKey(false).isEmpty());
        EXPECT_FALSE(list.documents[0].first->Root()->ThumbnailKey(false).isEmpty());
    }
}

// Checks which smart-object commands are offered for a set of active layers, given embedded data,
// a present link and a link whose file has gone.
TEST_F(FilterBinding, SmartObjectFlagsPerLinkState)
{
    QTemporaryDir dir;
    const QString present = dir.path() + "/a.png", gone = dir.path() + "/gone.png";
    // Both files are created first so that each link records a real size and date; the second is
    // deleted only after the document is in the workspace.
    for (const QString& p : {present, gone}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    auto linked = [](uint32_t id, const QString& file) {
        auto* so = new SmartObjectLayer();
        so->SetId(id);
        so->SetLink({file, QFileInfo(file).size(), QFileInfo(file).lastModified()});
        return Layer::ptr_t(so);
    };
    DocumentData::ptr_t d = documentWithSmartObject(); // 5: embedded
    d->AddLayer(linked(6, present), 0, 0, 0);
    d->AddLayer(linked(7, gone), 0, 0, 0);
    DocumentList list;
    list.documents.push_back({d, QString()});
    ws->SetDocuments(list, {}, true);
    QFile::remove(gone);

    using namespace UserCommands;
    // Layer 7 is the one missing file. For {5, 6} one linked layer is active, equal to that count,
    // so SOLinkedToEmbed is absent, while the embedded layer 5 brings SOEmbedToLinked. Editing and
    // relinking appear only in the rows with a single smart object.
    struct Case {
        std::vector<uint32_t> ids;
        uint32_t flags;
    } const cases[] = {
        {{}, 0},
        {{1}, 0},
        {{5}, SOEditContents | SORelink | SOEmbedToLinked | SOConvertToLayers},
        // One linked object active and one missing file in the document:
        // the counts are equal, so nothing to embed.
        {{6}, SOEditContents | SORelink},
        {{7}, SOEditContents | SORelink},
        {{6, 7}, SOLinkedToEmbed | SOConvertToLayers}, // 2 differs from 1
        {{5, 6}, SOEmbedToLinked | SOConvertToLayers},
    };
    for (const Case& c : cases) {
        // The selection is passed in directly, so the workspace's own active layers play no part.
        ActiveLayers a;
        a.ids = c.ids;
        EXPECT_EQ(SO_Flags(ws.get(), a), c.flags) << c.ids.size();
    }
    // A locked smart object offers nothing.
    ws->BeginTransaction("Lock", {}, 18);
    // Layer 6 alone gave two flags in the table, so the zero below comes from the lock.
    ws->LayerForChange(ws->DocumentForChange(), 6, 0)->SetLocks(0x10);
    ws->CommitTransaction();
    ActiveLayers a;
    a.ids = {6};
    EXPECT_EQ(SO_Flags(ws.get(), a), 0u);
    EXPECT_EQ(SO_Flags(nullptr, a), 0u);

    // Lookups and the for-change form.
    EXPECT_TRUE(FindSmartObject(ws.get(), 5));
    // Layer 1 exists but is a raster layer, so the lookup gives nothing.
    EXPECT_FALSE(FindSmartObject(ws.get(), 1));
    const DocumentData* before = ws->Document().get();
    ws->BeginTransaction("SO", {}, 18);
    EXPECT_FALSE(SmartObjectForChange(ws.get(), ws->DocumentForChange(), 1, 0));
    // Document() still returns the old state although DocumentForChange has been called; the
    // changed document takes its place by the commit, as the last check shows.
    EXPECT_EQ(ws->Document().get(), before);
    EXPECT_TRUE(SmartObjectForChange(ws.get(), ws->DocumentForChange(), 5, 0));
    ws->CommitTransaction();
    EXPECT_NE(ws->Document().get(), before);
}
