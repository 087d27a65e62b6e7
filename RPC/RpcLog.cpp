/*
 * Writes the log lines, shows errors to the user and ends the process or throws when a check
 * fails. Each line reaches the file through append_to_file, which reads the current path anew, so
 * a changed path takes effect with the next line. The path, the refused path and the two
 * replaceable callbacks share one state, whose mutex is held only while they are copied, compared
 * or replaced. Slave check failures end in terminate_process, master ones in a protocol_error.
 */
#include "RPC/RpcLog.h"

#include "RPC/RpcErrors.h"

#include <QApplication>
#include <QMessageBox>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef LUMIDOR_PRODUCT_NAME
#define LUMIDOR_PRODUCT_NAME "Lumidor"
#endif
#ifndef LUMIDOR_PRODUCT_VERSION
#define LUMIDOR_PRODUCT_VERSION "[No value for CFBundleVersion]"
#endif

namespace Veltrin::RPC {
namespace {

constexpr char kRole = 'S';

struct LogState {
    std::mutex mutex; // guards the path strings only; lines are written unlocked
    std::string path;
    std::string refused; // the path found to be no regular file
    AlertPresenter presenter;
    ProcessTerminator terminator;
};

LogState& state()
{
    // Built on first use, so a line logged during static initialisation elsewhere already finds a
    // live mutex.
    static LogState s;
    return s;
}

bool refused(const std::string& path)
{
    std::lock_guard lock(state().mutex);
    return state().refused == path;
}

// Said once per path: the log's lines go nowhere from now on.
void refuse(const std::string& path)
{
    {
        // Comparing and storing under one lock lets only one of several threads print the message
        // for a path.
        std::lock_guard lock(state().mutex);
        if (state().refused == path)
            return;
        state().refused = path;
    }
    std::fprintf(stderr, "RPC log \"%s\" is not a regular file: not opened, its lines are dropped\n", path.c_str());
}

// Each line opens the file, appends and closes it. Something in the log's
// place that is no regular file is not opened for it: a FIFO would block
// the open until a reader comes (the host then waits for a first message
// that never comes), a device or folder is no log. The open itself does not
// wait either, for a FIFO put there after the check.
void append_to_file(const char* text, std::size_t len)
{
    const std::string path = rpc_log_path();
    if (path.empty()) {
        std::fputs("!!! Log file for thunk is not set !!!\n", stderr);
        return;
    }
    if (refused(path))
        return;
    struct stat st {};
    // A failed stat is let through, since a file that does not exist yet is created by the open
    // below.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return refuse(path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        if (errno == ENXIO)
            refuse(path); // a FIFO without a reader
        // Other open errors drop only this line; the path is not refused, so the next line tries
        // again.
        return;
    }
    // Checks the opened descriptor itself, as the path may have been replaced since stat; a FIFO
    // that has a reader is caught here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(path);
    }
    // write may accept only part of the text, so the rest is sent in further rounds.
    while (len > 0) {
        const ssize_t n = ::write(fd, text, len);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        text += n;
        len -= std::size_t(n);
    }
    ::close(fd);
}

void write_line(const char* fmt, va_list args)
{
    char buffer[4096];
    int n = std::snprintf(buffer, sizeof buffer, "[%c]: ", kRole);
    if (n < 0)
        n = 0;
    // The prefix "[S]: " takes 5 of the 4096 bytes, leaving 4090 characters and the zero; longer
    // text is cut. No newline is added, so the format must bring its own.
    std::vsnprintf(buffer + n, sizeof buffer - n, fmt, args);
    append_to_file(buffer, std::strlen(buffer));
}

void default_presenter(const std::string& text)
{
    // Constructing a QApplication without a usable display aborts the process, so the text goes to
    // standard error when nothing points to one.
    if (unattended() || (!qEnvironmentVariableIsSet("DISPLAY") && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY") &&
                         qgetenv("QT_QPA_PLATFORM").isEmpty() && !qApp)) {
        std::fprintf(stderr, "RPC Error: %s\n", text.c_str());
        return;
    }
    // Declared before the box so that it is destroyed after it; it stays empty when the process
    // already has a QApplication.
    std::unique_ptr<QApplication> own;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        if (QCoreApplication::instance()) { // a console application: no box possible
            std::fprintf(stderr, "RPC Error: %s\n", text.c_str());
            return;
        }
        // QApplication keeps references to argc and argv, so they must outlive it.
        static int argc = 1;
        static char name[] = "lumidor";
        static char* argv[] = {name, nullptr};
        own = std::make_unique<QApplication>(argc, argv);
    }
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setText(QStringLiteral("RPC Error"));
    box.setInformativeText(QString::fromUtf8(text.c_str()));
    box.addButton(QStringLiteral("Ok"), QMessageBox::AcceptRole);
    box.exec();
}

} // namespace

