#pragma once
// What the filter benchmarks share: timing, medians, a workspace with one
// RGB 8-bit layer in a real image window, and the test for a settled filter.
#include "dataview/ImageWindow.h"
#include "document/model/RasterLayer.h"
#include "document/workspace/WorkSpace.h"
#include "filters/ui/SimpleFilter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace FilterBench {

using namespace Veltrin;
using namespace Veltrin::Document;

inline double seconds(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// No job asked for, handed over or running.
inline bool settled(const Document::Filters::SimpleFilter& f)
{
    return !(f.Flags() & (Document::Filters::SimpleFilter::JobReady | Document::Filters::SimpleFilter::JobRunning)) &&
           !f.IsBusy() && !f.EvalScheduled();
}

// Runs the event loop until done() holds; a run that never settles is said.
// It wakes for every event (and a 1 ms tick): a poll that sleeps between its
// checks would hold up the job's blocking hand-overs to this thread and count
// in the figures. The tick's wake-ups take their share of the cores a job
// computes on while this waits.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = 600000)
{
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            std::fprintf(stderr, "the filter did not settle within %d ms\n", timeoutMs);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A document of the plane's size with the plane as its only layer (id 1,
// active), shown in a 1200 x 800 image window.
struct Workspace {
    explicit Workspace(RasterLayer::PlanePtr plane)
    {
        const ISize size = plane->size();
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize(size);
        d->SetWorkingChannels(DataStorage::kSetRGB);
        d->SetMetaData(MetaData::ptr_t(new MetaData()));
        auto* layer = new RasterLayer();
        layer->SetId(1);
        layer->SetChannels(DataStorage::kSetRGB);
        layer->SetPixels(plane);
        d->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
        d->ActiveForChange().ids = {1};
        ws = WorkSpace::ptr_t(new WorkSpace(3, false));
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        window.resize(1200, 800);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            std::fprintf(stderr, "the image window was not shown\n");
        ws->SetImageWindow(&window);
    }
    WorkSpace::ptr_t ws;
    DataView::ImageWindow window;
};

} // namespace FilterBench
