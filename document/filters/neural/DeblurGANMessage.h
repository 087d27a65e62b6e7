#pragma once
// How a failure of the neural deblur reaches the user.

#include <string>

namespace Veltrin::Document::Filters {

// Logs the text at critical level and shows it in a message box on the GUI
// thread (queued; the caller does not wait). Unattended runs
// (VELTRIN_UNATTENDED=1) and processes without a widget application only log.
void showDeblurError(const std::string& text);

} // namespace Veltrin::Document::Filters

namespace Veltrin::DataStorage {
class BaseProgressData;
}

namespace Veltrin::Document::Filters {

// A failed network run ends the whole job as cancelled: the text is shown
// (showDeblurError) and the progress object's cancel flag is set.
void reportDeblurFailure(const std::string& text, DataStorage::BaseProgressData& progress);

} // namespace Veltrin::Document::Filters
