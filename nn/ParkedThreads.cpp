/*
 * Each slot pairs a thread with its own mutex and condition variable, and the thread sleeps there
 * until hand_out stores a function or the destructor sets the ending flag. The set's own mutex
 * guards only the index of the next unused slot. A slot serves once, since its thread runs one
 * function and returns.
 */
#include "nn/ParkedThreads.h"

#include <new>
#include <system_error>

namespace Veltrin::NN {

namespace {

void park(ParkedThreads::Slot& s)
{
    std::unique_lock lock(s.mutex);
    // The condition is tested before sleeping, so work stored before the thread got here is not
    // missed.
    s.ready.wait(lock, [&s] { return s.work != nullptr || s.ending; });
    if (!s.work)
        return;
    const ParkedThreads::Work work = s.work;
    void* arg = s.arg;
    lock.unlock();
    work(arg);
}

} // namespace

ParkedThreads::ParkedThreads(int count)
{
    for (int i = 0; i < count; ++i) {
        try {
            auto slot = std::make_unique<Slot>();
            Slot* s = slot.get();
            slot->thread = std::thread([s] { park(*s); });
            slots_.push_back(std::move(slot));
        } catch (const std::system_error&) {
            break; // no more threads can start now
        } catch (const std::bad_alloc&) {
            break;
        }
    }
}

ParkedThreads::~ParkedThreads()
{
    for (auto& s : slots_) {
        {
            std::lock_guard lock(s->mutex);
            s->ending = true;
        }
        s->ready.notify_one();
        if (s->thread.joinable())
            s->thread.join();
    }
}

ParkedThreads::Slot* ParkedThreads::hand_out(Work work, void* arg)
{
    Slot* s = nullptr;
    {
        std::lock_guard lock(mutex_);
        // next_ only grows: with two slots, the third call gets null.
        if (next_ >= slots_.size())
            return nullptr;
        s = slots_[next_++].get();
    }
    {
        std::lock_guard lock(s->mutex);
        s->work = work;
        s->arg = arg;
    }
    s->ready.notify_one();
    return s;
}

void ParkedThreads::join(Slot* slot)
{
    if (slot && slot->thread.joinable())
        slot->thread.join();
}

} // namespace Veltrin::NN
