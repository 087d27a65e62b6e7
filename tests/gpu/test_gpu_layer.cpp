// The context layer, surface formats and the capability check over a faked
// platform: no display, no driver.
#include "FakeGLPlatform.h"
#include "GpuTestApp.h"
#include "cmm/LogCapture.h"
#include "gpu/GLHeaders.h"
#include "gpu/GPUCaps.h"
#include "gpu/GPUFormat.h"
#include "gpu/OGLContext.h"

#include "resources/Resources.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTranslator>
#include <QScreen>
#include <gtest/gtest.h>

using namespace Veltrin::GPU;

namespace {

// Base fixture for the tests here. Each test gets its own fake platform, and its `current` handle
// is compared with the context stack that the OGL functions keep outside the fixture, so a test
// can tell what the layer believes from what the platform was told.
class GLLayer : public ::testing::Test {
protected:
    void SetUp() override { gpuTestApp(); }
    // Runs after the locals of the test body are destroyed but before the `fake` member is, so
    // these pops still reach a living platform. It keeps entries left by a test that stopped at an
    // ASSERT from reaching the next test.
    void TearDown() override
    {
        while (OGL::CurrentContext())
            OGL::PopCurrent();
    }

    // A context created through the fake.
    std::unique_ptr<OGL::Context> made(GPUFormat f = {})
    {
        f.colorBits = 24;
        auto c = std::make_unique<OGL::Context>(f, nullptr);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. After a failed Create the caller therefore still receives the context.
        EXPECT_TRUE(OGL::Create(*c));
        return c;
    }
    int currentId() const
    {
        // The cast relies on the fake storing nothing but FakeGLContext objects here. An id of 0
        // stands for no current context, which is what the table rows ending in 0 expect.
        auto* c = static_cast<FakeGLContext*>(fake.current);
        return c ? c->id : 0;
    }

    FakeGLPlatform fake;
};

// The rows of the context-stack table: after each step, the top of the
// stack, its count and the platform context that is current.
TEST_F(GLLayer, ContextStackTable)
{
    auto a = made(), b = made();
    const int idA = static_cast<FakeGLContext*>(a->platformContext.get())->id;
    const int idB = static_cast<FakeGLContext*>(b->platformContext.get())->id;
    enum Op { Push, Done };
    // `top`, `count` and `currentPlatform` are the state expected after the step has run. `count`
    // belongs to the top entry only and is not the depth of the stack.
    struct Step {
        Op op;
        OGL::Context* context;
        OGL::Context* top;
        int count;
        int currentPlatform;
    };
    // Pushing another context first releases one level of the top. A pushed once goes from 1 to 0
    // and is dropped when B arrives; A pushed twice goes from 2 to 1, stays below B, and shows up
    // again with count 1 once B is done.
    const std::vector<std::vector<Step>> scenarios = {
        // A twice, released twice: current until the second release.
        {{Push, a.get(), a.get(), 1, idA},
         {Push, a.get(), a.get(), 2, idA},
         {Done, a.get(), a.get(), 1, idA},
         {Done, a.get(), nullptr, 0, 0}},
        // A once, then B: A is released and does not come back.
        {{Push, a.get(), a.get(), 1, idA}, {Push, b.get(), b.get(), 1, idB}, {Done, b.get(), nullptr, 0, 0}},
        // A twice, then B: A stays under B and is current again after B.
        {{Push, a.get(), a.get(), 1, idA},
         {Push, a.get(), a.get(), 2, idA},
         {Push, b.get(), b.get(), 1, idB},
         {Done, b.get(), a.get(), 1, idA},
         {Done, a.get(), nullptr, 0, 0}},
        // Releasing A while B is on top does nothing.
        {{Push, a.get(), a.get(), 1, idA},
         {Push, a.get(), a.get(), 2, idA},
         {Push, b.get(), b.get(), 1, idB},
         {Done, a.get(), b.get(), 1, idB},
         {Done, b.get(), a.get(), 1, idA},
         {Done, a.get(), nullptr, 0, 0}},
        // A null context only releases one level of the top.
        {{Push, a.get(), a.get(), 1, idA}, {Push, nullptr, nullptr, 0, 0}, {Done, nullptr, nullptr, 0, 0}},
    };
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        for (std::size_t i = 0; i < scenarios[s].size(); ++i) {
            const Step& step = scenarios[s][i];
            if (step.op == Push)
                OGL::PushCurrent(step.context);
            else
                OGL::DoneCurrent(step.context);
            SCOPED_TRACE(testing::Message() << "scenario " << s << " step " << i);
            EXPECT_EQ(OGL::CurrentContext(), step.top);
            // The empty case is tested first because back() on an empty container is undefined; an
            // empty stack counts as 0.
            EXPECT_EQ(OGL::ContextStack().empty() ? 0 : OGL::ContextStack().back().count, step.count);
            EXPECT_EQ(currentId(), step.currentPlatform);
        }
        // Each scenario begins by expecting count 1 after its first push, so it must start from an
        // empty stack. A leftover entry would spoil all the scenarios after it, hence the fatal
        // check.
        ASSERT_TRUE(OGL::ContextStack().empty());
    }
}

