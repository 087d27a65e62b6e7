/*
 * Parses hand-built ICC profiles, from memory and from files, and checks the values that come out
 * or the message logged when one is refused. The byte helpers write tags and lay out a profile;
 * the tests then patch single fields, relying on a 128-byte header, a four-byte tag count and
 * twelve-byte entries of signature, offset and size. The last tests build lookup tables directly
 * and check which stages are switched on, how values are interpolated and how nodes are sampled or
 * patched. Loading the seed files needs the source tree at run time.
 */
#include "cmm/Profile.h"
#include "IccBytes.h"
#include "LogCapture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace Veltrin::CMM;
using namespace IccBytes;

namespace {

bool Load(cProfile& p, const QByteArray& bytes) { return p.LoadMemory(bytes.constData(), size_t(bytes.size())); }

// The three curves use three encodings: a lone gamma value, an empty curve and a parametric one.
// The vcgt tag is there for a type the reader keeps as raw bytes.
std::vector<Tag> RgbTags()
{
    return {{"desc", desc("Test RGB")},
            {"cprt", text("No rights reserved")},
            {"wtpt", xyz(0.9505, 1.0, 1.089)},
            {"rXYZ", xyz(0.4361, 0.2225, 0.0139)},
            {"rTRC",
             [] {
                 QByteArray b = base("curv");
                 // A count of 1 means that the value is a gamma with eight fraction bits: 0x0233
                 // is 563, and 563 / 256 = 2.19921875, the number the version 2 test expects.
                 u32(b, 1);
                 u16(b, 0x0233);
                 return b;
             }()},
            {"gTRC", curv({})},
            {"bTRC", para(3, {2.4, 0.947867, 0.052133, 0.077399, 0.04045})},
            {"vcgt", base("vcgt") + QByteArray(10, '\x5')}};
}

// A profile whose tag table holds entries of the chosen signatures, all on
// one block of data.
QByteArray SharingOneBlock(const std::vector<uint32_t>& signatures, const QByteArray& block)
{
    QByteArray b = profile(Header{}, {}).left(128);
    u32(b, uint32_t(signatures.size()));
    // The block starts right behind the table: with ten entries at 128 + 4 + 120 = 252.
    const uint32_t offset = 128 + 4 + 12 * uint32_t(signatures.size());
    for (uint32_t s : signatures) {
        u32(b, s);
        u32(b, offset);
        u32(b, uint32_t(block.size()));
    }
    b.append(block);
    patch32(b, 0, uint32_t(b.size()));
    return b;
}

// lut16 of 3 in and 3 out on a grid of 9 points, with two-entry curves.
QByteArray Lut16Grid9()
{
    QByteArray l = base("mft2");
    u8(l, 3);
    u8(l, 3);
    u8(l, 9);
    u8(l, 0);
    for (double v : {1, 0, 0, 0, 1, 0, 0, 0, 1})
        s15(l, v);
    u16(l, 2);
    u16(l, 2);
    for (int c = 0; c < 3; ++c) {
        u16(l, 0);
        u16(l, 0xFFFF);
    }
    // 9 * 9 * 9 * 3 = 2187 values. The largest, 2186 * 29 = 63394, still fits 16 bits, so no value
    // wraps.
    for (int i = 0; i < 9 * 9 * 9 * 3; ++i)
        u16(l, uint16_t(i * 29));
    for (int c = 0; c < 3; ++c) {
        u16(l, 0);
        u16(l, 0xFFFF);
    }
    return l;
}

// Row by row. Applied to the D65 white, the first row gives 1.0478 * 0.9505 + 0.0229 - 0.0501 *
// 1.089 = 0.9643, the X of D50 within rounding.
const double kBradfordD65toD50[9] = {1.0478, 0.0229, -0.0501, 0.0295, 0.9905, -0.0171, -0.0092, 0.0150, 0.7521};

} // namespace

