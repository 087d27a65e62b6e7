// The fixed-function primitives, read back with glReadPixels.
#include "GLFixture.h"
#include "gpu/GPUCaps.h"
#include "gpu/Texture.h"

#include <cmath>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// Draws the widget's primitives inside Frame callbacks and compares the pixels read back with
// values worked out by hand. Many tests also read the GL state after a draw and compare it with
// the defaults or with a snapshot taken before. That state belongs to the context and outlives a
// single call, so a test that changes it by hand puts it back before the frame ends. Pixel
// positions are sampled away from slanted edges, and blended channels are allowed one level of
// rounding.
class Primitives : public GLFixture {
protected:
    // The state a primitive must leave as it found it.
    struct BlendState {
        GLboolean blend, alphaTest, stipple;
        GLint src, dst;
        GLfloat lineWidth;
        bool operator==(const BlendState& o) const
        {
            // The exact float comparison of lineWidth holds because the value is only set and read
            // back, with no arithmetic in between.
            return blend == o.blend && alphaTest == o.alphaTest && stipple == o.stipple && src == o.src &&
                   dst == o.dst && lineWidth == o.lineWidth;
        }
    };
    // Queries the current GL context, so it has to be called from inside a Frame callback.
    static BlendState State()
    {
        BlendState s{};
        s.blend = glIsEnabled(GL_BLEND);
        s.alphaTest = glIsEnabled(GL_ALPHA_TEST);
        s.stipple = glIsEnabled(GL_LINE_STIPPLE);
        glGetIntegerv(GL_BLEND_SRC, &s.src);
        glGetIntegerv(GL_BLEND_DST, &s.dst);
        glGetFloatv(GL_LINE_WIDTH, &s.lineWidth);
        return s;
    }
    // Blending off with ONE, ZERO and a width of 1 are also GL's own initial values. The checks
    // are EXPECTs, so one wrong value does not hide the others.
    static void ExpectDefaultState()
    {
        const BlendState s = State();
        EXPECT_FALSE(s.blend);
        EXPECT_FALSE(s.alphaTest);
        EXPECT_FALSE(s.stipple);
        EXPECT_EQ(s.src, GL_ONE);
        EXPECT_EQ(s.dst, GL_ZERO);
        EXPECT_EQ(s.lineWidth, 1.0f);
    }
    // Pixels of row y from x0 to x1 (exclusive) that are not the background.
    static std::string RowPattern(const QImage& img, int y, int x0, int x1, QRgb background)
    {
        std::string s;
        for (int x = x0; x < x1; ++x)
            s += img.pixel(x, y) == background ? '.' : '#';
        return s;
    }
};

TEST_F(Primitives, NearlyTransparentColoursDrawNothingAndKeepTheState)
{
    const FPoint line[2] = {{10, 10}, {100, 10}};
    const FPoint quad[4] = {{10, 20}, {60, 20}, {60, 60}, {10, 60}};
    const FPoint rim[3] = {{120, 20}, {160, 40}, {120, 60}};
    const QColor faint(255, 0, 0, 0);
    ASSERT_TRUE(Frame([&] {
        // Whatever state the caller has set stays.
        glEnable(GL_BLEND);
        // ONE, ONE differs from the default ONE, ZERO. A primitive that reset the blending to the
        // defaults, instead of leaving it alone, would fail the comparison with the snapshot.
        glBlendFunc(GL_ONE, GL_ONE);
        const BlendState before = State();
        Clear(Qt::white);
        widget->DrawLines(line, 2, false, faint, kStippleSolid, 1.0f);
        widget->DrawPoints(line, 2, faint);
        widget->FillQuad(quad, faint);
        widget->FillFan({100, 40}, rim, 3, faint);
        EXPECT_GL_OK();
        EXPECT_TRUE(State() == before);
        // Undone by hand, since ExpectDefaultState elsewhere counts on blending being off with
        // ONE, ZERO.
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        const QImage img = ReadBack();
        // The ASSERT leaves the lambda at the first wrong pixel, so a failure gives one message
        // and not one for every sampled pixel.
        for (int y = 0; y < kHeight; y += 3)
            for (int x = 0; x < kWidth; x += 3)
                ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    }));
}

