/*
 * Checks a state machine with nested states by comparing the exact order of its calls. The fixture
 * builds one machine and a recorder; tests fire triggers and compare the recorded strings, where
 * T: marks a transition and E: an entry. The transitioned handler runs before the entry actions of
 * the same move, and a trigger fired from inside either waits until that move is finished. The
 * recorder is cleared once a starting state is reached, so that just the step under test is
 * compared.
 */
#include "engine/core/Errors.h"
#include "engine/state/StateMachine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A small hierarchy: Root { A { A1, A2 }, B }, and C outside.
enum class S { Idle, A, A1, A2, B, C };
enum class T { Go, ToA2, ToA1, ToB, ToC, Internal, Bad, Chain };

// Indexed by the enum's value, so the names must stay in the order of S.
const char* N(S s) {
    static const char* names[] = {"Idle", "A", "A1", "A2", "B", "C"};
    return names[static_cast<int>(s)];
}

struct Recorder {
    std::vector<std::string> events;
    void Add(std::string e) { events.push_back(std::move(e)); }
};

class StateMachineContract : public ::testing::Test {
protected:
    using Machine = engine::StateMachine<S, T>;
    Machine m{S::Idle};
    Recorder rec;

    void SetUp() override {
        m.OnTransitioned([this](const Machine::Transition& t) {
            rec.Add(std::string("T:") + N(t.source) + ">" + N(t.destination));
        });
        m.Configure(S::Idle).Permit(T::Go, S::A);
        m.Configure(S::A1).SubstateOf(S::A).Permit(T::ToA2, S::A2);
        m.Configure(S::A2).SubstateOf(S::A).Permit(T::ToA1, S::A1);
        m.Configure(S::A).InitialTransition(S::A1).Permit(T::ToB, S::B).InternalTransition(T::Internal, [this] {
            rec.Add("internal");
        });
        m.Configure(S::B).Permit(T::ToA2, S::A2).Permit(T::ToC, S::C);
        // Configure may be called again for the same state and adds to it. Idle is left out, so
        // entering it would record nothing. The lambda copies s because the loop variable is gone
        // when it runs.
        for (S s : {S::A, S::A1, S::A2, S::B, S::C})
            m.Configure(s).OnEntry([this, s] { rec.Add(std::string("E:") + N(s)); });
    }
};

TEST_F(StateMachineContract, InitialTransitionGivesTwoTransitionedCallsThenEntries) {
    m.Fire(T::Go);
    EXPECT_EQ(m.State(), S::A1);
    // Go leads to A, whose initial transition leads on to A1: two moves, each reported and then
    // entered.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:Idle>A", "E:A", "T:A>A1", "E:A1"}));
}

TEST_F(StateMachineContract, SubstatesInheritPermissions) {
    m.Fire(T::Go);
    EXPECT_TRUE(m.CanFire(T::ToB));  // through A
    EXPECT_TRUE(m.CanFire(T::Internal));
    // Go is permitted from Idle alone; neither A1 nor its parent A has it.
    EXPECT_FALSE(m.CanFire(T::Go));
    rec.events.clear();
    m.Fire(T::ToB);
    EXPECT_EQ(m.State(), S::B);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:A1>B", "E:B"}));
}

TEST_F(StateMachineContract, SiblingMoveReentersChildButNotParent) {
    m.Fire(T::Go);
    rec.events.clear();
    m.Fire(T::ToA2);
    m.Fire(T::ToA1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:A1>A2", "E:A2", "T:A2>A1", "E:A1"}));
    // Leaving the parent and coming back into a child enters the parent again.
    m.Fire(T::ToB);
    rec.events.clear();
    m.Fire(T::ToA2);
    // A2 is named as the target, so A is entered on the way but its initial transition to A1 is
    // not taken.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:B>A2", "E:A", "E:A2"}));
}

TEST_F(StateMachineContract, InternalTransitionRunsOnlyItsAction) {
    m.Fire(T::Go);
    rec.events.clear();
    m.Fire(T::Internal);
    EXPECT_EQ(m.State(), S::A1);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"internal"}));
}

