// The product window's five mode filters on a sample photo in a real
// workspace and image window: each result after OK beside the whole-image
// run, the motion and deblur results through red and blue strokes, what the
// lens filters do with strokes (nothing), when evaluations are scheduled,
// what a stroke undo does to a shown deblur result, the stroke overlay over
// the secondary viewport, and screenshots of each mode with strokes.
#include "../dataview/ViewShot.h"
#include "gui/EnglishTexts.h"
#include "../filters_ui/FilterFixture.h"

#include "filters/ui/FilterFooter.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"
#include "gpu/GPUWidget.h"
#include "kernel/Settings.h"
#include "product/filters/MixmapFilters.h"
#include "product/strokes/MixmapBlend.h"
#include "style/StyleServices.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>

#include <algorithm>
#include <functional>

using namespace FilterTest;
using namespace Veltrin::Filters;
using namespace Veltrin::Document::Filters;
using Veltrin::CalcThread;
using Veltrin::DataUtils;

namespace {

constexpr ISize kSize{200, 140};
constexpr std::uint8_t kNone = 0, kRed = 1, kBlue = 3;

// A crop of a sample photo: RGB, opaque (a raster layer always carries
// alpha).
RasterLayer::PlanePtr photo()
{
    QImage img(QStringLiteral(LUMIDOR_SAMPLE_DIR "/coffee.png"));
    EXPECT_FALSE(img.isNull());
    img = img.convertToFormat(QImage::Format_RGB888).copy(300, 100, kSize.width, kSize.height);
    RasterLayer::PlanePtr p(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, kSize));
    const std::uint8_t opaque = 255;
    p->writableChannel(kChAlpha)->fill(IRect{0, 0, kSize.width, kSize.height}, &opaque);
    std::vector<std::uint8_t> v(std::size_t(kSize.width) * kSize.height);
    for (int c = 0; c < 3; ++c) {
        for (int y = 0; y < kSize.height; ++y)
            for (int x = 0; x < kSize.width; ++x)
                v[std::size_t(y) * kSize.width + x] = img.constScanLine(y)[x * 3 + c];
        setData(*p->writableChannel(ChannelId(kChRed + c)), IRect{0, 0, kSize.width, kSize.height}, v.data(),
                unsigned(kSize.width));
    }
    return p;
}

std::uint8_t at(const PixelPlane& p, ChannelId id, int x, int y)
{
    std::uint8_t v = 0;
    getData(*p.channel(id), IRect{x, y, x + 1, y + 1}, &v, 1);
    return v;
}

// Alpha is there and 255 everywhere.
bool opaque(const PixelPlane& p)
{
    if (!p.hasChannel(kChAlpha))
        return false;
    const std::vector<std::uint8_t> a = samplesOf(*p.channel(kChAlpha), IRect{0, 0, p.width(), p.height()});
    return std::all_of(a.begin(), a.end(), [](std::uint8_t v) { return v == 255; });
}

// Stroke maps: red left of x = 80, blue right of x = 130, nothing between.
std::uint8_t bothColours(int x, int) { return x < 80 ? kRed : x >= 130 ? kBlue : kNone; }
std::uint8_t redBand(int x, int) { return x >= 20 && x < 60 ? kRed : kNone; }
std::uint8_t blueBand(int x, int) { return x >= 20 && x < 60 ? kBlue : kNone; }

enum class Mode { Deblur, TiltShift, Iris, Motion, Radial };
const char* nameOf(Mode m)
{
    switch (m) {
    case Mode::Deblur: return "deblur";
    case Mode::TiltShift: return "tiltshift";
    case Mode::Iris: return "iris";
    case Mode::Motion: return "motion";
    case Mode::Radial: return "radial";
    }
    return "";
}

const MotionParams kMotion{0, 12};
const RadialParams kRadial{20, 40, true, 10.0, -20.0};

} // namespace