TEST_F(Primitives, OpaqueAndTranslucentColours)
{
    const FPoint opaque[4] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
    const FPoint half[4] = {{50, 10}, {80, 10}, {80, 40}, {50, 40}};
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::white);
        widget->FillQuad(opaque, QColor(10, 120, 250));
        ExpectDefaultState();
        // A translucent fill needs blending, so the state check after it shows that the blending
        // was switched off again.
        widget->FillQuad(half, QColor(255, 0, 0, 128));
        ExpectDefaultState();
        EXPECT_EQ(PixelAt(20, 20), qRgba(10, 120, 250, 255));
        // Red at 128/255 over white.
        const QRgb p = PixelAt(60, 20);
        // Red stays full because source and background both have 255. Green and blue come from the
        // white alone: 255 * (1 - 128/255) = 127.
        EXPECT_EQ(qRed(p), 255);
        EXPECT_NEAR(qGreen(p), 127, 1);
        EXPECT_NEAR(qBlue(p), 127, 1);
    }));
}

TEST_F(Primitives, StippleWords)
{
    struct Case {
        // The low 16 bits are the pattern, the bits above them the repeat factor. GL uses the
        // pattern from its lowest bit up, so 0x20F0F starts with four set bits, each repeated
        // twice: 8 pixels on, then 8 off. In 0x300FF the 8 set bits give 24 pixels on, and the
        // line ends 8 pixels into the gap.
        int word;
        const char* pattern; // 32 pixels from the line's start
    };
    const Case cases[] = {
        {0x1FFFF, "################################"}, // solid, no stipple
        {0x10F0F, "####....####....####....####...."}, // factor 1
        {0x00F0F, "####....####....####....####...."}, // factor 0 counts as 1
        {0x20F0F, "########........########........"}, // factor 2
        {0x300FF, "########################........"}, // factor 3 of 8 on, 8 off
        {0x10000, "................................"}, // pattern 0: nothing
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Frame([&] {
            Clear(Qt::black);
            // From 20 to 52 is 32 pixels, as GL leaves out a line's end pixel. The pattern starts
            // afresh with the line, so pixel 20 shows bit 0.
            const FPoint line[2] = {{20, 30}, {52, 30}};
            widget->DrawLines(line, 2, false, QColor(Qt::white), c.word, 1.0f);
            EXPECT_GL_OK();
            ExpectDefaultState();
            EXPECT_EQ(RowPattern(ReadBack(), 30, 20, 52, qRgb(0, 0, 0)), c.pattern) << std::hex << c.word;
        }));
    }
}

TEST_F(Primitives, LineWidthStripAndPoints)
{
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::black);
        const FPoint strip[3] = {{10, 100}, {50, 100}, {50, 140}};
        widget->DrawLines(strip, 3, true, QColor(Qt::green), kStippleSolid, 3.0f);
        ExpectDefaultState();
        const FPoint dots[2] = {{80, 100}, {90, 110}};
        widget->DrawPoints(dots, 2, QColor(Qt::red));
        const QImage img = ReadBack();
        SaveScreenshot(img, "lines_and_points");
        // Three rows thick, and the strip turns the corner.
        EXPECT_EQ(RowPattern(img, 30, 0, 1, qRgb(0, 0, 0)), ".");
        // Counts the green rows around y = 100 in one column. Only the thickness is checked, not
        // which three rows the rasteriser picks.
        int rows = 0;
        for (int y = 95; y < 106; ++y)
            rows += img.pixel(30, y) == qRgb(0, 255, 0);
        EXPECT_EQ(rows, 3);
        EXPECT_EQ(img.pixel(50, 120), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(80, 100), qRgb(255, 0, 0));
        EXPECT_EQ(img.pixel(90, 110), qRgb(255, 0, 0));
        // Halfway between the two dots: it would be red if they were joined by a line.
        EXPECT_EQ(img.pixel(85, 105), qRgb(0, 0, 0));
    }));
}

