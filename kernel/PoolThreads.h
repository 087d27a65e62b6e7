#pragma once
// Qt's image conversions and scaling split a large image over the global
// thread pool and wait for every part. A pool thread that cannot start (no
// room left for its stack) never runs its part, and that wait never ends.

namespace Veltrin {

// Starts every thread of the global pool once, while memory is plentiful,
// and keeps them, so a later part always finds a running thread. False when
// not one could start: then any such wait would hang, and nothing that
// converts or scales an image may run. Later calls answer the first outcome.
bool keepPoolThreads();

}  // namespace Veltrin
