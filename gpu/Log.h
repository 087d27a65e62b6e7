#pragma once
// Logging category "lib.dv" of the image view and the OpenGL viewport.
#include <QLoggingCategory>

namespace Veltrin::GPU {

// Created on first use (thread-safe), destroyed at exit.
const QLoggingCategory& DvLogCategory();

} // namespace Veltrin::GPU
