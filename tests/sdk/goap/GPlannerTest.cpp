/*
 * Tests the planner and the state maps it searches. Beginning with the world's facts joined by the
 * agent's beliefs, the search applies usable actions depth first and gathers a leaf wherever the
 * goal's keys are present, then turns the cheapest leaf into a queue of steps. Keys alone decide
 * whether a precondition or goal is met; the values are carried along but not compared. The state
 * manager, the search nodes and the building of an action's maps are also tested on their own.
 */
#include "support/sdk/GoapTestActions.h"
#include "sdk/goap/GPlanner.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <limits>

namespace {

using brimlo::test::EngineFixture;
using namespace goaptest;
using sdk::GState;
using sdk::GStateManager;
using sdk::GStates;

TEST(GStateManager, ModifySetAndRemove) {
    struct Case {
        const char* name;
        GStates before;
        int delta;
        GStates after;
    };
    // The sign matters just for a key that is already there: 2 - 5 = -3 removes it. An absent key
    // is stored as given, so -2 stays in the map.
    const Case cases[] = {
        {"absent key is inserted", {}, 3, {{HasWood, 3}}},
        {"absent key is inserted even when not positive", {}, -2, {{HasWood, -2}}},
        {"present key adds", {{HasWood, 2}}, 3, {{HasWood, 5}}},
        {"dropping to zero removes", {{HasWood, 2}}, -2, {}},
        {"dropping below zero removes", {{HasWood, 2}}, -5, {}},
    };
    for (const auto& c : cases) {
        GStateManager m;
        m.states = c.before;
        m.ModifyState(HasWood, c.delta);
        EXPECT_EQ(m.GetState(), c.after) << c.name;
    }

    GStateManager m;
    m.SetState(Init, 4);
    m.SetState(Init, 1);
    // Fire was not set; removing an absent key changes nothing.
    m.RemoveState(Fire);
    EXPECT_EQ(m.states, (GStates{{Init, 1}}));
    m.GetState()[Fire] = 2;  // the live map
    EXPECT_TRUE(m.HasState(Fire));
    m.RemoveState(Fire);
    EXPECT_FALSE(m.HasState(Fire));
}

class Planner : public EngineFixture {
protected:
    // The actions sit on an object without an agent, so they have no beliefs of their own; tests
    // pass beliefs to the planner instead.
    TestAction* Make(std::string name, float cost, std::vector<GState> pre, std::vector<GState> post) {
        return holder->AddComponent<TestAction>(std::move(name), cost, std::move(pre), std::move(post));
    }
    // The names of the plan's steps, or "none".
    std::vector<std::string> Names(const std::vector<sdk::GAction*>& actions, GStates goal,
                                   GStates worldStates = {{Init, 0}}, GStates beliefStates = {}) {
        // New managers on each call, so one search cannot affect the next.
        GStateManager world, belief;
        world.states = std::move(worldStates);
        belief.states = std::move(beliefStates);
        auto plan = sdk::GPlanner().Plan(world, actions, goal, belief);
        // A failed search returns no queue at all, which is kept apart from a queue of steps.
        // Popping from the front below lists the steps in the order they would be performed.
        if (!plan) return {"none"};
        std::vector<std::string> names;
        for (; !plan->empty(); plan->pop()) names.push_back(plan->front()->actionName);
        return names;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        holder = engine::GameObject::Create("Planner");
    }
    engine::GameObject* holder = nullptr;
};

TEST_F(Planner, ChoosesTheCheapestPlan) {
    auto* getAxe = Make("GetAxe", 1, {{Init, 0}}, {{HasAxe, 1}});
    auto* chop = Make("Chop", 1, {{HasAxe, 0}}, {{HasWood, 1}});
    auto* buy = Make("BuyWood", 5, {{Init, 0}}, {{HasWood, 1}});
    auto* burn = Make("Burn", 1, {{HasWood, 0}}, {{Fire, 1}});
    // Free, but its precondition cannot be met. It would win on price if the planner ignored
    // preconditions.
    auto* never = Make("Impossible", 0, {{Never, 0}}, {{Fire, 1}});
    // The order is part of the test: buy comes before getAxe, so the search finds the bought-wood
    // plan first. That settles the ties below.
    const std::vector<sdk::GAction*> all{buy, burn, getAxe, chop, never};

    // Making the wood costs 1 + 1 + 1 = 3, buying it 5 + 1 = 6.
    EXPECT_EQ(Names(all, {{Fire, 1}}), (std::vector<std::string>{"GetAxe", "Chop", "Burn"}));
    buy->cost = 1.5f;
    // Buying now costs 1.5 + 1 = 2.5 and beats 3, although neither other action changed.
    EXPECT_EQ(Names(all, {{Fire, 1}}), (std::vector<std::string>{"BuyWood", "Burn"}));
    // Equal costs: the leaf found first (depth-first, in list order) wins, whatever its length.
    buy->cost = 2;
    EXPECT_EQ(Names(all, {{Fire, 1}}), (std::vector<std::string>{"BuyWood", "Burn"}));
    // Both plans cost 3. With getAxe listed ahead of buy, the longer plan is found first and is
    // kept.
    EXPECT_EQ(Names({burn, getAxe, chop, buy}, {{Fire, 1}}), (std::vector<std::string>{"GetAxe", "Chop", "Burn"}));
    // A cost that does not compare never replaces the first leaf, nor is replaced.
    buy->cost = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Names(all, {{Fire, 1}}), (std::vector<std::string>{"BuyWood", "Burn"}));
    // Comparisons with NaN are false, so a NaN leaf found later cannot displace the plan that
    // costs 3, just as no later leaf could displace it in the check above.
    EXPECT_EQ(Names({burn, getAxe, chop, buy}, {{Fire, 1}}), (std::vector<std::string>{"GetAxe", "Chop", "Burn"}));
}

