// The image draw schemes: every draw kind draws known texels over a known
// framebuffer, compared with the combiner and blend formulas evaluated here.
#include "GLFixture.h"
#include "gpu/GPUCaps.h"
#include "gpu/Texture.h"

#include <QOpenGLFramebufferObject>

#include <algorithm>
#include <cmath>
#include <set>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// Channels stay unrounded until the comparison, which reads only r, g and b; the 0 that the
// formulas put in a is a filler.
struct RGBA {
    double r, g, b, a; // 0..255
};

RGBA fromRgb(QRgb p) { return {double(qRed(p)), double(qGreen(p)), double(qBlue(p)), double(qAlpha(p))}; }
// Rounds to what one 8-bit channel can hold, so a doubled 200 becomes 255 and not 400.
double q255(double v) { return std::round(std::clamp(v, 0.0, 255.0)); }
// Opacity reaches the pipeline as a whole number of 255ths: 0.5 gives 127.5, rounded up to 128, so
// the factor is 128/255 = 0.50196 and not 0.5.
double quantised(float opacity) { return std::lround(opacity * 255.0f) / 255.0; }

// src over fb by the source alpha (0..1); alpha 0 fails the alpha test.
RGBA blendOver(RGBA src, double a, RGBA fb)
{
    if (a <= 0.0)
        return fb;
    return {src.r * a + fb.r * (1 - a), src.g * a + fb.g * (1 - a), src.b * a + fb.b * (1 - a), 0};
}

// The effects in the table carry a null pattern; the test loop fills it in once the checker
// exists. The name only labels failures.
struct Scheme {
    const char* name;
    ImageEffect effect;
};

// What the fixed-function pipeline makes of one texel over one framebuffer pixel.
RGBA expected(const ImageEffect& e, RGBA fb, RGBA cell, RGBA pattern, bool blendSquare)
{
    const double ca = cell.a / 255.0;
    switch (e.kind) {
    case 0:
        // The framebuffer plays no part: the result replaces it. With alpha 128, a cell value of 5
        // over a pattern value of 250 gives 2.51 + 124.51, about 127.
        return {cell.r * ca + pattern.r * (1 - ca), cell.g * ca + pattern.g * (1 - ca),
                cell.b * ca + pattern.b * (1 - ca), 0};
    case 1: {
        // Only an opacity of exactly 1 leaves the cell's alpha alone. At 0.6 the factor is
        // 153/255, so alpha 128 blends the pattern in at about 0.301.
        const double a = e.opacity == 1.0f ? ca : ca * quantised(e.opacity);
        return blendOver(pattern, a, fb);
    }
    case 2:
    case 7: {
        double a = ca;
        // Up to the threshold, a format with alpha multiplies its alpha by the opacity, while one
        // without uses the opacity alone, so even a texel whose stored alpha is 0 is drawn. Above
        // it the cell's alpha is used as it stands.
        if (e.opacity <= 0.99999f)
            a = TextureHasAlpha(e.textureFormat) ? ca * quantised(e.opacity) : quantised(e.opacity);
        return blendOver(cell, a, fb);
    }
    case 3: return {cell.a, cell.a, cell.a, 0};
    case 4: {
        // Texel() yields the alphas 0, 128 and 255, so each of the three levels is met.
        const double v = cell.a == 0 ? 0 : cell.a == 255 ? 255 : 128;
        return {v, v, v, 0};
    }
    case 5:
    case 6:
    case 8: {
        const bool useAlpha = e.kind != 5;
        // Kind 5 paints where the cell is transparent, kinds 6 and 8 where it is covered.
        const double through = useAlpha ? ca : 1 - ca;
        QColor c = e.colour;
        // Kinds 6 and 8 never paint fainter than 128: a colour alpha of 40 blends at 128/255 over
        // an opaque texel. It also means that only kind 5 can reach the pattern branch below, with
        // a colour of alpha 0.
        if (useAlpha && c.alpha() < 128)
            c.setAlpha(128);
        if (c.alpha() > 0)
            return blendOver(fromRgb(c.rgba()), through * c.alpha() / 255.0, fb);
        return blendOver(pattern, through, fb);
    }
    case 9: {
        // Without this a texel of alpha 0 would come out black, since the result below is scaled
        // by the cell's alpha.
        if (cell.a == 0)
            return fb;
        const auto channel = [&](double d) {
            // Squaring over and over turns the background into a near black-or-white mask before
            // it is inverted. For an opaque texel, 100 doubles to 200 and falls through 157, 97,
            // 37 and 5 to 0, giving 255; 128 doubles to 256, is clamped to 255 and stays there,
            // giving 0.
            if (blendSquare) {
                d = q255(d + d * ca);
                // Rounding after each squaring matters, because the error of one step feeds the
                // next; one power taken at the end would give other values.
                for (int i = 0; i < 8; ++i)
                    d = q255(d * d / 255.0);
            }
            // Inverts the background and scales it by the cell's alpha: opaque over black gives
            // 255, opaque over white gives 0.
            return cell.a * (1 - d / 255.0);
        };
        return {channel(fb.r), channel(fb.g), channel(fb.b), 0};
    }
    }
    return fb;
}

