/*
 * Hands the active layer's pixels to a worker job, inverts the selected channels there and writes
 * the result back to the workspace as one transaction. OnConnectWorkSpace fills a request and
 * starts the job; the request passes from pending_ to work_, and DoWork reports to FromJob by
 * code: -1 at the start, -3 for failure, -2 with the finished plane. state_ goes from pending to
 * idle or failed along that path. Runs and Calls are static, so their contents carry over between
 * filter instances.
 */
#include "TestFilters.h"

#include "datastorage/DataProcessing_invert.h"
#include "datastorage/RunProcessing.h"
#include "document/model/RasterLayer.h"

namespace DocTest {

using namespace Veltrin;
using namespace Veltrin::Document;

// Holds one request: a second one that arrives before HasWork takes the first replaces it.
void InvertJob::ApplyLocked(void* data)
{
    pending_ = *static_cast<Request*>(data);
    has_ = true;
}

bool InvertJob::HasWork()
{
    if (!has_)
        return false;
    // DoWork uses work_ alone, so a later request cannot change the plane being processed.
    work_ = pending_;
    pending_ = Request();
    has_ = false;
    return true;
}

void InvertJob::DoWork()
{
    EmitSignalToGUI(-1, nullptr);
    if (work_.fail) {
        EmitSignalToGUI(-3, nullptr);
        return;
    }
    DataStorage::PixelPlane& plane = work_.plane;
    for (int id = 0; id < 32; ++id) {
        // The mask is tested by channel id: 0x1C selects ids 2, 3 and 4, and ids the plane lacks
        // are skipped.
        if (!(work_.channels & (1u << id)) || !plane.hasChannel(DataStorage::ChannelId(id)))
            continue;
        DataStorage::DataChannel* c = plane.writableChannel(DataStorage::ChannelId(id));
        auto invert = DataStorage::MakeDataProcessing_invert(c->type(), c->type());
        DataStorage::OutputRecord out{c, IRegion(plane.rect())};
        DataStorage::RunProcessing(*invert, out, DataStorage::InputRecord{c, {0, 0}});
    }
    EmitSignalToGUI(-2, &plane);
}

JobFilter::JobFilter() = default;

JobFilter::~JobFilter() { job_.StopThread(); }

std::map<QString, int>& JobFilter::Runs()
{
    static std::map<QString, int> runs;
    return runs;
}

QStringList& JobFilter::Calls()
{
    static QStringList calls;
    return calls;
}

void JobFilter::OnConnectWorkSpace(WorkSpace* ws)
{
    Calls() << "connect";
    ws_ = ws;
    layer_ = ws->Active().ids.empty() ? 0 : ws->Active().ids[0];
    const RasterLayer::PlanePtr& pixels = ws->RasterPixels(int(layer_));
    if (!pixels) {
        state_ = RunFailed;
        return;
    }
    InvertJob::Request request{*pixels, channels, Fails()};
    // Set before the job starts, so that a quick failure report is not overwritten by the pending
    // state.
    state_ = RunPending;
    job_.StartThread(this, SLOT(FromJob(int, const void*)), true, QThread::LowPriority);
    job_.RunLocked(&request);
}

void JobFilter::SaveSettings(SettingsGroupRW& settings, bool) { settings.setValue("Channels", channels); }

void JobFilter::LoadSettings(const SettingsGroupRO& settings, bool)
{
    channels = settings.value("Channels", 0x1C).toUInt();
}

void JobFilter::FromJob(int code, const void* data)
{
    if (code == -3) {
        state_ = RunFailed;
        return;
    }
    if (code != -2 || !ws_)
        return;
    ++Runs()[ClassName()];
    ws_->BeginTransaction("Result", {}, 18);
    Layer::ptr_t& slot = ws_->RasterLayerForChange(ws_->DocumentForChange(), int(layer_), 4);
    // A layer of another kind keeps its content, but the transaction is still committed.
    if (auto* layer = dynamic_cast<RasterLayer*>(slot.get()))
        layer->SetPixels(
            RasterLayer::PlanePtr(new DataStorage::PixelPlane(*static_cast<const DataStorage::PixelPlane*>(data))));
    ws_->CommitTransaction();
    state_ = RunIdle;
    if (IsSmartFilter())
        ws_->EmitRemove_NIG_Filter();
}

void InvertFilter::OnDisconnectWorkSpace() { Calls() << "disconnect"; }

void InvertFilter::OnActivate() { Calls() << "activate"; }

void RegisterTestFilters()
{
    RegisterFilterClass<InvertFilter>();
    RegisterFilterClass<FailingFilter>();
    RegisterFilterClass<RasterOnlyFilter>();
    RegisterFilterClass<NotSmartCapableFilter>();
}

} // namespace DocTest
