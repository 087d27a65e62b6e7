#include "glue/ProductEntry.h"

#include "RPC/RpcErrors.h"
#include "filters/common/MemoryInsufficient.h"
#include "filters/common/ProductModes.h"
#include "glue/CalcRun.h"
#include "glue/GlueEntryTable.h"
#include "glue/HostGuards.h"
#include "glue/HostImageAdapter.h"
#include "glue/HostParamTree.h"
#include "glue/LocalFilterRecord.h"
#include "glue/ModePeaks.h"
#include "glue/ProductWindow.h"
#include "gui/Unattended.h"
#include "gui/AboutDialog.h"
#include "kernel/PoolThreads.h"
#include "kernel/VeltrinApplication.h"
#include "kernel/VeltrinExceptions.h"
#include "nn/Framework.h"
#include "nn/Host.h"
#include "nn/Log.h"
#include "platform/MemoryReserve.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMessageBox>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <system_error>

namespace Veltrin::Glue {
namespace {

Q_LOGGING_CATEGORY(lcPlugin, "lib.adobeplugin")

alignas(VeltrinApplication) unsigned char g_appStorage[sizeof(VeltrinApplication)];
VeltrinApplication* g_app = nullptr;
bool g_firstCallDone = false;
// Why the application object could not be made, for the host.
QString g_appFailure;
// The text a refused Start hands the host in its change record.
Str255 g_refusalText{};

void firstCall()
{
    if (g_firstCallDone)
        return;
    g_firstCallDone = true;
    // The pool's threads start first, while this thread is the process's
    // only one: none of them can then be counted as started and never run.
    keepPoolThreads();
    NN::set_log_hook(&NN::log_to_qt);
    try {
        if (!NN::inited())
            NN::init(NN::FrameworkType::Onxxruntime, std::string(), NN::default_library_path());
    } catch (const std::exception& e) {
        // The neural path reports its own failure when it is asked for.
        qWarning("EP: neural runtime not started: %s\n", e.what());
    }
}

// The record in the host's parameters handle while it is locked. A handle
// that holds fewer bytes than a record is not used: the size counted is the
// copy actually locked, whatever the host answered before.
class LockedRecord {
public:
    explicit LockedRecord(Handle h)
    {
        if (!h || hostGetHandleSize(h) < std::int32_t(sizeof(ParameterRecord)))
            return;
        lock_.emplace(h);
        if (*lock_ && lock_->size() < std::int32_t(sizeof(ParameterRecord))) {
            qWarning("EP: the parameters handle holds %d bytes, fewer than a record\n", int(lock_->size()));
            lock_->unlock();
        }
    }
    ParameterRecord* get() const
    {
        return lock_ && *lock_ ? reinterpret_cast<ParameterRecord*>(lock_->data()) : nullptr;
    }
    // Hands the record back to the host (a failure reaches the caller).
    void unlock()
    {
        if (lock_)
            lock_->unlock();
    }

private:
    std::optional<HostHandleLock> lock_;
};

// A new parameters handle filled with the defaults. A handle smaller than a
// record (the host may answer another size than asked for) keeps nothing:
// the run goes on from the defaults.
void createRecord(FilterRecord& r)
{
    Handle h = hostNewHandle(std::int32_t(sizeof(ParameterRecord)));
    r.parameters = h;
    if (!h) {
        qWarning("PUI: myNewPIHandle() failed\n");
        return;
    }
    HostHandleLock lock(h);
    if (!lock) {
        qWarning("PUI: myLockPIHandle() failed\n");
        return;
    }
    if (lock.size() < std::int32_t(sizeof(ParameterRecord))) {
        qWarning("PUI: the parameters handle holds %d bytes, fewer than a record; nothing kept\n", int(lock.size()));
    } else {
        const ParameterRecord defaults{};
        std::memcpy(lock.data(), &defaults, sizeof defaults);
    }
    lock.unlock();
}

// The reason of a refused Start goes back in the change record's error text:
// UTF-8, cut at a character's start to the 255 bytes a counted string holds.
void setRefusalText(FilterRecord& r, const QString& text)
{
    if (text.isEmpty())
        return;
    const QByteArray utf8 = text.toUtf8();
    int n = std::min(int(utf8.size()), 255);
    while (n > 0 && n < utf8.size() && (std::uint8_t(utf8[n]) & 0xC0) == 0x80)
        --n;
    g_refusalText[0] = std::uint8_t(n);
    std::memcpy(g_refusalText + 1, utf8.constData(), std::size_t(n));
    r.errorString = &g_refusalText;
}

void about(std::int16_t* result)
{
    qWarning("EP A\n");
    try {
        const bool app = beginHostCall();
        if (app && !GUI::isUnattended())
            showAboutDialog(nullptr);
        endHostCall();
        *result = app ? ResultOk : ResultBadParameters;
    } catch (const RPC::pad_failure&) {
        endHostCall();
        throw;
    } catch (const char* e) {
        qWarning("Exception: %s\n", e);
        *result = ResultBadParameters;
    } catch (...) {
        *result = ResultBadParameters;
    }
}

void parameters(FilterRecord& r, std::int16_t* result)
{
    qWarning("EP PM\n");
    LockedRecord rec(r.parameters);
    if (!rec.get())
        qWarning("EP PM: myLockPIHandle() failed\n");
    else
        rec.get()->showWindow = 1;
    rec.unlock();
    *result = ResultOk;
}

ProductWindowFactory& windowFactory()
{
    static ProductWindowFactory f = nullptr;
    return f;
}

// The window reads the host image itself and sets the result to 0 once the
// user accepted and the image was written back; only then do the mode and
// its blocks go back into the record and to the host.
void startWithWindow(ParameterRecord& rec, std::int16_t* result)
{
    if (!windowFactory()) {
        // A build without the window answers as for a failure before it,
        // leaving the record as it was read.
        qWarning("EP S: the product window is not available\n");
        *result = ResultCancelled;
        return;
    }
    std::unique_ptr<ProductWindow> window = windowFactory()(result);
    window->show();
    if (rec.restore == 1 && isProductMode(rec.mode))
        window->setParams(rec.mode, rec);
    QCoreApplication::exec();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // The loop carries no exceptions: a failure the window ended it with is
    // thrown here, where Start's handlers log it.
    static thread_local std::string failure;
    failure = window->failure();
    if (!failure.empty()) {
        *result = ResultCancelled;
        window.reset();
        throw failure.c_str();
    }
    if (*result == ResultOk) {
        rec.mode = window->mode();
        window->getParams(rec.mode, rec);
        write_parameters_to_host(&rec);
    }
    window.reset();
}

void startBody(FilterRecord& r, std::int16_t* result, QString& refusal)
{
    qWarning("UI8\n");
    LockedRecord locked(r.parameters);
    // Without a usable handle the run still works from the defaults, but
    // nothing can be kept for a repeat.
    ParameterRecord scratch{};
    ParameterRecord& rec = locked.get() ? *locked.get() : scratch;
    if (!locked.get())
        qWarning("EP S: myLockPIHandle() failed\n");
    read_parameters_from_host(&rec);
    if (rec.showWindow == 1) {
        startWithWindow(rec, result);
    } else {
        // The image is admitted against what this mode's run takes at its
        // peak: a document that cannot finish is refused before it grows.
        const RunPeak peak(peakFactorOf(rec));
        *result = runWithoutWindow(rec, refusal);
        // The parameters of a successful run go back to the host, so it can
        // repeat the run exactly.
        if (*result == ResultOk)
            write_parameters_to_host(&rec);
    }
    rec.showWindow = 0;
    locked.unlock();
    qWarning("UI10\n");
}

void start(FilterRecord& r, std::int16_t* result)
{
    qWarning("EP S\n");
    *result = ResultCancelled;
    if (!beginHostCall()) {
        // Without the application object neither the window nor Qt's image
        // code can run: the start fails at once, told in the log and to the
        // host, nothing written.
        if (!g_appFailure.isEmpty())
            qCCritical(lcPlugin, "%s\n", qPrintable(g_appFailure));
        setRefusalText(r, g_appFailure);
        emptyAskedRects(r);
        return;
    }
    qWarning("UI1\n");
    qWarning("UI2\n");
    QString refusal;
    try {
        startBody(r, result, refusal);
    } catch (const RPC::pad_failure& e) {
        // The pad can carry no answer: the glue loop ends with its alert.
        qWarning("UI12\n");
        qWarning("Exception: %s\n", e.what());
        endHostCall();
        emptyAskedRects(r);
        throw;
    } catch (const std::bad_alloc&) {
        Platform::releaseMemoryReserve();
        refusal = Filters::memoryInsufficientText();
        qWarning("UI12\n");
        qWarning("Exception: %s\n", qPrintable(refusal));
        *result = ResultCancelled;
    } catch (const VeltrinOperationCanceled&) {
        qWarning("UI10-a, VeltrinOperationCanceled\n");
        *result = ResultCancelled;
    } catch (const VeltrinException& e) {
        qWarning("UI11\n");
        qWarning("VeltrinException: %d\n", e.code());
        if (refusal.isEmpty())
            refusal = QString::fromUtf8(e.what());
        *result = ResultCancelled;
    } catch (const char* e) {
        // A failure's code ("getFromHost"), thrown after its text was told:
        // the refusal's text is that one, where the run kept it.
        qWarning("Exception: %s\n", e);
        *result = ResultCancelled;
    } catch (const std::exception& e) {
        qWarning("UI12\n");
        qWarning("Exception: %s\n", e.what());
        if (refusal.isEmpty())
            refusal = QString::fromUtf8(e.what());
        *result = ResultCancelled;
    } catch (...) {
        qWarning("UI12\n");
        qWarning("Exception: Unknown\n");
        *result = ResultCancelled;
    }
    if (*result != ResultOk)
        setRefusalText(r, refusal);
    endHostCall();
    emptyAskedRects(r);
}

void dispatch(std::int16_t selector, FilterRecord* r, std::int16_t* result)
{
    std::int16_t ignored = 0;
    if (!result)
        result = &ignored;
    if (selector != 0 && selector >= 0 && selector <= 5 && !r) {
        *result = ResultBadParameters;
        return;
    }
    switch (selector) {
    case 0: about(result); break;
    case 1: parameters(*r, result); break;
    case 2:
        qWarning("EP PR\n");
        r->maxSpace = ProductMaxSpace;
        r->bufferSpace = 0;
        *result = ResultOk;
        break;
    case 3: start(*r, result); break;
    case 4:
        qWarning("EP C\n");
        emptyAskedRects(*r);
        break;
    case 5: qWarning("EP F\n"); break;
    default:
        qWarning("EP: selector = %d\n", int(selector));
        *result = ResultBadParameters;
        break;
    }
}

// Address space the application's start takes at its peak (Qt's platform
// and fonts, the font configuration): those libraries end the process where
// their allocations fail.
constexpr std::size_t kApplicationRoom = std::size_t(64) << 20;
// Below this much room the neural runtime's start, which may still run on
// its thread and takes room for a moment, ends before the application starts.
constexpr std::size_t kRoomBesideRuntimeStart = std::size_t(512) << 20;

bool roomForApplication()
{
    if (!Platform::addressSpaceFree(kRoomBesideRuntimeStart)) {
        try {
            (void)NN::inited();
        } catch (...) {
            // A start that failed holds nothing any more.
        }
    }
    return Platform::addressSpaceFree(kApplicationRoom);
}

} // namespace

void setProductWindowFactory(ProductWindowFactory factory) { windowFactory() = factory; }
ProductWindowFactory productWindowFactory() { return windowFactory(); }

namespace {

bool refuseWithoutPoolThreads()
{
    if (keepPoolThreads())
        return false;
    g_appFailure = Filters::memoryInsufficientText();
    qCCritical(lcPlugin, "No thread of the pool could start\n");
    return true;
}

} // namespace

bool beginHostCall()
{
    g_appFailure.clear();
    // An application object kept because a pool thread was lost runs
    // nothing once its pool has no thread left.
    if (g_app)
        return !refuseWithoutPoolThreads();
    // Before the application object exists: one that cannot get its pool
    // threads could not end either once a pool thread was lost.
    if (refuseWithoutPoolThreads())
        return false;
    if (!roomForApplication()) {
        g_appFailure = Filters::memoryInsufficientText();
        qCCritical(lcPlugin, "No room to start the application: %d MiB of address space needed\n",
                   int(kApplicationRoom >> 20));
        return false;
    }
    try {
        g_app = VeltrinApplication::create(g_appStorage);
        if (!g_app) {
            showRpcErrorAlert("Application constructor failed");
            throw std::runtime_error("Application constructor failed");
        }
        g_app->setQuitOnLastWindowClosed(false);
    } catch (const std::bad_alloc&) {
        // Memory or threads ran out (no pool thread could start).
        g_appFailure = Filters::memoryInsufficientText();
    } catch (const std::system_error&) {
        g_appFailure = Filters::memoryInsufficientText();
    } catch (...) {
        g_appFailure = QStringLiteral("Exception during Application initialization");
    }
    if (!g_app) {
        // The half-made application ended, and with it the pool's threads.
        poolThreadsEnding();
        qCCritical(lcPlugin, "Exception during Application initialization\n");
        showRpcErrorAlert("Exception during Application initialization");
        return false;
    }
    // Its pool is filled as it is made, where Qt had none before it.
    return !refuseWithoutPoolThreads();
}

void endHostCall()
{
    try {
        qCDebug(lcPlugin, "HU.Q1\n");
        if (g_app && !poolCanEnd()) {
            // Its end would wait for the pool thread that never started.
            qCWarning(lcPlugin, "A thread of the pool never started: the application stays\n");
            g_app->settingsStore().sync();
        } else if (g_app) {
            qCDebug(lcPlugin, "HU.Q2\n");
            VeltrinApplication::destroy(g_app);
            g_app = nullptr;
            qCDebug(lcPlugin, "HU.Q3\n");
        }
    } catch (const std::exception& e) {
        qCDebug(lcPlugin, "HU.Q4a\n");
        qCCritical(lcPlugin, "Exception during Application cleanup: %s", e.what());
        showRpcErrorAlert("Exception during Application cleanup");
    } catch (...) {
        qCDebug(lcPlugin, "HU.Q4b\n");
        qCCritical(lcPlugin, "Unknown Exception during Application cleanup\n");
        showRpcErrorAlert("Exception during Application cleanup");
    }
    qCDebug(lcPlugin, "HU.QE\n");
}

void endProductProcess(int status)
{
    if (g_firstCallDone)
        NN::shutdown();
    if (!poolCanEnd()) {
        qCWarning(lcPlugin, "A thread of the pool never started: the process ends without its exit handlers\n");
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

void showRpcErrorAlert(const char* message)
{
    // No native alert panel on this platform without an application object:
    // the message goes to the log, where the host's user finds it.
    qCCritical(lcPlugin, "RPC Error: %s", message ? message : "");
}

} // namespace Veltrin::Glue

extern "C" void slave_ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* /*data*/, std::int16_t* result)
{
    using namespace Veltrin::Glue;
    auto* r = static_cast<FilterRecord*>(record);
    // The glue's own calls between selectors go through its local record
    // again afterwards.
    FilterRecord* const previous = currentFilterRecord();
    currentFilterRecord() = r;
    qWarning("EP 1\n");
    try {
        firstCall();
        if (selector != 0 && r && !r->parameters)
            createRecord(*r);
        qWarning("selector = %d\n", int(selector));
        dispatch(selector, r, result);
    } catch (const Veltrin::RPC::pad_failure&) {
        currentFilterRecord() = previous;
        qWarning("EP+\n");
        throw;
    } catch (...) {
        if (result)
            *result = ResultBadParameters;
        if (r && selector == 3)
            emptyAskedRects(*r);
    }
    currentFilterRecord() = previous;
    qWarning("EP+\n");
}
