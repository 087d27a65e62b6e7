// The 600-byte record message into the local filter record, and the change record back.
#include <gtest/gtest.h>

#include "glue/HostSuites.h"
#include "glue/LocalFilterRecord.h"

#include <cstring>

using namespace Veltrin::Glue;
using Veltrin::RPC::ChangeRecordMsg;
using Veltrin::RPC::FilterRecordMsg;

namespace {

// Builds the message the tests start from, with mostly distinct values so that swapped fields show
// up. A whole size of 0 means the same as the image size.
FilterRecordMsg message(std::int32_t width, std::int32_t height, std::int32_t wholeW = 0, std::int32_t wholeH = 0)
{
    FilterRecordMsg m;
    m.set<std::int64_t>(8, 0x1122334455LL);
    m.set<std::int16_t>(16, -7);
    // One-byte flags, all set; clearing byte 25 leaves the local record without handleProcs, as a
    // later test does.
    for (int i = 24; i <= 31; ++i)
        m.raw[i] = 1;
    m.set<std::uint64_t>(40, 0xABCDEF00ull);
    m.set<std::int32_t>(48, width);
    m.set<std::int32_t>(52, height);
    m.set<std::int16_t>(56, 4);
    // Rectangles are stored as top, left, bottom, right: 640 by 480 gives 1, 2, 479, 638.
    const std::int32_t filter[4] = {1, 2, height - 1, width - 2};
    std::memcpy(m.raw + 60, filter, 16);
    const std::int32_t in[4] = {3, 4, 5, 6};
    std::memcpy(m.raw + 88, in, 16);
    m.set<std::int16_t>(104, 0);
    m.set<std::int16_t>(106, 3);
    const std::int32_t out[4] = {7, 8, 9, 10};
    std::memcpy(m.raw + 108, out, 16);
    // 70000 and 70010 do not fit 16 bits, so they show whether the full mask coordinates survive
    // the trip.
    const std::int32_t mask[4] = {70000, 11, 70010, 12};
    std::memcpy(m.raw + 132, mask, 16);
    m.set<std::int16_t>(160, 3);
    // Also too large for a signed 16-bit field; the big-document test reads it back from
    // floatCoord32.
    m.set<std::int32_t>(172, 40000); // floating origin h
    m.set<std::int32_t>(176, 50);    // floating origin v
    m.set<std::int32_t>(180, wholeW ? wholeW : width);
    m.set<std::int32_t>(184, wholeH ? wholeH : height);
    // Entry 15 in a run of 16-bit values from byte 256, so byte 286.
    m.set<std::int16_t>(256 + 2 * 15, 2); // inPreDummyPlanes
    m.set<std::int32_t>(576, 16);
    // Must arrive as -1, so the byte has to be sign-extended; unsigned reading would give 255.
    m.raw[596] = 0xFF;
    return m;
}

// No size exceeds 30000, so the 16-bit fields carry the geometry and bigDocumentData stays null.
TEST(LocalFilterRecord, MapsTheRecordMessage)
{
    initFilterRecord(message(640, 480));
    const FilterRecord& r = *filterRecord();
    EXPECT_EQ(selectorData(), 0x1122334455LL);
    EXPECT_EQ(selectorResult(), -7);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r.parameters), 0xABCDEF00u);
    EXPECT_EQ(r.imageSize.h, 640);
    EXPECT_EQ(r.imageSize.v, 480);
    EXPECT_EQ(r.planes, 4);
    EXPECT_EQ(r.filterRect.top, 1);
    EXPECT_EQ(r.filterRect.left, 2);
    EXPECT_EQ(r.filterRect.bottom, 479);
    EXPECT_EQ(r.filterRect.right, 638);
    EXPECT_EQ(r.inRect.right, 6);
    EXPECT_EQ(r.outRect.top, 7);
    EXPECT_EQ(r.inHiPlane, 3);
    EXPECT_EQ(r.imageMode, 3);
    EXPECT_EQ(r.inPreDummyPlanes, 2);
    EXPECT_EQ(r.depth, 16);
    EXPECT_EQ(r.canUseICCProfiles, -1);
    EXPECT_EQ(r.bigDocumentData, nullptr);
    EXPECT_EQ(r.floatCoord.v, 50);
    // 70000 & 0xFFFF is 4464.
    EXPECT_EQ(r.maskRect.top, std::int16_t(70000 & 0xFFFF)); // always the low 16 bits
    EXPECT_NE(r.bufferProcs, nullptr);
    EXPECT_NE(r.handleProcs, nullptr);
    // Null because message() leaves byte 32 unset; the descriptor tests set it.
    EXPECT_EQ(r.descriptorParameters, nullptr);
}

