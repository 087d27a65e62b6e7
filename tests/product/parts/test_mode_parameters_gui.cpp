// The mode parameters between the host record and the five real filters:
// which bytes each mode reads and writes, what a hostile record turns into,
// and that the mode combo follows without a mode switch.
#include "filters_ui/FilterFixture.h"
#include "product/window/parts/ModeParameters.h"

#include "filters/ui/BlurIris.h"
#include "filters/ui/BlurMotion.h"
#include "filters/ui/BlurRadial.h"
#include "filters/ui/Lumidor.h"
#include "filters/ui/TiltShift.h"

#include <QComboBox>
#include <QSignalSpy>
#include <QToolButton>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;
using Veltrin::Glue::ParameterRecord;

namespace {

class ModeParametersTest : public FilterTest::FilterFixture {
protected:
    void SetUp() override
    {
        deblur = std::make_unique<Lumidor>();
        deblur->MakePropertyUI();
        filters = {deblur.get(), &tiltShift, &iris, &motion, &radial};
    }
    // A sanitized record whose every byte is known, as the host bridge hands it.
    static ParameterRecord hostRecord()
    {
        ParameterRecord r;
        r.lumidor.ar = 7;
        r.lumidor.Darken = 55;
        r.lumidor.Lighten = 66;
        r.motion = {90, 150};
        r.mode = 4;
        r.restore = 1;
        r.showWindow = 1;
        Veltrin::Glue::sanitizeHostRecord(r);
        return r;
    }
    static std::vector<unsigned char> bytes(const ParameterRecord& r)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(&r);
        return {p, p + sizeof r};
    }
    // Every byte outside [from, to) is as before.
    static void expectOnlyChanged(const ParameterRecord& before, const ParameterRecord& after, std::size_t from,
                                  std::size_t to)
    {
        const auto a = bytes(before), b = bytes(after);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (i < from || i >= to)
                ASSERT_EQ(a[i], b[i]) << "offset " << i;
    }

    std::unique_ptr<Lumidor> deblur;
    TiltShift tiltShift;
    BlurIris iris;
    BlurMotion motion;
    BlurRadial radial;
    ModeFilters filters;
};

} // namespace

TEST_F(ModeParametersTest, RecordOffsetsPerMode)
{
    // Mode 4 with Angle 90, Distance 150: Motion Blur gets them, the combo
    // shows it without a switch, the stroke buttons show.
    const ParameterRecord record = hostRecord();
    QComboBox modeCombo;
    for (int m = 1; m <= 5; ++m)
        modeCombo.addItem(QString::number(m), m);
    QSignalSpy switched(&modeCombo, qOverload<int>(&QComboBox::currentIndexChanged));
    QWidget panel;
    auto* load = new QToolButton(&panel);
    auto* save = new QToolButton(&panel);
    auto* show = new QToolButton(&panel);
    panel.show();
    EXPECT_EQ(restoreModeParameters(record, filters), 4);
    finishModeSetter(4, &modeCombo, {load, save, show});
    EXPECT_EQ(motion.Params(), (MotionParams{90, 150}));
    EXPECT_EQ(modeCombo.currentData().toInt(), 4);
    EXPECT_EQ(switched.count(), 0);
    EXPECT_FALSE(modeCombo.signalsBlocked());
    for (QWidget* b : {load, save, show})
        EXPECT_TRUE(b->isVisible());
    for (const int m : {2, 3}) {
        finishModeSetter(m, &modeCombo, {load, save, show});
        for (QWidget* b : {load, save, show})
            EXPECT_FALSE(b->isVisible()) << m;
    }
    // A blocked combo stays blocked.
    modeCombo.blockSignals(true);
    finishModeSetter(5, &modeCombo, {load, save, show});
    EXPECT_TRUE(modeCombo.signalsBlocked());
    EXPECT_TRUE(show->isVisible());

    // Nothing to restore: no setter runs.
    ParameterRecord absent = record;
    absent.restore = 0;
    EXPECT_EQ(restoreModeParameters(absent, filters), 0);
    absent.restore = 1;
    absent.mode = 6;
    EXPECT_EQ(restoreModeParameters(absent, filters), 0);

    // Each getter writes its mode's block and nothing else.
    tiltShift.SetParams([] {
        LensBlurParams p;
        p.Radius = 33;
        p.Angle = 40;
        return p;
    }());
    tiltShift.SetMarkup([] {
        TiltShiftMarkup m;
        m.centerX = 0.25;
        m.focus2 = 0.4f;
        return m;
    }());
    iris.SetMarkup([] {
        IrisMarkup m;
        m.angle = 30;
        m.radiusX = 0.2;
        return m;
    }());
    motion.SetParams({120, 42});
    radial.SetParams({10, 20, false, 12.5, -30});
    struct Case {
        int mode;
        std::size_t from, to;
    } const cases[] = {{2, 44, 132}, {3, 136, 248}, {4, 248, 256}, {5, 256, 288}};
    for (const Case& c : cases) {
        ParameterRecord after = record;
        ASSERT_TRUE(takeModeParameters(0, c.mode, after, filters));
        EXPECT_EQ(after.mode, c.mode);
        after.mode = record.mode;
        expectOnlyChanged(record, after, c.from, c.to);
        switch (c.mode) {
        case 2:
            EXPECT_EQ(after.tiltShiftLens.Radius, 33);
            EXPECT_EQ(after.tiltShift, tiltShift.CurrentMarkup());
            EXPECT_DOUBLE_EQ(after.tiltShift.centerX, 0.25);
            break;
        case 3: EXPECT_DOUBLE_EQ(after.iris.radiusX, 0.2); break;
        case 4: EXPECT_EQ(after.motion, (MotionParams{120, 42})); break;
        case 5:
            EXPECT_EQ(after.radial.light, 20);
            EXPECT_FALSE(after.radial.zoom);
            EXPECT_DOUBLE_EQ(after.radial.y, -30);
            break;
        }
    }

    // Mode 1: the nine coded fields come from the filter's last result (all
    // zero before one, sanitized); offsets 20, 36 and 40 keep the record's
    // values.
    ParameterRecord deblurAfter = record;
    ASSERT_TRUE(takeModeParameters(0, 1, deblurAfter, filters));
    EXPECT_EQ(deblurAfter.mode, 1);
    deblurAfter.mode = record.mode;
    expectOnlyChanged(record, deblurAfter, 0, 44);
    EXPECT_EQ(deblurAfter.lumidor.ar, 7);
    EXPECT_EQ(deblurAfter.lumidor.Darken, 55);
    EXPECT_EQ(deblurAfter.lumidor.Lighten, 66);
    // The zero result record, brought into the ranges the record keeps, with
    // one path on.
    EXPECT_EQ(deblurAfter.lumidor.Radius, LumidorParams::RadiusRange.min);
    EXPECT_EQ(deblurAfter.lumidor.DetFine, 0);
    EXPECT_TRUE(deblurAfter.lumidor.Use_TA);
    EXPECT_FALSE(deblurAfter.lumidor.Use_AI);

    // Cancelled or failed: no getter, the record stays as read, byte for byte.
    for (const int result : {-128, -50}) {
        ParameterRecord kept = record;
        EXPECT_FALSE(takeModeParameters(result, 2, kept, filters));
        EXPECT_EQ(bytes(kept), bytes(record));
    }
}

