// Selections and document paths: the selection's cached bounds and clipping,
// the thread's scratch image, the path raster against one QPainter fill of
// the same path, raster reuse and transformed paths.
#include "DocFixture.h"

#include "kernel/Matrix3x3Qt.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

using namespace DocTest;

namespace {

// Writes the path, position and parameters straight into the holder without rendering, so the
// raster holds nothing of the shape until the caller runs Render.
DocPath::ptr_t pathOf(const QPainterPath& shape, DPoint position, PlacementParams params = {})
{
    DocPath::ptr_t p(new DocPath());
    DocPath::sDataHolder* h = p->DataForChange();
    h->paths->push_back(VPathPtr(VPath::FromPainterPath(shape)));
    h->position = position;
    h->params = params;
    return p;
}

// One fill of the whole path into a Grayscale8 image of the raster's frame.
QImage referenceFill(const DocPath::sDataHolder& h, PlanePool& pool, QSize size)
{
    QImage ref(size, QImage::Format_Grayscale8);
    ref.fill(0);
    const DRect b = h.paths->BoundingRect(pool);
    // Only the fraction of the position enters the placement, because the raster's frame leaves
    // out the whole pixels. Position (10.25, 20.5) gives (0.25, 0.5), and -30.75 gives 0.25, since
    // floor rounds it down to -31.
    LayerTransform P;
    P.SetParams(h.params);
    P.SetPlacement(DPoint{h.position.x - std::floor(h.position.x), h.position.y - std::floor(h.position.y)},
                   DPoint{b.width(), b.height()});
    QPainter painter(&ref);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setTransform(toQTransform(P.matrix));
    painter.fillPath(h.paths->CombinedPath(pool), Qt::white);
    return ref;
}

// Largest difference between the raster and the reference over both frames.
int maxDifference(const DataChannel& raster, const QImage& ref)
{
    // The comparison covers the larger width and the larger height, and the reference counts as 0
    // outside its own frame. Coverage that the raster has beyond the reference therefore shows up
    // as a difference instead of being cut off.
    const int w = std::max(raster.width(), ref.width()), h = std::max(raster.height(), ref.height());
    std::vector<uint8_t> ours(std::size_t(w) * h, 0);
    getData(raster, {0, 0, w, h}, ours.data(), unsigned(w));
    int worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int theirs = (x < ref.width() && y < ref.height()) ? ref.constScanLine(y)[x] : 0;
            worst = std::max(worst, std::abs(int(ours[std::size_t(y) * w + x]) - theirs));
        }
    return worst;
}

// Ten points 36 degrees apart alternate between radius r and 0.45 r. The ellipse reaches at most
// 0.3 r from the centre and so lies wholly inside the star, where the odd-even rule turns it into
// a hole. A raster that filled with the winding rule or lost a subpath would differ clearly.
QPainterPath starAndRing(double cx, double cy, double r)
{
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    for (int i = 0; i < 10; ++i) {
        const double a = i * M_PI / 5, rr = i % 2 ? r * 0.45 : r;
        const QPointF q(cx + rr * std::cos(a), cy + rr * std::sin(a));
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    p.addEllipse(QPointF(cx, cy), r * 0.3, r * 0.2);
    return p;
}

} // namespace

TEST(Selection, BoundsMaskAndPosition)
{
    Selection s;
    // The flags are read on both sides of Bounds() to show that the query changes none of them
    // while there is no mask.
    EXPECT_EQ(s.Flags(), 0x0Au);
    EXPECT_EQ(s.Bounds(), IRect());
    EXPECT_EQ(s.Flags(), 0x0Au);
    EXPECT_EQ(s.Transform().matrix, Matrix3x3());

    // A mask of zero width is not kept, yet the call still adds 0x04 to the flags.
    s.SetMask(SharedPtr<DataChannel>(new DataChannel(ISize{0, 10}, kTypeU8)));
    EXPECT_FALSE(s.Mask());
    EXPECT_EQ(s.Flags(), 0x0Eu);

    s.SetMask(channelWith({64, 64}, {10, 12, 20, 30}));
    EXPECT_EQ(s.Bounds(), (IRect{10, 12, 20, 30}));
    // Reading the bounds above has cleared both 0x02 and 0x04, which were still set after the
    // empty mask.
    EXPECT_EQ(s.Flags() & 0x06u, 0u);
    DocumentData canvas; // covers the mask: validation leaves it in place
    canvas.SetSize({64, 64});
    s.Validate(canvas, 1);
    EXPECT_EQ(s.Flags() & 0x18u, 0u);

    const uint32_t settled = s.Flags();
    // Setting the position or origin it already has must leave the flags alone, otherwise a call
    // without effect would force cached values to be worked out again.
    s.SetPosition(0, 0);
    EXPECT_EQ(s.Flags(), settled);
    s.SetOrigin({0, 0});
    EXPECT_EQ(s.Flags(), settled);
    s.SetPosition(5.5, -3.25);
    EXPECT_EQ(s.Flags() & 0x0Cu, 0x0Cu);
    // This read clears 0x04 but not 0x08. The check after SetOrigin can then tell that 0x04 was
    // not raised again: floor(5.5) is 5 and floor(-3.25) is -4, the origin passed in.
    s.Bounds();
    s.SetOrigin({5, -4}); // floor of the position: unchanged
    EXPECT_EQ(s.Flags() & 0x0Cu, 0x08u);
    // The transform's size is that of the whole mask, not of the 10 by 18 area that Bounds()
    // reports.
    EXPECT_EQ(s.Transform().size, (DPoint{64, 64}));

    Selection copy(s);
    EXPECT_EQ(copy.Mask().get(), s.Mask().get());
    EXPECT_EQ(copy.Bounds(), s.Bounds());
}

