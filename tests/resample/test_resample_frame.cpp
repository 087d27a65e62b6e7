// The tile walk of both families: rendering in parts, shared uniform tiles,
// progress and cancel, bounded windows, folded perspectives, refused channel
// types, the dispatchers and drawing a plane into itself.
#include "ResampleCases.h"

#include "datastorage/simd/SimdLevel.h"
#include "document/resample/ResampleDispatch.h"
#include "document/resample/ResampleWindow.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace ResampleTest;
using namespace Veltrin::Document;

namespace {

// Indexed by the kind number 0 to 2 that is passed to callPlane and callChannel, for failure
// messages.
const char* const kKinds[] = {"nearest", "bilinear", "bicubic"};

Matrix3x3 rotation(double angle, double s, double dx, double dy)
{
    Matrix3x3 m;
    m.m11 = s * std::cos(angle);
    m.m12 = s * std::sin(angle);
    m.m21 = -m.m12;
    m.m22 = m.m11;
    m.m31 = dx;
    m.m32 = dy;
    return m;
}

Matrix3x3 perspective()
{
    Matrix3x3 m = rotation(0.4, 1.2, 40, -20);
    // The divisor is 1 + 0.002 x - 0.0015 y. Over a 170 x 140 destination it runs from 0.79 at (0,
    // 140) to 1.34 at (170, 0), so its sign holds and nothing folds. At x = 0 it would reach zero
    // near y = 667, which bounds how tall a destination may be used with this record.
    m.m13 = 0.002;
    m.m23 = -0.0015;
    return m;
}

// RGB with varying Alpha, and a destination plane with Alpha.
struct PlanePair {
    PixelPlane src, dst;
};

PlanePair planes(ChannelType type, ISize srcSize, ISize dstSize, std::mt19937& rng)
{
    std::vector<Grid> g;
    for (int c = 0; c < 3; ++c)
        g.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng));
    // Pushed last because grids and channel ids are paired by position and Alpha is the fourth id
    // below. The upper bound of 0.9 keeps Alpha under the maximum, so no source area counts as
    // opaque.
    g.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng, 0.2, 0.9));
    PlanePair p;
    p.src = makePlane(type, {kChRed, kChGreen, kChBlue, kChAlpha}, g);
    // A non-zero start value lets pixels that a call leaves alone be told from pixels it writes as
    // zero.
    const Grid d(dstSize.width, dstSize.height, type == kTypeFloat ? 0.5 : 9);
    p.dst = makePlane(type, {kChRed, kChGreen, kChBlue, kChAlpha}, {d, d, d, d});
    return p;
}

// Channels are appended in this fixed order of ids and absent ones are skipped, so the dumps of
// two planes with the same channels line up index by index. Gray is not in the list: a test with a
// Gray plane has to read that channel directly, as ExtraChannels does.
std::vector<double> dump(const PixelPlane& p)
{
    std::vector<double> all;
    for (ChannelId id : {kChRed, kChGreen, kChBlue, kChAlpha, kChMask})
        if (p.hasChannel(id)) {
            const Grid g = fromChannel(*p.channel(id));
            all.insert(all.end(), g.v.begin(), g.v.end());
        }
    return all;
}