TEST(ProfileRead, VersionTwoHeaderAndTags)
{
    cProfile p;
    ASSERT_TRUE(Load(p, profile(Header{}, RgbTags())));
    EXPECT_EQ(p.version, 0x02100000u);
    EXPECT_EQ(p.deviceClass, Sig("mntr"));
    EXPECT_EQ(p.colorSpace, Sig("RGB "));
    EXPECT_EQ(p.dataColorSpace(), cProfileBase::kRGB);
    EXPECT_EQ(p.pcs, Sig("XYZ "));
    EXPECT_EQ(p.cmmType, Sig("lcms"));
    EXPECT_EQ(p.manufacturer, Sig("TEST"));
    EXPECT_EQ(p.model, 42u);
    EXPECT_EQ(p.attributes, 7u);
    EXPECT_EQ(p.renderingIntent, 1u);
    EXPECT_EQ(p.profileId[0], 1);
    EXPECT_EQ(p.profileId[15], 16);
    EXPECT_EQ(p.creationTime, QDateTime(QDate(2024, 5, 17), QTime(13, 45, 30), Qt::LocalTime));
    EXPECT_NEAR(p.illuminant.Z, 0.8249f, 1e-4f);

    EXPECT_EQ(p.Text(Sig("desc")), QStringLiteral("Test RGB"));
    EXPECT_EQ(p.Text(Sig("cprt")), QStringLiteral("No rights reserved"));
    EXPECT_EQ(p.DisplayName(), QStringLiteral("Test RGB"));
    ASSERT_TRUE(p.Tag<sCIEXYZ>(Sig("rXYZ")));
    EXPECT_NEAR(p.Tag<sCIEXYZ>(Sig("rXYZ"))->X, 0.4361f, 1e-4f);
    // Version 2: the media white is the tag as written.
    EXPECT_NEAR(p.mediaWhitePoint.Z, 1.089f, 1e-4f);
    EXPECT_EQ(p.mediaBlackPoint.Y, 0.0f);

    // A lone gamma value is given type 1 and expanded to a table of 4096 entries.
    const sToneCurve* r = p.Tag<sToneCurve>(Sig("rTRC"));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->type, 1);
    EXPECT_FLOAT_EQ(r->params[0], 2.19921875f);
    EXPECT_EQ(r->entries(), 4096);
    const sToneCurve* g = p.Tag<sToneCurve>(Sig("gTRC"));
    ASSERT_TRUE(g);
    // An empty curve means identity, stored as its two end points.
    EXPECT_EQ(g->table, (std::vector<uint16_t>{0, 65535}));
    EXPECT_EQ(g->checksum, CurveChecksum(*g));
    const sToneCurve* b = p.Tag<sToneCurve>(Sig("bTRC"));
    ASSERT_TRUE(b);
    // The stored type is one above the file's function number: 3 becomes 4. Function 3 has five
    // parameters, so the sixth stays 0.
    EXPECT_EQ(b->type, 4);
    EXPECT_NEAR(b->params[4], 0.04045f, 1e-4f);
    EXPECT_EQ(b->params[5], 0.0f);
    const sUnknownTag* raw = p.Tag<sUnknownTag>(Sig("vcgt"));
    ASSERT_TRUE(raw);
    // The raw data includes the eight bytes of type signature and reserved field: 8 + 10 = 18.
    EXPECT_EQ(raw->data.size(), 18u);
}

TEST(ProfileRead, VersionFourAdaptsTheMediaWhite)
{
    Header h;
    h.version = 0x04300000;
    std::vector<Tag> tags = {{"desc", mluc({{"deDE", "Profil"}, {"enGB", "Profile GB"}, {"enUS", "Profile US"}})},
                             {"wtpt", xyz(0.9642, 1.0, 0.8249)},
                             {"chad", sf32(kBradfordD65toD50)}};
    cProfile v4;
    ASSERT_TRUE(Load(v4, profile(h, tags)));
    EXPECT_TRUE(v4.IsVersion4());
    EXPECT_EQ(v4.DisplayName(), QStringLiteral("Profile US"));
    // In version 4 the white is stored adapted to D50, so the chad matrix is undone to get D65
    // back. The matrix has four decimals, hence the wider tolerance.
    EXPECT_NEAR(v4.mediaWhitePoint.X, 0.9505f, 2e-3f);
    EXPECT_NEAR(v4.mediaWhitePoint.Z, 1.089f, 2e-3f);

    // The same tags under version 2: chad is not applied and the white stays as written.
    h.version = 0x02400000;
    cProfile v2;
    ASSERT_TRUE(Load(v2, profile(h, tags)));
    EXPECT_NEAR(v2.mediaWhitePoint.X, 0.9642f, 1e-4f);

    tags.erase(tags.begin() + 1, tags.end());
    cProfile bare;
    ASSERT_TRUE(Load(bare, profile(Header{}, tags)));
    EXPECT_EQ(bare.mediaWhitePoint.X, 0.9642f);
}

