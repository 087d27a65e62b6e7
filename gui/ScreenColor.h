#pragma once
// Colour widgets paint through the profile of the screen that shows them and
// hand on unconverted working-space values. These helpers make that one
// conversion: single colours, and whole rows of 32-bit ARGB pixels (QRgb
// words, whose memory order is the colour engine's 8-bit B, G, R, A).
#include "cmm/ColorExchange.h"
#include "datastorage/ColorProcessing.h"

#include <QColor>

#include <vector>

class QWidget;

namespace Veltrin::GUI {

// The profile registered for the screen that shows the widget; null when the
// profile manager is gone or nothing is registered (the colours then stay).
CMM::cProfile::ptr_t screenProfile(const QWidget* widget);

// The name of the screen profile the widget shows through; images built for
// one name are rebuilt when the widget moves to a screen of another.
QString screenProfileName(const QWidget* widget);

// The colour to paint for a colour value on the widget's screen.
QColor screenColor(const QWidget* widget, const DataStorage::ColorExchange& value);
// screenColor, in the disabled grey while the widget is disabled.
QColor shownColor(const QWidget* widget, const DataStorage::ColorExchange& value);

// Working-RGB pixels to the widget's screen, one row per call. Made once per
// image build; converts nothing when the screen shows sRGB.
class ScreenRowConverter {
public:
    explicit ScreenRowConverter(const QWidget* widget);

    bool converts() const { return bool(m_processing); }
    // count pixels from src to dst (the same buffer is allowed); alpha is kept.
    void convert(const QRgb* src, QRgb* dst, int count) const;
    QRgb convert(QRgb pixel) const;

private:
    CMM::cProcessing::ptr_t m_processing;
    bool m_straightRows = false; // long rows need no gathering of their runs
    mutable std::vector<QRgb> m_unique;
    mutable std::vector<QRgb> m_converted;
};

// The grey that disabled colour controls show: (11 R + 16 G + 5 B) >> 5, alpha kept.
inline QRgb disabledGrey(QRgb pixel)
{
    const int g = (11 * qRed(pixel) + 16 * qGreen(pixel) + 5 * qBlue(pixel)) >> 5;
    return qRgba(g, g, g, qAlpha(pixel));
}
inline QColor disabledGrey(const QColor& colour) { return QColor::fromRgba(disabledGrey(colour.rgba())); }

} // namespace Veltrin::GUI
