#pragma once
// A history of paint steps on one large RGBA layer, each step a transaction
// that detaches only the path to the layer, as the workspace records them.
// Shared by the memory test and the benchmark beside GEGL.
#include "datastorage/PixelPlane.h"
#include "datastorage/TileMemory.h"
#include "document/model/DocumentData.h"
#include "document/model/LayerGroup.h"
#include "document/model/RasterLayer.h"
#include "document/workspace/UndoRedo.h"

#include <malloc.h>

#include <cstdint>

namespace PaintHistory {

using namespace Veltrin;
using namespace Veltrin::DataStorage;
using namespace Veltrin::Document;

constexpr uint32_t kLayerId = 1;

// Bytes handed out: by the heap (its chunks and mapped blocks) and as tile
// blocks.
inline int64_t heapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return int64_t(m.uordblks) + int64_t(m.hblkhd) + int64_t(Veltrin::DataStorage::TileMemory::bytesInUse());
}

// One transparent RGBA 8-bit layer of the size.
inline DocumentData::ptr_t makeDocument(ISize size)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(size);
    auto* l = new RasterLayer();
    l->SetId(kLayerId);
    l->SetChannels(kSetRGB | channelBit(kChAlpha));
    l->SetPixels(RasterLayer::PlanePtr(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, size)));
    d->AddLayer(Layer::ptr_t(l), 0, 0, 0);
    return d;
}

// 64 x 64 tiles of every channel that the rectangle touches.
inline int64_t tilesTouched(const IRect& r)
{
    const int64_t across = (r.right - 1) / kTileSide - r.left / kTileSide + 1;
    const int64_t down = (r.bottom - 1) / kTileSide - r.top / kTileSide + 1;
    return across * down;
}

struct History {
    UndoRedoTree tree;
    DocumentData::ptr_t slot;

    // A fresh history that starts at the document.
    void install(DocumentData::ptr_t document)
    {
        UndoRedoTree fresh;
        fresh.SetLimit(tree.Limit());
        DocumentList list;
        list.documents.push_back({std::move(document), QString()});
        slot = fresh.InitFromDocuments(list).first;
        tree.swap(fresh);
    }

    // One committed step that fills the rectangle of every channel.
    void paint(const IRect& r, uint8_t value)
    {
        UndoRedoEntry e;
        e.snapshot = slot;
        e.name = QStringLiteral("Paint");
        tree.BeginTransaction(e, false);
        slot.Detach();
        Layer::ptr_t& layer = slot->RootForChange().FindLayerForChange(kLayerId);
        layer.Detach();
        RasterLayer::PlanePtr& plane = static_cast<RasterLayer&>(*layer).PixelsForChange();
        if (plane->refCount() > 1)
            plane = RasterLayer::PlanePtr(new PixelPlane(*plane));
        for (ChannelId c : {kChRed, kChGreen, kChBlue, kChAlpha})
            plane->writableChannel(c)->fill(r, &value);
        tree.CommitTransaction(slot);
    }
};

} // namespace PaintHistory
