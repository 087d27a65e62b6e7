// The simple filter's run on a real workspace and image window: which
// filters may run, the coalescing of evaluation requests, the areas a
// preview evaluates and restores, OK, Cancel and undo, and failures.
#include "../dataview/ViewShot.h"
#include "FilterFixture.h"

#include "cmm/BuiltinProfiles.h"
#include "cmm/ColorSpaceKind.h"
#include "cmm/ProfileManager.h"
#include "document/model/Selection.h"
#include "document/workspace/UndoRedo.h"
#include "filters/common/MemoryInsufficient.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QLoggingCategory>

using namespace FilterTest;

namespace {

// Captures the warnings logged meanwhile.
class LogCapture {
public:
    // Puts itself in place of the current message handler and gives that one back at the end.
    // Meanwhile messages of every type are only collected and not passed on.
    LogCapture() { previous_ = qInstallMessageHandler(&LogCapture::handler); }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function without a pointer to an object. The
    // list therefore outlives a LogCapture, and a test has to clear it before it relies on the
    // contents.
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text) { lines() << text; }
    QtMessageHandler previous_;
};

// Counts only the entries directly in the root of the history; steps kept inside a nested group do
// not add to it.
int rootEntries(WorkSpace& ws) { return int(ws.History().Root()->entries.size()); }

} // namespace

TEST_F(FilterFixture, CanApplyNamesWhatStopsTheFilter)
{
    struct Case {
        const char* what;
        std::function<void(DocumentData&, Layer&)> setup;
        ChannelSet working;
        const char* expected;
    };
    const ChannelSet rgba = kSetRGB | channelBit(kChAlpha);
    // Each case changes one thing about an otherwise usable document. The last two share the lock
    // 0x04 and differ only in the working channels: alpha alone is refused, while with the colours
    // the filter may run.
    const std::vector<Case> cases = {
        {"one raster layer", {}, rgba, ""},
        {"no layer", [](DocumentData& d, Layer&) { d.ActiveForChange().ids.clear(); }, rgba, "No layer selected"},
        {"two layers",
         [](DocumentData& d, Layer&) {
             d.AddLayer(rasterLayer(2, "Layer 2", {40, 30}, {0, 0, 40, 30}), 0, 0, 0);
             d.ActiveForChange().ids = {1, 2};
         },
         rgba, "More than one layer selected"},
        {"a group",
         [](DocumentData& d, Layer&) {
             d.AddLayer(groupLayer(3), 0, 0, 0);
             d.ActiveForChange().ids = {3};
         },
         rgba, "Layer data has non-raster type"},
        {"hidden", [](DocumentData&, Layer& l) { l.SetVisible(false); }, rgba, "Layer inaccessible"},
        {"all locked", [](DocumentData&, Layer& l) { l.SetLocks(0x10); }, rgba, "All layer data locked"},
        {"colour locked", [](DocumentData&, Layer& l) { l.SetLocks(0x02); }, rgba, "Layer color data locked"},
        {"alpha locked, only alpha worked on", [](DocumentData&, Layer& l) { l.SetLocks(0x04); },
         channelBit(kChAlpha), "Layer alpha channel locked"},
        {"alpha locked, colours too", [](DocumentData&, Layer& l) { l.SetLocks(0x04); }, rgba, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to be set before Open, which builds the document that the setup changes.
        configure = c.setup;
        Open({200, 150}, {200, 150});
        graph->working = c.working;
        // Never handed to the workspace, so it can live on the stack: CanApply is only asked and
        // starts no run.
        InvertFilter f;
        EXPECT_EQ(f.CanApply(ws.get()), QString::fromLatin1(c.expected));
        // The locked alpha is dropped from the targets instead of stopping the filter, which
        // leaves just the three colours.
        if (QString::fromLatin1(c.what) == "alpha locked, colours too")
            EXPECT_EQ(f.TargetChannels(), kSetRGB);
        // Each case opens a workspace of its own, so the fixture is taken down by hand. GoogleTest
        // calls TearDown once more after the test, so it has to bear being called again.
        TearDown();
    }
    configure = {};
}

TEST_F(FilterFixture, TenRequestsWithinTheDelayStartOneEvaluation)
{
    Open({200, 150}, {200, 150});
    InvertFilter* f = Start();
    // Start has already evaluated a first preview, so the test counts from here.
    const int before = f->starts;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        // A new value each time, 2 to 11, so that no request can be dropped for having unchanged
        // parameters.
        f->param = 2 + i;
        f->ScheduleEval();
        QTest::qWait(10);
    }
    // The waits add up to about 100 ms. On a machine so slow that the requests drift apart, this
    // check fails and tells why the count below may be off.
    EXPECT_LT(clock.elapsed(), 200);
    // Long enough for the delay after the last request to run out and its evaluation to begin.
    QTest::qWait(400);
    EXPECT_TRUE(f->Settle());
    EXPECT_EQ(f->starts - before, 1);
}

