#pragma once
// How a failure of the neural deblur reaches the user. The message box is a
// widget: the program sets the presenter that shows it (glue/FoundationHooks).

#include <string>

class QString;

namespace Veltrin::Filters {

// Shows the text in a message box; runs on the GUI thread.
using DeblurErrorPresenter = void (*)(const QString& text);
void setDeblurErrorPresenter(DeblurErrorPresenter presenter);

// Logs the text at critical level and has the presenter show it on the GUI
// thread (queued; the caller does not wait). Unattended runs
// (VELTRIN_UNATTENDED=1), processes without a widget application and those
// without a presenter only log.
void showDeblurError(const std::string& text);

} // namespace Veltrin::Filters

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Filters {

// A failed network run ends the whole job as cancelled: the text is shown
// (showDeblurError) and the progress object's cancel flag is set. A
// ReportingProgress takes the text instead (logged, not shown, not cancelled):
// its owner tells of the failure.
void reportDeblurFailure(const std::string& text, DataStorage::BaseProgressData& progress);

} // namespace Veltrin::Filters
