// The built-in presets of the stroke-aware filters (loaded and applied row by
// row against the published tables), storing, applying outside input and
// matching, and the preset box's changed state driven by a small owner.
#include "kernel/AppFixture.h"
#include "filters/common/ProductModes.h"
#include "product/presets/MixmapPresets.h"
#include "product/presets/PresetBoxUI.h"

#include "filters/deblur/LumidorPresets.h"
#include "gui/VeltrinComboBox.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Veltrin;
using namespace Veltrin::Filters;
using VeltrinTest::AppTest;

namespace {

// Preset codes as the tables print them: the four bytes of the code, lowest first.
std::uint64_t printedCode(const char* text)
{
    // The characters are reversed before packing, so the printed "dRKs" is packed as "sKRd". The
    // tests below name codes in the printed spelling and convert them here.
    std::string bytes(text);
    std::reverse(bytes.begin(), bytes.end());
    return fourCharCode(std::string_view(bytes));
}

// The position of a code is the column of its value in the rows below, and lensRecord fills its
// fields in the same order. Reordering one without the others would pair values with the wrong
// codes.
const char* const kLensCodes = "dRKs gFKs rCKs rVKs vCKs nAKs BLKs CBKs nMKs xMKs";

// Each row is a name, a bar and ten values split at single spaces; a doubled space would add an
// empty value and shift the columns. The 3-Rays row reads as Radius 44, Flags 1, Creamy -73,
// Vertices 3, Curvature -65, Angle 91, LightBokeh 33, BokehColor 32, LightMin 151, LightMax 255.
const char* const kIrisTable[] = {
    "Default|15 0 0 0 0 0 0 0 210 255",
    "3-Rays Bokeh|44 1 -73 3 -65 91 33 32 151 255",
    "Circle Bokeh|20 0 0 5 -52 0 53 13 135 255",
    "Cross Bokeh|20 3 50 4 -100 0 17 31 151 255",
    "Diamond Bokeh|35 3 -90 4 0 0 57 36 146 255",
    "Hexagram Bokeh|37 3 -90 6 -37 30 42 17 161 255",
    "Light Pictures Bokeh 01|91 1 -95 4 0 0 12 0 238 243",
    "Light Pictures Bokeh 02|67 1 -95 6 -79 0 12 0 233 238",
    "Light Pictures Bokeh 03|91 0 -95 4 0 0 12 0 238 243",
    "Light Pictures Bokeh 04|93 0 -90 4 0 0 12 0 216 221",
    "Pentagon Bokeh|52 1 10 6 2 30 69 71 146 223",
    "Ring Bokeh|30 0 -94 11 -37 13 37 47 157 255",
    "Rosette Bokeh|48 3 -82 10 -37 30 70 40 159 255",
    "Snowflake Bokeh|25 3 55 6 -100 30 55 21 143 255",
    "Soft Bokeh|48 2 -3 6 -37 30 40 41 219 255",
    "Square Bokeh|25 3 0 4 0 45 40 20 170 255",
    "Starry Night Bokeh|52 1 -73 5 -57 18 48 5 225 255",
    "Strong Circle Bokeh|46 0 0 5 -52 0 32 59 159 255",
    "Strong Penta Bokeh|50 1 0 5 2 0 48 20 160 255",
    "Strong Star Bokeh|46 1 0 5 -55 16 40 56 157 255",
    "Super Penta Bokeh|80 1 0 5 2 18 71 41 140 255",
    "Super Star Bokeh|80 1 0 5 -55 16 19 29 170 255",
    "Triangle Bokeh|52 1 10 3 2 30 64 22 170 241",
};

// A name shared with the Iris table does not mean shared values: Circle Bokeh has radius 20 there
// and 35 here. Row order counts too, because row r is compared with the preset appended at the
// same place.
const char* const kTiltShiftTable[] = {
    "Default|15 0 0 0 0 0 0 0 210 255",
    "Medium Blur|11 1 0 4 42 91 0 0 210 255",
    "Strong Blur|75 0 0 3 -65 91 0 0 210 255",
    "3-Rays Bokeh|40 1 -73 3 -65 91 35 40 143 255",
    "Circle Bokeh|35 0 0 5 -52 0 49 29 135 255",
    "Cross Bokeh|18 3 50 4 -100 0 53 26 180 255",
    "Diamond Bokeh|40 3 -90 4 0 0 40 24 156 255",
    "Fantasy Bokeh|78 0 4 5 -36 18 43 43 133 255",
    "Festive Bokeh|78 0 -76 5 -36 18 63 75 149 255",
    "Hexagram Bokeh|40 3 -90 6 -37 30 39 42 210 255",
    "Light Pictures Bokeh 01|94 0 -94 4 -39 70 61 2 230 235",
    "Light Pictures Bokeh 02|94 0 -94 4 -39 70 61 2 193 251",
    "Light Pictures Bokeh 03|94 1 -94 5 -39 70 61 2 200 235",
    "Light Pictures Bokeh 04|94 1 -94 3 -39 189 13 3 188 193",
    "Ring Bokeh|40 2 -95 3 0 0 48 31 210 255",
    "Shield Bokeh|50 3 0 3 60 30 0 0 156 255",
    "Snowflake Bokeh|31 3 55 6 -100 30 44 7 131 255",
    "Soft Triangle Bokeh|36 3 80 3 0 15 54 31 141 255",
    "Sparkling Bokeh|78 1 -4 3 -59 88 50 70 55 216",
    "Square Bokeh|35 3 0 4 0 45 69 5 167 255",
    "Star Bokeh|40 1 -73 5 -65 91 23 47 122 255",
    "Starlight Bokeh|78 1 0 5 -36 18 29 24 133 255",
    "Strong Diamond Bokeh|41 3 0 4 0 0 36 24 143 255",
    "Super Penta Bokeh|40 3 -90 5 0 18 42 16 120 255",
    "Super Star Bokeh|40 3 -95 5 -60 18 24 31 151 255",
    "Triangle Bokeh|25 3 -90 3 0 30 34 22 112 255",
    "Windmill Bokeh|33 3 -2 3 -100 15 64 0 117 255",
    "X-Form Bokeh|25 3 0 4 -100 45 35 9 166 255",
    "Xmas Bokeh|78 1 -76 11 -17 0 62 70 140 236",
};

const char* const kMotionCodes = "nAMs iDMs";
// The angle comes first, then the iDMs value. The row positions are also the indices the preset
// box tests select: 1 gives {0, 119} and 2 gives {90, 150}.
const char* const kMotionTable[] = {"Default|45 100", "Medium Blur|0 119", "Strong Blur|90 150"};

const char* const kRadialCodes = "dARs lARs mZRs xCRs yCRs";
// The columns are dark, light, the zoom switch (1 is on), centre x and centre y, so Dark Halo is
// dark 80 and light 5 with zoom on. The row test expects a centre of 0, 0 without reading these
// columns, so a row with another centre needs a change there.
const char* const kRadialTable[] = {
    "Default|30 30 0 0 0",      "Dark Halo|80 5 1 0 0", "Echo|1 90 0 0 0",   "Rapid Motion|80 50 1 0 0",
    "Space Flight|20 70 1 0 0", "Twist|50 50 0 0 0",    "Whirl|40 30 0 0 0",
};

// One row as the record it applies as, in the printed order of its values.
LensBlurParams lensRecord(const QStringList& v)
{
    LensBlurParams p;
    // The field pointers stand in the column order of kLensCodes, which lets the loop fill them by
    // index. ToolMode has no column and keeps its default. The list must hold at least ten
    // entries, as it is indexed directly.
    int* fields[] = {&p.Radius, &p.Flags,      &p.Creamy,     &p.Vertices, &p.Curvature,
                     &p.Angle,  &p.LightBokeh, &p.BokehColor, &p.LightMin, &p.LightMax};
    for (int i = 0; i < 10; ++i)
        *fields[i] = v[i].toInt();
    return p;
}

// Holds borrowed pointers only. The tables they point to have static storage, so copying the
// struct is cheap and the pointers stay valid for the whole run.
struct ModeTable {
    int mode;
    const char* codes;
    const char* const* rows;
    int count;
};

template <std::size_t N>
ModeTable table(int mode, const char* codes, const char* const (&rows)[N])
{
    // The row count is deduced from the array type, so a row added to a table raises the expected
    // number of presets without another edit.
    return {mode, codes, rows, int(N)};
}

// A mode's built-in presets as its window filter appends them: as its row's record.
void appendBuiltins(int mode, QList<PresetParams>& list)
{
    // The record type is a template argument while the mode is a run-time number, so the switch
    // joins the two. A mode without a case leaves the list as it was.
    switch (mode) {
    case ModeNumber::TiltShift: appendBuiltinPresets<ModeRecord<ModeNumber::TiltShift>>(mode, list); break;
    case ModeNumber::Iris: appendBuiltinPresets<ModeRecord<ModeNumber::Iris>>(mode, list); break;
    case ModeNumber::Motion: appendBuiltinPresets<ModeRecord<ModeNumber::Motion>>(mode, list); break;
    case ModeNumber::Radial: appendBuiltinPresets<ModeRecord<ModeNumber::Radial>>(mode, list); break;
    }
}

} // namespace