TEST(ProfileRead, MultiLocalizedTextChoice)
{
    const std::vector<std::pair<std::vector<std::pair<const char*, QString>>, QString>> cases = {
        {{{"deDE", "de"}, {"enGB", "gb"}, {"enUS", "us"}}, "us"},
        {{{"frFR", "fr"}, {"deDE", "de"}}, "fr"},
        {{{"enGB", "gb"}, {"frFR", "fr"}}, "gb"},
    };
    // enUS wins even when it stands last. In the lists without it the first record is taken, fr
    // before de and gb before fr.
    for (const auto& [records, expected] : cases) {
        cProfile p;
        ASSERT_TRUE(Load(p, profile(Header{}, {{"desc", mluc(records)}})));
        EXPECT_EQ(p.Text(Sig("desc")), expected);
    }
    // A 30000-byte string is cut to 10240 code units.
    cProfile p;
    ASSERT_TRUE(Load(p, profile(Header{}, {{"desc", mluc({{"enUS", QString(15000, QChar('x'))}})}})));
    EXPECT_EQ(p.Text(Sig("desc")).size(), 10240);
}

TEST(ProfileRead, TableEdgeCasesThatLoad)
{
    // Two entries with one signature: the later wins.
    cProfile dup;
    ASSERT_TRUE(Load(dup, profile(Header{}, {{"desc", desc("first")}, {"desc", desc("second")}})));
    EXPECT_EQ(dup.Text(Sig("desc")), QStringLiteral("second"));

    // A profile size of 140 holds exactly one table entry.
    cProfile small;
    // 140 - 128 = 12 bytes, the length of one entry; the refusal test shows two entries failing at
    // the same size.
    EXPECT_TRUE(Load(small, profile(Header{}, {{"desc", desc("one")}}, 140)));

    // The last tag lies beyond the block: the earlier ones stay.
    QByteArray bytes = profile(Header{}, {{"desc", desc("kept")}, {"cprt", text("lost")}});
    // Header, count, first entry and the second signature come to 148, the place of the second
    // entry's offset.
    patch32(bytes, 128 + 4 + 12 + 4, uint32_t(bytes.size() + 100));
    cProfile cut;
    ASSERT_TRUE(Load(cut, bytes));
    EXPECT_EQ(cut.Text(Sig("desc")), QStringLiteral("kept"));
    EXPECT_FALSE(cut.HasTag(Sig("cprt")));

    // Illuminants on a 0..100 scale are brought down; one small value stops it.
    Header h;
    h.illuminant[0] = 96.42;
    h.illuminant[1] = 100;
    h.illuminant[2] = 82.49;
    cProfile scaled;
    ASSERT_TRUE(Load(scaled, profile(h, {{"wtpt", xyz(96.42, 100, 82.49)}})));
    EXPECT_NEAR(scaled.illuminant.X, 0.9642f, 1e-4f);
    EXPECT_NEAR(scaled.mediaWhitePoint.Z, 0.8249f, 1e-4f);
    h.illuminant[2] = 1.5;
    cProfile unscaled;
    ASSERT_TRUE(Load(unscaled, profile(h, {{"desc", desc("x")}})));
    EXPECT_NEAR(unscaled.illuminant.X, 96.42f, 1e-3f);

    // Tags sharing their bytes are read on their own.
    QByteArray shared = profile(Header{}, {{"rXYZ", xyz(0.5, 0.25, 0.125)}, {"gXYZ", xyz(0, 0, 0)}});
    // Moves the gXYZ offset to 156, the end of a two-entry table, where the rXYZ data begins. Its
    // own data is zero, so an X of 0.5 can come only from the shared bytes.
    patch32(shared, 128 + 4 + 12 + 4, 128 + 4 + 24);
    cProfile sharing;
    ASSERT_TRUE(Load(sharing, shared));
    EXPECT_EQ(sharing.Tag<sCIEXYZ>(Sig("gXYZ"))->X, 0.5f);
}

