/*
 * Holds one colour as a few floats and moves it between pixels, QColor, settings and drag data.
 * Kinds 1 to 4 are gray, RGB, CMYK and Lab with alpha behind the colour values, 5 is indexed, and
 * 0 is a plain value of a single channel. FromPixel brings values in, and ConvertToPixel is the
 * way out that ConvertTo, ToQColor and Save share. Where no colour processor can be made, values
 * are copied by channel id instead. A colour without a profile is treated as equal to one carrying
 * the working profile of its kind.
 */
#include "cmm/ColorExchange.h"

#include "cmm/ProcessorFactory.h"
#include "cmm/ProfileManager.h"
#include "datastorage/ConvertSamples.h"
#include "kernel/SettingsViews.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace Veltrin::DataStorage {

using CMM::cProfile;

namespace {

constexpr ChannelSet kAlphaBit = channelBit(kChAlpha);
constexpr ChannelSet kPlainIds = 0x3E000; // Alpha, Mask, Selection, Extra, VMask
constexpr int kNoChannel = 32;

// Intent 0, every other option the transform manager's default.
sXFormOptions ValueOptions()
{
    sXFormOptions o;
    o.intent = 0;
    return o;
}

// The float layout of a kind, and the counterpart of KindOf. Kind 0 has the one channel it was
// made from, and a channel out of range gives an empty set.
ChannelSet FloatSetOf(int kind, int channel)
{
    switch (kind) {
    case 1: return kSetGray | kAlphaBit;
    case 2: return kSetRGB | kAlphaBit;
    case 3: return kSetCMYK | kAlphaBit;
    case 4: return kSetLab | kAlphaBit;
    case 5: return kSetIndexed;
    default: return channel >= 1 && channel < kMaxChannelSlots ? channelBit(channel) : 0;
    }
}

PixelFormat FloatFormat(ChannelSet set) { return set ? PixelFormat(set, kTypeFloat) : PixelFormat(); }

// Part of a colour space is enough: a set with just red and green still counts as RGB. Colour
// channels that fit no single space give 0, the same as no colour at all.
int KindOf(ChannelSet set)
{
    const ChannelSet colour = set & kSetColor;
    if (colour == 0)
        return 0;
    if ((colour & ~kSetRGB) == 0)
        return 2;
    if ((colour & ~kSetLab) == 0)
        return 4;
    if ((colour & ~kSetCMYK) == 0)
        return 3;
    if (colour == kSetGray)
        return 1;
    if (colour == kSetIndexed)
        return 5;
    return 0;
}

// A 0..1 value in a sample type: floats as they are, integers rounded
// (clamped, NaN as 0). False for any other type.
bool WriteSample(uint8_t* dst, ChannelType type, float v)
{
    // The comparison is false for NaN, which therefore becomes 0. A value of 0.5 is stored as 128
    // in 8 bits and as 32768 in 16 bits.
    const float c = v > 0.0f ? std::min(v, 1.0f) : 0.0f;
    switch (type) {
    case kTypeFloat: std::memcpy(dst, &v, 4); return true;
    case kTypeU16: {
        const auto s = uint16_t(c * 65535.0f + 0.5f);
        std::memcpy(dst, &s, 2);
        return true;
    }
    case kTypeU8: *dst = uint8_t(c * 255.0f + 0.5f); return true;
    default: return false;
    }
}

// Samples are copied out bytewise, since a pixel need not be aligned for its type. Other types
// read as 0.
float ReadSample(const uint8_t* src, ChannelType type)
{
    switch (type) {
    case kTypeFloat: {
        float v;
        std::memcpy(&v, src, 4);
        return v;
    }
    case kTypeU16: {
        uint16_t v;
        std::memcpy(&v, src, 2);
        return float(v) / 65535.0f;
    }
    case kTypeU8: return float(*src) / 255.0f;
    default: return 0.0f;
    }
}

// Channel by channel: what both have, then the target's others (colour 0,
// non-colour full scale).
void CopyById(const PixelFormat& from, const float* values, const PixelFormat& to, uint8_t* dst)
{
    for (int i = 0; i < to.count(); ++i) {
        const ChannelPair p = to.pair(i);
        if (p.id == 0)
            continue;
        const int at = from.indexOf(p.id);
        const float v = at >= 0 && p.id != 0 ? values[at] : (p.id <= kChIndexed ? 0.0f : 1.0f);
        WriteSample(dst + to.offset(i), p.type, v);
    }
}

// Every target channel among ids 13 to 17 gets v.
void WritePlainChannels(const PixelFormat& to, uint8_t* dst, float v)
{
    for (int i = 0; i < to.count(); ++i)
        if (kPlainIds & channelBit(to.pair(i).id))
            WriteSample(dst + to.offset(i), to.pair(i).type, v);
}

cProfile::ptr_t WorkingProfileOf(int kind)
{
    cManagerCMM_Profile* manager = cManagerCMM_Profile::instance();
    return manager ? manager->WorkingProfile(kind) : cProfile::ptr_t{};
}

// Converts one float pixel; false when no processor was made.
bool ConvertOne(const PixelFormat& from, const cProfile::ptr_t& fromProfile, const float* values,
                const PixelFormat& to, const cProfile::ptr_t& toProfile, uint8_t* dst, const sXFormOptions& options)
{
    const CMM::cProcessing::ptr_t p = CreateCMMProcessing(from, fromProfile, to, toProfile, options);
    if (!p)
        return false;
    p->Process(values, dst, 1);
    return true;
}

struct sSavedKeys {
    const char* keys[4];
    int count;
};

// The settings keys, listed in the channel order of the float pixel, because Load fills its pixel
// by the same index.
sSavedKeys KeysOf(int kind)
{
    switch (kind) {
    case 1: return {{"L"}, 1};
    case 2: return {{"R", "G", "B"}, 3};
    case 3: return {{"C", "M", "Y", "K"}, 4};
    case 4: return {{"L", "a", "b"}, 3};
    default: return {{}, 0};
    }
}

} // namespace

