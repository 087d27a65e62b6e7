/*
 * Tracks the slave's exchange with the master as a Boost.Statechart machine whose outer state
 * holds the connection. Starting it opens the connection and enters idle; a selector event moves
 * to that selector's state, and Return leads back to idle or ends the machine, which closes the
 * connection. Posting is synchronous, so a transition and its entry and exit work are finished
 * when the call returns. An event that the current state does not expect raises an exception.
 */
#include "glue/GlueMachine.h"

#include "RPC/RpcLog.h"
#include "RPC/RpcSlaveBroker.h"
#include "glue/GlueMain.h"

#include <boost/mpl/list.hpp>
#include <boost/statechart/custom_reaction.hpp>
#include <boost/statechart/event.hpp>
#include <boost/statechart/simple_state.hpp>
#include <boost/statechart/state.hpp>
#include <boost/statechart/state_machine.hpp>
#include <boost/statechart/transition.hpp>

#include <stdexcept>

namespace sc = boost::statechart;
namespace mpl = boost::mpl;

namespace Veltrin::Glue {
// Named (not anonymous) so every compiler gives the event types linkage.
namespace Fsm {

struct Ev_About : sc::event<Ev_About> {};
struct Ev_Parameters : sc::event<Ev_Parameters> {};
struct Ev_Prepare : sc::event<Ev_Prepare> {};
struct Ev_Start : sc::event<Ev_Start> {};
struct Ev_Continue : sc::event<Ev_Continue> {};
struct Ev_Finish : sc::event<Ev_Finish> {};
struct Ev_AlienCall : sc::event<Ev_AlienCall> {};
struct Ev_Return : sc::event<Ev_Return> {};

struct State_Active;
struct State_Idle;
struct State_Entrypoint;
struct State_About;
struct State_Parameters;
struct State_Prepare;
struct State_Start;
struct State_Continue;
struct State_Finish;
struct State_AlienCall;

// The connection is a member of the machine, so State_Active can reach its open and close steps
// from its constructor and destructor.
struct Machine : sc::state_machine<Machine, State_Active> {
    explicit Machine(GlueMachine::Connection c) : connection(std::move(c)) {}
    // Leave the states while the connection still exists: the base class
    // would otherwise run their exits after this object's members are gone.
    ~Machine() { terminate(); }
    // Statechart drops unhandled events silently by default. Here a Return while idle, or a
    // Prepare posted while State_Parameters still waits for its Return, throws instead.
    void unconsumed_event(const sc::event_base&) { throw std::runtime_error("Unconsumed event"); }
    GlueMachine::Connection connection;
    std::string stateName;
};

// Lives as long as the connection. It derives from sc::state, not simple_state, because its
// constructor needs the machine, and a simple_state has no access to its context while it is being
// constructed.
struct State_Active : sc::state<State_Active, Machine, State_Idle> {
    explicit State_Active(my_context ctx) : my_base(ctx)
    {
        RPC::rpc_log("Slave: State_Active - 1\n");
        // An empty open is skipped, as is an empty close below, so a machine can run without a
        // connection.
        if (auto& open = context<Machine>().connection.open)
            open();
        RPC::rpc_log("Slave: State_Active - 2\n");
    }
    ~State_Active()
    {
        RPC::rpc_log("Slave: ~State_Active - 1\n");
        if (auto& close = outermost_context().connection.close)
            close();
    }
};

// Idle and State_Entrypoint are siblings inside State_Active, so moving between them never leaves
// State_Active. Parameters, Return, Prepare, Return therefore runs over one open connection.
struct State_Idle : sc::simple_state<State_Idle, State_Active> {
    using reactions =
        mpl::list<sc::transition<Ev_About, State_About>, sc::transition<Ev_Parameters, State_Parameters>,
                  sc::transition<Ev_Prepare, State_Prepare>, sc::transition<Ev_Start, State_Start>,
                  sc::transition<Ev_Continue, State_Continue>, sc::transition<Ev_Finish, State_Finish>,
                  sc::transition<Ev_AlienCall, State_AlienCall>>;
};

// Groups the selector states. State_Start is the inner state Statechart requires as initial, but
// transitions from idle name their target directly, so Ev_About enters State_About without passing
// through it.
struct State_Entrypoint : sc::simple_state<State_Entrypoint, State_Active, State_Start> {};

// Selector states that return to idle.
template <class Self>
struct Returning : sc::simple_state<Self, State_Entrypoint> {
    using reactions = sc::transition<Ev_Return, State_Idle>;
};
// Selector states after which the exchange is over.
template <class Self>
struct Final : sc::simple_state<Self, State_Entrypoint> {
    using reactions = sc::custom_reaction<Ev_Return>;
    // Ending the machine exits the states from the inside out, so State_Active's destructor closes
    // the connection last. This state object is gone once terminate returns; nothing may touch its
    // members afterwards.
    sc::result react(const Ev_Return&) { return this->terminate(); }
};

struct State_About : Final<State_About> {};
struct State_Parameters : Returning<State_Parameters> {};
struct State_Prepare : Returning<State_Prepare> {};
struct State_Start : Returning<State_Start> {};
struct State_Continue : Returning<State_Continue> {};
struct State_Finish : Final<State_Finish> {};
struct State_AlienCall : Final<State_AlienCall> {};

template <class S>
bool in(const Machine& m)
{
    // The pointer form of state_cast gives null when the state is not active; the reference form
    // would throw std::bad_cast.
    return m.state_cast<const S*>() != nullptr;
}

} // namespace Fsm

using namespace Fsm;

const char* glueEventName(GlueEvent e)
{
    switch (e) {
    case GlueEvent::About: return "Ev_About";
    case GlueEvent::Parameters: return "Ev_Parameters";
    case GlueEvent::Prepare: return "Ev_Prepare";
    case GlueEvent::Start: return "Ev_Start";
    case GlueEvent::Continue: return "Ev_Continue";
    case GlueEvent::Finish: return "Ev_Finish";
    case GlueEvent::AlienCall: return "Ev_AlienCall";
    case GlueEvent::Return: return "Ev_Return";
    }
    // Reached only for a value outside the enumeration, such as one cast from an integer. Without
    // a default label, compilers can warn when a new event lacks a case.
    return "?";
}

struct GlueMachine::Impl {
    explicit Impl(Connection c) : machine(std::move(c)) {}
    Machine machine;
};

GlueMachine::Connection GlueMachine::padConnection(std::string padPath)
{
    Connection c;
    // The path is captured by value because open runs later, in start, when the argument no longer
    // exists. The broker must be set up before connecting; a refused connection throws out of
    // State_Active's constructor.
    c.open = [padPath] {
        RPC::RpcSlaveBroker::initBroker(padPath.c_str());
        if (!connectToMaster())
            throw std::runtime_error("Error connecting to master");
    };
    // Undoes open in reverse: the master is disconnected while the broker still exists.
    c.close = [] {
        disconnectFromMaster();
        RPC::rpc_log("Slave: ~State_Active - 2\n");
        RPC::RpcSlaveBroker::doneBroker();
    };
    return c;
}

GlueMachine::GlueMachine(Connection connection) : impl_(std::make_unique<Impl>(std::move(connection))) {}

// Defaulted here, where Impl is a complete type, as destroying it through the owning pointer
// requires.
GlueMachine::~GlueMachine() = default;

// Initiating a machine that is already running first terminates it, so a second start closes the
// connection and opens it again.
void GlueMachine::start() { impl_->machine.initiate(); }

void GlueMachine::post(GlueEvent e)
{
    RPC::rpc_log("Slave: %s\n", glueEventName(e));
    Machine& m = impl_->machine;
    switch (e) {
    case GlueEvent::About: m.process_event(Ev_About()); break;
    case GlueEvent::Parameters: m.process_event(Ev_Parameters()); break;
    case GlueEvent::Prepare: m.process_event(Ev_Prepare()); break;
    case GlueEvent::Start: m.process_event(Ev_Start()); break;
    case GlueEvent::Continue: m.process_event(Ev_Continue()); break;
    case GlueEvent::Finish: m.process_event(Ev_Finish()); break;
    case GlueEvent::AlienCall: m.process_event(Ev_AlienCall()); break;
    case GlueEvent::Return: m.process_event(Ev_Return()); break;
    }
}

bool GlueMachine::terminated() const { return impl_->machine.terminated(); }

void GlueMachine::terminate() { impl_->machine.terminate(); }

std::string GlueMachine::stateName() const
{
    const Machine& m = impl_->machine;
    // Also true before start, since a machine not yet initiated counts as terminated; both cases
    // give an empty name.
    if (m.terminated())
        return "";
    if (in<State_Idle>(m))
        return "State_Idle";
    if (in<State_About>(m))
        return "State_About";
    if (in<State_Parameters>(m))
        return "State_Parameters";
    if (in<State_Prepare>(m))
        return "State_Prepare";
    if (in<State_Start>(m))
        return "State_Start";
    if (in<State_Continue>(m))
        return "State_Continue";
    if (in<State_Finish>(m))
        return "State_Finish";
    if (in<State_AlienCall>(m))
        return "State_AlienCall";
    // The outer state is active alongside each inner one, so it is the fallback and is not tested
    // first.
    return "State_Active";
}

} // namespace Veltrin::Glue