// The textures are static and so outlive a single test. Each test makes the ones it needs inside
// its Frame callback and releases their GL objects there before the callback ends.
class Schemes : public GLFixture {
protected:
    // The cell covers columns 40 to 55 and the placeholder 80 to 95, so neither draw can touch the
    // pixels checked for the other.
    static constexpr int kCellX = 40, kCellY = 30, kSide = 16;
    static constexpr int kHoleX = 80; // where the placeholder cell goes
    // Kept off the cell's corner on purpose for the checks: the cell's first pixel lies at (3, 1)
    // in the pattern, so a pattern anchored to the quad instead of the origin shows up as wrong
    // colours.
    static constexpr FPoint kOrigin{37, 29};

    // Red and blue change with the column and green with the row, so a shifted, mirrored or turned
    // cell cannot match. All values stay within 0 to 255. Alpha steps along the diagonals: texels
    // 0, 1 and 2 of the first row have 0, 128 and 255.
    static RGBA Texel(int x, int y)
    {
        static const int alphas[3] = {0, 128, 255};
        return {double(15 * x + 5), double(15 * y + 10), double(200 - 10 * x), double(alphas[(x + y) % 3])};
    }
    static void Background()
    {
        static const QColor bands[] = {QColor(0, 0, 0),      QColor(255, 255, 255), QColor(128, 128, 128),
                                       QColor(200, 50, 100), QColor(30, 160, 90),   QColor(64, 64, 64)};
        // Six bands of three rows repeat every 18 rows. The cell's rows 30 to 45 cross bands 10 to
        // 15, and so meet all six colours.
        for (int y = 0, i = 0; y < kHeight; y += 3, ++i) {
            const FPoint band[4] = {
                {0, float(y)}, {float(kWidth), float(y)}, {float(kWidth), float(y + 3)}, {0, float(y + 3)}};
            widget->FillQuad(band, bands[i % 6]);
        }
    }
    // Corners run from the top left to the top right, bottom right and bottom left. The far edges
    // are exclusive: x 40 with width 16 ends at 56, and the last pixel is 55.
    static void Quad(int x, int y, int w, int h, FPoint out[4])
    {
        out[0] = {float(x), float(y)};
        out[1] = {float(x + w), float(y)};
        out[2] = {float(x + w), float(y + h)};
        out[3] = {float(x), float(y + h)};
    }
    static RGBA PatternAt(int x, int y, const FPoint origin)
    {
        // The checker of cell size 4: second colour where ((tx ^ ty) & 4) == 0.
        const int tx = ((x - int(origin.x)) % 256 + 256) % 256, ty = ((y - int(origin.y)) % 256 + 256) % 256;
        return ((tx ^ ty) & 4) == 0 ? fromRgb(qRgba(30, 40, 220, 255)) : fromRgb(qRgba(250, 240, 20, 255));
    }
    static void MakeTextures()
    {
        cell.Setup(kSide, kSide, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        sTextureLock lock;
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(cell.Lock(&lock, MonotoneNone));
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const RGBA t = Texel(x, y);
                // Rows are stepped by the pitch in bytes, which need not equal the width times
                // four, so the cast to 32-bit texels comes after the row offset.
                reinterpret_cast<uint32_t*>(lock.data + y * lock.pitch)[x] =
                    qRgba(int(t.r), int(t.g), int(t.b), int(t.a));
            }
        cell.Unlock(&lock);
        hole.Setup(kSide, kSide, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        // No texel is written: the lock mode alone is what has to give the texture its placeholder
        // state.
        ASSERT_TRUE(hole.Lock(&lock, MonotonePlaceholder));
        hole.Unlock(&lock);
        ASSERT_EQ(hole.State(), TextureStatePlaceholder);
        MakeCheckerTexture(&checker, 4, QColor(250, 240, 20), QColor(30, 40, 220));
    }
    static void ReleaseTextures()
    {
        cell.ReleaseGL();
        hole.ReleaseGL();
        checker.ReleaseGL();
        widget->ReleaseGPU(false);
    }
    // Every unit back to its default.
    static void ExpectRestored()
    {
        EXPECT_FALSE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        GLint v = 0;
        glGetIntegerv(GL_BLEND_SRC, &v);
        EXPECT_EQ(v, GL_ONE);
        // GL itself starts with GL_ALWAYS; GL_GREATER is the resting value the drawing code keeps,
        // and the one expected after each scheme.
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &v);
        EXPECT_EQ(v, GL_GREATER);
        // Enables and bindings are read from the active unit, so each unit is selected first.
        // Going from 1 to 0 leaves unit 0 active for whatever draws next.
        for (int unit : {1, 0}) {
            GLExt::glActiveTextureARB(GL_TEXTURE0 + unit);
            EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << unit;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
            EXPECT_EQ(v, 0) << unit;
        }
        glGetIntegerv(GL_ACTIVE_TEXTURE, &v);
        EXPECT_EQ(v, GL_TEXTURE0);
    }