// A temporary context leaves nothing current; the next push activates again,
// also for the context already on top.
TEST_F(GLLayer, TempContextLeavesNothingCurrent)
{
    auto a = made();
    OGL::PushCurrent(a.get());
    {
        // The temporary context becomes current on the platform without an entry on the stack, so
        // for the length of this block the platform and the stack disagree.
        OGL::TempContext temp(-1);
        EXPECT_TRUE(temp.IsValid());
        EXPECT_NE(fake.current, a->platformContext.get());
    }
    EXPECT_EQ(fake.current, nullptr);
    EXPECT_EQ(OGL::CurrentContext(), a.get());
    // The stack still names `a` while the platform has nothing current. A push that skipped
    // activation because `a` is already on top would leave the platform without a context. This
    // push also raises the count to 2, so two releases follow.
    OGL::PushCurrent(a.get());
    EXPECT_EQ(fake.current, a->platformContext.get());
    OGL::DoneCurrent(a.get());
    OGL::DoneCurrent(a.get());
}

// A context destroyed below the top leaves the stack; the one above it stays.
TEST_F(GLLayer, DestroyedContextLeavesTheStack)
{
    auto a = made(), b = made();
    OGL::PushCurrent(a.get());
    // The second push is what keeps `a` on the stack: with a single one, pushing `b` would drop it
    // and the size below would be 1 instead of 2.
    OGL::PushCurrent(a.get());
    OGL::PushCurrent(b.get());
    ASSERT_EQ(OGL::ContextStack().size(), 2u);
    // Destroys the context while its entry still lies under `b`. If the entry stayed, releasing
    // `b` would make a dangling pointer the top of the stack.
    a.reset();
    ASSERT_EQ(OGL::ContextStack().size(), 1u);
    EXPECT_EQ(OGL::CurrentContext(), b.get());
    OGL::DoneCurrent(b.get());
    EXPECT_TRUE(OGL::ContextStack().empty());
}

