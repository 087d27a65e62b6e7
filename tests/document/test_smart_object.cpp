// The smart-object layer: link state on real files, source bounds, the
// rasterized mark, placement and its smart-filter records, and what it asks
// of the cache of a workspace that edits its filters.
#include "DocFixture.h"

#include "document/model/SmartObjectLayer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace DocTest;

namespace {

// These tests build a SmartObjectLayer by hand, change it through its setters and read the result
// back. linkTo records a file's present size and time in a link, and writeFile then replaces the
// file so that the link no longer fits. The link states seen are 0 for a match or an empty name, 1
// for a missing file and 2 for a changed one. RecordingCache takes the place of a workspace's
// filter cache and logs the calls that reach it when the layer is moved and then validated.
SmartObjectLayer::sLink linkTo(const QString& path)
{
    const QFileInfo info(path);
    return {path, info.size(), info.lastModified()};
}

// A failed ASSERT_TRUE leaves only this helper, so the calling test carries on. WriteOnly
// truncates the old content, and f closes when it goes out of scope, so the new size is on disk
// before the caller asks for it.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

TEST(SmartObject, LinkStateOnRealFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("content.tif");
    writeFile(path, QByteArray(100, 'a'));

    EXPECT_EQ(SmartObjectLayer::LinkState({}), 0); // no file name
    const auto link = linkTo(path);
    EXPECT_EQ(SmartObjectLayer::LinkState(link), 0);

    // Touched: same size, a new time.
    {
        // setFileTime needs an open file, and ReadWrite opens it without truncating. The size
        // therefore stays at 100 and only the time differs from the link.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(link.lastModified.addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(SmartObjectLayer::LinkState(link), 2);

    // Resized, with the recorded time put back.
    writeFile(path, QByteArray(101, 'a'));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(link.lastModified, QFileDevice::FileModificationTime));
    }
    // Without an equal time here, the 2 below could come from the time instead of from 101 bytes
    // against the recorded 100.
    EXPECT_EQ(QFileInfo(path).lastModified(), link.lastModified);
    EXPECT_EQ(SmartObjectLayer::LinkState(link), 2);
    EXPECT_EQ(SmartObjectLayer::LinkState(linkTo(path)), 0);

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(SmartObjectLayer::LinkState(link), 1);

    SmartObjectLayer so;
    so.SetLink(link);
    EXPECT_EQ(so.LinkState(), 1);
    EXPECT_FALSE(so.IsEmbedded());
    so.SetEmbeddedData("data");
    EXPECT_TRUE(so.IsEmbedded());
}

TEST(SmartObject, SourceBoundsAreSettledUntilMarkedStale)
{
    SmartObjectLayer so;
    // A new layer starts with bit 0x1 set. The first SourceBounds call clears it even though there
    // is no source, and an empty rectangle is then the settled answer.
    EXPECT_EQ(so.SOFlags(), 0x1u);
    EXPECT_EQ(so.SourceBounds(), IRect());
    EXPECT_EQ(so.SOFlags(), 0x0u);

    so.SourceForChange() = planeWith({128, 64}, {}); // alpha zero everywhere
    EXPECT_EQ(so.SourceBounds(), IRect());
    so.SourceForChange()->writableChannel(kChAlpha)->fill({3, 4, 10, 20}, nullptr);
    // An alpha of 9 out of 255 is enough for a pixel to count towards the bounds.
    const uint8_t v = 9;
    // The reference is taken before the bounds are declared settled, so the write through it
    // reaches the plane with no further SourceForChange call in between.
    RasterLayer::PlanePtr& src = so.SourceForChange();
    so.SetSourceBoundsStale(false);
    src->writableChannel(kChAlpha)->fill({3, 4, 10, 20}, &v);
    EXPECT_EQ(so.SourceBounds(), IRect()); // not recomputed while settled
    so.SetSourceBoundsStale(true);
    EXPECT_EQ(so.SourceBounds(), (IRect{3, 4, 10, 20}));

    // Showing the source puts it in as the pixels at the stored position.
    so.SetSOPosition({12, 7});
    so.ShowSource();
    // The pixels are the source plane itself, not a copy, so a write to one shows in the other
    // until it is detached.
    EXPECT_EQ(so.PixelsPtr().get(), so.Source().get());
    EXPECT_EQ(so.Position(), (DPoint{12, 7}));
    // The extent stays in the plane's own coordinates; the position of 12, 7 is not added to it.
    EXPECT_EQ(so.Extent(), (IRect{3, 4, 10, 20}));
    EXPECT_EQ(so.Flags() & 0xC0u, 0u);
}