    static cTexture cell, hole, checker;
};
cTexture Schemes::cell, Schemes::hole, Schemes::checker;

TEST_F(Schemes, EveryKindMatchesItsFormula)
{
    // The fields are kind, pattern, colour, opacity and texture format. Kind 2 at 0.5 appears with
    // both formats although the cell drawn is ARGB each time, because the scheme follows the
    // format named in the effect. Kind 5 appears with a visible and with a fully transparent
    // colour to take both of its branches.
    std::vector<Scheme> schemes = {
        {"0 over pattern", {0, nullptr, QColor()}},
        {"1 pattern through alpha", {1, nullptr, QColor(), 1.0f}},
        {"1 at 0.6", {1, nullptr, QColor(), 0.6f}},
        {"2 opaque", {2, nullptr, QColor(), 1.0f}},
        {"2 at 0.5", {2, nullptr, QColor(), 0.5f, TF_ARGB8888}},
        {"2 at 0.5 without alpha", {2, nullptr, QColor(), 0.5f, TF_XRGB8888}},
        {"7 at 0.3", {7, nullptr, QColor(), 0.3f}},
        {"3 alpha as grey", {3, nullptr, QColor()}},
        {"4 three levels", {4, nullptr, QColor()}},
        {"5 colour where transparent", {5, nullptr, QColor(255, 0, 0, 200)}},
        {"5 transparent colour shows the pattern", {5, nullptr, QColor(0, 0, 0, 0)}},
        {"6 alpha 40 raised to 128", {6, nullptr, QColor(0, 0, 255, 40)}},
        {"8 selection colour", {8, nullptr, QColor(0, 255, 0, 200)}},
        {"9 inverted alpha", {9, nullptr, QColor()}},
    };
    const bool blendSquare = widget->Caps()->Extensions() & GPUCaps::kNVBlendSquare;
    for (Scheme& s : schemes) {
        SCOPED_TRACE(s.name);
        QImage before, after;
        ASSERT_TRUE(Frame([&] {
            MakeTextures();
            s.effect.pattern = &checker;
            Background();
            // Read back in the same frame, before any cell is drawn, so the formulas start from
            // the values the framebuffer really stored and not from the band colours as asked for.
            before = ReadBack();
            FPoint q[4];
            ASSERT_TRUE(widget->BeginImageEffect(s.effect));
            Quad(kCellX, kCellY, kSide, kSide, q);
            widget->QuadImageEffect(q, kOrigin, ISize{kSide, kSide}, &cell);
            Quad(kHoleX, kCellY, kSide, kSide, q);
            widget->QuadImageEffect(q, kOrigin, ISize{kSide, kSide}, &hole);
            widget->EndImageEffect();
            EXPECT_GL_OK();
            ExpectRestored();
            after = ReadBack();
            ReleaseTextures();
        }));
        // Cells with a negative state are skipped by kinds 1, 2, 7 and 9.
        const bool skipsHoles = s.effect.kind == 1 || s.effect.kind == 2 || s.effect.kind == 7 || s.effect.kind == 9;
        int worst = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Within this loop hole is a number that hides the texture of the same name: 0
                // checks the real cell, 1 the placeholder.
                for (int hole : {0, 1}) {
                    const int px = (hole ? kHoleX : kCellX) + x, py = kCellY + y;
                    const RGBA fb = fromRgb(before.pixel(px, py));
                    RGBA want = fb;
                    // A placeholder that is not skipped counts as a cell of zeros, so kind 0 shows
                    // the pattern alone there and kind 3 black. A skipped one must leave the bands
                    // as they were.
                    if (!hole || !skipsHoles)
                        want = expected(s.effect, fb, hole ? RGBA{0, 0, 0, 0} : Texel(x, y),
                                        PatternAt(px, py, kOrigin), blendSquare);
                    const RGBA got = fromRgb(after.pixel(px, py));
                    const int d = int(std::max({std::abs(got.r - q255(want.r)), std::abs(got.g - q255(want.g)),
                                                std::abs(got.b - q255(want.b))}));
                    worst = std::max(worst, d);
                    // One level of difference is allowed for rounding in the pipeline. The first
                    // pixel beyond that ends the whole test, so one broken scheme does not print
                    // hundreds of failures.
                    if (d > 1) {
                        ADD_FAILURE() << (hole ? "placeholder" : "cell") << " texel " << x << "," << y << ": got "
                                      << got.r << " " << got.g << " " << got.b << ", want " << want.r << " " << want.g
                                      << " " << want.b << " over " << fb.r << " " << fb.g << " " << fb.b;
                        return;
                    }
                }
            }
        EXPECT_LE(worst, 1);
        if (s.effect.kind == 9)
            SaveScreenshot(after, "scheme_kind9");
        if (s.effect.kind == 0)
            SaveScreenshot(after, "scheme_kind0");
    }
}

