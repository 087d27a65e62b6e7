#pragma once
// Logging categories of the document model: "lib.doc" for the document and
// its history, "lib.mt" for the background jobs.
#include <QLoggingCategory>

namespace Veltrin::Document {

// Created on first use (thread-safe), destroyed at exit.
const QLoggingCategory& docLoggingCategory();
const QLoggingCategory& mtLoggingCategory();

} // namespace Veltrin::Document
