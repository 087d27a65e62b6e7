// The whole-image thread: every mode's effect, failures and their log lines,
// cancel, and the limits applied to the records.
#include <gtest/gtest.h>

#include "ProductImages.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>

using namespace ProductTest;
using namespace Veltrin::Filters;

namespace {

QStringList g_log;
QMutex g_logMutex;

void capture(QtMsgType, const QMessageLogContext&, const QString& text)
{
    QMutexLocker lock(&g_logMutex);
    g_log << text;
}

class CalcThreadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_log.clear();
        previous_ = qInstallMessageHandler(capture);
    }
    void TearDown() override { qInstallMessageHandler(previous_); }
    static bool logged(const QString& line)
    {
        QMutexLocker lock(&g_logMutex);
        for (const QString& l : g_log)
            if (l.trimmed() == line)
                return true;
        return false;
    }
    static bool run(CalcThread& t)
    {
        t.start();
        t.wait();
        return t.ok();
    }
    QtMessageHandler previous_ = nullptr;
};

TEST_F(CalcThreadTest, ModesOutsideOneToFiveFailWithTheirLogLines)
{
    for (int mode : {0, 6}) {
        g_log.clear();
        const PixelPlane src = texturedRgb(40, 30);
        PixelPlane dst(src);
        CalcThread t;
        t.setUp(mode, &src, &dst);
        EXPECT_FALSE(run(t)) << mode;
        EXPECT_TRUE(logged(QStringLiteral("CTb; m:%1").arg(mode))) << g_log.join('|').toStdString();
        EXPECT_TRUE(logged(QStringLiteral("CTe; ok:0")));
        EXPECT_EQ(maxDifference(src, dst, src.rect()), 0);
    }
}

TEST_F(CalcThreadTest, BlurModesChangeTheImageWhereTheyShould)
{
    const PixelPlane src = texturedRgb(96, 80);
    // Tilt Shift: sharp band across the middle, blurred top and bottom.
    {
        PixelPlane dst(src);
        CalcThread t;
        LensBlurParams lens;
        lens.Radius = 12;
        wholeImageTiltShift(t, &src, &dst, lens, TiltShiftMarkup{});
        ASSERT_TRUE(run(t));
        EXPECT_TRUE(logged(QStringLiteral("CTb; m:2")));
        EXPECT_LE(maxDifference(src, dst, IRect(0, 38, 96, 42)), 2);
        EXPECT_GT(maxDifference(src, dst, IRect(0, 0, 96, 6)), 20);
    }
    // Iris: sharp inside the ellipse at the centre, blurred in the corners.
    {
        PixelPlane dst(src);
        CalcThread t;
        LensBlurParams lens;
        lens.Radius = 12;
        IrisMarkup iris;
        iris.radiusX = iris.radiusY = 0.2;
        iris.transition = 0.5;
        wholeImageIris(t, &src, &dst, lens, iris);
        ASSERT_TRUE(run(t));
        EXPECT_LE(maxDifference(src, dst, IRect(46, 38, 50, 42)), 2);
        EXPECT_GT(maxDifference(src, dst, IRect(0, 0, 8, 8)), 20);
    }
    // Motion: textured areas smear, a uniform image stays as it is.
    {
        PixelPlane dst(src);
        CalcThread t;
        wholeImageMotion(t, &src, &dst, MotionParams{0, 20});
        ASSERT_TRUE(run(t));
        EXPECT_GT(maxDifference(src, dst, src.rect()), 20);
        PixelPlane flat(ChannelSet(kSetRGB), kTypeU8, ISize{64, 48});
        for (ChannelId id = kChRed; id <= kChBlue; ++id)
            writeU8(flat, id, std::vector<std::uint8_t>(64 * 48, 90));
        PixelPlane flatOut(flat);
        CalcThread u;
        wholeImageMotion(u, &flat, &flatOut, MotionParams{30, 40});
        ASSERT_TRUE(run(u));
        EXPECT_EQ(maxDifference(flat, flatOut, flat.rect()), 0);
    }
    // Radial zoom: nothing moves at the centre, the rim smears.
    {
        PixelPlane dst(src);
        CalcThread t;
        RadialParams radial;
        radial.dark = radial.light = 60;
        wholeImageRadial(t, &src, &dst, radial);
        ASSERT_TRUE(run(t));
        EXPECT_LE(maxDifference(src, dst, IRect(48, 40, 49, 41)), 8)
            << maxDifference(src, dst, IRect(47, 39, 50, 42));
        EXPECT_GT(maxDifference(src, dst, IRect(0, 0, 10, 10)), 20);
    }
}

TEST_F(CalcThreadTest, DeblurRaisesSharpnessOfABlurredImage)
{
    const PixelPlane blurred = boxBlurred(texturedRgb(96, 80));
    PixelPlane dst(blurred);
    CalcThread t;
    LumidorParams p;
    p.DetFine = 40;
    p.DetCoarse = 40;
    p.Darken = p.Lighten = 100;
    wholeImageDeblur(t, &blurred, &dst, p);
    ASSERT_TRUE(run(t));
    EXPECT_TRUE(logged(QStringLiteral("CTe; ok:1")));
    EXPECT_GT(sharpness(dst), 1.3 * sharpness(blurred));
}