// Inverted lines: black over light and white over dark with GL_NV_blend_square,
// the plain inverse in one pass without it.
TEST_F(Primitives, InvertedLinesAndPoints)
{
    // The halves meet at x = 128, so one line from 20 to 230 crosses both. The quads also serve as
    // the clear, so both must be drawn before the lines.
    const auto background = [] {
        const FPoint light[4] = {{0, 0}, {128, 0}, {128, 192}, {0, 192}};
        const FPoint dark[4] = {{128, 0}, {256, 0}, {256, 192}, {128, 192}};
        widget->FillQuad(light, QColor(200, 190, 180));
        widget->FillQuad(dark, QColor(50, 60, 70));
    };
    const FPoint line[2] = {{20, 50}, {230, 50}};
    const FPoint dots[2] = {{40, 80}, {200, 80}};
    GPUCaps* caps = widget->Caps();
    // The first frame checks the extension's result, so the context has to report it.
    ASSERT_TRUE(caps->Extensions() & GPUCaps::kNVBlendSquare);
    ASSERT_TRUE(Frame([&] {
        background();
        widget->DrawLinesInverted(line, 2, false, kStippleSolid, 1.0f);
        widget->DrawPointsInverted(dots, 2);
        ExpectDefaultState();
        SaveScreenshot(ReadBack(), "inverted_lines");
        EXPECT_EQ(PixelAt(60, 50), qRgba(0, 0, 0, 255));
        EXPECT_EQ(PixelAt(200, 50), qRgba(255, 255, 255, 255));
        EXPECT_EQ(PixelAt(40, 80), qRgba(0, 0, 0, 255));
        EXPECT_EQ(PixelAt(200, 80), qRgba(255, 255, 255, 255));
        EXPECT_EQ(PixelAt(60, 60), qRgba(200, 190, 180, 255));
    }));
    const quint64 saved = caps->extensions;
    // Clearing the bit in the widget's own caps sends the same calls down the path without the
    // extension. The full set is kept in saved to be put back.
    caps->extensions &= ~quint64(GPUCaps::kNVBlendSquare);
    ASSERT_TRUE(Frame([&] {
        background();
        widget->DrawLinesInverted(line, 2, false, kStippleSolid, 1.0f);
        widget->DrawPointsInverted(dots, 2);
        // The plain inverse is 255 minus each channel: 200, 190, 180 becomes 55, 65, 75, and 50,
        // 60, 70 becomes 205, 195, 185.
        EXPECT_EQ(PixelAt(60, 50), qRgba(55, 65, 75, 255));
        EXPECT_EQ(PixelAt(200, 50), qRgba(205, 195, 185, 255));
        EXPECT_EQ(PixelAt(40, 80), qRgba(55, 65, 75, 255));
    }));
    caps->extensions = saved;
    // A zero pattern draws nothing.
    ASSERT_TRUE(Frame([&] {
        background();
        widget->DrawLinesInverted(line, 2, false, 0x10000, 1.0f);
        EXPECT_EQ(PixelAt(60, 50), qRgba(200, 190, 180, 255));
        ExpectDefaultState();
    }));
}