TEST_F(StateMachineContract, TriggersFiredDuringATransitionAreQueuedInOrder) {
    // Added after the fixture's own entry action for B, so it runs second. Its Fire returns with
    // the trigger merely queued, which is why after-fire-in-entry comes before T:B>C.
    m.Configure(S::B).OnEntry([this] {
        m.Fire(T::ToC);
        rec.Add("after-fire-in-entry");
    });
    m.Configure(S::C).OnEntry([this] { rec.Add("C entered, state=" + std::string(N(m.State()))); });
    m.Fire(T::Go);
    rec.events.clear();
    m.Fire(T::ToB);
    EXPECT_EQ(m.State(), S::C);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:A1>B", "E:B", "after-fire-in-entry", "T:B>C", "E:C",
                                                    "C entered, state=C"}));
}

TEST_F(StateMachineContract, TriggerFromTransitionedHandlerWaitsForEntryActions) {
    bool fired = false;
    // A second handler beside the fixture's recorder. It fires ToC while B's entry action is still
    // to come; were that handled at once, E:C would be recorded before E:B.
    m.OnTransitioned([&](const Machine::Transition& t) {
        if (t.destination == S::B && !fired) {
            fired = true;
            m.Fire(T::ToC);
        }
    });
    m.Fire(T::Go);
    rec.events.clear();
    m.Fire(T::ToB);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:A1>B", "E:B", "T:B>C", "E:C"}));
}

TEST_F(StateMachineContract, RejectedTriggerChangesNothingAndThrows) {
    m.Fire(T::Go);
    rec.events.clear();
    EXPECT_FALSE(m.CanFire(T::Bad));
    try {
        m.Fire(T::Bad);
        FAIL() << "expected a rejection";
    } catch (const engine::InvalidOperationError& e) {
        EXPECT_NE(std::string(e.what()).find("trigger"), std::string::npos);
    }
    EXPECT_EQ(m.State(), S::A1);
    EXPECT_TRUE(rec.events.empty());
    // The machine still works afterwards.
    m.Fire(T::ToB);
    EXPECT_EQ(m.State(), S::B);
}

TEST_F(StateMachineContract, QueuedRejectionStillRunsLaterQueuedTriggers) {
    m.Configure(S::B).OnEntry([this] {
        // Neither Fire throws in here: if the rejected one did, ToC would never be queued. The
        // rejection comes out of the outer Fire, after the queue has been worked through.
        m.Fire(T::Bad);
        m.Fire(T::ToC);
    });
    m.Fire(T::Go);
    EXPECT_THROW(m.Fire(T::ToB), engine::InvalidOperationError);
    EXPECT_EQ(m.State(), S::C);
}

TEST_F(StateMachineContract, ActivateRunsTheCurrentStatesActivationActionsOnly) {
    m.Configure(S::A).OnActivate([this] { rec.Add("act:A"); });
    m.Configure(S::A1).OnActivate([this] { rec.Add("act:A1a"); }).OnActivate([this] { rec.Add("act:A1b"); });
    m.Configure(S::B).OnActivate([this] { rec.Add("act:B"); });
    m.Fire(T::Go);
    rec.events.clear();
    m.Activate();
    // The parent's action stays out; the current state's run in the order they were added.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"act:A1a", "act:A1b"}));
    EXPECT_EQ(m.State(), S::A1);
    // Activating is no transition: no entry action, no transitioned call.
    rec.events.clear();
    m.Fire(T::ToB);
    // Drops the records of the move to B, leaving what Activate adds.
    rec.events.clear();
    m.Activate();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"act:B"}));
}

TEST_F(StateMachineContract, ActivateFiresAtOnceFromAnActivationAction) {
    // The machine is idle while activating, so a trigger fired there is handled inside Fire.
    m.Configure(S::Idle).OnActivate([this] {
        // Unlike a Fire inside an entry action, this one returns with both moves done, so the
        // state read next is already A1.
        m.Fire(T::Go);
        rec.Add(std::string("after fire:") + N(m.State()));
    });
    m.Activate();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"T:Idle>A", "E:A", "T:A>A1", "E:A1", "after fire:A1"}));
}

}  // namespace
