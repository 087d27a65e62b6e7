// Textures on the driver: sizes, locks, single-colour sharing, format
// substitutes, mipmaps against the driver's own, and a photograph drawn from
// 128 x 128 cells through the heap and the draw schemes.
#include "GLFixture.h"
#include "cmm/LogCapture.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/QImageConversion.h"
#include "gpu/GPUCaps.h"
#include "gpu/MonotoneCache.h"
#include "gpu/OGLContext.h"
#include "gpu/Texture.h"
#include "gpu/TextureHeap.h"
#include "gpu/TexturePixels.h"

#include <cstring>
#include <random>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

// Drives cTexture against a real GL context and checks what the driver ends up holding. A test
// sets a texture up, writes texels through a lock, lets Unlock hand them over, then reads the
// level back from GL and compares bytes. The texture and GL work runs inside the callback given to
// Frame. Tests that change the shared caps put them back at once, because the caps outlive the
// texture under test. After every test the heap slots must be free again.
class Textures : public GLFixture {
protected:
    void TearDown() override
    {
        for (const auto& s : cTextureHeap::Slots())
            EXPECT_FALSE(s.inUse);
    }
    // Writes the low bytes of value to every texel, as many as the format has. In little-endian
    // order 0xFF336699 lands as 99 66 33 FF, which is B, G, R, A; 0x8040 in a two-byte format
    // lands as 40 80. Rows advance by lock.pitch, not by width times bytes. The ASSERT leaves only
    // this helper, so the calling test goes on after a failed lock.
    static void Fill(cTexture& t, int mode, uint32_t value)
    {
        sTextureLock lock;
        ASSERT_TRUE(t.Lock(&lock, mode));
        const int bytes = TextureBytesPerPixel(t.Format());
        for (int y = 0; y < lock.rows; ++y)
            for (int x = 0; x < t.Width(); ++x)
                std::memcpy(lock.data + y * lock.pitch + x * bytes, &value, bytes);
        t.Unlock(&lock);
    }
    // The size comes from the driver, not from the cTexture, so a level of the wrong size shows up
    // as a wrong byte count. bytes must match format: 4 for GL_BGRA, 2 for GL_LUMINANCE_ALPHA.
    static std::vector<uint8_t> Level(const cTexture& t, int level, GLenum format, int bytes)
    {
        GLint w = 0, h = 0;
        glBindTexture(GL_TEXTURE_2D, t.GLName());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
        std::vector<uint8_t> v(std::size_t(w) * h * bytes);
        // The vector has no row padding. With GL's default alignment of 4, rows whose length is
        // not a multiple of 4 would be padded and run past its end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, format, GL_UNSIGNED_BYTE, v.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return v;
    }
    // The cache belongs to the context, so this is valid only while one is current.
    static MonotoneCache& Cache() { return *OGL::CurrentContext()->cache; }
};

