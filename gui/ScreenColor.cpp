#include "gui/ScreenColor.h"

#include "cmm/ProcessorFactory.h"
#include "cmm/RunEvaluation.h"
#include "cmm/ProfileManager.h"

#include <QWidget>
#include <cstring>

namespace Veltrin::GUI {

using DataStorage::cManagerCMM_Profile;
using DataStorage::PixelFormat;

CMM::cProfile::ptr_t screenProfile(const QWidget* widget)
{
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    if (!manager)
        return {};
    // Asked at every paint: no lookup (and no log line) when no screen has a profile.
    const QString name = cManagerCMM_Profile::ScreenProfileName(widget);
    if (!manager->HasProfile(name) && !manager->HasProfile(QStringLiteral("*SCREEN0")))
        return {};
    return manager->GetProfile(name);
}

QString screenProfileName(const QWidget* widget) { return cManagerCMM_Profile::ScreenProfileName(widget); }

QColor screenColor(const QWidget* widget, const DataStorage::ColorExchange& value)
{
    return value.ToQColor(screenProfile(widget));
}

QColor shownColor(const QWidget* widget, const DataStorage::ColorExchange& value)
{
    const QColor colour = screenColor(widget, value);
    return widget && !widget->isEnabled() ? disabledGrey(colour) : colour;
}

ScreenRowConverter::ScreenRowConverter(const QWidget* widget)
{
    const CMM::cProfile::ptr_t screen = screenProfile(widget);
    if (screen)
        m_processing = DataStorage::CreateCMMProcessing(PixelFormat::bgra8(), {}, PixelFormat::bgra8(), screen,
                                                        DataStorage::sXFormOptions());
    // A three-output table converts long 8-bit rows straight, a colour
    // repeated over a run once: gathering the runs first would only add to that.
    const auto* xform = m_processing ? dynamic_cast<const CMM::cXForm*>(m_processing->xform()) : nullptr;
    m_straightRows = xform && CMM::RunsTetrahedral3(*xform);
}

void ScreenRowConverter::convert(const QRgb* src, QRgb* dst, int count) const
{
    if (count < 1)
        return;
    if (!m_processing) {
        if (src != dst)
            std::memcpy(dst, src, std::size_t(count) * sizeof(QRgb));
        return;
    }
    // Rows of the colour fields repeat a colour over runs of pixels (dark,
    // light and nearly grey rows most): each run is converted once. A row of
    // nearly all different colours (the middle of the palette) converts
    // straight, which is cheaper than gathering its runs.
    const bool straight = m_straightRows && count >= CMM::kPositions8Repaid;
    int runs = 1;
    if (!straight)
        for (int i = 1; i < count; ++i)
            runs += src[i] != src[i - 1] ? 1 : 0;
    if (straight || runs * 4 > count * 3) {
        m_processing->Process(src, dst, count); // same pixel size: in place is safe
        return;
    }
    m_unique.resize(std::size_t(count));
    int n = 0;
    for (int i = 0; i < count; ++i)
        if (i == 0 || src[i] != src[i - 1])
            m_unique[std::size_t(n++)] = src[i];
    m_converted.resize(std::size_t(n));
    m_processing->Process(m_unique.data(), m_converted.data(), n);
    int j = -1;
    QRgb previous = 0;
    for (int i = 0; i < count; ++i) {
        const QRgb pixel = src[i]; // read before dst[i] is written (src may be dst)
        if (i == 0 || pixel != previous)
            ++j;
        previous = pixel;
        dst[i] = m_converted[std::size_t(j)];
    }
}

QRgb ScreenRowConverter::convert(QRgb pixel) const
{
    QRgb out = pixel;
    if (m_processing)
        m_processing->Process(&pixel, &out, 1);
    return out;
}

} // namespace Veltrin::GUI
