// The vector kernels of the simple families against Simd::Reference: every
// member bit for bit over sizes, misaligned pointers, in place and canaries;
// then the documented vectors as one data table.

#include "KernelCheck.h"
#include "KernelRegistry.h"

#include "datastorage/simd/ArithKernels.h"
#include "datastorage/simd/CompositeKernels.h"
#include "datastorage/simd/KernelEntries.h"
#include "datastorage/simd/SimdLevel.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include <sys/mman.h>
#include <unistd.h>

using namespace SimdTest;

namespace {

// Runs the registered kernel members through checkMember, which hands back a fault text, empty
// when nothing went wrong. The level fixture pins the SIMD level for its parameterised tests,
// which differ in the run shapes, weights and store mode they feed in. Tests outside the fixture
// run at the level in force and are skipped when it is 0. Random input comes from generators with
// fixed seeds, so a failing run repeats. The table at the end calls the kernels directly instead,
// comparing one lane with a written value and sixteen lanes with the reference.
bool haveSimd() { return Veltrin::Simd::level() > 0; }

} // namespace

// At every level the processor has: the all-8-bit members take eight-lane
// code at level 2; below the processor's level only they run another path.
class SimdKernelLevels : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        // level_ is built with the fixture object, before SetUp runs, so the override is already
        // in force here. A level still below the parameter means this machine cannot run the case.
        if (Veltrin::Simd::level() < GetParam())
            GTEST_SKIP() << "SIMD level " << Veltrin::Simd::level();
    }
    // True when a member needs no second run at this level because the top level covers the same
    // code. With top_ 2 and parameter 1, MulFn<-1,-1,-1> still runs, while MulFn<-1,-1,-3> is left
    // to the level 2 instance.
    bool sameAsAbove(const KernelMember& m) const
    {
        // At the top level nothing may be skipped, or the members that are not all 8-bit would run
        // at no level.
        if (GetParam() == top_)
            return false;
        bool bytes = m.out == -1;
        for (int c : m.in)
            bytes = bytes && c == -1;
        return !bytes;
    }
    // Declared before level_ and therefore initialised before the override is set up.
    const int top_ = Veltrin::Simd::detectLevel();
    // Lives as long as the fixture object, which gtest builds anew for each test, so the override
    // spans SetUp and the test body.
    Veltrin::Simd::ScopedLevelOverride level_{GetParam()};
};
INSTANTIATE_TEST_SUITE_P(Level, SimdKernelLevels, ::testing::Values(1, 2),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_P(SimdKernelLevels, EveryMemberMatchesTheReferenceBitForBit)
{
    const auto& members = kernelMembers();
    // The count is pinned so that a member dropped from the registry fails here instead of going
    // unchecked. Adding a member means changing this number.
    ASSERT_EQ(members.size(), 693u);
    std::mt19937 rng(20240611);
    // Captures rng by reference, so sample data and weights draw from one stream. Adding a case or
    // skipping a member therefore shifts the values that later members see.
    const Bits bits = [&] { return uint32_t(rng()); };
    std::vector<CheckCase> cases;
    for (int w : {16, 32, 48, 64})
        for (int h : {1, 3, 64})
            cases.push_back({w, h});
    // A whole tile as a single row: the only width above 64 in the list, which the kernels accept
    // only with a height of 1.
    cases.push_back({4096, 1});
    for (const KernelMember& m : members) {
        if (sameAsAbove(m))
            continue;
        // A fresh copy for each member, because the cases added below depend on its number of
        // inputs and their types.
        std::vector<CheckCase> all = cases;
        // Each pointer off alignment on its own, and the output as each input
        // of its own type, on a short, a multi-row and a whole-tile run.
        for (CheckCase base : {CheckCase{16, 1}, CheckCase{48, 3}, CheckCase{4096, 1}}) {
            // Index 0 is the output and k + 1 is input k, hence the <= bound: a member with two
            // inputs gets the values 0, 1 and 2.
            for (int k = 0; k <= int(m.in.size()); ++k) {
                base.misaligned = k;
                all.push_back(base);
            }
            // -1 means that no pointer is off alignment; without this the value from the last
            // round would leak into the in-place cases.
            base.misaligned = -1;
            for (int k = 0; k < int(m.in.size()); ++k) {
                // Sharing a buffer needs equal sample types: with -1 out and -2 in, the two runs
                // would differ in length.
                if (m.in[k] != m.out)
                    continue;
                base.inPlace = k;
                all.push_back(base);
                // Both conditions at once: k + 1 names the very input whose buffer the output
                // shares.
                base.misaligned = k + 1;
                all.push_back(base);
                base.misaligned = -1;
                base.inPlace = -1;
            }
        }
        // Once more with only the default NaN: then even NaN bits agree.
        all.push_back({16, 64, -1, -1, 0.5f, true});
        all.push_back({4096, 1, -1, -1, 0.5f, true});
        std::vector<CheckCase> fixed;
        // Opacities and weights at the ends, one half, and an exact 8-bit tie.
        if (m.weighted)
            for (float w : {0.0f, 0.5f, 1.0f, 128.5f / 255.0f})
                fixed.push_back({64, 64, -1, -1, w});
        // These run in a loop of their own because the next loop overwrites the weight with a
        // random one. For members without a weight the list is empty.
        for (const CheckCase& c : fixed) {
            const std::string fault = checkMember(m, c, bits);
            ASSERT_TRUE(fault.empty()) << fault << " weight " << c.weight;
        }
        for (CheckCase c : all) {
            if (m.weighted) {
                c.weight = interestingFloat(bits);
                // Only a NaN differs from itself. A weight with another NaN payload would bring
                // back the differences in NaN bits that this case is meant to exclude, so it is
                // replaced by the default pattern.
                if (c.defaultNaN && c.weight != c.weight)
                    c.weight = std::bit_cast<float>(0xFFC00000u);
            }
            const std::string fault = checkMember(m, c, bits);
            ASSERT_TRUE(fault.empty()) << fault << " weight " << c.weight;
        }
    }
}

// The blend modes: 81 members of each kernel set, plain and inverted, with
// random and special opacities.
TEST_P(SimdKernelLevels, BlendMembersMatchTheReferenceBitForBit)
{
    const auto& members = blendMembers();
    // Only the multiple is checked, which leaves the number of kernel sets open: two sets give 162
    // members.
    ASSERT_EQ(members.size() % 81, 0u);
    std::mt19937 rng(20250302);
    const Bits bits = [&] { return uint32_t(rng()); };
    for (const KernelMember& m : members) {
        if (sameAsAbove(m))
            continue;
        std::vector<CheckCase> all = {{16, 1}, {48, 3}, {64, 64}, {4096, 1}};
        // Each pointer off alignment on its own; the output as x1 (the
        // layer combiner's case) where the types allow it.
        for (int k = 0; k <= int(m.in.size()); ++k)
            all.push_back({48, 2, k});
        // x1 is input 0, so inPlace 0 makes the output overwrite the backdrop; that needs equal
        // sample types.
        if (m.out == m.in[0]) {
            all.push_back({4096, 1, -1, 0});
            all.push_back({32, 5, 1, 0});
        }
        all.push_back({64, 64, -1, -1, 0.5f, true});
        for (CheckCase c : all) {
            for (bool inverted : {false, true}) {
                // Both senses run on the same shape, each with its own opacity. A coin toss picks
                // between a step of one thousandth in [0, 1], such as 250 giving 0.25, and an
                // arbitrary float.
                c.inverted = inverted;
                // Opacities as the family passes them, and any float at all.
                c.weight = rng() % 2 ? float(rng() % 1001) / 1000.0f : interestingFloat(bits);
                if (c.defaultNaN && c.weight != c.weight)
                    c.weight = std::bit_cast<float>(0xFFC00000u);
                const std::string fault = checkMember(m, c, bits);
                ASSERT_TRUE(fault.empty()) << fault << " opacity " << c.weight;
            }
        }
    }
}

// A group that nothing covers (both alphas 0) stores the backdrop without
// reading the source colour (nor a mode result): x2 and x3 lie in a page that
// may not be read.
TEST_P(SimdKernelLevels, BareGroupsLeaveTheSourceUnread)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    // PROT_NONE makes a single read from these pages fault, so a kernel that touches the source
    // kills the test process instead of failing an assertion.
    void* guard = mmap(nullptr, 64 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(guard, MAP_FAILED);
    // Static storage starts out as zero and a is not written afterwards, which is what makes both
    // alphas 0.
    alignas(16) static uint8_t x1[4096], a[4096], out[4096];
    // 7 is odd, so the products modulo 256 run through all byte values before repeating: the
    // backdrop is not constant and a misplaced lane shows up.
    for (int i = 0; i < 4096; ++i)
        x1[i] = uint8_t(i * 7);
    // A copy, since members of the other registry are appended to it.
    std::vector<KernelMember> all = blendMembers();
    // Source-over by a mask alpha, plain and scaled.
    for (const KernelMember& m : kernelMembers())
        if (m.name.rfind("BlendMaskAlphaFn", 0) == 0 || m.name.rfind("BlendScaledMaskAlphaFn", 0) == 0)
            all.push_back(m);
    for (const KernelMember& m : all) {
        // The real buffers hold 4096 bytes, one tile of 8-bit samples. Wider samples for the
        // output or the backdrop would run past their end.
        if (m.out != -1 || m.in[0] != -1 || m.in[3] != -1)
            continue;
        for (bool inverted : {false, true}) {
            // Cleared before each call, so that the result of the previous one cannot pass for
            // this one.
            std::memset(out, 0, sizeof out);
            const void* in[] = {x1, a, guard, a, guard};
            // Called without checkMember: the expected output is x1 itself, so no reference run is
            // needed. With both alphas 0, neither the opacity of 0.75 nor the inversion may change
            // it.
            m.vector(4096, 1, out, in, 0.75f, inverted);
            ASSERT_EQ(0, std::memcmp(out, x1, sizeof out)) << m.name;
        }
    }
    munmap(guard, 64 * page);
}

TEST_P(SimdKernelLevels, StreamingStoresWriteTheSame)
{
    // Stays in force to the end of the test. Non-temporal SSE stores need a 16-byte aligned
    // address, so the case below with pointer 0 off alignment checks that such an output is still
    // written correctly.
    Veltrin::Simd::ScopedStreamingStores streaming(true);
    std::mt19937 rng(99);
    const Bits bits = [&] { return uint32_t(rng()); };
    std::vector<KernelMember> all = kernelMembers();
    // begin and end come from two separate calls, which works only while blendMembers() returns a
    // reference to one lasting container.
    all.insert(all.end(), blendMembers().begin(), blendMembers().end());
    for (const KernelMember& m : all)
        for (CheckCase c : {CheckCase{16, 1}, CheckCase{64, 64}, CheckCase{4096, 1}, CheckCase{32, 3, 0}}) {
            // The answer depends on the member and not on the case, so break drops the remaining
            // cases too.
            if (sameAsAbove(m))
                break;
            c.weight = 0.7f;
            const std::string fault = checkMember(m, c, bits);
            ASSERT_TRUE(fault.empty()) << fault;
        }
}

#ifndef NDEBUG
// Compiled only without NDEBUG, since assert expands to nothing otherwise and the calls would
// simply run.
TEST(SimdKernelsDeathTest, DebugBuildsAssertTheRunShape)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    // 4160 bytes, so that even the widest call below, 4112 samples, lies within both buffers.
    alignas(16) static uint8_t a[64 * 64 + 64], out[64 * 64 + 64];
    // A whole tile is one row of 4096; several rows are at most 64 wide, and
    // every width is a multiple of 16.
    using Veltrin::Simd::InvertFn;
    // A multiple of 16 and a single row, but 16 samples longer than a tile. The extra parentheses
    // keep the template commas from splitting the macro arguments, and the empty pattern accepts
    // whatever message is printed.
    EXPECT_DEATH((InvertFn::run<-1, -1>(4112, 1, out, a)), "");
    // 128 is a valid width for one row; only the second row makes it too wide.
    EXPECT_DEATH((InvertFn::run<-1, -1>(128, 2, out, a)), "");
    // 24 leaves a remainder of 8, half a 16-byte vector.
    EXPECT_DEATH((InvertFn::run<-1, -1>(24, 1, out, a)), "");
    // Here the width is fine and the height is one row over the limit of 64.
    EXPECT_DEATH((InvertFn::run<-1, -1>(16, 65, out, a)), "");
}
#endif

