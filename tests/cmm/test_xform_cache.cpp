// The transform cache: keys with the defaults mask, cached failures,
// thinning by last use on an injected clock, rebuilds on profile
// replacement (immutable transforms, XFormChanged(new, old)), the managers
// made on a thread that has ended, and a stress run of workers evaluating
// cached transforms while profiles are re-registered.
#include "cmm/BuiltinProfiles.h"
#include "cmm/EngineProcessing.h"
#include "cmm/ProfileManager.h"
#include "cmm/XFormManager.h"
#include "LogCapture.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Veltrin;
using namespace Veltrin::CMM;
using namespace Veltrin::DataStorage;
using namespace std::chrono_literals;

namespace {

constexpr uint32_t kRGB16 = 393242, kRGB8 = 393241, kCMYK16 = 524322, kGray16 = 327690;

// The profile manager is first made on a loader thread that then ends, as
// the host load thread does.
class ManagerOnEndedThread : public ::testing::Environment {
public:
    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false"));
        qputenv("XDG_DATA_HOME", "/nonexistent-lumidor-test");
        std::thread([] { ASSERT_TRUE(cManagerCMM_Profile::instance()); }).join();
    }
};
const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new ManagerOnEndedThread);

struct FakeClock {
    std::chrono::steady_clock::time_point now{};
    cManagerCMM_XForm::Clock clock()
    {
        return [this] { return now; };
    }
};

// A copy of a built-in that is another object with the same content.
cProfile::ptr_t Copy(const cProfile::ptr_t& p) { return cProfile::ptr_t(new cProfile(*p)); }

TEST(XFormCache, KeysWithTheDefaultsMask)
{
    cManagerCMM_XForm cache;
    const cProfile::ptr_t srgb = BuildSRGBProfile(), cmyk = BuildCMYKProfile();
    const cXForm::ptr_t byDefault = cache.GetXForm(srgb, kRGB8, cmyk, kCMYK16);
    ASSERT_TRUE(byDefault);
    EXPECT_EQ(byDefault->intent, 0);
    EXPECT_EQ(byDefault->flags, kXFormBlackPointCompensation);
    EXPECT_EQ(cache.GetXForm(srgb, kRGB8, cmyk, kCMYK16), byDefault);
    // The default given explicitly is another request.
    const cXForm::ptr_t explicitIntent = cache.GetXForm(srgb, kRGB8, cmyk, kCMYK16, {.intent = 0});
    EXPECT_NE(explicitIntent, byDefault);
    EXPECT_EQ(cache.Entries().size(), 2u);
    EXPECT_EQ(cache.Entries()[0].defaultsMask, 15);
    EXPECT_EQ(cache.Entries()[1].defaultsMask, 14);
    // Profiles count by identity, never by content; codes and options count.
    EXPECT_NE(cache.GetXForm(Copy(srgb), kRGB8, cmyk, kCMYK16), byDefault);
    EXPECT_NE(cache.GetXForm(srgb, kRGB16, cmyk, kCMYK16), byDefault);
    EXPECT_NE(cache.GetXForm(srgb, kRGB8, cmyk, kCMYK16, {.flags = 0}), byDefault);
    EXPECT_EQ(cache.Entries().size(), 5u);
}

TEST(XFormCache, FailureBuiltOnce)
{
    cManagerCMM_XForm cache;
    cProfile::ptr_t named = Copy(BuildSRGBProfile());
    named->deviceClass = Sig("nmcl");
    QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=true"));
    LogCapture log;
    EXPECT_FALSE(cache.GetXForm(named, kRGB16, BuildSRGBProfile(), kRGB16));
    const cProfile::ptr_t srgb = BuildSRGBProfile();
    EXPECT_FALSE(cache.GetXForm(named, kRGB16, srgb, kRGB16));
    EXPECT_FALSE(cache.GetXForm(named, kRGB16, srgb, kRGB16));
    QLoggingCategory::setFilterRules(QStringLiteral("lib.cmm.critical=false"));
    EXPECT_EQ(log.lines.filter(QStringLiteral("Named color not supported")).size(), 2);
    EXPECT_EQ(cache.Entries().size(), 2u);
}

