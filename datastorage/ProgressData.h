#pragma once
// Progress and cancel object shared by a long computation, its workers and the
// display that shows it, plus the scoped sub-ranges that let nested operations
// fill consecutive slices of one overall fraction.

#include <QRecursiveMutex>

#include <atomic>
#include <vector>

namespace Veltrin::DataStorage {

// Counting and cancel part: what workers that only count steps need.
class BaseProgressData {
public:
    BaseProgressData() = default;
    BaseProgressData(const BaseProgressData&) = delete;
    BaseProgressData& operator=(const BaseProgressData&) = delete;
    virtual ~BaseProgressData() = default;

    virtual void Step() { done.fetch_add(1, std::memory_order_relaxed); }
    virtual void Step(int n) { done.fetch_add(n, std::memory_order_relaxed); }

    // Starts a counted stage: total = steps, done = 0.
    void setTotal(int steps);

    // Closes the running stage of the current scope and opens the next one
    // with the given share; a no-op on a null object, in simple mode and on an
    // object that keeps no stages.
    void nextStage(double weight);
    static void nextStage(BaseProgressData* progress, double weight);

    // Asks every worker watching this object to stop (or withdraws the
    // request); returns the previous state.
    bool requestCancel(bool value = true) { return cancel.exchange(value); }
    bool isCancelled() const { return cancel.load(std::memory_order_relaxed); }

    int total = 0;
    std::atomic<int> done{0};
    QRecursiveMutex mutex;
    std::atomic<bool> cancel{false};

protected:
    virtual void nextStageLocked(double) {}
    friend class ProgressScope;
};

// Overall fraction and nested stages.
class ProgressData : public BaseProgressData {
public:
    struct SavedScope {
        int total;
        double scopeOffset;
        double scopeDone;
        double stageWeight;
        double scopeScale;
        bool busy;
    };

    explicit ProgressData(bool simple = false) : simpleMode(simple) {}

    void Step() override;
    void Step(int n) override;

    // Back to idle before a new run; does nothing in simple mode.
    void reset();

    // The value a display of range [displayBase, displayBase + displaySpan]
    // shows for the current fraction.
    int displayValue() const;

    std::atomic<double> fraction{0.0};
    double scopeOffset = 0.0;
    double scopeDone = 0.0;
    double stageWeight = 1.0;
    double scopeScale = 1.0;
    std::vector<SavedScope> savedScopes;
    int displayBase = 0;
    int displaySpan = 100;
    bool simpleMode = false;
    // Indeterminate: written by the job, read by displays without the mutex.
    std::atomic<bool> busy{false};

protected:
    void nextStageLocked(double weight) override;

private:
    friend class ProgressScope;
    void updateFraction();
    // Adds the finished part of the running stage to scopeDone; mutex held.
    void closeStageLocked();
    void openScopeLocked();
    void closeScopeLocked();
};

// Opens a nested range for its lifetime: the callee's own 0 to 1 fills the
// caller's running stage. A null object makes every operation a no-op.
class ProgressScope {
public:
    explicit ProgressScope(BaseProgressData* progress);
    // Also sets the step count to the number of 64 x 64 tiles the rectangle
    // (right and bottom exclusive) touches; done in simple mode too.
    template <class Rect>
    ProgressScope(BaseProgressData* progress, const Rect& rect) : ProgressScope(progress)
    {
        setTileTotal(rect.left, rect.top, rect.right, rect.bottom);
    }
    ~ProgressScope();
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;

    static int tileCount(int left, int top, int right, int bottom);

private:
    void setTileTotal(int left, int top, int right, int bottom);
    BaseProgressData* progress;
    bool opened = false;
};

} // namespace Veltrin::DataStorage