TEST(SmartObject, RasterizedMarkSwitchesKindAndPlacement)
{
    SmartObjectLayer so;
    so.SetPixels(planeWith({40, 30}, {0, 0, 40, 30}));
    so.SetPosition(5, 6);
    so.ContentForChange() = planeWith({100, 50}, {0, 0, 100, 50});
    PlacementParams p;
    p.angle = 90;
    so.SetPlacement(p);
    so.SetSOPosition({0, 0});

    // Unmarked, the layer takes its transform from the content and the placement, and the 40 by 30
    // pixels at 5, 6 play no part.
    EXPECT_EQ(so.KindId(), 8);
    LayerTransform t = so.Transform(nullptr);
    EXPECT_EQ(t.angle, 90.f);
    // Turned by 90 degrees, the 100 by 50 content covers a box 50 wide and 100 high. With that
    // box's corner at 0, 0 the centre is 25, 50.
    EXPECT_NEAR(t.centre.x, 25, 1e-9);
    EXPECT_NEAR(t.centre.y, 50, 1e-9);

    so.SetRasterized(true);
    EXPECT_EQ(so.KindId(), 1);
    t = so.Transform(nullptr);
    EXPECT_EQ(t.angle, 0.f);
    // With the mark set, the pixels count instead: their size is 40 by 30, the angle is gone and
    // the layer's x of 5 lands in m31.
    EXPECT_EQ(t.size, (DPoint{40, 30}));
    EXPECT_EQ(t.matrix.m31, 5);
    so.SetRasterized(false);
    EXPECT_EQ(so.KindId(), 8);

    // With no content there is nothing to place, and the transform falls back to the identity
    // matrix.
    so.ContentForChange().reset();
    EXPECT_EQ(so.Transform(nullptr).matrix, Matrix3x3());
}

TEST(SmartObject, FiltersEntryIdsAndCopies)
{
    SmartObjectLayer so;
    EXPECT_FALSE(so.HasActiveFilters());
    so.FiltersForChange().resize(2);
    so.FiltersForChange()[0].disabled = 1;
    so.FiltersForChange()[1].disabled = 1;
    EXPECT_FALSE(so.HasActiveFilters());
    so.FiltersForChange()[1].disabled = 0;
    EXPECT_TRUE(so.HasActiveFilters());
    // The layer-wide switch wins over the entries: entry 1 is still enabled here.
    so.SetFiltersOff(true);
    EXPECT_FALSE(so.HasActiveFilters());
    so.SetFiltersOff(false);

    // The counter belongs to no single layer and may have been used before, so the checks are
    // relative to a.
    const int a = SmartObjectLayer::NewFilterEntryId();
    EXPECT_EQ(SmartObjectLayer::NewFilterEntryId(), a + 1);
    EXPECT_GE(a, 1);
    // Validate numbers the entries that resize created, from the same counter. Since a and a + 1
    // are taken, the first entry must get a higher id and the second the one after it.
    so.Validate(DocumentData(), 0);
    EXPECT_GT(so.Filters()[0].id, a + 1);
    EXPECT_EQ(so.Filters()[1].id, so.Filters()[0].id + 1);

    so.FiltersForChange()[0].mask = Selection::ptr_t(new Selection());
    so.FiltersForChange()[0].combiner = LayerCombiner::ptr_t(new LayerCombiner());
    so.FiltersForChange()[0].className = "BlurMotion";
    so.SetCache(sBaseSOFsCache::ptr_t(new sBaseSOFsCache()));
    so.SetLink({"/x", 4, {}});
    so.SetRasterized(true);
    Layer::ptr_t copy(static_cast<Layer*>(so.Clone()));
    auto& c = static_cast<SmartObjectLayer&>(*copy);
    EXPECT_EQ(c.SOFlags(), so.SOFlags());
    // Mask, combiner and cache are shared by pointer between the layer and its copy, so a change
    // to one of them needs a detach first or it shows in both.
    EXPECT_EQ(c.Filters()[0].mask.get(), so.Filters()[0].mask.get());
    EXPECT_EQ(c.Filters()[0].combiner.get(), so.Filters()[0].combiner.get());
    EXPECT_EQ(c.Filters()[0].className, QStringLiteral("BlurMotion"));
    EXPECT_EQ(c.Cache().get(), so.Cache().get());
    EXPECT_EQ(c.Link().fileName, QStringLiteral("/x"));
    EXPECT_EQ(c.KindId(), 1);
}

