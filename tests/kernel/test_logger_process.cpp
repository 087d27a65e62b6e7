// The logger as a process sees it: each case runs in a child process (the
// logger starts once per process) and the parent reads the log file.
#include "Sandbox.h"
#include "kernel/Locations.h"
#include "kernel/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QLoggingCategory>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using namespace Veltrin;
using VeltrinTest::readTextFile;
using VeltrinTest::sandboxRoot;
using VeltrinTest::writeTextFile;

namespace {

// Starts the real logger in child processes through EXPECT_EXIT and then examines what they wrote
// to the log file or to stderr. A test prepares rules, environment or an aged file; the child logs
// a few messages, through runLogger() or a short block of its own, and exits with 0. The fixture
// removes the rules file before and after a test, because a leftover would change the filters of
// the next one.
Q_LOGGING_CATEGORY(logQtTest, "qt.test")
Q_LOGGING_CATEGORY(logGui, "lib.gui")

QString logPath(const char* name) { return sandboxRoot() + QStringLiteral("/logs/") + QLatin1String(name); }

// Lies in the first folder of Locations::Log, next to the default log file.
QString rulesFilePath() { return sandboxRoot() + QStringLiteral("/home/.local/state/VELTRIN/Logs/LogRules.txt"); }

// Sets access and modification time back by the given hours, so a test can have an old file
// without waiting. Later writes to the file would undo it.
void setAge(const QString& path, int hours)
{
    struct utimbuf times {};
    times.actime = times.modtime = QDateTime::currentDateTime().addSecs(-hours * 3600).toSecsSinceEpoch();
    ::utime(QFile::encodeName(path).constData(), &times);
}

// The mask drops the file type bits and keeps the permissions, ready to compare with an octal
// mode. If stat fails, the zeroed struct gives 0.
mode_t fileMode(const QString& path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

void runLogger(const QString& file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    // Has to come before initLogger(), which opens the file and writes the header.
    setLogFileName(file.toUtf8().constData());
    initLogger();
    initLogger(); // a second start changes nothing
    // The messages lie on both sides of the usual limits: under the built-in rules the critical
    // one and the qt info get through, while this warning and the three gui messages do not.
    qCWarning(logKernel(), "warning dropped");
    qCCritical(logKernel(), "critical written");
    qCInfo(logQtTest(), "qt info shown");
    qCDebug(logGui(), "gui debug");
    qCInfo(logGui(), "gui info");
    qCWarning(logGui(), "gui warning");
    // A normal exit runs the exit handlers and static destructors, which gives the logger the
    // chance to write its closing line. EXPECT_EXIT also needs a statement that ends the process.
    std::exit(0);
}

class LoggerProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In this style the child starts the test program afresh and repeats the test up to the
        // EXPECT_EXIT. This setup and the preparations in the test body therefore run a second
        // time in the child and must stand being repeated.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        QFile::remove(rulesFilePath());
        ::unsetenv("VELTRIN_LOG_RULES");
    }
    void TearDown() override { QFile::remove(rulesFilePath()); }
};

} // namespace

TEST_F(LoggerProcess, BuiltInRulesHeaderAndLines)
{
    const QString file = logPath("builtin.log");
    QFile::remove(file);
    // The last argument is matched against the child's stderr, so this also shows that the header
    // goes there as well as into the file.
    EXPECT_EXIT(runLogger(file), ::testing::ExitedWithCode(0), "Active Log Rules");
    const QString log = QString::fromUtf8(readTextFile(file));
    EXPECT_TRUE(log.startsWith(QString(40, QLatin1Char('*')) + QStringLiteral("\nStarted  : "))) << log.toStdString();
    for (const char* item : {"\nProcess  : ", "\nVersion  : 11.9.1136.30479 plugin\n",
                             "\nOS       : ", "\nCPU      : ", "\nPID      : ", " - main\n"})
        EXPECT_TRUE(log.contains(QLatin1String(item))) << item;
    // The closing row of stars follows the last rule directly, so an additional rule would make
    // this fail.
    EXPECT_TRUE(
        log.contains(QStringLiteral("Active Log Rules:\n*=critical\nqt*=info\nqt.widgets.painting=warning\n") +
                     QString(40, QLatin1Char('*')) + QLatin1Char('\n')));
    EXPECT_FALSE(log.contains(QStringLiteral("warning dropped")));
    // Process number and time change from run to run and are matched as digits. The bracket before
    // the text is the source place, which the qt info line below does not have.
    EXPECT_TRUE(
        log.contains(QRegularExpression(QStringLiteral("\\n\\[\\d+\\] \\[\\d\\d:\\d\\d:\\d\\d\\] \\[main\\] "
                                                       "\\[crt\\] \\[lib.kernel\\] \\[.*\\] critical written\\n"))));
    EXPECT_TRUE(log.contains(QStringLiteral("[main] [inf] [qt.test] qt info shown\n")));
    // One search covers the three gui messages, since their texts share this word.
    EXPECT_FALSE(log.contains(QStringLiteral("gui")));
    EXPECT_TRUE(log.endsWith(QStringLiteral("] *** Logger shutdown ***\n")));
    // A new log file is private to the user.
    EXPECT_EQ(fileMode(file), mode_t(0600));
}