// FillQuad takes the corners as 0, 1, 3, 2: both windings fill the quad.
TEST_F(Primitives, FillQuadBothWindings)
{
    const FPoint clockwise[4] = {{20, 20}, {80, 30}, {70, 90}, {10, 80}};
    // The first quad moved right by 100 and walked the other way round, which is why one loop can
    // sample both with x + 100.
    const FPoint counter[4] = {{120, 20}, {110, 80}, {170, 90}, {180, 30}};
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::black);
        widget->FillQuad(clockwise, QColor(Qt::yellow));
        widget->FillQuad(counter, QColor(Qt::cyan));
        const QImage img = ReadBack();
        SaveScreenshot(img, "fill_quads");
        // The samples spread over the whole inside of the slanted quad, so a corner order that
        // folded it into a bow tie would leave black ones.
        for (int y = 35; y <= 75; y += 5)
            for (int x = 25; x <= 65; x += 5) {
                EXPECT_EQ(img.pixel(x, y), qRgb(255, 255, 0)) << x << "," << y;
                EXPECT_EQ(img.pixel(x + 100, y), qRgb(0, 255, 255)) << x + 100 << "," << y;
            }
        EXPECT_EQ(img.pixel(90, 50), qRgb(0, 0, 0));
    }));
}

TEST_F(Primitives, FillFanIsBlended)
{
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::white);
        std::vector<FPoint> rim;
        // 33 points for 32 segments: the last repeats the first angle, because a fan does not
        // close itself.
        for (int i = 0; i <= 32; ++i) {
            const double a = i * 2 * M_PI / 32;
            rim.push_back({float(100 + 40 * std::cos(a)), float(100 + 40 * std::sin(a))});
        }
        widget->FillFan({100, 100}, rim.data(), rim.size(), QColor(0, 0, 255, 128));
        ExpectDefaultState();
        // The centre is shared by all the triangles and must still be blended once. One pass
        // leaves red at 127, a second would bring it down to about 63.
        const QRgb p = PixelAt(100, 100);
        EXPECT_NEAR(qRed(p), 127, 1);
        EXPECT_EQ(qBlue(p), 255);
        EXPECT_EQ(PixelAt(100, 150), qRgba(255, 255, 255, 255));
    }));
}

// The depth mask limits a later fill to its rectangles.
TEST_F(Primitives, DepthMaskLimitsLaterFills)
{
    ASSERT_TRUE(Frame([&] {
        Clear(Qt::black);
        widget->BeginDepthMask(true, 1.0f);
        EXPECT_EQ(widget->DepthZ(), 0.0f);
        widget->FillMaskRects({QRect(20, 20, 40, 30), QRect(100, 60, 20, 20)});
        widget->EndDepthMask();
        const FPoint all[4] = {{0, 0}, {256, 0}, {256, 192}, {0, 192}};
        // Drawn after the mask is finished but before it is disabled; once disabled, the mask
        // would no longer hold back this full-size quad.
        widget->FillQuad(all, QColor(Qt::green));
        widget->DisableDepthMask();
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLboolean writes = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &writes);
        EXPECT_FALSE(writes);
        const QImage img = ReadBack();
        SaveScreenshot(img, "depth_mask");
        EXPECT_EQ(img.pixel(30, 30), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(110, 70), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(10, 10), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(80, 30), qRgb(0, 0, 0));
        EXPECT_EQ(img.pixel(110, 100), qRgb(0, 0, 0));
        // The rectangle's own right and bottom edges bound the strip.
        EXPECT_EQ(img.pixel(58, 48), qRgb(0, 255, 0));
        // QRect(20, 20, 40, 30) has right() 59 and bottom() 49. Taken as edge coordinates, they
        // make 58, 48 the last filled pixel.
        EXPECT_EQ(img.pixel(59, 30), qRgb(0, 0, 0));

        widget->BeginDepthMask(true, 0.0f);
        // DepthZ follows the depth given while the mask is being built: 1 gave 0 above, 0 gives
        // -1. Ending the mask brings it back to 0.
        EXPECT_EQ(widget->DepthZ(), -1.0f);
        widget->EndDepthMask();
        EXPECT_EQ(widget->DepthZ(), 0.0f);
        widget->DisableDepthMask();
    }));
}

