// Planning with ten actions: five stages, each reachable by a cheap and a dear alternative. Every
// alternative stays applicable after its stage is done, so the search sees many redundant orderings,
// as it does for a real agent with a handful of overlapping actions.
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/modules/EngineReset.h"
#include "sdk/goap/GPlanner.h"

#include <benchmark/benchmark.h>

namespace {

class StageAction : public sdk::GAction {
public:
    StageAction(int stage, float actionCost) {
        cost = actionCost;
        preConditions = {{static_cast<sdk::GStateEnum>(stage), 0}};
        afterEffects = {{static_cast<sdk::GStateEnum>(stage + 1), 1}};
    }
    bool PrePerform() override { return true; }
};

void BM_PlanTenActions(benchmark::State& state) {
    engine::ResetEngine();
    engine::GameObject* holder = engine::GameObject::Create("Agent");
    std::vector<sdk::GAction*> actions;
    for (int stage = 0; stage < 5; ++stage) {
        actions.push_back(holder->AddComponent<StageAction>(stage, 2.0f));
        actions.push_back(holder->AddComponent<StageAction>(stage, 1.0f + 0.1f * static_cast<float>(stage)));
    }
    sdk::GStateManager world;
    world.SetState(sdk::GStateEnum::Init, 0);
    const sdk::GStateManager belief;
    const sdk::GStates goal{{static_cast<sdk::GStateEnum>(5), 1}};
    sdk::GPlanner planner;
    std::size_t steps = 0;
    for (auto _ : state) {
        auto plan = planner.Plan(world, actions, goal, belief);
        steps = plan ? plan->size() : 0;
        benchmark::DoNotOptimize(plan);
    }
    state.counters["steps"] = static_cast<double>(steps);
    std::vector<std::shared_ptr<sdk::Node>> leaves;
    planner.BuildGraph(std::make_shared<sdk::Node>(nullptr, 0.0f, world.states, nullptr), leaves, actions, goal);
    state.counters["leaves"] = static_cast<double>(leaves.size());
    engine::ResetEngine();
}
BENCHMARK(BM_PlanTenActions)->Unit(benchmark::kMicrosecond);

}  // namespace
