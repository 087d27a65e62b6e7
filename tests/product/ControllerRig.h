#pragma once
// The product window's controller without a widget: a workspace with a
// recording scene graph, a stroke engine, and one stand-in filter per mode
// whose full result and job the test sets. Needs a Qt application object.
#include "BrushDocument.h"
#include "product/control/PluginController.h"

#include <array>
#include <cstdint>

namespace ControllerTest {

using namespace Veltrin;

// A mode's filter as the controller sees it: asking for the full result
// makes the job pending until the test (or a wait) ends it.
struct StubModeFilter : Document::WorkSpaceFilter, ModeFilterPort {
    bool full = false;        // the full result is shown
    bool stale = false;       // ... but made before the last change; a job makes it current
    bool pending = false;     // the job runs or is scheduled
    bool isRun = false;       // the full result is asked for as a Run (the deblur's)
    bool previewLocks = true; // the request now is the full result
    int requests = 0, waits = 0, cancels = 0;
    QString refusal; // CanApply's answer

    QString CanApply(Document::WorkSpace*) override { return refusal; }
    Document::WorkSpaceFilter* modeFilter() override { return this; }
    bool hasFullResult() const override { return full; }
    bool fullResultCurrent() override { return full && !stale; }
    void requestFullResult() override
    {
        ++requests;
        pending = true;
    }
    bool fullResultIsARun() const override { return isRun; }
    bool requestsFullResult() const override { return previewLocks; }
    bool jobPending() const override { return pending; }
    // One wait computes the result.
    void waitForJob() override
    {
        ++waits;
        if (pending)
            full = true, stale = false;
        pending = false;
    }
    void cancelJob() override
    {
        ++cancels;
        pending = false;
    }
};

struct ControllerRig {
    SettingsMap store;
    DataUtils strokes{SettingsGroupRW(&store, QString())};
    Document::WorkSpace workSpace{3, false, std::make_unique<Document::SceneGraphStandIn>(3, false)};
    std::int16_t hostResult = 1;
    std::array<Document::WorkSpaceFilter::ptr_t, kProductModeCount> filters;
    PluginController controller{workSpace, strokes, &hostResult};

    ControllerRig()
    {
        for (auto& f : filters)
            f = Document::WorkSpaceFilter::ptr_t(new StubModeFilter);
        controller.setFilters(filters);
    }
    ~ControllerRig()
    {
        if (workSpace.History().InTransaction())
            workSpace.CommitTransaction();
        workSpace.SetFilter({});
    }
    StubModeFilter& filter(int mode) { return static_cast<StubModeFilter&>(*filters[productModeSlot(mode)]); }
    // The host image as the window's load gives it: source and result layers, the result active.
    void load(ISize size = {StrokeTest::kW, StrokeTest::kH})
    {
        Document::DocumentList list;
        list.documents.push_back({StrokeTest::documentOf(2, 5, false, size), QString()});
        controller.installDocuments(list, QStringLiteral("coffee"));
        workSpace.Active().ids = {2};
    }
    // A stroke of the history brush: the result layer changed in an open
    // edit, stored as a step as a stroke's end does.
    void paintHistory(std::uint8_t value)
    {
        if (!workSpace.History().InTransaction())
            ASSERT_TRUE(workSpace.BeginTransaction("History brush", {}, 0));
        DataStorage::PixelPlane* layer = workSpace.LayerPixelsForChange(2);
        ASSERT_NE(layer, nullptr);
        layer->writableChannel(DataStorage::kChRed)->fill(IRect(0, 0, 40, 30), &value);
        strokes.storeHistoryStep();
    }
    // A job of the workspace's starts and ends, as the filter's run does.
    void jobRuns(int state = 8) { workSpace.PushBusyState(true, state); }
    void jobEnds(int state = 8) { workSpace.PushBusyState(false, state); }
};

} // namespace ControllerTest
