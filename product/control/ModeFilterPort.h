#pragma once
// What the window's controller asks of a mode's filter: the filter itself,
// its full-size result and its job. The product's mode filters
// (product/filters/MixmapFilters.h) answer it; the controller's tests answer
// it with filters of their own.
namespace Veltrin::Document {
class WorkSpaceFilter;
}

namespace Veltrin {

class ModeFilterPort {
public:
    virtual ~ModeFilterPort() = default;

    // The filter as the workspace binds it.
    virtual Document::WorkSpaceFilter* modeFilter() = 0;

    // Whether the full-size result is computed and shown (closing asks
    // before it drops one).
    virtual bool hasFullResult() const = 0;
    // Whether that result is of the settings and strokes as they are now,
    // the one OK may write as it stands: a change made while the view shows
    // no preview leaves the result computed but stale.
    virtual bool fullResultCurrent() = 0;
    // Asks the filter's job for the full-size result; returns at once.
    virtual void requestFullResult() = 0;
    // Whether the full result is asked for as a Run, which the window's Run
    // action shows until the job ends (the deblur's), or on the job alone.
    virtual bool fullResultIsARun() const = 0;
    // Whether the job's request now is the full result: only then does a
    // busy job lock the window (the deblur's every request counts).
    virtual bool requestsFullResult() const = 0;

    // A job running, scheduled, or asked for and not yet handed over.
    virtual bool jobPending() const = 0;
    // Waits once for the job to be idle, processing events but user input.
    virtual void waitForJob() = 0;
    virtual void cancelJob() = 0;

protected:
    ModeFilterPort() = default;
    ModeFilterPort(const ModeFilterPort&) = default;
    ModeFilterPort& operator=(const ModeFilterPort&) = default;
};

} // namespace Veltrin
