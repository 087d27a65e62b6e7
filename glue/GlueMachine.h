#pragma once
// The glue state machine: the outer state owns the connection to the master,
// the inner states mark which selector is being served.
#include <functional>
#include <memory>
#include <string>

namespace Veltrin::Glue {

enum class GlueEvent { About, Parameters, Prepare, Start, Continue, Finish, AlienCall, Return };
const char* glueEventName(GlueEvent e); // "Ev_About" ...

class GlueMachine {
public:
    // What entering and leaving the outer state does. The default opens the
    // broker on the pad path and connects; leaving disconnects and closes it.
    struct Connection {
        std::function<void()> open;
        std::function<void()> close;
    };
    static Connection padConnection(std::string padPath);

    explicit GlueMachine(Connection connection);
    ~GlueMachine();
    GlueMachine(const GlueMachine&) = delete;
    GlueMachine& operator=(const GlueMachine&) = delete;

    void start();               // enters State_Active / State_Idle; errors propagate
    void post(GlueEvent event); // "Unconsumed event" when no state takes it
    bool terminated() const;
    void terminate();
    std::string stateName() const; // innermost state, "" when terminated

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Veltrin::Glue