TEST_F(GLLayer, AdjustBuffersTable)
{
    struct Case {
        int colour, depth, stencil;
        int wantDepth, wantStencil;
        const char* warning;
    };
    // A depth of -1 is filled in from the colour bits without a message, while a request that gets
    // lowered is logged. Colour 23 counts as 16 and is not rounded up, so depth 32 becomes 16
    // there, whereas colour 32 keeps it. A stencil request of 12 is cut to 8.
    const Case cases[] = {
        {24, -1, -1, 24, 0, nullptr},
        {16, -1, -1, 16, 0, nullptr},
        {16, 24, 0, 16, 0, "Change Z-Buffer from 24 to 16 depth"},
        {23, 32, 0, 16, 0, "Change Z-Buffer from 32 to 16 depth"},
        {32, 32, 0, 32, 0, nullptr},
        {24, 24, 12, 24, 8, "Change S-Buffer from 12 to 8 depth"},
        {24, 24, 8, 24, 8, nullptr},
    };
    for (const Case& c : cases) {
        LogCapture log;
        GPUFormat f;
        f.colorBits = c.colour, f.depthBits = c.depth, f.stencilBits = c.stencil;
        f.AdjustBuffers();
        SCOPED_TRACE(testing::Message() << c.colour << " " << c.depth << " " << c.stencil);
        EXPECT_EQ(f.depthBits, c.wantDepth);
        EXPECT_EQ(f.stencilBits, c.wantStencil);
        // A null warning demands an entirely empty log, so an unexpected message fails the row
        // too. The capture is created anew for each row, which keeps earlier messages out of this
        // check.
        if (c.warning)
            EXPECT_TRUE(log.contains(QString::fromLatin1(c.warning))) << log.all().toStdString();
        else
            EXPECT_TRUE(log.lines.isEmpty()) << log.all().toStdString();
    }
}

TEST_F(GLLayer, FromScreenTable)
{
    struct Case {
        int depth, r, g, b, a;
        bool logged;
    };
    // The depths go straight into SetChannelBits, since a real screen offers just one of them. 16
    // splits into 5 + 6 + 5, and only 32 leaves bits for alpha. 15 and 8 have no layout: all
    // channels end at 0 and the depth is logged.
    const Case cases[] = {{32, 8, 8, 8, 8, false},
                          {24, 8, 8, 8, 0, false},
                          {16, 5, 6, 5, 0, false},
                          {15, 0, 0, 0, 0, true},
                          {8, 0, 0, 0, 0, true}};
    for (const Case& c : cases) {
        LogCapture log;
        GPUFormat f;
        f.SetChannelBits(c.depth, 0);
        EXPECT_EQ(f.redBits, c.r);
        EXPECT_EQ(f.greenBits, c.g);
        EXPECT_EQ(f.blueBits, c.b);
        EXPECT_EQ(f.alphaBits, c.a);
        EXPECT_EQ(log.contains(QStringLiteral("Invalid ColorBpp:%1 for screenNum: 0").arg(c.depth)), c.logged);
    }

    QScreen* primary = QGuiApplication::primaryScreen();
    ASSERT_NE(primary, nullptr);
    const GPUFormat p = GPUFormat::FromScreen(-1);
    EXPECT_EQ(p.width, primary->geometry().width());
    EXPECT_EQ(p.height, primary->geometry().height());
    EXPECT_EQ(p.colorBits, primary->depth());
    LogCapture log;
    // Assumes that fewer than eight screens are attached, so that 7 is out of range. The fallback
    // is the primary screen, which is why the result must match `p`.
    const GPUFormat outside = GPUFormat::FromScreen(7);
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid screenNum: 7, switch to parimary screenNum")));
    EXPECT_EQ(outside.width, p.width);
    EXPECT_EQ(outside.colorBits, p.colorBits);
}

