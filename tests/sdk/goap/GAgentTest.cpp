/*
 * Follows an agent from goals and actions to finished work, frame by frame. One frame makes a
 * plan, the next starts its first step, and a running step is updated until it is marked as no
 * longer running. The test agent finishes steps by timer and copies their effects into its
 * beliefs, while the fixture records each attempt to perform one. Actions must be on the agent's
 * object before the first frame, when the agent collects them. The rest covers goal priority,
 * goals kept or removed, and plans dropped when a step is refused or destroyed.
 */
#include "support/sdk/GoapTestActions.h"
#include "sdk/goap/GAgent.h"
#include "sdk/goap/GWorld.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using brimlo::test::EngineFixture;
using namespace goaptest;
using sdk::GStates;
using sdk::SubGoal;

// Finishes each action after its duration of game time, and writes the action's effects into the
// agent's beliefs when it does.
class TimedAgent : public sdk::GAgent {
public:
    float duration = 0.1f;
    std::vector<std::string> finished;
    int runningFrames = 0;
    // An empty optional means there is no plan at all, which is how a dropped plan shows.
    bool HasQueue() const { return actionQueue.has_value(); }

protected:
    void UpdateRunningAction() override {
        ++runningFrames;
        // This method runs on every frame of a step. Without the check, each of those frames would
        // schedule another finish, and one step would be recorded several times.
        if (IsInvoking("finish")) return;
        Invoke("finish", [this] {
            sdk::GAction* action = currentAction.Get();
            // The effects become beliefs, so facts achieved by one plan are visible to the next.
            for (const auto& [key, value] : action->effects) belief->SetState(key, value);
            finished.push_back(action->actionName);
            // Ends the step: once this is false the agent can go on to the next one in its queue.
            action->isRunning = false;
        }, duration);
    }
};

class Agent : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        object = engine::GameObject::Create("Camper");
        agent = object->AddComponent<TimedAgent>();
    }
    // The agent already exists on the same object, so a new action finds its beliefs at once. The
    // perform hook records attempts, including those the action then refuses.
    TestAction* Make(std::string name, float cost, std::vector<sdk::GState> pre, std::vector<sdk::GState> post) {
        auto* action = object->AddComponent<TestAction>(std::move(name), cost, std::move(pre), std::move(post));
        action->onPerform = [this, action] { performed.push_back(action->actionName); };
        return action;
    }
    // The goal asks for one key with value 1. The remove flag decides whether it leaves the
    // agent's list once its plan has been completed.
    std::shared_ptr<SubGoal> Goal(GStateEnum key, bool remove, int priority) {
        auto goal = std::make_shared<SubGoal>(key, 1, remove);
        agent->goals.Add(goal, priority);
        return goal;
    }
    int NoPlanLines() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, and it needs the whole line to be
        // equal.
        for (const auto& line : log.Lines()) n += line.text == "No plan!";
        return n;
    }
    engine::GameObject* object = nullptr;
    TimedAgent* agent = nullptr;
    std::vector<std::string> performed;
};

TEST_F(Agent, JoinsTheWorldAndCollectsItsActionsInOrder) {
    auto* a = Make("A", 1, {}, {});
    auto* b = Make("B", 1, {}, {});
    // Checked before any frame: the action has the agent's own belief object, not a copy.
    EXPECT_EQ(a->agentBelief, agent->belief);
    driver.Frame();
    ASSERT_EQ(agent->actions.size(), 2u);
    EXPECT_EQ(agent->actions[0].Get(), a);
    EXPECT_EQ(agent->actions[1].Get(), b);
    ASSERT_NE(sdk::GWorld::Instance(), nullptr);
    EXPECT_EQ(agent->world, sdk::GWorld::Instance()->stateManager);
    EXPECT_EQ(agent->world->states, (GStates{{Init, 0}}));
}

TEST_F(Agent, PerformsThePlanOneStepPerFrameAfterEachFinishes) {
    Make("GetAxe", 1, {{Init, 0}}, {{HasAxe, 1}});
    // Requires HasAxe with value 0 although GetAxe provides 1. The plan still forms, because the
    // planner compares keys and not values.
    Make("Chop", 1, {{HasAxe, 0}}, {{HasWood, 1}});
    auto goal = Goal(HasWood, /*remove=*/true, 1);

    driver.Frame();  // plan
    EXPECT_EQ(agent->CurrentGoal(), goal);
    EXPECT_TRUE(performed.empty());
    driver.Frame();  // first step starts
    EXPECT_EQ(performed, std::vector<std::string>{"GetAxe"});
    EXPECT_TRUE(agent->currentAction->isRunning);

    // Enough for two steps of 0.1 seconds and the frames spent between them.
    driver.Seconds(0.3);  // long past the first step's duration
    EXPECT_EQ(agent->finished, (std::vector<std::string>{"GetAxe", "Chop"}));
    EXPECT_EQ(performed, (std::vector<std::string>{"GetAxe", "Chop"}));
    // More updates than there are steps, so a step is updated on several frames before its timer
    // ends it.
    EXPECT_GT(agent->runningFrames, 2);
    // The queue ran empty and the goal, flagged for removal, is gone.
    EXPECT_EQ(agent->goals.Count(), 0u);
    EXPECT_TRUE(agent->belief->HasState(HasWood));
}

