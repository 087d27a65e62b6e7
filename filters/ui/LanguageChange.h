#pragma once
// The product's application object announces language changes; a plain
// QApplication (tests, tools) has no such signal.
class QObject;

namespace Veltrin::Document::Filters {

// Connects the announcement, when the application makes one, to the
// receiver's Retranslate() slot.
void ConnectLanguageChange(QObject* receiver);

} // namespace Veltrin::Document::Filters
