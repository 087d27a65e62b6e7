#pragma once
// Qt's image conversions and scaling split a large image over the global
// thread pool and wait for every part. A pool thread that cannot start (no
// room left for its stack) never runs its part, and that wait never ends.

namespace Veltrin {

// Starts the global pool's threads once, while memory is plentiful, and
// keeps them, so a later part always finds a running thread; the pool is
// limited to as many as could start. False when not one could: then any
// such wait would hang, and nothing that converts or scales an image may
// run. Later calls answer the first outcome. Main thread only.
bool keepPoolThreads();

}  // namespace Veltrin
