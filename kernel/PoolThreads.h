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
// pool is limited to the threads it was asked for, so it never has to start
// one later. A thread that Qt could not create (another process may take the
// last thread between the probe and the pool's start) is never waited for:
// no more are asked for, and it counts as lost. True when at
// least one arrived; false when not one did: then any wait for the pool
// would hang, and nothing that converts or scales an image may run. Later
// calls give the same answer while the threads are kept; when not one
// thread could even be asked for, the next call tries again. True while Qt
// has no pool (between two application objects), nothing filled. Call it from
// the main thread, before other threads start taking memory.
bool keepPoolThreads();

// False once a pool thread was lost: the pool counts it busy for ever, and
// its wait for being idle (the application object's end, the process's exit)
// would never return. The application object must then stay, and the
// process end without its exit handlers.
bool poolCanEnd();

// The pool's threads are about to go (the end of the application object
// waits for the pool and then ends them): the next keepPoolThreads starts
// them afresh. Only while poolCanEnd().
void poolThreadsEnding();

} // namespace Veltrin