class MixmapFilters : public FilterFixture {
protected:
    void OpenPhoto()
    {
        configure = [](DocumentData&, Layer& layer) {
            auto& raster = static_cast<RasterLayer&>(layer);
            raster.SetChannels(kSetRGB | channelBit(kChAlpha));
            raster.SetPixels(photo());
        };
        Open(kSize, kSize);
        utils.resetStrokes(kSize);
        utils.deblurMode = false;
    }
    // Writes the stroke map and records it as a stroke step.
    void Strokes(std::uint8_t (*f)(int, int))
    {
        DataChannel c(kSize, kTypeU8);
        std::vector<std::uint8_t> v(std::size_t(kSize.width) * kSize.height);
        for (int y = 0; y < kSize.height; ++y)
            for (int x = 0; x < kSize.width; ++x)
                v[std::size_t(y) * kSize.width + x] = f(x, y);
        setData(c, c.rect(), v.data(), unsigned(kSize.width));
        utils.strokeMap.setChannelData(c, kChIndexed, c.rect(), IPoint{0, 0});
        utils.commitStrokes();
    }
    // A new filter of the mode with the test's parameters (not yet bound).
    WorkSpaceFilter* Make(Mode m)
    {
        switch (m) {
        case Mode::Deblur: {
            auto* f = new MixmapLumidor(&utils);
            deblur = f;
            f->MakePropertyUI();
            f->ParamsToPanel(LumidorParams::recordDefaults()); // the classic path: the whole-image run agrees
            f->OnFilterValueChanged(true);
            utils.deblurMode = true;
            return Keep(f);
        }
        case Mode::TiltShift: {
            auto* f = new MixmapFilter<ModeNumber::TiltShift>(&utils);
            f->MakePropertyUI();
            LensBlurParams p;
            p.Radius = 12;
            f->SetParams(p);
            return Keep(f);
        }
        case Mode::Iris: {
            auto* f = new MixmapFilter<ModeNumber::Iris>(&utils);
            f->MakePropertyUI();
            LensBlurParams p;
            p.Radius = 9;
            p.LightBokeh = 40;
            f->SetParams(p);
            return Keep(f);
        }
        case Mode::Motion: {
            auto* f = new MixmapFilter<ModeNumber::Motion>(&utils);
            f->MakePropertyUI();
            f->SetParams(kMotion);
            return Keep(f);
        }
        case Mode::Radial: {
            auto* f = new MixmapFilter<ModeNumber::Radial>(&utils);
            f->MakePropertyUI();
            f->SetParams(kRadial);
            return Keep(f);
        }
        }
        return nullptr;
    }
    WorkSpaceFilter* Keep(WorkSpaceFilter* f)
    {
        current = WorkSpaceFilter::ptr_t(f);
        return f;
    }
    // Binds the filter with the window split in two copies, and waits for
    // the first evaluations to end.
    void Bind(WorkSpaceFilter* f)
    {
        window->SetSplitMode(3, 0);
        ASSERT_EQ(f->CanApply(ws.get()), QString());
        ws->SetFilter(current);
        ASSERT_TRUE(Settled(f));
    }
    bool Settled(WorkSpaceFilter* f)
    {
        if (auto* s = dynamic_cast<SimpleFilter*>(f))
            return QTest::qWaitFor(
                [s] {
                    return !s->EvalScheduled() &&
                           !(s->Flags() & (SimpleFilter::JobReady | SimpleFilter::JobRunning)) && !s->IsBusy();
                },
                20000);
        auto* l = static_cast<MixmapLumidor*>(f);
        return QTest::qWaitFor([l] { return !l->IsBusy() && l->CurrentRequest() == Lumidor::NoRequest; }, 30000);
    }
    // The full result, accepted as OK does.
    void RunToOk(WorkSpaceFilter* f)
    {
        if (auto* s = dynamic_cast<SimpleFilter*>(f)) {
            s->CalcResultAndExit();
            ASSERT_TRUE(QTest::qWaitFor([s] { return s->GroupId() == 0; }, 30000));
        } else {
            auto* l = static_cast<MixmapLumidor*>(f);
            l->OnCalcResult();
            ASSERT_TRUE(QTest::qWaitFor([l] { return l->ResultShown() && !l->IsBusy(); }, 30000));
            l->OnExitAccepted();
        }
        ws->SetFilter({});
    }
    // The whole-image run of the mode with the filter's parameters.
    PixelPlane WholeImage(Mode m, WorkSpaceFilter* f)
    {
        PixelPlane out(original.pixelFormat(), original.size());
        CalcThread run;
        switch (m) {
        case Mode::Deblur: wholeImageDeblur(run, &original, &out, LumidorParams::recordDefaults()); break;
        case Mode::TiltShift: {
            auto* t = static_cast<MixmapFilter<ModeNumber::TiltShift>*>(f);
            wholeImageTiltShift(run, &original, &out, t->Params(), t->CurrentMarkup());
            break;
        }
        case Mode::Iris: {
            auto* i = static_cast<MixmapFilter<ModeNumber::Iris>*>(f);
            wholeImageIris(run, &original, &out, i->Params(), i->CurrentMarkup());
            break;
        }
        case Mode::Motion: wholeImageMotion(run, &original, &out, kMotion); break;
        case Mode::Radial: wholeImageRadial(run, &original, &out, kRadial); break;
        }
        run.start();
        EXPECT_TRUE(run.wait(60000));
        EXPECT_TRUE(run.ok()) << nameOf(m);
        return out;
    }
    void TearDown() override
    {
        if (ws)
            ws->SetFilter({});
        current = {};
        FilterFixture::TearDown();
    }
    // What OpenGL drew in the window's two viewports.
    QImage Shot()
    {
        return ViewShot(window->GetGPUWidget(), {window->GetMasterViewport(), window->GetSlaveViewport()});
    }
    std::vector<uint8_t> All(const PixelPlane& p) const { return Colour(p, IRect{0, 0, kSize.width, kSize.height}); }