TEST_F(ModeParametersTest, HostileBlocksAreClampedBeforeTheyReachAFilter)
{
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    ParameterRecord r;
    r.lumidor.Radius = 1000;
    r.lumidor.DetFine = -5;
    r.lumidor.Levels_deblur = 99;
    std::memset(&r.lumidor.Use_AI, 7, 1); // a flag byte that is neither 0 nor 1
    r.tiltShiftLens.Radius = 1 << 30;
    r.tiltShiftLens.Angle = -1000;
    r.tiltShift.centerX = nan;
    r.tiltShift.angle = float(inf);
    r.irisLens.Radius = -4;
    r.iris.centerY = inf;
    r.iris.radiusX = nan;
    r.motion = {-720, 1 << 30};
    r.radial = {0, 5000, true, nan, -1e300};

    ASSERT_TRUE(setModeParameters(1, r, filters));
    LumidorParams shown;
    deblur->PanelToParams(shown);
    EXPECT_EQ(shown.Radius, LumidorParams::RadiusRange.max);
    EXPECT_EQ(shown.DetFine, 0);
    EXPECT_EQ(shown.Levels_deblur, LumidorParams::LevelsRange.max);
    EXPECT_TRUE(shown.Use_AI);

    ASSERT_TRUE(setModeParameters(2, r, filters));
    EXPECT_EQ(tiltShift.Params().Radius, sanitized(r.tiltShiftLens).Radius);
    EXPECT_LE(tiltShift.Params().Radius, 100);
    const TiltShiftMarkup& m = tiltShift.CurrentMarkup();
    for (int i = 0; i < TiltShiftMarkup::kFieldCount; ++i)
        EXPECT_TRUE(std::isfinite(m.get(i))) << i;
    EXPECT_EQ(m, sanitized(r.tiltShift));

    ASSERT_TRUE(setModeParameters(3, r, filters));
    EXPECT_GE(iris.Params().Radius, 1);
    for (int i = 0; i < IrisMarkup::kFieldCount; ++i)
        EXPECT_TRUE(std::isfinite(iris.CurrentMarkup().field(i))) << i;

    ASSERT_TRUE(setModeParameters(4, r, filters));
    EXPECT_EQ(motion.Params(), sanitized(r.motion));
    EXPECT_EQ(motion.Params().distance, MotionParams::kMaxDistance);

    ASSERT_TRUE(setModeParameters(5, r, filters));
    EXPECT_EQ(radial.Params().dark, RadialParams::kMinAmount);
    EXPECT_EQ(radial.Params().light, RadialParams::kMaxAmount);
    EXPECT_TRUE(std::isfinite(radial.Params().x));
    EXPECT_TRUE(std::isfinite(radial.Params().y));

    // The record handed in is never changed by a setter.
    ParameterRecord copy = r;
    setModeParameters(2, copy, filters);
    EXPECT_EQ(std::memcmp(&copy, &r, sizeof r), 0);
    EXPECT_FALSE(setModeParameters(0, r, filters));
    EXPECT_FALSE(setModeParameters(6, r, filters));
}
