// The image window installs itself as an event filter on the application, so
// every event of the process passes through it. On events of other objects
// (mouse moves, key presses and releases, timers, paints of hidden widgets)
// it must cost next to nothing: the same dispatch with the window's filter
// beside the dispatch without it, in one run (ratio = with / without), and
// beside a filter that returns at once (the floor of any such filter).
#include "PairedTiming.h"
#include "dataview/ImageWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWidget>
#include <memory>
#include <vector>

namespace {

struct Events {
    QWidget target;
    QObject plain;
    std::vector<std::pair<QObject*, std::unique_ptr<QEvent>>> list;
    Events()
    {
        target.resize(200, 100);
        for (int i = 0; i < 50; ++i) {
            const QPointF p(i % 200, i % 100);
            list.emplace_back(&target, std::make_unique<QMouseEvent>(QEvent::MouseMove, p, p, p, Qt::NoButton,
                                                                     Qt::NoButton, Qt::NoModifier));
            list.emplace_back(&target, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
            list.emplace_back(&target, std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier));
            list.emplace_back(&plain, std::make_unique<QTimerEvent>(1000 + i));
            list.emplace_back(&target, std::make_unique<QEvent>(QEvent::UpdateRequest));
        }
    }
    void Send(int rounds)
    {
        for (int r = 0; r < rounds; ++r)
            for (auto& [object, event] : list)
                QApplication::sendEvent(object, event.get());
    }
};

void BM_FilterOnOtherEvents(benchmark::State& state)
{
    Events events;
    Veltrin::DataView::ImageWindow window;
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();
    // The window's filter stays installed for "ours"; "theirs" runs the same
    // events with it removed for the moment.
    BenchTiming::paired(
        state, 41, [&] { events.Send(200); },
        [&] {
            qApp->removeEventFilter(&window);
            events.Send(200);
            qApp->installEventFilter(&window);
        },
        "without_filter", true);
}
BENCHMARK(BM_FilterOnOtherEvents)->Iterations(1)->Unit(benchmark::kMillisecond);

// What any application event filter costs: the window's beside one that
// returns at once.
struct EmptyFilter : QObject {
    bool eventFilter(QObject*, QEvent*) override { return false; }
};

void BM_FilterBesideEmptyFilter(benchmark::State& state)
{
    Events events;
    Veltrin::DataView::ImageWindow window;
    window.resize(640, 480);
    window.show();
    QApplication::processEvents();
    EmptyFilter empty;
    BenchTiming::paired(
        state, 41, [&] { events.Send(200); },
        [&] {
            qApp->removeEventFilter(&window);
            qApp->installEventFilter(&empty);
            events.Send(200);
            qApp->removeEventFilter(&empty);
            qApp->installEventFilter(&window);
        },
        "empty_filter", true);
}
BENCHMARK(BM_FilterBesideEmptyFilter)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