    SettingsMap store;
    DataUtils utils{SettingsGroupRW(&store, QString())};
    WorkSpaceFilter::ptr_t current;
    MixmapLumidor* deblur = nullptr;
};

// Without strokes every mode gives the whole-image run's pixels; the lens
// filters give them with strokes as well.
// Each row's window filter is its row's filter class, with the row's
// built-in presets in its preset box.
template <int Number>
void expectRowFilter(DataUtils& utils)
{
    const ProductMode& row = productModeOrDefault(Number);
    SCOPED_TRACE(row.style);
    std::unique_ptr<MixmapFilter<Number>> f(new MixmapFilter<Number>(&utils));
    EXPECT_NE(qobject_cast<ModeFilterClass<Number>*>(f.get()), nullptr);
    f->MakePropertyUI();
    PresetsProxy& presets = *f;
    if (Number != ModeNumber::Deblur) {
        // The built-ins, then the separator.
        const std::span<const BuiltinPreset> builtins = builtinPresets(Number);
        EXPECT_EQ(presets.builtinPresetCount(), int(builtins.size()) + 1);
        ASSERT_GE(presets.presetList().size(), int(builtins.size()));
        for (std::size_t i = 0; i < builtins.size(); ++i)
            EXPECT_EQ(presets.presetList()[int(i)].name, QString::fromLatin1(builtins[i].name));
    }
    EXPECT_GT(presets.builtinPresetCount(), 0);
}

TEST_F(MixmapFilters, EachRowMakesItsFilterWithItsPresets)
{
#define LUMIDOR_ROW_FILTER(number, ...) expectRowFilter<number>(utils);
    LUMIDOR_PRODUCT_MODES(LUMIDOR_ROW_FILTER)
#undef LUMIDOR_ROW_FILTER
}

TEST_F(MixmapFilters, ResultsAfterOkEqualTheWholeImageRun)
{
    struct Case {
        Mode mode;
        std::uint8_t (*strokes)(int, int);
    };
    const Case cases[] = {
        {Mode::Deblur, nullptr}, {Mode::TiltShift, nullptr},     {Mode::Iris, nullptr},     {Mode::Motion, nullptr},
        {Mode::Radial, nullptr}, {Mode::TiltShift, bothColours}, {Mode::Iris, bothColours},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.mode)) + (c.strokes ? " with strokes" : ""));
        OpenPhoto();
        if (c.strokes)
            Strokes(c.strokes);
        WorkSpaceFilter* f = Make(c.mode);
        Bind(f);
        const PixelPlane expected = WholeImage(c.mode, f);
        RunToOk(f);

        EXPECT_TRUE(opaque(Pixels()));
        EXPECT_EQ(All(Pixels()), All(expected));
        EXPECT_NE(All(Pixels()), All(original)) << "the filter changed the image";
        current = {};
        TearDown();
    }
}