TEST(MixmapPresets, BuiltinRowsLoadInOrderAndApplyExactly)
{
    const ModeTable tables[] = {
        table(ModeNumber::Iris, kLensCodes, kIrisTable),
        table(ModeNumber::TiltShift, kLensCodes, kTiltShiftTable),
        table(ModeNumber::Motion, kMotionCodes, kMotionTable),
        table(ModeNumber::Radial, kRadialCodes, kRadialTable),
    };
    for (const ModeTable& t : tables) {
        // Appended after what the list holds already.
        QList<PresetParams> list{PresetParams(QStringLiteral("before"))};
        appendBuiltins(t.mode, list);
        // One more than the table, for the entry put in first, which is also why row r is looked
        // up at index r + 1. A wrong size ends the test here, before the list is indexed.
        ASSERT_EQ(list.size(), t.count + 1) << t.mode;
        const QStringList codes = QString::fromLatin1(t.codes).split(' ');
        for (int r = 0; r < t.count; ++r) {
            const QStringList row = QString::fromUtf8(t.rows[r]).split('|');
            const QStringList values = row[1].split(' ');
            const PresetParams& preset = list[r + 1];
            SCOPED_TRACE(row[0].toStdString());
            EXPECT_EQ(preset.name, row[0]);
            EXPECT_EQ(preset.version, QStringLiteral("1.1"));
            EXPECT_EQ(preset.tag, 0);
            ASSERT_EQ(preset.params.size(), codes.size());
            for (int c = 0; c < codes.size(); ++c) {
                EXPECT_EQ(preset.params[c].code, printedCode(codes[c].toLatin1().constData())) << c;
                // Values are compared as text, so a preset has to hold "-73" exactly as printed;
                // an equal number in another spelling would fail.
                EXPECT_EQ(preset.params[c].value, values[c]) << c;
            }
            switch (t.mode) {
            case ModeNumber::Iris:
            case ModeNumber::TiltShift: {
                // Built from the printed row and not from the preset, so a code read into the
                // wrong field cannot hide by being wrong on both sides.
                LensBlurParams expected = lensRecord(values);
                const LensBlurParams applied = applyModePreset<LensBlurParams>(preset);
                for (int f = 0; f < LensBlurParams::kFieldCount; ++f)
                    EXPECT_EQ(applied.field(f), expected.field(f)) << f;
                EXPECT_TRUE(modePresetMatches<LensBlurParams>(preset, expected));
                break;
            }
            case ModeNumber::Motion: {
                const MotionParams expected{values[0].toInt(), values[1].toInt()};
                EXPECT_EQ(applyModePreset<MotionParams>(preset), expected);
                EXPECT_TRUE(modePresetMatches<MotionParams>(preset, expected));
                break;
            }
            case ModeNumber::Radial: {
                // The zoom switch is on only for the text "1". The record takes dark, light, zoom,
                // x and y in that order.
                const RadialParams expected{values[0].toInt(), values[1].toInt(), values[2] == "1", 0.0, 0.0};
                EXPECT_EQ(applyModePreset<RadialParams>(preset), expected);
                EXPECT_TRUE(modePresetMatches<RadialParams>(preset, expected));
                break;
            }
            }
        }
    }
}