TEST(XFormCache, ThinningByLastUse)
{
    FakeClock time;
    cManagerCMM_XForm cache(time.clock());
    const cProfile::ptr_t srgb = BuildSRGBProfile(), gray = BuildSRGBProfile();
    cProfile::ptr_t named = Copy(srgb);
    named->deviceClass = Sig("nmcl");
    // 25 entries: one failure, one held outside, 23 held only by the cache.
    EXPECT_FALSE(cache.GetXForm(named, kRGB16, srgb, kRGB16));
    const cXForm::ptr_t held = cache.GetXForm(srgb, kRGB16, srgb, kRGB8, {.flags = int32_t(kXFormNoPrecalc)});
    for (int i = 0; i < 23; ++i)
        cache.GetXForm(Copy(srgb), kRGB16, srgb, kRGB8, {.flags = int32_t(kXFormNoPrecalc)});
    ASSERT_EQ(cache.Entries().size(), 25u);
    time.now += 11min;
    // With 25 entries a miss appends without thinning.
    cache.GetXForm(Copy(srgb), kRGB16, srgb, kRGB8, {.flags = int32_t(kXFormNoPrecalc)});
    ASSERT_EQ(cache.Entries().size(), 26u);
    // A hit restarts the last use.
    time.now += 1min;
    EXPECT_EQ(cache.GetXForm(srgb, kRGB16, srgb, kRGB8, {.flags = int32_t(kXFormNoPrecalc)}), held);
    // With 26 the next miss first drops what has been unused for over ten
    // minutes and is held by nobody else.
    cache.GetXForm(Copy(srgb), kRGB16, srgb, kRGB8, {.flags = int32_t(kXFormNoPrecalc)});
    const auto entries = cache.Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_FALSE(entries[0].transform); // the failure stays
    EXPECT_EQ(entries[1].transform, held);
    // Entries of 1 minute ago stay; so does a recently used one.
    time.now += 9min + 59s;
    cache.Cleanup();
    EXPECT_EQ(cache.Entries().size(), 4u);
}

class Replacement : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(&cache, &cManagerCMM_XForm::XFormChanged,
                         [this](cXForm::ptr_t n, cXForm::ptr_t o) { changes.emplace_back(n, o); });
    }
    cManagerCMM_XForm cache;
    std::vector<std::pair<cXForm::ptr_t, cXForm::ptr_t>> changes;
    cProfile::ptr_t srgb = BuildSRGBProfile(), cmyk = BuildCMYKProfile();
};

TEST_F(Replacement, CompatibleRebuildsIntoANewObject)
{
    const cXForm::ptr_t old = cache.GetXForm(srgb, kRGB16, cmyk, kCMYK16);
    const cXForm::ptr_t other = cache.GetXForm(cmyk, kCMYK16, BuildSRGBProfile(), kRGB16);
    const cProfile::ptr_t replacement = Copy(srgb);
    cache.ProfileChanged(replacement, srgb);
    ASSERT_EQ(changes.size(), 1u); // the entry without sRGB is not concerned
    EXPECT_EQ(changes[0].second, old);
    ASSERT_TRUE(changes[0].first);
    EXPECT_NE(changes[0].first, old);
    // The old transform is untouched and still converts for its holder.
    EXPECT_TRUE(old->IsUsable());
    EXPECT_EQ(cache.Entries()[0].profiles[0], replacement);
    EXPECT_EQ(cache.GetXForm(replacement, kRGB16, cmyk, kCMYK16), changes[0].first);
    EXPECT_EQ(cache.GetXForm(cmyk, kCMYK16, cache.Entries()[1].profiles[1], kRGB16), other);
}

