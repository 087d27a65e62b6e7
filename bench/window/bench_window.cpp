// Start with the window beside the windowless Start, both through the
// stand-in host in this process (its master on a thread, the real glue loop
// and window on the main thread; run under a display, e.g. xvfb-run -a):
//   - Start to an active filter (the host image loaded, Motion Blur bound and
//     its first preview asked for) beside the windowless run's load;
//   - OK's write-back (from the full result to the host's last rectangle)
//     beside the windowless run's (from the end of its computation);
//   - the peak memory of a big 8-bit image opened, run in Motion Blur and
//     written back, each case in a child process of its own, beside the
//     windowless run of the same image.
// The two timed paths alternate round by round; medians are printed.
//   bench_window [rounds] [width height] [--peak-size W H] [--no-peak]
//   bench_window --peak window|windowless W H   (one child case)
#include "InProcess.h"
#include "StandinHost.h"

#include "RPC/RpcMessages.h"
#include "filters/ui/SimpleFilter.h"
#include "glue/HostParamTree.h"
#include "glue/ParameterRecord.h"
#include "glue/ProductEntry.h"
#include "product/window/PluginUI.h"

#include <boost/property_tree/info_parser.hpp>

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace Veltrin;
using Veltrin::StandinHost::HostImage;
using Veltrin::StandinHost::HostOptions;
using Veltrin::StandinHost::ImageShape;
using Veltrin::StandinHost::makeFilterRecord;
using Veltrin::StandinHost::runInProcess;
using Veltrin::StandinHost::setOnApplication;
using Host = Veltrin::StandinHost::StandinHost;
namespace F = Veltrin::Document::Filters;
using Clock = std::chrono::steady_clock;

namespace {

double now() { return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count(); }

// ---- marks: the moments a run passes, from its log lines and the host's callbacks ----

struct Mark {
    const char* line; // the log line's start
    std::atomic<double> at{0};
};
Mark marks[] = {
    {"Launch thread"}, // windowless: the image is loaded, the computation starts
    {"CTe;"},          // windowless: the computation ended
    {"PUI.K1"},        // window: OK has the full result and starts writing
    // The window's start-up, step by step (printed as times after Start):
    {"UI8"},              // Start's body begins
    {"PU.1"},             // the window's construction begins
    {"PU.99"},            // ... and ends
    {"PU.sE.!initScale"}, // the window's first show event
    {"HLT.run.1"},        // the load thread starts (at the first show)
    {"HLT.run.3"},        // the host image is read
    {"HLT.run.+"},        // the document is made
    {"hLFE.+1"},          // the document reaches the GUI thread
    {"hLFE.=2"},          // the document is installed in the view
    {"PUI.iSF1.1"},       // the view's zoom is being set
    {"PUI.iSF2.1"},       // the mode's filter is being bound
    {"PUI.iSF2.+"},       // ... and is bound
};
enum { LaunchThread, CalcEnd, OkWrite, FirstStep };
constexpr int kMarks = int(sizeof(marks) / sizeof(marks[0]));

std::atomic<double> firstGet{0}, lastSet{0}, firstSet{0};

void resetMarks()
{
    for (Mark& m : marks)
        m.at = 0;
    firstGet = 0;
    lastSet = 0;
    firstSet = 0;
}

QtMessageHandler previousHandler = nullptr;

// The window run's poll for the active filter. It polls slowly until the
// loaded document reaches the GUI thread and every millisecond from then
// on: a 1 ms timer through the whole read would wake the GUI thread a
// thousand times a second beside the read it measures, which a user's
// window never does.
QTimer* activePoll = nullptr;

void markingHandler(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    const double t = now();
    const QByteArray utf8 = text.toUtf8();
    for (Mark& m : marks)
        if (utf8.startsWith(m.line) && m.at.load() == 0)
            m.at = t;
    if (activePoll && utf8.startsWith("hLFE.+1") && QThread::currentThread() == activePoll->thread())
        activePoll->start(1);
    if (previousHandler)
        previousHandler(type, context, text);
}

// The product's logger takes over the handler at the first application
// object; ours goes on top of it, once.
void installMarks()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(markingHandler);
}