TEST(MixmapPresets, MatchingAndMissingCodes)
{
    // The radial centre matches within a thousandth of the stored text.
    PresetParams radial;
    // Dark 20, light 70 and zoom on, with a centre that is not 0 on either axis, so that a swapped
    // axis or a lost sign shows in the cases below.
    storeModePreset<RadialParams>({20, 70, true, 0.5, -0.25}, radial);
    EXPECT_EQ(radial.stringValue(printedCode("xCRs")), QStringLiteral("0.5"));
    const struct {
        double x, y;
        bool matches;
    } centres[] = {
        {0.5, -0.25, true},    {0.5004, -0.25, true}, {0.4996, -0.2504, true},
        {0.501, -0.25, false}, {0.5, -0.251, false},  {0.5, 0.25, false},
    };
    // An offset of 0.0004 still matches, even on both axes at once, while 0.001 on a single axis
    // does not. The last case differs only in the sign of y.
    for (const auto& c : centres)
        EXPECT_EQ(modePresetMatches<RadialParams>(radial, {20, 70, true, c.x, c.y}), c.matches) << c.x << ", " << c.y;
    EXPECT_FALSE(modePresetMatches<RadialParams>(radial, {20, 70, false, 0.5, -0.25})) << "zoom differs";
    EXPECT_FALSE(modePresetMatches<RadialParams>(radial, {21, 70, true, 0.5, -0.25})) << "amount differs";

    // LightBokeh 0 leaves the light colour and range out of the comparison.
    LensBlurParams lens;
    lens.Radius = 40;
    lens.Vertices = 5;
    lens.BokehColor = 30;
    PresetParams noLight;
    // Stored while LightBokeh is still 0. The copy then changes only BokehColor, LightMin and
    // LightMax, so a match shows that these three were skipped.
    storeModePreset<LensBlurParams>(lens, noLight);
    LensBlurParams other = lens;
    other.BokehColor = 80;
    other.LightMin = 100;
    other.LightMax = 120;
    EXPECT_TRUE(modePresetMatches<LensBlurParams>(noLight, other));
    // The shortcut covers the light values alone; a difference in any other field such as
    // Curvature must still break the match.
    other.Curvature = 1;
    EXPECT_FALSE(modePresetMatches<LensBlurParams>(noLight, other));
    // With LightBokeh at 50 the light range counts again, and one step in LightMax, from 255 to
    // 254, is enough to differ.
    lens.LightBokeh = 50;
    PresetParams withLight;
    storeModePreset<LensBlurParams>(lens, withLight);
    other = lens;
    other.LightMax = 254;
    EXPECT_FALSE(modePresetMatches<LensBlurParams>(withLight, other));

    // The tool mode is not stored; a preset applies with tool mode 0 and matches only then.
    lens.ToolMode = 2;
    PresetParams fromTool;
    storeModePreset<LensBlurParams>(lens, fromTool);
    // The ten codes of the lens tables and nothing for ToolMode, so the value 2 is lost on storing
    // and cannot come back on applying.
    EXPECT_EQ(fromTool.params.size(), 10);
    EXPECT_FALSE(modePresetMatches<LensBlurParams>(fromTool, lens));
    const LensBlurParams applied = applyModePreset<LensBlurParams>(fromTool);
    EXPECT_EQ(applied.ToolMode, 0);
    EXPECT_TRUE(modePresetMatches<LensBlurParams>(fromTool, applied));

    // Missing codes take a fresh filter's values, not the default preset's.
    PresetParams angleOnly;
    // Only the angle is set, so the second value must come out as 5. Were the Default preset used
    // to fill the gap, it would be 100.
    angleOnly.setInt(printedCode("nAMs"), 30);
    EXPECT_EQ(applyModePreset<MotionParams>(angleOnly), (MotionParams{30, 5}));
    EXPECT_EQ(applyModePreset<MotionParams>(PresetParams()), (MotionParams{45, 5}));
    // Zoom is on in a fresh filter although the Default preset stores 0 for it, so this tells the
    // two sources of defaults apart.
    EXPECT_EQ(applyModePreset<RadialParams>(PresetParams()), (RadialParams{5, 5, true, 0.0, 0.0}));
    const LensBlurParams lensDefaults = applyModePreset<LensBlurParams>(PresetParams());
    EXPECT_TRUE(lensParamsEqual(lensDefaults, LensBlurParams{}));
    EXPECT_EQ(lensDefaults.Radius, 15);
    EXPECT_EQ(lensDefaults.LightMin, 210);
    EXPECT_EQ(lensDefaults.LightMax, 255);
}

