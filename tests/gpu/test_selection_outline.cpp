// The selection outline: contours of a mask turned into viewport lines on
// the outermost pixels at any zoom, line groups, the selection item's frame,
// and contour counts and bounds against OpenCV's findContours.
#include "RecordingHost.h"
#include "datastorage/DataChannel.h"
#include "datastorage/DataPyramid.h"
#include "gpu/MaskOutline.h"
#include "gpu/SelectionDI.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>
#include <algorithm>
#include <random>

using namespace Veltrin;
using namespace Veltrin::GPU;
using namespace Veltrin::DataStorage;

namespace {

// Tiles are 64 by 64 and stored row by row, so the pixel is found by tile number plus offset. In a
// wide enough channel, (70, 5) is tile (1, 0), offset 5 * 64 + 6 = 326. The coordinates must be
// non-negative and inside the channel.
void set(DataChannel& c, int x, int y, uint8_t v)
{
    DataChannel::TileReadWrite w(c, c.tileNumber(x / 64, y / 64), 0);
    w.data()[(y % 64) * 64 + x % 64] = v;
}

void fill(DataChannel& c, IRect r, uint8_t v) { c.fill(r, &v); }

// Maps a mask coordinate c to zoom * c + offset. With view(4, 100, 50), column 2 lands on 100 + 8
// = 108.
DAffineTransform view(double zoom, double ox = 0, double oy = 0)
{
    DAffineTransform t = DAffineTransform::Scaling(zoom, zoom);
    t.m31 = ox;
    t.m32 = oy;
    return t;
}

// Larger than any outline drawn here, so clipping never removes a line and the expected
// coordinates depend on the view alone.
const IRect kClip{0, 0, 2000, 2000};

// A closed strip: the first corner comes again as the fifth point, because a strip has no implicit
// closing line.
std::vector<FPoint> square(float a, float b) { return {{a, a}, {b, a}, {b, b}, {a, b}, {a, a}}; }

// n single pixels three apart: n separate contours.
DataChannel blobs(int n)
{
    // Forty blobs to a row, rows rounded up: n = 49 gives 2 rows and a height of 7. The two blank
    // pixels between neighbours keep the contours from merging, even diagonally.
    DataChannel c(ISize{3 * 40, 3 * ((n + 39) / 40) + 1}, kTypeU8);
    for (int i = 0; i < n; ++i)
        set(c, 1 + 3 * (i % 40), 1 + 3 * (i / 40), 255);
    return c;
}

} // namespace

TEST(MaskOutline, OnePixelAtZoomOneAndFour)
{
    DataChannel c(ISize{16, 16}, kTypeU8);
    set(c, 5, 5, 200);
    MaskOutline o;
    ASSERT_TRUE(o.Build(&c));
    EXPECT_EQ(o.ContourCount(), 1);
    EXPECT_EQ(o.Bounds(), (IRect{5, 5, 6, 6}));
    o.BuildScreen(c.rect(), kClip, view(1));
    ASSERT_EQ(o.Groups().size(), 1u);
    // The far edge is pulled back by one viewport pixel. At zoom 1 the pixel spans 5 to 6 - 1 = 5,
    // so the whole strip collapses onto one point.
    for (const FPoint& p : o.Groups()[0].strip)
        EXPECT_EQ(p, (FPoint{5, 5}));
    o.BuildScreen(c.rect(), kClip, view(4));
    // Near edge 5 * 4 = 20, far edge 6 * 4 - 1 = 23. The box below ends at 24 because rectangles
    // exclude their right and bottom ends.
    EXPECT_EQ(o.Groups()[0].strip, square(20, 23));
    EXPECT_EQ(o.Groups()[0].state, 1);
    EXPECT_EQ(o.Groups()[0].box, (IRect{20, 20, 24, 24}));
    // Built once: a second build is a no-op until the mask changes.
    EXPECT_TRUE(o.Build(&c));
    EXPECT_FALSE(o.NeedsBuild());
}

