// Files the process reads at its start that are no files or far too big,
// through the stand-in host: the settings lock beside the settings file (a
// folder, a FIFO, a lock that another host holds), the log rules and the
// neural runtime's configuration (a 2 GiB line, sparse), and the model (2
// and 4 GiB, sparse). Each run ends within 2 s of a normal run's time with
// its peak memory less than 200 MiB above that run's; nothing in the way is
// opened, a file beyond its size is refused as damaged unread.
#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "ImageFiles.h"
#include "MainJob.h"
#include "StandinHost.h"
#include "kernel/SettingsFiles.h"

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace Veltrin;
namespace fs = std::filesystem;

namespace {

const std::string kSlave = std::string(LUMIDOR_BINARY_DIR) + "/app/lumidor";
const std::string kSample = std::string(LUMIDOR_SAMPLE_DIR) + "/chelsea.png"; // 451 x 300
const fs::path kModel = fs::path(LUMIDOR_BINARY_DIR) / "share/lumidor/Deblur01.ox";
constexpr double kExtraSeconds = 2.0;
constexpr std::int64_t kExtraPeakKiB = 200 * 1024;

struct TimedRun {
    MainJob::JobResult result;
    double seconds = 0;  // the whole job: start, Prepare, Start, Finish, the end
    std::string failure; // the host's own failure (a time-out: the process hung)
};

// A sparse file of the size, all zero bytes: one line without an end.
void sparseFile(const fs::path& path, std::uintmax_t bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path.string(), std::ios::binary).close();
    fs::resize_file(path, bytes);
}

class HostileFiles : public ::testing::Test {
protected:
    void SetUp() override { sample_ = StandinHost::readImageFile(kSample); }

    // A home and a resources folder of their own (the real model linked in),
    // changed by `prepare`, then one windowless run.
    TimedRun run(const std::string& name, const std::string& tree,
                 const std::function<void(const fs::path& home, const fs::path& resources)>& prepare = {})
    {
        const fs::path home = root_ / name, resources = root_ / (name + "-resources");
        fs::create_directories(home);
        fs::create_directories(resources);
        fs::create_symlink(kModel, resources / kModel.filename());
        if (prepare)
            prepare(home, resources);
        MainJob::JobOptions o;
        o.slavePath = kSlave;
        o.workDir = home.string();
        o.parameters = tree;
        o.timeoutSeconds = 15; // a hung start fails its row soon
        o.environment = {"HOME=" + home.string(), "LUMIDOR_RESOURCES_DIR=" + resources.string()};
        TimedRun out;
        const auto started = std::chrono::steady_clock::now();
        try {
            out.result = MainJob::runJob(o, sample_);
        } catch (const std::exception& e) {
            out.failure = e.what();
        }
        out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return out;
    }

    // Within the bounds of the normal run, ended normally.
    static void expectLikeNormal(const std::string& row, const TimedRun& r, const TimedRun& normal)
    {
        printf("%s: %.2f s (normal %.2f s), peak %lld MiB (normal %lld MiB)\n", row.c_str(), r.seconds,
               normal.seconds, static_cast<long long>(r.result.slave.peakResidentKiB / 1024),
               static_cast<long long>(normal.result.slave.peakResidentKiB / 1024));
        if (!r.failure.empty()) {
            ADD_FAILURE() << r.failure;
            return;
        }
        EXPECT_EQ(r.result.exitStatus, 0);
        EXPECT_LT(r.seconds, normal.seconds + kExtraSeconds) << "normal " << normal.seconds << " s";
        ASSERT_TRUE(r.result.slave.known);
        EXPECT_LT(r.result.slave.peakResidentKiB, normal.result.slave.peakResidentKiB + kExtraPeakKiB)
            << "normal " << normal.result.slave.peakResidentKiB << " KiB";
    }

    ScratchDir root_{"lumidor-hostile-files"};
    StandinHost::FileImage sample_;
};

fs::path settingsLock(const fs::path& home) { return home / ".config/VELTRIN/Lumidor.conf.lock"; }

