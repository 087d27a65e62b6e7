#pragma once
// Connects the application's language change to a receiver's slot (given as
// SLOT(...)); nothing when the application object has no such signal.
class QObject;

namespace Veltrin::Document {

void ConnectLanguageChanged(QObject* receiver, const char* slot);

} // namespace Veltrin::Document