TEST(ProfileRead, RefusalsWithTheirMessages)
{
    // Position of the tag count. The first entry follows at table + 4, with its offset at table +
    // 8 and its size at table + 12; each further entry lies 12 bytes on.
    const int table = 128;
    struct Case {
        const char* name;
        std::function<QByteArray()> bytes;
        // When empty, only the refusal is checked and not its wording.
        QString message;
    };
    const Case cases[] = {
        {"size 127",
         [] {
             return profile(Header{}, {{"desc", desc("x")}}, 127);
         },
         "Invalid 'MemoryBlock' profile header\n"},
        {"bad magic",
         [] {
             Header h;
             h.magic = "ascp";
             return profile(h, {{"desc", desc("x")}});
         },
         "Corrupted profile header\n"},
        {"short block", [] { return profile(Header{}, {}).left(100); }, "Invalid 'MemoryBlock' profile header\n"},
        {"no tags", [] { return profile(Header{}, {}); }, "Corrupted 'MemoryBlock' profile structure\n"},
        {"negative count",
         [=] {
             QByteArray b = profile(Header{}, {{"desc", desc("x")}});
             // Reads as -1 when taken as a signed number.
             patch32(b, table, 0xFFFFFFFF);
             return b;
         },
         "Corrupted 'MemoryBlock' profile structure\n"},
        {"table beyond size",
         [] {
             return profile(Header{}, {{"desc", desc("x")}, {"cprt", text("y")}}, 140);
         },
         "Corrupted 'MemoryBlock' profile structure\n"},
        {"huge count",
         [=] {
             QByteArray b = profile(Header{}, {{"desc", desc("x")}}, 0xFFFFFFF0);
             // The table would take 12 * 0x10000000 = 0xC0000000 bytes, which the stated size of
             // 0xFFFFFFF0 has room for. The refusal therefore has to come from the real length of
             // the block.
             patch32(b, table, 0x10000000);
             return b;
         },
         ""},
        {"offset 127",
         [=] {
             QByteArray b = profile(Header{}, {{"desc", desc("x")}});
             // The header's last byte, one short of the first position behind the header.
             patch32(b, table + 8, 127);
             return b;
         },
         "Invalid icTags1["},
        {"size 0",
         [=] {
             QByteArray b = profile(Header{}, {{"cprt", text("x")}, {"desc", desc("x")}});
             // Size field of the second entry. Its offset in the message is 156 for the end of the
             // table plus 12 for the padded text tag.
             patch32(b, table + 4 + 12 + 8, 0);
             return b;
         },
         ", offset: 168, size: 0\n"},
        {"curve too large",
         [] {
             QByteArray c = base("curv");
             u32(c, 65536);
             return profile(Header{}, {{"kTRC", c}});
         },
         "Too large curve table: 65536 items.\n"},
        {"curve count beyond data",
         [] {
             QByteArray c = base("curv");
             u32(c, 60000);
             return profile(Header{}, {{"kTRC", c}});
         },
         ""},
        {"para 5",
         [] {
             // The ICC format defines functions 0 to 4, so 5 is the first unknown one.
             return profile(Header{}, {{"kTRC", para(5, {1, 1, 1, 1, 1, 1, 1})}});
         },
         "Unknown parametric curve type '5' found.\n"},
        {"desc count",
         [] {
             QByteArray d = base("desc");
             u32(d, 100);
             d.append("abc");
             return profile(Header{}, {{"desc", d}});
         },
         "Invalid TextDescriptionType structure\n"},
        {"wrong type",
         [] {
             // A well-formed text tag under a curve signature; the message gives the type found in
             // hex, 64657363 for desc.
             return profile(Header{}, {{"rTRC", desc("gamma")}});
         },
         "Bad tag signature 64657363 found\n"},
        {"zero type",
         [] {
             return profile(Header{}, {{"wtpt", QByteArray(20, '\0')}});
         },
         "Bad icTagBase\n"},
        {"chad 56",
         [] {
             return profile(Header{}, {{"chad", sf32(kBradfordD65toD50, 12)}});
         },
         "Bad array size of 4 entries.\n"},
        {"chrm 2",
         [] {
             QByteArray c = base("chrm");
             u16(c, 2);
             u16(c, 0);
             // Four numbers make two complete x, y pairs, so the data matches the count and the
             // count itself is what gets refused.
             for (int i = 0; i < 4; ++i)
                 s15(c, 0.3);
             return profile(Header{}, {{"chrm", c}});
         },
         "Bad channels count 2.\n"},
        {"text huge size",
         [=] {
             QByteArray b = profile(Header{}, {{"cprt", text("x")}});
             patch32(b, table + 12, 0x7FFFFFF0);
             return b;
         },
         "Invalid plane text structure\n"},
        {"lut16 huge grid",
         [] {
             QByteArray l = base("mft2");
             u8(l, 16);
             u8(l, 3);
             // 255 to the power of 16 nodes is far beyond 64 bits, so the table size cannot be
             // found by plain multiplication.
             u8(l, 255);
             u8(l, 0);
             for (int i = 0; i < 9; ++i)
                 s15(l, 1);
             u16(l, 2);
             u16(l, 2);
             return profile(Header{}, {{"A2B0", l}});
         },
         "Invalid CLUT structure\n"},
        {"lut type",
         [] {
             return profile(Header{}, {{"A2B0", base("mft3") + QByteArray(40, '\0')}});
         },
         "Bad tag signature 6d667433 found\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps one case from matching a message logged by another.
        LogCapture log;
        cProfile p;
        EXPECT_FALSE(Load(p, c.bytes())) << c.name;
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << log.all().toStdString();
        }
    }
}

