#pragma once
// The stand-in host in process: the master runs on a thread of its own while
// the real glue loop, the product entry and its window run on the calling
// thread, which becomes the GUI thread whenever a selector makes the
// application object. Tests drive the real widgets from there with QTest.
#include <functional>

#include "StandinHost.h"

namespace Veltrin::StandinHost {

// Runs master (selectors, then it may end the exchange itself) against the
// glue loop until the loop ends; after master returns the host sends
// M2S_Stop unless the loop has ended already. The host must have been made
// with HostOptions::inProcess. Rethrows what master threw. Returns the glue
// loop's status.
int runInProcess(StandinHost& host, const std::function<void(StandinHost&)>& master);

// Called on the GUI thread each time an application object is made (every
// Start and About makes its own), after its constructor: tests start their
// timers there. Null stops it.
void setOnApplication(std::function<void()> callback);

} // namespace Veltrin::StandinHost