// Motion blur through the strokes: red only blurs everything, blue only
// keeps everything, both keep blue, blur red's interior as the plain blur
// does, and mix in between.
TEST_F(MixmapFilters, MotionBlurFollowsTheStrokes)
{
    OpenPhoto();
    const PixelPlane plain = WholeImage(Mode::Motion, nullptr);
    TearDown();

    struct Case {
        const char* name;
        std::uint8_t (*strokes)(int, int);
        std::function<const PixelPlane&()> expected;
    };
    const Case whole[] = {
        {"red only", redBand, [&]() -> const PixelPlane& { return plain; }},
        {"blue only", blueBand, [&]() -> const PixelPlane& { return original; }},
    };
    for (const Case& c : whole) {
        SCOPED_TRACE(c.name);
        OpenPhoto();
        Strokes(c.strokes);
        WorkSpaceFilter* f = Make(Mode::Motion);
        Bind(f);
        RunToOk(f);
        EXPECT_EQ(All(Pixels()), All(c.expected()));
        current = {};
        TearDown();
    }

    OpenPhoto();
    Strokes(bothColours);
    WorkSpaceFilter* f = Make(Mode::Motion);
    Bind(f);
    RunToOk(f);
    ASSERT_EQ(utils.mixMapVersion, utils.strokeVersion);
    // What the blur gives where blue areas do not smear in: the source with
    // its alpha lowered by the mix map, blurred.
    PixelPlane weighted = original;
    ASSERT_TRUE(alphaFromMixmap(utils, weighted, nullptr));
    PixelPlane blurred(weighted.pixelFormat(), weighted.size());
    ASSERT_TRUE(BlurMotion::Apply(weighted, blurred, kMotion, nullptr));
    const int reach = kMotion.distance; // horizontal blur
    int between = 0;
    for (ChannelId id : {kChRed, kChGreen, kChBlue}) {
        for (int y = 0; y < kSize.height; y += 3) {
            for (int x = 0; x < kSize.width; ++x) {
                const int v = at(Pixels(), id, x, y), s = at(original, id, x, y);
                if (x >= 130) {
                    ASSERT_EQ(v, s) << "blue keeps the source at " << x << "," << y;
                } else if (x < 80 - reach) {
                    ASSERT_EQ(v, at(plain, id, x, y)) << "red's interior is the plain blur at " << x << "," << y;
                } else {
                    const int b = at(blurred, id, x, y);
                    ASSERT_GE(v, std::min(s, b) - 1) << x << "," << y;
                    ASSERT_LE(v, std::max(s, b) + 1) << x << "," << y;
                    between += v != s && v != b;
                }
            }
        }
    }
    EXPECT_GT(between, 0) << "the unpainted band mixes source and blur";
}

