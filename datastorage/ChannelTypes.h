#pragma once
// Sample type codes, channel ids and channel sets of the pixel storage.
#include <QMetaType>
#include <QString>
#include <cstdint>

namespace Veltrin::DataStorage {

// -1 uint8, -2 uint16, -3 float, -4 double; n > 0 an opaque user element of n bytes.
using ChannelType = int32_t;
using ChannelId = int32_t;
using ChannelSet = uint32_t;

enum : ChannelType {
    kTypeU8 = -1,
    kTypeU16 = -2,
    kTypeFloat = -3,
    kTypeDouble = -4,
};

enum : ChannelId {
    kChNone = 0,
    kChGray = 1,
    kChRed = 2,
    kChGreen = 3,
    kChBlue = 4,
    kChCyan = 5,
    kChMagenta = 6,
    kChYellow = 7,
    kChBlack = 8,
    kChL = 9,
    kChA = 10,
    kChB = 11,
    kChIndexed = 12,
    kChAlpha = 13,
    kChMask = 14,
    kChSelection = 15,
    kChExtra = 16,
    kChVMask = 17,
    kChUserType0 = 18,
    kChUserType7 = 25,
    kMaxChannelSlots = 31, // planes and formats have slots for ids 0 to 30
};

enum : ChannelSet {
    kSetGray = 0x2,
    kSetRGB = 0x1C,
    kSetCMYK = 0x1E0,
    kSetLab = 0xE00,
    kSetIndexed = 0x1000,
    kSetColor = 0x1FFE,
    kSetNonColor = 0x7FFFE000,
};

constexpr ChannelSet channelBit(ChannelId id) { return ChannelSet(1u) << unsigned(id); }

// 1 << (~c & 31) for the numeric codes, the code itself for user elements, 0 for 0.
constexpr int elementSizeOf(ChannelType type) { return type < 0 ? 1 << (~type & 31) : type; }

constexpr bool isNumericType(ChannelType type) { return type <= -1 && type >= -4; }

// The colour-model part of a set (0x1FFE) when it names one of the five models, else 0.
constexpr ChannelSet colorModelOf(ChannelSet set)
{
    const ChannelSet c = set & kSetColor;
    return (c == kSetGray || c == kSetRGB || c == kSetCMYK || c == kSetLab || c == kSetIndexed) ? c : 0;
}

// The name written into settings: "Gray", "Alpha", "(UserType3)", "(wrong channel id)".
QString channelIdName(ChannelId id);

// The id at a fixed sort position 0..11, -1 beyond.
ChannelId channelIdByOrder(unsigned position);

// "Red|Green|Blue|Alpha" for 0x201C; empty for the empty set.
QString channelSetText(ChannelSet set);

// Writes the set's text under the key "Set" of a writable settings group.
template <class SettingsGroup>
void ChannelSetToSettings(ChannelSet set, SettingsGroup& group)
{
    group.setValue(QStringLiteral("Set"), channelSetText(set));
}

void registerChannelMetaTypes();

} // namespace Veltrin::DataStorage