// Clearing one flag must remove that suite alone and leave its neighbours in place.
TEST(LocalFilterRecord, MissingHandleProcsLeaveBufferAndAdvanceState)
{
    FilterRecordMsg m = message(10, 10);
    m.raw[25] = 0;
    initFilterRecord(m);
    const FilterRecord& r = *filterRecord();
    EXPECT_EQ(r.handleProcs, nullptr);
    EXPECT_NE(r.bufferProcs, nullptr);
    EXPECT_NE(r.advanceState, nullptr);
    EXPECT_NE(r.abortProc, nullptr);
}

// wholeW and wholeH follow message(), where 0 means the image's own size; big is the expected
// outcome.
struct SizeCase {
    std::int32_t width, height, wholeW, wholeH;
    bool big;
};

class BigDocument : public ::testing::TestWithParam<SizeCase> {};

// One oversized dimension switches all the geometry to the 32-bit structure, not just the field
// that overflowed.
TEST_P(BigDocument, UsesThe32BitFieldsBeyond30000)
{
    const SizeCase c = GetParam();
    initFilterRecord(message(c.width, c.height, c.wholeW, c.wholeH));
    const FilterRecord& r = *filterRecord();
    if (!c.big) {
        EXPECT_EQ(r.bigDocumentData, nullptr);
        EXPECT_EQ(r.imageSize.h, std::int16_t(c.width));
        return;
    }
    ASSERT_NE(r.bigDocumentData, nullptr);
    const BigDocumentStruct& b = *r.bigDocumentData;
    EXPECT_EQ(b.imageSize32.h, c.width);
    EXPECT_EQ(b.imageSize32.v, c.height);
    EXPECT_EQ(b.filterRect32.right, c.width - 2);
    EXPECT_EQ(b.floatCoord32.h, 40000);
    EXPECT_EQ(b.wholeSize32.h, c.wholeW ? c.wholeW : c.width);
    EXPECT_EQ(b.PluginUsing32BitCoordinates, 0);
    // The 16-bit sizes and rectangles stay zero, except the mask rectangle.
    EXPECT_EQ(r.imageSize.h, 0);
    // Zeroes rather than truncated values: a width of 70000 cut to 16 bits would otherwise look
    // like a plausible 4464.
    EXPECT_EQ(r.imageSize.v, 0);
    EXPECT_EQ(r.filterRect.right, 0);
    EXPECT_EQ(r.inRect.right, 0);
    EXPECT_EQ(r.outRect.top, 0);
    EXPECT_EQ(r.floatCoord.h, 0);
    EXPECT_EQ(r.wholeSize.h, 0);
    EXPECT_EQ(r.maskRect.left, 11);
    // The mask travels back whole in the change record.
    ChangeRecordMsg c2;
    collectFRChanges(c2);
    // The mask starts at byte 76, and its bottom is the third 32-bit value, hence + 8. Both return
    // in full although maskRect holds only their low 16 bits.
    EXPECT_EQ(c2.get<std::int32_t>(76), 70000);
    EXPECT_EQ(c2.get<std::int32_t>(76 + 8), 70010);
    EXPECT_EQ(imageSize32().h, c.width);
}

// 30000 is the last small size. Either dimension alone, or the whole size around a 100 by 100
// image, is enough to cross it. 65536 has low 16 bits of zero, so a check made after truncation
// would miss it.
INSTANTIATE_TEST_SUITE_P(Sizes, BigDocument,
                         ::testing::Values(SizeCase{30000, 30000, 0, 0, false}, SizeCase{30001, 100, 0, 0, true},
                                           SizeCase{100, 30001, 0, 0, true}, SizeCase{100, 100, 30001, 100, true},
                                           SizeCase{100, 100, 100, 65536, true}, SizeCase{70000, 50000, 0, 0, true}));