TEST_F(GLLayer, PixelFormatAndSwapInterval)
{
    struct Case {
        int colour, depth, stencil;
        bool follow, vsync, doubleBuffer;
        int wantColour, wantDepth, wantStencil, wantInterval;
    };
    // In the last row the colour is raised from 8 to 16 before the open depth is derived from it,
    // so the depth becomes 16 as well. The stencil request of 4 is within the limit and passes
    // unchanged.
    const Case cases[] = {
        {24, -1, -1, true, true, true, 24, 24, 0, 0},   // following the widget: interval 0 whatever vsync says
        {24, 24, 0, false, true, true, 24, 24, 0, 1},   // vsync
        {24, 24, 0, false, false, false, 24, 24, 0, 0}, // no vsync
        {8, -1, 4, false, true, true, 16, 16, 4, 1},    // colour raised to 16
    };
    for (const Case& c : cases) {
        GPUFormat f;
        f.colorBits = c.colour, f.depthBits = c.depth, f.stencilBits = c.stencil;
        f.followWidgetSize = c.follow, f.vsync = c.vsync, f.doubleBuffer = c.doubleBuffer;
        OGL::Context ctx(f, nullptr);
        // All rows share one fake, so older requests are cleared to make the single entry below
        // the one issued by this Create.
        fake.requests.clear();
        ASSERT_TRUE(OGL::Create(ctx));
        ASSERT_EQ(fake.requests.size(), 1u);
        const auto& r = fake.requests.front();
        EXPECT_EQ(r.colorBits, c.wantColour);
        EXPECT_EQ(r.depthBits, c.wantDepth);
        EXPECT_EQ(r.stencilBits, c.wantStencil); // 0: no stencil buffer asked for
        EXPECT_EQ(r.doubleBuffer, c.doubleBuffer);
        EXPECT_TRUE(r.keepBackBuffer);
        EXPECT_EQ(ctx.platformContext->swapInterval(), c.wantInterval);
    }
}

TEST_F(GLLayer, ObtainedValuesAreReadBack)
{
    // The obtained values differ from the requested 24 colour bits, so the checks can tell a
    // format that was read back from one that merely kept the request.
    fake.obtained = {32, 8, 16, 8, false};
    GPUFormat f;
    f.colorBits = 24;
    OGL::Context ctx(f, nullptr);
    ASSERT_TRUE(OGL::Create(ctx));
    EXPECT_EQ(ctx.format.colorBits, 32);
    EXPECT_EQ(ctx.format.alphaBits, 8);
    EXPECT_EQ(ctx.format.redBits, 8);
    EXPECT_EQ(ctx.format.blueBits, 8);
    EXPECT_EQ(ctx.format.depthBits, 16);
    EXPECT_EQ(ctx.format.stencilBits, 8);
    EXPECT_FALSE(ctx.format.doubleBuffer);
    EXPECT_EQ(ctx.state, 2); // not ready until the first paint resets the state
}

TEST_F(GLLayer, CreateFailuresAreReported)
{
    GPUFormat f;
    f.colorBits = 24;
    {
        fake.refuseFormat = true;
        LogCapture log;
        OGL::Context ctx(f, nullptr);
        EXPECT_FALSE(OGL::Create(ctx));
        EXPECT_FALSE(ctx.platformContext);
        EXPECT_TRUE(log.contains(QStringLiteral("ERROR: OGL::Create, Unsupported PixelFormat( [0] 24:24_0 )")))
            << log.all().toStdString();
        // The pixel format is chosen before the context is created. With this flag still set, the
        // next block would fail at the format step and never reach the context error it tests.
        fake.refuseFormat = false;
    }
    {
        fake.refuseContext = true;
        // The error value set on the fake has to appear in hexadecimal in the logged message.
        fake.error = 0x505;
        LogCapture log;
        OGL::Context ctx(f, nullptr);
        EXPECT_FALSE(OGL::Create(ctx));
        EXPECT_TRUE(log.contains(QStringLiteral("ERROR: Can't OGL::CreateContext->CreateContext[ 0x505 ]")))
            << log.all().toStdString();
    }
}

// ---- Capabilities from injected query results.

class CapsQuery : public GLLayer {
protected:
    void SetUp() override
    {
        // The base SetUp has to be called explicitly, because this override replaces it. The
        // answers filled in below describe a driver that passes the check, so each test changes
        // only what it wants to see fail.
        GLLayer::SetUp();
        fake.strings[GL_VERSION] = "2.1 Fake";
        fake.strings[GL_VENDOR] = "Tests";
        fake.strings[GL_RENDERER] = "Recorder";
        fake.strings[GL_EXTENSIONS] = all;
        fake.integers[GL_MAX_TEXTURE_SIZE] = 4096;
        fake.integers[GL_MAX_TEXTURE_UNITS_ARB] = 4;
    }
    // The space at the end of the first literal matters: adjacent literals are joined, and without
    // it two extension names would merge into one word and neither would be found.
    std::string all = "GL_NV_blend_square GL_ARB_multitexture GL_ARB_texture_border_clamp GL_SGIS_generate_mipmap "
                      "GL_ARB_texture_env_combine GL_EXT_texture_env_combine";
};

