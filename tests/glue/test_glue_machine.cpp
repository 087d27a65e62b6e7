// The glue state machine on its own, with a stand-in connection.
#include <gtest/gtest.h>

#include "glue/GlueMachine.h"

#include <stdexcept>

using namespace Veltrin::Glue;

namespace {

struct Counts {
    int opened = 0, closed = 0;
};

// The callbacks hold a reference to c, so each test declares its Counts before the machine, which
// is then destroyed first.
GlueMachine::Connection counting(Counts& c)
{
    return {[&c] { ++c.opened; }, [&c] { ++c.closed; }};
}

// Each event leaves idle and Return leads back, with the connection still open. Only Return after
// Finish terminates and closes it.
TEST(GlueMachine, FilterRunReturnsToIdleUntilFinish)
{
    Counts c;
    GlueMachine m(counting(c));
    m.start();
    EXPECT_EQ(c.opened, 1);
    EXPECT_EQ(m.stateName(), "State_Idle");
    for (GlueEvent e :
         {GlueEvent::Parameters, GlueEvent::Prepare, GlueEvent::Start, GlueEvent::Continue, GlueEvent::Continue}) {
        m.post(e);
        EXPECT_NE(m.stateName(), "State_Idle");
        m.post(GlueEvent::Return);
        EXPECT_EQ(m.stateName(), "State_Idle");
    }
    m.post(GlueEvent::Finish);
    EXPECT_EQ(m.stateName(), "State_Finish");
    m.post(GlueEvent::Return);
    EXPECT_TRUE(m.terminated());
    EXPECT_EQ(c.closed, 1);
}

// Unlike the events of a filter run, these two end the machine on their first Return, so each
// needs a new one.
TEST(GlueMachine, ExchangeEndsAfterAboutOrAlienCall)
{
    for (GlueEvent e : {GlueEvent::About, GlueEvent::AlienCall}) {
        Counts c;
        GlueMachine m(counting(c));
        m.start();
        m.post(e);
        m.post(GlueEvent::Return);
        EXPECT_TRUE(m.terminated());
        EXPECT_EQ(c.closed, 1);
    }
}

// Return is refused while idle, and a second Start while the first is still running. The second
// case uses its own machine, untouched by the earlier throw.
TEST(GlueMachine, UnconsumedEvents)
{
    Counts c;
    GlueMachine m(counting(c));
    m.start();
    try {
        m.post(GlueEvent::Return);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unconsumed event");
    }
    Counts c2;
    GlueMachine m2(counting(c2));
    m2.start();
    m2.post(GlueEvent::Start);
    EXPECT_THROW(m2.post(GlueEvent::Start), std::runtime_error);
}

// Stops in the middle of Start, without a Return, and must still close the connection exactly
// once.
TEST(GlueMachine, TerminateLeavesEveryState)
{
    Counts c;
    GlueMachine m(counting(c));
    m.start();
    m.post(GlueEvent::Start);
    m.terminate();
    EXPECT_TRUE(m.terminated());
    EXPECT_EQ(c.closed, 1);
}

// The exception from opening must reach the caller, and the machine must then report itself
// terminated.
TEST(GlueMachine, FailedConnectionLeavesItNotStarted)
{
    GlueMachine m({[] { throw std::runtime_error("Error connecting to master"); }, [] {}});
    EXPECT_THROW(m.start(), std::runtime_error);
    EXPECT_TRUE(m.terminated());
}

} // namespace
