// Reader threads query one shared snapshot (bounds, lookups, thumbnails and
// their keys) while the main thread detaches and changes copies of it and
// publishes them. Meant to run under ThreadSanitizer (LUMIDOR_TSAN); in other
// builds it checks that the readers always see consistent snapshots.
#include "DocFixture.h"

#include "document/model/SmartObjectLayer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <random>
#include <thread>

using namespace DocTest;

namespace {

// Four readers take the current snapshot under the publish mutex and query it after letting go of
// the lock. The main thread meanwhile runs 150 steps: it clones the snapshot, detaches each object
// it is about to change and publishes the clone under the same mutex. The mutex guards only the
// pointer, so the objects behind it are read and used by several threads at once. What the main
// thread does to a published snapshot is limited to storing thumbnails and settling caches; other
// edits go to detached copies.
constexpr uint32_t kGroups = 4;
constexpr uint32_t kPerGroup = 6;
constexpr int kSelections = 4;
constexpr int kPaths = 3;

uint32_t groupId(uint32_t g) { return 100 + g; }
// Ids run from 1 to 24: group 3, layer 5 gives 1 + 3 * 6 + 5. The groups start at 100, so kGroups
// * kPerGroup must stay below that or lookups would hit the wrong object.
uint32_t layerId(uint32_t g, uint32_t k) { return 1 + g * kPerGroup + k; }
constexpr uint32_t kSmartId = 200;

// The centre is c in both directions. With c 70 and r 50 the corners are (70, 20), (120, 70), (70,
// 120) and (20, 70).
QPainterPath diamond(double c, double r) { return polygonPath({{c, c - r}, {c + r, c}, {c, c + r}, {c - r, c}}); }

DocumentData::ptr_t buildDocument()
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetMetaData(MetaData::ptr_t(new MetaData()));
    d->MetaSectionForChange("/STD")->SetValue("XResolution", 300);
    for (uint32_t g = 0; g < kGroups; ++g) {
        d->AddLayer(groupLayer(groupId(g)), 0, 0, 0);
        for (uint32_t k = 0; k < kPerGroup; ++k) {
            Layer::ptr_t l = rasterLayer(layerId(g, k), {}, {200, 150}, {int(k) * 5, 3, 100 + int(k), 90});
            l->MaskForChange() = channelWith({128, 128}, {int(g), 2, 60, 70});
            d->AddLayer(l, groupId(g), 0, 0);
        }
    }
    auto* so = new SmartObjectLayer();
    so->SetId(kSmartId);
    so->SourceForChange() = planeWith({100, 100}, {10, 10, 40, 40});
    // Content and source are the same plane here, which gives Transform a size to report to the
    // readers.
    so->ContentForChange() = so->Source();
    d->AddLayer(Layer::ptr_t(so), 0, 0, 0);
    for (int s = 1; s <= kSelections; ++s) {
        Selection::ptr_t sel(new Selection());
        sel->SetId(s);
        sel->SetMask(channelWith({96, 96}, {s, s, 50, 60}));
        d->AddSelection(sel, 0, 0);
    }
    PlanePool pool;
    for (int p = 1; p <= kPaths; ++p) {
        DocPath::ptr_t path(new DocPath());
        path->SetId(p);
        DocPath::sDataHolder* h = path->DataForChange();
        h->paths->push_back(VPathPtr(VPath::FromPainterPath(diamond(60 + p * 10, 50))));
        // The paths are rendered before the document is shared, so RasterBounds has a raster
        // behind it from the first read.
        h->Render(pool, nullptr);
        d->PathsForChange().push_back(path);
    }
    return d;
}

// Reads everything a view or a job reads of a snapshot; returns a checksum
// so that nothing is optimised away.
long long readSnapshot(const DocumentData& d, std::mt19937& rng)
{
    long long sum = 0;
    for (uint32_t g = 0; g < kGroups; ++g) {
        sum += d.IsLayerVisible(groupId(g)) + d.EffectiveLocks(groupId(g));
        for (uint32_t k = 0; k < kPerGroup; ++k) {
            const uint32_t id = layerId(g, k);
            // This is a reference into the snapshot, good only while the caller holds the
            // document.
            const Layer::ptr_t& l = d.FindLayer(id);
            if (!l)
                continue;
            sum += l->Bounds().right + l->MaskBounds().bottom;
            sum += l->ThumbnailKey(false).size() + l->ThumbnailKey(true).size();
            // Sizes of 16, 24 and 32 are mixed, so threads ask one layer for different thumbnails
            // at the same time.
            sum += l->Thumbnail(false, 16 + int(rng() % 3) * 8).width();
            sum += d.FindParent(id) ? 1 : 0;
            sum += DocumentData::ThumbnailSerial(DocumentData::ThumbnailKey(d, *l)) > 0;
        }
    }
    for (int s = 1; s <= kSelections; ++s)
        if (const Selection::ptr_t& sel = d.FindSelection(s, true))
            sum += sel->Bounds().right + sel->ThumbnailKey().size();
    for (int p = 1; p <= kPaths; ++p)
        if (const DocPath::ptr_t& path = d.FindPath(p))
            sum += path->RasterBounds().bottom + path->ThumbnailKey().size();
    if (const auto& so = d.FindLayerAs<SmartObjectLayer>(kSmartId))
        sum += static_cast<const SmartObjectLayer&>(*so).SourceBounds().right + so->Transform(nullptr).size.x;
    sum += d.MakeLayerId() + d.ResolvePath(1, d.Active()).path->Id();
    sum += d.Resolution().x > 0;
    return sum;
}

} // namespace