// The opacity thresholds: kind 1 modulates unless exactly 1, kind 2 above 0.99999.
TEST_F(Schemes, OpacityThresholds)
{
    ASSERT_TRUE(Frame([&] {
        MakeTextures();
        struct Case {
            int kind;
            float opacity;
            int unit;
            GLint alphaFunction;
        };
        // The value 0.999999 tells the two rules apart: kind 1 already modulates there, kind 2
        // still replaces. At 0.99999 kind 2 sits exactly on its threshold and modulates. Kind 1
        // applies the opacity in unit 1, kinds 2 and 7 in unit 0.
        const Case cases[] = {{1, 1.0f, 1, GL_REPLACE},
                              {1, 0.999999f, 1, GL_MODULATE},
                              {2, 0.999999f, 0, GL_REPLACE},
                              {2, 0.99999f, 0, GL_MODULATE},
                              {7, 0.5f, 0, GL_MODULATE}};
        for (const Case& c : cases) {
            ImageEffect e;
            e.kind = c.kind, e.pattern = &checker, e.opacity = c.opacity;
            ASSERT_TRUE(widget->BeginImageEffect(e));
            // glGetTexEnviv answers for the active unit only.
            GLExt::glActiveTextureARB(GL_TEXTURE0 + c.unit);
            GLint function = 0;
            glGetTexEnviv(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, &function);
            EXPECT_EQ(function, c.alphaFunction) << c.kind << " " << c.opacity;
            GLExt::glActiveTextureARB(GL_TEXTURE0 + (c.kind == 1 ? 1 : 0));
            widget->EndImageEffect();
        }
        // Nearly zero: nothing begins, nothing is bound, blending stays off.
        EXPECT_FALSE(widget->BeginImageEffect({2, nullptr, QColor(), 0.000001f}));
        // A real pattern is passed here, so the refusal has to come from the opacity.
        EXPECT_FALSE(widget->BeginImageEffect({1, &checker, QColor(), 0.000001f}));
        ExpectRestored();
        ReleaseTextures();
    }));
}