TEST_F(Agent, KeptGoalIsPlannedAgainAfterCompletion) {
    Make("Eat", 1, {{Init, 0}}, {{Fed, 1}});
    Goal(Fed, /*remove=*/false, 1);
    // Finishing still goes through the timer, but without a wait, so twelve frames hold at least
    // two rounds of planning and eating. The count is a lower bound because the exact number
    // depends on how frames and timers line up.
    agent->duration = 0;
    driver.Frames(12);
    EXPECT_EQ(agent->goals.Count(), 1u);
    EXPECT_GE(performed.size(), 2u);
}

TEST_F(Agent, HighestPriorityReachableGoalFirstAndTiesInStoredOrder) {
    struct Case {
        const char* name;
        int fed, fire, never;
        std::string first;
        int noPlanLines;
    };
    // Fed is stored before Fire, which settles the tie at 3. In the last case the goal with
    // priority 9 is tried first and logs one "No plan!", then Fire with priority 2 is planned. In
    // the others Never has priority 0 and is not reached, since an earlier goal already gave a
    // plan.
    const Case cases[] = {
        {"fire higher", 1, 5, 0, "Burn", 0},
        {"fed higher", 5, 1, 0, "Eat", 0},
        {"tie keeps stored order", 3, 3, 0, "Eat", 0},
        {"unreachable top goal is skipped", 1, 2, 9, "Burn", 1},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh engine and agent per case, so that no plan carries over
        Make("Eat", 1, {{Init, 0}}, {{Fed, 1}});
        Make("Burn", 1, {{Init, 0}}, {{Fire, 1}});
        Goal(Fed, true, c.fed);
        Goal(Fire, true, c.fire);
        Goal(Never, true, c.never);
        // This vector belongs to the fixture and outlives the repeated SetUp, so the last case's
        // entries would remain.
        performed.clear();
        log.Clear();
        // One frame to plan and one to start, so a single step has been attempted.
        driver.Frames(2);
        EXPECT_EQ(performed, std::vector<std::string>{c.first}) << c.name;
        EXPECT_EQ(NoPlanLines(), c.noPlanLines) << c.name;
    }
}

TEST_F(Agent, RefusedStepDropsTheRestOfThePlan) {
    auto* getAxe = Make("GetAxe", 1, {{Init, 0}}, {{HasAxe, 1}});
    Make("Chop", 1, {{HasAxe, 0}}, {{HasWood, 1}});
    Goal(HasWood, true, 1);
    // The action will still record the attempt but turn it down, so GetAxe appears in performed
    // and not in finished.
    getAxe->accept = false;
    driver.Frames(2);
    EXPECT_EQ(performed, std::vector<std::string>{"GetAxe"});
    EXPECT_FALSE(agent->HasQueue());
    driver.Frame();  // plans again
    driver.Frame();  // and tries the first step again
    EXPECT_EQ(performed, (std::vector<std::string>{"GetAxe", "GetAxe"}));
    getAxe->accept = true;
    driver.Seconds(0.5);
    EXPECT_EQ(agent->finished, (std::vector<std::string>{"GetAxe", "Chop"}));
}

TEST_F(Agent, WithoutAnyPlanItTriesEveryFrame) {
    Make("Chop", 1, {{HasAxe, 0}}, {{HasWood, 1}});
    Goal(HasWood, true, 1);
    Goal(Fire, true, 2);
    driver.Frames(5);
    EXPECT_EQ(NoPlanLines(), 10);  // two goals tried in each of five frames
    EXPECT_TRUE(performed.empty());

    // A belief that arrives later makes the plan possible.
    agent->belief->SetState(HasAxe, 1);
    driver.Frames(2);
    EXPECT_EQ(performed, std::vector<std::string>{"Chop"});
}

TEST_F(Agent, DestroyedStepCountsAsRefused) {
    auto* getAxe = Make("GetAxe", 1, {{Init, 0}}, {{HasAxe, 1}});
    // At cost 4 this loses to GetAxe at cost 1, so the first plan contains the action destroyed
    // below.
    Make("BuyAxe", 4, {{Init, 0}}, {{HasAxe, 1}});
    Goal(HasAxe, true, 1);
    driver.Frame();
    engine::Destroy(getAxe);
    driver.Frame();  // the planned step is gone: the plan is dropped
    EXPECT_TRUE(performed.empty());
    // One frame plans again from the actions that remain, and the next starts the dearer one.
    driver.Frames(2);
    EXPECT_EQ(performed, std::vector<std::string>{"BuyAxe"});
}

}  // namespace