TEST_F(FilterFixture, PanEvaluatesNewStripsAndAParameterChangeRestoresWhatLeftTheView)
{
    Open({400, 300}, {400, 300});
    View(4, {100, 100});
    InvertFilter* f = Start();
    // The view may reach past the layer, and only pixels of the layer can be evaluated, so the
    // visible rectangle is cut to it.
    const IRect first = VisibleRect().intersected(IRect{0, 0, 400, 300});
    ASSERT_EQ(f->Calls().size(), 1u);
    EXPECT_EQ(f->Calls()[0].region.bounds(), first);
    EXPECT_EQ(Colour(Pixels(), first), Inverted(Colour(original, first)));

    // Pan with the parameters unchanged: only the newly visible strips.
    f->ClearCalls();
    // The view's centre moves by 30 and 10 pixels, so the new area is a strip at the right and one
    // at the bottom, not a single rectangle.
    View(4, {130, 110});
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->Calls().empty(); }, 5000));
    ASSERT_TRUE(f->Settle());
    const IRect second = VisibleRect().intersected(IRect{0, 0, 400, 300});
    IRegion expected(second);
    expected.subtract(first);
    ASSERT_EQ(f->Calls().size(), 1u);
    // Equal areas and, below, nothing outside the expected region together mean equal regions,
    // however each is split into rectangles.
    EXPECT_EQ(f->Calls()[0].region.area(), expected.area());
    EXPECT_EQ(f->Calls()[0].region.subtracted(expected).area(), 0);
    // What left the view stays filtered meanwhile.
    IRegion left(first);
    left.subtract(second);
    // Without this the loops over the rectangles that left the view could run zero times and prove
    // nothing.
    ASSERT_FALSE(left.isEmpty());
    for (const IRect& r : left.rects())
        EXPECT_EQ(Colour(Pixels(), r), Inverted(Colour(original, r)));

    // A parameter change: the whole view again, and the areas outside it
    // get their exact source pixels back.
    f->ClearCalls();
    // The expected picture is the same inversion for every value of param. The change only makes
    // the earlier result out of date, so the strips still showing it have to go back to the
    // source.
    f->param = 7;
    f->ScheduleEval();
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->Calls().empty(); }, 5000));
    ASSERT_TRUE(f->Settle());
    EXPECT_EQ(f->Calls()[0].region.bounds(), second);
    for (const IRect& r : left.rects())
        EXPECT_EQ(Colour(Pixels(), r), Colour(original, r));
    EXPECT_EQ(Colour(Pixels(), second), Inverted(Colour(original, second)));
}

TEST_F(FilterFixture, OkAddsOneHistoryEntryThatUndoTakesBackExactly)
{
    Open({200, 150}, {200, 150});
    // Taken before the filter starts, so that anything the run itself adds to the history is
    // counted.
    const int entries = rootEntries(*ws);
    InvertFilter* f = Start();
    f->CalcResultAndExit();
    f->CalcResultAndExit(); // a second OK while the full result runs starts nothing
    // A group id of 0 shows that the run has closed its history group; the full result is computed
    // after CalcResultAndExit returns, so it has to be waited for.
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 5000));
    const IRect all{0, 0, 200, 150};
    EXPECT_EQ(Colour(Pixels(), all), Inverted(Colour(original, all)));
    EXPECT_EQ(rootEntries(*ws), entries + 1);
    int full = 0;
    for (const InvertFilter::Call& c : f->Calls())
        full += c.region.bounds() == all && c.level == 0;
    // At least one and not exactly one, because the preview may already have covered the whole
    // layer at level 0.
    EXPECT_GE(full, 1);
    // The filter is detached before the history is moved, so the undo below works on the document
    // alone.
    ws->SetFilter({});

    UndoRedoTree& history = ws->HistoryForChange();
    // One step back from the active entry of the root takes back the whole run, since it added a
    // single entry. UseUndoPosition then brings the document to the position chosen here.
    ASSERT_TRUE(history.SetPosition(history.Root()->id, history.Root()->active - 1));
    ws->UseUndoPosition();
    EXPECT_EQ(Colour(Pixels(), all), Colour(original, all));
}

TEST_F(FilterFixture, CancelLeavesTheDocumentAsItWas)
{
    Open({200, 150}, {200, 150});
    const int entries = rootEntries(*ws);
    InvertFilter* f = Start();
    const IRect all{0, 0, 200, 150};
    // The preview writes into the layer itself. This check makes sure there is something to
    // restore, as otherwise the comparison after Cancel would hold without any work done.
    EXPECT_EQ(Colour(Pixels(), all), Inverted(Colour(original, all)));
    f->OnExitCanceled();
    ws->SetFilter({});
    EXPECT_EQ(Colour(Pixels(), all), Colour(original, all));
    EXPECT_EQ(rootEntries(*ws), entries);
    EXPECT_FALSE(ws->History().InTransaction());
}

TEST_F(FilterFixture, UndoPastTheGroupEndsTheRunAndNothingIsWrittenAfter)
{
    Open({200, 150}, {200, 150});
    InvertFilter* f = Start();
    const UndoRedoTree& history = ws->History();
    // The preview's transaction is rolled back first; only then is the history moved to position 0
    // of the root, before the filter's group.
    ws->RollbackTransaction();
    ASSERT_TRUE(ws->HistoryForChange().SetPosition(history.Root()->id, 0));
    ws->UseUndoPosition();
    EXPECT_EQ(f->Run(), SimpleFilter::Closing);
    // From here both ways into a computation are tried, a scheduled request and OK, and neither
    // may call the filter's evaluation any more.
    f->ClearCalls();
    f->param = 9;
    f->ScheduleEval();
    f->CalcResultAndExit();
    // The same wait is enough elsewhere for a scheduled evaluation to start, so an empty list of
    // calls means that none was going to.
    QTest::qWait(400);
    EXPECT_TRUE(f->Calls().empty());
    const IRect all{0, 0, 200, 150};
    EXPECT_EQ(Colour(Pixels(), all), Colour(original, all));
}

