#pragma once
// Logging category "lib.ds" of the pixel storage.
#include <QLoggingCategory>

namespace Veltrin::DataStorage {

// Created on first use (thread-safe), destroyed at exit.
const QLoggingCategory& dsLoggingCategory();

} // namespace Veltrin::DataStorage