TEST(ProfileRead, SharedTagDataHasAReadBudget)
{
    // Every table tag on one lut16 reads it ten times over: that still loads.
    const std::vector<uint32_t> tables = {Sig("A2B0"), Sig("A2B1"), Sig("A2B2"), Sig("B2A0"), Sig("B2A1"),
                                          Sig("B2A2"), Sig("gamt"), Sig("pre0"), Sig("pre1"), Sig("pre2")};
    cProfile shared;
    // One block is 4450 bytes and the profile 4702. Ten reads make 44500 bytes, below the budget
    // of 16 * 4702 = 75232.
    ASSERT_TRUE(Load(shared, SharingOneBlock(tables, Lut16Grid9())));
    for (uint32_t s : tables) {
        ASSERT_TRUE(shared.Tag<cLUT>(s)) << s;
        // Entry 100 was written as 100 * 29; finding it under each signature shows that the table
        // was read in full for each tag.
        EXPECT_EQ(shared.Tag<cLUT>(s)->table[100], 2900) << s;
    }

    // Thousands of entries on one block would read (and, for private tags,
    // keep) it thousands of times: refused once the budget is spent.
    std::vector<uint32_t> privateTags, tableTags;
    for (uint32_t i = 0; i < 3000; ++i) {
        privateTags.push_back(0x70000000u + i);
        tableTags.push_back(tables[i % tables.size()]);
    }
    // With private tags 3000 * 65536 bytes, about 197 million, stand against 16 * 101668, about
    // 1.6 million. With table tags it is 3000 * 4450, about 13 million, against 16 * 40582, about
    // 650 thousand.
    const std::pair<const char*, QByteArray> hostile[] = {
        {"private tags", SharingOneBlock(privateTags, QByteArray(65536, '\x1'))},
        {"table tags", SharingOneBlock(tableTags, Lut16Grid9())},
    };
    for (const auto& [name, bytes] : hostile) {
        LogCapture log;
        cProfile p;
        EXPECT_FALSE(Load(p, bytes)) << name;
        EXPECT_TRUE(log.contains(QStringLiteral("Tags of 'MemoryBlock' profile read more than 16 times its size\n")))
            << name << ": " << log.all().toStdString();
    }
}

