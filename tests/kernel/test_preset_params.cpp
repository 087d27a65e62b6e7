// Preset text form, old form, refusals and separator safety; preset names.
#include "kernel/PresetParams.h"

#include <gtest/gtest.h>

using namespace Veltrin;

// Presets are written to text and read back, and the results are compared field by field. The text
// is a list of sections, first the name, then the version, then one numeric code with its value
// per parameter. Reading is tried with the current and the old separators, with broken input and
// with separators inside names and values. The last test covers the search for a preset name that
// is still free.
TEST(PresetParams, RoundTrip)
{
    PresetParams p("Soft");
    p.setInt(1934316129u, 5);
    EXPECT_EQ(p.toString(), "name{=}Soft{;}version{=}1.1{;}1934316129{=}5");
    PresetParams q;
    ASSERT_TRUE(q.fromString(p.toString()));
    EXPECT_EQ(q.name, "Soft");
    EXPECT_EQ(q.params, p.params);
    PresetParams d("Default");
    EXPECT_EQ(d.toString(), "name{=}Default{;}version{=}1.1");
    ASSERT_TRUE(q.fromString(d.toString()));
    // q still held a parameter from the first text; reading replaces the list and does not add to
    // it.
    EXPECT_TRUE(q.params.isEmpty());
}

TEST(PresetParams, OldFormAndRefusals)
{
    PresetParams p;
    ASSERT_TRUE(p.fromString("name=Old;version=1.0;1934316129=3"));
    EXPECT_EQ(p.name, "Old");
    EXPECT_EQ(p.version, "1.0");
    EXPECT_EQ(p.intValue(1934316129u, -1), 3);

    PresetParams keep("Keep");
    for (const char* bad : {"", "name=Old;version=1.0", "name{=}x", "nam{=}x{;}version{=}1.1", "name{=}x{;}ver{=}1",
                            "name{=}x{=}y{;}version{=}1.1"}) {
        EXPECT_FALSE(keep.fromString(bad)) << bad;
        // A text refused for its name or version leaves the object as it was.
        EXPECT_EQ(keep.name, "Keep");
    }
    PresetParams partial;
    EXPECT_TRUE(partial.fromString("name{=}x{;}{;}version{=}1.1{;}{;}7{=}a"));
    EXPECT_EQ(partial.params.size(), 1);
    // A fault among the parameters is treated differently: the result is false, but the name and
    // the parameters read before "novalue" stay, and the one after it is not reached.
    EXPECT_FALSE(partial.fromString("name{=}y{;}version{=}1.1{;}1{=}a{;}novalue{;}2{=}b"));
    EXPECT_EQ(partial.name, "y");
    ASSERT_EQ(partial.params.size(), 1);
    EXPECT_TRUE(partial.fromString("name{=}z{;}version{=}1.1{;}abcd{=}v"));
    // A code that is not a number is kept as 0.
    EXPECT_EQ(partial.params[0].code, 0u);
}

TEST(PresetParams, SeparatorsInNamesAndValuesCannotInject)
{
    PresetParams p("a{;}1{=}2 ;version=1.0;x");
    p.setString(5, "v{=}w{;}6{=}evil {{} {");
    p.setInt(7, 1);
    PresetParams q;
    ASSERT_TRUE(q.fromString(p.toString())) << p.toString().toStdString();
    EXPECT_EQ(q.name, p.name);
    EXPECT_EQ(q.params, p.params);
    // Code 6 occurs only inside the value of 5 and must not turn into a parameter.
    EXPECT_EQ(q.stringValue(6, "none"), "none");
}

TEST(PresetParams, ValueAccess)
{
    PresetParams p;
    p.setString(1, "x");
    // A value that is there but not a number gives 0; the default is for absent codes only.
    EXPECT_EQ(p.intValue(1, 9), 0);
    EXPECT_EQ(p.intValue(2, 9), 9);
    p.setBool(3, true);
    p.setBool(3, false);
    EXPECT_EQ(p.params.size(), 2);
    EXPECT_FALSE(p.boolValue(3, true));
    EXPECT_TRUE(p.boolValue(4, true));
    EXPECT_EQ(p.stringValue(1), "x");
}

TEST(PresetNames, TranslateAndUnique)
{
    EXPECT_EQ(translatePresetName("Soft *", "Presets"), "Soft *");
    EXPECT_EQ(translatePresetName("Soft *", ""), "Soft *");
    EXPECT_EQ(translatePresetName("Soft", nullptr), "Soft");
    auto list = [](std::initializer_list<const char*> names) {
        QList<PresetParams> l;
        for (const char* n : names)
            l.append(PresetParams(n));
        return l;
    };
    EXPECT_EQ(uniquePresetName(list({"Soft", "Soft (1)"}), "Soft (2)"), "Soft (2)");
    EXPECT_EQ(uniquePresetName(list({"Soft", "Soft (1)", "Soft (2)"}), "Soft (2)"), "Soft (3)");
    // The bracketed ending is dropped whatever it holds, and the lowest free number from 1 is
    // added: 1 is taken, so 2.
    EXPECT_EQ(uniquePresetName(list({"Soft (1)"}), "Soft (ab)"), "Soft (2)");
    EXPECT_EQ(uniquePresetName(list({}), "Soft (100)"), "Soft (1)");
    QList<PresetParams> full;
    for (int i = 1; i <= 1000; ++i)
        full.append(PresetParams(QStringLiteral("X (%1)").arg(i)));
    // Numbers up to 1000 are tried before this fallback.
    EXPECT_EQ(uniquePresetName(full, "X"), "X [?]");
}
