// The zoom ladder and the measurement units.
#include "dataview/MeasureUnits.h"
#include "dataview/ZoomLadder.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>
#include <random>

using namespace Veltrin::DataView;

TEST(ZoomLadder, StepsAndSliderEdges)
{
    struct Step {
        double zoom, next, prev;
    };
    const Step steps[] = {
        {1, 1.25, 0.66}, {0.9995, 1.25, 0.66}, {0.998, 1, 0.66},   {1.0005, 1.25, 0.66}, {32, 64, 16},
        {64, 64, 32},    {100, 64, 64},        {0.01, 0.05, 0.01}, {0.001, 0.01, 0.01},  {0.33, 0.5, 0.25},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(NextZoomStep(s.zoom), s.next) << s.zoom;
        EXPECT_EQ(PrevZoomStep(s.zoom), s.prev) << s.zoom;
    }
    EXPECT_EQ(ZoomMinimum(), 0.01);
    EXPECT_EQ(ZoomMaximum(), 64);

    struct Pos {
        double zoom, position;
    };
    const Pos positions[] = {{0.01, 0}, {0.005, 0}, {0.66, 8.0 / 18}, {1, 0.5}, {1.25, 0.5 + 1.0 / 28},
                             {64, 1},   {90, 1}};
    for (const Pos& p : positions)
        EXPECT_NEAR(ZoomToSliderPos(p.zoom), p.position, 1e-15) << p.zoom;
    EXPECT_NEAR(SliderPosToZoom(0.25), 0.2 + (0.25 - (0.5 - 5.0 / 18)) * 18 * 0.05, 1e-15);
    EXPECT_EQ(SliderPosToZoom(0.5), 1);
    EXPECT_EQ(SliderPosToZoom(0), 0.01);
    EXPECT_EQ(SliderPosToZoom(-3), 0.01);
    EXPECT_EQ(SliderPosToZoom(1), 64);
    EXPECT_EQ(ZoomToSliderPos(std::nan("")), 0);

    // Every level is one interval from its neighbours on the slider, and the
    // wheel passes all of them in order.
    double z = ZoomMinimum();
    for (int i = 0; i < kZoomLevelCount; ++i) {
        EXPECT_EQ(z, kZoomLadder[i]);
        const double expected = i <= 9 ? i / 18.0 : 0.5 + (i - 9) / 28.0;
        EXPECT_NEAR(ZoomToSliderPos(z), expected, 1e-15) << z;
        z = NextZoomStep(z);
    }
    EXPECT_EQ(z, 64);
}

TEST(ZoomLadder, SliderRoundTrip)
{
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> logZoom(std::log(0.01), std::log(64));
    for (int i = 0; i < 10000; ++i) {
        const double zoom = std::exp(logZoom(rng));
        const double back = SliderPosToZoom(ZoomToSliderPos(zoom));
        ASSERT_LE(std::fabs(back - zoom) / zoom, 1e-14) << zoom;
    }
    for (double level : kZoomLadder)
        EXPECT_LE(std::fabs(SliderPosToZoom(ZoomToSliderPos(level)) - level) / level, 1e-14);
}

TEST(MeasureUnits, ConvertTable)
{
    const MeasureUnit* u = MeasureUnits;
    struct Row {
        int from, to, extent;
        double value, resolution, expected;
    };
    const Row rows[] = {
        {0, 1, 0, 300, 300, 1.0},    {0, 2, 0, 300, 300, 25.4},
        {0, 4, 0, 300, 300, 72.002}, // 25.4 / 0.35277 = 72.00159, rounded to 3 places
        {0, 5, 0, 300, 300, 6.0},    {2, 0, 0, 1, 300, 11.811023622047244}, // never rounded
        {6, 0, 1000, 50, 72, 500},   {6, 3, 1000, 50, 254, 5.0},
        {0, 6, 1000, 250, 72, 25},   {1, 6, 1000, 1, 100, 10},
        {3, 2, 0, 2.54, 0, 0},    // resolution 0: anything between two units is 0
        {6, 0, 1000, 50, 0, 0},   // percent to pixels included
        {0, 6, 0, 120, 72, 0},    // extent 0
        {4, 4, 0, 17.5, 0, 17.5}, // the same unit: unchanged at any resolution
        {6, 6, 0, 33, 0, 33},        {1, 2, 0, -1, 72, -25.4},
        {2, 1, 0, 1, 72, 0.039},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(ConvertUnits(&u[r.from], &u[r.to], r.extent, r.value, r.resolution), r.expected, 1e-12)
            << r.from << "->" << r.to << " " << r.value;
    EXPECT_EQ(ConvertUnits(&u[2], &u[0], 0, 1, 300), 11.811023622047244);
}

TEST(MeasureUnits, FormatNamesAndSuffixes)
{
    const MeasureUnit* u = MeasureUnits;
    struct Row {
        int unit, pixelDecimals;
        double value;
        const char* text;
    };
    const Row rows[] = {
        {2, 0, 2.5, "2.5"},   {2, 0, 3.0, "3"}, {1, 0, 1.0004, "1.000"}, {1, 0, 1.25, "1.25"},     {0, 0, 12.7, "13"},
        {0, 1, 12.7, "12.7"}, {0, 2, 12, "12"}, {6, 3, 12.7, "13"},      {4, 0, 72.002, "72.002"}, {5, 0, 6, "6"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(FormatUnitValue(&u[r.unit], r.pixelDecimals, r.value).toStdString(), r.text)
            << r.unit << " " << r.value;
    EXPECT_EQ(FormatUnitValue(&u[3], 0, -0.5).toStdString(), "-0.5");

    EXPECT_EQ(UnitName(0), QStringLiteral("pixels"));
    EXPECT_EQ(UnitName(6), QStringLiteral("percent"));
    EXPECT_TRUE(UnitName(7).isEmpty());
    EXPECT_TRUE(UnitName(-1).isEmpty());
    EXPECT_EQ(UnitSuffix("pr"), QStringLiteral("%"));
    EXPECT_EQ(UnitSuffix("mm"), QStringLiteral("mm"));
    EXPECT_EQ(PixelsPerUnit(kUnitCentimetres, 254, 0), 100);
    EXPECT_EQ(PixelsPerUnit(kUnitPercent, 72, 0), 1);
    EXPECT_EQ(PixelsPerUnit(kUnitPercent, 72, 800), 8);
    EXPECT_EQ(PixelsPerUnit(42, 72, 800), 1);
}
