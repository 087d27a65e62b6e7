#pragma once
// One colour value as colour widgets, fills and documents pass it around: a
// colour-space kind, optionally tied to a profile (null: the kind's working
// profile), and up to five channel values normalised to 0..1 (the kind's
// channels then alpha; Lab as L/100 and (a + 128)/255, the scale of float
// Lab in pixel storage). Conversions go through the processor factory.
#include "cmm/ColorMath.h"
#include "cmm/Profile.h"
#include "cmm/XFormManager.h"
#include "datastorage/PixelFormat.h"

#include <QColor>
#include <QMetaType>
#include <QMimeData>

#include <utility>

namespace Veltrin {
class SettingsGroupRO;
class SettingsGroupRW;
} // namespace Veltrin

namespace Veltrin::DataStorage {

class ColorExchange {
public:
    // The kind (0 plain value, 1 Gray, 2 RGB, 3 CMYK, 4 Lab, 5 Indexed);
    // values {0, 0, 0, 1, 0}.
    explicit ColorExchange(int kind = 0);

    static ColorExchange FromLab(const CMM::sCIELab& lab);
    static ColorExchange FromQColor(const QColor& color);
    // One pixel of the format (null: none) in the profile.
    static ColorExchange FromPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& profile, const void* pixel);

    void swap(ColorExchange& other) noexcept;

    // The value's float layout: values[i] is its i-th channel.
    PixelFormat GetPixelFormat() const;
    // Writes the value as one pixel of the format in the profile.
    void ConvertToPixel(const PixelFormat& format, const CMM::cProfile::ptr_t& profile, void* dst,
                        const sXFormOptions& options) const;
    // Replaces the target's values by this colour in the target's kind and profile.
    void ConvertTo(ColorExchange& target) const;
    // In the display profile (null: the RGB working profile).
    QColor ToQColor(const CMM::cProfile::ptr_t& displayProfile) const;
    bool IsEqual(const ColorExchange& other, bool ignoreAlpha) const;

    // A saved value has no profile: one tied to another than its kind's
    // working profile is saved as Lab.
    static void Save(SettingsGroupRW& group, const char* name, const ColorExchange& value);
    static ColorExchange Load(const SettingsGroupRO& group, const char* name, const ColorExchange& defaultValue);

    int kind = 0;
    // Kind 0: the ChannelId of the value (32: none of 13 to 17; 0: made from
    // the kind alone); 0 for the other kinds.
    int channel = 0;
    CMM::cProfile::ptr_t profile;
    float values[5] = {0, 0, 0, 1, 0};
};

// Carries a colour value in a drag inside the process; no bytes are stored
// under its MIME type, so a drop elsewhere receives nothing.
class DragAndDropColorExchange : public QMimeData, public ColorExchange {
    Q_OBJECT
public:
    static constexpr const char* kMimeType = "application/veltrin-color-drag&drop";

    explicit DragAndDropColorExchange(const ColorExchange& value);

    bool hasFormat(const QString& mimeType) const override;
    QStringList formats() const override;

    // The colour of a drag's data, or null when it carries none.
    static const ColorExchange* cast(const QMimeData* data);
};

// The set and the number of its lowest set bit (32 for an empty set).
std::pair<uint32_t, int> ChannelSetFirstBit(uint32_t set);

// Registers "Veltrin::DataStorage::ColorExchange" (once).
void RegisterColorExchangeMetaType();

} // namespace Veltrin::DataStorage

Q_DECLARE_METATYPE(Veltrin::DataStorage::ColorExchange)
