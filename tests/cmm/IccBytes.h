/*
 * Appends numbers in big-endian order to a byte array and stacks them into ICC tag elements, then
 * into a whole profile. Each tag builder starts from base() and returns one element without end
 * padding; profile() places these elements behind a 128-byte header and a tag table whose offsets
 * it computes. Nothing checks the values, so malformed profiles can be built through the arguments
 * or made afterwards with patch32().
 */
#pragma once
// Builds small ICC profiles byte by byte for the reader tests.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace IccBytes {

inline void u8(QByteArray& b, uint8_t v) { b.append(char(v)); }
inline void u16(QByteArray& b, uint16_t v)
{
    u8(b, uint8_t(v >> 8));
    u8(b, uint8_t(v));
}
inline void u32(QByteArray& b, uint32_t v)
{
    u16(b, uint16_t(v >> 16));
    u16(b, uint16_t(v));
}
// Signed 15.16 fixed point. The cast truncates toward zero, so half a unit is added away from zero
// to round: 0.9642 becomes 63190 (0xF6D6), -1 becomes 0xFFFF0000. v must lie within about -32768
// to 32768, or the cast to int32_t is undefined.
inline void s15(QByteArray& b, double v) { u32(b, uint32_t(int32_t(v * 65536.0 + (v < 0 ? -0.5 : 0.5)))); }
// Takes exactly four characters, so a shorter name needs its trailing spaces, as in "RGB ".
inline void sig(QByteArray& b, const char* s) { b.append(s, 4); }
inline uint32_t sigv(const char* s)
{
    return (uint32_t(uint8_t(s[0])) << 24) | (uint32_t(uint8_t(s[1])) << 16) | (uint32_t(uint8_t(s[2])) << 8) |
           uint8_t(s[3]);
}

inline QByteArray base(const char* type)
{
    QByteArray b;
    sig(b, type);
    u32(b, 0);
    return b;
}

inline QByteArray xyz(double x, double y, double z)
{
    QByteArray b = base("XYZ ");
    s15(b, x);
    s15(b, y);
    s15(b, z);
    return b;
}

inline QByteArray desc(const QByteArray& ascii)
{
    QByteArray b = base("desc");
    u32(b, uint32_t(ascii.size() + 1));
    b.append(ascii);
    u8(b, 0);
    // Empty Unicode and ScriptCode parts.
    u32(b, 0);
    u32(b, 0);
    u16(b, 0);
    u8(b, 0);
    // The ScriptCode field takes a fixed 67 bytes even when its count is 0.
    b.append(QByteArray(67, '\0'));
    return b;
}

inline QByteArray text(const QByteArray& t)
{
    QByteArray b = base("text");
    b.append(t);
    u8(b, 0);
    return b;
}

// Records of (language+country, text).
inline QByteArray mluc(const std::vector<std::pair<const char*, QString>>& records)
{
    QByteArray b = base("mluc");
    u32(b, uint32_t(records.size()));
    u32(b, 12);
    // Offsets count from the start of the element: 16 bytes come before the records, and each
    // record takes 12. With two records the first string begins at 40; if it is "Hi" (4 bytes),
    // the second begins at 44.
    uint32_t offset = 16 + 12 * uint32_t(records.size());
    QByteArray strings;
    for (const auto& [lc, t] : records) {
        u8(b, uint8_t(lc[0]));
        u8(b, uint8_t(lc[1]));
        u8(b, uint8_t(lc[2]));
        u8(b, uint8_t(lc[3]));
        u32(b, uint32_t(t.size() * 2));
        u32(b, offset + uint32_t(strings.size()));
        for (QChar c : t)
            u16(strings, c.unicode());
    }
    b.append(strings);
    return b;
}

inline QByteArray curv(const std::vector<uint16_t>& entries)
{
    QByteArray b = base("curv");
    u32(b, uint32_t(entries.size()));
    for (uint16_t v : entries)
        u16(b, v);
    return b;
}

inline QByteArray para(uint16_t function, const std::vector<double>& params)
{
    QByteArray b = base("para");
    u16(b, function);
    u16(b, 0);
    for (double p : params)
        s15(b, p);
    return b;
}

inline QByteArray sf32(const double m[9], int extraBytes = 0)
{
    QByteArray b = base("sf32");
    for (int i = 0; i < 9; ++i)
        s15(b, m[i]);
    b.append(QByteArray(extraBytes, '\0'));
    return b;
}

struct Tag {
    const char* signature;
    QByteArray data;
};

struct Header {
    uint32_t version = 0x02100000;
    const char* deviceClass = "mntr";
    const char* colorSpace = "RGB ";
    const char* pcs = "XYZ ";
    const char* magic = "acsp";
    double illuminant[3] = {0.9642, 1.0, 0.8249};
    uint32_t flags = 0;
    uint32_t intent = 1;
};

// Header, tag table and tag data (each tag 4-aligned). sizeOverride
// replaces the size field when not 0.
inline QByteArray profile(const Header& h, const std::vector<Tag>& tags, uint32_t sizeOverride = 0)
{
    QByteArray b;
    u32(b, 0); // size, patched below
    sig(b, "lcms");
    u32(b, h.version);
    sig(b, h.deviceClass);
    sig(b, h.colorSpace);
    sig(b, h.pcs);
    for (uint16_t d : {2024, 5, 17, 13, 45, 30})
        u16(b, d);
    sig(b, h.magic);
    sig(b, "APPL");
    u32(b, h.flags);
    sig(b, "TEST");
    u32(b, 42);
    u32(b, 7);
    u32(b, 0);
    u32(b, h.intent);
    for (double v : h.illuminant)
        s15(b, v);
    sig(b, "TEST");
    for (int i = 0; i < 16; ++i)
        u8(b, uint8_t(i + 1));
    // Fills the header up to 128 bytes, which the tag offsets below rely on.
    b.append(QByteArray(28, '\0'));
    u32(b, uint32_t(tags.size()));
    uint32_t offset = 128 + 4 + 12 * uint32_t(tags.size());
    QByteArray data;
    for (const Tag& t : tags) {
        sig(b, t.signature);
        u32(b, offset + uint32_t(data.size()));
        // The recorded size leaves out the padding: a one-entry curv has size 14 but takes 16
        // bytes, so the next tag stays aligned.
        u32(b, uint32_t(t.data.size()));
        data.append(t.data);
        while (data.size() % 4)
            u8(data, 0);
    }
    b.append(data);
    const uint32_t size = sizeOverride ? sizeOverride : uint32_t(b.size());
    for (int i = 0; i < 4; ++i)
        b[i] = char(size >> (24 - 8 * i));
    return b;
}

// Overwrites a big-endian u32 at a byte position.
inline void patch32(QByteArray& b, int pos, uint32_t v)
{
    // The four bytes must already exist. In a profile() result, 128 is the tag count and 136 the
    // first tag's offset.
    for (int i = 0; i < 4; ++i)
        b[pos + i] = char(v >> (24 - 8 * i));
}

} // namespace IccBytes
