#pragma once
// Render-node test support: documents built from small descriptions, a
// driver that builds, updates and composites nodes the way the scene graph's
// pass does, and level-0 read-back.
#include "BlendFixture.h"
#include "DocFixture.h"

#include "document/render/AnchorNode.h"
#include "document/render/BuildSceneGraph.h"
#include "document/render/NodeCompositing.h"

#include <algorithm>
#include <vector>

namespace RenderTest {

using namespace DocTest;

using BlendFixture::maxOf;

// A sample, 0 outside the channel.
inline double sampleAt(const DataChannel& c, int x, int y)
{
    if (x < 0 || y < 0 || x >= c.width() || y >= c.height())
        return 0.0;
    return BlendFixture::sampleAt(c, x, y);
}

inline void setSample(DataChannel& c, int x, int y, double v)
{
    DataChannel::TileReadWrite t(&c, c.tileNumber(x / 64, y / 64));
    const int i = (y % 64) * 64 + x % 64;
    switch (c.type()) {
    case kTypeU8: t.ptr<uint8_t>()[i] = uint8_t(v); break;
    case kTypeU16: t.ptr<uint16_t>()[i] = uint16_t(v); break;
    default: t.ptr<float>()[i] = float(v); break;
    }
}

// A copy of the document whose layer id is private for a change.
inline Layer* editLayer(DocumentData::ptr_t& doc, uint32_t id)
{
    DocumentData::ptr_t next(new DocumentData(*doc));
    Layer::ptr_t& slot = next->RootForChange().FindLayerForChange(id);
    slot.Detach();
    doc = next;
    return slot.get();
}

inline DocumentData::ptr_t makeDocument(ISize size, ChannelType type, std::vector<Layer::ptr_t> topFirst)
{
    DocumentData::ptr_t d(new DocumentData());
    d->SetSize(size);
    d->SetChannelType(type);
    d->SetWorkingChannels(kSetRGB | channelBit(kChAlpha));
    LayerGroup& root = d->RootForChange();
    for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it)
        root.InsertChild(*it, 0, 0);
    return d;
}

// Builds, updates and composites a node list like the scene graph's pass.
struct Driver {
    DocumentData::ptr_t doc;
    NodeList nodes;
    PlanePyramid composite;
    std::vector<IRect> levelContent;
    PlanePool pool;
    int anchorIndex = -1;
    // Every Composite call per layer id, when counting.
    std::map<int, int>* counter = nullptr;

    PixelFormat format() const { return PixelFormat(doc->WorkingChannels(), doc->ChannelType()); }

    // Builds the nodes of d against the current ones (a rebuild) and
    // updates them; returns the change record of the update.
    ChannelDirtyRegions Sync(const DocumentData::ptr_t& d, NodeList* prebuilt = nullptr)
    {
        const DocumentData::ptr_t old = doc;
        doc = d;
        NodeList fresh = prebuilt ? *prebuilt : BuildNodes(*d);
        const PixelFormat f = format();
        const ISize size = d->Size();
        bool whole = false;
        if (!composite.levelCount() || composite.level(0).plane.size() != size ||
            composite.level(0).plane.pixelFormat(0x3FFFE) != f) {
            PlanePyramid c(size, f, {}, 512);
            composite.swap(c);
            levelContent.assign(std::size_t(composite.levelCount()), IRect{});
            for (auto& n : fresh)
                n->Build(f, size, {}, nullptr, 0);
            whole = true;
        } else {
            whole = fresh.size() != nodes.size();
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                const int j = FindCounterpart(nodes, *fresh[i]);
                whole = whole || (j >= 0 && j != int(i));
                fresh[i]->Build(f, size, {}, j >= 0 ? nodes[std::size_t(j)].get() : nullptr, j >= 0 ? int(i) - j : 0);
            }
        }
        nodes.swap(fresh);
        fresh.clear();
        if (whole)
            composite.invalidateAll(f.channelSet());
        (void)old;
        return Update();
    }

    ChannelDirtyRegions Update()
    {
        ChannelDirtyRegions change;
        anchorIndex = -1;
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            bool canStart = false;
            nodes[i]->Update(change, true, i == 0, &canStart);
            if (canStart)
                anchorIndex = int(i);
        }
        composite.invalidate(change);
        for (auto& n : nodes)
            n->CommitLayer();
        return change;
    }

    void Render(int L)
    {
        PlanePyramid::Level& lev = composite.level(L);
        if (!lev.dirty.flags())
            return;
        ChannelDirtyRegions D = lev.dirty;
        // Whole tiles of the level: every pixel is composited in the same
        // blocks however the changes were cut.
        WidenToTiles(D, lev.rect());
        const IRegion U = D.unitedRegion();
        D.add(lev.plane.channelSet(0x3FFFE), U);
        const ChannelDirtyRegions D2 = D;
        const PixelFormat F(lev.plane.channelSet(0x3FFFE), kTypeU8);
        if (!levelContent[std::size_t(L)].isEmpty()) {
            IRegion Z = U;
            Z.intersect(levelContent[std::size_t(L)]);
            lev.plane.fill(Z, nullptr, F);
        }
        IRect B;
        int s = 0, first = 0;
        if (anchorIndex >= 0 && CanStartAt(nodes[std::size_t(anchorIndex)].get(), L, D))
            s = first = anchorIndex;
        int cancel = 0;
        for (std::size_t i = std::size_t(s); i < nodes.size(); ++i)
            nodes[i]->Composite(lev, D, int(i) == first, B, &cancel, &pool, nullptr);
        if (B != levelContent[std::size_t(L)]) {
            IRegion Z(levelContent[std::size_t(L)]);
            Z.subtract(B);
            lev.plane.fill(Z, nullptr, F);
            levelContent[std::size_t(L)] = B;
        }
        SubtractRecord(lev.dirty, D2);
    }

    void RenderAll()
    {
        for (int L = 0; L < composite.levelCount(); ++L)
            Render(L);
    }
};

// Every level of two composites equal element by element; the first
// difference in text, empty when none.
inline std::string firstDifference(const PlanePyramid& a, const PlanePyramid& b)
{
    if (a.levelCount() != b.levelCount())
        return "level counts differ";
    for (int L = 0; L < a.levelCount(); ++L) {
        const PixelPlane& p = a.level(L).plane;
        const PixelPlane& q = b.level(L).plane;
        for (ChannelId id = 1; id <= 17; ++id) {
            const DataChannel* c = p.channel(id);
            if (!c)
                continue;
            for (int y = 0; y < c->height(); ++y)
                for (int x = 0; x < c->width(); ++x) {
                    const double u = sampleAt(*c, x, y), v = sampleAt(*q.channel(id), x, y);
                    if (u != v && !(u != u && v != v))
                        return "level " + std::to_string(L) + " channel " + std::to_string(id) + " at " +
                               std::to_string(x) + "," + std::to_string(y) + ": " + std::to_string(u) + " vs " +
                               std::to_string(v);
                }
        }
    }
    return {};
}

} // namespace RenderTest