TEST_F(Textures, SetupSizes)
{
    ASSERT_TRUE(Frame([&] {
        cTexture t;
        // Sides round down to a power of two: 300 becomes 256 and 100 becomes 64.
        EXPECT_TRUE(t.Setup(300, 100, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest));
        EXPECT_EQ(t.Width(), 256);
        EXPECT_EQ(t.Height(), 64);
        EXPECT_EQ(t.Levels(), 1);
        // A zero side is raised to 1.
        t.Setup(1, 0, TF_Alpha8, 1, true, TFK_Nearest, TFK_Nearest);
        EXPECT_EQ(t.Width(), 1);
        EXPECT_EQ(t.Height(), 1);
        t.Setup(256, 32, TF_ARGB8888, 1, true, TFK_Nearest, TFK_Nearest);
        // The longer side sets the count: 256 halves down to 1 in 9 levels, while the side of 32
        // reaches 1 earlier and stays there.
        EXPECT_EQ(t.Levels(), 9);

        GPUCaps* caps = widget->CurrentCaps();
        const int max = caps->maxTextureSize;
        // 5000 alone would round down to 4096, so a result of 2048 can only come from this lowered
        // limit.
        caps->maxTextureSize = 2048;
        t.Setup(5000, 5000, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        caps->maxTextureSize = max;
        EXPECT_EQ(t.Width(), 2048);
        EXPECT_EQ(t.Height(), 2048);
    }));
}

TEST_F(Textures, SetupKeepsAnUnchangedTexture)
{
    ASSERT_TRUE(Frame([&] {
        cTexture t;
        t.Setup(64, 64, TF_ARGB8888, 1, false, TFK_Linear, TFK_Linear);
        Fill(t, MonotoneNone, 0xFF102030);
        const unsigned name = t.GLName();
        ASSERT_NE(name, 0u);
        // Only the filters differ from the first Setup, so the call changes nothing: the GL name,
        // the texels and even the old linear filter stay. A different wrap, as further down, drops
        // the GL texture and lets the new filters in.
        t.Setup(64, 64, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        EXPECT_EQ(t.GLName(), name);
        EXPECT_EQ(t.MinFilter(), TFK_Linear);
        EXPECT_EQ(Level(t, 0, GL_BGRA, 4)[0], 0x30);
        t.Setup(64, 64, TF_ARGB8888, 0, false, TFK_Nearest, TFK_Nearest); // another wrap
        EXPECT_FALSE(t.IsCreated());
        EXPECT_EQ(t.MinFilter(), TFK_Nearest);
    }));
}

TEST_F(Textures, LockFailures)
{
    ASSERT_TRUE(Frame([&] {
        LogCapture log;
        cTexture t;
        sTextureLock lock;
        EXPECT_FALSE(t.Lock(&lock, MonotoneNone));
        EXPECT_TRUE(log.contains(QStringLiteral("lib.dv:Texture not initialized")));
        t.Setup(128, 128, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        // Setup alone makes no GL texture, and a partial lock needs an existing one to update. The
        // Fill of the whole texture below creates it.
        const IRect inside(0, 0, 16, 16);
        EXPECT_FALSE(t.LockRect(&lock, &inside, MonotoneNone));
        EXPECT_TRUE(log.contains(QStringLiteral("lib.dv:Updated texture don't created")));
        Fill(t, MonotoneNone, 0xFF000000);
        // The right edge of 130 lies beyond the width of 128; the failed lock must leave no data
        // pointer behind.
        const IRect past(100, 0, 130, 16);
        EXPECT_FALSE(t.LockRect(&lock, &past, MonotoneTest));
        EXPECT_TRUE(log.contains(QStringLiteral("lib.dv:Invalid locked rectange")));
        EXPECT_EQ(lock.data, nullptr);

        // A part keeps no single-colour test; the whole texture does.
        ASSERT_TRUE(t.LockRect(&lock, &inside, MonotoneTest));
        EXPECT_EQ(lock.monotoneMode, 0);
        // The pitch follows the locked rectangle, not the 128-wide texture, so the 16 rows are
        // contiguous and one fill of 256 texels covers them.
        EXPECT_EQ(lock.pitch, 16 * 4);
        EXPECT_EQ(lock.rows, 16);
        std::fill_n(reinterpret_cast<uint32_t*>(lock.data), 16 * 16, 0xFF00FF00u);
        t.Unlock(&lock);
        const auto pixels = Level(t, 0, GL_BGRA, 4);
        EXPECT_EQ(pixels[1], 0xFF); // green at (0, 0)
        // Green of texel (0, 20), just below the 16 locked rows: it keeps the black of the earlier
        // Fill, so the update stayed inside its rectangle.
        EXPECT_EQ(pixels[(20 * 128) * 4 + 1], 0x00);
        const IRect whole(0, 0, 128, 128);
        ASSERT_TRUE(t.LockRect(&lock, &whole, MonotoneTest));
        EXPECT_EQ(lock.monotoneMode, MonotoneTest);
        t.Unlock(&lock);
        widget->ReleaseGPU(false);
    }));
}

// Uniform cells share one GL name per colour; a transparent alpha cell is not drawn.
TEST_F(Textures, SingleColourCellsShareOneName)
{
    ASSERT_TRUE(Frame([&] {
        cTexture a, b, c;
        for (cTexture* t : {&a, &b, &c})
            t->Setup(128, 128, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(a, MonotoneTest, 0xFF336699);
        // State is 1 for a cell that shares a single-colour texture, 0 for one with texels of its
        // own, and -1 for a fully transparent alpha cell.
        EXPECT_EQ(a.State(), 1);
        EXPECT_EQ(Cache().Count(), 1u);
        Fill(b, MonotoneTest, 0xFF336699);
        EXPECT_EQ(b.GLName(), a.GLName());
        EXPECT_EQ(a.NameReferences(), 3); // the cache's texture and both cells
        EXPECT_EQ(Cache().Count(), 1u);
        // One step of blue away from the others: sharing needs an exact match of colour, so this
        // makes a second cache entry.
        Fill(c, MonotoneTest, 0xFF336698);
        EXPECT_NE(c.GLName(), a.GLName());
        EXPECT_EQ(Cache().Count(), 2u);
        EXPECT_EQ(Level(b, 0, GL_BGRA, 4)[0], 0x99);

        // Locking a shared texture gives it a name of its own again.
        Fill(b, MonotoneNone, 0xFF000000);
        EXPECT_NE(b.GLName(), a.GLName());
        EXPECT_EQ(b.State(), 0);

        cTexture alpha;
        alpha.Setup(128, 128, TF_Alpha8, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(alpha, MonotoneTest, 0);
        EXPECT_EQ(alpha.State(), -1);
        Clear(Qt::black);
        const FPoint q[4] = {{0, 0}, {128, 0}, {128, 128}, {0, 128}};
        ASSERT_TRUE(widget->BeginImageOpacity(TF_Alpha8, 1.0f));
        widget->QuadCell(q, {0, 0}, ISize{128, 128}, &alpha);
        widget->EndImageOpacity();
        EXPECT_EQ(PixelAt(64, 64), qRgba(0, 0, 0, 255));

        widget->ReleaseGPU(false);
        EXPECT_TRUE(Cache().IsEmpty());
        // The name had three references, lost b's when b was locked again and the cache's on
        // release. The one left is a's, which keeps the GL texture alive.
        EXPECT_TRUE(glIsTexture(a.GLName())); // the cells still hold it
    }));
}

TEST_F(Textures, FormatsArriveAsWritten)
{
    ASSERT_TRUE(Frame([&] {
        // XRGB reads back with alpha 255 whatever its fourth bytes held.
        cTexture x;
        x.Setup(4, 4, TF_XRGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(x, MonotoneNone, 0x5A112233);
        const auto xp = Level(x, 0, GL_BGRA, 4);
        EXPECT_EQ(xp[0], 0x33);
        EXPECT_EQ(xp[2], 0x11);
        EXPECT_EQ(xp[3], 0xFF);
        // One colour whose fourth bytes are 0 is one opaque colour, shared as such.
        cTexture u;
        u.Setup(8, 8, TF_XRGB8888, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(u, MonotoneTest, 0x00445566);
        EXPECT_EQ(u.State(), 1);
        EXPECT_EQ(Level(u, 0, GL_BGRA, 4)[3], 0xFF);
        // Luminance-alpha keeps both bytes.
        cTexture la;
        la.Setup(8, 8, TF_LuminanceAlpha8, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(la, MonotoneNone, 0x8040);
        const auto lp = Level(la, 0, GL_LUMINANCE_ALPHA, 2);
        EXPECT_EQ(lp[0], 0x40);
        EXPECT_EQ(lp[1], 0x80);
        // A format the driver is said to refuse goes up through its substitute.
        GPUCaps* caps = widget->CurrentCaps();
        // The flag stays off through both Setup and the upload in Fill, and is back on before the
        // read.
        caps->textureFormats[TF_Alpha8] = false;
        cTexture a;
        a.Setup(8, 8, TF_Alpha8, 1, false, TFK_Nearest, TFK_Nearest);
        Fill(a, MonotoneNone, 0x7F);
        caps->textureFormats[TF_Alpha8] = true;
        const auto ap = Level(a, 0, GL_LUMINANCE_ALPHA, 2);
        // A plain alpha texture would read back with luminance 0, so 0xFF here shows that the
        // luminance-alpha substitute was used.
        EXPECT_EQ(ap[0], 0xFF);
        EXPECT_EQ(ap[1], 0x7F);
    }));
}

// Software mipmaps: each level is the averaging of the one before, as the
// driver's generated mipmaps are (the outside oracle) within one step.
TEST_F(Textures, SoftwareMipmapsMatchTheDriver)
{
    // The fixed seed gives the same texels on every run.
    std::mt19937 random(7);
    std::vector<uint32_t> pixels(64 * 32);
    for (uint32_t& p : pixels)
        p = random();
    const auto upload = [&](cTexture& t) {
        t.Setup(64, 32, TF_ARGB8888, 1, true, TFK_LinearMipmap, TFK_Linear);
        sTextureLock lock;
        ASSERT_TRUE(t.Lock(&lock, MonotoneNone));
        std::memcpy(lock.data, pixels.data(), pixels.size() * 4);
        t.Unlock(&lock);
    };
    const auto worstDifference = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        // 999 is more than two bytes can differ by, so a size mismatch can never pass as a small
        // difference.
        int worst = a.size() == b.size() ? 0 : 999;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    };
    ASSERT_TRUE(Frame([&] {
        GPUCaps* caps = widget->CurrentCaps();
        // Without this extension both uploads would take the software path and the comparison
        // would prove nothing.
        ASSERT_TRUE(caps->Extensions() & GPUCaps::kGenerateMipmap);
        cTexture driver, software;
        upload(driver);
        // Cleared for the second upload only, so that its levels are computed in software.
        caps->extensions &= ~quint64(GPUCaps::kGenerateMipmap);
        upload(software);
        caps->extensions |= GPUCaps::kGenerateMipmap;
        ASSERT_EQ(software.Levels(), 7);
        for (int level = 1; level < software.Levels(); ++level) {
            // The short side runs out first: at level 6, 32 >> 6 is 0 and is held at 1.
            const int w = std::max(1, 64 >> level), h = std::max(1, 32 >> level);
            const int pw = std::max(1, 64 >> (level - 1)), ph = std::max(1, 32 >> (level - 1));
            const auto d = Level(driver, level, GL_BGRA, 4), s = Level(software, level, GL_BGRA, 4);
            ASSERT_EQ(s.size(), std::size_t(w * h * 4)) << level;
            // Uploaded as computed: the averaging of the uploaded level before.
            std::vector<uint8_t> own(s.size()), oracle(s.size());
            DownsampleTextureLevel(own.data(), w, h, Level(software, level - 1, GL_BGRA, 4).data(), pw, ph, 4);
            EXPECT_EQ(own, s) << "level " << level;
            // The same step from the driver's level before gives the driver's level.
            DownsampleTextureLevel(oracle.data(), w, h, Level(driver, level - 1, GL_BGRA, 4).data(), pw, ph, 4);
            // Starting from the driver's own previous level keeps rounding differences from adding
            // up, so a tolerance of 1 holds at every level.
            EXPECT_LE(worstDifference(oracle, d), 1) << "level " << level;
        }
        // Compared directly only at level 1, where both sides start from identical texels; further
        // down, their rounding could drift apart.
        EXPECT_LE(worstDifference(Level(driver, 1, GL_BGRA, 4), Level(software, 1, GL_BGRA, 4)), 1);
    }));
}

// The effect-scheme patterns: a checkerboard and diagonal stripes of a
// power-of-two step, repeating.
TEST_F(Textures, PatternTextures)
{
    ASSERT_TRUE(Frame([&] {
        const QRgb a = qRgba(10, 20, 30, 255), b = qRgba(200, 100, 50, 128);
        struct Case {
            bool stripes;
            int size, step;
        };
        // The requested size rounds down to a power of two and is then held in range: 6 gives 4, 9
        // gives 8 and 0 gives 1. 1000 stops at 128 for the checkerboard, and 500 at 64 for the
        // stripes.
        for (const Case& c :
             {Case{false, 6, 4}, Case{false, 1000, 128}, Case{true, 9, 8}, Case{true, 500, 64}, Case{true, 0, 1}}) {
            cTexture t;
            if (c.stripes)
                MakeStripeTexture(&t, c.size, QColor::fromRgba(a), QColor::fromRgba(b));
            else
                MakeCheckerTexture(&t, c.size, QColor::fromRgba(a), QColor::fromRgba(b));
            EXPECT_EQ(t.Width(), 256);
            EXPECT_EQ(t.Wrap(), 0);
            const auto texels = Level(t, 0, GL_BGRA, 4);
            for (int y = 0; y < 256; y += 3)
                for (int x = 0; x < 256; x += 5) {
                    // With step 4, checker texel (4, 0) has 4 & 4 set and takes a, while (0, 0)
                    // takes b. With step 8, stripe texel (255, 0) gives 0 and takes a, while (0,
                    // 0) gives 255 & 8 and takes b. Adding 255 keeps the sum from going negative.
                    const bool first = c.stripes ? ((y + 255 - x) & c.step) == 0 : ((x ^ y) & c.step) != 0;
                    uint32_t got;
                    std::memcpy(&got, &texels[(y * 256 + x) * 4], 4);
                    ASSERT_EQ(got, first ? a : b) << c.stripes << " " << c.size << " at " << x << "," << y;
                }
        }
    }));
}

// A photograph goes up as 128 x 128 cells (edge cells partly filled) through
// the heap and is drawn 1:1 through the image schemes over a checkerboard.
TEST_F(Textures, PhotographThroughCellsAndSchemes)
{
    QImage source(QStringLiteral(LUMIDOR_SAMPLE_DIR "/chelsea.png"));
    ASSERT_FALSE(source.isNull());
    source = source.copy(0, 0, 240, 180).convertToFormat(QImage::Format_ARGB32);
    // A transparent hole shows the pattern through kind 0.
    for (int y = 60; y < 100; ++y)
        for (int x = 150; x < 200; ++x)
            source.setPixel(x, y, qRgba(0, 0, 0, 0));
    DataStorage::PixelPlane plane;
    ASSERT_TRUE(DataStorage::setPlaneFromQImage(plane, source, false, true));

    QImage frame;
    ASSERT_TRUE(Frame([&] {
        std::vector<std::unique_ptr<cTexture>> cells;
        std::vector<IRect> areas;
        for (int y = 0; y < source.height(); y += 128)
            for (int x = 0; x < source.width(); x += 128) {
                // The 240 x 180 picture makes four cells: the right ones hold 112 columns and the
                // lower ones 52 rows. Each texture is still 128 x 128, so the quads below must be
                // cut to the area that was filled.
                const IRect area(x, y, std::min(x + 128, source.width()), std::min(y + 128, source.height()));
                auto t = std::make_unique<cTexture>();
                t->Setup(128, 128, TF_ARGB8888, 1, false, TFK_Nearest, TFK_Nearest);
                sTextureLock lock;
                ASSERT_TRUE(t->Lock(&lock, MonotoneTest));
                DataStorage::tGetData(plane, area, lock.data, unsigned(lock.pitch),
                                      DataStorage::PixelFormat::bgra8());
                t->Unlock(&lock);
                cells.push_back(std::move(t));
                areas.push_back(area);
            }
        cTexture checker;
        MakeCheckerTexture(&checker, 8, QColor(255, 255, 255), QColor(204, 204, 204));
        Clear(QColor(136, 136, 136));
        ImageEffect effect;
        effect.kind = 0;
        effect.pattern = &checker;
        ASSERT_TRUE(widget->BeginImageEffect(effect));
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const IRect& r = areas[i];
            const FPoint q[4] = {{float(r.left + 8), float(r.top + 6)},
                                 {float(r.right + 8), float(r.top + 6)},
                                 {float(r.right + 8), float(r.bottom + 6)},
                                 {float(r.left + 8), float(r.bottom + 6)}};
            // Every cell gets the same origin, the picture's corner in the window, so the pattern
            // runs on across cell seams. The expected colours below rely on this by taking x ^ y
            // in picture coordinates.
            widget->QuadImageEffect(q, {8, 6}, ISize{r.width(), r.height()}, cells[i].get());
        }
        widget->EndImageEffect();
        frame = ReadBack();
        // The textures go while the frame's callback still runs, after the read-back and before
        // the widget's own GPU resources.
        checker.ReleaseGL();
        cells.clear();
        widget->ReleaseGPU(false);
    }));
    SaveScreenshot(frame, "photograph_cells");
    for (int y = 0; y < source.height(); y += 7)
        for (int x = 0; x < source.width(); x += 5) {
            // Where the hole is, the colour is the checker's: white where x and y differ in bit 8,
            // grey elsewhere.
            const QRgb want = qAlpha(source.pixel(x, y)) ? source.pixel(x, y)
                              : ((x ^ y) & 8)            ? qRgb(255, 255, 255)
                                                         : qRgb(204, 204, 204);
            ASSERT_EQ(frame.pixel(x + 8, y + 6) & 0xFFFFFF, want & 0xFFFFFF) << x << "," << y;
        }
    EXPECT_EQ(frame.pixel(3, 3), qRgb(136, 136, 136));
    // The first column right of the picture keeps the clear colour, so the unfilled part of an
    // edge cell was not drawn.
    EXPECT_EQ(frame.pixel(240 + 8, 100), qRgb(136, 136, 136));
}

} // namespace