TEST_F(Replacement, IncompatibleAndNullEmpty)
{
    const cXForm::ptr_t old = cache.GetXForm(srgb, kRGB16, cmyk, kCMYK16);
    const cXForm::ptr_t proofed =
        cache.GetXForm(srgb, kRGB16, srgb, kRGB16, {.flags = int32_t(kXFormSoftProofing), .proofProfile = cmyk});
    ASSERT_TRUE(proofed);
    // A gray profile cannot stand in for a CMYK one: both entries that use
    // it (as output and as proof) are emptied.
    cache.ProfileChanged(BuildSRGBProfile(), cmyk);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].first);
    EXPECT_EQ(changes[0].second, old);
    EXPECT_FALSE(changes[1].first);
    EXPECT_EQ(changes[1].second, proofed);
    EXPECT_FALSE(cache.GetXForm(srgb, kRGB16, cmyk, kCMYK16));
    EXPECT_EQ(cache.Entries().size(), 2u);
    // A change to null empties every entry.
    const cProfile::ptr_t gray = BuildSRGBProfile();
    ASSERT_TRUE(cache.GetXForm(gray, kRGB16, gray, kRGB8));
    changes.clear();
    cache.ProfileChanged(nullptr, cmyk);
    EXPECT_EQ(changes.size(), 3u);
    for (const auto& e : cache.Entries())
        EXPECT_FALSE(e.transform);
}

// The managers were made on a thread that has ended; a profile replaced on
// another thread still reaches the cache at once.
TEST(ManagersOnEndedThread, ReplacementReachesTheCache)
{
    cManagerCMM_Profile* m = cManagerCMM_Profile::instance();
    ASSERT_TRUE(m);
    const cProfile::ptr_t first = Copy(m->GetProfile(QStringLiteral("*sRGB")));
    m->Register(QStringLiteral("*EndedThreadTest"), first);
    const cXForm::ptr_t before = m->XFormManager()->GetXForm(m->GetProfile(QStringLiteral("*EndedThreadTest")),
                                                             kRGB16, m->WorkingProfile(3), kCMYK16);
    ASSERT_TRUE(before);
    const size_t entries = m->XFormManager()->Entries().size();
    const cProfile::ptr_t second = Copy(first);
    std::thread([&] { m->Register(QStringLiteral("*EndedThreadTest"), second); }).join();
    // The entry already holds the rebuilt transform: no lookup was needed.
    cXForm::ptr_t rebuilt;
    for (const auto& e : m->XFormManager()->Entries())
        if (e.profiles[0] == second)
            rebuilt = e.transform;
    ASSERT_TRUE(rebuilt);
    EXPECT_NE(rebuilt, before);
    EXPECT_EQ(m->XFormManager()->GetXForm(second, kRGB16, m->WorkingProfile(3), kCMYK16), rebuilt);
    EXPECT_EQ(m->XFormManager()->Entries().size(), entries);
}

// Workers keep converting through transforms from the cache while the
// profile under a name is replaced again and again (run it under
// ThreadSanitizer with -DLUMIDOR_TSAN=ON).
TEST(XFormCacheStress, WorkersWhileProfilesAreReplaced)
{
    cManagerCMM_Profile* m = cManagerCMM_Profile::instance();
    ASSERT_TRUE(m);
    const cProfile::ptr_t a = Copy(m->GetProfile(QStringLiteral("*sRGB")));
    const cProfile::ptr_t b = Copy(a);
    m->Register(QStringLiteral("*Stress"), a);
    std::atomic<bool> stop{false};
    std::atomic<int> conversions{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w] {
            uint16_t src[3 * 64], dst[4 * 64];
            for (int i = 0; i < 3 * 64; ++i)
                src[i] = uint16_t(i * 331 + w);
            while (!stop.load()) {
                const cProfile::ptr_t p = m->GetProfile(QStringLiteral("*Stress"));
                const cXForm::ptr_t xf =
                    m->XFormManager()->GetXForm(p, kRGB16, m->GetProfile(QStringLiteral("*Gray_2.2")), kGray16,
                                                {.flags = int32_t(w % 2 ? kXFormNoPrecalc : kXFormLowResPrecalc)});
                if (!xf)
                    continue;
                const cInternalProcessing processing(*xf);
                processing.Process(src, dst, 64);
                conversions.fetch_add(1);
            }
        });
    for (int i = 0; i < 40; ++i)
        m->Register(QStringLiteral("*Stress"), i % 2 ? a : b);
    while (conversions.load() < 200)
        std::this_thread::yield();
    stop = true;
    for (auto& t : workers)
        t.join();
    EXPECT_GE(conversions.load(), 200);
}

} // namespace