TEST_F(CapsQuery, FindExtensionTakesWholeWords)
{
    struct Case {
        const char* string;
        bool found;
    };
    // A match needs a word boundary on both sides. In the second row the search has to continue
    // past the longer word to reach the exact name after it.
    const Case cases[] = {
        {"GL_EXT_bgra_extended GL_ARB_x", false}, // only a longer word begins with the name
        {"GL_EXT_bgra_extended GL_EXT_bgra", true},
        {"GL_EXT_bgra", true},
        {" GL_EXT_bgra ", true},
        {"XGL_EXT_bgra", false},
        {"", false},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(GPUCaps::FindExtension("GL_EXT_bgra", c.string, false), c.found) << c.string;
        EXPECT_EQ(log.contains(QStringLiteral("OGL extention 'GL_EXT_bgra' not found")), !c.found);
    }
    LogCapture log;
    // A null extension string counts as not found. The last argument is true here and nothing is
    // logged, while the table passes false and expects a message for each miss.
    EXPECT_FALSE(GPUCaps::FindExtension("GL_EXT_bgra", nullptr, true));
    EXPECT_TRUE(log.lines.isEmpty());
}

TEST_F(CapsQuery, CompleteDriverPasses)
{
    GPUCaps caps(0);
    EXPECT_TRUE(CheckScreenCaps(caps));
    EXPECT_EQ(caps.status, 1);
    EXPECT_EQ(caps.Extensions(), GPUCaps::kViewportExtensions);
    EXPECT_EQ(caps.maxTextureSize, 4096);
    EXPECT_EQ(caps.maxTextureUnits, 4);
    EXPECT_EQ(caps.vendor, QStringLiteral("Tests"));
    // Code 6 is unavailable even with a complete driver; the other seven codes are expected to be
    // supported.
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(caps.textureFormats[code], code != 6) << code;
    EXPECT_TRUE(caps.Message().isEmpty());
    EXPECT_EQ(fake.current, nullptr); // the temporary context is gone
}

TEST_F(CapsQuery, GenericRendererLosesEightBitFormats)
{
    fake.strings[GL_RENDERER] = "GENERIC";
    GPUCaps caps(0);
    EXPECT_TRUE(CheckScreenCaps(caps));
    // Codes 0 to 2 are lost in addition to 6, which leaves 3, 4, 5 and 7. The check itself still
    // passes.
    for (int code = 0; code < 8; ++code)
        EXPECT_EQ(caps.textureFormats[code], code > 2 && code != 6) << code;
}

