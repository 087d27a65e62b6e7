/*
 * Turns Qt messages into log lines: a category filter applies the rules, and one handler sends
 * each line to the system log, stderr and the log file. initLogger gathers the rules, builds the
 * header and then installs filter and handler, in that order because both read the shared
 * LoggerState. The file is opened later, by the first message, so setLogFileName has to come
 * before it. A mutex in the state guards the file and its flags. At exit shutdownLogger closes the
 * file; later messages still reach the other two outputs.
 */
#include "kernel/Logger.h"

#include "kernel/CpuDescription.h"
#include "kernel/Locations.h"
#include "kernel/LogRules.h"
#include "kernel/ProductIdentity.h"
#include "kernel/SmallFile.h"
#include "platform/MemoryReserve.h"
#include "platform/ProcessInfo.h"
#include "platform/SystemLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrin {

namespace {

// Lives until the process ends: messages may arrive during static destruction.
struct LoggerState {
    // initLogger replaces these before it installs the filter and nothing changes them afterwards,
    // so logRuleFilter reads them without the mutex.
    std::vector<LogRule> rules = builtinLogRules();
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
    QString pidPrefix;
    QByteArray header;
    QString initErrors;
    QString fileName;
    bool nameSet = false;
    std::unique_ptr<QFile> file;
    bool fileOpen = false;
    // Set at the first attempt, even a failed one: the file is tried once per process, and from
    // then on its name is fixed.
    bool fileTried = false;
    Qt::HANDLE mainThread = nullptr;
    std::mutex mutex;
    bool started = false;
    bool shutDown = false;
};

LoggerState& state()
{
    static LoggerState* s = new LoggerState;
    return *s;
}

QString threadText(Qt::HANDLE id) { return QString::number(reinterpret_cast<quintptr>(id), 16); }

void shutdownLogger()
{
    LoggerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Set even when no file was opened, so that a first message arriving later does not create
    // one.
    s.shutDown = true;
    if (s.file) {
        if (s.fileOpen) {
            s.file->write(s.pidPrefix.toLatin1());
            s.file->write("*** Logger shutdown ***\n");
            s.file->flush();
        }
        // Deleting the QFile also closes its descriptor. fileOpen has to fall with it, since the
        // handler tests that flag before it uses the pointer.
        s.file.reset();
        s.fileOpen = false;
    }
}

// Registered during static initialisation, with or without a call of initLogger. Exit handlers run
// in reverse order, so static objects constructed after this point are destroyed before the
// closing line, and their messages still reach the file.
const bool g_registered = [] {
    state();
    std::atexit(shutdownLogger);
    return true;
}();

// Opens the log file without ever widening its permissions: a new file is
// private to the user, an existing one keeps its mode. Something in its place
// that is no regular file is not opened for it (notRegular): a FIFO would
// block the start until a reader comes, a device or folder is no log. The
// open does not wait either, for a FIFO put there after the check.
bool openLogFile(QFile& file, const QString& path, bool append, bool& notRegular)
{
    const QFileInfo info(path);
    notRegular = info.exists() && !info.isFile();
    if (notRegular)
        return false;
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK | (append ? O_APPEND : 0);
    int fd = ::open(QFile::encodeName(path).constData(), flags, 0600);
    if (fd < 0) {
        notRegular = errno == ENXIO; // a FIFO without a reader
        return false;
    }
    struct stat st {};
    // Checks what was really opened: the path may have come to name something else since the
    // QFileInfo test.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        notRegular = true;
        ::close(fd);
        return false;
    }
    // Truncated only once known to be a regular file.
    if (!append && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    QIODevice::OpenMode mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    // On success the QFile owns the descriptor and closes it; on failure it is closed here.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

void initLogFile(LoggerState& s)
{
    s.fileTried = true;
    if (!s.nameSet) {
        try {
            s.fileName = joinPath(Locations::writable(Locations::Log), QStringLiteral("VELTRIN.log"));
        } catch (const std::exception& e) {
            // The name stays empty then, no file is opened, and logging goes on without one.
            std::fprintf(stderr, "*** initLogFile() FAILED: %s\n", e.what());
        }
        s.nameSet = true;
    }
    QFileInfo info(s.fileName);
    // Read before the open, because emptying the file changes its modification time. A file
    // written three hours ago is continued after blank lines; one from two days ago starts empty.
    const bool append = info.exists() && appendToLogFile(info.lastModified(), QDateTime::currentDateTime());
    s.file = std::make_unique<QFile>(s.fileName);
    bool notRegular = false;
    s.fileOpen = !s.fileName.isEmpty() && openLogFile(*s.file, s.fileName, append, notRegular);
    if (s.fileOpen) {
        if (append)
            s.file->write("\n\n\n");
        s.file->write(s.header);
        s.file->flush();
    } else {
        QByteArray text = "*** initLogFile() FAILED: can't open " + s.fileName.toUtf8();
        if (notRegular)
            text += " (not a regular file)";
        // Written directly, not as a Qt message: this runs inside the handler with the mutex held,
        // where a nested message would reach stderr only.
        Platform::systemLogLine(text.toStdString());
        std::fprintf(stderr, "%s\n", text.constData());
    }
    std::fwrite(s.header.constData(), 1, size_t(s.header.size()), stderr);
}

void logRuleFilter(QLoggingCategory* category)
{
    LoggerState& s = state();
    // previousFilter is still null while installFilter runs the new filter over the categories
    // that already exist, hence the test.
    if (!applyLogRules(s.rules, category) && s.previousFilter)
        s.previousFilter(category);
}

void logMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message raised while this thread writes a line (for instance by Qt
    // while the log file is opened) goes straight to stderr: the mutex is not recursive.
    thread_local bool inHandler = false;
    if (inHandler) {
        std::fprintf(stderr, "%s\n", message.toUtf8().constData());
        return;
    }
    inHandler = true;
    struct Reset {
        ~Reset() { inHandler = false; }
    } reset;
    LoggerState& s = state();
    const auto write = [&] {
        QByteArray line;
        // Taken before the time is read, so the lines of two threads neither mix nor swap places
        // between stamping and writing.
        std::lock_guard<std::mutex> lock(s.mutex);
        if (!s.fileTried && !s.shutDown)
            initLogFile(s);
        Qt::HANDLE self = QThread::currentThreadId();
        QString thread = self == s.mainThread ? QStringLiteral("main") : threadText(self);
        line = formatLogLine(s.pidPrefix, QTime::currentTime(), thread, type, context, message).toUtf8();
        Platform::systemLogLine(line.toStdString());
        std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
        if (s.fileOpen) {
            s.file->write(line);
            // Flushed line by line, so that a crash does not take lines still held in the QFile
            // buffer with it.
            s.file->flush();
        }
    };
    // Nothing may leave a message handler: Qt calls it from code that cannot
    // unwind. A line that cannot be built (memory running out) is tried once
    // more with the memory reserve given back, then dropped.
    try {
        write();
    } catch (...) {
        Platform::releaseMemoryReserve();
        try {
            // The lock of the first try was released when the exception left write(), so this call
            // can take the mutex again.
            write();
        } catch (...) {
            std::fputs("*** log line dropped: it could not be written\n", stderr);
        }
    }
    // Comes after the flush, so the cause is already in the file. abort runs no exit handlers:
    // after a fatal message the shutdown line is absent.
    if (type == QtFatalMsg)
        std::abort();
}

// Needs the final s.rules, which it prints, and must run on the main thread: it stores the calling
// thread as mainThread, which the handler later shows as "main".
QByteArray buildHeader(LoggerState& s)
{
    const QString stars(40, QLatin1Char('*'));
    QString h;
    h.reserve(4096);
    h += stars;
    h += QStringLiteral("\nStarted  : ") +
         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString exe = QFile::decodeName(QByteArray::fromStdString(Platform::executablePath()));
    if (exe.isEmpty() && QCoreApplication::instance())
        exe = QCoreApplication::applicationFilePath();
    h += QStringLiteral("\nProcess  : ") + exe;
    h += QStringLiteral("\nVersion  : ");
    const QString appVersion = QCoreApplication::applicationVersion();
    // The application's version is left out when the build version begins with it: "2.1" with
    // build "2.1.345" prints only the build, while "3.0" gives "3.0 / 2.1.345".
    if (!appVersion.isEmpty() && !productBuildVersion().startsWith(appVersion))
        h += appVersion + QStringLiteral(" / ");
    h += productBuildVersion();
    h += QStringLiteral("\nOS       : ") + QSysInfo::prettyProductName();
    h += QStringLiteral("\nCPU      : ") + QString::fromStdString(cpuDescription());
    h += QStringLiteral("\nPID      : ") + QString::number(Platform::processId());
    Qt::HANDLE self = QThread::currentThreadId();
    h += QStringLiteral("\nThread ID: ") + threadText(self) + QStringLiteral(" - main");
    s.mainThread = self;
    h += QLatin1Char('\n') + stars + QLatin1Char('\n');
    h += activeLogRulesText(s.rules);
    h += stars + QLatin1Char('\n');
    return h.toUtf8();
}

} // namespace

QLoggingCategory& logKernel()
{
    static QLoggingCategory category("lib.kernel");
    return category;
}

void setLogFileName(const char* path)
{
    LoggerState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.fileTried)
        return;
    // Null becomes an empty name. As nameSet is true the default name does not replace it, so the
    // log then has no file.
    s.fileName = QString::fromUtf8(path ? path : "");
    s.nameSet = true;
}