TEST(SnapshotThreads, ReadersOfASharedSnapshotWhileCopiesChange)
{
    std::mutex publish;
    DocumentData::ptr_t current = buildDocument();
    std::atomic<bool> done{false};
    std::atomic<long long> reads{0};

    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&, t] {
            // The generator is not thread-safe, so each reader has its own, seeded with its
            // number.
            std::mt19937 rng(t);
            while (!done.load()) {
                DocumentData::ptr_t snap;
                {
                    std::lock_guard<std::mutex> lock(publish);
                    // Copying the pointer keeps this snapshot alive through the whole read, even
                    // if the main thread publishes several newer ones meanwhile.
                    snap = current;
                }
                EXPECT_GT(readSnapshot(*snap, rng), 0);
                reads.fetch_add(1);
            }
        });

    // The fixed seed repeats the same edits in each run; only the interleaving with the readers
    // varies.
    std::mt19937 rng(77);
    PlanePool pool;
    QImage thumb(64, 48, QImage::Format_ARGB32);
    thumb.fill(Qt::gray);
    for (int step = 0; step < 150; ++step) {
        DocumentData::ptr_t base;
        {
            std::lock_guard<std::mutex> lock(publish);
            base = current;
        }
        // Thumbnails arrive for objects of the shared snapshot.
        base->SetThumbnail(0, int(layerId(rng() % kGroups, rng() % kPerGroup)), thumb, QString());
        base->SetThumbnail(3, 1 + int(rng() % kSelections), thumb, QString());

        DocumentData::ptr_t next(static_cast<DocumentData*>(base->Clone()));
        const uint32_t id = layerId(rng() % kGroups, rng() % kPerGroup);
        Layer::ptr_t& slot = next->RootForChange().FindLayerForChange(id);
        ASSERT_TRUE(slot);
        // The clone still shares its layers with base. Without the detach, the edits below would
        // change a layer that readers are using.
        slot.Detach();
        switch (step % 4) {
        case 0: slot->SetPosition(step, -step); break;
        case 1: slot->MaskForChange() = channelWith({128, 128}, {step % 50, 1, 80, 90}); break;
        case 2: {
            auto& raster = static_cast<RasterLayer&>(*slot);
            RasterLayer::PlanePtr& plane = raster.PixelsForChange();
            // Detaching the layer copies only the layer, and its plane is still shared. The plane
            // needs a detach of its own before its alpha is written.
            plane.Detach();
            const uint8_t v = 255;
            // This case sees steps 2, 6 and so on up to 146, so the right edge reaches 166 at most
            // and stays within the 200 pixel wide plane.
            const IRect edit{step % 150, 10, step % 150 + 20, 40};
            plane->writableChannel(kChAlpha)->fill(edit, &v);
            raster.UpdateExtent(&edit);
            break;
        }
        // The key is made from the clone, since the thumbnail is stored for the layer's state
        // there and not in base.
        default: slot->SetThumbnail(thumb, false, DocumentData::ThumbnailKey(*next, *slot)); break;
        }
        Selection::ptr_t& sel = next->SelectionsForChange()[std::size_t(rng() % kSelections)];
        sel.Detach();
        sel->SetMask(channelWith({96, 96}, {step % 40, 3, 70, 80}));
        DocPath::ptr_t& path = next->PathsForChange()[std::size_t(rng() % kPaths)];
        path.Detach();
        // Every third step renders the path anew and the others only shift it, so readers meet
        // both kinds of change.
        if (step % 3 == 0)
            path->DataForChange()->Render(pool, nullptr);
        else
            path->Translate(1, 0);
        if (step % 5 == 0) {
            Layer::ptr_t& so = next->RootForChange().FindLayerForChange(kSmartId);
            so.Detach();
            static_cast<SmartObjectLayer&>(*so).SourceForChange();
        }
        next->MetaSectionForChange("/TMP/FILTER_Blur")->SetValue("Motion", step);
        // This happens at steps 0, 25 and so on up to 125, so six layers are added and the tree
        // changes shape as well as content.
        if (step % 25 == 0)
            next->AddLayer(rasterLayer(0, {}, {64, 64}, {1, 1, 9, 9}), groupId(rng() % kGroups), 0, 0);
        // The main thread settles caches of the shared snapshot too.
        base->FindLayer(id)->Bounds();
        {
            // The clone is complete before it is published, and from here on it counts as shared:
            // the next step clones it again instead of editing it.
            std::lock_guard<std::mutex> lock(publish);
            current = next;
        }
    }
    // The readers use locals of this test by reference, so they must be told to stop and be joined
    // before it returns.
    done = true;
    for (auto& t : readers)
        t.join();
    EXPECT_GT(reads.load(), 0);
}