bool hostCallback(std::int32_t code)
{
    const double t = now();
    if (code == RPC::S2M_GetRectData && firstGet.load() == 0)
        firstGet = t;
    if (code == RPC::S2M_SetRectData) {
        if (firstSet.load() == 0)
            firstSet = t;
        lastSet = t;
    }
    return true;
}

long statusKiB(const char* field)
{
    std::ifstream in("/proc/self/status");
    const std::string key = std::string(field) + ":";
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0)
            return std::atol(line.c_str() + key.size());
    return -1;
}

// ---- images and runs ----

// A host image with edges and gradients; 16-bit samples within 0..32768.
HostImage pattern(int w, int h, int bytesPerSample)
{
    HostImage img;
    img.width = w;
    img.height = h;
    img.planes = 3;
    img.bytesPerSample = bytesPerSample;
    img.pixels.resize(std::size_t(w) * h * 3 * bytesPerSample);
    for (int y = 0; y < h; ++y) {
        unsigned char* row = img.pixels.data() + std::size_t(y) * w * 3 * bytesPerSample;
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) {
                const unsigned v = ((x / 97 + y / 61 + c) % 3) * 9000u + unsigned(x * 7 + y * 3 * (c + 1)) % 14000u;
                if (bytesPerSample == 2) {
                    const std::uint16_t s = std::uint16_t(std::min(v, 32768u));
                    std::memcpy(row + (std::size_t(x) * 3 + c) * 2, &s, 2);
                } else {
                    row[std::size_t(x) * 3 + c] = static_cast<unsigned char>(v >> 7);
                }
            }
    }
    return img;
}

ImageShape shapeOf(const HostImage& img)
{
    ImageShape s;
    s.width = img.width;
    s.height = img.height;
    s.planes = 3;
    s.imageMode = img.bytesPerSample == 2 ? 11 : 3;
    s.depth = img.bytesPerSample * 8;
    return s;
}

// A record that starts in Motion Blur, the window from it without a mode switch.
std::string motionTree()
{
    Glue::ParameterRecord record{};
    record.mode = 4;
    record.restore = 1;
    record.motion.angle = 30;
    record.motion.distance = 25;
    std::ostringstream out;
    boost::property_tree::write_info(out, Glue::buildParameterTree(record));
    return out.str();
}

std::int16_t startResult(const Veltrin::StandinHost::Reply& r)
{
    std::int16_t v = 1;
    if (r.payload.size() >= 18)
        std::memcpy(&v, r.payload.data() + 16, 2);
    return v;
}

PluginUI* findWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* ui = qobject_cast<PluginUI*>(w))
            return ui;
    return nullptr;
}

// The image is in, the mode's filter bound and its first preview asked
// for (or already being computed, or done).
bool active(PluginUI& w)
{
    if (!w.workSpaceRef().Document() || !w.workSpaceRef().Filter() ||
        w.workSpaceRef().Filter() != w.filterOf(w.currentMode()))
        return false;
    auto* f = qobject_cast<F::SimpleFilter*>(w.filterOf(w.currentMode()).get());
    return f &&
           (f->EvalScheduled() || f->IsBusy() ||
            (f->Flags() & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning)) || !f->ValidRegion().isEmpty());
}

struct Run {
    std::int16_t result = 1;
    double start = 0;  // the Start selector sent
    double active = 0; // window: the first poll that found the filter active
    int boxes = 0;
    long residentBeforeKiB = 0; // once the host holds its image and output
    HostImage output;
};

HostOptions hostOptions(const QTemporaryDir& dir)
{
    HostOptions o;
    o.workDir = dir.path().toStdString();
    o.inProcess = true;
    o.answerTimeoutMillis = 3600 * 1000;
    return o;
}

