#pragma once
// Facts about the running process and machine that the log header and the
// process entry report.
#include <cstdint>
#include <string>

namespace Veltrin::Platform {

int processorCount();                // online logical processors, at least 1
std::uint64_t physicalMemoryBytes(); // 0 when unknown
std::string osVersionText();         // e.g. "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))"
std::string executablePath();        // resolved path of the running program, empty when unknown
int processId();
int parentProcessId();
bool processAlive(int pid); // true while a process with that id exists

} // namespace Veltrin::Platform