TEST_F(CapsQuery, SmallTexturesFailWithoutSendingTheLog)
{
    // Only the texture size falls short here. The request to send the log does not come with a
    // size failure alone; it appears in the tests where extensions are missing.
    fake.integers[GL_MAX_TEXTURE_SIZE] = 64;
    LogCapture log;
    GPUCaps caps(0);
    EXPECT_FALSE(CheckScreenCaps(caps));
    EXPECT_EQ(caps.status, -1);
    EXPECT_TRUE(
        caps.Message().startsWith(QStringLiteral("Videocard < Tests ( Recorder : 2.1 Fake ) > not supported")))
        << caps.Message().toStdString();
    EXPECT_TRUE(caps.Message().contains(QStringLiteral(" Too small texture size: 64x64\n")));
    EXPECT_FALSE(caps.Message().contains(QStringLiteral("VELTRIN.log")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Too small texture size: 64x64")));
}

TEST_F(CapsQuery, OnlyTheARBCombinePasses)
{
    // One of the two combine extensions is enough. The lookup of the EXT name still logs its own
    // miss, but the joint XXX line is reserved for the case where both are absent.
    fake.strings[GL_EXTENSIONS] =
        "GL_NV_blend_square GL_ARB_multitexture GL_ARB_texture_border_clamp GL_SGIS_generate_mipmap "
        "GL_ARB_texture_env_combine";
    LogCapture log;
    GPUCaps caps(0);
    EXPECT_TRUE(CheckScreenCaps(caps));
    EXPECT_TRUE(log.contains(QStringLiteral("OGL extention 'GL_EXT_texture_env_combine' not found")));
    EXPECT_FALSE(log.contains(QStringLiteral("XXX_texture_env_combine")));
}

TEST_F(CapsQuery, NeitherCombineFails)
{
    fake.strings[GL_EXTENSIONS] = "GL_NV_blend_square GL_ARB_multitexture GL_ARB_texture_border_clamp";
    LogCapture log;
    GPUCaps caps(0);
    EXPECT_FALSE(CheckScreenCaps(caps));
    EXPECT_TRUE(log.contains(QStringLiteral("OGL extention 'GL_EXT_texture_env_combine' not found")));
    EXPECT_TRUE(log.contains(QStringLiteral("OGL extention 'GL_ARB_texture_env_combine' not found")));
    EXPECT_TRUE(log.contains(QStringLiteral("OGL extention XXX_texture_env_combine not found")));
    EXPECT_TRUE(caps.Message().contains(QStringLiteral(" XXX_texture_env_combine\n")));
    EXPECT_FALSE(caps.Message().contains(QStringLiteral(" ARB_multitexture\n")));
    EXPECT_TRUE(caps.Message().contains(QStringLiteral("\nPlease send us the log file \"VELTRIN.log\" to ")));

    // A failed screen is final: no second query.
    const int made = fake.contextsCreated;
    // The status is already -1, so the call returns false from the stored result, and the
    // unchanged number of created contexts proves that the platform was not asked again.
    EXPECT_FALSE(CheckScreenCaps(caps));
    EXPECT_EQ(fake.contextsCreated, made);
}

TEST_F(CapsQuery, MissingEntryPointCountsAsMissingQuietly)
{
    // The extension string still lists GL_ARB_multitexture, so the name lookup succeeds and logs
    // no miss. The unresolved function alone clears the capability bit and drops the units from
    // the offered 4 to 1, which puts two lines in the report.
    fake.missingEntryPoints = {"glMultiTexCoord1fARB"};
    LogCapture log;
    GPUCaps caps(0);
    EXPECT_FALSE(CheckScreenCaps(caps));
    EXPECT_EQ(caps.maxTextureUnits, 1);
    EXPECT_FALSE(caps.Extensions() & GPUCaps::kMultitexture);
    EXPECT_FALSE(log.contains(QStringLiteral("'GL_ARB_multitexture' not found")));
    EXPECT_TRUE(caps.Message().contains(QStringLiteral(" ARB_multitexture\n")));
    EXPECT_TRUE(caps.Message().contains(QStringLiteral(" Not enough blend stages: 1\n")));
}

TEST_F(CapsQuery, NoContextOrNoExtensionStringMeansNoAccelerator)
{
    {
        fake.strings.erase(GL_EXTENSIONS);
        LogCapture log;
        GPUCaps caps(0);
        EXPECT_FALSE(CheckScreenCaps(caps));
        EXPECT_TRUE(log.contains(QStringLiteral("Problems getting GL extension string using glGetString")));
        EXPECT_TRUE(caps.Message().startsWith(QStringLiteral("No graphic 3d accelerator has been found.\n")));
        EXPECT_TRUE(caps.Message().contains(QStringLiteral("VELTRIN.log")));
    }
    {
        fake.refuseFormat = true;
        LogCapture log;
        // A new object is needed because a failed one keeps its result. The extension string is
        // still erased, but the refused format stops the query earlier, as the TempContext message
        // shows.
        GPUCaps caps(0);
        EXPECT_FALSE(CheckScreenCaps(caps));
        EXPECT_TRUE(log.contains(QStringLiteral("ERROR: Can't OGL::TempContext->aglChoosePixelFormat\n")));
        EXPECT_TRUE(caps.Message().startsWith(QStringLiteral("No graphic 3d accelerator has been found.\n")));
    }
}

// The user reads the report in the interface language; the log keeps English.
TEST_F(CapsQuery, ReportIsTranslated)
{
    Veltrin::registerLibraryResources();
    QTranslator german;
    ASSERT_TRUE(german.load(QStringLiteral(":/translate/Translations/veltrinlib_de.qm")));
    QCoreApplication::installTranslator(&german);
    // Two failures are combined on purpose: the small size yields the translated size line, and
    // the missing extensions bring in the sentence about the log file.
    fake.integers[GL_MAX_TEXTURE_SIZE] = 64;
    fake.strings[GL_EXTENSIONS] = "GL_ARB_multitexture GL_ARB_texture_env_combine";
    LogCapture log;
    GPUCaps caps(0);
    EXPECT_FALSE(CheckScreenCaps(caps));
    // The translator is installed for the whole application, so it is removed before the checks to
    // keep later tests in English. The message is still German afterwards, which shows that it was
    // translated while the check ran and not when it is read.
    QCoreApplication::removeTranslator(&german);
    EXPECT_TRUE(caps.Message().contains(QStringLiteral(" Zu kleine Texturgröße: 64x64\n")))
        << caps.Message().toStdString();
    EXPECT_TRUE(
        caps.Message().contains(QStringLiteral("Bitte senden Sie uns die Protokolldatei \"VELTRIN.log\" an ")));
    EXPECT_TRUE(log.contains(QStringLiteral(" Too small texture size: 64x64")));
    EXPECT_FALSE(log.contains(QStringLiteral("Texturgröße")));
}

TEST_F(CapsQuery, ScreenNumbers)
{
    // ForScreen returns pointers, so these comparisons require the very same object and not just
    // equal contents.
    EXPECT_EQ(GPUCaps::ForScreen(-1), GPUCaps::ForScreen(0));
    LogCapture log;
    // The number of screens is one past the last valid index, so it falls back to the primary
    // screen just like -5 does.
    EXPECT_EQ(GPUCaps::ForScreen(QGuiApplication::screens().size()), GPUCaps::ForScreen(-1));
    EXPECT_EQ(GPUCaps::ForScreen(-5), GPUCaps::ForScreen(-1));
    EXPECT_TRUE(log.contains(QStringLiteral("Invalid screenNum: -5, switch to parimary screenNum")));
    EXPECT_EQ(GPUCaps::ForScreen(0)->screen, 0);
}

TEST_F(CapsQuery, ReportErrorForms)
{
    GPUCaps caps(0);
    // The status is set by hand to select the form of the report. At -1 the error goes to the log
    // with its code and the existing message is left alone.
    caps.status = -1; // while querying
    caps.message = QStringLiteral("kept");
    fake.error = 0x502;
    {
        LogCapture log;
        caps.ReportError(QStringLiteral("what"), false);
        EXPECT_TRUE(log.contains(QStringLiteral("ERROR: what[ 0x502 ]\n")));
        EXPECT_EQ(caps.Message(), QStringLiteral("kept"));
    }
    caps.status = 1;
    caps.vendor = QStringLiteral("V"), caps.renderer = QStringLiteral("R"), caps.version = QStringLiteral("1.0");
    // With status 1 the message is replaced by the error text and a line describing the card,
    // without the error code. Reporting does not turn the status into a failure.
    caps.ReportError(QStringLiteral("what"), true);
    EXPECT_EQ(caps.Message(), QStringLiteral("ERROR: what\nVideocard: V ( R : 1.0 )\n"));
    EXPECT_EQ(caps.status, 1);
}

} // namespace