// Returns the set with the index of its lowest bit: 0x6000 gives 13, and an empty set gives 32.
std::pair<uint32_t, int> ChannelSetFirstBit(uint32_t set) { return {set, set ? std::countr_zero(set) : 32}; }

ColorExchange::ColorExchange(int k) : kind(k) {}

// Scales Lab to 0..1: L 50 becomes 0.5, a 0 becomes about 0.502 and a 127 becomes 1.
ColorExchange ColorExchange::FromLab(const CMM::sCIELab& lab)
{
    ColorExchange v(4);
    v.values[0] = lab.L / 100.0f;
    v.values[1] = (lab.a + 128.0f) / 255.0f;
    v.values[2] = (lab.b + 128.0f) / 255.0f;
    v.values[3] = 1.0f;
    return v;
}

ColorExchange ColorExchange::FromQColor(const QColor& color)
{
    ColorExchange v(2);
    v.values[0] = float(color.redF());
    v.values[1] = float(color.greenF());
    v.values[2] = float(color.blueF());
    v.values[3] = float(color.alphaF());
    return v;
}

ColorExchange ColorExchange::FromPixel(const PixelFormat& format, const cProfile::ptr_t& profile, const void* pixel)
{
    const ChannelSet set = format.channelSet();
    ColorExchange v(KindOf(set));
    const auto* px = static_cast<const uint8_t*>(pixel);
    if (v.kind == 0) {
        // A pixel without colour is reduced to its lowest plain channel; the others are dropped.
        const int first = ChannelSetFirstBit(set & kPlainIds).second;
        v.channel = first < 32 ? first : kNoChannel;
        v.values[0] = 0;
        v.values[1] = 1;
        v.values[3] = 0;
        if (px && first < 32) {
            const int i = format.indexOf(first);
            v.values[0] = ReadSample(px + format.offset(i), format.pair(i).type);
        }
        return v;
    }
    v.profile = profile;
    // A null pixel still yields a value with the right kind and profile.
    if (!px)
        return v;
    // Channels the pixel lacks must have a value before the copy: colour starts at 0 and alpha at
    // 1, so a format without alpha gives an opaque colour.
    const PixelFormat own = v.GetPixelFormat();
    for (int i = 0; i < own.count(); ++i)
        v.values[i] = own.pair(i).id < kChAlpha ? 0.0f : 1.0f;
    for (int i = 0; i < format.count(); ++i) {
        const int at = own.indexOf(format.pair(i).id);
        if (at < 0 || format.pair(i).id == 0)
            continue;
        float f = 0;
        // A sample type that cannot be converted leaves the starting value in place.
        if (ConvertSamples(&f, px + format.offset(i), kTypeFloat, format.pair(i).type, 1))
            v.values[at] = f;
    }
    return v;
}

