#pragma once
// Qt's image conversions and scaling, and QtConcurrent, split their work over
// the global thread pool and wait for every part. The pool counts a thread
// that it could not start as busy for ever: that part never runs, and the
// wait for it, or the application's end (which waits for the pool to be
// idle), never ends.

namespace Veltrin {

// Gives the global pool its threads, one at a time, each only after two
// threads were seen to start in the room left now (the last one that can
// start stays for the run's own thread), and keeps them (no expiry); the
// pool is limited to the threads it holds, so it never has to start one
// later. False when not one could start: then any such wait would hang, and
// nothing that converts or scales an image may run. Later calls answer true
// while the threads are kept. Call it before other threads start taking
// memory, from the main thread.
bool keepPoolThreads();

// The pool's threads are about to go (the end of the application object
// waits for the pool and then ends them): the next keepPoolThreads starts
// them afresh.
void poolThreadsEnding();

} // namespace Veltrin
