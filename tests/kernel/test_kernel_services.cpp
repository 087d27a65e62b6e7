// Shared libraries, signal blocking, clipped rectangle mapping, CPU text,
// pixel fills and identity values.
#include "kernel/CpuDescription.h"
#include "kernel/PixelFill.h"
#include "kernel/ProductIdentity.h"
#include "kernel/RectMapping.h"
#include "kernel/SharedLib.h"
#include "kernel/SignalBlocker.h"

#include <QUrl>
#include <QUrlQuery>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace Veltrin;

namespace {
// Pins down the edge behaviour of several independent kernel helpers; the tests build their own
// input, and the rectangle cases share up() and the identity matrix. up() gives the next double
// above a value, which is how far the mapped upper bounds lie past the exact edge, while lower
// bounds stay exact. The library test follows a handle through a move and a swap, and the blocker
// test follows a set of objects of which one dies early.
double up(double v) { return std::nextafter(v, std::numeric_limits<double>::infinity()); }
const double kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
} // namespace

TEST(SharedLib, LoadSymbolMoveAndErrors)
{
    try {
        SharedLib missing("/no/such/libmissing.so");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("SharedLib::load(\"/no/such/libmissing.so\") failed: ", 0), 0u);
    }
    SharedLib empty;
    EXPECT_FALSE(empty.isLoaded());
    // An empty handle answers null and does not throw, the same result a loaded library gives for
    // a name it lacks.
    EXPECT_EQ(empty.symbol("cos"), nullptr);
    SharedLib m("libm.so.6");
    EXPECT_NE(m.symbol("cos"), nullptr);
    EXPECT_EQ(m.symbol("no_such_symbol_here"), nullptr);
    // The target starts out loaded, so the move below goes over a live handle and not into an
    // empty one.
    SharedLib target("libdl.so.2");
    target = std::move(m);
    EXPECT_TRUE(target.isLoaded());
    EXPECT_FALSE(m.isLoaded());
    SharedLib other;
    other.swap(target);
    EXPECT_TRUE(other.isLoaded());
    EXPECT_FALSE(target.isLoaded());
}

TEST(SignalBlocker, BlocksOnlyWhatItSwitchedOff)
{
    QObject a, already;
    already.blockSignals(true);
    auto* dying = new QObject;
    {
        // The list holds a twice, an object that was blocked beforehand, a null and one that dies
        // early. The second entry for a finds it blocked already, yet a must end up unblocked,
        // while the earlier block on the other object has to survive.
        SignalBlocker blocker({&a, &already, nullptr, dying, &a});
        EXPECT_TRUE(a.signalsBlocked());
        EXPECT_TRUE(dying->signalsBlocked());
        // Dies while the blocker still lists it, so the end of the scope must cope with an object
        // that is gone.
        delete dying;
    }
    EXPECT_FALSE(a.signalsBlocked());
    EXPECT_TRUE(already.signalsBlocked());
    {
        SignalBlocker single(&a);
        EXPECT_TRUE(a.signalsBlocked());
    }
    EXPECT_FALSE(a.signalsBlocked());
}

TEST(RectMapping, ClippedBounds)
{
    double r[4];
    const double clip[4] = {0, 0, 100, 100};
    const double inside[4] = {10, 20, 30, 40};
    mapRectClipped(kIdentity, kIdentity, clip, inside, r);
    EXPECT_EQ(r[0], 10);
    EXPECT_EQ(r[1], 20);
    // The upper edge is stepped to the next double, so the corner at 30 lies strictly below the
    // bound.
    EXPECT_EQ(r[2], up(30));
    EXPECT_EQ(r[3], up(40));
    const double outside[4] = {200, 200, 300, 300};
    mapRectClipped(kIdentity, kIdentity, clip, outside, r);
    // Nothing is left after clipping, so the result is zero and not a stepped edge.
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[2], 0);
    const double covering[4] = {-50, -50, 150, 150};
    mapRectClipped(kIdentity, kIdentity, clip, covering, r);
    EXPECT_EQ(r[0], 0);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(r[2], up(100));
    EXPECT_EQ(r[3], up(100));
    // Shifted by the outer matrix, scaled by the inner one, partly clipped.
    const double scale2[9] = {2, 0, 0, 0, 2, 0, 0, 0, 1};
    // The translation sits in elements 6 and 7, here 5 in x and 7 in y.
    const double shift[9] = {1, 0, 0, 0, 1, 0, 5, 7, 1};
    const double part[4] = {40, 40, 60, 60};
    // Scaling turns 40..60 into 80..120, the clip cuts that to 80..100, and the shift gives
    // 85..105 in x and 87..107 in y. The clip therefore applies between the two matrices.
    mapRectClipped(shift, scale2, clip, part, r);
    EXPECT_DOUBLE_EQ(r[0], 85);
    EXPECT_DOUBLE_EQ(r[1], 87);
    EXPECT_EQ(r[2], up(105));
    EXPECT_EQ(r[3], up(107));
    double e[4] = {0, 0, 0, 0};
    // An all-zero rectangle counts as empty: the first point replaces it, so the left edge becomes
    // 3 and does not stay at 0.
    expandRectToPoint(e, 3, 4);
    EXPECT_EQ(e[0], 3);
    EXPECT_EQ(e[2], up(3));
    EXPECT_EQ(e[3], up(4));
    expandRectToPoint(e, -1, 10);
    EXPECT_EQ(e[0], -1);
    EXPECT_EQ(e[3], up(10));
}

