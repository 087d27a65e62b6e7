/*
 * Works out from a filter's flags, regions and current request the answers that the mode filters
 * pass on through ModeFilterPort.
 */
#include "product/filters/FilterJobs.h"

namespace Veltrin {

namespace F = Document::Filters;

bool simpleFilterHasFullResult(const F::SimpleFilter& f)
{
    const uint32_t flags = f.Flags();
    if (flags & F::SimpleFilter::ResultComplete)
        return true;
    if (flags & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning))
        return false;
    // The fallback for a result put together in pieces: only level 0 counts. The job rectangle
    // must not be empty, because subtracting from an empty region leaves nothing and would look
    // like full cover.
    return f.PreparedLevel() == 0 && !f.JobRect().isEmpty() &&
           IRegion(f.JobRect()).subtracted(f.ValidRegion()).isEmpty();
}

bool simpleFilterResultCurrent(F::SimpleFilter& f) { return simpleFilterHasFullResult(f) && f.ParamsCurrent(); }

bool simpleFilterRequestsFullResult(const F::SimpleFilter& f)
{
    const int request = f.Run();
    return request == F::SimpleFilter::FullResult || request == F::SimpleFilter::FullResultThenClose;
}

bool threadJobPending(const F::ThreadFilterUI& f)
{
    if (f.IsBusy() || f.EvalScheduled())
        return true;
    const auto* simple = qobject_cast<const F::SimpleFilter*>(&f);
    return simple && (simple->Flags() & (F::SimpleFilter::JobReady | F::SimpleFilter::JobRunning));
}

void waitForThreadJob(F::ThreadFilterUI& f) { f.WaitIdle(QEventLoop::ExcludeUserInputEvents); }

} // namespace Veltrin