TEST(MixmapPresets, StoredCentreKeepsSixDigits)
{
    PresetParams preset;
    // Neither coordinate has a finite decimal form, so the text must round: six significant digits
    // give 0.333333, but only four decimals for -66.6667.
    storeModePreset<RadialParams>({5, 5, false, 1.0 / 3.0, -200.0 / 3.0}, preset);
    EXPECT_EQ(preset.stringValue(printedCode("xCRs")), QStringLiteral("0.333333"));
    EXPECT_EQ(preset.stringValue(printedCode("yCRs")), QStringLiteral("-66.6667"));
    EXPECT_EQ(preset.stringValue(printedCode("mZRs")), QStringLiteral("0"));
    // The stored text survives the settings' text form.
    PresetParams back;
    ASSERT_TRUE(back.fromString(preset.toString()));
    // The record is compared at full precision with the rounded text. The larger error, about
    // 0.00003 on y, stays well under the thousandth that matching allows, so a preset still
    // matches the values it was stored from.
    EXPECT_TRUE(modePresetMatches<RadialParams>(back, {5, 5, false, 1.0 / 3.0, -200.0 / 3.0}));
}

TEST(MixmapPresets, AbsurdValuesAreClamped)
{
    const struct {
        const char* code;
        const char* value;
    } motionCases[] = {
        {"iDMs", "1000000000"},
        {"iDMs", "-7"},
        {"iDMs", "many"},
        {"nAMs", "200"},
    };
    // Entry i is the result for motionCases[i], so both arrays and the loop bound change together.
    // The value a case does not set stays at 45 or 5. Text that is no number ends at the lower
    // limit 1, not at the fresh 5, and the angle 200 comes out as 20, half a turn less, instead of
    // stopping at a limit.
    const MotionParams motionExpected[] = {{45, 500}, {45, 1}, {45, 1}, {20, 5}};
    for (int i = 0; i < 4; ++i) {
        PresetParams p;
        p.setString(printedCode(motionCases[i].code), QString::fromLatin1(motionCases[i].value));
        EXPECT_EQ(applyModePreset<MotionParams>(p), motionExpected[i])
            << motionCases[i].code << " " << motionCases[i].value;
    }

    // Text that gives no finite number falls back to 0, while a finite number that is too large
    // goes to the limit on its own side, so -1e300 keeps its sign. Spaces around a number are
    // accepted.
    const struct {
        const char* x;
        double expected;
    } centres[] = {
        {"nan", 0.0},
        {"inf", 0.0},
        {"-inf", 0.0},
        {"1e9", RadialParams::kMaxCentre},
        {"-1e300", -RadialParams::kMaxCentre},
        {"centre", 0.0},
        {" 12.5 ", 12.5},
    };
    for (const auto& c : centres) {
        PresetParams p;
        p.setString(printedCode("xCRs"), QString::fromLatin1(c.x));
        // The two amounts are tested along with each centre: 1000 is above the range and 0 below
        // it, so they must land on opposite limits.
        p.setString(printedCode("dARs"), QStringLiteral("1000"));
        p.setString(printedCode("lARs"), QStringLiteral("0"));
        const RadialParams r = applyModePreset<RadialParams>(p);
        EXPECT_EQ(r.x, c.expected) << c.x;
        EXPECT_TRUE(std::isfinite(r.x));
        EXPECT_EQ(r.dark, RadialParams::kMaxAmount);
        EXPECT_EQ(r.light, RadialParams::kMinAmount);
    }

    PresetParams lens;
    lens.setInt(printedCode("dRKs"), 1000000000);
    lens.setInt(printedCode("rVKs"), 99);
    lens.setInt(printedCode("rCKs"), -500);
    // 720 must stop at 360. Unlike the motion angle, the lens angle is cut at its limit and not
    // wrapped, which would give 0.
    lens.setInt(printedCode("nAKs"), 720);
    lens.setInt(printedCode("nMKs"), 300);
    lens.setInt(printedCode("xMKs"), -3);
    const LensBlurParams l = applyModePreset<LensBlurParams>(lens);
    EXPECT_EQ(l.Radius, kLensRadiusMax);
    EXPECT_EQ(l.Vertices, kLensMaxVertices);
    EXPECT_EQ(l.Creamy, -100);
    EXPECT_EQ(l.Angle, 360);
    // Out of range and in the wrong order: both within 0..255, in order and apart.
    EXPECT_EQ(l.LightMin, 0);
    EXPECT_EQ(l.LightMax, 255);
}