TEST_F(LoggerProcess, RulesFromEnvironmentAndFileWithErrorsReported)
{
    // "bad rule" has no equals sign and is rejected. The section name is capitalised here and
    // still matches the product.
    writeTextFile(rulesFilePath(), "[common]\nlib.gui=debug\nbad rule\n[Lumidor]\nlib.gui=warning\n");
    ::setenv("VELTRIN_LOG_RULES", "lib.*=debug;qt*=warning", 1);
    const QString file = logPath("rules.log");
    QFile::remove(file);
    EXPECT_EXIT(runLogger(file), ::testing::ExitedWithCode(0), "");
    ::unsetenv("VELTRIN_LOG_RULES");
    const QString log = QString::fromUtf8(readTextFile(file));
    // The common lib.gui=debug is gone because the product's rule for the same name replaces it.
    // That rule stands after lib.* and so decides for lib.gui: info is dropped and warning
    // written.
    EXPECT_TRUE(
        log.contains(QStringLiteral("Active Log Rules:\n*=critical\nlib.*=debug\nqt*=warning\nlib.gui=warning\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("warning dropped"))); // lib.* at debug lets it through
    EXPECT_FALSE(log.contains(QStringLiteral("qt info shown")));
    EXPECT_FALSE(log.contains(QStringLiteral("gui info")));
    EXPECT_TRUE(log.contains(QStringLiteral("gui warning")));
    // Start-up errors are logged as critical under the default category, so they pass the built-in
    // *=critical.
    EXPECT_TRUE(log.contains(QStringLiteral("[crt] [default] ")));
    EXPECT_TRUE(log.contains(
        QStringLiteral("Errors during Logger initialization:Logger ERROR: LogRule::parse() failed on \"bad rule\"")));
}

TEST_F(LoggerProcess, RulesInAWorldWritableFolderAreIgnored)
{
    writeTextFile(rulesFilePath(), "[common]\n*=debug\n");
    // The rules file itself is in order; just its folder is opened to others, so the refusal must
    // come from the folder's mode. The mode is reset after the child has run, since other tests
    // keep their rules there.
    const QString dir = QFileInfo(rulesFilePath()).absolutePath();
    ::chmod(QFile::encodeName(dir).constData(), 0777);
    const QString file = logPath("shared.log");
    QFile::remove(file);
    EXPECT_EXIT(runLogger(file), ::testing::ExitedWithCode(0), "");
    ::chmod(QFile::encodeName(dir).constData(), 0755);
    const QString log = QString::fromUtf8(readTextFile(file));
    EXPECT_TRUE(log.contains(QStringLiteral("Active Log Rules:\n*=critical\nqt*=info\n")));
    // Had *=debug been taken from the file, this warning would have been written.
    EXPECT_FALSE(log.contains(QStringLiteral("warning dropped")));
}

TEST_F(LoggerProcess, RulesFileThatIsAFifoIsTakenAsMissing)
{
    // mkfifo creates no parent folders and fails on an existing path, so the folder is made here
    // and the setup has removed any earlier rules file, in the child too.
    QDir().mkpath(QFileInfo(rulesFilePath()).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(rulesFilePath()).constData(), 0600), 0);
    const QString file = logPath("fifo.log");
    QFile::remove(file);
    // Opening the FIFO for reading would wait for a writer for ever.
    EXPECT_EXIT(runLogger(file), ::testing::ExitedWithCode(0), "");
    const QString log = QString::fromUtf8(readTextFile(file));
    EXPECT_TRUE(log.contains(QStringLiteral("LogRules.txt\" is not a regular file: not read, taken as missing")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Active Log Rules:\n*=critical\nqt*=info\n")));
}

TEST_F(LoggerProcess, YoungFileIsAppendedOldFileEmptiedModeKept)
{
    const QString young = logPath("young.log");
    writeTextFile(young, "earlier run\n");
    ::chmod(QFile::encodeName(young).constData(), 0644);
    // Comes after the writing, which would set the modification time to now. At 23 hours the file
    // is still young enough to be appended to.
    setAge(young, 23);
    EXPECT_EXIT(runLogger(young), ::testing::ExitedWithCode(0), "");
    QString log = QString::fromUtf8(readTextFile(young));
    // Three newlines set the new header apart from the text of the earlier run.
    EXPECT_TRUE(log.startsWith(QStringLiteral("earlier run\n\n\n\n") + QString(40, QLatin1Char('*'))));
    EXPECT_EQ(fileMode(young), mode_t(0644)); // never widened

    const QString old = logPath("old.log");
    writeTextFile(old, "earlier run\n");
    // At 25 hours the file is past the limit, so the header stands at the very start and the old
    // text is gone.
    setAge(old, 25);
    EXPECT_EXIT(runLogger(old), ::testing::ExitedWithCode(0), "");
    log = QString::fromUtf8(readTextFile(old));
    EXPECT_TRUE(log.startsWith(QString(40, QLatin1Char('*'))));
    EXPECT_FALSE(log.contains(QStringLiteral("earlier run")));
}

TEST_F(LoggerProcess, DefaultFileInTheLogLocation)
{
    // No file name is set here, so the logger chooses VELTRIN.log in the first log folder.
    EXPECT_EXIT(
        {
            initLogger();
            qCCritical(logKernel(), "to the default file");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    const QString log = QString::fromUtf8(
        readTextFile(sandboxRoot() + QStringLiteral("/home/.local/state/VELTRIN/Logs/VELTRIN.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("to the default file")));
}

TEST_F(LoggerProcess, UnopenableFileKeepsLoggingToStderr)
{
    // The pattern wants both texts on stderr in this order, with other lines allowed between them:
    // the failed opening, then the message logged afterwards. Exit code 0 shows that the failure
    // does not end the process.
    EXPECT_EXIT(
        {
            setLogFileName("/nonexistent-dir/x/VELTRIN.log");
            initLogger();
            qCCritical(logKernel(), "still reported");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        "initLogFile\\(\\) FAILED: can't open /nonexistent-dir/x/VELTRIN.log(.|\n)*still reported");
}