TEST(Selection, ClipRectTable)
{
    Selection s;
    s.SetMask(channelWith({100, 100}, {10, 10, 50, 50}));
    // The mask's filled area from 10 to 50 now lies at x 110 to 150 and y 210 to 250, because the
    // position is floored before it is added.
    s.SetPosition(100.5, 200.9); // mask origin (100, 200)
    struct Row {
        IRect in;
        int result;
        IRect out;
    } rows[] = {
        {{120, 220, 130, 230}, 0, {120, 220, 130, 230}},
        {{110, 210, 150, 250}, 0, {110, 210, 150, 250}}, // touching edges
        {{100, 200, 130, 230}, 2, {110, 210, 130, 230}},
        {{0, 0, 50, 50}, 1, {}},
        {{120, 220, 120, 230}, 1, {}},
    };
    // The result is 0 when the rectangle is left as it was, 2 when it was cut and 1 when nothing
    // remains, in which case it is also reset to empty. The third row starts at (100, 200) and is
    // cut to (110, 210). A rectangle of zero width gives 1 even inside the bounds.
    for (const Row& r : rows) {
        IRect rect = r.in;
        EXPECT_EQ(s.ClipRect(rect), r.result);
        EXPECT_EQ(rect, r.out);
    }
    // Without a mask nothing is selected, so any rectangle is emptied; it does not count as an
    // unlimited selection.
    Selection empty;
    IRect any{0, 0, 5, 5};
    EXPECT_EQ(empty.ClipRect(any), 1);
    EXPECT_EQ(any, IRect());
}

TEST(DocPath, ScratchImageGrowsPerThread)
{
    // A new thread starts without a scratch image, so sizes requested by other tests can't affect
    // these numbers. The width of 100 is raised to 256 and the height of 3000 is held at 2048.
    std::thread([] {
        QImage& a = RenderScratchImage(100, 3000);
        EXPECT_EQ(a.size(), QSize(256, 2048));
        EXPECT_EQ(a.format(), QImage::Format_Grayscale8);
        // Only the width grows here, and the height stays at 2048. The same image object is
        // resized, so a reference from an earlier call sees the new size and must not rely on the
        // old one.
        QImage& b = RenderScratchImage(300, 10);
        EXPECT_EQ(b.size(), QSize(300, 2048));
        EXPECT_EQ(&a, &b);
        EXPECT_EQ(RenderScratchImage(5, 5).size(), QSize(300, 2048));
    }).join();
    // If the image were shared between threads, this would return the 300 by 2048 left by the
    // first one.
    std::thread([] { EXPECT_EQ(RenderScratchImage(10, 10).size(), QSize(256, 256)); }).join();
}