TEST_F(FilterFixture, AnAllocationFailureReportsMemoryInsufficientAndChangesNothing)
{
    Open({200, 150}, {200, 150});
    const int entries = rootEntries(*ws);
    LogCapture log;
    // The list is shared by all captures and may still hold lines from an earlier one.
    LogCapture::lines().clear();
    filter = new InvertFilter();
    // Set before SetFilter, so that already the first job throws.
    filter->throwBadAlloc = true;
    // From here ref holds the filter; the plain pointer only serves to look at it.
    ref = WorkSpaceFilter::ptr_t(filter);
    ws->SetFilter(ref);
    // The failure is reported first and the group is closed after that, hence two waits. Should
    // the first one time out, the collected log is printed with it.
    ASSERT_TRUE(QTest::qWaitFor([this] { return filter->RunState() == WorkSpaceFilter::RunFailed; }, 5000))
        << LogCapture::lines().join('\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([this] { return filter->GroupId() == 0; }, 5000));
    EXPECT_TRUE(LogCapture::lines().join('\n').contains(Veltrin::Filters::memoryInsufficientText()));
    ws->SetFilter({});
    const IRect all{0, 0, 200, 150};
    EXPECT_EQ(Colour(Pixels(), all), Colour(original, all));
    EXPECT_EQ(rootEntries(*ws), entries);
}

TEST_F(FilterFixture, FixedBoxTakesTheLayerSizeRecentresOnResizeAndRestoresWhatItLeaves)
{
    Open({400, 300}, {200, 150});
    InvertFilter* f = Start();
    f->SetPreviewFixedBox(true);
    // No size was set, and the box comes out as the whole layer of 200 x 150, not the document of
    // 400 x 300.
    ASSERT_TRUE(QTest::qWaitFor(
        [f] {
            return f->PreviewBox() == IRect{0, 0, 200, 150};
        },
        5000))
        << f->PreviewBox().left << "," << f->PreviewBox().top << "," << f->PreviewBox().right << ","
        << f->PreviewBox().bottom << " flags " << f->Flags() << " starts " << f->starts;
    ASSERT_TRUE(f->Settle());

    struct Step {
        const char* what;
        std::function<void()> act;
        IRect box;
    };
    // The steps build on each other. The layer's centre is 100, 75, so a size of 100 gives 50 to
    // 150 across and 25 to 125 down. The tool's rectangle at 10, 20 ends at 110, 120, with right
    // and bottom exclusive. A size of 500 is cut to the layer.
    const std::vector<Step> steps = {
        {"smaller size, same centre", [f] { f->SetFixedBoxSize(100); }, {50, 25, 150, 125}},
        {"moved by the tool", [f] { f->PreviewFixedBoxChanged(QRect(10, 20, 100, 100)); }, {10, 20, 110, 120}},
        {"larger than the layer", [f] { f->SetFixedBoxSize(500); }, {0, 0, 200, 150}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->PreviewBox() == step.box; }, 5000));
        ASSERT_TRUE(f->Settle());
        // Leaves a delayed request the time to start its job; the second Settle then waits for
        // that job before the pixels are compared.
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        // Filtered inside the box, the source everywhere else.
        EXPECT_EQ(Colour(Pixels(), step.box), Inverted(Colour(original, step.box)));
        // With a box as large as the layer this region is empty and the loop has nothing to
        // compare.
        IRegion outside(IRect{0, 0, 200, 150});
        outside.subtract(step.box);
        for (const IRect& r : outside.rects())
            EXPECT_EQ(Colour(Pixels(), r), Colour(original, r));
    }
}

TEST_F(FilterFixture, BoundAgainAfterAResultInItsGroupTheFilterTakesTheStoredParameters)
{
    // stored tells whether the filter has parameters to take up again, box whether the fixed box
    // is on, and shownAtStart whether the earlier result counts as shown right after binding.
    struct Case {
        const char* what;
        bool stored;
        bool box;
        bool shownAtStart;
    };
    const Case cases[] = {
        {"stored parameters and the box", true, true, true},
        {"nothing stored", false, true, false},
        {"no box", true, false, false},
    };
    const IRect all{0, 0, 200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({200, 150}, {200, 150});
        // An earlier run committed its result inside the group, still open.
        const int group = ws->CreateIsolationGroup("Invert", QString(), "InvertFilter", 0);
        ASSERT_TRUE(ws->BeginTransaction("Result", QString(), 18));
        PixelPlane* pixels = ws->LayerPixelsForChange(1, 4);
        ASSERT_NE(pixels, nullptr);
        // This c is the index of a colour channel and hides the test case of the same name until
        // the loop ends.
        for (int c = 0; c < 3; ++c) {
            const ChannelId id = ChannelId(kChRed + c);
            std::vector<uint8_t> v = Inverted(samplesOf(*original.channel(id), all));
            setData(*pixels->writableChannel(id), all, v.data(), unsigned(all.width()));
        }
        ASSERT_TRUE(ws->CommitTransaction());
        // The state the new filter finds. It is inverted once against original, so the checks
        // below compare with this plane and not with original.
        const PixelPlane earlier = Pixels();

        filter = new InvertFilter();
        if (c.stored)
            filter->stored = 7;
        filter->SetFixedBoxSize(100);
        // Parameters, size and box are all set before SetFilter, because binding already reads
        // them: the checks right after it run before any event is handled.
        filter->SetPreviewFixedBox(c.box);
        ref = WorkSpaceFilter::ptr_t(filter);
        ws->SetFilter(ref);
        // The filter joins the group left open and does not make a second one.
        EXPECT_EQ(filter->GroupId(), group);
        // 7 is the stored value, 1 the one a filter has when nothing is stored.
        EXPECT_EQ(filter->param.load(), c.stored ? 7 : 1);
        EXPECT_EQ(filter->ShownRegion().isEmpty(), !c.shownAtStart);
        // The whole layer counts as shown, although the box is smaller: the committed result had
        // covered everything.
        if (c.shownAtStart) {
            EXPECT_EQ(filter->ShownRegion().bounds(), all);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return !filter->Calls().empty(); }, 5000));
        ASSERT_TRUE(filter->Settle());
        // The preview filters what the document holds now; outside the box
        // that stays as it was.
        const IRect done = c.box ? filter->PreviewBox() : all;
        EXPECT_EQ(filter->ShownRegion().bounds(), done);
        // Inverting the earlier result a second time gives the original colours back, so a filter
        // that had started from the old source would fail here.
        EXPECT_EQ(Colour(Pixels(), done), Inverted(Colour(earlier, done)));
        IRegion outside(all);
        outside.subtract(done);
        for (const IRect& r : outside.rects())
            EXPECT_EQ(Colour(Pixels(), r), Colour(earlier, r));
        TearDown();
    }
}