TEST(MaskOutline, FarEdgeOnLastViewportPixel)
{
    DataChannel c(ISize{32, 32}, kTypeU8);
    fill(c, {2, 3, 10, 8}, 255); // last column 9, last row 7
    MaskOutline o;
    ASSERT_TRUE(o.Build(&c));
    o.BuildScreen(c.rect(), kClip, view(4, 100, 50));
    const auto& s = o.Groups()[0].strip;
    float maxX = -1, maxY = -1, minX = 1e9f;
    for (const FPoint& p : s)
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y), minX = std::min(minX, p.x);
    // Column 9 ends at 10 * 4 - 1 = 39 and row 7 at 8 * 4 - 1 = 31, both before the offset. The
    // near edge gets no such correction: 2 * 4 = 8.
    EXPECT_EQ(maxX, 100 + 39);
    EXPECT_EQ(maxY, 50 + 31);
    EXPECT_EQ(minX, 100 + 8);
    // Zoomed out below 0.5 the thinned contours are used; back at 0.5 the full.
    o.BuildScreen(c.rect(), kClip, view(0.4));
    EXPECT_TRUE(o.UsesSimplified());
    o.BuildScreen(c.rect(), kClip, view(0.5));
    EXPECT_FALSE(o.UsesSimplified());
}

TEST(MaskOutline, ScrollWithinHalfAPixelKeepsTheLines)
{
    DataChannel c(ISize{16, 16}, kTypeU8);
    set(c, 5, 5, 255);
    MaskOutline o;
    o.Build(&c);
    // Mask column 5 at zoom 2 with origin 10.3 gives 20.3. The origin rounds to 10, as does 10.45
    // below, so the lines stay put; 10.6 rounds to 11 and forces new ones at 20.6.
    o.BuildScreen(c.rect(), kClip, view(2, 10.3, 0));
    const float x = o.Groups()[0].strip[0].x;
    EXPECT_FLOAT_EQ(x, 20.3f);
    o.BuildScreen(c.rect(), kClip, view(2, 10.45, 0));
    EXPECT_FLOAT_EQ(o.Groups()[0].strip[0].x, x) << "same rounded origin: not rebuilt";
    o.BuildScreen(c.rect(), kClip, view(2, 10.6, 0));
    EXPECT_FLOAT_EQ(o.Groups()[0].strip[0].x, 20.6f);
    // Another visible rectangle rebuilds; one outside the contour empties it.
    o.BuildScreen({8, 8, 16, 16}, kClip, view(2, 10.6, 0));
    // The group itself stays in the list with state 0 and no points, so readers must check the
    // state before using a group.
    EXPECT_EQ(o.Groups()[0].state, 0);
    EXPECT_TRUE(o.Groups()[0].strip.empty());
    // A changed mask: the old boxes are erased at the next frame.
    o.BuildScreen(c.rect(), kClip, view(2));
    o.Invalidate();
    IRegion dirty;
    // The first call after the invalidation hands over the old boxes and forgets them, so the
    // second one reports nothing. The outline had to be built again just before, as an emptied
    // group leaves nothing to erase.
    EXPECT_TRUE(o.CollectDirty(dirty, kClip));
    EXPECT_FALSE(dirty.isEmpty());
    dirty.clear();
    EXPECT_FALSE(o.CollectDirty(dirty, kClip));
}

TEST(MaskOutline, GroupsFor49And50And120Blobs)
{
    struct Row {
        int blobs;
        std::size_t groups;
        int withLines;
        bool strips;
    };
    // Below 50 contours each group holds one strip; from 50 on, groups hold separate segments and
    // their number stays at 50. With 120 contours each group takes 120 / 50 rounded up = 3, so 40
    // groups are filled and 10 stay empty.
    for (const Row& r : {Row{49, 49, 49, true}, Row{50, 50, 50, false}, Row{120, 50, 40, false}}) {
        const DataChannel c = blobs(r.blobs);
        MaskOutline o;
        ASSERT_TRUE(o.Build(&c));
        ASSERT_EQ(o.ContourCount(), r.blobs);
        o.BuildScreen(c.rect(), kClip, view(1));
        ASSERT_EQ(o.Groups().size(), r.groups) << r.blobs;
        int withLines = 0;
        for (const auto& g : o.Groups()) {
            withLines += g.state == 1;
            if (g.state != 1)
                continue;
            EXPECT_EQ(!g.strip.empty(), r.strips);
            EXPECT_EQ(!g.segments.empty(), !r.strips);
            if (r.blobs == 120) {
                // Each segment stores both end points, giving 24 points a group. Segments of a
                // single pixel are kept at zoom 1 although they have no length.
                EXPECT_EQ(g.segments.size(), 3u * 4 * 2) << "three contours of four segments";
            }
        }
        EXPECT_EQ(withLines, r.withLines) << r.blobs;
        RecordingHost host;
        o.Draw(host, IRegion(kClip));
        // One draw call for each group with lines; the empty groups cause none.
        EXPECT_EQ(int(host.calls.size()), r.withLines);
        for (const DrawCall& d : host.calls) {
            EXPECT_EQ(d.name, "DrawLinesPatterned");
            EXPECT_EQ(d.colour, QColor(Qt::white));
        }
    }
}

