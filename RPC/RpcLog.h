#pragma once
// The bridge's own log (the file the master names as the second argument),
// the modal error alert and the protocol-check line.
#include <functional>
#include <string>

namespace Veltrin::RPC {

void set_rpc_log_path(const char* path);
std::string rpc_log_path();

// One line to the RPC log when "VELTRIN_RPC_LOG" switches it on.
void rpc_log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// The same line whatever the switch says.
void rpc_log_always(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Text with the product header to the RPC log, then the modal "RPC Error" box.
void rpc_alert(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A breach of the slave's own duties: the assertion line, then the process ends.
[[noreturn]] void rpc_check_failed(const char* unit, int line, const char* operation, const char* condition);
// A message of the master that breaks the protocol: the assertion line, then a
// protocol_error, which the glue loop turns into exit status 15.
[[noreturn]] void rpc_master_check_failed(const char* unit, int line, const char* operation, const char* condition);

std::string product_version_header();

// Whether the log switch is on (read once from the environment).
bool rpc_log_enabled();
// Interprets a value of "VELTRIN_RPC_LOG" (null: unset).
bool rpc_log_switch_from(const char* value);

// Where the alert text goes. The default shows a modal box, or with
// VELTRIN_UNATTENDED set (test runs, batch use) writes it to standard error.
using AlertPresenter = std::function<void(const std::string& text)>;
void set_alert_presenter(AlertPresenter presenter); // empty: the default

// How the process stops at once (check failures, a vanished master). Replaced
// only by in-process harnesses that must survive such a stop.
using ProcessTerminator = std::function<void(int status)>;
void set_process_terminator(ProcessTerminator terminator); // empty: _Exit
[[noreturn]] void terminate_process(int status);

bool unattended();

} // namespace Veltrin::RPC

#define RPC_CHECK(op, cond)                                                                                          \
    do {                                                                                                             \
        if (!(cond))                                                                                                 \
            ::Veltrin::RPC::rpc_check_failed(__FILE__, __LINE__, op, #cond);                                         \
    } while (0)
#define RPC_CHECK_AS(op, cond, text)                                                                                 \
    do {                                                                                                             \
        if (!(cond))                                                                                                 \
            ::Veltrin::RPC::rpc_check_failed(__FILE__, __LINE__, op, text);                                          \
    } while (0)
#define RPC_CHECK_MASTER_AS(op, cond, text)                                                                          \
    do {                                                                                                             \
        if (!(cond))                                                                                                 \
            ::Veltrin::RPC::rpc_master_check_failed(__FILE__, __LINE__, op, text);                                   \
    } while (0)
#define RPC_CHECK_MASTER(op, cond)                                                                                   \
    do {                                                                                                             \
        if (!(cond))                                                                                                 \
            ::Veltrin::RPC::rpc_master_check_failed(__FILE__, __LINE__, op, #cond);                                  \
    } while (0)