TEST_F(FilterFixture, TheWorkingDataCarriesTheProfileOfItsColourModel)
{
    auto* manager = Veltrin::DataStorage::cManagerCMM_Profile::instance();
    ASSERT_NE(manager, nullptr);
    const Veltrin::CMM::cProfile::ptr_t own = Veltrin::CMM::BuildSRGBProfile();
    const PixelPlane::ProfilePtr working = manager->WorkingProfile(Veltrin::DataStorage::ColorSpace_RGB);
    ASSERT_TRUE(working);
    struct Case {
        const char* what;
        Veltrin::CMM::cProfile::ptr_t document;
        bool layerWithout;
        ChannelSet channels;
        PixelPlane::ProfilePtr expected;
    };
    // In the first case the document itself has the profile own, yet the working profile is
    // expected: a layer without a profile does not borrow the document's. In the last case red
    // alone is no complete colour model, so the expected pointer is null.
    const Case cases[] = {
        {"a layer without a profile is in the working space", own, true, kSetRGB | channelBit(kChAlpha), working},
        {"the layer's profile stays", own, false, kSetRGB | channelBit(kChAlpha), own},
        {"one channel of a model has no profile", own, false, channelBit(kChRed), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        configure = [&c](DocumentData& d, Layer&) { d.SetProfile(c.document); };
        Open({120, 90}, {120, 90});
        // Profiles are compared by pointer: the same object has to be passed along, not an equal
        // copy.
        ASSERT_EQ(Pixels().profile().get(), own.get());
        if (c.layerWithout) {
            // A newly opened layer carries the document's profile, so the case without one is made
            // by removing it in a transaction of its own.
            ASSERT_TRUE(ws->BeginTransaction("Strip", QString(), 0));
            ws->LayerPixelsForChange(1, 4)->setProfile({});
            ASSERT_TRUE(ws->CommitTransaction());
            ASSERT_FALSE(Pixels().profile());
        }
        graph->working = c.channels;
        InvertFilter* f = Start();
        ASSERT_FALSE(f->Calls().empty());
        EXPECT_EQ(f->Calls().back().profile.get(), c.expected.get());
        TearDown();
    }
}

TEST_F(FilterFixture, TheFilterReachGrowsTheJobOfALayerWithAlphaOnly)
{
    struct Case {
        bool alpha;
        IRect expected;
    };
    // With alpha only 50 to 100 by 40 to 90 has content, and a reach of 10 grows this to 40 to 110
    // by 30 to 100. The opaque layer already fills 200 x 150, and the job does not grow past the
    // layer's edge.
    for (const Case& c : {Case{true, {40, 30, 110, 100}}, Case{false, {0, 0, 200, 150}}}) {
        SCOPED_TRACE(c.alpha ? "with alpha" : "opaque");
        configure = [&](DocumentData&, Layer& l) {
            static_cast<RasterLayer&>(l).SetPixels(patternPlane({200, 150}, c.alpha, {50, 40, 100, 90}));
        };
        Open({200, 150}, {200, 150}, {}, c.alpha);
        // The reach is given in the setup step, so that the first job already uses it.
        InvertFilter* f = Start(true, [](InvertFilter& f) { f.reach = 10; });
        EXPECT_EQ(f->JobRect(), c.expected);
        EXPECT_EQ(f->Calls().back().region.bounds(), c.expected);
        TearDown();
    }
    // The function refers to the case of the loop, which is gone by now, so it must not stay
    // behind.
    configure = {};
}

TEST_F(FilterFixture, ASelectionMixesSourceAndResultByItsValues)
{
    // Full selection on the left, none on the right, half in a middle strip.
    configure = [](DocumentData& d, Layer&) {
        Selection::ptr_t s(new Selection());
        s->SetId(5);
        // The mask starts with 255 in the left 80 columns and 0 elsewhere; the fill below then
        // sets columns 80 to 119 to 128.
        SharedPtr<DataChannel> mask = channelWith({200, 150}, {0, 0, 80, 150}, 255);
        const uint8_t half = 128;
        mask->fill(IRect{80, 0, 120, 150}, &half);
        s->SetMask(mask);
        d.SelectionsForChange().push_back(s);
        // Being in the document's list is not enough: the selection takes effect through its id in
        // the active state.
        d.ActiveForChange().selectionId = 5;
    };
    Open({200, 150}, {200, 150});
    configure = {};
    InvertFilter* f = Start();
    f->CalcResultAndExit();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 5000));
    const IRect left{0, 0, 80, 150}, middle{80, 0, 120, 150}, right{120, 0, 200, 150};
    EXPECT_EQ(Colour(Pixels(), left), Inverted(Colour(original, left)));
    EXPECT_EQ(Colour(Pixels(), right), Colour(original, right));
    const std::vector<uint8_t> got = Colour(Pixels(), middle), src = Colour(original, middle);
    int worst = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        // The result moves from the source towards its inversion by the share 128 / 255. A source
        // of 55 inverts to 200, so the wanted value is 55 + 145 * 128 / 255, about 127.8.
        const double want = src[i] + (255 - 2 * src[i]) * 128.0 / 255.0;
        worst = std::max(worst, int(std::lround(std::abs(got[i] - want))));
    }
    // One step of difference is allowed, since the stored samples are whole numbers and the mix
    // may be rounded in more than one way.
    EXPECT_LE(worst, 1);
}