// In the window's application: boxes are counted and closed (none should
// come); once the filter is active, Run, the full result, OK.
void driveWindow(Run& run, bool& driven)
{
    auto* boxes = new QTimer(qApp);
    QObject::connect(boxes, &QTimer::timeout, qApp, [&run] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QDialog*>(top); box && box->isVisible()) {
                ++run.boxes;
                std::fprintf(stderr, "box: %s\n", qPrintable(box->windowTitle()));
                box->reject();
            }
    });
    boxes->start(50);
    auto* poll = new QTimer(qApp);
    poll->setTimerType(Qt::PreciseTimer);
    QObject::connect(poll, &QTimer::timeout, qApp, [&run, &driven, poll] {
        PluginUI* w = findWindow();
        if (driven || !w || !active(*w))
            return;
        run.active = now();
        driven = true;
        poll->stop();
        activePoll = nullptr;
        QTest::mouseClick(w->btnRun, Qt::LeftButton);
        if (!QTest::qWaitFor([&] { return w->hasFullResult(); }, 3600 * 1000)) {
            std::fprintf(stderr, "no full result\n");
            QCoreApplication::exit(0);
            return;
        }
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    activePoll = poll;
    poll->start(50);
}

// One Start of the Motion Blur record, with the window (the user chose the
// filter with its window: Parameters first) or without it.
Run startRun(const QTemporaryDir& dir, HostImage image, bool withWindow, bool keepOutput)
{
    Run run;
    Host host(hostOptions(dir));
    const ImageShape shape = shapeOf(image);
    host.setImage(std::move(image));
    host.setParametersText(motionTree());
    host.setCallbackHook(hostCallback);
    bool driven = false;
    setOnApplication([&] {
        QMetaObject::invokeMethod(
            qApp,
            [&] {
                installMarks();
                if (withWindow)
                    driveWindow(run, driven);
            },
            Qt::QueuedConnection);
    });
    resetMarks();
    run.residentBeforeKiB = statusKiB("VmRSS");
    runInProcess(host, [&](Host& h) {
        if (withWindow)
            h.selector(RPC::M2S_Parameters, makeFilterRecord(shape));
        h.selector(RPC::M2S_Prepare, makeFilterRecord(shape));
        run.start = now();
        run.result = startResult(h.selector(RPC::M2S_Start, makeFilterRecord(shape)));
    });
    setOnApplication(nullptr);
    activePoll = nullptr; // went with the run's application
    if (keepOutput)
        run.output = host.takeOutput();
    return run;
}

double at(int mark) { return marks[mark].at.load(); }

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

int maxDifference(const HostImage& a, const HostImage& b)
{
    if (a.pixels.size() != b.pixels.size())
        return 1 << 30;
    int worst = 0;
    if (a.bytesPerSample == 2) {
        for (std::size_t i = 0; i + 1 < a.pixels.size(); i += 2) {
            std::uint16_t x, y;
            std::memcpy(&x, a.pixels.data() + i, 2);
            std::memcpy(&y, b.pixels.data() + i, 2);
            worst = std::max(worst, std::abs(int(x) - int(y)));
        }
    } else {
        for (std::size_t i = 0; i < a.pixels.size(); ++i)
            worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    }
    return worst;
}

std::string loadAverage()
{
    std::ifstream in("/proc/loadavg");
    std::string a, b, c;
    in >> a >> b >> c;
    return a + " " + b + " " + c;
}

void setUpEnvironment(const QTemporaryDir& dir)
{
    qputenv("VELTRIN_NO_SYSLOG", "1");
    // The marks are the default category's warnings, which the logger's own
    // rules leave out.
    qputenv("VELTRIN_LOG_RULES", "default=warning");
    qputenv("VELTRIN_UNATTENDED", "0");
    qputenv("HOME", dir.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (dir.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (dir.path() + "/data").toUtf8());
}

// ---- one peak case in its own process ----

int peakCase(const std::string& which, int w, int h)
{
    QTemporaryDir dir;
    setUpEnvironment(dir);
    HostImage image = pattern(w, h, 1);
    const double bytes = double(image.pixels.size());
    const Run run = startRun(dir, std::move(image), which == "window", false);
    const long peak = statusKiB("VmHWM");
    // The host's image and its output (a copy of it) are the host's own:
    // they are in before the Start and not counted.
    const long before = run.residentBeforeKiB;
    const double product = (double(peak) - double(before)) * 1024.0;
    std::printf("peak %-10s %d x %d 8-bit RGB: image %.0f MiB, process high-water %.0f MiB, "
                "before Start %.0f MiB, Start's peak %.0f MiB = %.2f x the image (result %d, boxes %d)\n",
                which.c_str(), w, h, bytes / 1048576.0, peak / 1024.0, before / 1024.0, product / 1048576.0,
                product / bytes, run.result, run.boxes);
    std::fflush(stdout);
    Glue::endProductProcess();
    return run.result == 0 ? 0 : 1;
}

int spawnPeak(const char* self, const char* which, int w, int h)
{
    std::fflush(stdout);
    const std::string ws = std::to_string(w), hs = std::to_string(h);
    char* args[] = {const_cast<char*>(self),       const_cast<char*>("--peak"),   const_cast<char*>(which),
                    const_cast<char*>(ws.c_str()), const_cast<char*>(hs.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, args, environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--peak") == 0)
        return peakCase(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));

    int rounds = 3, width = 6000, height = 4000, peakW = 20000, peakH = 15000;
    bool peaks = true;
    std::vector<int> numbers;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-peak") == 0) {
            peaks = false;
        } else if (std::strcmp(argv[i], "--peak-size") == 0 && i + 2 < argc) {
            peakW = std::atoi(argv[++i]);
            peakH = std::atoi(argv[++i]);
        } else {
            numbers.push_back(std::atoi(argv[i]));
        }
    }
    if (numbers.size() >= 1)
        rounds = std::max(1, numbers[0]);
    if (numbers.size() >= 3) {
        width = numbers[1];
        height = numbers[2];
    }

    std::printf("image %d x %d 16-bit RGB, Motion Blur (angle 30, distance 25), %d alternated rounds, load %s\n",
                width, height, rounds, loadAverage().c_str());
    std::fflush(stdout);
    {
        QTemporaryDir dir;
        setUpEnvironment(dir);
        const HostImage image = pattern(width, height, 2);
        std::vector<double> wLoad, wWrite, pLoad, pWrite, wBefore, pBefore;
        std::vector<std::vector<double>> steps(kMarks);
        int boxes = 0, failed = 0, difference = -1;
        for (int r = 0; r < rounds; ++r) {
            const bool first = r == 0;
            Run p = startRun(dir, image, false, first);
            if (p.result != 0)
                ++failed;
            pLoad.push_back(at(LaunchThread) - p.start);
            pWrite.push_back(lastSet.load() - at(CalcEnd));
            pBefore.push_back(firstSet.load() - at(CalcEnd));

            Run w = startRun(dir, image, true, first);
            if (w.result != 0)
                ++failed;
            boxes += w.boxes;
            wLoad.push_back(w.active - w.start);
            wWrite.push_back(lastSet.load() - at(OkWrite));
            wBefore.push_back(firstSet.load() - at(OkWrite));
            for (int m = FirstStep; m < kMarks; ++m)
                steps[m].push_back(at(m) - w.start);
            if (first)
                difference = maxDifference(w.output, p.output);
        }
        const double load = median(wLoad), peerLoad = median(pLoad);
        const double write = median(wWrite), peerWrite = median(pWrite);
        std::printf("Start to an active filter  ours %9.1f ms  peer %9.1f ms  ratio %.3f  (target 1.10; peer: the "
                    "windowless load)\n",
                    load, peerLoad, load / peerLoad);
        std::printf("OK write-back              ours %9.1f ms  peer %9.1f ms  ratio %.3f  (peer: the windowless "
                    "write-back)\n",
                    write, peerWrite, write / peerWrite);
        std::printf("  to the first rectangle written: ours %.0f ms, peer %.0f ms (medians)\n", median(wBefore),
                    median(pBefore));
        std::printf("  window's start, ms after Start (medians):");
        for (int m = FirstStep; m < kMarks; ++m)
            std::printf(" %s %.0f,", marks[m].line, median(steps[m]));
        std::printf(" active %.0f\n", load);
        std::printf("  outputs of the first round differ by at most %d; failed Starts %d, boxes %d; load %s\n",
                    difference, failed, boxes, loadAverage().c_str());
        std::fflush(stdout);
    }
    if (peaks) {
        spawnPeak(argv[0], "windowless", peakW, peakH);
        spawnPeak(argv[0], "window", peakW, peakH);
        std::printf("peak target: the window's Start below 5 x the image; load %s\n", loadAverage().c_str());
    }
    Glue::endProductProcess();
    return 0;
}
