#pragma once
// The progress object of a run whose owner tells of a failure itself (the
// whole-image run answers the host with the text): a computation that fails
// with a text of its own leaves it here instead of showing it, and the run
// fails without being cancelled.
#include "datastorage/ProgressData.h"

#include <QString>

#include <mutex>

namespace Veltrin::Filters {

class ReportingProgress : public DataStorage::ProgressData {
public:
    // Keeps the first text of a run.
    void fail(const QString& text);
    QString failureText() const;
    void clearFailure();

private:
    mutable std::mutex mutex_;
    QString text_;
};

// The progress object as a ReportingProgress, or null when it is none.
ReportingProgress* reportingProgress(DataStorage::BaseProgressData& progress);

} // namespace Veltrin::Filters
