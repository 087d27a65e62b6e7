// The viewport's caption as the display shows it: its letters read against
// what lies right around them (the halo) on light, mid-grey, dark and
// coloured backgrounds.
#include "GLFixture.h"
#include "gpu/FastViewport.h"
#include "style/StylePainting.h"

#include <QTest>
#include <cmath>

using namespace Veltrin;
using namespace Veltrin::GPU;

namespace {

constexpr int kW = 360, kH = 90;

double luminance(QRgb p)
{
    // The style's own ratio against black gives the luminance back.
    return Style::contrastRatio(QColor(p), Qt::black) * 0.05 - 0.05;
}

// Frames until the view wants no other; the last one read back.
QImage settle(GPUWidget* widget, FastViewport* v)
{
    QImage shot;
    auto grab = QObject::connect(widget, &GPUWidget::PaintGPU, [&] {
        shot = QImage(kW, kH, QImage::Format_RGBA8888);
        glViewport(0, 0, kW, kH);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glReadPixels(0, 0, kW, kH, GL_RGBA, GL_UNSIGNED_BYTE, shot.bits());
        shot = shot.mirrored().convertToFormat(QImage::Format_RGB32);
    });
    for (int i = 0; i < 200; ++i) {
        widget->repaint();
        if (!shot.isNull() && !v->TimerArmed() && v->PendingRequests() == 0)
            break;
    }
    QObject::disconnect(grab);
    return shot;
}

// The letters' ink (the pixels within 6 grey levels of the brightest, or of
// the darkest for a dark ink) against the mean of the pixels 2 px out from
// them, the ring the eye reads them on.
double captionContrast(const QImage& shot, QRgb background, bool lightInk)
{
    int inkGrey = qGray(background);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const int g = qGray(shot.pixel(x, y));
            inkGrey = lightInk ? std::max(inkGrey, g) : std::min(inkGrey, g);
        }
    std::vector<int> distance(std::size_t(kW) * kH, 99);
    QRgb ink = background;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (std::abs(qGray(shot.pixel(x, y)) - inkGrey) > 6)
                continue;
            ink = shot.pixel(x, y);
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx) {
                    const int u = x + dx, w = y + dy;
                    if (u >= 0 && w >= 0 && u < kW && w < kH) {
                        int& d = distance[std::size_t(w) * kW + u];
                        d = std::min(d, std::max(std::abs(dx), std::abs(dy)));
                    }
                }
        }
    double ring = 0;
    int count = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (distance[std::size_t(y) * kW + x] == 2) {
                ring += luminance(shot.pixel(x, y));
                ++count;
            }
    if (count == 0)
        return 1;
    ring /= count;
    const double l = luminance(ink);
    return (std::max(l, ring) + 0.05) / (std::min(l, ring) + 0.05);
}

TEST(ViewportCaption, ReadsOnItsHaloOverAnyBackground)
{
    gpuTestApp();
    GPUWidget widget;
    widget.resize(kW, kH);
    FastViewport::PrepareSurface(&widget);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    ASSERT_TRUE(widget.IsValid());
    FastViewport v;
    v.SetWidget(&widget);
    v.SetViewportRect({0, 0, kW, kH});
    v.show();
    v.SetText(QStringLiteral("Before"));
    // The viewport's own light ink over mid-grey (its default), black and a
    // strong colour; over white the window gives it black ink.
    const sTextStyle light = v.GetTextStyle();
    sTextStyle dark = light;
    dark.colour = Qt::black;
    const struct {
        QColor ground;
        const sTextStyle& style;
    } cases[] = {{v.BackgroundColor(), light}, {Qt::black, light}, {QColor(200, 60, 40), light}, {Qt::white, dark}};
    for (const auto& c : cases) {
        v.SetBackgroundColor(c.ground);
        v.SetTextStyle(c.style);
        const QImage shot = settle(&widget, &v);
        ASSERT_FALSE(shot.isNull());
        if (&c == cases)
            GLFixture::SaveScreenshot(shot, "viewport-caption");
        const bool lightInk = qGray(c.style.colour.rgb()) > 127;
        EXPECT_GE(captionContrast(shot, c.ground.rgb(), lightInk), 4.5) << c.ground.name().toStdString();
    }
    v.DisconnectAll();
    v.SetWidget(nullptr);
}

} // namespace