TEST_F(CalcThreadTest, BothDeblurPathsOffMeansClassic)
{
    const PixelPlane blurred = boxBlurred(texturedRgb(64, 48));
    PixelPlane classic(blurred), off(blurred);
    LumidorParams p;
    p.Use_AI = false;
    p.Use_TA = true;
    CalcThread a;
    wholeImageDeblur(a, &blurred, &classic, p);
    ASSERT_TRUE(run(a));
    p.Use_TA = false;
    // The sanitizer keeps one path on: the classic one.
    ASSERT_TRUE(sanitized(p).Use_TA);
    CalcThread b;
    wholeImageDeblur(b, &blurred, &off, sanitized(p));
    ASSERT_TRUE(run(b));
    EXPECT_EQ(maxDifference(classic, off, classic.rect()), 0);
    EXPECT_GT(maxDifference(classic, blurred, classic.rect()), 0);
}

// Also with clear pixels, where only what the content reaches is blurred: a
// fresh destination gets the rest copied, as the in-place run keeps it.
TEST_F(CalcThreadTest, InPlaceRunEqualsSeparateDestination)
{
    PixelPlane clearLeft(ChannelSet(kSetRGB) | channelBit(kChAlpha), kTypeU8, ISize{70, 50});
    for (ChannelId id = kChRed; id <= kChBlue; ++id)
        writeU8(clearLeft, id, readU8(texturedRgb(70, 50), id));
    std::vector<std::uint8_t> alpha(70 * 50, 255);
    for (int y = 0; y < 50; ++y)
        std::fill_n(alpha.begin() + y * 70, 30, std::uint8_t(0));
    writeU8(clearLeft, kChAlpha, alpha);
    for (const PixelPlane& src : {texturedRgb(70, 50), clearLeft}) {
        const bool clear = src.hasChannel(kChAlpha);
        PixelPlane separate(src.pixelFormat(), src.size()), inPlace(src);
        CalcThread a, b;
        wholeImageMotion(a, &src, &separate, MotionParams{45, 9});
        wholeImageMotion(b, &inPlace, &inPlace, MotionParams{45, 9});
        ASSERT_TRUE(run(a));
        ASSERT_TRUE(run(b));
        EXPECT_EQ(maxDifference(separate, inPlace, src.rect()), 0) << clear;
        EXPECT_GT(maxDifference(src, inPlace, src.rect()), 0) << clear;
        if (!clear)
            continue;
        EXPECT_EQ(readU8(separate, kChAlpha), readU8(inPlace, kChAlpha));
        // Beyond the distance from the content the colours stay as they were.
        EXPECT_EQ(maxDifference(src, inPlace, IRect(0, 0, 21, 50)), 0);
        EXPECT_GT(readU8(inPlace, kChAlpha)[25 * 70 + 28], 0); // the content spreads
    }
}

TEST_F(CalcThreadTest, CancelledRunIsReportedAsCancelled)
{
    const PixelPlane src = texturedRgb(64, 48);
    PixelPlane dst(src);
    CalcThread t;
    wholeImageMotion(t, &src, &dst, MotionParams{10, 30});
    t.setCancel();
    run(t);
    EXPECT_TRUE(t.cancelled());
    EXPECT_FALSE(t.ok() && !t.cancelled());
}

TEST_F(CalcThreadTest, NeuralPathWithoutRuntimeFailsInsideTheThread)
{
    // No neural framework is started in this process: the failure ("FrameworkApi
    // not inited!" or a missing path) must stay inside run().
    const PixelPlane src = texturedRgb(32, 32);
    PixelPlane dst(src);
    LumidorParams p;
    p.Use_AI = true;
    for (bool ta : {false, true}) {
        p.Use_TA = ta;
        CalcThread t;
        // The host bridge's entry sanitizes the record before the thread sees it.
        wholeImageDeblur(t, &src, &dst, sanitized(p));
        EXPECT_FALSE(run(t));
        EXPECT_TRUE(logged(QStringLiteral("CTe; ok:0")));
    }
}

TEST_F(CalcThreadTest, RecordsAreLimitedToThePanelRanges)
{
    const PixelPlane src = texturedRgb(16, 16);
    PixelPlane dst(src);
    CalcThread t;
    LumidorParams p;
    p.Radius = 1000;
    p.Levels_deblur = -3;
    p.DetFine = 1 << 30;
    // The host bridge's entry sanitizes the record before the thread sees it.
    const LumidorParams held = sanitized(p);
    EXPECT_EQ(held.Radius, LumidorParams::RadiusRange.max);
    EXPECT_EQ(held.Levels_deblur, LumidorParams::LevelsRange.min);
    EXPECT_EQ(held.DetFine, LumidorParams::DetailRange.max);
    wholeImageDeblur(t, &src, &dst, held);
    EXPECT_EQ(t.mode(), 1);
    // Absurd blur records, sanitized as their entries do, run and finish.
    LensBlurParams lens;
    lens.Radius = 1 << 20;
    lens.Vertices = -7;
    TiltShiftMarkup m;
    m.transition1 = std::nanf("");
    wholeImageTiltShift(t, &src, &dst, sanitized(lens), sanitized(m));
    EXPECT_TRUE(run(t));
    wholeImageRadial(t, &src, &dst, sanitized(RadialParams{100000, -5, true, 1e300, -1e300}));
    EXPECT_TRUE(run(t));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
