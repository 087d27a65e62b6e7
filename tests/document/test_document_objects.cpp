// Tags, the shared pointer's detach and clone policies, and the common copy
// rules of document objects.
#include "DocFixture.h"

#include "document/model/AdjustLayer.h"
#include "document/model/LayerVisitor.h"
#include "document/model/MetaData.h"
#include "document/model/Selection.h"
#include "document/vector/ShapesLayer.h"
#include "document/model/SmartObjectLayer.h"
#include "document/vector/TextLayer.h"
#include "document/vector/TextOnPathLayer.h"

#include <gtest/gtest.h>

using namespace DocTest;

namespace {

// A minimal type for SharedPtr: counted and tagged, but with no clone function of its own, so
// Detach has to make its copy by copy construction.
struct Plain : RefCounted<MultiThreadedLocks>, Tagged {
    int value = 0;
};

} // namespace

TEST(DocumentObjects, TagsAreConsecutiveAndCopiesTakeNewOnes)
{
    Selection a;
    Selection b;
    // The exact step of 1 holds because no other tagged object is created between the two. A
    // tagged temporary added between these lines would break it.
    EXPECT_EQ(b.tag(), a.tag() + 1);
    Selection c(a);
    EXPECT_NE(c.tag(), a.tag());
    EXPECT_GT(c.tag(), b.tag());
    // One counter for every tagged class.
    Plain p;
    EXPECT_EQ(p.tag(), c.tag() + 1);
    DataChannel ch;
    EXPECT_EQ(ch.tag(), p.tag() + 1);
}

TEST(DocumentObjects, DetachWithCountsOneTwoAndNull)
{
    SharedPtr<Plain> null;
    // Detaching a null pointer must leave it null and not create an object.
    null.Detach();
    EXPECT_EQ(null.get(), nullptr);

    SharedPtr<Plain> one(new Plain);
    one->value = 3;
    Plain* before = one.get();
    // A sole owner already has a private object, so Detach keeps the address and the count.
    one.Detach();
    EXPECT_EQ(one.get(), before);
    EXPECT_EQ(one->refCount(), 1);

    SharedPtr<Plain> other = one;
    EXPECT_EQ(one->refCount(), 2);
    // With two owners this pointer moves to a copy with count 1. The old object stays with other,
    // whose count falls from 2 to 1.
    one.Detach();
    EXPECT_NE(one.get(), before);
    EXPECT_EQ(one->value, 3);
    EXPECT_EQ(one->refCount(), 1);
    EXPECT_EQ(other.get(), before);
    EXPECT_EQ(other->refCount(), 1);
    EXPECT_NE(one->tag(), other->tag());
}

TEST(DocumentObjects, ScriptableDetachClonesTheConcreteClass)
{
    Layer::ptr_t layer = rasterLayer(4, "a", {10, 10}, {0, 0, 5, 5});
    Layer::ptr_t keep = layer;
    // The static type is Layer, so the copy has to go through a virtual clone. Copying as a Layer
    // would slice off the raster part and the cast below would give null.
    layer.Detach();
    ASSERT_NE(layer.get(), keep.get());
    EXPECT_NE(dynamic_cast<RasterLayer*>(layer.get()), nullptr);
    EXPECT_EQ(layer->Id(), 4u);
    EXPECT_EQ(layer->objectName(), QStringLiteral("RasterLayer"));
    // The copy shares the plane.
    EXPECT_EQ(static_cast<RasterLayer&>(*layer).PixelsPtr().get(),
              static_cast<RasterLayer&>(*keep).PixelsPtr().get());
}

