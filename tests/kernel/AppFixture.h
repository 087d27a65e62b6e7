#pragma once
// Creates the application object the way the host bridge does, around each test.
#include "Sandbox.h"
#include "kernel/VeltrinApplication.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace VeltrinTest {

inline QString userSettingsFile() { return sandboxRoot() + QStringLiteral("/home/.config/VELTRIN/Lumidor.conf"); }
inline QString systemSettingsFile() { return sandboxRoot() + QStringLiteral("/sys/etc/xdg/VELTRIN/Lumidor.conf"); }

// Writes keys into the per-user or system store before an application starts.
inline void presetSetting(bool system, const QString& key, const QVariant& value)
{
    QSettings s(system ? systemSettingsFile() : userSettingsFile(), QSettings::NativeFormat);
    if (value.isValid())
        s.setValue(key, value);
    else
        s.remove(key);
}

class AppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pointSettingsAtSandbox(); }
    void startApp()
    {
        ASSERT_EQ(app, nullptr);
        app = VeltrinApplication::create(storage);
        ASSERT_EQ(VeltrinApplication::instance(), app);
    }
    void stopApp()
    {
        VeltrinApplication::destroy(app);
        app = nullptr;
    }
    void TearDown() override
    {
        if (app)
            stopApp();
    }

    alignas(VeltrinApplication) unsigned char storage[sizeof(VeltrinApplication)];
    VeltrinApplication* app = nullptr;
};

} // namespace VeltrinTest