void ColorExchange::swap(ColorExchange& other) noexcept
{
    std::swap(kind, other.kind);
    std::swap(channel, other.channel);
    profile.swap(other.profile);
    std::swap(values, other.values);
}

PixelFormat ColorExchange::GetPixelFormat() const { return FloatFormat(FloatSetOf(kind, channel)); }

// Writes one pixel at dst. A colour goes through a processor or, failing that, the copy by id; a
// plain value is written directly as gray, converted as gray, or spread over the plain channels,
// depending on what the format holds.
void ColorExchange::ConvertToPixel(const PixelFormat& format, const cProfile::ptr_t& target, void* dst,
                                   const sXFormOptions& options) const
{
    auto* out = static_cast<uint8_t*>(dst);
    if (kind != 0) {
        const PixelFormat own = GetPixelFormat();
        if (!ConvertOne(own, profile, values, format, target, out, options))
            CopyById(own, values, format, out);
        return;
    }
    const ChannelSet colour = format.channelSet() & kSetColor;
    const int gray = format.indexOf(kChGray);
    // The test also does the writing. The set comparison has to come first, as it ensures that
    // gray is a valid index. A sample type that WriteSample refuses falls through to the
    // conversion below.
    if (colour == kSetGray && WriteSample(out + format.offset(gray), format.pair(gray).type, values[0])) {
        WritePlainChannels(format, out, 1.0f);
        return;
    }
    if (colour) {
        // A plain value stands for a gray level.
        const PixelFormat grayFormat(kSetGray, kTypeFloat);
        if (!ConvertOne(grayFormat, profile, values, format, target, out, options))
            CopyById(grayFormat, values, format, out);
        return;
    }
    // No colour channel in the format, so the value itself goes to its alpha, mask and similar
    // channels.
    WritePlainChannels(format, out, values[0]);
}

// The target's kind, channel and profile choose the format and stay as they are; its values are
// replaced.
void ColorExchange::ConvertTo(ColorExchange& target) const
{
    // Two plain values are copied across even when their channels differ.
    if (kind == 0 && target.kind == 0) {
        target.values[0] = values[0];
        return;
    }
    ConvertToPixel(target.GetPixelFormat(), target.profile, target.values, ValueOptions());
}

QColor ColorExchange::ToQColor(const cProfile::ptr_t& displayProfile) const
{
    QColor c;
    // QColor takes components from 0 to 1, so values outside are clamped and NaN becomes 0.
    const auto unit = [](float v) { return v > 0.0f ? std::min(qreal(v), qreal(1)) : qreal(0); };
    // Gray with no profile on either side needs no colour management, and its alpha is kept. A
    // plain value is shown as opaque gray.
    if (kind == 1 && !profile && !displayProfile) {
        c.setRgbF(unit(values[0]), unit(values[0]), unit(values[0]), unit(values[1]));
    } else if (kind == 0) {
        c.setRgbF(unit(values[0]), unit(values[0]), unit(values[0]), 1);
    } else {
        float rgba[4] = {0, 0, 0, 1};
        ConvertToPixel(RGBAFloatFormat(), displayProfile, rgba, ValueOptions());
        c.setRgbF(unit(rgba[0]), unit(rgba[1]), unit(rgba[2]), unit(rgba[3]));
    }
    return c;
}

bool ColorExchange::IsEqual(const ColorExchange& other, bool ignoreAlpha) const
{
    if (kind != other.kind || channel != other.channel || kind < 0 || kind > 4)
        return false;
    // Values to compare per kind, alpha included. CMYK has 5, or 4 when alpha is ignored; kind 0
    // has no alpha to leave out. Kinds beyond 4 compare as unequal, even to themselves.
    static constexpr int kCounts[5] = {1, 2, 4, 5, 4};
    const int n = kCounts[kind] - (ignoreAlpha && kind != 0 ? 1 : 0);
    for (int i = 0; i < n; ++i)
        if (!(values[i] == other.values[i]))
            return false;
    if (profile == other.profile)
        return true;
    // Two profiles that are both set but differ make the colours unequal. If one is missing, the
    // other has to be the working profile of this kind.
    if (profile && other.profile)
        return false;
    const cProfile::ptr_t working = WorkingProfileOf(kind);
    return working && (profile ? profile : other.profile) == working;
}

