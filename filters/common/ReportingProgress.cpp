/*
 * Keeps a run's failure text behind a mutex, so threads computing side by side can report one, and
 * the first non-empty text stays until it is cleared.
 */
#include "filters/common/ReportingProgress.h"

namespace Veltrin::Filters {

void ReportingProgress::fail(const QString& text)
{
    std::lock_guard lock(mutex_);
    if (text_.isEmpty())
        text_ = text;
}

QString ReportingProgress::failureText() const
{
    std::lock_guard lock(mutex_);
    return text_;
}

void ReportingProgress::clearFailure()
{
    std::lock_guard lock(mutex_);
    text_.clear();
}

ReportingProgress* reportingProgress(DataStorage::BaseProgressData& progress)
{
    return dynamic_cast<ReportingProgress*>(&progress);
}

} // namespace Veltrin::Filters
