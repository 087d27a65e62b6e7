#pragma once
// A window manager on the test display for the life of a test: windows get
// frames, focus and activation as on a desktop, which a bare X server does
// not give. Started only when openbox is installed; without it the test runs
// on the bare server.
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

class TestWindowManager {
public:
    TestWindowManager()
    {
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("openbox"));
        if (exe.isEmpty())
            return;
        process_.setProgram(exe);
        process_.setArguments({QStringLiteral("--sm-disable")});
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        // Another manager already on the display makes it give up at once.
        if (!process_.waitForStarted(5000) || process_.waitForFinished(300))
            process_.close();
    }
    ~TestWindowManager()
    {
        if (process_.state() == QProcess::NotRunning)
            return;
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(1000);
    }
    TestWindowManager(const TestWindowManager&) = delete;
    TestWindowManager& operator=(const TestWindowManager&) = delete;

    bool running() const { return process_.state() == QProcess::Running; }
    // The manager has framed the top-level window.
    static bool frames(const QWidget& window)
    {
        return QTest::qWaitFor([&] { return window.frameGeometry().size() != window.geometry().size(); }, 5000);
    }

private:
    QProcess process_;
};
