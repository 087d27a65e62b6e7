#pragma once
// Logging category "lib.doc" of the document model.
#include <QLoggingCategory>

namespace Veltrin::Document {

// Created on first use (thread-safe), destroyed at exit.
const QLoggingCategory& docLoggingCategory();

} // namespace Veltrin::Document