// Edits the shared record as a plug-in would, then checks where each change lands in the reply.
TEST(ChangeRecord, BytesWithoutDescriptorOrErrorString)
{
    initFilterRecord(message(640, 480));
    FilterRecord& r = *filterRecord();
    r.inRect = {-3, 4, 5, 6};
    r.outLoPlane = 1;
    r.outHiPlane = 2;
    r.autoMask = 1;
    r.wantLayout = 1;
    r.inputRate = 0x20000;
    r.outPostDummyPlanes = 9;
    r.maxSpace = 12345; // does not travel
    // Both accessors return references, so these assignments change the state that
    // collectFRChanges reads.
    selectorData() = 77;
    selectorResult() = 5;
    ChangeRecordMsg c;
    collectFRChanges(c);
    EXPECT_EQ(c.size(), 392u);
    EXPECT_EQ(c.get<std::int64_t>(8), 77);
    EXPECT_EQ(c.get<std::int16_t>(16), 5);
    // The parameters value travels unchanged, from byte 40 of the record message to byte 24 here.
    EXPECT_EQ(c.get<std::uint64_t>(24), 0xABCDEF00ull);
    EXPECT_EQ(c.get<std::int32_t>(32), -3); // sign-extended
    EXPECT_EQ(c.get<std::int32_t>(44), 6);
    EXPECT_EQ(c.get<std::int16_t>(68), 1);
    EXPECT_EQ(c.get<std::int16_t>(70), 2);
    EXPECT_EQ(c.raw[72], 1);
    EXPECT_EQ(c.get<std::int16_t>(92), 1);
    EXPECT_EQ(c.get<std::int32_t>(104), 0x20000);
    EXPECT_EQ(c.get<std::int16_t>(118), 9);
    // The descriptor fields and the error string occupy this range, so it must be zero when
    // neither is present.
    for (int i = 120; i < 392; ++i)
        ASSERT_EQ(c.raw[i], 0) << "byte " << i;
}

// The plug-in sees the local marker SPD_ReadedList as its descriptor, while the master's own
// value, 0xD35C, goes back in the change record.
TEST(ChangeRecord, DescriptorAndErrorString)
{
    FilterRecordMsg m = message(64, 64);
    m.raw[32] = 1;
    m.set<std::int16_t>(296, 1);
    m.set<std::int16_t>(298, 2);
    m.set<std::int16_t>(300, 3);
    m.set<std::uint64_t>(304, 0xD35C);
    initFilterRecord(m);
    FilterRecord& r = *filterRecord();
    ASSERT_NE(r.descriptorParameters, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(r.descriptorParameters->descriptor), SPD_ReadedList);
    // A length-prefixed string: 5, then five characters. It is static because the shared record
    // keeps a pointer to it after the test returns.
    static Str255 error = {5, 'o', 'o', 'p', 's', '!'};
    r.errorString = &error;
    ChangeRecordMsg c;
    collectFRChanges(c);
    EXPECT_EQ(c.get<std::int16_t>(120), 1);
    EXPECT_EQ(c.get<std::int16_t>(122), 2);
    EXPECT_EQ(c.get<std::int16_t>(124), 3);
    EXPECT_EQ(c.get<std::uint64_t>(128), 0xD35Cu);
    EXPECT_EQ(c.raw[136], 5);
    EXPECT_EQ(std::memcmp(c.raw + 137, "oops!", 5), 0);
    // Byte 136 holds the length and 137..141 the text, so 142 is the first byte after it.
    EXPECT_EQ(c.raw[142], 0);
}

// Byte 32 still creates the parameter block, but with no master value at byte 304 its descriptor
// must be null.
TEST(ChangeRecord, NoMasterDescriptorGivesNullLocalDescriptor)
{
    FilterRecordMsg m = message(64, 64);
    m.raw[32] = 1;
    initFilterRecord(m);
    EXPECT_EQ(filterRecord()->descriptorParameters->descriptor, nullptr);
}

TEST(AboutRecord, PlatformDataAndBasicSuite)
{
    AboutRecord a;
    // Filled with a non-zero pattern, so a field that initAboutRecord skipped would not pass for
    // null.
    std::memset(&a, 0xCD, sizeof a);
    initAboutRecord(a);
    EXPECT_NE(a.platformData, nullptr);
    EXPECT_EQ(a.sSPBasic, basicSuite());
    EXPECT_EQ(a.plugInRef, nullptr);
}

// A buffer's ID is its own address, so locking returns the same pointer. A negative size must give
// an error code, and the reported space is a fixed 256 * 1024 * 1024 bytes.
TEST(BufferSuite, LocalMemory)
{
    BufferProcs* b = bufferSuite();
    EXPECT_EQ(b->bufferProcsVersion, 2);
    EXPECT_EQ(b->numBufferProcs, 5);
    BufferID id = nullptr;
    ASSERT_EQ(b->allocateProc(100, &id), 0);
    EXPECT_EQ(b->lockProc(id, false), reinterpret_cast<Ptr>(id));
    b->freeProc(id);
    EXPECT_EQ(b->allocateProc(-1, &id), -108);
    EXPECT_EQ(b->spaceProc(), 268435456);
}

} // namespace