void ColorExchange::Save(SettingsGroupRW& group, const char* name, const ColorExchange& value)
{
    SettingsGroupRW sub(group, QString::fromUtf8(name));
    // Clears what an earlier value left behind. T is written only when alpha is not 1, so an old T
    // would otherwise be loaded with the new colour.
    sub.remove(QString());
    ColorExchange v = value;
    if (v.kind >= 1 && v.kind <= 4 && v.profile && v.profile != WorkingProfileOf(v.kind)) {
        // Loaded values carry the working profile: keep the colour as Lab.
        ColorExchange lab(4);
        value.ConvertToPixel(lab.GetPixelFormat(), {}, lab.values, ValueOptions());
        v = lab;
    }
    sub.setValue(QStringLiteral("colorSpace"), v.kind);
    const sSavedKeys keys = KeysOf(v.kind);
    for (int i = 0; i < keys.count; ++i)
        sub.setValue(QString::fromLatin1(keys.keys[i]), double(v.values[i]));
    // These kinds have no channel keys of their own: the channel goes under Extra and the value
    // under L.
    if (v.kind == 0 || v.kind == 5) {
        sub.setValue(QStringLiteral("Extra"), v.channel);
        sub.setValue(QStringLiteral("L"), double(v.values[0]));
    } else if (v.values[keys.count] != 1.0f) {
        sub.setValue(QStringLiteral("T"), double(v.values[keys.count]));
    }
}

ColorExchange ColorExchange::Load(const SettingsGroupRO& group, const char* name, const ColorExchange& defaultValue)
{
    const SettingsGroupRO sub(group, QString::fromUtf8(name));
    // A missing group reads as kind 0 with channel 0, which the range test below turns into the
    // default value.
    const int kind = sub.value(QStringLiteral("colorSpace"), 0).toInt();
    const auto number = [&](const char* key, double fallback) {
        return float(sub.value(QString::fromLatin1(key), fallback).toDouble());
    };
    if (kind == 0) {
        const int id = sub.value(QStringLiteral("Extra"), 0).toInt();
        if (id < kChAlpha || id > kChExtra)
            return defaultValue;
        const float v = number("L", 0.0);
        return FromPixel(PixelFormat(channelBit(id), kTypeFloat), {}, &v);
    }
    if (kind > 4)
        return defaultValue;
    const sSavedKeys keys = KeysOf(kind);
    // Room for four inks and alpha.
    float pixel[5] = {};
    for (int i = 0; i < keys.count; ++i)
        pixel[i] = number(keys.keys[i], 0.0);
    // Alpha follows the last colour value, at index 3 for RGB and 4 for CMYK. Without a T key the
    // colour is opaque.
    pixel[keys.count] = number("T", 1.0);
    return FromPixel(FloatFormat(FloatSetOf(kind, 0)), {}, pixel);
}

DragAndDropColorExchange::DragAndDropColorExchange(const ColorExchange& value) : ColorExchange(value) {}

bool DragAndDropColorExchange::hasFormat(const QString& mimeType) const
{
    return mimeType == QLatin1String(kMimeType) || QMimeData::hasFormat(mimeType);
}

// Announces the type next to those of the base class, matching hasFormat. No bytes are stored for
// it here; a receiver gets the colour through cast.
QStringList DragAndDropColorExchange::formats() const
{
    return QMimeData::formats() << QString::fromLatin1(kMimeType);
}

// Gives the colour held by the drag object itself, or null if the data is of another class.
const ColorExchange* DragAndDropColorExchange::cast(const QMimeData* data)
{
    return qobject_cast<const DragAndDropColorExchange*>(data);
}

void RegisterColorExchangeMetaType()
{
    if (!QMetaType::type("Veltrin::DataStorage::ColorExchange"))
        qRegisterMetaType<ColorExchange>("Veltrin::DataStorage::ColorExchange");
}

} // namespace Veltrin::DataStorage