TEST(MaskOutline, SixteenBitMaskThreshold)
{
    DataChannel c8(ISize{16, 16}, kTypeU8);
    set(c8, 3, 3, 128);
    set(c8, 9, 9, 127);
    // The same mask in 16 bits: the pixel of 128 must still count and the one of 127 must not,
    // which the bounds below confirm.
    const DataChannel c16(c8, kTypeU16);
    MaskOutline o;
    ASSERT_TRUE(o.Build(&c16));
    EXPECT_EQ(o.ContourCount(), 1);
    EXPECT_EQ(o.Bounds(), (IRect{3, 3, 4, 4}));
    DataChannel dark(ISize{16, 16}, kTypeU16);
    // 127 widened to 16 bits is 127 * 257 = 32639, or 0x7F7F, still under the threshold across the
    // whole channel.
    const uint16_t v = 127 * 257;
    dark.fill(dark.rect(), &v);
    MaskOutline none;
    EXPECT_FALSE(none.Build(&dark));
    EXPECT_EQ(none.ContourCount(), 0);
    EXPECT_TRUE(none.Bounds().isEmpty());
}

TEST(MaskOutline, ChoosesTheMaskChannel)
{
    EXPECT_EQ(ChooseMaskChannel(channelBit(kChGray) | channelBit(kChAlpha)), kChGray);
    EXPECT_EQ(ChooseMaskChannel(channelBit(kChVMask)), kChVMask);
    // A mask channel wins over both the selection and the colours; colours with alpha fall back to
    // red.
    EXPECT_EQ(ChooseMaskChannel(kSetRGB | channelBit(kChSelection) | channelBit(kChMask)), kChMask);
    EXPECT_EQ(ChooseMaskChannel(kSetRGB | channelBit(kChAlpha)), kChRed);
    EXPECT_EQ(ChooseMaskChannel(0), 0);
}

TEST(MaskOutline, ContoursAgainstOpenCV)
{
    // The fixed seed gives the same masks on every run, so a failing round number can be
    // reproduced.
    std::mt19937 rng(9);
    for (int round = 0; round < 12; ++round) {
        const int W = 300, H = 260;
        DataChannel c(ISize{W, H}, kTypeU8);
        cv::Mat m(H, W, CV_8U, cv::Scalar(0));
        // Blobs on a coarse grid (never touching): rectangles and discs, some
        // with a rectangular or round hole well inside.
        for (int gy = 0; gy < 5; ++gy) {
            for (int gx = 0; gx < 6; ++gx) {
                if (rng() % 4 == 0)
                    continue;
                // The largest blob starts 6 pixels into its cell and is 41 wide, so it ends at
                // column 46 while the next cell's blob starts at 52 or later. The last cell ends
                // at 296, inside the width of 300.
                const int x0 = gx * 50 + 2 + int(rng() % 5), y0 = gy * 52 + 2 + int(rng() % 5);
                const int w = 12 + int(rng() % 30), h = 12 + int(rng() % 30);
                if (rng() % 2)
                    cv::rectangle(m, cv::Rect(x0, y0, w, h), cv::Scalar(255), cv::FILLED);
                else
                    cv::ellipse(m, cv::Point(x0 + w / 2, y0 + h / 2), cv::Size(w / 2, h / 2), 0, 0, 360,
                                cv::Scalar(255), cv::FILLED);
                if (rng() % 2 == 0)
                    continue;
                const int hw = std::max(2, w / 3), hh = std::max(2, h / 3);
                if (rng() % 2)
                    cv::rectangle(m, cv::Rect(x0 + w / 2 - hw / 2, y0 + h / 2 - hh / 2, hw, hh), cv::Scalar(0),
                                  cv::FILLED);
                else
                    cv::circle(m, cv::Point(x0 + w / 2, y0 + h / 2), std::min(hw, hh) / 2 + 1, cv::Scalar(0),
                               cv::FILLED);
            }
        }
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                if (m.at<uint8_t>(y, x))
                    set(c, x, y, 255);

        std::vector<std::vector<cv::Point>> contours;
        // The list mode returns outer borders and hole borders alike, so a blob with a hole counts
        // as two contours.
        cv::findContours(m.clone(), contours, cv::RETR_LIST, cv::CHAIN_APPROX_NONE);
        MaskOutline o;
        o.Build(&c);
        ASSERT_EQ(o.ContourCount(), int(contours.size())) << round;
        std::vector<std::array<int, 4>> theirs, ours;
        for (const auto& k : contours) {
            const cv::Rect b = cv::boundingRect(k);
            // boundingRect counts both end pixels in its width, so x + width is the excluded end
            // that the outline's own boxes use. A hole is bounded by the pixels around it: one
            // over columns 20 to 23 gives 19 to 25.
            theirs.push_back({b.x, b.y, b.x + b.width, b.y + b.height});
        }
        for (const auto& k : o.Contours())
            ours.push_back({k.x0, k.y0, k.x1, k.y1});
        // The two sides may list contours in different orders, so only the sorted boxes can be
        // compared.
        std::sort(theirs.begin(), theirs.end());
        std::sort(ours.begin(), ours.end());
        EXPECT_EQ(ours, theirs) << round;
    }
}