TEST_F(FilterFixture, ASelectionBesideTheLayerEvaluatesNothingAndOkCloses)
{
    configure = [](DocumentData& d, Layer&) {
        Selection::ptr_t s(new Selection());
        s->SetId(5);
        // The selection covers 0 to 100 in both directions and the layer is placed at 250, 150, so
        // they have no pixel in common.
        s->SetMask(channelWith({400, 300}, {0, 0, 100, 100}, 255));
        d.SelectionsForChange().push_back(s);
        d.ActiveForChange().selectionId = 5;
    };
    Open({400, 300}, {100, 100}, {250, 150});
    configure = {};
    // Started without waiting for a first evaluation, as none will come.
    InvertFilter* f = Start(false);
    QTest::qWait(400);
    EXPECT_TRUE(f->Calls().empty());
    // With nothing to compute, OK must still close the group and leave no transaction open, or the
    // workspace would stay stuck in the filter.
    f->CalcResultAndExit();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 5000));
    EXPECT_TRUE(f->Calls().empty());
    EXPECT_FALSE(ws->History().InTransaction());
}

TEST_F(FilterFixture, PyramidPreviewEvaluatesTheLevelOfTheZoom)
{
    // Odd sizes and a view that cuts the layer: the evaluated area does not
    // fall on the squares of the reduced level.
    const ISize size{3001, 2001};
    Open(size, size);
    // At a zoom of 0.3 the half-size level still has more pixels than the screen shows, so level 1
    // is enough for the preview.
    View(0.3, {1500.5, 1000.5});
    InvertFilter* f = Start(true, [](InvertFilter& f) { f.SetPyramidPreview(true); });
    EXPECT_EQ(f->Calls().back().level, 1);
    EXPECT_EQ(f->PreviewLevel(), 1);
    // The layer shows every result sample of the level over its 2 x 2
    // square, the source elsewhere.
    BasicPlanePyramid pyramid(original.channelSet(), original.channelType(), size, {});
    pyramid.level(0).plane.copyFrom(original, original.channelSet(), original.rect(), {0, 0});
    // Marks the reduced levels as out of date, so that the update below computes level 1 from the
    // pixels just copied.
    pyramid.invalidateAll(original.channelSet(), true);
    const PixelPlane& half = pyramid.level(1).update(pyramid.level(1).rect(), original.channelSet());
    const IRegion shown = f->ValidRegion();
    ASSERT_FALSE(shown.isEmpty());
    // If the whole layer were shown, there would be no cut edge to test and no source pixels
    // around it.
    EXPECT_NE(shown.bounds(), original.rect());
    for (const IRect& r : shown.rects()) {
        std::vector<uint8_t> want;
        // The wanted samples are gathered one channel after the other, in the order in which
        // Colour returns them.
        for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
            // Left and top round down, right and bottom round up, so that a square cut by the edge
            // is included. A rectangle from 5 to 10 needs the samples 2 to 4, which is the range 2
            // to 5.
            const IRect s{r.left / 2, r.top / 2, (r.right + 1) / 2, (r.bottom + 1) / 2};
            const std::vector<uint8_t> small = samplesOf(*half.channel(id), s);
            // Two neighbouring pixels share a sample. With a left edge of 5, pixel 5 takes the
            // first sample read and pixels 6 and 7 the second.
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x)
                    want.push_back(uint8_t(255 - small[std::size_t(y / 2 - s.top) * s.width() + (x / 2 - s.left)]));
        }
        EXPECT_EQ(Colour(Pixels(), r), want) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
    IRegion outside(original.rect());
    outside.subtract(shown);
    for (const IRect& r : outside.rects())
        EXPECT_EQ(Colour(Pixels(), r), Colour(original, r));
    // The full result is always computed at full resolution.
    f->CalcResultAndExit();
    // A longer limit than elsewhere, as about six million pixels are computed at full resolution.
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 10000));
    EXPECT_EQ(f->Calls().back().level, 0);
    EXPECT_EQ(Colour(Pixels(), original.rect()), Inverted(Colour(original, original.rect())));
}

TEST_F(FilterFixture, ParametersChangingWhileJobsRunThenOkEndsCleanly)
{
    Open({400, 300}, {400, 300});
    InvertFilter* f = Start();
    // The values run from 10 to 69. Every third round starts at once and the others are delayed;
    // the last round, 59, is a delayed one, so its request can still be waiting when OK is
    // pressed.
    for (int i = 0; i < 60; ++i) {
        f->param = 10 + i;
        if (i % 3 == 0)
            f->StartEval(); // at once, cancelling the running job
        else
            f->ScheduleEval();
        QTest::qWait(3);
    }
    f->CalcResultAndExit();
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 10000));
    // OK has to use the newest value, even if its preview never ran.
    EXPECT_EQ(f->evaluated.load(), 69);
    const IRect all{0, 0, 400, 300};
    EXPECT_EQ(Colour(Pixels(), all), Inverted(Colour(original, all)));
    // Every job that was started, run or not, has ended: nothing keeps the
    // workspace busy.
    EXPECT_FALSE(f->Flags() & SimpleFilter::JobRunning);
    EXPECT_EQ(ws->BusyState(), 0);
}

TEST_F(FilterFixture, AJobStoppedBeforeItRanEndsAsCancelled)
{
    Open({200, 150}, {200, 150});
    InvertFilter* f = Start();
    // The busy state before the job, to which it must return once the job is cancelled.
    const int idle = ws->BusyState();
    // Keeps the job from running after it is handed over, which holds the moment between start and
    // run open long enough to test it.
    f->holdJobs = true;
    f->param = 5;
    f->StartEval();
    QTest::qWait(50);
    // Handed over and started on the GUI side, but not run.
    ASSERT_TRUE(f->Flags() & SimpleFilter::JobRunning);
    EXPECT_EQ(ws->BusyState(), 10);
    f->CancelEval();
    // Checked without waiting: when CancelEval returns, the job has to be over and no finished one
    // may be left to show.
    EXPECT_FALSE(f->Flags() & (SimpleFilter::JobRunning | SimpleFilter::JobReady));
    EXPECT_EQ(ws->BusyState(), idle);
    // The next job runs and shows.
    f->holdJobs = false;
    f->ClearCalls();
    f->param = 6;
    f->ScheduleEval();
    ASSERT_TRUE(QTest::qWaitFor([f] { return !f->Calls().empty(); }, 5000));
    ASSERT_TRUE(f->Settle());
    // The value 5 belonged to the stopped job and must not turn up as the last one evaluated.
    EXPECT_EQ(f->evaluated.load(), 6);
    const IRect all{0, 0, 200, 150};
    EXPECT_EQ(Colour(Pixels(), all), Inverted(Colour(original, all)));
}

