/*
 * Assembles a complete ICC profile in memory: a 128-byte header, the tag table, then the data
 * blocks. Offsets are worked out before any block is appended, so both passes must pad alike. The
 * total size is known last and overwrites the first four bytes.
 */
#include "tools/cmyk-profile/IccWriter.h"

#include <cmath>

// Signed 16.16 fixed point: 1.0 becomes 65536 and 0.9642 becomes 63190.
void IccWriter::s15(double v) { u32(uint32_t(int32_t(std::lround(v * 65536.0)))); }

QByteArray WriteProfile(const IccHeader& h, const std::vector<IccTag>& tags, const std::vector<QByteArray>& data)
{
    IccWriter w;
    w.u32(0); // size, patched below
    w.sig("VLTN");
    w.u32(h.version);
    w.sig(h.deviceClass);
    w.sig(h.colorSpace);
    w.sig(h.pcs);
    for (uint16_t d : {2024, 1, 1, 0, 0, 0}) // fixed, so the file is reproducible
        w.u16(d);
    w.sig("acsp");
    w.sig("APPL");
    w.u32(0);
    w.sig("VLTN");
    w.u32(0);
    w.u32(0);
    w.u32(0);
    w.u32(0); // perceptual
    w.s15(0.9642);
    w.s15(1.0);
    w.s15(0.8249);
    w.sig("VLTN");
    for (int i = 0; i < 16 + 28; ++i)
        w.u8(0);
    w.u32(uint32_t(tags.size()));

    // Data blocks follow the table, each 4-aligned.
    std::vector<uint32_t> offsets;
    // Header, tag count and 12 bytes per tag: ten tags put the first block at 128 + 4 + 120 = 252.
    uint32_t at = 128 + 4 + 12 * uint32_t(tags.size());
    for (const QByteArray& d : data) {
        offsets.push_back(at);
        at += uint32_t((d.size() + 3) / 4 * 4);
    }
    for (const IccTag& t : tags) {
        w.sig(t.signature);
        w.u32(offsets[size_t(t.dataIndex)]);
        w.u32(uint32_t(data[size_t(t.dataIndex)].size()));
    }
    QByteArray out = w.bytes();
    for (const QByteArray& d : data) {
        out.append(d);
        while (out.size() % 4)
            out.append('\0');
    }
    const uint32_t size = uint32_t(out.size());
    for (int i = 0; i < 4; ++i)
        out[i] = char(size >> (24 - 8 * i));
    return out;
}