TEST_F(Planner, MatchesKeysOnlyAndNeverPlansAnEmptyPath) {
    auto* a = Make("Expensive", 3, {{Init, 7}}, {});
    auto* b = Make("Cheap", 2, {{Init, 7}}, {});
    // The lowest cost of the three, but not applicable in any case below, so Cheap at 2 is the
    // best choice wherever it is offered.
    auto* c = Make("Cheapest", 1, {{Never, 0}}, {});
    struct Case {
        const char* name;
        std::vector<sdk::GAction*> actions;
        GStates goal;
        GStates world;
        std::vector<std::string> plan;
    };
    // Init has value 7 in the preconditions, while the worlds below hold 5, 0 and -3. The actions
    // apply all the same, since the key is present.
    const Case cases[] = {
        // The root is never a leaf: a goal already met is "achieved" by the cheapest applicable step.
        {"goal already met", {a, b, c}, {{Init, 0}}, {{Init, 5}}, {"Cheap"}},
        {"empty goal", {a, b, c}, {}, {{Init, 0}}, {"Cheap"}},
        {"goal met, nothing applicable", {c}, {{Init, 0}}, {{Init, 0}}, {"none"}},
        {"no actions", {}, {{Init, 0}}, {{Init, 0}}, {"none"}},
        {"precondition value differs", {a}, {{Init, 1}}, {{Init, -3}}, {"Expensive"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Names(c.actions, c.goal, c.world), c.plan) << c.name;
    // Two cases end in "none", and each logs one line. Searches that find a plan add nothing at
    // this level.
    EXPECT_EQ(log.Count(engine::LogLevel::Info), 2);
    EXPECT_TRUE(log.Contains("No plan!", engine::LogLevel::Info));
}

TEST_F(Planner, UsesEachActionOncePerPath) {
    // Its precondition still holds after it has run, so nothing but its removal from the remaining
    // actions stops it from being applied again.
    auto* addWood = Make("AddWood", 1, {{Init, 0}}, {{HasWood, 1}});
    auto* burn = Make("Burn", 1, {{HasWood, 0}}, {{Fire, 1}});
    // The goal stays out of reach: the search ends only because no path repeats an action.
    EXPECT_EQ(Names({addWood, burn}, {{Fire, 1}, {Fed, 1}}), std::vector<std::string>{"none"});
    auto* eat = Make("Eat", 1, {{Fire, 0}}, {{Fed, 1}});
    // Eat is listed first but needs Fire, so preconditions and not list order decide its place in
    // the plan.
    EXPECT_EQ(Names({eat, addWood, burn}, {{Fire, 1}, {Fed, 1}}),
              (std::vector<std::string>{"AddWood", "Burn", "Eat"}));
    // Both occurrences of the given action are removed, and the others keep their order.
    EXPECT_EQ(sdk::GPlanner::ActionSubset({burn, addWood, burn, eat}, burn),
              (std::vector<sdk::GAction*>{addWood, eat}));
}

TEST_F(Planner, BeliefsJoinTheWorldWithoutOverridingIt) {
    // The first map holds the world's states and the second the beliefs. HasAxe is in both and
    // keeps the world's 1 instead of the believed 9, while HasWood comes from the beliefs alone.
    sdk::Node root(nullptr, 0, {{Init, 0}, {HasAxe, 1}}, {{HasAxe, 9}, {HasWood, 2}}, nullptr);
    EXPECT_EQ(root.states, (GStates{{Init, 0}, {HasAxe, 1}, {HasWood, 2}}));

    auto* burn = Make("Burn", 1, {{HasWood, 0}}, {{Fire, 1}});
    // Burn needs wood that the world lacks. The belief supplies it, and without the belief in the
    // next check there is no plan.
    EXPECT_EQ(Names({burn}, {{Fire, 1}}, {{Init, 0}}, {{HasWood, 1}}), std::vector<std::string>{"Burn"});
    EXPECT_EQ(Names({burn}, {{Fire, 1}}, {{Init, 0}}, {}), std::vector<std::string>{"none"});
}

TEST_F(Planner, EffectsNeverOverwriteAndLeavesKeepTheirPath) {
    // The effects name Init, which the root already has, and HasWood, which burn names again. Both
    // are set up to show which value stays.
    auto* relight = Make("Relight", 2, {{Init, 0}}, {{Init, 7}, {HasWood, 3}});
    auto* burn = Make("Burn", 0.5f, {{HasWood, 0}}, {{Fire, 1}, {HasWood, 8}});
    auto root = std::make_shared<sdk::Node>(nullptr, 0.0f, GStates{{Init, 0}}, nullptr);
    std::vector<std::shared_ptr<sdk::Node>> leaves;
    // Calls the search directly to inspect its leaves, which Plan keeps to itself. The result is
    // true when some path reaches the goal.
    ASSERT_TRUE(sdk::GPlanner().BuildGraph(root, leaves, {relight, burn}, {{Fire, 1}}));
    ASSERT_EQ(leaves.size(), 1u);
    const sdk::Node& leaf = *leaves.front();
    // The first value set for a key stays: Init keeps the root's 0 against 7, and HasWood keeps
    // relight's 3 against burn's 8.
    EXPECT_EQ(leaf.states, (GStates{{Init, 0}, {HasWood, 3}, {Fire, 1}}));
    // A node's cost is the sum along its path, here 0 + 2 + 0.5.
    EXPECT_FLOAT_EQ(leaf.cost, 2.5f);
    EXPECT_EQ(leaf.action, burn);
    // The plan is read back by following parents, so every link from leaf to root must be intact.
    ASSERT_NE(leaf.parent, nullptr);
    EXPECT_EQ(leaf.parent->action, relight);
    EXPECT_EQ(leaf.parent->parent, root);
}

TEST_F(Planner, AuthoredListsBecomePlannerMapsWhenCreated) {
    auto* chop = Make("Chop", 1, {{HasAxe, 0}, {Init, 0}}, {{HasWood, 4}});
    // The maps are ready as soon as the component has been created, with no frame needed.
    EXPECT_EQ(chop->preconditions, (GStates{{HasAxe, 0}, {Init, 0}}));
    EXPECT_EQ(chop->effects, (GStates{{HasWood, 4}}));
    // Init is missing, and every precondition key has to be present. The next check passes with
    // other values and an extra key.
    EXPECT_FALSE(chop->IsAchievableGiven({{HasAxe, 0}}));
    EXPECT_TRUE(chop->IsAchievableGiven({{HasAxe, 5}, {Init, 3}, {Fire, 1}}));
    EXPECT_EQ(chop->agentBelief, nullptr);  // no agent on the object

    log.Clear();
    auto* twice = Make("Twice", 1, {{HasAxe, 0}, {HasAxe, 1}}, {});
    // A repeated key is reported with the action's name and the key's number. The action is still
    // created, with a single entry for that key.
    EXPECT_TRUE(log.Contains("Twice lists the key 2 twice in preConditions", engine::LogLevel::Error));
    EXPECT_EQ(twice->preconditions.size(), 1u);
}

}  // namespace
