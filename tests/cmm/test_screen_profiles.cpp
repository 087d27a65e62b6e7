// Monitor profiles on a real X server (Xvfb): the test sets the root
// window's _ICC_PROFILE property, and the profile manager's first call on
// the application's thread registers it as "*SCREEN0".
#include "cmm/ProfileManager.h"
#include "platform/DisplayProfiles.h"
#include "IccBytes.h"
#include "RootWindowProperty.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

using namespace Veltrin;
using namespace Veltrin::DataStorage;

namespace {

QByteArray ScreenProfile()
{
    IccBytes::Header h;
    h.colorSpace = "RGB ";
    return IccBytes::profile(h,
                             {{"desc", IccBytes::desc("Xvfb Screen")}, {"wtpt", IccBytes::xyz(0.9642, 1, 0.8249)}});
}

TEST(ScreenProfiles, FromTheRootWindowProperty)
{
    if (qgetenv("DISPLAY").isEmpty())
        GTEST_SKIP() << "no X display";
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("XDG_DATA_HOME", "/nonexistent-lumidor-test");
    int argc = 1;
    char name[] = "test_cmm_screens";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Set while the application is connected: Xvfb resets when its last
    // client leaves.
    const QByteArray bytes = ScreenProfile();
    SetRootProperty("_ICC_PROFILE", bytes);

    const std::vector<Platform::sDisplayProfile> screens = Platform::ReadDisplayProfiles();
    ASSERT_EQ(screens.size(), size_t(QGuiApplication::screens().size()));
    ASSERT_FALSE(screens.empty());
    EXPECT_EQ(screens[0].source, QStringLiteral("_ICC_PROFILE"));
    EXPECT_EQ(screens[0].bytes, bytes);

    cManagerCMM_Profile* m = cManagerCMM_Profile::instance();
    ASSERT_TRUE(m);
    const CMM::cProfile::ptr_t screen0 = m->GetProfile(QStringLiteral("*SCREEN0"));
    ASSERT_TRUE(screen0);
    EXPECT_EQ(screen0->DisplayName(), QStringLiteral("Xvfb Screen"));

    // Without the property the screen shows through sRGB.
    SetRootProperty("_ICC_PROFILE", {});
    EXPECT_TRUE(Platform::ReadDisplayProfiles()[0].bytes.isEmpty());
    m->NotifyDisplayChanged();
    EXPECT_EQ(m->GetProfile(QStringLiteral("*SCREEN0")), m->GetProfile(QStringLiteral("*sRGB")));
}

} // namespace