// Deblur: blue only sharpens everything; both colours with Defocus 10 keep
// an opaque photo without alpha and put the pre-blurred source under red.
TEST_F(MixmapFilters, DeblurFollowsTheStrokes)
{
    OpenPhoto();
    Strokes(blueBand);
    WorkSpaceFilter* f = Make(Mode::Deblur);
    Bind(f);
    const PixelPlane sharpened = WholeImage(Mode::Deblur, f);
    RunToOk(f);
    EXPECT_EQ(All(Pixels()), All(sharpened));
    current = {};
    TearDown();

    OpenPhoto();
    Strokes(bothColours);
    utils.defocus = 10;
    f = Make(Mode::Deblur);
    Bind(f);
    RunToOk(f);
    EXPECT_TRUE(opaque(Pixels())) << "no alpha gained";
    PixelPlane defocused(original.pixelFormat(), original.size());
    ASSERT_TRUE(blurPlaneByType(kTypeU8, original, defocused, 10.0f / 3.0f, nullptr, true));
    const int reach = 20; // the pre-blur's kernel stays inside red
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        for (int y = 0; y < kSize.height; y += 2)
            for (int x = 0; x < 80 - reach; ++x)
                ASSERT_NEAR(at(Pixels(), id, x, y), at(defocused, id, x, y), 1) << x << "," << y;
    for (ChannelId id : {kChRed, kChGreen, kChBlue})
        for (int y = 0; y < kSize.height; y += 2)
            for (int x = 130; x < kSize.width; ++x)
                ASSERT_EQ(at(Pixels(), id, x, y), at(sharpened, id, x, y))
                    << "blue is sharpened at " << x << "," << y;
}