TEST(SimdKernels, NothingHappensForEmptyRuns)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    std::mt19937 rng(7);
    const Bits bits = [&] { return uint32_t(rng()); };
    std::vector<KernelMember> all = kernelMembers();
    all.insert(all.end(), blendMembers().begin(), blendMembers().end());
    // Zero and negative extents are tried in each dimension while the other stays positive, so the
    // kernel must test both before it starts its loops.
    for (const KernelMember& m : all)
        for (CheckCase c : {CheckCase{0, 5}, CheckCase{16, 0}, CheckCase{-16, 3}, CheckCase{32, -2}}) {
            const std::string fault = checkMember(m, c, bits);
            ASSERT_TRUE(fault.empty()) << fault;
        }
}

// ---- The documented vectors ---------------------------------------------------

namespace {

using namespace Veltrin::Simd;

// The float whose product with 255 (or 65535) is exactly v in single precision.
float scaledTo(float v, float max)
{
    // The quotient is rounded, so multiplying back can miss v by a unit in the last place.
    float x = v / max;
    // Walks one float at a time towards the wanted product, at most 64 steps. The targets 2x + 1
    // and -1 lie above and below x only while x is greater than -1, so v must not be negative.
    for (int i = 0; i < 64 && x * max != v; ++i)
        x = std::nextafter(x, x * max < v ? 2.0f * x + 1.0f : -1.0f);
    // Reports a value that cannot be hit exactly; otherwise a row meant to test a tie would
    // quietly test a neighbour of it.
    EXPECT_EQ(x * max, v) << v;
    return x;
}

// One row of the table: a registry name, whose first code is the output and the others the inputs,
// then one value per input. Doubles hold 8-bit, 16-bit and float samples exactly, so one type
// serves all members.
struct Vector {
    const char* member;
    std::vector<double> in;
    double expected;
    float weight = 0.0f;
};

// Linear search by exact name, so the spelling in the table must match the registry, with no
// spaces after commas. An unknown name records a failure and still returns a valid member, because
// a reference has to refer to something.
const KernelMember& member(const std::string& name)
{
    for (const KernelMember& m : kernelMembers())
        if (m.name == name)
            return m;
    ADD_FAILURE() << "no member " << name;
    return kernelMembers().front();
}

// Stores v as the sample type of the code: -1 is 8 bits, -2 is 16 bits, the rest float. Integer
// samples must already be in range, as the cast does not saturate.
void put(int code, void* p, double v)
{
    if (code == -1)
        *static_cast<uint8_t*>(p) = uint8_t(v);
    else if (code == -2)
        *static_cast<uint16_t*>(p) = uint16_t(v);
    else
        *static_cast<float*>(p) = float(v);
}

// The counterpart of put. Widening to double loses nothing, so results can be compared for
// equality.
double get(int code, const void* p)
{
    if (code == -1)
        return *static_cast<const uint8_t*>(p);
    if (code == -2)
        return *static_cast<const uint16_t*>(p);
    return *static_cast<const float*>(p);
}

} // namespace

