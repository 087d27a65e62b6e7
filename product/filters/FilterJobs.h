#pragma once
// The job side of the mode filters as the window's controller sees it
// (ModeFilterPort): whether a filter's full result is there and whether its
// job is pending, for the two kinds of filter the modes use.
#include "filters/ui/SimpleFilter.h"

namespace Veltrin {

// The flag wants the valid region as one rectangle; a full-size result
// evaluated in pieces covers the job just as well.
bool simpleFilterHasFullResult(const Document::Filters::SimpleFilter& filter);
// That result, and made with the filter's parameters and strokes as they are.
bool simpleFilterResultCurrent(Document::Filters::SimpleFilter& filter);
// Whether the filter's request now is the full result.
bool simpleFilterRequestsFullResult(const Document::Filters::SimpleFilter& filter);
// Busy, scheduled, or (a simple filter) a full result asked for and not yet
// handed to the job.
bool threadJobPending(const Document::Filters::ThreadFilterUI& filter);
// Waits once for the job to be idle, processing events but user input.
void waitForThreadJob(Document::Filters::ThreadFilterUI& filter);

} // namespace Veltrin
