#pragma once
#include <stdexcept>

namespace Veltrin::RPC {

// A host procedure that the bridge does not emulate.
class not_implemented : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A message of the master that breaks the pad protocol (bad size, code,
// count or block). Ends the glue loop with status 15.
class protocol_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Veltrin::RPC
