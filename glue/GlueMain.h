#pragma once
// The process entry and the glue loop.
namespace Veltrin::Glue {

// The process entry: argument count and vector; returns the exit status.
int GlueMain(int argc, char** argv);

// Runs the glue loop on the pad; returns 0, or ends the process on an error.
int work_as_slave(const char* padPath);
// The glue loop without the final handler: errors propagate (harnesses).
int run_glue_loop(const char* padPath);

bool connectToMaster();
// Wakes the master once as a farewell; never throws.
void disconnectFromMaster() noexcept;
[[noreturn]] void slave_exception_handler();

// The system-information line of the log header.
const char* systemInfoText();

} // namespace Veltrin::Glue