TEST(DocumentObjects, CopiesKeepParentAndObjectName)
{
    QObject parent;
    auto* s = new Selection();
    s->setParent(&parent);
    s->setObjectName("renamed");
    // QObject cannot be copied, so the class's own copy constructor has to carry over the parent
    // and the name. The reference count must start at 0, since no pointer owns the copy.
    Selection copy(*s);
    EXPECT_EQ(copy.parent(), &parent);
    EXPECT_EQ(copy.objectName(), QStringLiteral("renamed"));
    EXPECT_EQ(copy.refCount(), 0);
    // A QObject parent deletes the children it still has, so the stack object leaves its list. s
    // was not given to a shared pointer and is deleted by hand.
    copy.setParent(nullptr);
    delete s;
}

TEST(DocumentObjects, ObjectNamesOfTheConcreteClasses)
{
    const std::pair<QObject*, const char*> table[] = {
        {new DocumentData(), "DocumentData"},
        {new LayerGroup(), "LayerGroup"},
        {new RasterLayer(), "RasterLayer"},
        {new AdjustLayer(), "AdjustLayer"},
        {new Selection(), "Selection"},
        {new DocPath(), "DocPath"},
        {new MetaData(), "MetaData"},
        {new MetaDataSection(), "MetaDataSection"},
        {new SmartObjectLayer(), "SmartObjectLayer"},
        {new ShapesLayer(), "ShapesLayer"},
        {new TextLayer(), "TextLayer"},
        {new TextOnPathLayer(), "TextOnPathLayer"},
    };
    for (const auto& [object, name] : table) {
        EXPECT_EQ(object->objectName(), QString::fromLatin1(name));
        // The table's raw pointers have no other owner.
        delete object;
    }
}

TEST(DocumentObjects, KindsTraitsAndVisitorSlots)
{
    // Notes which visitor function a layer's Accept lands in. The size check later catches a kind
    // that calls none or more than one.
    struct Recorder : LayerVisitor {
        Recorder() : LayerVisitor(true, true) {}
        void VisitGroup(const LayerGroup&) override { seen.push_back("group"); }
        void VisitAdjust(const AdjustLayer&) override { seen.push_back("adjust"); }
        void VisitRaster(const RasterLayer&) override { seen.push_back("raster"); }
        void VisitShapes(const ShapesLayer&, const Layer&) override { seen.push_back("shapes"); }
        void VisitText(const TextLayer&, const Layer&) override { seen.push_back("text"); }
        void VisitTextOnPath(const TextOnPathLayer&, const Layer&) override { seen.push_back("textonpath"); }
        void VisitSmartObject(const SmartObjectLayer&) override { seen.push_back("smart"); }
        std::vector<std::string> seen;
    };
    struct Row {
        Layer* layer;
        int kind;
        uint32_t traits;
        const char* slot;
    };
    const Row rows[] = {
        {new LayerGroup(), 0, 0x00, "group"},       {new RasterLayer(), 1, 0x0B, "raster"},
        {new TextLayer(), 3, 0x16, "text"},         {new AdjustLayer(), 4, 0x00, "adjust"},
        {new ShapesLayer(), 5, 0x26, "shapes"},     {new TextOnPathLayer(), 7, 0x36, "textonpath"},
        {new SmartObjectLayer(), 8, 0x04, "smart"},
    };
    for (const Row& r : rows) {
        // Takes over the table's raw pointer, so the layer is freed at the end of its round.
        Layer::ptr_t held(r.layer);
        EXPECT_EQ(r.layer->KindId(), r.kind);
        EXPECT_EQ(r.layer->KindTraits(), r.traits);
        EXPECT_EQ(r.layer->Flags(), 0x96Bu);
        Recorder v;
        r.layer->Accept(v);
        ASSERT_EQ(v.seen.size(), 1u);
        EXPECT_EQ(v.seen[0], r.slot);
        // Clones keep their class.
        Layer::ptr_t copy(static_cast<Layer*>(r.layer->Clone()));
        EXPECT_EQ(copy->KindId(), r.kind);
        // The class name comes from the most derived meta object, so it would expose a clone made
        // as a base class, even one with the right kind number.
        EXPECT_STREQ(copy->metaObject()->className(), r.layer->metaObject()->className());
    }
}
