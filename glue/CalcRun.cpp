#include "glue/CalcRun.h"

#include "RPC/RpcErrors.h"
#include "datastorage/PixelPlane.h"
#include "filters/common/MemoryInsufficient.h"
#include "filters/common/ProductModes.h"
#include "filters/wholeimage/CalcThread.h"
#include "filters/wholeimage/WholeImageRuns.h"
#include "glue/HostImageAdapter.h"
#include "gui/ProgressWindow.h"
#include "gui/Unattended.h"
#include "kernel/ProductIdentity.h"
#include "platform/MemoryReserve.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <type_traits>

namespace Veltrin::Glue {
namespace {

namespace F = Filters;

QString caption()
{
    return QStringLiteral("%1 %2 v.%3").arg(organizationDisplayName(), productDisplayName(), productVersion());
}

// Tells the user why the run failed; the same text answers the host.
void refuse(QString& refusal, const QString& text)
{
    refusal = text;
    if (GUI::isUnattended()) {
        qCritical("%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

// Each row's whole-image run takes the record's own blocks: its Record is its
// first block's type.
#define LUMIDOR_FIRST_BLOCK(r, blocks) LUMIDOR_FIRST_BLOCK_I(r, LUMIDOR_MODE_UNPAREN blocks)
#define LUMIDOR_FIRST_BLOCK_I(r, ...) LUMIDOR_FIRST_BLOCK_II(r, __VA_ARGS__, )
#define LUMIDOR_FIRST_BLOCK_II(r, a, ...) (r).a
#define LUMIDOR_CHECK_RECORD(number, Key, Filter, blocks, wholeImage, Record, ...)                                   \
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(LUMIDOR_FIRST_BLOCK(ParameterRecord{}, blocks))>,      \
                                 Filters::Record>,                                                                   \
                  "a row's Record is its first block's type");
LUMIDOR_PRODUCT_MODES(LUMIDOR_CHECK_RECORD)
#undef LUMIDOR_CHECK_RECORD
#undef LUMIDOR_FIRST_BLOCK_II
#undef LUMIDOR_FIRST_BLOCK_I
#undef LUMIDOR_FIRST_BLOCK

void setUpWholeImage(CalcThread& thread, const ParameterRecord& r, DataStorage::PixelPlane* plane)
{
    switch (r.mode) {
#define LUMIDOR_SETUP(number, Key, Filter, blocks, wholeImage, ...)                                                  \
    case number: wholeImage(thread, plane, plane, LUMIDOR_MODE_BLOCKS(r, blocks)); break;
        LUMIDOR_PRODUCT_MODES(LUMIDOR_SETUP)
#undef LUMIDOR_SETUP
    default: thread.setUp(r.mode, plane, plane); break;
    }
}

const char* progressTextOf(int mode) { return productModeOrDefault(mode).progress; }

bool driveCalcThread(CalcThread& thread, VeltrinProgressWindow& window)
{
    thread.start(QThread::InheritPriority);
    // A thread that could not get its stack neither runs nor has finished.
    if (!thread.isRunning() && !thread.isFinished())
        throw std::bad_alloc();
    // Whatever leaves this loop (memory running out in the window's updates),
    // the run ends before its thread object can go.
    struct Join {
        CalcThread& t;
        ~Join()
        {
            if (t.isRunning()) {
                t.setCancel();
                t.wait();
            }
        }
    } join{thread};
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    while (!thread.wait(0)) {
        const double f = thread.progress().fraction.load();
        window.setValue(int(std::lround(10000.0 * std::clamp(f, 0.0, 1.0))));
        QCoreApplication::processEvents();
        QThread::msleep(25);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return thread.ok() && !thread.cancelled();
}

std::int16_t runWithoutWindow(ParameterRecord& record, QString& refusal)
{
    std::int16_t result = -128;
    // The pool's threads are already kept: the application object, without
    // which no run starts, could not be made otherwise (keepPoolThreads).
    Platform::armMemoryReserve();
    record.mode = productModeOrDefault(record.mode).number;
    // The window is shown and painted before the image takes its memory: its
    // fonts are loaded now, never first while the run has used up the rest.
    auto window = std::make_unique<VeltrinProgressWindow>(
        QCoreApplication::translate("Lumidor", progressTextOf(record.mode)), caption(), 0, 10000);
    window->show();
    window->setValue(0);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    auto plane = std::make_unique<DataStorage::PixelPlane>();
    bool loaded = false;
    try {
        loaded = loadHostImage(*plane, hostImageRect(), false);
    } catch (const std::bad_alloc&) {
        // An image that does not fit is an ordinary failure: told, nothing written.
        Platform::releaseMemoryReserve();
        plane.reset();
        window->hide();
        refuse(refusal, F::memoryInsufficientText());
        return result;
    }
    if (!loaded) {
        window->hide();
        refuse(refusal, QCoreApplication::translate("QObject", "Error loading image data from host application"));
        throw "getFromHost";
    }

    auto thread = std::make_unique<CalcThread>(nullptr);
    thread->progress().reset();
    thread->progress().displayBase = 0;
    thread->progress().displaySpan = 10000;
    QObject::connect(window.get(), &QDialog::finished, thread.get(), &CalcThread::setCancel, Qt::DirectConnection);
    qWarning("Launch thread\n");
    // The modes compute on the host's plane in its own colour model and
    // profile; those that need other colours convert through the engine.
    setUpWholeImage(*thread, record, plane.get());

    bool writeBack = false;
    try {
        writeBack = driveCalcThread(*thread, *window);
    } catch (const std::bad_alloc&) {
        Platform::releaseMemoryReserve();
        refuse(refusal, F::memoryInsufficientText());
        window->hide();
        return result;
    }
    if (!writeBack && !thread->cancelled() && !thread->errorText().isEmpty())
        refuse(refusal, thread->errorText());
    if (writeBack) {
        // A host that stops taking tiles midway is told so like any other
        // failure; the tiles it took stay written and the answer is -128.
        bool saved = false;
        try {
            saved = saveHostImage(*plane, hostImageRect());
        } catch (const RPC::pad_failure&) {
            throw; // the pad is broken: nothing more can be written or answered
        } catch (...) {
            saved = false;
        }
        if (saved)
            result = 0;
        else
            refuse(refusal,
                   QCoreApplication::translate("QObject", "Error saving image data back to host application"));
    }
    window->hide();
    return result;
}

} // namespace Veltrin::Glue
