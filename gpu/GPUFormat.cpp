/*
 * Builds a format from a screen's geometry and depth, settles its depth and stencil bits against
 * the colour depth, and derives the swap interval from its flags.
 */
#include "gpu/GPUFormat.h"

#include "gpu/Log.h"

#include <QGuiApplication>
#include <QScreen>

namespace Veltrin::GPU {

GPUFormat GPUFormat::FromScreen(int screen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screen != -1 && (screen < 0 || screen >= screens.size())) {
        qCCritical(DvLogCategory(), "Invalid screenNum: %d, switch to parimary screenNum\n", screen);
        screen = -1;
    }
    // An index that failed the check is -1 by now, so at() stays in range. With no screen at all
    // the pointer is null: sizes and depth become 0, and SetChannelBits logs that depth.
    QScreen* s = screen == -1 ? QGuiApplication::primaryScreen() : screens.at(screen);
    const int number = s ? int(screens.indexOf(s)) : 0;
    GPUFormat f;
    f.width = s ? s->geometry().width() : 0;
    f.height = s ? s->geometry().height() : 0;
    f.colorBits = s ? s->depth() : 0;
    f.SetChannelBits(f.colorBits, number);
    return f;
}

void GPUFormat::SetChannelBits(int depth, int screen)
{
    redBits = greenBits = blueBits = alphaBits = 0;
    switch (depth) {
    case 32: redBits = greenBits = blueBits = alphaBits = 8; break;
    case 24: redBits = greenBits = blueBits = 8; break;
    case 16: redBits = 5, greenBits = 6, blueBits = 5; break;
    default: qCCritical(DvLogCategory(), "Invalid ColorBpp:%d for screenNum: %d\n", depth, screen); break;
    }
}

void GPUFormat::AdjustBuffers(bool quiet)
{
    // Defaults are resolved before the limits, so 16-bit colour gets 16 depth bits without a
    // warning, while an explicit 24 is cut to 16 below. Unset colour bits (-1) also count as less
    // than 24.
    if (depthBits == -1)
        depthBits = colorBits < 24 ? 16 : 24;
    if (stencilBits == -1)
        stencilBits = 0;
    if (depthBits > 16 && colorBits <= 23) {
        if (!quiet)
            qCWarning(DvLogCategory(), "Change Z-Buffer from %d to %d depth\n", depthBits, 16);
        depthBits = 16;
    }
    if (stencilBits >= 9) {
        if (!quiet)
            qCWarning(DvLogCategory(), "Change S-Buffer from %d to %d depth\n", stencilBits, 8);
        stencilBits = 8;
    }
}

int SwapIntervalFor(const GPUFormat& format)
{
    // Following the widget wins over vsync, which is true by default.
    if (format.followWidgetSize)
        return 0;
    return format.vsync ? 1 : 0;
}

} // namespace Veltrin::GPU