// Cell coordinates: the extent's last texel is the last one drawn, and the
// pattern stays anchored however far the origin lies.
TEST_F(Schemes, ExtentAndFarPatternOrigin)
{
    QImage after;
    const FPoint farOrigin{-100000, -50000};
    ASSERT_TRUE(Frame([&] {
        // Red = texel column, green = texel row, opaque.
        cTexture wide;
        // Larger than the 100 x 60 extent drawn from it, so mapping the whole texture onto the
        // quad would give other texels than mapping the extent.
        wide.Setup(128, 64, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        sTextureLock lock;
        ASSERT_TRUE(wide.Lock(&lock, MonotoneNone));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                reinterpret_cast<uint32_t*>(lock.data + y * lock.pitch)[x] = qRgba(x, y * 2, 9, 255);
        wide.Unlock(&lock);
        MakeCheckerTexture(&checker, 4, QColor(250, 240, 20), QColor(30, 40, 220));
        Clear(Qt::black);
        FPoint q[4];
        Quad(10, 10, 100, 60, q);
        ASSERT_TRUE(widget->BeginImageOpacity(TF_ARGB8888, 1.0f));
        widget->QuadCell(q, {10, 10}, ISize{100, 60}, &wide);
        widget->EndImageOpacity();
        // A transparent cell over the pattern shows the pattern alone.
        cTexture clear;
        clear.Setup(16, 16, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        ASSERT_TRUE(clear.Lock(&lock, MonotoneNone));
        std::fill_n(reinterpret_cast<uint32_t*>(lock.data), 256, 0u);
        clear.Unlock(&lock);
        Quad(150, 100, 16, 16, q);
        ASSERT_TRUE(widget->BeginImageOverPattern(&checker));
        // Pixel (150, 100) lies 100150 and 50100 from this origin, which wrap to 54 and 180. Both
        // have bit 4 set, so the checker shows its second colour there.
        widget->QuadImageOverPattern(q, farOrigin, ISize{16, 16}, &clear);
        widget->EndImageOverPattern();
        after = ReadBack();
        // wide and clear are locals of the callback, so their GL objects are released before they
        // go out of scope.
        wide.ReleaseGL();
        clear.ReleaseGL();
        checker.ReleaseGL();
    }));
    // The quad's last pixel must show texel (99, 59), whose green is 59 * 2 = 118. Stretching all
    // 128 columns over the quad would put a red of about 127 here. The two black pixels below lie
    // just past the right and bottom edges.
    EXPECT_EQ(after.pixel(10 + 99, 10 + 59), qRgb(99, 118, 9));
    EXPECT_EQ(after.pixel(10, 10), qRgb(0, 0, 9));
    EXPECT_EQ(after.pixel(10 + 100, 10 + 30), qRgb(0, 0, 0));
    EXPECT_EQ(after.pixel(10 + 50, 10 + 60), qRgb(0, 0, 0));
    for (int y = 100; y < 116; ++y)
        for (int x = 150; x < 166; ++x) {
            const RGBA p = PatternAt(x, y, farOrigin);
            ASSERT_EQ(after.pixel(x, y), qRgb(int(p.r), int(p.g), int(p.b))) << x << "," << y;
        }
}

// Opaque cells over an opaque pattern are drawn without the pattern, and
// where one texel lands on one pixel copied into the framebuffer: the same
// pixels as the cells over the pattern in every case, and a copy only where
// it can keep to what the quad would touch.
TEST_F(Schemes, OpaqueCellsCopiedAsDrawn)
{
    // Each case is drawn twice, with and without the opaque pattern flag; x, y and scale place the
    // quad, and copied says whether the flagged draw may take the copy.
    struct Case {
        const char* name;
        float x, y, scale;
        int format;
        int mask; // 0 none, 1 rectangles the copy is told of, 2 a mask it is not told of
        int filter;
        bool copied;
    };
    const Case cases[] = {
        {"whole pixels", 40, 30, 1, TF_XRGB8888, 0, TFK_Nearest, true},
        {"half a pixel off", 40.5f, 30, 1, TF_XRGB8888, 0, TFK_Nearest, false},
        {"enlarged", 40, 30, 2, TF_XRGB8888, 0, TFK_Nearest, false},
        {"reduced", 40, 30, 0.5f, TF_XRGB8888, 0, TFK_Nearest, false},
        {"enlarged smoothly", 40, 30, 1.5f, TF_XRGB8888, 0, TFK_Linear, false},
        {"reduced smoothly", 40, 30, 0.625f, TF_XRGB8888, 0, TFK_Linear, false},
        {"smooth at one texel a pixel", 40, 30, 1, TF_XRGB8888, 0, TFK_Linear, false},
        {"a cell with alpha among opaque ones", 40, 30, 1, TF_ARGB8888, 0, TFK_Nearest, false},
        {"inside mask rectangles", 40, 30, 1, TF_XRGB8888, 1, TFK_Nearest, true},
        {"across mask rectangles", 37, 29, 1, TF_XRGB8888, 1, TFK_Nearest, true},
        {"inside an untold mask", 40, 30, 1, TF_XRGB8888, 2, TFK_Nearest, false},
    };
    for (const Case& c : cases) {
        QImage shots[2];
        long long copies[2] = {};
        // Pass 0 draws over the pattern and serves as the reference; pass 1 declares the pattern
        // opaque, which is what allows the shortcut.
        for (int opaque = 0; opaque < 2; ++opaque) {
            ASSERT_TRUE(Frame([&] {
                cTexture cells;
                cells.Setup(kSide, kSide, c.format, 1, false, c.filter, c.filter);
                sTextureLock lock;
                ASSERT_TRUE(cells.Lock(&lock, MonotoneNone));
                for (int y = 0; y < kSide; ++y)
                    for (int x = 0; x < kSide; ++x)
                        reinterpret_cast<uint32_t*>(lock.data + y * lock.pitch)[x] =
                            qRgba(15 * x + 5, 15 * y + 10, 200 - 10 * x, c.format == TF_XRGB8888 ? 7 : 128);
                cells.Unlock(&lock);
                MakeCheckerTexture(&checker, 4, QColor(250, 240, 20), QColor(30, 40, 220));
                Background();
                QVector<QRect> rects{QRect(QPoint(44, 33), QPoint(50, 41)), QRect(QPoint(30, 40), QPoint(70, 43))};
                if (c.mask) {
                    widget->BeginDepthMask(true, 1.0f);
                    widget->FillMaskRects(rects);
                    widget->EndDepthMask();
                    IRegion told;
                    for (const QRect& r : rects)
                        told.add(IRect{r.left(), r.top(), r.right(), r.bottom()});
                    // A framebuffer blit is not subject to the depth test, so a mask kept in depth
                    // binds it only through the rectangles it is given. Passing null leaves the
                    // shape unknown, and the cell has to be drawn.
                    widget->SetMaskRegion(c.mask == 1 ? &told : nullptr, false);
                }
                ImageEffect e;
                e.kind = 0;
                e.pattern = &checker;
                e.opaquePattern = opaque == 1;
                // Stays XRGB even when the cell is ARGB: the batch is announced as opaque and the
                // one cell with alpha has to be noticed when it is drawn.
                e.textureFormat = TF_XRGB8888;
                // The counter runs on across cells and frames, so only the difference tells what
                // this draw did.
                const long long before = widget->CopiedCells();
                const float w = kSide * c.scale;
                const FPoint q[4] = {{c.x, c.y}, {c.x + w, c.y}, {c.x + w, c.y + w}, {c.x, c.y + w}};
                ASSERT_TRUE(widget->BeginImageEffect(e));
                widget->QuadImageEffect(q, {37, 29}, ISize{kSide, kSide}, &cells);
                widget->EndImageEffect();
                if (c.mask)
                    widget->DisableDepthMask();
                copies[opaque] = widget->CopiedCells() - before;
                ExpectRestored();
                shots[opaque] = ReadBack();
                cells.ReleaseGL();
                checker.ReleaseGL();
            }));
        }
        EXPECT_EQ(copies[0], 0) << c.name;
        // A cell cut by several mask rectangles still counts as one copy.
        EXPECT_EQ(copies[1], c.copied ? 1 : 0) << c.name;
        int differing = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                differing += (shots[0].pixel(x, y) & 0xFFFFFF) != (shots[1].pixel(x, y) & 0xFFFFFF);
        EXPECT_EQ(differing, 0) << c.name;
        // The cell is there (inside the mask where there is one), the bands around it.
        if (c.copied && c.x == 40)
            EXPECT_EQ(shots[1].pixel(45, 34) & 0xFFFFFF, qRgb(80, 70, 150) & 0xFFFFFF) << c.name;
    }
    widget->ReleaseGPU(false);
}

// Cells without alpha whose fourth bytes hold anything land opaque, alpha
// included, however they went up (whole, tested for one colour, a whole
// upload then a rectangle update) and however they reach the framebuffer:
// sampled over the pattern, drawn alone, or copied by a blit, which moves the
// stored bytes as they are. Drawn into a framebuffer object that keeps alpha.
TEST_F(Schemes, CellsWithoutAlphaLandOpaque)
{
    const auto bindFramebuffer = reinterpret_cast<PFNGLBINDFRAMEBUFFERPROC>(GetGLProcAddress("glBindFramebuffer"));
    ASSERT_NE(bindFramebuffer, nullptr);
    // Whole fills the cell in one lock, Tested does so with the one-colour test on, and Updated
    // rewrites an inner rectangle afterwards.
    enum Upload { Whole, Tested, Updated };
    struct Case {
        const char* name;
        Upload upload;
        int scale;
        bool opaquePattern;
        bool copied;
    };
    const Case cases[] = {
        {"whole, copied", Whole, 1, true, true},
        {"tested for one colour, copied", Tested, 1, true, true},
        {"rectangle update, copied", Updated, 1, true, true},
        {"whole, drawn alone enlarged", Whole, 2, true, false},
        {"rectangle update, drawn alone enlarged", Updated, 2, true, false},
        {"rectangle update, over the pattern", Updated, 1, false, false},
        {"tested for one colour, over the pattern enlarged", Tested, 2, false, false},
    };
    // junk changes only the fourth byte: texel (0, 0) stores 0 with junk 0x00 and 165 with 0xA5.
    // The colours are the same for both uploads, so one expected value serves either.
    const auto texel = [](int x, int y, int junk) {
        return qRgba(15 * x + 5, 15 * y + 10, 200 - 10 * x, ((x * 53 + y * 97) ^ junk) & 0xFF);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Frame([&] {
            GLint viewport[4] = {};
            glGetIntegerv(GL_VIEWPORT, viewport);
            // Sized like the viewport so that quads land on the same pixel coordinates as in the
            // window.
            QOpenGLFramebufferObject target(viewport[2], viewport[3], QOpenGLFramebufferObject::NoAttachment,
                                            GL_TEXTURE_2D, GL_RGBA8);
            ASSERT_TRUE(target.isValid());
            // Drawn there; reads stay on the window's framebuffer, as a copy wants.
            bindFramebuffer(GL_FRAMEBUFFER, 0);
            // GL_FRAMEBUFFER sets the draw and read bindings together, so this must come second or
            // it would be undone.
            bindFramebuffer(GL_DRAW_FRAMEBUFFER, target.handle());
            Clear(QColor(0, 0, 0, 0));

            cTexture cells;
            cells.Setup(kSide, kSide, TF_XRGB8888, 1, false, TFK_Nearest, TFK_Nearest);
            // lock.data points at the first texel of the locked rectangle, so r's corner is
            // subtracted for the address while the colour still follows the position in the cell.
            // It also unlocks, so each lock allows one call.
            const auto write = [&](sTextureLock& lock, IRect r, int junk) {
                for (int y = r.top; y < r.bottom; ++y)
                    for (int x = r.left; x < r.right; ++x)
                        reinterpret_cast<uint32_t*>(lock.data + (y - r.top) * lock.pitch)[x - r.left] =
                            texel(x, y, junk);
                cells.Unlock(&lock);
            };
            sTextureLock lock;
            ASSERT_TRUE(cells.Lock(&lock, c.upload == Tested ? MonotoneTest : MonotoneNone));
            write(lock, IRect(0, 0, kSide, kSide), 0x00);
            // The one-colour test has to find this cell varied; any other state would mean it is
            // not held as ordinary texels.
            ASSERT_EQ(cells.State(), 0);
            if (c.upload == Updated) {
                // Covers columns 3 to 12 and rows 5 to 10, leaving a border from the first upload
                // on every side, so both uploads are checked in one cell.
                const IRect part(3, 5, 13, 11);
                ASSERT_TRUE(cells.LockRect(&lock, &part, MonotoneNone));
                write(lock, part, 0xA5);
            }
            MakeCheckerTexture(&checker, 4, QColor(250, 240, 20), QColor(30, 40, 220));
            ImageEffect e;
            e.kind = 0;
            e.pattern = &checker;
            e.opaquePattern = c.opaquePattern;
            e.textureFormat = TF_XRGB8888;
            const long long before = widget->CopiedCells();
            FPoint q[4];
            Quad(kCellX, kCellY, kSide * c.scale, kSide * c.scale, q);
            ASSERT_TRUE(widget->BeginImageEffect(e));
            widget->QuadImageEffect(q, kOrigin, ISize{kSide, kSide}, &cells);
            widget->EndImageEffect();
            EXPECT_EQ(widget->CopiedCells() - before, c.copied ? 1 : 0);

            // Until now reads went to the window; the result has to be read from the target, and
            // the window is bound again before the target is destroyed.
            bindFramebuffer(GL_READ_FRAMEBUFFER, target.handle());
            const QImage shot = ReadBack();
            bindFramebuffer(GL_FRAMEBUFFER, 0);
            int wrong = 0;
            for (int y = 0; y < kSide * c.scale; ++y)
                for (int x = 0; x < kSide * c.scale; ++x) {
                    // Whole-number division maps pixels 0 and 1 to texel 0 at scale 2. Alpha is
                    // forced to 255 and compared as well, exactly: texel (1, 0) stores 53 there
                    // and must still land as 255.
                    const QRgb want = texel(x / c.scale, y / c.scale, 0) | 0xFF000000u;
                    const QRgb got = shot.pixel(kCellX + x, kCellY + y);
                    // Counts every wrong pixel but describes only the first three.
                    if (got != want && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << "," << y << ": got " << std::hex << got << ", want "
                                      << want;
                }
            EXPECT_EQ(wrong, 0);
            cells.ReleaseGL();
            checker.ReleaseGL();
        }));
    }
    widget->ReleaseGPU(false);
}

// All kinds side by side, each cell enlarged four times over the same bands,
// for the eye; the enlarged three-level cell holds exactly three greys.
TEST_F(Schemes, GalleryOfKinds)
{
    QImage frame;
    ASSERT_TRUE(Frame([&] {
        MakeTextures();
        Background();
        for (int kind = 0; kind < 10; ++kind) {
            ImageEffect e;
            e.kind = kind;
            e.pattern = &checker;
            e.opacity = 0.7f;
            e.colour = kind == 5 ? QColor(255, 0, 0, 160) : QColor(0, 90, 255, 160);
            // Five kinds to a row. Each quad is 4 * 16 / 2 + 8 = 40 pixels a side, which leaves 10
            // free between columns.
            const int x = 4 + (kind % 5) * 50, y = 20 + (kind / 5) * 80;
            FPoint q[4];
            Quad(x, y, 4 * kSide / 2 + 8, 4 * kSide / 2 + 8, q);
            if (!widget->BeginImageEffect(e))
                continue;
            widget->QuadImageEffect(q, {float(x), float(y)}, ISize{kSide, kSide}, &cell);
            widget->EndImageEffect();
        }
        frame = ReadBack();
        ReleaseTextures();
    }));
    SaveScreenshot(frame.scaled(frame.size() * 2), "scheme_gallery");
    std::set<QRgb> greys;
    // These are the pixels of kind 4, at x = 4 + 4 * 50 = 204 and y = 20, 40 a side. Nearest
    // filtering keeps in-between greys out, so one extra value in the set means a wrong level.
    for (int y = 20; y < 60; ++y)
        for (int x = 204; x < 244; ++x)
            greys.insert(frame.pixel(x, y));
    EXPECT_EQ(greys, (std::set<QRgb>{qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)}));
}

} // namespace
