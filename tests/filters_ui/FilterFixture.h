#pragma once
// A workspace on a real image window for the filter tests, and a simple
// filter that inverts the colour channels and records every region it is
// asked to evaluate.
#include "../document/DocFixture.h"

#include "datastorage/DataPyramid.h"
#include "dataview/ImageWindow.h"
#include "document/workspace/SceneGraphStandIn.h"
#include "document/workspace/WorkSpace.h"
#include "filters/ui/SimpleFilter.h"
#include "gpu/FastViewport.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <new>
#include <optional>

namespace FilterTest {

using namespace DocTest;
using Veltrin::Document::Filters::SimpleFilter;

// The application object of the filter tests: as the product's does, it
// announces a change of language, which the filters and their panels follow.
class TestApplication : public QApplication {
    Q_OBJECT
public:
    using QApplication::QApplication;
signals:
    void languageChanged(const QString& code);
};

// A scene graph whose working channels the test sets, with a composite of
// the document's size so that the viewport shows an image.
class TestGraph : public SceneGraphStandIn {
public:
    explicit TestGraph(ISize size)
        : SceneGraphStandIn(3, false), composite(PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size))
    {}
    ChannelSet WorkingChannels() const override { return working; }
    const DataPyramid& Composite() const override { return composite; }
    ChannelSet working = kSetRGB | channelBit(kChAlpha);
    DataPyramid composite;
};

class InvertFilter : public SimpleFilter {
public:
    struct Call {
        IRegion region;
        int level = 0;
        PixelPlane::ProfilePtr profile;
    };

    bool SaveToDocument(DocumentData::ptr_t&) override { return true; }
    // Parameters the document holds, when the test says it holds any.
    bool LoadFromDocument(DocumentData::ptr_t&) override
    {
        if (stored)
            param = *stored;
        return stored.has_value();
    }
    bool ParamsUnchanged() override { return param.load() == evaluated.load(); }
    void CommitParams() override { evaluated = param.load(); }
    void ParamsToUI() override {}
    bool UsesSplitView() const override { return splitView; }
    // While holdJobs is set the work thread finds nothing to do: a job handed
    // over stays unrun.
    bool HasWork() override { return !holdJobs && SimpleFilter::HasWork(); }
    // The widget the filter treats as its property panel.
    void SetPanel(QWidget* panel) { propertyUI_ = panel; }
    void ExpandRect(IRect& r) override { r = {r.left - reach, r.top - reach, r.right + reach, r.bottom + reach}; }
    void StartEval() override
    {
        ++starts;
        SimpleFilter::StartEval();
    }
    bool Evaluate(const PixelPlane& src, PixelPlane& dst, const IRegion& region, int level) override
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            calls.push_back({region, level, src.profile()});
        }
        if (throwBadAlloc)
            throw std::bad_alloc();
        for (const IRect& r : region.rects()) {
            for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha, kChMask, kChSelection}) {
                if (!src.hasChannel(id))
                    continue;
                std::vector<uint8_t> v = samplesOf(*src.channel(id), r);
                if (id != kChAlpha)
                    for (uint8_t& s : v)
                        s = uint8_t(255 - s);
                setData(*dst.writableChannel(id), r, v.data(), unsigned(r.width()));
            }
        }
        return true;
    }
    std::vector<Call> Calls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return calls;
    }
    void ClearCalls()
    {
        std::lock_guard<std::mutex> lock(mutex);
        calls.clear();
    }
    // No job asked for, handed over or running.
    bool Idle() const { return !EvalScheduled() && !(Flags() & (JobReady | JobRunning)) && !IsBusy(); }
    // Waits, processing events, until the filter is idle.
    bool Settle(int ms = 5000)
    {
        return QTest::qWaitFor([this] { return Idle(); }, ms);
    }

    std::atomic<int> param{1};
    // Written by the job thread, read by the tests while jobs run.
    std::atomic<int> evaluated{0};
    std::optional<int> stored;
    int reach = 0;
    int starts = 0;
    bool throwBadAlloc = false;
    bool splitView = false;
    std::atomic<bool> holdJobs{false};

private:
    std::mutex mutex;
    std::vector<Call> calls;
};

// A pattern that differs at every pixel, so that a wrong copy shows.
inline RasterLayer::PlanePtr patternPlane(ISize size, bool alpha, IRect opaque = {})
{
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | (alpha ? channelBit(kChAlpha) : 0), kTypeU8, size));
    std::vector<uint8_t> row(std::size_t(size.width));
    for (int c = 0; c < 3; ++c) {
        const ChannelId id = ChannelId(kChRed + c);
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x)
                row[std::size_t(x)] = uint8_t((x * (c + 1) + y * 3 + c * 50) & 0xFF);
            setData(*p->writableChannel(id), IRect{0, y, size.width, y + 1}, row.data(), unsigned(size.width));
        }
    }
    if (alpha) {
        const uint8_t full = 255;
        p->writableChannel(kChAlpha)->fill(opaque.isEmpty() ? IRect{0, 0, size.width, size.height} : opaque, &full);
    }
    return p;
}

class FilterFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        qputenv("VELTRIN_UNATTENDED", "1");
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_filters_ui";
            static char* argv[] = {name, nullptr};
            // Kept to the end of the process: Qt's exit routines must not run
            // after the theme's static icon caches have gone.
            static QApplication* app = new TestApplication(argc, argv);
            (void)app;
        }
        qRegisterMetaType<DPoint>("Veltrin::DPoint");
        qRegisterMetaType<ISize>("Veltrin::ISize");
    }

    // A document of the size with one raster layer (id 1) of the layer size
    // at the position, active.
    void Open(ISize docSize, ISize layerSize, DPoint position = {}, bool alpha = true)
    {
        DocumentData::ptr_t d(new DocumentData());
        d->SetSize(docSize);
        d->SetWorkingChannels(kSetRGB | channelBit(kChAlpha));
        d->SetMetaData(MetaData::ptr_t(new MetaData()));
        auto* layer = new RasterLayer();
        layer->SetId(1);
        layer->SetName("Layer 1");
        layer->SetChannels(kSetRGB | (alpha ? channelBit(kChAlpha) : 0));
        layer->SetPixels(patternPlane(layerSize, alpha));
        layer->SetPosition(position.x, position.y);
        d->AddLayer(Layer::ptr_t(layer), 0, 0, 0);
        d->ActiveForChange().ids = {1};
        if (configure)
            configure(*d, *layer);
        auto owned = std::make_unique<TestGraph>(docSize);
        graph = owned.get();
        ws = WorkSpace::ptr_t(new WorkSpace(3, false, std::move(owned)));
        DocumentList list;
        list.documents.push_back({d, QString()});
        ws->SetDocuments(list, {}, true);
        window = std::make_unique<DataView::ImageWindow>();
        window->resize(700, 500);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ws->SetImageWindow(window.get());
        original = Pixels();
    }
    // Binds a new filter and waits for its first preview.
    InvertFilter* Start(bool wait = true, const std::function<void(InvertFilter&)>& prepare = {})
    {
        filter = new InvertFilter();
        if (prepare)
            prepare(*filter);
        ref = WorkSpaceFilter::ptr_t(filter);
        EXPECT_EQ(filter->CanApply(ws.get()), QString());
        ws->SetFilter(ref);
        if (wait)
            EXPECT_TRUE(QTest::qWaitFor([this] { return !filter->Calls().empty(); }, 5000));
        EXPECT_TRUE(filter->Settle());
        return filter;
    }
    void TearDown() override
    {
        if (ws)
            ws->SetFilter({});
        ref = {};
        ws.reset();
        window.reset();
    }
    const PixelPlane& Pixels() const { return ws->Document()->FindLayer(1)->Pixels(); }
    // The samples of the layer's colour channels over r.
    std::vector<uint8_t> Colour(const PixelPlane& p, const IRect& r) const
    {
        std::vector<uint8_t> out;
        for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
            std::vector<uint8_t> v = samplesOf(*p.channel(id), r);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }
    static std::vector<uint8_t> Inverted(std::vector<uint8_t> v)
    {
        for (uint8_t& s : v)
            s = uint8_t(255 - s);
        return v;
    }
    GPU::FastViewport* Master() const { return window->GetMasterViewport(); }
    // Zooms about the image point and lets the view settle.
    void View(double zoom, DPoint pivot)
    {
        window->SetImagePivotZoom(pivot, zoom, false);
        window->EmitDefferedUpdate(false);
        QTest::qWait(20);
    }
    IRect VisibleRect() const
    {
        GPU::FastViewport* v = Master();
        const ISize s = v->GetSize();
        const DRect r = v->ViewportRectToImage(DRect{0, 0, double(s.width), double(s.height)});
        return {int(std::floor(r.left)), int(std::floor(r.top)), int(std::ceil(r.right)), int(std::ceil(r.bottom))};
    }

    std::function<void(DocumentData&, Layer&)> configure;
    TestGraph* graph = nullptr;
    WorkSpace::ptr_t ws;
    std::unique_ptr<DataView::ImageWindow> window;
    InvertFilter* filter = nullptr;
    WorkSpaceFilter::ptr_t ref;
    PixelPlane original;
};

} // namespace FilterTest
