/*
 * Keeps one presenter for the whole process in an atomic pointer and sends each refusal there, or
 * to the log while none is set.
 */
#include "document/workspace/FilterRefusal.h"

#include "document/base/DocLog.h"

#include <QString>

#include <atomic>

namespace Veltrin::Document {

namespace {

std::atomic<FilterRefusalPresenter> g_presenter{nullptr};

} // namespace

void SetFilterRefusalPresenter(FilterRefusalPresenter presenter) { g_presenter.store(presenter); }

void ShowFilterRefusal(const QString& filterName, const QString& reason)
{
    // Loaded once, so the pointer tested is the pointer called.
    if (const FilterRefusalPresenter presenter = g_presenter.load())
        presenter(filterName, reason);
    else
        qCCritical(docLoggingCategory(), "%s\n", qUtf8Printable(reason));
}

} // namespace Veltrin::Document