// Patterned lines: the texture moves by animation time / 10000 of its width.
TEST_F(Primitives, PatternedLinesMoveWithTime)
{
    cTexture pattern;
    QImage frame;
    ASSERT_TRUE(Frame([&] {
        // Red = texel column, green = texel row.
        pattern.Setup(256, 256, TF_ARGB8888, 0, false, TFK_Nearest, TFK_Nearest);
        sTextureLock lock;
        ASSERT_TRUE(pattern.Lock(&lock, MonotoneNone));
        // The pitch is in bytes, so the row offset is added before the cast to 32-bit texels. With
        // 256 columns and rows, each index fits one colour channel, and a pixel read back tells
        // which texel it came from.
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                reinterpret_cast<uint32_t*>(lock.data + y * lock.pitch)[x] = qRgba(x, y, 77, 255);
        pattern.Unlock(&lock);
        Clear(Qt::white);
        const FPoint line[2] = {{0, 40}, {256, 40}};
        // 12345 / 10000 is 1.2345 widths; the whole turn drops out because the texture repeats.
        widget->SetAnimationTime(12345); // translation -0.2345 of the width
        // Black leaves the pattern's own colours as they are, whereas the red below multiplies
        // them and so wipes out green and blue.
        widget->DrawLinesPatterned(line, 2, false, &pattern, QColor(Qt::black));
        const FPoint red[2] = {{0, 60}, {256, 60}};
        widget->DrawLinesPatterned(red, 2, false, &pattern, QColor(255, 0, 0));
        widget->SetAnimationTime(0);
        EXPECT_GL_OK();
        // Everything back: no texture, texture matrix identity.
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
        // Starts at values the checks would reject, so a query that wrote nothing could not pass.
        GLint bound = -1, mode = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(bound, 0);
        EXPECT_EQ(mode, GL_MODELVIEW);
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        // Element 12 is the x translation in GL's column-major order, the one the animation moves.
        EXPECT_EQ(m[12], 0.0f);
        frame = ReadBack();
        // Released inside the callback, while the context is current.
        pattern.ReleaseGL();
    }));
    SaveScreenshot(frame, "patterned_lines");
    for (int x : {10, 100, 200}) {
        // Adding 256 keeps the remainder from going negative: x = 10 gives 206, x = 100 gives 40.
        const int texel = (x - 60 + 256) % 256; // 0.2345 * 256 = 60.03 texels
        const QRgb p = frame.pixel(x, 40);
        EXPECT_NEAR(qRed(p), texel, 1) << x;
        EXPECT_EQ(qGreen(p), 40);
        EXPECT_EQ(qBlue(p), 77);
        const QRgb q = frame.pixel(x, 60); // modulated by red
        EXPECT_NEAR(qRed(q), texel, 1) << x;
        EXPECT_EQ(qGreen(q), 0);
        EXPECT_EQ(qBlue(q), 0);
    }
}

TEST_F(Primitives, ResetGLStateGivesTheDefaults)
{
    ASSERT_TRUE(Frame([&] {
        // Set to something other than what is expected below, so the checks cannot pass without
        // the reset.
        glEnable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_ALWAYS);
        glAlphaFunc(GL_LESS, 0.5f);
        glShadeModel(GL_SMOOTH);
        widget->ResetGLState();
        ExpectDefaultState();
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        GLint v = 0;
        glGetIntegerv(GL_DEPTH_FUNC, &v);
        // The widget's defaults are not GL's initial ones, which are LESS for depth, ALWAYS for
        // alpha and SMOOTH for shading.
        EXPECT_EQ(v, GL_LEQUAL);
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &v);
        EXPECT_EQ(v, GL_GREATER);
        glGetIntegerv(GL_SHADE_MODEL, &v);
        EXPECT_EQ(v, GL_FLAT);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &v);
        EXPECT_EQ(v, GL_TEXTURE0);
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        // Opaque white: four components of 1.
        EXPECT_EQ(c[0] + c[1] + c[2] + c[3], 4.0f);
        Projection(widget->width(), widget->height());
    }));
}

} // namespace