TEST(KernelServices, CpuDescriptionIsStable)
{
    const std::string& a = cpuDescription();
    // Equal addresses show that both calls return the same string object.
    EXPECT_EQ(&a, &cpuDescription());
    EXPECT_NE(a.find("Instructions Set: "), std::string::npos) << a;
}

TEST(PixelFill, RunsAndRects)
{
    std::vector<unsigned char> buf(64, 0xEE);
    const unsigned char three[3] = {1, 2, 3};
    fillPixelRun(buf.data(), three, 3, 4);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(buf[i], three[i % 3]);
    EXPECT_EQ(buf[12], 0xEE);
    fillPixelRun(buf.data(), three, 3, 0);
    const std::uint16_t v16 = 0xABCD;
    std::vector<std::uint16_t> rect(4 * 3, 0);
    // The last argument counts bytes: 4 elements of 2 bytes make 8. The element after the two
    // filled ones must stay 0.
    fillPixelRect(rect.data(), &v16, 2, 2, 3, 8); // stride of 4 elements, 2 filled
    for (int y = 0; y < 3; ++y) {
        EXPECT_EQ(rect[y * 4], v16);
        EXPECT_EQ(rect[y * 4 + 1], v16);
        EXPECT_EQ(rect[y * 4 + 2], 0);
    }
    std::vector<std::uint32_t> packed(6, 0);
    const std::uint32_t v32 = 7;
    // Here 3 pixels of 4 bytes equal the stride of 12, so the rows follow each other without a
    // gap.
    fillPixelRect(packed.data(), &v32, 4, 3, 2, 12);
    for (auto x : packed)
        EXPECT_EQ(x, 7u);
    std::vector<unsigned char> rgba(2 * 2 * 4, 0);
    const unsigned char g = 9;
    // Fills one byte per pixel: from offset 1, with steps of 4 in a row and 8 between rows, it
    // hits bytes 1, 5, 9 and 13.
    fillPixelRectStrided(rgba.data() + 1, &g, 1, 2, 2, 4, 8);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(rgba[i], i % 4 == 1 ? 9 : 0) << i;
    const std::uint64_t v64 = 0x0102030405060708ull;
    std::vector<unsigned char> unaligned(8 * 3 + 1, 0);
    // Starting one byte in leaves the target unaligned for 8-byte values. The third pixel begins
    // at 1 + 2 * 8 = 17 and is read back with memcpy for the same reason.
    fillPixelRun(unaligned.data() + 1, &v64, 8, 3);
    std::uint64_t read;
    std::memcpy(&read, unaligned.data() + 17, 8);
    EXPECT_EQ(read, v64);
}

TEST(ProductIdentity, Values)
{
    EXPECT_EQ(productKind(), 1);
    EXPECT_EQ(productName(), "Lumidor");
    EXPECT_EQ(productNameLower(), "lumidor");
    EXPECT_EQ(productDisplayName(), "Lumidor AI");
    EXPECT_EQ(productBuildVersion(), "11.9.1136.30479 plugin");
    EXPECT_EQ(organizationName(), "VELTRIN");
    EXPECT_EQ(organizationDisplayName(), "VELTRIN");
    EXPECT_TRUE(productPageUrl().endsWith("/en/lumidor/index.php?utm_source=btn")) << productPageUrl().toStdString();
    EXPECT_TRUE(newsFeedEndpoint().isEmpty());
    EXPECT_TRUE(newsFeedUrl().isEmpty());
    const QString feed = newsFeedUrl("https://news.example.test/rss");
    const QUrlQuery q{QUrl(feed)};
    EXPECT_EQ(q.queryItemValue("lang"), "en");
    EXPECT_EQ(q.queryItemValue("appid"), "21");
    EXPECT_EQ(q.queryItemValue("ver"), "11.9");
    EXPECT_EQ(q.queryItems().at(2).first, "platform");
    EXPECT_TRUE(QUrl(feed).scheme() == "https");
    // An unknown month name gives 0 and no exception.
    EXPECT_EQ(buildDateFromText("Xyz 15 2026"), 0u);
    // Subtracting 1 turns the comparison into "on or after" that day.
    EXPECT_GT(buildDate(), buildDateFromText("Jan  1 2026") - 1);
    EXPECT_EQ(buildDateFromText("Dec 16 2026") - buildDateFromText("Dec 15 2026"), 86400u);
}
