#pragma once
// Threads started ahead of the work they will run. A library that starts its
// own pool of threads (the inference runtime) cannot always survive a thread
// that fails to start half way through: it waits for ever on the threads it
// did start. Given parked threads, every start it asks for is one that has
// already happened.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Veltrin::NN {

class ParkedThreads {
public:
    using Work = void (*)(void*);
    // One thread, parked until it is handed its work or the set ends.
    struct Slot {
        std::mutex mutex;
        std::condition_variable ready;
        Work work = nullptr;
        void* arg = nullptr;
        bool ending = false;
        std::thread thread;
    };

    // Starts up to count threads, as many as can start now.
    explicit ParkedThreads(int count);
    // Ends the threads never handed out and joins them; those handed out
    // must have been joined (join) by then.
    ~ParkedThreads();
    ParkedThreads(const ParkedThreads&) = delete;
    ParkedThreads& operator=(const ParkedThreads&) = delete;

    int size() const { return static_cast<int>(slots_.size()); }
    // A parked thread runs work(arg) and then ends; null when none is left.
    Slot* hand_out(Work work, void* arg);
    // Waits for a handed-out thread to end.
    static void join(Slot* slot);

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<Slot>> slots_;
    size_t next_ = 0;
};

} // namespace Veltrin::NN
