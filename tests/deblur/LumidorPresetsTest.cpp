// The deblur record's preset, settings and host forms: the built-in table,
// and every entry clamping what it reads.
#include "filters/deblur/LumidorPresets.h"
#include "kernel/Settings.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Veltrin;
using namespace Veltrin::Filters;

TEST(LumidorPresets, BuiltinsReadBackAsTheirTable)
{
    const QList<PresetParams> list = lumidorBuiltinPresets();
    // The count includes the closing separator, an entry with an empty name.
    ASSERT_EQ(list.size(), kLumidorBuiltinCount);
    EXPECT_TRUE(list.last().name.isEmpty()) << "the separator closes the built-ins";
    struct Row {
        const char* name;
        int blurAI, levels;
        bool ai, ta;
        int radius, sigma, fine, coarse;
    } rows[] = {{"Default AI", 6, 5, true, true, 5, 1, 20, 20},
                {"Fix Extreme Blur AI", 8, 6, true, false, 5, 1, 20, 18},
                {"Natural", 6, 5, false, true, 10, 6, 20, 50},
                {"Total Sharpen", 6, 5, false, true, 4, 2, 35, 30}};
    for (const Row& r : rows) {
        // Rows are found by name, so this loop does not depend on the order of the list. The
        // assertion after it stops the test before a missing name would dereference end().
        auto it = std::find_if(list.begin(), list.end(), [&](const PresetParams& p) { return p.name == r.name; });
        ASSERT_NE(it, list.end()) << r.name;
        const LumidorParams p = lumidorFromPreset(*it);
        EXPECT_EQ(p.Blur_AI, r.blurAI) << r.name;
        EXPECT_EQ(p.Levels_deblur, r.levels) << r.name;
        EXPECT_EQ(p.Use_AI, r.ai) << r.name;
        EXPECT_EQ(p.Use_TA, r.ta) << r.name;
        EXPECT_EQ(p.Radius, r.radius) << r.name;
        EXPECT_EQ(p.SigmaBlur, r.sigma) << r.name;
        EXPECT_EQ(p.DetFine, r.fine) << r.name;
        EXPECT_EQ(p.DetCoarse, r.coarse) << r.name;
        EXPECT_TRUE(p.DeNoise) << r.name;
    }
    // This pins the position as well: index 10 has to stay with this name when presets are added
    // or moved.
    EXPECT_EQ(list[10].name, "Total Sharpen");
}

TEST(LumidorPresets, EveryEntryClampsWhatItReads)
{
    // A preset text from outside: numbers beyond every range.
    PresetParams wild;
    // The string holds a name, a version and four coded numbers. The first is INT_MAX and two are
    // negative, and the record read from it must still pass isSanitized.
    ASSERT_TRUE(wild.fromString(QStringLiteral("name{=}Huge{;}version{=}1.1{;}1934316129{=}2147483647"
                                               "{;}1934316354{=}-5{;}1936411766{=}40{;}1936413543{=}-1")));
    const LumidorParams fromPreset = lumidorFromPreset(wild);
    EXPECT_TRUE(isSanitized(fromPreset));
    EXPECT_EQ(fromPreset.Radius, 10);
    EXPECT_EQ(fromPreset.Levels_deblur, 9);
    EXPECT_TRUE(fromPreset.Use_AI) << "codes the preset lacks keep the settings defaults";

    SettingsMap store;
    SettingsGroupRW group(&store, QStringLiteral("Filters/Parameters/Lumidor"));
    group.setValue(QStringLiteral("Radius"), INT_MAX);
    // Text that is not a number must not break loading: whatever DetCoarse becomes, the loaded
    // record has to be within its ranges.
    group.setValue(QStringLiteral("DetCoarse"), QStringLiteral("lots"));
    const LumidorParams fromSettings = loadLumidorParams(group);
    EXPECT_TRUE(isSanitized(fromSettings));
    EXPECT_EQ(fromSettings.Radius, 10);

    // What is written reads back the same.
    LumidorParams p = LumidorParams::recordDefaults();
    p.Use_AI = true;
    p.Radius = 3;
    p.DetFine = 41;
    // The group still holds the INT_MAX radius from above, so reading back 3 also shows that
    // saving overwrites an existing value.
    saveLumidorParams(group, p);
    const LumidorParams back = loadLumidorParams(group);
    for (const LumidorParams& q : {back}) {
        EXPECT_TRUE(q == p);
        // Equality does not look at every field of the record, so DetFine is checked by its value
        // too.
        EXPECT_EQ(q.DetFine, 41);
    }
}