TEST(MixmapPresets, NamesTranslatedInEveryLanguage)
{
    // Collects the built-in names of the product's modes once, then looks each one up in every
    // language.
    QList<PresetParams> all;
    for (const ProductMode& mode : kProductModes)
        appendBuiltins(mode.number, all);
    // English is in the list as well, so its translation file needs an entry for each name too.
    // The codes are the endings of the file names, hence "jp".
    for (const char* language : {"en", "de", "fr", "es", "it", "pt", "ru", "jp"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/translate/Translations/lumidor_%1.qm").arg(language)))
            << language;
        // The translator is asked directly and is not installed. It returns an empty string for a
        // text it has no entry for, which is how a missing name is found.
        for (const PresetParams& p : all)
            EXPECT_FALSE(translator.translate(kLumidorPresetContext, p.name.toUtf8().constData()).isEmpty())
                << language << ": " << p.name.toStdString();
    }
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/lumidor_de.qm")));
    EXPECT_EQ(german.translate(kLumidorPresetContext, "Strong Blur"), QStringLiteral("Starke Unschärfe"));
}

namespace {

// A motion filter's preset side as the stroke-aware filter wires it: the
// box's three callbacks, and after each parameter change the match.
struct MotionOwner {
    // Not owned. The callbacks given to the box keep a pointer to this struct, so it must stay at
    // the same address for as long as the box may call them.
    PresetBoxUI* box = nullptr;
    MotionParams params;
    void init(PresetBoxUI* b)
    {
        // Set before Init, because Init already runs callbacks that reach the preset list through
        // this pointer.
        box = b;
        // The callbacks append the built-ins, store the current parameters into a preset and apply
        // a preset to them. For the last two a negative index means the on-screen preset and any
        // other an entry of the list.
        box->Init(
            QStringLiteral("BlurMotion"),
            [this] { appendBuiltinPresets<MotionParams>(ModeNumber::Motion, box->presets()); },
            [this](int i) { storeModePreset<MotionParams>(params, i < 0 ? box->screenPreset() : box->presets()[i]); },
            [this](int i) {
                params = applyModePreset<MotionParams>(i < 0 ? box->screenPreset() : box->presets()[i]);
            });
    }
    void change(MotionParams p)
    {
        // Assigned first, because the predicate passed below compares the selected preset with
        // this member and would otherwise judge the old values.
        params = p;
        box->markChangedUnless(
            [this](const PresetParams& selected) { return modePresetMatches<MotionParams>(selected, params); });
    }
};

class MixmapPresetBoxTest : public AppTest {
protected:
    void SetUp() override
    {
        startApp();
        // Runs after startApp, which sets up the application whose settings are emptied. Presets
        // saved by an earlier test would otherwise add to the list and upset the counts and
        // indices checked below.
        app->settings().remove(QString());
    }
};

} // namespace

TEST_F(MixmapPresetBoxTest, ChangedOnlyWhenAValueDiffers)
{
    PresetBoxUI box;
    box.show();
    MotionOwner owner;
    owner.init(&box);
    EXPECT_EQ(box.fixedCount(), 4) << "three presets and the separator";
    // Nothing has been selected yet, so these values show that Init itself applies the first
    // preset.
    EXPECT_EQ(owner.params, (MotionParams{45, 100}));

    // The slot is called directly with index 1, the Medium Blur row, as a choice in the combo box
    // would do.
    box.my_comboPresets_changed(1);
    EXPECT_EQ(owner.params, (MotionParams{0, 119}));
    // A change that lands on the preset's own values keeps the selection.
    owner.change({0, 119});
    EXPECT_FALSE(box.isChanged());
    EXPECT_FALSE(box.comboPresets->isEditable());
    EXPECT_FALSE(box.savePreset->isEnabled());

    // One step away from the preset's 119. The box then offers a free name made from the selected
    // one, with a number added.
    owner.change({0, 120});
    EXPECT_TRUE(box.isChanged());
    EXPECT_TRUE(box.savePreset->isEnabled());
    EXPECT_EQ(box.comboPresets->currentText(), QStringLiteral("Medium Blur (1)"));

    // Reset applies the preset again and leaves the changed state.
    QTest::mouseClick(box.resetParam, Qt::LeftButton);
    EXPECT_EQ(owner.params, (MotionParams{0, 119}));
    EXPECT_FALSE(box.isChanged());

    // Saved as a user preset, the on-screen values match it again.
    owner.change({10, 20});
    // The four fixed entries take indices 0 to 3, so the saved preset becomes number 4 and the
    // list grows to five.
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    ASSERT_EQ(box.presets().size(), 5);
    EXPECT_EQ(applyModePreset<MotionParams>(box.presets()[4]), (MotionParams{10, 20}));
    // Saving has also selected the new preset: {10, 20} is now compared with that one, where
    // Medium Blur would have counted as changed.
    owner.change({10, 20});
    EXPECT_FALSE(box.isChanged());
    box.Done();
}

TEST_F(MixmapPresetBoxTest, BuiltinNamesFollowTheLanguage)
{
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/lumidor_de.qm")));
    // Installed before the box is filled, so that the names are looked up in German from the
    // start.
    QCoreApplication::installTranslator(&german);
    PresetBoxUI box;
    box.show();
    MotionOwner owner;
    owner.init(&box);
    EXPECT_EQ(box.comboPresets->itemText(2), QStringLiteral("Starke Unschärfe"));

    // Typing a built-in's shown name saves a copy, never a user preset of the same name.
    box.my_comboPresets_changed(2);
    // 151 in place of the preset's 150 puts the box into the changed state, in which the name can
    // be edited and saved.
    owner.change({90, 151});
    box.comboPresets->setEditText(QStringLiteral("Starke Unschärfe"));
    QTest::mouseClick(box.savePreset, Qt::LeftButton);
    ASSERT_EQ(box.presets().size(), 5);
    EXPECT_EQ(box.presets().last().name, QStringLiteral("Starke Unschärfe (1)"));
    EXPECT_EQ(box.presets()[2].name, QStringLiteral("Strong Blur")) << "the built-in keeps its source name";

    // With the translator gone, Retranslate has to rebuild the shown names from the source names.
    // That works only because the list keeps "Strong Blur" and not the German text.
    QCoreApplication::removeTranslator(&german);
    box.Retranslate();
    EXPECT_EQ(box.comboPresets->itemText(2), QStringLiteral("Strong Blur"));
    EXPECT_EQ(box.comboPresets->itemText(4), QStringLiteral("Starke Unschärfe (1)")) << "user names stay as saved";
    box.Done();
}
