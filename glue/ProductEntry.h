#pragma once
// The filter's entry point behind the glue: one call per host selector with
// the local filter record. Keeps the 296-byte settings record in the host's
// parameters handle and runs the current mode over the whole image.
#include <cstdint>

#include "glue/ParameterRecord.h"

extern "C" void slave_ENTRYPOINT(std::int16_t selector, void* record, std::intptr_t* data, std::int16_t* result);

namespace Veltrin::Glue {

// Host result codes of the filter interface.
constexpr std::int16_t ResultOk = 0;
constexpr std::int16_t ResultCancelled = -128;
constexpr std::int16_t ResultBadParameters = -30100;
constexpr std::int32_t ProductMaxSpace = 0x1400000; // 20 MiB

// Creates the process's application object (About and Start only); false
// when it could not be made (memory running out at start), and then nothing
// that needs it may run.
bool beginHostCall();
// Destroys it again; nothing escapes. An application object whose end would
// wait for ever (a pool thread that never started) is kept for the next call.
void endHostCall();
// A modal alert that needs no application object (logged when unattended).
void showRpcErrorAlert(const char* message);

// Ends what the entry point started for the whole process (the neural
// runtime and model creations still running on their threads), before the
// process's static objects and the inference library go away. Where the
// application object could not end, the process ends here with status,
// without exit handlers: they would wait for the thread that never started.
void endProductProcess(int status = 0);

} // namespace Veltrin::Glue
