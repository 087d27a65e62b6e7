#pragma once
// Small helpers of the stroke engine tests: channels from and to plain
// arrays, a stroke-map builder, log capture and a progress object that
// cancels itself after a number of steps.
#include "datastorage/DataChannel.h"
#include "datastorage/PixelPlane.h"
#include "datastorage/ProgressData.h"
#include "kernel/Settings.h"
#include "product/strokes/DataUtils.h"
#include "PoolThreads.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

namespace StrokeTest {

using namespace Veltrin;
using namespace Veltrin::DataStorage;

template <class T>
std::vector<T> read(const DataChannel& c)
{
    std::vector<T> v(std::size_t(c.width()) * c.height());
    getData(c, c.rect(), v.data(), unsigned(c.width() * sizeof(T)));
    return v;
}

template <class T>
void write(DataChannel& c, const std::vector<T>& v)
{
    setData(c, c.rect(), v.data(), unsigned(c.width() * sizeof(T)));
}

template <class T>
DataChannel channelOf(int w, int h, ChannelType type, const std::function<T(int, int)>& f)
{
    DataChannel c(ISize{w, h}, type);
    std::vector<T> v(std::size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            v[std::size_t(y) * w + x] = f(x, y);
    write(c, v);
    return c;
}

inline DataChannel u8Channel(int w, int h, const std::function<std::uint8_t(int, int)>& f)
{
    return channelOf<std::uint8_t>(w, h, kTypeU8, f);
}

// Steps counted, cancel raised after `cancelAfter` steps (never when < 0).
class CountingProgress : public BaseProgressData {
public:
    explicit CountingProgress(int cancelAfter = -1) : cancelAfter_(cancelAfter) {}
    void Step() override { Step(1); }
    void Step(int n) override
    {
        const int now = steps.fetch_add(n) + n;
        if (cancelAfter_ >= 0 && now >= cancelAfter_)
            requestCancel();
    }
    std::atomic<int> steps{0};

private:
    int cancelAfter_;
};

// Collects the lines logged while it lives.
class LogCapture {
public:
    LogCapture()
    {
        previous_ = qInstallMessageHandler(&LogCapture::handler);
        lines().clear();
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    QStringList taken() const
    {
        QMutexLocker lock(&mutex());
        return lines();
    }
    bool has(const QString& line) const { return taken().contains(line); }

private:
    static QStringList& lines()
    {
        static QStringList l;
        return l;
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& text)
    {
        QMutexLocker lock(&mutex());
        lines() << text;
    }
    QtMessageHandler previous_;
};

// A stroke engine on a settings store of its own.
struct StrokeEngine {
    SettingsMap store;
    DataUtils utils{SettingsGroupRW(&store, QString())};

    // Installs the channel as the stroke map (a new map when there is none
    // of that size) and records it as an undo step.
    void strokes(const DataChannel& c)
    {
        if (utils.strokeMap.levelCount() == 0 || utils.strokeMap.size() != c.size())
            utils.resetStrokes(c.size());
        utils.strokeMap.setChannelData(c, kChIndexed, c.rect(), IPoint{0, 0});
        utils.commitStrokes();
    }
    // A given mix map, marked as made for the current strokes.
    void mix(const DataChannel& m)
    {
        utils.mixMap = m;
        utils.mixMapVersion = utils.strokeVersion;
    }
};

// Runs the GUI side (the blocking notifications) until pred holds. The
// limit only ends a hung run: a loaded machine under ThreadSanitizer can
// take seconds for what takes a millisecond otherwise.
template <class Pred>
bool waitUntil(Pred pred, int ms = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!pred()) {
        if (t.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Sets the kernel thread count for a scope.
using Threads = TestSupport::PoolThreads;

} // namespace StrokeTest