// The lock in the way: the run goes on, the lock is left as it is, and the
// log tells that the settings were not saved.
TEST_F(HostileFiles, SettingsLockInTheWayNeitherHangsNorStallsTheStart)
{
    const std::string tree = MainJob::defaultParameters(4);
    const TimedRun normal = run("normal", tree);
    ASSERT_EQ(normal.result.startResult, 0) << normal.result.errorText;
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Row rows[] = {
        {"folder", [](const fs::path& lock) { fs::create_directories(lock); }},
        {"fifo", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); }},
        // Qt's lock file of a process on another machine: its owner cannot be
        // asked, and it looks fresh.
        {"other-host",
         [](const fs::path& lock) { std::ofstream(lock.string()) << "4242\nlumidor\nsome-other-machine\nx\ny\n"; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TimedRun r = run(std::string("lock-") + row.name, tree, [&](const fs::path& home, const fs::path&) {
            fs::create_directories(settingsLock(home).parent_path());
            row.make(settingsLock(home));
        });
        expectLikeNormal(row.name, r, normal);
        EXPECT_EQ(r.result.startResult, 0) << r.result.errorText;
        EXPECT_NE(r.result.log.find("The settings could not be saved"), std::string::npos);
        EXPECT_TRUE(fs::exists(fs::symlink_status(settingsLock(root_ / (std::string("lock-") + row.name)))));
    }
}

// What was set while the lock was in the way stays in memory and reaches
// the file at the next sync once the lock is gone; the wait for a held lock
// is short, and a lock in the way is not opened.
TEST_F(HostileFiles, SettingsPutOffAreSavedAtTheNextSync)
{
    const fs::path file = root_ / "store/Lumidor.conf", lock = root_ / "store/Lumidor.conf.lock";
    fs::create_directories(file.parent_path());
    const QString name = QString::fromStdString(file.string());
    SettingsFile store(name, QSettings::NativeFormat);
    store.setValue(QStringLiteral("Kept"), 7);
    std::ofstream(lock.string()) << "4242\nlumidor\nsome-other-machine\nx\ny\n";
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.sync());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_TRUE(store.savePutOff());
    fs::remove(lock);
    ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0);
    EXPECT_FALSE(store.sync());
    EXPECT_EQ(store.value(QStringLiteral("Kept")).toInt(), 7);
    EXPECT_FALSE(fs::exists(file));
    fs::remove(lock);
    EXPECT_TRUE(store.sync());
    EXPECT_FALSE(store.savePutOff());
    EXPECT_EQ(QSettings(name, QSettings::NativeFormat).value(QStringLiteral("Kept")).toInt(), 7);
}

// A rules file and a configuration file of 2 GiB: refused unread, the run
// goes on with the built-in rules and options.
TEST_F(HostileFiles, HugeRulesAndConfigurationFilesAreNotRead)
{
    const std::string tree = MainJob::defaultParameters(4);
    const TimedRun normal = run("normal", tree);
    ASSERT_EQ(normal.result.startResult, 0) << normal.result.errorText;
    const std::uintmax_t big = std::uintmax_t(2) << 30;
    {
        SCOPED_TRACE("LogRules.txt");
        const TimedRun r = run("rules", tree, [&](const fs::path& home, const fs::path&) {
            sparseFile(home / ".local/state/VELTRIN/Logs/LogRules.txt", big);
        });
        expectLikeNormal("LogRules.txt", r, normal);
        EXPECT_EQ(r.result.startResult, 0) << r.result.errorText;
        EXPECT_NE(r.result.log.find("taken as damaged, not read"), std::string::npos);
    }
    {
        SCOPED_TRACE("veltrin_ai.cfg");
        const TimedRun r = run("config", tree, [&](const fs::path& home, const fs::path&) {
            sparseFile(home / ".config/VELTRIN/veltrin_ai.cfg", big);
        });
        expectLikeNormal("veltrin_ai.cfg", r, normal);
        EXPECT_EQ(r.result.startResult, 0) << r.result.errorText;
    }
}

// A model file of 2 or 4 GiB is no model: refused as damaged without being
// read, the image left as it was.
TEST_F(HostileFiles, HugeModelFileIsRefusedUnread)
{
    const std::string tree = MainJob::deblurParameters(true, false);
    const TimedRun normal = run("normal", tree);
    ASSERT_EQ(normal.result.startResult, 0) << normal.result.errorText;
    for (const std::uintmax_t gib : {2, 4}) {
        SCOPED_TRACE(std::to_string(gib) + " GiB model");
        const TimedRun r = run("model-" + std::to_string(gib), tree, [&](const fs::path&, const fs::path& resources) {
            fs::remove(resources / kModel.filename());
            sparseFile(resources / kModel.filename(), gib << 30);
        });
        expectLikeNormal(std::to_string(gib) + " GiB model", r, normal);
        EXPECT_EQ(r.result.startResult, -128);
        EXPECT_EQ(r.result.image.pixels, sample_.image.pixels);
        EXPECT_NE(r.result.log.find("The model file is damaged or incomplete"), std::string::npos);
    }
}

} // namespace