TEST_F(FilterFixture, ARequestMadeWhileTheViewChangesRunsOnceItSettles)
{
    // The first preview covers the whole layer: the result is complete.
    struct Case {
        const char* what;
        std::function<void(InvertFilter&)> request;
        std::function<bool(InvertFilter&)> done;
    };
    // The first request only writes the parameter and schedules nothing, so the filter has to
    // notice by itself, once the view is at rest, that its result is out of date.
    const std::vector<Case> cases = {
        {"a parameter changed", [](InvertFilter& f) { f.param = 9; },
         [](InvertFilter& f) { return f.evaluated == 9; }},
        {"the box turned on",
         [](InvertFilter& f) {
             f.SetFixedBoxSize(80);
             f.SetPreviewFixedBox(true);
         },
         [](InvertFilter& f) { return f.PreviewBox().width() == 80; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open({200, 150}, {200, 150});
        InvertFilter* f = Start();
        // With a complete result the settled view gives no reason of its own to evaluate. A run
        // after it can therefore only come from the request.
        ASSERT_TRUE(f->Flags() & SimpleFilter::ResultComplete);
        // The view starts changing: the request's own schedule is dropped.
        window->SetImagePivotZoom({100, 75}, 1.0001, false);
        // The tiny zoom step is there just to bring the window into this state; without it the
        // request would take the ordinary way.
        ASSERT_TRUE(window->IsViewChanging());
        c.request(*f);
        EXPECT_FALSE(f->EvalScheduled());
        // Ends the view change, which is the moment the request has to be taken up again.
        window->EmitDefferedUpdate(false);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.done(*f); }, 3000));
        ASSERT_TRUE(f->Settle());
        TearDown();
    }
}

TEST_F(FilterFixture, WhileAJobRunsThePanelIsDisabledAndTheBoxHidden)
{
    Open({400, 300}, {400, 300});
    // Parentless: the filter ends it.
    auto* panel = new QWidget;
    auto* edit = new QLineEdit(panel);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel));
    panel->activateWindow();
    // A widget only gets the keyboard focus in an active window, so the window has to be exposed
    // and active before the field is focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
    edit->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000));
    InvertFilter* f = Start(true, [panel](InvertFilter& f) {
        f.SetPanel(panel);
        f.SetFixedBoxSize(80);
        f.SetPreviewFixedBox(true);
    });
    // The state before the job: the box is shown and the panel enabled, so the changes below are
    // the job's doing.
    ASSERT_TRUE(f->PreviewTool().IsShown());
    ASSERT_TRUE(panel->isEnabled());
    // A job that stays running: the panel is disabled and the box hidden.
    f->holdJobs = true;
    f->param = 5;
    // The checks follow without an event loop between them, so StartEval itself has to disable the
    // panel and hide the box.
    f->StartEval();
    EXPECT_FALSE(panel->isEnabled());
    EXPECT_FALSE(f->PreviewTool().IsShown());
    // It ends: both come back, and the focus returns to the field.
    f->CancelEval();
    EXPECT_TRUE(panel->isEnabled());
    EXPECT_TRUE(f->PreviewTool().IsShown());
    // Qt takes the focus from a widget that is disabled, so it does not come back merely by
    // enabling the panel. It may return a little later, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000));
    // Lets jobs run again, so that taking down the fixture does not meet one that is held.
    f->holdJobs = false;
}

TEST_F(FilterFixture, TheSecondTabComputesTheFullResultOnce)
{
    Open({200, 150}, {200, 150});
    InvertFilter* f = Start();
    f->SetPreviewFixedBox(true);
    ASSERT_TRUE(f->Settle());
    window->SetSplitMode(1, 0);
    QTest::qWait(250);
    ASSERT_TRUE(f->Settle());
    ASSERT_EQ(window->GetSplitMode(), 1);
    // Cleared after the split is made, so that only what switching tabs causes is counted.
    f->ClearCalls();
    const IRect all{0, 0, 200, 150};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        window->SetSplitTabbedIndex(1, true);
        // Being idle alone would not do: before the job has started the filter is idle too, so the
        // complete result is asked for as well.
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->Idle() && (f->Flags() & SimpleFilter::ResultComplete); }, 5000));
        window->SetSplitTabbedIndex(0, true);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
    }
    // One full-resolution job over the whole layer; switching back and forth
    // with unchanged parameters keeps it.
    ASSERT_EQ(f->Calls().size(), 1u);
    EXPECT_EQ(f->Calls()[0].region.bounds(), all);
    EXPECT_EQ(f->Calls()[0].level, 0);
    EXPECT_EQ(Colour(Pixels(), all), Inverted(Colour(original, all)));
}