TEST(SelectionItem, FrameAndPaint)
{
    DataChannel c(ISize{64, 48}, kTypeU8);
    fill(c, {10, 10, 20, 16}, 255);
    DataPyramid pyramid(c, kChSelection);
    RecordingHost host;
    host.scaleX = host.scaleY = 2;
    host.origin = {30, 40};
    host.visible = {0, 0, 64, 48};
    SelectionDI item(&host, &pyramid, {0, 0});
    EXPECT_EQ(item.GetDrawKind(), 8);
    EXPECT_TRUE(item.IsProfileIndependent());
    // Before the first PrepareFrame there are no lines, so even the whole clip needs no paint.
    // Afterwards the item wants painting even for an empty region.
    EXPECT_FALSE(item.NeedsPaint(IRegion(kClip)));
    IRegion dirty;
    int pending = 0;
    EXPECT_TRUE(item.PrepareFrame(host, dirty, kClip, pending));
    EXPECT_EQ(pending, 1) << "the pattern keeps moving";
    EXPECT_FALSE(item.IsNotReady());
    // Mask to viewport is 2 * c + origin: columns 10 to 20 become 50 to 70, rows 10 to 16 become
    // 60 to 72.
    EXPECT_EQ(dirty.bounds(), (IRect{50, 60, 70, 72}));
    EXPECT_TRUE(item.NeedsPaint(IRegion()));
    // These bounds stay in mask coordinates, untouched by the host's scale and origin.
    EXPECT_EQ(item.SelectionBounds(), DRect(10, 10, 20, 16));
    item.PaintOn(host, dirty);
    ASSERT_EQ(host.calls.size(), 1u);
    EXPECT_EQ(host.calls[0].name, "DrawLinesPatterned");
    EXPECT_TRUE(host.calls[0].strip);
    // Every frame dirties the outline again (the pattern moves).
    dirty.clear();
    EXPECT_TRUE(item.PrepareFrame(host, dirty, kClip, pending));
    EXPECT_FALSE(dirty.isEmpty());

    // Hidden or scrolled off the mask: only the old lines are erased.
    host.visible = {100, 100, 200, 200};
    dirty.clear();
    EXPECT_FALSE(item.PrepareFrame(host, dirty, kClip, pending));
    item.SetVisible(false);
    EXPECT_FALSE(item.NeedsPaint(IRegion(kClip)));

    // An empty mask: nothing to draw.
    DataChannel zero(ISize{64, 48}, kTypeU8);
    DataPyramid empty(zero, kChSelection);
    SelectionDI none(&host, &empty, {0, 0});
    host.visible = {0, 0, 64, 48};
    dirty.clear();
    // Reset because the earlier item raised it; the zero checked below then shows that an empty
    // mask asks for no further frame.
    pending = 0;
    EXPECT_FALSE(none.PrepareFrame(host, dirty, kClip, pending));
    EXPECT_TRUE(none.IsNotReady());
    EXPECT_EQ(pending, 0);
}