TEST(SimdKernels, DocumentedVectors)
{
    if (!haveSimd())
        GTEST_SKIP() << "no SSSE3";
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    // The floats for one 8-bit and one 16-bit step, given as bits because float results are
    // compared bit for bit. For example, 1 x 151 x 217 = 32767 rounds to 1 in bytes, and the float
    // member must give exactly k8.
    const float k8 = std::bit_cast<float>(0x3B808081u), k16 = std::bit_cast<float>(0x37800080u);
    // Floats become integers rounded to nearest even and saturated to [0, max]
    // with NaN giving 0: 1.5 gives 255 and -0.003 gives 0 where a wrapping
    // conversion would give 126 and 255.
    const Vector vectors[] = {
        // Conversions, seen through products with full scale.
        {"MulFn<-1,-1,-3>", {255, 0.0}, 0},
        {"MulFn<-1,-1,-3>", {255, 1.0}, 255},
        {"MulFn<-1,-1,-3>", {255, 0.5}, 128},
        {"MulFn<-1,-1,-3>", {255, scaledTo(126.5f, 255)}, 126},
        {"MulFn<-1,-1,-3>", {255, scaledTo(127.5f, 255)}, 128},
        {"MulFn<-1,-1,-3>", {255, 1.5}, 255},
        {"MulFn<-1,-1,-3>", {255, -0.003}, 0},
        {"MulFn<-1,-1,-3>", {255, 200.0}, 255},
        {"MulFn<-1,-1,-3>", {255, nan}, 0},
        {"MulFn<-1,-1,-3>", {255, -inf}, 0},
        {"MulFn<-2,-2,-3>", {65535, 1.0}, 65535},
        {"MulFn<-2,-2,-3>", {65535, 1.5}, 65535},
        {"MulFn<-2,-2,-3>", {65535, nan}, 0},
        {"MulFn<-2,-2,-3>", {65535, scaledTo(2.5f, 65535)}, 2},
        {"MulFn<-1,-2,-2>", {128, 65535}, 0},
        {"MulFn<-1,-2,-2>", {129, 65535}, 0},
        {"MulFn<-1,-2,-2>", {130, 65535}, 1},
        {"MulFn<-1,-2,-2>", {65535, 65535}, 255},
        {"MulFn<-3,-1,-1>", {255, 255}, 1.0},
        {"MulFn<-3,-2,-2>", {65535, 65535}, 1.0},
        // Invert.
        {"InvertFn<-1,-1>", {0}, 255},
        {"InvertFn<-1,-1>", {255}, 0},
        {"InvertFn<-2,-2>", {0}, 65535},
        {"InvertFn<-1,-2>", {65407}, 0},
        {"InvertFn<-1,-2>", {65406}, 0},
        {"InvertFn<-1,-2>", {65405}, 1},
        {"InvertFn<-2,-1>", {1}, 254 * 257},
        {"InvertFn<-3,-1>", {0}, 1.0},
        {"InvertFn<-3,-2>", {0}, 1.0},
        {"InvertFn<-1,-3>", {0.5}, 128},
        {"InvertFn<-1,-3>", {-0.5}, 255},
        {"InvertFn<-3,-3>", {0.0}, 1.0},
        {"InvertFn<-3,-3>", {1.5}, -0.5},
        // Multiply.
        {"MulFn<-1,-1,-1>", {128, 128}, 64},
        {"MulFn<-1,-1,-1>", {1, 127}, 0},
        {"MulFn<-1,-1,-1>", {1, 128}, 1},
        {"MulFn<-2,-2,-2>", {1, 32767}, 0},
        {"MulFn<-2,-2,-2>", {1, 32768}, 1},
        {"MulFn<-2,-2,-2>", {65535, 65535}, 65535},
        {"MulFn<-1,-1,-2>", {128, 32768}, 64},
        {"MulFn<-1,-1,-2>", {1, 65535}, 1},
        {"MulFn<-1,-1,-3>", {218, scaledTo(206.5f, 255)}, 176},
        {"MulFn<-3,-3,-3>", {2.0, 2.0}, 4.0},
        {"MulFn<-1,-3,-3>", {2.0, 2.0}, 255},
        // Inverted multiply.
        {"InvertMulFn<-1,-1,-1>", {200, 0}, 200},
        {"InvertMulFn<-1,-1,-1>", {200, 255}, 0},
        {"InvertMulFn<-1,-1,-3>", {249, scaledTo(219.5f, 255)}, 34},
        {"InvertMulFn<-1,-1,-3>", {249, nan}, 249},
        {"InvertMulFn<-1,-2,-3>", {24286, -inf}, 94},
        {"InvertMulFn<-3,-3,-3>", {2.0, -1.0}, 4.0},
        {"InvertMulFn<-3,-1,-1>", {255, 0}, 1.0},
        // Alpha scale: w = 0.5 gives w8 = 128 (127.5 to even) and w16 = 32768.
        {"AlphaScaleFn<-1,-1>", {255}, 128, 0.5f},
        {"AlphaScaleFn<-1,-1>", {1}, 1, 0.5f},
        {"AlphaScaleFn<-1,-1>", {255}, 0, scaledTo(0.5f, 255)},
        {"AlphaScaleFn<-2,-2>", {65535}, 32768, 0.5f},
        {"AlphaScaleFn<-1,-2>", {65535}, 255, 1.0f},
        {"AlphaScaleFn<-3,-1>", {255}, 1.0, 1.0f},
        {"AlphaScaleFn<-3,-3>", {2.0}, 1.0, 0.5f},
        {"AlphaScaleFn<-1,-1>", {200}, 0, float(nan)},
        // Three-way products: one rounding at remainder 32767 of 65025 in 8 bits.
        {"Mul3Fn<-1,-1,-1,-1>", {1, 151, 217}, 1},
        {"Mul3Fn<-1,-1,-1,-1>", {1, 129, 254}, 0},
        {"Mul3Fn<-1,-1,-1,-1>", {1, 163, 200}, 0},
        {"Mul3Fn<-1,-1,-1,-1>", {1, 128, 255}, 0},
        {"Mul3Fn<-1,-1,-1,-1>", {4, 128, 191}, 2},
        {"Mul3Fn<-1,-1,-1,-1>", {200, 200, 200}, 123},
        {"Mul3Fn<-1,-1,-1,-1>", {128, 128, 255}, 64},
        {"Mul3Fn<-1,-1,-1,-2>", {128, 255, 65535}, 128},
        {"Mul3Fn<-1,-1,-1,-2>", {255, 255, 32768}, 127},
        {"Mul3Fn<-1,-2,-2,-2>", {65535, 65535, 129}, 0},
        {"Mul3Fn<-1,-2,-2,-2>", {65535, 65535, 130}, 1},
        // ... and two roundings in 16 bits, in1 with in2 first.
        {"Mul3Fn<-1,-2,-2,-2>", {1000, 17000, 32767}, 0},
        {"Mul3Fn<-1,-2,-2,-2>", {1000, 32767, 17000}, 1},
        {"Mul3Fn<-2,-2,-2,-2>", {44421, 5, 54422}, 2},
        {"Mul3Fn<-2,-2,-2,-2>", {44421, 54422, 5}, 3},
        {"Mul3Fn<-2,-2,-2,-2>", {32768, 32768, 32768}, 8192},
        {"Mul3Fn<-2,-2,-2,-2>", {65535, 65535, 1}, 1},
        {"Mul3Fn<-2,-1,-1,-1>", {6, 43, 127}, 0},
        {"Mul3Fn<-2,-1,-1,-1>", {7, 31, 151}, 257},
        {"Mul3Fn<-2,-1,-1,-1>", {13, 41, 61}, 0},
        {"Mul3Fn<-2,-1,-1,-1>", {4, 128, 191}, 514},
        {"Mul3Fn<-2,-1,-1,-2>", {128, 128, 65535}, 16513},
        {"Mul3Fn<-2,-2,-2,-3>", {65535, 65535, 1.5}, 65535},
        {"Mul3Fn<-2,-2,-2,-3>", {65535, 65535, scaledTo(2.5f, 65535)}, 2},
        {"Mul3Fn<-1,-3,-3,-3>", {0.5, 1, 1}, 128},
        {"Mul3Fn<-1,-3,-3,-3>", {0.25, 0.5, 0.5}, 16},
        {"Mul3Fn<-1,-3,-3,-3>", {2, 1, 1}, 255},
        {"Mul3Fn<-1,-3,-3,-3>", {-1, 1, 1}, 0},
        {"Mul3Fn<-3,-1,-1,-1>", {1, 151, 217}, k8},
        {"Mul3Fn<-3,-2,-2,-2>", {2, 50000, 50000}, 2 * k16},
        {"Mul3Fn<-3,-1,-1,-2>", {255, 255, 65535}, 1.0},
        {"Mul3Fn<-3,-3,-1,-1>", {scaledTo(2.5f, 255), 255, 255}, 2 * k8},
        {"Mul3Fn<-3,-3,-3,-3>", {2, 3, 4}, 24},
        {"Mul3Fn<-3,-3,-3,-3>", {1e30, 1e30, 1}, inf},
        {"Mul3Fn<-3,-3,-3,-3>", {-0.0, 0.5, 0.5}, -0.0},
        {"Mul3Fn<-3,-3,-3,-3>", {inf, 0, 1}, nan},
    };
    for (const Vector& v : vectors) {
        const KernelMember& m = member(v.member);
        // Must hold before the kernel is called, which reads one pointer per input of the member.
        ASSERT_EQ(m.in.size(), v.in.size()) << v.member;
        // Room for 64 floats where 16 samples are used. Each row is 256 bytes, a multiple of 16,
        // so the second and third rows are aligned as well.
        alignas(16) unsigned char out[2][64 * 4];
        alignas(16) unsigned char in[3][64 * 4];
        std::vector<const void*> ptr;
        for (std::size_t k = 0; k < v.in.size(); ++k) {
            // 16 is the smallest width a kernel accepts, so the value is repeated over all 16
            // samples.
            for (int i = 0; i < 16; ++i)
                put(m.in[k], in[k] + i * sampleSize(m.in[k]), v.in[k]);
            ptr.push_back(in[k]);
        }
        m.vector(16, 1, out[0], ptr.data(), v.weight, false);
        m.reference(16, 1, out[1], ptr.data(), v.weight, false);
        // Sample 0 stands for the run here; the memcmp below ties the other fifteen to the
        // reference.
        const double got = get(m.out, out[0]);
        // NaN equals nothing, itself included, and needs its own test. Other floats are compared
        // as bits, which tells the expected -0.0 from 0.0 where == would not.
        if (std::isnan(v.expected))
            EXPECT_TRUE(std::isnan(got)) << v.member << " " << &v - vectors;
        else if (m.out == -3)
            EXPECT_EQ(std::bit_cast<uint32_t>(float(got)), std::bit_cast<uint32_t>(float(v.expected)))
                << v.member << " " << &v - vectors << " got " << got;
        else
            EXPECT_EQ(got, v.expected) << v.member << " " << &v - vectors;
        EXPECT_EQ(std::memcmp(out[0], out[1], 16 * sampleSize(m.out)), 0) << v.member << " " << &v - vectors;
    }
}