TEST_F(FilterFixture, TheSecondViewportShowsTheSourceOrWithTheBoxTheFullResult)
{
    // The picture of the second tab at a document point.
    const auto shownAt = [this](IPoint docPoint) {
        window->SetSplitTabbedIndex(1, true);
        GPU::FastViewport* slave = window->GetSlaveViewport();
        // Lets the window handle the events of the tab change before its picture is taken.
        QTest::qWait(30);
        const QImage shot = ViewShot(window->GetGPUWidget(), {slave});
        // The half pixel aims at the middle of the document pixel, away from its border. The
        // result is relative to the viewport, so the viewport's left and top are added to find the
        // place in the picture.
        const DPoint c = slave->ImageToViewport({docPoint.x + 0.5, docPoint.y + 0.5});
        const QPoint at(int(c.x) + slave->ViewportRect().left, int(c.y) + slave->ViewportRect().top);
        return shot.valid(at) ? shot.pixelColor(at) : QColor();
    };
    const auto near = [](const QColor& a, std::vector<uint8_t> rgb) {
        // The three channel differences are added up and must stay below 12, which leaves room for
        // small changes on the way to the screen.
        return std::abs(a.red() - rgb[0]) + std::abs(a.green() - rgb[1]) + std::abs(a.blue() - rgb[2]) < 12;
    };
    struct Case {
        const char* what;
        DPoint position;
        bool box;
    };
    for (const Case& c :
         {Case{"unfiltered, layer at the origin", {0, 0}, false}, Case{"unfiltered, layer moved", {30, 20}, false},
          Case{"full result beside the box", {30, 20}, true}}) {
        SCOPED_TRACE(c.what);
        Open({260, 190}, {200, 150}, c.position);
        InvertFilter* f = Start(true, [&c](InvertFilter& f) {
            f.splitView = true;
            f.SetPreviewFixedBox(c.box);
            f.SetFixedBoxSize(80); // a box smaller than the layer
        });
        // The second viewport exists once the split is made.
        EXPECT_FALSE(f->BeforeViewConnected());
        window->SetSplitMode(1, 0);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        ASSERT_TRUE(f->BeforeViewConnected());
        // The pyramid has the size of the document and not of the layer, so layer pixels are
        // compared after moving them by the offset.
        ASSERT_EQ(f->BeforePyramid().size(), (ISize{260, 190}));
        // Layer pixel p lies at document point p + offset.
        const IPoint at = f->LayerOffset();
        // The part of the layer inside the document, in the layer's own coordinates. With an
        // offset of 30, 20 the document spans -30 to 230 and -20 to 170 there, so the whole layer
        // remains.
        const IRect layer = original.rect().intersected(IRect{-at.x, -at.y, 260 - at.x, 190 - at.y});
        const IRect inDoc = layer.translated(at.x, at.y);
        const IPoint probe{180, 120};
        // The same point as a rectangle of one layer pixel: with an offset of 30, 20 it starts at
        // 150, 100.
        const IRect probed{probe.x - at.x, probe.y - at.y, probe.x - at.x + 1, probe.y - at.y + 1};
        QColor shown = shownAt(probe);
        // Taking the picture switched to the second tab, which can start a job; the pyramid is
        // read only after that has ended.
        ASSERT_TRUE(f->Settle());
        const PixelPlane before(f->BeforePyramid());
        if (!c.box) {
            EXPECT_EQ(f->BeforeViewState(), SimpleFilter::BeforeSource);
            EXPECT_EQ(Colour(before, inDoc), Colour(original, layer));
            EXPECT_TRUE(near(shown, Colour(original, probed)));
        } else {
            // The preview covered the box only; the second tab asked for
            // the full result.
            ASSERT_GE(f->Calls().size(), 2u);
            EXPECT_EQ(f->Calls().front().region.bounds().width(), 80);
            EXPECT_EQ(f->Calls().back().region.bounds(), f->JobRect());
            EXPECT_EQ(f->BeforeViewState(), SimpleFilter::BeforeResult);
            // The first picture may have been taken before the full result was there, so it is
            // taken again.
            shown = shownAt(probe);
            const IRect job = f->JobRect();
            EXPECT_EQ(Colour(before, job.translated(at.x, at.y)), Inverted(Colour(original, job)));
            EXPECT_TRUE(near(shown, Inverted(Colour(original, probed))));
        }
        window->SetSplitTabbedIndex(0, true);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        // Leaving the window lets go of the second viewport.
        const DataStorage::DataPyramid* pyramid = &f->BeforePyramid();
        // Both pointers are fetched while the filter is still attached, because the check after
        // SetFilter asks about this very pair.
        GPU::FastViewport* slave = window->GetSlaveViewport();
        ws->SetFilter({});
        EXPECT_FALSE(slave->IsConnected(pyramid));
        TearDown();
    }
}