TEST(DocPath, RasterEqualsOneQPainterFill)
{
    struct Case {
        const char* name;
        QPainterPath shape;
        DPoint position;
        PlacementParams params;
    };
    PlacementParams rotated;
    rotated.angle = 33;
    rotated.scaleX = 1.7;
    rotated.scaleY = 0.6;
    PlacementParams sheared;
    sheared.angle = -120;
    sheared.shearX = 0.3;
    sheared.scaleY = 1.3;
    PlacementParams perspective;
    perspective.perspX = 4e-4;
    perspective.perspY = -2e-4;
    perspective.angle = 10;
    // The cases mix whole, fractional and negative positions with each kind of parameter. The last
    // shape reaches down to about y = 2294, beyond the 2048 rows at which the scratch image stops
    // growing, so one scratch image can't hold it.
    std::vector<Case> cases = {
        {"origin", starAndRing(100, 100, 100), {0, 0}, {}},
        {"away", starAndRing(400, 300, 120), {10.25, 20.5}, {}},
        {"away negative", starAndRing(600, 500, 90), {-30.75, -12.5}, {}},
        {"rotated scaled", starAndRing(500, 200, 150), {3.5, 7.25}, rotated},
        {"sheared", starAndRing(250, 250, 180), {40, 0.5}, sheared},
        {"perspective", starAndRing(300, 300, 200), {0.5, 0.5}, perspective},
        {"tiles", starAndRing(1400, 1200, 1150), {0.3, 0.6}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanePool pool;
        DocPath::ptr_t p = pathOf(c.shape, c.position, c.params);
        DocPath::sDataHolder* h = p->DataForChange();
        IRegion changed;
        h->Render(pool, &changed);
        // An empty raster would give a reference image without pixels, and the comparisons below
        // would then pass without testing anything.
        ASSERT_GT(h->raster.width(), 0);
        EXPECT_EQ(h->raster.width() % 64, 0);
        EXPECT_EQ(h->raster.height() % 64, 0);
        const QImage ref = referenceFill(*h, pool, QSize(h->raster.width(), h->raster.height()));
        EXPECT_LE(maxDifference(h->raster, ref), 1);
        // The cached bounds are those of the fill, however far from the origin.
        const IRect bounds = p->RasterBounds();
        // The box starts inside out, so the first covered pixel sets all four sides. Values of 1
        // are ignored because the tolerance above lets the raster hold 0 there, and its bounds may
        // rightly leave such a pixel out.
        int left = ref.width(), top = ref.height(), right = 0, bottom = 0;
        for (int y = 0; y < ref.height(); ++y)
            for (int x = 0; x < ref.width(); ++x)
                if (ref.constScanLine(y)[x] > 1) {
                    left = std::min(left, x), top = std::min(top, y);
                    right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
                }
        // Both boxes are in raster coordinates, so the position is not added to either.
        EXPECT_LE(bounds.left, left);
        EXPECT_LE(bounds.top, top);
        EXPECT_GE(bounds.right, right);
        EXPECT_GE(bounds.bottom, bottom);
        EXPECT_LE(right - left, bounds.width() + 2 * 1);
        EXPECT_TRUE(changed.bounds().contains(bounds));
    }
}

TEST(DocPath, RasterReuseAndClearing)
{
    PlanePool pool;
    auto square = [](double x, double y, double w, double h) {
        QPainterPath p;
        p.addRect(x, y, w, h);
        return p;
    };
    // Paths whose placed bounds start at the origin: the raster follows the
    // far edges.
    DocPath::ptr_t p = pathOf(square(0, 0, 320, 320), {0, 0});
    // The rest of the test edits the path through this pointer and reads it back through p, which
    // relies on p keeping this same holder.
    DocPath::sDataHolder* h = p->DataForChange();
    h->Render(pool, nullptr);
    EXPECT_EQ(h->raster.size(), (ISize{320, 320}));

    struct Row {
        double size;
        ISize raster;
    } rows[] = {{300, {320, 320}}, {200, {256, 256}}, {250, {256, 256}}, {260, {320, 320}}};
    // The rows run in order on one raster, which both shrinks and grows. Each side is the size
    // rounded up to a multiple of 64: 200 needs four steps, 256, and 260 needs five, 320. Render
    // renews the cached bounds itself, so no row has to mark them dirty.
    for (const Row& r : rows) {
        h->paths->front() = VPathPtr(VPath::FromPainterPath(square(0, 0, r.size, r.size)));
        h->Render(pool, nullptr);
        EXPECT_EQ(h->raster.size(), r.raster) << r.size;
        EXPECT_EQ(p->RasterBounds(), (IRect{0, 0, int(r.size), int(r.size)}));
    }
    // The bounds stay cached until marked dirty.
    h->raster.fill(h->raster.rect(), nullptr);
    EXPECT_EQ(p->RasterBounds(), (IRect{0, 0, 260, 260}));
    // Code that writes to the raster directly has to make this call afterwards. The next query
    // then looks at the pixels again and finds none set.
    h->SetRasterBoundsDirty();
    EXPECT_EQ(p->RasterBounds(), IRect());

    // Moving the content away from the origin: sized by the far edge, and
    // the old content is cleared.
    h->paths->front() = VPathPtr(VPath::FromPainterPath(square(0, 0, 100, 100)));
    // The whole-pixel position adds nothing to the raster: a side of 100 needs 128, although the
    // square ends at x = 500 in the document.
    h->position = {400, 10};
    h->Render(pool, nullptr);
    EXPECT_EQ(h->raster.size(), (ISize{128, 128}));
    // Now the offset is in the path's own coordinates, so the raster has to reach x = 600. Had the
    // old square stayed, the bounds would start at 0 instead of 500.
    h->paths->front() = VPathPtr(VPath::FromPainterPath(square(500, 0, 100, 100)));
    h->position = {0, 0};
    IRegion changed;
    h->Render(pool, &changed);
    EXPECT_GE(h->raster.width(), 600);
    EXPECT_EQ(p->RasterBounds(), (IRect{500, 0, 600, 100}));

    // An empty path set clears the raster and reports all of it.
    const IRect whole = h->raster.rect();
    h->paths->clear();
    h->Render(pool, &changed);
    EXPECT_EQ(changed.bounds(), whole);
    // With equal bounds, an equal area proves that the region has no gaps.
    EXPECT_EQ(changed.area(), (long long)whole.width() * whole.height());
    EXPECT_EQ(p->RasterBounds(), IRect());
}

TEST(DocPath, CopiesShareTheHolderUntilChanged)
{
    PlanePool pool;
    DocPath::ptr_t a = pathOf(starAndRing(50, 50, 40), {5, 5});
    a->DataForChange()->Render(pool, nullptr);
    DocPath::ptr_t b = a;
    // Assignment alone makes both pointers refer to one DocPath. Detach gives b its own, while the
    // data holder inside is still shared.
    b.Detach();
    EXPECT_EQ(b->Data().get(), a->Data().get());
    b->Translate(10, -2);
    EXPECT_NE(b->Data().get(), a->Data().get());
    // Translate copies the holder but not the path list, since only the position changes.
    EXPECT_EQ(b->Data()->paths.get(), a->Data()->paths.get());
    EXPECT_EQ(b->Data()->position, (DPoint{15, 3}));
    EXPECT_EQ(a->Data()->position, (DPoint{5, 5}));
    // A move by whole pixels leaves the fraction of the position as it was, so the raster's bounds
    // stay valid.
    EXPECT_EQ(b->RasterBounds(), a->RasterBounds());
}

TEST(DocPath, RenderTransformedRotationAndGeneralCase)
{
    PlanePool pool;
    PlacementParams sp;
    sp.angle = 20;
    sp.scaleX = 2;
    DocPath::ptr_t source = pathOf(starAndRing(100, 80, 60), {30, 40}, sp);
    source->DataForChange()->Render(pool, nullptr);

    // A pure rotation adds its angle and keeps the other parameters.
    LayerTransform T;
    // The source is already turned by 20, so 35 is expected.
    T.angle = 15;
    T.SetPlacement(DPoint{0, 0}, DPoint{500, 400});
    DocPath::ptr_t target = source;
    // Without this, target and source would be one object and the later check that the source
    // keeps its angle would mean nothing.
    target.Detach();
    target->RenderTransformed(*source, T, pool);
    EXPECT_FLOAT_EQ(target->Data()->params.angle, 35.f);
    EXPECT_EQ(target->Data()->params.scaleX, 2);
    EXPECT_NE(target->Data().get(), source->Data().get());
    EXPECT_EQ(source->Data()->params.angle, 20.f);
    EXPECT_FALSE(target->RasterBounds().isEmpty());

    // A scale by 3 about the origin: the derived parameters compose to the
    // source placement followed by the scale.
    LayerTransform S;
    // Equal factors on both axes keep the angle at 20 and add no shear. The source's scaleX of 2
    // becomes 6 and its default scaleY of 1 becomes 3.
    S.scaleX = 3;
    S.scaleY = 3;
    S.SetPlacement(DPoint{0, 0}, DPoint{100, 100});
    DocPath::ptr_t scaled = source;
    scaled.Detach();
    scaled->RenderTransformed(*source, S, pool);
    const PlacementParams& q = scaled->Data()->params;
    EXPECT_NEAR(q.angle, 20, 1e-4);
    EXPECT_NEAR(q.scaleX, 6, 1e-9);
    EXPECT_NEAR(q.scaleY, 3, 1e-9);
    // The expected position is the top left corner of the box around the source's own rectangle
    // after both matrices, with the source placement applied first.
    const LayerTransform P = source->Data()->Transform(pool);
    DRect want;
    MapRectBounds(P.matrix * S.matrix, DRect(0, 0, P.size.x, P.size.y), want);
    EXPECT_NEAR(scaled->Data()->position.x, want.left, 1e-9);
    EXPECT_NEAR(scaled->Data()->position.y, want.top, 1e-9);

    // A placement without area does nothing.
    LayerTransform none;
    // Comparing the holder's address also catches a copy with unchanged values, which comparing
    // the parameters would miss.
    const auto before = scaled->Data().get();
    scaled->RenderTransformed(*source, none, pool);
    EXPECT_EQ(scaled->Data().get(), before);
}