// While the window is not split nothing is scheduled; split, the same
// change schedules an evaluation.
TEST_F(MixmapFilters, ParameterChangesScheduleNothingWithoutSplit)
{
    struct Case {
        Mode mode;
        std::function<void(WorkSpaceFilter*, int)> change;
    };
    const Case cases[] = {
        {Mode::TiltShift,
         [](WorkSpaceFilter* f, int r) {
             auto* t = static_cast<MixmapFilter<ModeNumber::TiltShift>*>(f);
             LensBlurParams p = t->Params();
             p.Radius = r;
             t->SetParams(p);
         }},
        {Mode::Iris,
         [](WorkSpaceFilter* f, int r) {
             auto* t = static_cast<MixmapFilter<ModeNumber::Iris>*>(f);
             LensBlurParams p = t->Params();
             p.Radius = r;
             t->SetParams(p);
         }},
        {Mode::Motion,
         [](WorkSpaceFilter* f, int r) {
             static_cast<MixmapFilter<ModeNumber::Motion>*>(f)->SetParams({30, r});
         }},
        {Mode::Radial,
         [](WorkSpaceFilter* f, int r) {
             static_cast<MixmapFilter<ModeNumber::Radial>*>(f)->SetParams({r, 30, true, 0.0, 0.0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(nameOf(c.mode));
        OpenPhoto();
        WorkSpaceFilter* f = Make(c.mode);
        Bind(f);
        auto* s = static_cast<SimpleFilter*>(f);
        // A change while the view still moves after the split switch is
        // left to the view's deferred update, so each change waits for it.
        auto viewStill = [this] { return QTest::qWaitFor([this] { return !window->IsViewChanging(); }, 5000); };
        window->SetSplitMode(0, 0);
        ASSERT_TRUE(Settled(f));
        ASSERT_TRUE(viewStill());
        c.change(f, 21);
        EXPECT_FALSE(s->EvalScheduled());
        window->SetSplitMode(3, 0);
        ASSERT_TRUE(Settled(f));
        ASSERT_TRUE(viewStill());
        c.change(f, 25);
        EXPECT_TRUE(s->EvalScheduled());
        ASSERT_TRUE(Settled(f));
        ws->SetFilter({});
        current = {};
        TearDown();
    }
}

// A new stroke evaluates motion again with the same Angle and Distance: the
// shown preview keeps the source under the new blue stroke.
TEST_F(MixmapFilters, AStrokeChangeEvaluatesMotionAgain)
{
    OpenPhoto();
    auto* f = static_cast<MixmapFilter<ModeNumber::Motion>*>(Make(Mode::Motion));
    Bind(f);
    const IRect band{20, 0, 60, kSize.height};
    ASSERT_NE(Colour(Pixels(), band), Colour(original, band)) << "the preview is blurred";
    EXPECT_TRUE(f->ParamsUnchanged());
    Strokes(bothColours);
    EXPECT_FALSE(f->ParamsUnchanged());
    EXPECT_EQ(f->Params(), kMotion);
    ASSERT_TRUE(QTest::qWaitFor([f] { return f->EvalScheduled() || (f->Flags() & SimpleFilter::JobRunning); }, 2000));
    ASSERT_TRUE(Settled(f));
    const IRect blue{130, 0, kSize.width, kSize.height};
    EXPECT_EQ(Colour(Pixels(), blue), Colour(original, blue));
    EXPECT_TRUE(f->ParamsUnchanged());
}

// A stroke undo while the deblur result is shown: the result and the
// window's host flag no longer stand.
TEST_F(MixmapFilters, UndoingAStrokeDropsTheShownDeblurResult)
{
    OpenPhoto();
    Strokes(redBand);
    Strokes(bothColours);
    WorkSpaceFilter* f = Make(Mode::Deblur);
    Bind(f);
    deblur->OnCalcResult();
    ASSERT_TRUE(QTest::qWaitFor([this] { return deblur->ResultShown() && !deblur->IsBusy(); }, 30000));
    ASSERT_TRUE(window->GetHostFlag());
    utils.undoStrokes();
    EXPECT_FALSE(deblur->ResultShown());
    EXPECT_FALSE(window->GetHostFlag());
}

// The overlay: the stroke map over the secondary viewport at 60 % while a
// stroke-aware filter is active, gone when it is not.
TEST_F(MixmapFilters, StrokesShowOverTheSecondaryViewport)
{
    configure = [](DocumentData&, Layer& layer) {
        auto& raster = static_cast<RasterLayer&>(layer);
        raster.SetChannels(kSetRGB | channelBit(kChAlpha));
        RasterLayer::PlanePtr grey(new PixelPlane(kSetRGB | channelBit(kChAlpha), kTypeU8, kSize));
        const std::uint8_t v = 100, full = 255;
        grey->writableChannel(kChAlpha)->fill(IRect{0, 0, kSize.width, kSize.height}, &full);
        for (ChannelId id : {kChRed, kChGreen, kChBlue})
            grey->writableChannel(id)->fill(IRect{0, 0, kSize.width, kSize.height}, &v);
        raster.SetPixels(grey);
    };
    Open(kSize, kSize);
    utils.resetStrokes(kSize);
    Strokes([](int, int) { return kRed; });
    auto* f = static_cast<MixmapFilter<ModeNumber::Motion>*>(Make(Mode::Motion));
    Bind(f);
    GPU::FastViewport* secondary = window->GetSlaveViewport();
    ASSERT_TRUE(secondary);
    ASSERT_TRUE(secondary->IsConnected(&utils.strokeMap));
    EXPECT_FALSE(window->GetMasterViewport()->IsConnected(&utils.strokeMap));
    QTest::qWait(100);
    const QImage frame = Shot();
    const IRect r = secondary->ViewportRect();
    const DPoint centre = secondary->ImageToViewport({kSize.width / 2.0, kSize.height / 2.0});
    const QColor c = frame.pixelColor(int(centre.x) + r.left, int(centre.y) + r.top);
    // 40 % of the grey, 60 % of the red.
    EXPECT_NEAR(c.red(), 100 * 0.4 + 255 * 0.6, 3);
    EXPECT_NEAR(c.green(), 100 * 0.4, 3);
    EXPECT_NEAR(c.blue(), 100 * 0.4, 3);
    ws->SetFilter({});
    EXPECT_FALSE(secondary->IsConnected(&utils.strokeMap));
}

// The panels: the filter's own panel inside the preset box with its footer
// hidden; the window reaches the presets through PresetsProxy; a box that
// is gone is no longer touched. The deblur panel takes the Defocus box
// right after its algorithm group.
TEST_F(MixmapFilters, PanelsAndPresetsThroughTheProxy)
{
    struct Case {
        Mode mode;
        int builtins;
        bool lineShown;
    };
    for (const Case& c : {Case{Mode::TiltShift, 29, false}, Case{Mode::Iris, 23, false}, Case{Mode::Motion, 3, true},
                          Case{Mode::Radial, 7, true}}) {
        SCOPED_TRACE(nameOf(c.mode));
        WorkSpaceFilter* f = Make(c.mode);
        auto* proxy = dynamic_cast<Veltrin::PresetsProxy*>(f);
        ASSERT_TRUE(proxy);
        auto* box = qobject_cast<Veltrin::PresetBoxUI*>(f->PropertyUI());
        ASSERT_TRUE(box) << "the box is the panel";
        EXPECT_EQ(f->MakePropertyUI(), box) << "built once";
        for (auto* footer : box->findChildren<FilterFooter*>())
            EXPECT_TRUE(footer->isHidden());
        EXPECT_EQ(!box->line->isHidden(), c.lineShown);
        // The built-in presets and the separator before the user's.
        EXPECT_EQ(proxy->builtinPresetCount(), c.builtins + 1);
        ASSERT_GT(proxy->presetList().size(), c.builtins);
        EXPECT_EQ(proxy->presetList()[0].name, QStringLiteral("Default"));
        EXPECT_TRUE(proxy->presetList()[c.builtins].name.isEmpty());
        // Selecting through the proxy applies the preset; the box then
        // shows it unchanged.
        proxy->selectPreset(2);
        EXPECT_EQ(proxy->currentPresetIndex(), 2);
        EXPECT_FALSE(box->isChanged());
        if (c.mode == Mode::Motion)
            EXPECT_EQ(static_cast<MixmapFilter<ModeNumber::Motion>*>(f)->Params(), (MotionParams{90, 150}));
        delete box;
        EXPECT_TRUE(proxy->presetList().isEmpty());
        EXPECT_EQ(proxy->currentPresetIndex(), -1);
        proxy->savePresets();
        proxy->selectPreset(1);
        current = {}; // the destructor skips the box that is gone
    }

    QGroupBox defocus;
    utils.defocusGroup = &defocus;
    Make(Mode::Deblur);
    QWidget* algorithm = deblur->Form().algorithmGroup;
    auto* layout = qobject_cast<QBoxLayout*>(algorithm->parentWidget()->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->indexOf(&defocus), layout->indexOf(algorithm) + 1);
    EXPECT_TRUE(defocus.isFlat());
    EXPECT_EQ(&deblur->presetList(), &deblur->PresetList());
    defocus.setParent(nullptr); // the window's box outlives the panel
    utils.defocusGroup = nullptr;
    current = {};
}

// Each mode with strokes, its panel beside the split window.
class MixmapScreens : public MixmapFilters, public ::testing::WithParamInterface<double> {};

TEST_P(MixmapScreens, EachModeWithStrokes)
{
    // The texts the product shows, not the source texts.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const double scale = GetParam();
    const QString dir = QStringLiteral(LUMIDOR_BINARY_DIR "/mixmap-screens");
    QDir().mkpath(dir);
    Style::applyStyle(Style::createStyle(QStringLiteral("VeltrinStyle")), scale);
    for (Mode m : {Mode::Deblur, Mode::TiltShift, Mode::Iris, Mode::Motion, Mode::Radial}) {
        OpenPhoto();
        Strokes(bothColours);
        WorkSpaceFilter* f = Make(m);
        Bind(f);
        if (m == Mode::Deblur) { // the full result shown, not yet accepted
            deblur->OnCalcResult();
            ASSERT_TRUE(QTest::qWaitFor([this] { return deblur->ResultShown() && !deblur->IsBusy(); }, 30000));
        }
        // The stand-in scene graph composites nothing: the view shows the layer.
        graph->composite = DataPyramid(Pixels());
        QWidget* panel = f->PropertyUI();
        ASSERT_TRUE(panel);
        QWidget frame;
        auto* row = new QHBoxLayout(&frame);
        row->addWidget(panel);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        QTest::qWait(100);
        const QString base =
            QStringLiteral("%1/%2-%3").arg(dir, QString::fromLatin1(nameOf(m))).arg(int(scale * 100));
        EXPECT_TRUE(frame.grab().save(base + QStringLiteral("-panel.png")));
        EXPECT_TRUE(Shot().save(base + QStringLiteral("-window.png")));
        row->removeWidget(panel);
        panel->setParent(nullptr);
        ws->SetFilter({});
        current = {};
        TearDown();
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, MixmapScreens, ::testing::Values(1.0, 1.5, 2.0));