namespace {

// A cache that a workspace edits, recording what the layer asks of it.
class RecordingCache : public sBaseSOFsCache {
public:
    // The working copy carries the edited id, so the redraw entry in the log shows which selection
    // the layer handed back.
    explicit RecordingCache(int edited) : edited_(edited) { own.SetId(edited); }
    bool IsBound() const override { return true; }
    int EditedMaskId() const override { return edited_; }
    // The returned pointer refers to a member, so the cache keeps ownership and the caller must
    // not hold it beyond the cache's life.
    Selection* MaskSelectionForChange(SmartObjectLayer&, int selectionId) override
    {
        calls.push_back("change " + std::to_string(selectionId));
        return &own;
    }
    void InvalidateMaskRect(const Selection& mask, IRegion&) override
    {
        calls.push_back("redraw " + std::to_string(mask.Id()));
    }
    void RequestMaskThumbnail(int selectionId) override
    {
        calls.push_back("thumbnail " + std::to_string(selectionId));
    }
    void RerunAfterMove() override { calls.push_back("rerun"); }

    std::vector<std::string> calls;
    Selection own;

private:
    int edited_;
};

} // namespace

// Moving a smart object whose filters a workspace edits: the edited mask is
// the workspace's own copy, the others move in the layer and get new
// thumbnails, and validation hands the re-run to the workspace; an unbound
// or stale cache is left out.
TEST(SmartObject, MoveReachesTheEditingWorkspaceThroughItsCache)
{
    constexpr int kEdited = 0x1000005;
    constexpr int kOther = 0x1000006;
    for (const int state : {0, 1, 2}) { // bound, unbound, stale
        SCOPED_TRACE(state);
        SmartObjectLayer so;
        // Entry 1 gets no mask, so the move also has to step over a filter without one.
        so.FiltersForChange().resize(3);
        so.FiltersForChange()[0].mask = Selection::ptr_t(new Selection());
        so.FiltersForChange()[0].mask.ForChange()->SetId(kEdited);
        so.FiltersForChange()[2].mask = Selection::ptr_t(new Selection());
        so.FiltersForChange()[2].mask.ForChange()->SetId(kOther);
        // This reference keeps the recorder alive after the layer drops a stale cache, so its log
        // can still be read.
        RefPtr<RecordingCache> recorder(new RecordingCache(kEdited));
        if (state == 0 || state == 2)
            so.SetCache(recorder);
        else
            so.SetCache(sBaseSOFsCache::ptr_t(new sBaseSOFsCache()));
        if (state == 2)
            recorder->SetStale();

        so.Translate({3, 4});
        EXPECT_EQ(so.Filters()[2].mask->Position().x, 3);
        EXPECT_EQ(so.Filters()[2].mask->Position().y, 4);
        if (state == 0) {
            // The ids are logged in decimal: 0x1000005 is 16777221 and 0x1000006 is 16777222. The
            // edited mask must be fetched and moved before its redraw is asked for.
            EXPECT_EQ(recorder->calls,
                      (std::vector<std::string>{"change 16777221", "redraw 16777221", "thumbnail 16777222"}));
            EXPECT_EQ(recorder->own.Position().x, 3);
            EXPECT_EQ(so.Filters()[0].mask->Position().x, 0); // the workspace's copy moved instead
            // The move only sets this flag; the re-run waits for Validate, which clears it again.
            EXPECT_TRUE(so.SOFlags() & SmartObjectLayer::MovedAfterFilters);
        } else {
            EXPECT_TRUE(recorder->calls.empty());
            // With no live workspace to hold a copy, the layer moves its own mask for entry 0 as
            // well.
            EXPECT_EQ(so.Filters()[0].mask->Position().x, 3);
            EXPECT_FALSE(so.SOFlags() & SmartObjectLayer::MovedAfterFilters);
            EXPECT_EQ(bool(so.Cache()), state == 1); // a stale one is dropped
        }
        if (state != 0)
            continue;
        recorder->calls.clear();
        so.Validate(DocumentData(), 0);
        EXPECT_EQ(recorder->calls, (std::vector<std::string>{"rerun"}));
        EXPECT_TRUE(recorder->IsStale());
        EXPECT_FALSE(so.SOFlags() & SmartObjectLayer::MovedAfterFilters);
    }
}
