#pragma once
// How the reason a filter was refused reaches the user when no caller takes
// it: the message box is a widget, so the program sets the presenter that
// shows it (glue/FoundationHooks). Without one the reason is only logged.
class QString;

namespace Veltrin::Document {

// Shows the reason under the filter's name; runs on the GUI thread.
using FilterRefusalPresenter = void (*)(const QString& filterName, const QString& reason);
void SetFilterRefusalPresenter(FilterRefusalPresenter presenter);

// Hands the reason to the presenter, or logs it at critical level.
void ShowFilterRefusal(const QString& filterName, const QString& reason);

} // namespace Veltrin::Document
