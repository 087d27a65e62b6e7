#pragma once
#include <stdexcept>

namespace Veltrin::RPC {

// A host procedure that the bridge does not emulate.
class not_implemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The message pad can carry no further exchange: the master stopped, vanished
// into a fatal error, timed out, broke the wake-up order or sent a record of
// the wrong size. Handlers of the product pass it on, so the glue loop ends
// with its alert and status 15 instead of answering over a broken pad.
class pad_failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message of the master that breaks the pad protocol (bad size, code,
// count or block). Ends the glue loop with status 15.
class protocol_error : public pad_failure {
public:
    using pad_failure::pad_failure;
};

} // namespace Veltrin::RPC