bool unattended()
{
    const char* v = std::getenv("VELTRIN_UNATTENDED");
    // Only the first character counts: "0" is off, while "1" and even "no" are on, unlike in
    // rpc_log_switch_from.
    return v && *v && *v != '0';
}

void set_rpc_log_path(const char* path)
{
    std::lock_guard lock(state().mutex);
    state().path = path ? path : "";
    // Forgetting the refusal gives the path a fresh check, even when the same one is set again.
    state().refused.clear();
}

std::string rpc_log_path()
{
    std::lock_guard lock(state().mutex);
    return state().path;
}

bool rpc_log_switch_from(const char* v)
{
    if (!v)
        return false;
    // The first letter decides, except after "o", where the second separates "off" from "on". So
    // "0" and "no" are off, "1" and "yes" are on, and a variable set to nothing is on.
    switch (v[0]) {
    case '0':
    case 'N':
    case 'n': return false;
    case 'O':
    case 'o': return !(v[1] == 'F' || v[1] == 'f');
    default: return true;
    }
}

bool rpc_log_enabled()
{
    static const bool on = rpc_log_switch_from(std::getenv("VELTRIN_RPC_LOG"));
    return on;
}

void rpc_log(const char* fmt, ...)
{
    if (!rpc_log_enabled())
        return;
    va_list args;
    va_start(args, fmt);
    write_line(fmt, args);
    va_end(args);
}

void rpc_log_always(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    write_line(fmt, args);
    va_end(args);
}

std::string product_version_header()
{
    // The "[S]" is spelled out here and does not follow kRole.
    return std::string("[S] Product: \t") + LUMIDOR_PRODUCT_NAME + "\nVersion: \t\t" + LUMIDOR_PRODUCT_VERSION + "\n";
}

void rpc_alert(const char* fmt, ...)
{
    char buffer[4094];
    const std::string header = product_version_header() + "\n";
    int n = std::snprintf(buffer, sizeof buffer, "%s", header.c_str());
    // snprintf returns the length it wanted to write, so the cap keeps the size passed below at 1
    // or more.
    if (n < 0 || n >= int(sizeof buffer))
        n = int(sizeof buffer) - 1;
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buffer + n, sizeof buffer - n, fmt, args);
    va_end(args);
    std::string text(buffer);
    text += '\n';
    // Written before the alert is shown, because a modal box holds this thread until it is
    // answered, and whatever the log switch says.
    append_to_file(text.data(), text.size());
    text.pop_back();
    rpc_log("__Show string to user__");

    // The presenter is copied and called with the mutex released: if it logs, it takes the same
    // non-recursive mutex and would otherwise deadlock.
    AlertPresenter presenter;
    {
        std::lock_guard lock(state().mutex);
        presenter = state().presenter;
    }
    if (presenter)
        presenter(text);
    else
        default_presenter(text);
}

void set_alert_presenter(AlertPresenter presenter)
{
    std::lock_guard lock(state().mutex);
    state().presenter = std::move(presenter);
}

void set_process_terminator(ProcessTerminator terminator)
{
    std::lock_guard lock(state().mutex);
    state().terminator = std::move(terminator);
}

void terminate_process(int status)
{
    ProcessTerminator t;
    {
        std::lock_guard lock(state().mutex);
        t = state().terminator;
    }
    // A terminator that returns does not save the process, since _Exit follows; one that means to
    // survive must leave by throwing.
    if (t)
        t(status);
    // _Exit does not promise to flush the stdio buffers, so that is done first; exit handlers and
    // static destructors do not run.
    std::fflush(nullptr);
    std::_Exit(status);
}

namespace {
// "RPC/RpcSlaveBroker" from a compiler path: folder and file name, no extension.
std::string source_unit(const char* file)
{
    std::string s(file ? file : "");
    // A dot followed by a slash belongs to a folder name and is kept.
    if (auto dot = s.rfind('.'); dot != std::string::npos && s.find('/', dot) == std::string::npos)
        s.erase(dot);
    auto last = s.rfind('/');
    if (last != std::string::npos && last > 0) {
        auto prev = s.rfind('/', last - 1);
        // "/src/RPC/RpcLog.cpp" becomes "RPC/RpcLog", and a bare "RpcLog.cpp" becomes "RpcLog".
        s.erase(0, prev == std::string::npos ? 0 : prev + 1);
    }
    return s;
}
} // namespace

void rpc_check_failed(const char* unit, int line, const char* operation, const char* condition)
{
    rpc_log_always("ASSERTION FAILED: %s:%d, %s: %s\n", source_unit(unit).c_str(), line, operation, condition);
    terminate_process(15);
}

void rpc_master_check_failed(const char* unit, int line, const char* operation, const char* condition)
{
    const std::string where = source_unit(unit);
    rpc_log_always("ASSERTION FAILED: %s:%d, %s: %s\n", where.c_str(), line, operation, condition);
    throw protocol_error(std::string("Protocol error in ") + operation + ": " + condition);
}

} // namespace Veltrin::RPC