TEST_F(FilterFixture, AMaskOrTheSelectionIsFilteredAloneAndUndoRestoresIt)
{
    // A mask that differs at every pixel, so that a wrong copy shows.
    const auto patternMask = [](ISize size) {
        SharedPtr<DataChannel> c(new DataChannel(size, kTypeU8));
        std::vector<uint8_t> row(std::size_t(size.width));
        // The pattern wraps at 256: at 18, 20 it is 90 + 140 = 230, and at 30, 20 it is 150 + 140
        // = 290, stored as 34.
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x)
                row[std::size_t(x)] = uint8_t((x * 5 + y * 7) & 0xFF);
            setData(*c, IRect{0, y, size.width, y + 1}, row.data(), unsigned(size.width));
        }
        return c;
    };
    const ISize size{200, 150};
    const IRect all{0, 0, 200, 150};
    const auto inverted = [](std::vector<uint8_t> v) {
        for (uint8_t& s : v)
            s = uint8_t(255 - s);
        return v;
    };
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection ? "the selection" : "the layer mask");
        configure = [&](DocumentData& d, Layer& l) {
            if (selection) {
                Selection::ptr_t s(new Selection());
                s->SetId(5);
                s->SetMask(patternMask(size));
                d.SelectionsForChange().push_back(s);
                d.ActiveForChange().selectionId = 5;
            } else {
                l.MaskForChange() = patternMask(size);
            }
        };
        Open(size, size);
        // The function refers to variables of this round and is needed only by Open.
        configure = {};
        graph->working = channelBit(selection ? kChSelection : kChMask);
        // Looks the mask up in the document at each call, so that the checks see the current one
        // even if a change has replaced it.
        const auto mask = [this, selection]() -> const DataChannel& {
            return selection ? *ws->Document()->FindSelection(5)->Mask() : *ws->Document()->FindLayer(1)->Mask();
        };
        const std::vector<uint8_t> before = samplesOf(mask(), all);
        const int entries = rootEntries(*ws);
        InvertFilter* f = Start(true, [](InvertFilter& f) { f.splitView = true; });
        // The preview already shows in the mask.
        EXPECT_EQ(samplesOf(mask(), all), inverted(before));
        // A small preview box: the mask outside it gets its values back.
        f->SetFixedBoxSize(80);
        f->SetPreviewFixedBox(true);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        const IRect box = f->PreviewBox();
        ASSERT_EQ(box.width(), 80);
        // The expected mask is the one from before the run, inverted only inside the box.
        std::vector<uint8_t> boxed = before;
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x)
                boxed[std::size_t(y * size.width + x)] = uint8_t(255 - boxed[std::size_t(y * size.width + x)]);
        EXPECT_EQ(samplesOf(mask(), all), boxed);
        // Side by side, the second viewport shows the mask as it was, drawn
        // as the view draws a mask alone: dark where it is high.
        window->SetSplitMode(2, 0);
        QTest::qWait(300);
        ASSERT_TRUE(f->Settle());
        ASSERT_TRUE(f->BeforeViewConnected());
        EXPECT_EQ(f->BeforeViewState(), SimpleFilter::BeforeSource);
        const PixelPlane shownBefore(f->BeforePyramid());
        ASSERT_TRUE(shownBefore.hasChannel(selection ? kChSelection : kChMask));
        EXPECT_EQ(samplesOf(*shownBefore.channel(selection ? kChSelection : kChMask), all), before);
        {
            GPU::FastViewport* slave = window->GetSlaveViewport();
            const QImage shot = ViewShot(window->GetGPUWidget(), {slave});
            // Returns -1 for a point outside the picture. The check on low catches that case,
            // which could otherwise be mistaken for a dark pixel.
            const auto grey = [&](IPoint p) {
                const DPoint c = slave->ImageToViewport({p.x + 0.5, p.y + 0.5});
                const QPoint at(int(c.x) + slave->ViewportRect().left, int(c.y) + slave->ViewportRect().top);
                return shot.valid(at) ? qGray(shot.pixel(at)) : -1;
            };
            const IPoint high{18, 20}, low{30, 20}; // mask 230 and 34
            ASSERT_EQ(before[std::size_t(high.y * size.width + high.x)], 230);
            ASSERT_EQ(before[std::size_t(low.y * size.width + low.x)], 34);
            EXPECT_GE(grey(low), 0);
            // The mask values lie 196 apart, and the higher one has to be the darker. Asking for
            // more than 100 leaves room for how the view maps them to grey.
            EXPECT_GT(grey(low) - grey(high), 100) << grey(low) << " " << grey(high);
        }
        // Tabbed with the box, the second tab shows the full result.
        window->SetSplitMode(1, 0);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        window->SetSplitTabbedIndex(1, true);
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->BeforeViewState() == SimpleFilter::BeforeResult; }, 5000));
        ASSERT_TRUE(f->Settle());
        EXPECT_EQ(samplesOf(*PixelPlane(f->BeforePyramid()).channel(selection ? kChSelection : kChMask), all),
                  inverted(before));
        window->SetSplitTabbedIndex(0, true);
        QTest::qWait(250);
        ASSERT_TRUE(f->Settle());
        window->SetSplitMode(0, 0);
        // The box is turned off and the split removed before OK, so the run ends from a plain
        // view.
        f->SetPreviewFixedBox(false);
        f->CalcResultAndExit();
        ASSERT_TRUE(QTest::qWaitFor([f] { return f->GroupId() == 0; }, 5000));
        EXPECT_EQ(rootEntries(*ws), entries + 1);
        EXPECT_EQ(samplesOf(mask(), all), inverted(before));
        EXPECT_EQ(Colour(Pixels(), all), Colour(original, all)) << "the layer's pixels stay";
        ws->SetFilter({});

        UndoRedoTree& history = ws->HistoryForChange();
        ASSERT_TRUE(history.SetPosition(history.Root()->id, history.Root()->active - 1));
        ws->UseUndoPosition();
        EXPECT_EQ(samplesOf(mask(), all), before);
        TearDown();
    }
}

TEST_F(FilterFixture, ChannelsWithoutATargetAreRefused)
{
    struct Case {
        const char* what;
        ChannelSet working;
        bool selection;
        const char* expected;
    };
    for (const Case& c :
         {Case{"the layer mask of a layer without one", channelBit(kChMask), false, "Layer has no mask"},
          Case{"a selection that is empty", channelBit(kChSelection), true, "No selection found"},
          Case{"no selection", channelBit(kChSelection), false, "No selection found"},
          Case{"the extra channel", channelBit(kChExtra), false, "The filter works on layer pixels only"}}) {
        SCOPED_TRACE(c.what);
        // Without a selection the function leaves the document as it is. Otherwise it adds an
        // active selection whose mask is zero everywhere, which has to be refused with the same
        // words as having none.
        configure = [&c](DocumentData& d, Layer&) {
            if (!c.selection)
                return;
            Selection::ptr_t s(new Selection());
            s->SetId(5);
            s->SetMask(channelWith({200, 150}, {}, 0));
            d.SelectionsForChange().push_back(s);
            d.ActiveForChange().selectionId = 5;
        };
        Open({200, 150}, {200, 150});
        configure = {};
        graph->working = c.working;
        // A local filter that hides the fixture's member of that name; it is only asked and never
        // attached to the workspace.
        InvertFilter filter;
        EXPECT_EQ(filter.CanApply(ws.get()), QString::fromLatin1(c.expected));
        TearDown();
    }
}
