// Generates the built-in CMYK output profile: version 2.1, class 'prtr',
// CMYK data, Lab connection space, from the naive subtractive model of
// CmykModel.h. Tables: A2B0 = A2B2 (shared) and A2B1 as lut16 (9 grid
// points, 256-entry input and 2-entry output tables), B2A0..B2A2 as lut8
// (33 grid points) and a lut8 gamut tag.
#include "cmm/ColorMath.h"
#include "tools/cmyk-profile/CmykModel.h"
#include "tools/cmyk-profile/IccWriter.h"

#include <QFile>

#include <cstdio>
#include <cstring>

using namespace Veltrin::CMM;

namespace {

// Begins a tag's data with its type and four reserved zero bytes, so it must run before the tag's
// own fields are appended.
void TagBase(IccWriter& w, const char* type)
{
    w.sig(type);
    w.u32(0);
}

QByteArray DescTag(const char* text)
{
    IccWriter w;
    TagBase(w, "desc");
    // The count includes the terminating zero, which the loop writes too: a 20-character text
    // gives n = 21.
    const uint32_t n = uint32_t(strlen(text)) + 1;
    w.u32(n);
    for (uint32_t i = 0; i < n; ++i)
        w.u8(uint8_t(text[i]));
    w.u32(0); // Unicode language
    w.u32(0); // Unicode count
    w.u16(0); // ScriptCode code
    w.u8(0);  // ScriptCode count
    // The ScriptCode text is a fixed 67-byte field, written in full even though its count is 0.
    for (int i = 0; i < 67; ++i)
        w.u8(0);
    return w.bytes();
}

QByteArray TextTag(const char* text)
{
    IccWriter w;
    TagBase(w, "text");
    for (const char* p = text; *p; ++p)
        w.u8(uint8_t(*p));
    w.u8(0);
    return w.bytes();
}

QByteArray XYZTag(const sCIEXYZ& v)
{
    IccWriter w;
    TagBase(w, "XYZ ");
    w.s15(v.X);
    w.s15(v.Y);
    w.s15(v.Z);
    return w.bytes();
}

void IdentityMatrix(IccWriter& w)
{
    // Entries 0, 4 and 8 are the diagonal. The lut types apply this matrix only to XYZ input, so
    // it stays the identity here.
    for (int i = 0; i < 9; ++i)
        w.s15(i % 4 == 0 ? 1.0 : 0.0);
}

// CMYK -> Lab (version 2 16-bit encoding).
QByteArray DeviceToPcs()
{
    constexpr int points = 9;
    IccWriter w;
    TagBase(w, "mft2");
    w.u8(4);
    w.u8(3);
    w.u8(points);
    w.u8(0);
    IdentityMatrix(w);
    w.u16(256);
    w.u16(2);
    // Identity curves: the factor 257 spreads 0..255 exactly over 16 bits, as 255 * 257 = 65535.
    for (int ch = 0; ch < 4; ++ch)
        for (int i = 0; i < 256; ++i)
            w.u16(uint16_t(i * 257));
    // The last input channel must vary fastest, so K is the innermost loop; another nesting would
    // assign colours to the wrong inks. 9^4 = 6561 nodes of three 16-bit values take 39366 bytes.
    for (int c = 0; c < points; ++c)
        for (int m = 0; m < points; ++m)
            for (int y = 0; y < points; ++y)
                for (int k = 0; k < points; ++k) {
                    const float s = 1.0f / (points - 1);
                    const sLab16 lab = EncodeLab16(CmykModel::ToLab({c * s, m * s, y * s, k * s}));
                    w.u16(lab.L);
                    w.u16(lab.a);
                    w.u16(lab.b);
                }
    for (int ch = 0; ch < 3; ++ch) {
        w.u16(0);
        w.u16(0xFFFF);
    }
    return w.bytes();
}

// The Lab colour of a node of a 33-point 8-bit Lab grid.
sCIELab GridLab(int l, int a, int b)
{
    // The steps follow the 8-bit Lab encoding, which stores a and b plus 128: index 0 gives -128
    // and 32 gives 127. Index 16 gives -0.5, so no node lies exactly on the neutral axis.
    return {100.0f * l / 32.0f, a * 255.0f / 32.0f - 128.0f, b * 255.0f / 32.0f - 128.0f};
}

uint8_t Byte(float v) { return uint8_t(RoundClamp(double(v) * 255.0, 0, 255)); }

// Lab -> CMYK, or the gamut tag (0 in gamut, 255 out).
QByteArray PcsToDevice(bool gamut)
{
    constexpr int points = 33;
    IccWriter w;
    TagBase(w, "mft1");
    w.u8(3);
    // Must match the bytes written per node and the number of output tables at the end; all three
    // depend on gamut.
    w.u8(gamut ? 1 : 4);
    w.u8(points);
    w.u8(0);
    IdentityMatrix(w);
    for (int ch = 0; ch < 3; ++ch)
        for (int i = 0; i < 256; ++i)
            w.u8(uint8_t(i));
    for (int l = 0; l < points; ++l)
        for (int a = 0; a < points; ++a)
            for (int b = 0; b < points; ++b) {
                const sCIELab lab = GridLab(l, a, b);
                const CmykModel::Ink ink = CmykModel::FromLab(lab);
                if (gamut) {
                    // A round trip tests the gamut: FromLab moves an unprintable colour to a
                    // printable one, so ToLab lands away from the node. A difference of up to 5
                    // still counts as in gamut.
                    w.u8(DeltaE(lab, CmykModel::ToLab(ink)) > 5.0f ? 255 : 0);
                } else {
                    w.u8(Byte(ink.c));
                    w.u8(Byte(ink.m));
                    w.u8(Byte(ink.y));
                    w.u8(Byte(ink.k));
                }
            }
    for (int ch = 0; ch < (gamut ? 1 : 4); ++ch)
        for (int i = 0; i < 256; ++i)
            w.u8(uint8_t(i));
    return w.bytes();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.icc>\n", argv[0]);
        return 2;
    }
    // The tag list below refers to these entries by position, so inserting or moving one means
    // renumbering the indices there.
    const std::vector<QByteArray> data = {
        DescTag("Lumidor Generic CMYK"),
        TextTag("No copyright; generated profile, free to use"),
        XYZTag(CmykModel::PaperWhite()),
        DeviceToPcs(),
        DeviceToPcs(),
        PcsToDevice(false),
        PcsToDevice(false),
        PcsToDevice(false),
        PcsToDevice(true),
    };
    const std::vector<IccTag> tags = {{"desc", 0}, {"cprt", 1}, {"wtpt", 2}, {"A2B0", 3}, {"A2B2", 3},
                                      {"A2B1", 4}, {"B2A0", 5}, {"B2A1", 6}, {"B2A2", 7}, {"gamt", 8}};
    const QByteArray profile = WriteProfile({"prtr", "CMYK", "Lab ", 0x02100000}, tags, data);
    QFile out(QString::fromLocal8Bit(argv[1]));
    // The write is tried only after a successful open, and a partial write also counts as failure.
    if (!out.open(QIODevice::WriteOnly) || out.write(profile) != profile.size()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    std::printf("%s: %d bytes\n", argv[1], int(profile.size()));
    return 0;
}