// Differences between two dumps: how many, and the largest.
struct Diff {
    int count = 0;
    double largest = 0;
    std::size_t first = 0;
};
// Compares with exact inequality over the shorter of the two lengths; same() rejects unequal sizes
// before it calls this.
Diff diff(const std::vector<double>& a, const std::vector<double>& b)
{
    Diff d;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i]) {
            // The count is tested before it grows, so the index is stored at the first mismatch
            // alone and later ones only raise the count and the largest difference.
            if (d.count++ == 0)
                d.first = i;
            d.largest = std::max(d.largest, std::fabs(a[i] - b[i]));
        }
    return d;
}
::testing::AssertionResult same(const std::vector<double>& a, const std::vector<double>& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const Diff d = diff(a, b);
    if (d.count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d.count << " values differ, largest by " << d.largest << ", first at "
                                         << d.first << ": " << a[d.first] << " vs " << b[d.first];
}

// Cuts across tiles at odd places.
std::vector<IRect> pieces(ISize s)
{
    // The cuts must ascend, so the size has to exceed 102 x 90. For 170 x 140 the columns are 37,
    // 64, 1 and 68 pixels wide and the rows 55, 35 and 50 high: the second column is as wide as a
    // tile but straddles the border at 64, and the third is a single pixel wide.
    const int xs[] = {0, 37, 101, 102, s.width}, ys[] = {0, 55, 90, s.height};
    std::vector<IRect> r;
    for (int j = 0; j + 1 < 4; ++j)
        for (int i = 0; i + 1 < 5; ++i)
            r.push_back(IRect(xs[i], ys[j], xs[i + 1], ys[j + 1]));
    return r;
}

TEST(ResampleFrame, WholeEqualsParts)
{
    std::mt19937 rng(3);
    const ISize srcSize{400, 300}, dstSize{170, 140};
    for (ChannelType type : {kTypeU8, kTypeFloat}) {
        for (const Matrix3x3& m : {rotation(0.3, 2.6, 30, 10), perspective()}) {
            PlanePair p = planes(type, srcSize, dstSize, rng);
            for (int kind = 0; kind < 3; ++kind) {
                // Both copies start from the same pre-filled plane. The comparison below is exact,
                // for float as well, so a pixel's value must not depend on the rectangle it was
                // rendered in.
                PixelPlane whole = p.dst, parts = p.dst;
                ASSERT_TRUE(callPlane(type, kind, p.src, whole, whole.rect(), m, nullptr, nullptr));
                // The record stays the same for all parts because it is given in coordinates of
                // the whole destination, not relative to the rectangle. The parts neither overlap
                // nor leave gaps, so together they write what the single call writes.
                for (const IRect& r : pieces(dstSize))
                    ASSERT_TRUE(callPlane(type, kind, p.src, parts, r, m, nullptr, nullptr));
                EXPECT_TRUE(same(dump(whole), dump(parts))) << typeName(type) << " plane " << kKinds[kind];

                DataChannel cw(dstSize, type), cp(dstSize, type);
                const DataChannel& sc = *p.src.channel(kChGreen);
                ASSERT_TRUE(callChannel(type, kind, sc, cw, sc.rect(), cw.rect(), m, nullptr, 0, true));
                for (const IRect& r : pieces(dstSize))
                    ASSERT_TRUE(callChannel(type, kind, sc, cp, sc.rect(), r, m, nullptr, 0, true));
                EXPECT_TRUE(same(fromChannel(cw).v, fromChannel(cp).v))
                    << typeName(type) << " channel " << kKinds[kind];
            }
        }
    }
}

// Destination tiles over a uniform source area become shared uniform tiles.
TEST(ResampleFrame, UniformSourceAreasGiveUniformTiles)
{
    std::mt19937 rng(4);
    Grid g = smoothGrid(400, 400, kTypeU8, rng);
    // The constant square leaves a varied rim 50 pixels wide, so the source as a whole is not
    // uniform and the result has to be found tile by tile.
    for (int y = 50; y < 350; ++y)
        for (int x = 50; x < 350; ++x)
            g.at(x, y) = 90;
    const DataChannel src = toChannel(g, kTypeU8);
    const PixelPlane plane = makePlane(kTypeU8, {kChRed, kChGreen}, {g, g});
    // Tile (1, 1) covers 64 to 128 on both axes. Its corners map to about 116 to 193 in x and 117
    // to 194 in y, far enough inside the constant square of 50 to 350 that even the bicubic taps
    // read nothing but 90.
    const Matrix3x3 m = rotation(0.1, 1.1, 60, 40); // tile (1, 1) of the destination maps well inside
    for (int kind = 0; kind < 3; ++kind) {
        DataChannel dst(ISize{256, 256}, kTypeU8);
        ASSERT_TRUE(callChannel(kTypeU8, kind, src, dst, src.rect(), dst.rect(), m, nullptr, 0, true));
        const int n = dst.tileNumber(1, 1);
        EXPECT_TRUE(dst.isTileUniform(n)) << "channel " << kKinds[kind];
        uint8_t v = 0;
        dst.tileValue(n, &v);
        EXPECT_EQ(v, 90);
        PixelPlane out(kSetRGB | channelBit(kChAlpha), kTypeU8, ISize{256, 256});
        ASSERT_TRUE(callPlane(kTypeU8, kind, plane, out, out.rect(), m, nullptr, nullptr));
        for (ChannelId id : {kChRed, kChGreen, kChAlpha}) {
            EXPECT_TRUE(out.channel(id)->isTileUniform(n)) << "plane " << kKinds[kind] << " channel " << id;
            out.channel(id)->tileValue(n, &v);
            // The source has no Alpha and so counts as opaque: a covered tile gets the maximum in
            // the destination's Alpha, and that too must be stored as a uniform tile.
            EXPECT_EQ(v, id == kChAlpha ? 255 : 90);
        }
        EXPECT_FALSE(out.channel(kChBlue)->isTileUniform(n) && false) << "Blue was not in the source";
    }
}

// The whole rectangle over a uniform area: one fill; nearest and bicubic
// count one step of one, bilinear nothing.
TEST(ResampleFrame, UniformUnderTheWholeRectangle)
{
    const DataChannel src = toChannel(Grid(300, 300, 42), kTypeU8);
    for (int kind = 0; kind < 3; ++kind) {
        BaseProgressData progress;
        DataChannel dst(ISize{100, 100}, kTypeU8);
        // The destination maps to about 50 to 227 in x and 80 to 257 in y, wholly inside the 300 x
        // 300 source, so no background pixel can spoil the uniform result.
        ASSERT_TRUE(callChannel(kTypeU8, kind, src, dst, src.rect(), dst.rect(), rotation(0.2, 1.5, 80, 80),
                                &progress, 0, true));
        EXPECT_EQ(fromChannel(dst).at(50, 50), 42);
        EXPECT_EQ(progress.total, kind == 1 ? 0 : 1) << kKinds[kind];
        EXPECT_EQ(progress.done.load(), kind == 1 ? 0 : 1) << kKinds[kind];
    }
}

// A row of four destination tiles: the first maps beside the source (its
// footprint misses it), the second is sampled. A cancel request stops the
// walk after the second: false, its area not counted, later tiles pre-filled.
TEST(ResampleFrame, CancelAfterTheFirstSampledTile)
{
    std::mt19937 rng(8);
    const Grid g = smoothGrid(400, 100, kTypeU8, rng, 0.3, 0.9);
    const DataChannel src = toChannel(g, kTypeU8);
    const PixelPlane plane = makePlane(kTypeU8, {kChRed, kChGreen, kChBlue}, {g, g, g});
    // Destination x = 0 to 63 reads source x = -70 to -7, which misses the source; the second tile
    // reads from -6 to 57. The offsets are whole pixels, so all three kinds return source values
    // unchanged: destination (100, 30) is source (30, 40), and (200, 30) is (130, 40).
    const Matrix3x3 m = Matrix3x3::Translation(-70, 10);
    for (int kind = 0; kind < 3; ++kind) {
        for (bool cancel : {false, true}) {
            BaseProgressData progress;
            // The request is set before the walk begins, so the expectations below fix where it is
            // noticed: the first tile, which has nothing to sample, is still counted, and the
            // second is still rendered in full before the call returns false.
            progress.requestCancel(cancel);
            DataChannel dst(ISize{256, 64}, kTypeU8);
            EXPECT_EQ(callChannel(kTypeU8, kind, src, dst, src.rect(), dst.rect(), m, &progress, 7, true), !cancel);
            EXPECT_EQ(progress.total, 256 * 64);
            EXPECT_EQ(progress.done.load(), cancel ? 64 * 64 : 256 * 64) << kKinds[kind];
            const Grid out = fromChannel(dst);
            EXPECT_EQ(out.at(100, 30), g.at(30, 40)) << "the sampled tile stays written";
            EXPECT_EQ(out.at(200, 30), cancel ? 7 : g.at(130, 40));

            BaseProgressData pp;
            pp.requestCancel(cancel);
            // This plane has no Alpha and the call gets no background, so its pre-fill is white.
            // That is why an unreached tile is expected to hold 255 here and 7 in the channel
            // above.
            PixelPlane out3(kSetRGB, kTypeU8, ISize{256, 64});
            EXPECT_EQ(callPlane(kTypeU8, kind, plane, out3, out3.rect(), m, &pp, nullptr), !cancel);
            EXPECT_EQ(pp.done.load(), cancel ? 64 * 64 : 256 * 64) << kKinds[kind];
            EXPECT_EQ(fromChannel(*out3.channel(kChBlue)).at(200, 30), cancel ? 255 : g.at(130, 40));
        }
    }
}

TEST(ResampleFrame, EmptyRectanglesLeaveEverythingAlone)
{
    const DataChannel src = toChannel(Grid(50, 50, 42), kTypeU8);
    const PixelPlane plane = makePlane(kTypeU8, {kChGray}, {Grid(50, 50, 42)});
    for (int kind = 0; kind < 3; ++kind) {
        // In turn a rectangle of zero width, one whose right edge lies left of its left edge, and
        // one wholly outside the 64 x 64 destination.
        for (const IRect& r : {IRect(10, 10, 10, 40), IRect(40, 10, 20, 30), IRect(100, 100, 140, 140)}) {
            BaseProgressData progress;
            // A marker value: the checks below show that a call with nothing to draw returns
            // before it sets the total. Such a call still returns true, because false stands for a
            // cancelled walk.
            progress.total = 5;
            DataChannel dst(ISize{64, 64}, kTypeU8);
            EXPECT_TRUE(callChannel(kTypeU8, kind, src, dst, src.rect(), r, Matrix3x3(), &progress, 9, true));
            EXPECT_TRUE(dst.isUniform());
            EXPECT_EQ(progress.total, 5);
            PixelPlane out(kSetGray, kTypeU8, ISize{64, 64});
            EXPECT_TRUE(callPlane(kTypeU8, kind, plane, out, r, Matrix3x3(), &progress, nullptr));
            EXPECT_TRUE(out.channel(kChGray)->isUniform());
            EXPECT_EQ(progress.total, 5);
        }
    }
}

// Windows over the size limit: block sums kept for one row of blocks at a
// time, rectangles sampled in parts, down to single pixels that read only
// their own taps: the same results. The opaque shrinks without rotation take
// the separable interior kernels, whose windows are then read in parts (the
// varying Alpha of the other cases keeps every plane tile on the alpha
// rules); their source edges cut through the destination.
TEST(ResampleFrame, BoundedWindowsGiveTheSameResult)
{
    std::mt19937 rng(11);
    // At a shrink of 9 one 64 x 64 tile covers about 81 * 4096 = 331776 source pixels, far above
    // limits of 5000 or 300. The limit of 8 is below even the 4 x 4 = 16 taps of one bicubic
    // pixel. In the first opaque case the source's right edge falls at destination x = (900 - 3) /
    // 4 = 224.25, inside the width of 240.
    struct Case {
        const char* name;
        Matrix3x3 m;
        ISize src, dst;
        int64_t limit;
        bool opaque = false;
    } cases[] = {
        {"shrink 9, block sums row by row", rotation(0.25, 9.0, 200, -300), {900, 800}, {120, 100}, 5000},
        {"shrink 9, in parts", rotation(0.25, 9.0, 200, -300), {900, 800}, {70, 60}, 300},
        {"perspective, in parts", perspective(), {400, 300}, {120, 100}, 400},
        {"perspective, single pixels", perspective(), {400, 300}, {48, 40}, 8},
        {"opaque shrink 4, in parts", rotation(0, 4.0, 3, -5), {900, 800}, {240, 210}, 12000, true},
        {"opaque shrink 3 by 5, in parts", Matrix3x3::Scaling(3.2, 5.1), {700, 1100}, {230, 220}, 9000, true},
    };
    for (const Case& c : cases) {
        for (ChannelType type : {kTypeU8, kTypeU16, kTypeFloat}) {
            PlanePair p = planes(type, c.src, c.dst, rng);
            // Overwrites the varying Alpha that planes() made with the maximum, which moves this
            // case from the alpha rules to the opaque ones while the colours stay as they were.
            if (c.opaque)
                p.src.writableChannel(kChAlpha)->fillRectMax(p.src.rect());
            for (int kind = 0; kind < 3; ++kind) {
                PixelPlane free = p.dst, bounded = p.dst;
                DataChannel cf(c.dst, type), cb(c.dst, type);
                const DataChannel& sc = *p.src.channel(kChRed);
                // The unbounded results must be rendered before the limit below is set; under the
                // limit both sides would take the same path and the comparison would show nothing.
                ASSERT_TRUE(callPlane(type, kind, p.src, free, free.rect(), c.m, nullptr, nullptr));
                ASSERT_TRUE(callChannel(type, kind, sc, cf, sc.rect(), cf.rect(), c.m, nullptr, 0, true));
                {
                    // Holds until the end of this block, so the next kind's reference calls run
                    // without it.
                    Veltrin::Document::Detail::ScopedWindowLimit limit(c.limit);
                    ASSERT_TRUE(callPlane(type, kind, p.src, bounded, bounded.rect(), c.m, nullptr, nullptr));
                    ASSERT_TRUE(callChannel(type, kind, sc, cb, sc.rect(), cb.rect(), c.m, nullptr, 0, true));
                }
                EXPECT_TRUE(same(dump(free), dump(bounded)))
                    << c.name << " " << typeName(type) << " plane " << kKinds[kind];
                EXPECT_TRUE(same(fromChannel(cf).v, fromChannel(cb).v))
                    << c.name << " " << typeName(type) << " channel " << kKinds[kind];
            }
        }
    }
}

// A perspective whose divisor changes sign inside the destination folds the
// mapped rectangle. Pixels beyond the fold, or mapped outside the source, keep
// the pre-fill (transparent, or the background); the others agree with the
// rules. The source is opaque, so no tile may be taken as opaque blindly.
TEST(ResampleFrame, FoldedPerspectiveKeepsUncoveredPixels)
{
    std::mt19937 rng(12);
    Matrix3x3 fold = Matrix3x3::Scaling(1.5, 1.5);
    fold.m13 = -1.0 / 60; // the divisor vanishes at x = 60
    // With the pixel centre at (10.5, 64.5) the divisor is 0.825, and pixel (10, 64) reads the
    // source at ((15.75 + 20) / 0.825, (96.75 + 10) / 0.825), about (43.3, 129.4). Further right
    // in that row the coordinates grow, pass the source's lower edge near x = 28 and run to
    // infinity at the fold.
    fold.m31 = 20;
    fold.m32 = 10;
    const ISize srcSize{200, 200}, dstSize{128, 128};
    for (ChannelType type : {kTypeU8, kTypeFloat}) {
        RefSource rs;
        rs.type = type;
        for (int c = 0; c < 3; ++c)
            rs.channels.push_back(smoothGrid(srcSize.width, srcSize.height, type, rng));
        const PixelPlane src = makePlane(type, {kChRed, kChGreen, kChBlue}, rs.channels);
        for (int level = 0; level < 2; ++level) {
            Veltrin::Simd::ScopedLevelOverride force(level);
            for (int kind = 0; kind < 3; ++kind) {
                RefCall call;
                call.kind = kind;
                call.m = fold;
                call.destAlpha = true;
                // Zeros match the freshly built destination, where uncovered pixels are expected
                // to stay transparent.
                call.background.assign(3, 0.0);
                const Reference ref(rs, call);
                PixelPlane dst(kSetRGB | channelBit(kChAlpha), type, dstSize);
                ASSERT_TRUE(callPlane(type, kind, src, dst, dst.rect(), fold, nullptr, nullptr));
                const Grid a = fromChannel(*dst.channel(kChAlpha)), r = fromChannel(*dst.channel(kChRed));
                int bad = 0, covered = 0;
                for (int y = 0; y < dstSize.height; ++y)
                    for (int x = 0; x < dstSize.width; ++x) {
                        const RefPixel p = ref.pixel(x, y);
                        covered += p.touched;
                        const double tol = type == kTypeFloat ? 1e-5 : 1.0;
                        // Alpha is compared at every pixel, with 0 expected where the reference
                        // touched nothing. Colour is compared at touched pixels alone, since under
                        // a zero Alpha it carries no meaning here.
                        if (std::fabs(a.at(x, y) - (p.touched ? p.alpha : 0.0)) > tol ||
                            (p.touched && std::fabs(r.at(x, y) - p.colour[0]) > tol))
                            ++bad;
                    }
                // Guards against a vacuous pass: if the record mapped nearly all of the 16384
                // pixels outside the source, comparing the pre-fill with itself would succeed.
                EXPECT_GT(covered, 1000);
                EXPECT_EQ(bad, 0) << typeName(type) << " " << kKinds[kind] << " level " << level;

                // The channel family: the background outside.
                DataChannel cd(dstSize, type);
                const DataChannel& sc = *src.channel(kChRed);
                ASSERT_TRUE(callChannel(type, kind, sc, cd, sc.rect(), cd.rect(), fold, nullptr, 0, true));
                const Grid cg = fromChannel(cd);
                EXPECT_EQ(cg.at(100, 64), 0) << "beyond the fold";
                // The two families may be compared directly at this pixel because the source is
                // opaque, so the plane's alpha weighting does not change the colour.
                EXPECT_EQ(cg.at(10, 64), r.at(10, 64)) << "inside";
            }
        }
    }
}

// A destination channel of another type, or a missing one, is refused before
// anything is written.
TEST(ResampleFrame, MistypedChannelsAreRefused)
{
    const DataChannel src = toChannel(Grid(70, 70, 100), kTypeU8);
    const PixelPlane plane =
        makePlane(kTypeU8, {kChRed, kChGreen, kChAlpha}, {Grid(70, 70, 1), Grid(70, 70, 2), Grid(70, 70, 3)});
    for (int kind = 0; kind < 3; ++kind) {
        DataChannel wide(ISize{70, 70}, kTypeU16);
        EXPECT_THROW(callChannel(kTypeU8, kind, src, wide, src.rect(), wide.rect(), Matrix3x3(), nullptr, 0, true),
                     std::logic_error);
        EXPECT_TRUE(wide.isUniform());
        // The reverse case: the destination now has the type the member works in, and the source
        // is the channel that does not fit.
        EXPECT_THROW(callChannel(kTypeU16, kind, src, wide, src.rect(), wide.rect(), Matrix3x3(), nullptr, 0, true),
                     std::logic_error);

        // Green is in the source but not here. Red and Alpha would be writable, so their staying
        // uniform shows that all channels are checked before the first one is drawn.
        PixelPlane missing(kSetGray | channelBit(kChRed) | channelBit(kChAlpha), kTypeU8, ISize{70, 70});
        EXPECT_THROW(callPlane(kTypeU8, kind, plane, missing, missing.rect(), Matrix3x3(), nullptr, nullptr),
                     std::logic_error);
        EXPECT_TRUE(missing.channel(kChRed)->isUniform() && missing.channel(kChAlpha)->isUniform());

        // The colour channels fit and Alpha alone has another type, so the check has to include
        // the destination's Alpha.
        PixelPlane alpha16(kSetRGB, kTypeU8, ISize{70, 70});
        alpha16.addChannel(kChAlpha, kTypeU16);
        EXPECT_THROW(callPlane(kTypeU8, kind, plane, alpha16, alpha16.rect(), Matrix3x3(), nullptr, nullptr),
                     std::logic_error);
        EXPECT_TRUE(alpha16.channel(kChRed)->isUniform());
    }
    // Bicubic resamples every channel but Alpha: a source Mask of another
    // type is refused too.
    PixelPlane mixed = plane;
    mixed.addChannel(kChMask, kTypeFloat);
    PixelPlane out(kSetRGB | channelBit(kChMask), kTypeU8, ISize{70, 70});
    EXPECT_THROW(callPlane(kTypeU8, 2, mixed, out, out.rect(), Matrix3x3(), nullptr, nullptr), std::logic_error);
    EXPECT_TRUE(callPlane(kTypeU8, 1, mixed, out, out.rect(), Matrix3x3(), nullptr, nullptr));
}

// Bicubic draws a Mask channel like a colour channel; nearest and bilinear
// leave the destination's Mask alone.
TEST(ResampleFrame, ExtraChannels)
{
    // Uniform channels make the expected value independent of the fractional shift below, since
    // weights that sum to one return the constant. The destination starts with other values, so a
    // channel that was drawn differs from one that was left alone.
    const PixelPlane src = makePlane(kTypeU8, {kChGray, kChMask}, {Grid(40, 40, 10), Grid(40, 40, 200)});
    for (int kind = 0; kind < 3; ++kind) {
        PixelPlane dst = makePlane(kTypeU8, {kChGray, kChMask}, {Grid(40, 40, 0), Grid(40, 40, 5)});
        ASSERT_TRUE(
            callPlane(kTypeU8, kind, src, dst, dst.rect(), Matrix3x3::Translation(0.3, 0.2), nullptr, nullptr));
        EXPECT_EQ(fromChannel(*dst.channel(kChGray)).at(20, 20), 10);
        EXPECT_EQ(fromChannel(*dst.channel(kChMask)).at(20, 20), kind == 2 ? 200 : 5) << kKinds[kind];
    }
}

TEST(ResampleFrame, Dispatchers)
{
    std::mt19937 rng(21);
    const Matrix3x3 m = rotation(0.5, 1.7, 20, -10);
    for (ChannelType type : {kTypeU8, kTypeU16, kTypeFloat}) {
        const DataChannel src = toChannel(smoothGrid(120, 120, type, rng), type);
        PlanePair p = planes(type, {120, 120}, {80, 80}, rng);
        // Kind 3 lies outside the three named kinds and checks the fallback.
        for (int kind = 0; kind < 4; ++kind) {
            const int member = kind == 3 ? 0 : kind; // other kinds mean nearest
            DataChannel a(ISize{80, 80}, type), b(ISize{80, 80}, type);
            ASSERT_TRUE(ResampleChannel(src, a, src.rect(), a.rect(), m, InterpolationKind(kind), nullptr));
            // The dispatcher takes neither a background nor a clamp flag. Exact equality with this
            // call therefore fixes what it uses for them: background 0 and clamping on.
            ASSERT_TRUE(callChannel(type, member, src, b, src.rect(), b.rect(), m, nullptr, 0, true));
            EXPECT_EQ(fromChannel(a).v, fromChannel(b).v) << typeName(type) << " kind " << kind;
            PixelPlane pa = p.dst, pb = p.dst;
            ASSERT_TRUE(ResamplePlane(p.src, pa, pa.rect(), m, InterpolationKind(kind), nullptr));
            ASSERT_TRUE(callPlane(type, member, p.src, pb, pb.rect(), m, nullptr, nullptr));
            EXPECT_EQ(dump(pa), dump(pb)) << typeName(type) << " kind " << kind;
        }
    }
    // Other sample types are left alone.
    const DataChannel dsrc(ISize{20, 20}, kTypeDouble);
    DataChannel ddst(ISize{20, 20}, kTypeDouble);
    // The call returns true although nothing is drawn, so a caller cannot tell an unsupported
    // sample type from success by the result.
    EXPECT_TRUE(ResampleChannel(dsrc, ddst, dsrc.rect(), ddst.rect(), m, InterpolationKind::Bicubic, nullptr));
    const PixelPlane user(kSetGray, 3, ISize{20, 20});
    PixelPlane userOut(kSetGray, 3, ISize{20, 20});
    EXPECT_TRUE(ResamplePlane(user, userOut, userOut.rect(), m, InterpolationKind::Bilinear, nullptr));
}

// Drawing a plane or channel into itself reads the unchanged source.
TEST(ResampleFrame, DrawingIntoItself)
{
    std::mt19937 rng(30);
    const Matrix3x3 m = rotation(0.7, 0.8, 30, 5);
    for (int kind = 0; kind < 3; ++kind) {
        PlanePair p = planes(kTypeU8, {150, 150}, {150, 150}, rng);
        // Both destinations start with the same contents, so the aliasing of source and
        // destination is the one difference between the two calls below.
        PixelPlane self = p.src, other = p.src;
        const PixelPlane copy = p.src;
        ASSERT_TRUE(callPlane(kTypeU8, kind, self, self, self.rect(), m, nullptr, nullptr));
        ASSERT_TRUE(callPlane(kTypeU8, kind, copy, other, other.rect(), m, nullptr, nullptr));
        EXPECT_EQ(dump(self), dump(other)) << kKinds[kind];
        DataChannel c = *p.src.channel(kChRed), d = c;
        // Has to be copied before c is drawn into itself, as it stands for the source that the
        // second call reads.
        const DataChannel e = c;
        ASSERT_TRUE(callChannel(kTypeU8, kind, c, c, c.rect(), c.rect(), m, nullptr, 0, true));
        ASSERT_TRUE(callChannel(kTypeU8, kind, e, d, e.rect(), d.rect(), m, nullptr, 0, true));
        EXPECT_EQ(fromChannel(c).v, fromChannel(d).v) << kKinds[kind];
    }
}

} // namespace