void initLogger()
{
    LoggerState& s = state();
    if (s.started)
        return;
    s.started = true;

    QString envText;
    if (const char* env = std::getenv("VELTRIN_LOG_RULES"))
        envText = QString::fromUtf8(env);

    QString commonText, productText;
    QString rulesPath;
    try {
        rulesPath = Locations::findFile(Locations::Log, QStringLiteral("LogRules.txt"));
    } catch (const std::exception& e) {
        // Errors are only collected at this stage, because the handler that would log them is not
        // installed yet.
        s.initErrors += QString::fromUtf8(e.what()) + QLatin1Char('\n');
    }
    if (!rulesPath.isEmpty()) {
        // A few lines of rules: a file bigger than this is damaged.
        constexpr std::uintmax_t kMaxRulesBytes = std::uintmax_t(4) << 20;
        SmallFile file = readSmallFile(QFile::encodeName(rulesPath).toStdString(), kMaxRulesBytes);
        switch (file.status) {
        case SmallFile::Status::Read: {
            QByteArray bytes = QByteArray::fromStdString(file.bytes);
            QBuffer text(&bytes);
            text.open(QIODevice::ReadOnly | QIODevice::Text);
            // A product called "Image Viewer" reads the section "imageviewer".
            const QString section = productName().remove(QLatin1Char(' ')).toLower();
            readLogRulesFile(text, section, commonText, productText);
            break;
        }
        case SmallFile::Status::Missing:
        case SmallFile::Status::NotRegular:
            s.initErrors +=
                QStringLiteral("\"%1\" is not a regular file: not read, taken as missing\n").arg(rulesPath);
            break;
        case SmallFile::Status::TooBig:
            s.initErrors += QStringLiteral("\"%1\" is bigger than %2 MiB: taken as damaged, not read\n")
                                .arg(rulesPath)
                                .arg(kMaxRulesBytes >> 20);
            break;
        case SmallFile::Status::Unreadable:
            s.initErrors += QStringLiteral("Error opening \"%1\"\n").arg(rulesPath);
            break;
        }
    }
    // Also runs without a rules file: the empty texts add nothing, and the built-in and
    // environment rules remain.
    s.rules = buildLogRules(envText, commonText, productText, s.initErrors);

    // installFilter applies the filter to existing categories before it returns, so the rules must
    // be complete here.
    s.previousFilter = QLoggingCategory::installFilter(logRuleFilter);
    s.header = buildHeader(s);
    s.pidPrefix = QStringLiteral("[%1] ").arg(Platform::processId());
    // Last of the installations: from here on a message from another thread may use the header,
    // the prefix and mainThread at once.
    qInstallMessageHandler(logMessageHandler);

    if (!s.initErrors.isEmpty()) {
        const QString errors = s.initErrors;
        s.initErrors.clear();
        // Goes through the new handler and so opens the log file if no message did before;
        // setLogFileName has no effect after that.
        QMessageLogger(__FILE__, __LINE__, Q_FUNC_INFO, "default")
            .critical("Errors during Logger initialization:%s", qUtf8Printable(errors));
    }
}

const char* systemLanguage()
{
    // One buffer serves all calls, so callers share its contents. The third byte is never written
    // and stays the terminator.
    static char buffer[3] = "en";
    std::vector<std::string> langs = Platform::preferredLanguages();
    if (langs.empty())
        return buffer;
    const std::string& first = langs.front();
    auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    // Only the first five characters count: "de_DE" and "pt_BR.UTF-8" give "de" and "pt", while
    // "de" or "zh-Hans" falls back to "en".
    if (first.size() >= 5 && lower(first[0]) && lower(first[1]) && first[2] == '_' && upper(first[3]) &&
        upper(first[4])) {
        buffer[0] = first[0];
        buffer[1] = first[1];
    } else {
        buffer[0] = 'e';
        buffer[1] = 'n';
    }
    return buffer;
}

} // namespace Veltrin