TEST(ProfileRead, FilesAndDisplayNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.icc"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(profile(Header{}, RgbTags()));
    // Closing writes out buffered bytes; LoadFile opens the path anew and could otherwise see a
    // short file.
    f.close();
    cProfile p;
    EXPECT_TRUE(p.LoadFile(path));
    EXPECT_EQ(p.DisplayName(), QStringLiteral("Test RGB"));
    LogCapture log;
    cProfile missing;
    EXPECT_FALSE(missing.LoadFile(dir.filePath(QStringLiteral("none.icc"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to open file ")));

    struct Names {
        const char *desc, *dmnd, *dmdd, *expected;
    };
    const Names names[] = {
        {"Copyright 2020", nullptr, "Model", "Model"},
        {"Photo", "Maker", nullptr, "Maker - Photo"},
        {"Maker Photo", "maker", nullptr, "Maker Photo"},
        {nullptr, "Maker", "Model", "Model - Maker"},
        {"Photo", "see http://maker", nullptr, "Photo"},
        {nullptr, "MakerCorp", "MakerCorp 500", "MakerCorp 500"},
        {nullptr, "Maker", "A model description longer than thirty", "A model description longer than thirty"},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Names& n : names) {
        cProfile q;
        if (n.desc)
            q.SetText(Sig("desc"), QString::fromUtf8(n.desc));
        if (n.dmnd)
            q.SetText(Sig("dmnd"), QString::fromUtf8(n.dmnd));
        if (n.dmdd)
            q.SetText(Sig("dmdd"), QString::fromUtf8(n.dmdd));
        EXPECT_EQ(q.DisplayName(), QString::fromUtf8(n.expected));
    }
}

TEST(ProfileRead, LookupTables)
{
    // lut16: 3 in, 3 out, 2 grid points, identity curves and matrix.
    QByteArray l = base("mft2");
    u8(l, 3);
    u8(l, 3);
    u8(l, 2);
    u8(l, 0);
    const double id[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (double v : id)
        s15(l, v);
    u16(l, 2);
    u16(l, 2);
    for (int c = 0; c < 3; ++c) {
        u16(l, 0);
        u16(l, 0xFFFF);
    }
    // 2 * 2 * 2 nodes of 3 outputs make 24 values. The step of 1000 exposes a wrong byte order:
    // 0x03E8 would be read as 0xE803.
    for (int i = 0; i < 24; ++i)
        u16(l, uint16_t(i * 1000));
    for (int c = 0; c < 3; ++c) {
        u16(l, 0);
        u16(l, 0xFFFF);
    }
    cProfile p;
    ASSERT_TRUE(Load(p, profile(Header{}, {{"A2B0", l}})));
    const cLUT* lut = p.Tag<cLUT>(Sig("A2B0"));
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->tagType, Sig("mft2"));
    // Identity curves and an identity matrix switch on no stage; only the grid remains.
    EXPECT_EQ(lut->flags, uint32_t(cLUT::kLutGrid));
    EXPECT_EQ(lut->inputChannels, 3);
    ASSERT_EQ(lut->table.size(), 24u);
    // Every entry in its place, each read high byte first.
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(lut->table[size_t(i)], i * 1000) << i;

    // lut8 B2A0 of a Lab-connection RGB profile: the identity matrix is scaled by 257/256.
    QByteArray e = base("mft1");
    u8(e, 3);
    u8(e, 3);
    u8(e, 2);
    u8(e, 0);
    for (double v : id)
        s15(e, v);
    // An 8-bit table carries no entry counts: each curve has 256 entries.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            u8(e, uint8_t(i));
    for (int i = 0; i < 24; ++i)
        u8(e, uint8_t(i * 10));
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 256; ++i)
            u8(e, uint8_t(i));
    Header h;
    h.pcs = "Lab ";
    cProfile lab;
    // The same bytes serve both directions, so the differences below come from the signature
    // alone.
    ASSERT_TRUE(Load(lab, profile(h, {{"B2A0", e}, {"A2B0", e}})));
    const cLUT* b2a = lab.Tag<cLUT>(Sig("B2A0"));
    ASSERT_TRUE(b2a);
    EXPECT_TRUE(b2a->flags & cLUT::kLutMatrix);
    EXPECT_FALSE(b2a->flags & cLUT::kLutInputCurves);
    // 65536 * 257 / 256 = 65792, with 65536 standing for 1.0.
    EXPECT_EQ(b2a->matrix[0][0], 65792);
    ASSERT_EQ(b2a->table.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(b2a->table[size_t(i)], i * 10 * 257) << i;
    const cLUT* a2b = lab.Tag<cLUT>(Sig("A2B0"));
    // Here the output is Lab, whose 8-bit values are widened by 256, so 10 becomes 2560. The RGB
    // output above is widened by 257, which takes 255 to 65535.
    EXPECT_EQ(a2b->table[1], 10 * 256);
}

TEST(ProfileRead, FuzzSeedsLoadAsIntended)
{
    const QString dir = QStringLiteral(LUMIDOR_SOURCE_DIR "/tests/cmm/fuzz/profile_corpus/");
    const std::pair<const char*, bool> seeds[] = {{"v2_matrix_shaper.icc", true},
                                                  {"v4_text_para_chad.icc", true},
                                                  {"lut16_lut8.icc", true},
                                                  {"lutAtoB.icc", true},
                                                  {"offset_beyond.icc", true},
                                                  {"truncated.icc", false},
                                                  {"shared_block_private_tags.icc", false}};
    for (const auto& [name, loads] : seeds) {
        cProfile p;
        EXPECT_EQ(p.LoadFile(dir + QString::fromLatin1(name)), loads) << name;
    }
    cProfile ab;
    ASSERT_TRUE(ab.LoadFile(dir + QStringLiteral("lutAtoB.icc")));
    const cLUT* lut = ab.Tag<cLUT>(Sig("A2B0"));
    ASSERT_TRUE(lut);
    EXPECT_EQ(lut->tagType, Sig("mAB "));
    // A, CLUT, M, matrix with offset, B; version 4 Lab output.
    const uint32_t expected = cLUT::kLutInputCurves | cLUT::kLutGrid | cLUT::kLutPostCurves | cLUT::kLutPostMatrix |
                              cLUT::kLutOutputCurves | cLUT::kLutOutputLabV2;
    // Compares the whole set, so a stage too many fails as well as one too few.
    EXPECT_EQ(lut->flags, expected);
    EXPECT_EQ(lut->postOffset[0], 6554);
    EXPECT_EQ(lut->table.size(), 24u);
    EXPECT_EQ(lut->inputCurveEntries, 4096);
    cProfile v4;
    ASSERT_TRUE(v4.LoadFile(dir + QStringLiteral("v4_text_para_chad.icc")));
    ASSERT_TRUE(v4.Tag<QDateTime>(Sig("calt")));
    EXPECT_EQ(v4.Tag<QDateTime>(Sig("calt"))->date(), QDate(2020, 1, 2));
    ASSERT_TRUE(v4.Tag<sChromaticity>(Sig("chrm")));
    EXPECT_NEAR(v4.Tag<sChromaticity>(Sig("chrm"))->green.y, 0.6f, 1e-4f);
}

TEST(LookupTable, StageSetters)
{
    cLUT lut(2, 3, 4, false);
    EXPECT_EQ(lut.flags, uint32_t(cLUT::kLutGrid));
    EXPECT_EQ(lut.table.size(), 32u);
    cLUT::Matrix nearId = cLUT::IdentityMatrix();
    nearId[0][1] = 6; // below 0.0001
    // 6 / 65536 is about 0.00009, close enough to identity for the stage to stay off when the
    // offset is zero.
    lut.SetMatrix(cLUT::kLutPreMatrix, nearId, {0, 0, 0});
    EXPECT_FALSE(lut.flags & cLUT::kLutPreMatrix);
    // An offset in a single channel is enough to switch the stage on.
    lut.SetMatrix(cLUT::kLutPreMatrix, nearId, {0, 1, 0});
    EXPECT_TRUE(lut.flags & cLUT::kLutPreMatrix);
    // This stage ignores the offset: with an identity matrix it stays off although 5 is given for
    // each channel.
    lut.SetMatrix(cLUT::kLutMatrix, cLUT::IdentityMatrix(), {5, 5, 5});
    EXPECT_FALSE(lut.flags & cLUT::kLutMatrix);
    lut.SetGrid(0, 3, 4, false);
    EXPECT_FALSE(lut.flags & cLUT::kLutGrid);
    EXPECT_TRUE(lut.table.empty());
    EXPECT_THROW(lut.SetGrid(255, 16, 16, false), std::length_error);
}

TEST(LookupTable, Evaluation)
{
    // No stages: pass-through, extra outputs 0; Lab bits alone are not applied.
    cLUT pass(0, 3, 4, false);
    ASSERT_TRUE(pass.IsValid());
    uint16_t out[4];
    const uint16_t in[3] = {1, 2, 3};
    pass.Eval(in, out);
    EXPECT_EQ(std::vector<uint16_t>(out, out + 4), (std::vector<uint16_t>{1, 2, 3, 0}));
    pass.flags |= cLUT::kLutOutputLabV2;
    // The flag was set directly and not through a setter, so the evaluator is chosen again before
    // Eval.
    pass.SelectEvaluator();
    pass.Eval(in, out);
    EXPECT_EQ(out[2], 3);

    // 1-input grid of 2 samples: 0x8000 lies at f = 0x8001 and gives 32768.
    cLUT line(2, 1, 1, false);
    line.table = {0, 65535};
    // For 0x8000 the interpolation gives 65535 * 32769 / 65536 = 32768.49998, hence 32768.
    for (const auto& [v, expect] : {std::pair<uint16_t, uint16_t>{0, 0}, {0x8000, 32768}, {0xFFFF, 65535}}) {
        line.Eval(&v, out);
        EXPECT_EQ(out[0], expect);
    }

    // Trilinear and tetrahedral agree on the nodes and nearly between them.
    cLUT cube(3, 3, 3, false);
    // Scattered but repeatable values: neighbouring nodes have little in common, so reading a
    // wrong node would show.
    for (size_t i = 0; i < cube.table.size(); ++i)
        cube.table[i] = uint16_t((i * 2654435761u) >> 16);
    cLUT tetra = cube;
    tetra.SetTetrahedral(true);
    // With three grid points the middle node lies at 32767.5, so 32768 is all but on it and both
    // methods arrive at the same value.
    for (const auto& p : {std::array<uint16_t, 3>{0, 32768, 65535}, std::array<uint16_t, 3>{32768, 0, 0}}) {
        uint16_t a[3], b[3];
        cube.Eval(p.data(), a);
        tetra.Eval(p.data(), b);
        EXPECT_EQ(std::vector<uint16_t>(a, a + 3), std::vector<uint16_t>(b, b + 3));
    }

    // Stages: input matrix identity keeps 0xFFFF; Lab encodings at both ends.
    cLUT stages(0, 3, 3, false);
    stages.SetMatrix(cLUT::kLutMatrix, {{{0x10000, 0, 0}, {0, 0x10000, 0}, {0, 0, 0x10001}}}, {});
    stages.flags |= cLUT::kLutInputLabV4 | cLUT::kLutOutputLabV2;
    stages.SelectEvaluator();
    const uint16_t lab[3] = {0xFF00, 0x8080, 0x8000};
    stages.Eval(lab, out);
    EXPECT_EQ(out[0], 0xFF00); // 0xFF00 -> 0xFFFF -> 0xFF00
    EXPECT_EQ(out[1], 0x8080); // 0x8080 -> 0x8101 -> 0x8080

    // Sampling visits (0,0,0), (0,0,65535), (0,65535,0) ... and stops on 0.
    cLUT small(2, 3, 1, false);
    std::vector<std::array<uint16_t, 3>> seen;
    // The lambda captures nothing, so it can be passed as a plain function pointer; its state
    // travels through cargo. The third call writes 7 and returns 0.
    auto visit = [](const uint16_t* i, uint16_t* o, void* cargo) -> int {
        auto* s = static_cast<std::vector<std::array<uint16_t, 3>>*>(cargo);
        s->push_back({i[0], i[1], i[2]});
        o[0] = 7;
        return s->size() < 3 ? 1 : 0;
    };
    EXPECT_FALSE(small.Sample(visit, &seen, 0));
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], (std::array<uint16_t, 3>{0, 0, 65535}));
    EXPECT_EQ(seen[2], (std::array<uint16_t, 3>{0, 65535, 0}));
    // Two sevens for three calls: the output of the call that stops the walk is not stored.
    EXPECT_EQ(small.table, (std::vector<uint16_t>{7, 7, 0, 0, 0, 0, 0, 0}));

    // Patching hits a node exactly or nothing.
    cLUT big(256, 3, 1, false);
    // On a grid of 256 points node n lies at n * 257, so 257, 514 and 771 are nodes 1, 2 and 3,
    // while 256 lies between nodes.
    const uint16_t hit[3] = {257, 514, 771}, miss[3] = {256, 514, 771}, value = 9;
    big.Patch(miss, &value, 1, 3);
    big.Patch(hit, &value, 1, 3);
    EXPECT_EQ(big.table[size_t(1 * 65536 + 2 * 256 + 3)], 9);
    EXPECT_EQ(std::count(big.table.begin(), big.table.end(), 9), 1);

    // Two inputs have no kernel: the table is not valid.
    LogCapture log;
    cLUT two(3, 2, 1, false);
    EXPECT_FALSE(two.IsValid());
    EXPECT_TRUE(log.contains("Unsupported restoration (2 channels)"));
}

TEST(LookupTable, NeutralAxisOfEightBitLabTables)
{
    // B2A0 of an RGB profile with Lab connection: out0 = L, out1/out2 follow
    // a and b either directly or inverted. Only the inverted table maps the
    // Lab white nearer to RGB white when a and b are lowered by 128.
    for (const bool inverted : {false, true}) {
        QByteArray e = base("mft1");
        u8(e, 3);
        u8(e, 3);
        u8(e, 2);
        u8(e, 0);
        for (int i = 0; i < 9; ++i)
            s15(e, i % 4 == 0 ? 1.0 : 0.0);
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                u8(e, uint8_t(i));
        // L is the slowest input and b the fastest, the order in which the table is laid out.
        for (int l = 0; l < 2; ++l)
            for (int a = 0; a < 2; ++a)
                for (int b = 0; b < 2; ++b) {
                    u8(e, uint8_t(l * 255));
                    u8(e, uint8_t((inverted ? 1 - a : a) * 255));
                    u8(e, uint8_t((inverted ? 1 - b : b) * 255));
                }
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i)
                u8(e, uint8_t(i));
        Header h;
        h.pcs = "Lab ";
        cProfile p;
        ASSERT_TRUE(Load(p, profile(h, {{"B2A0", e}})));
        const cLUT* lut = p.Tag<cLUT>(Sig("B2A0"));
        ASSERT_TRUE(lut && lut->IsValid());
        EXPECT_EQ(lut->neutralAxisFix, inverted ? 1 : 0);
    }
}

TEST(LookupTable, OneSampleGridStaysInsideItsTable)
{
    for (const int inputs : {1, 3, 4}) {
        // 1 to any power is 1, so two outputs need two entries for each number of inputs. There is
        // no second node to interpolate towards; reading one would leave the table.
        cLUT lut(1, inputs, 2, false);
        lut.table = {111, 222};
        const uint16_t in[4] = {0x1234, 0x8000, 0xFFFE, 0};
        uint16_t out[2] = {0, 0};
        ASSERT_TRUE(lut.IsValid());
        lut.Eval(in, out);
        EXPECT_EQ(out[0], 111);
        EXPECT_EQ(out[1], 222);
    }
}
