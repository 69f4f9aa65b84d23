/*
 * Drives an agent through planning, starting actions and waiting for them, with one of these per
 * LateUpdate. The planner pointer doubles as the phase flag: while it and actionQueue are both
 * set, a plan is being carried out. Otherwise the next step plans again.
 */
#include "sdk/goap/GAgent.h"

#include "engine/core/GameObject.h"
#include "sdk/goap/GWorld.h"

namespace sdk {

void GAgent::Start() {
    for (GAction* action : gameObject().GetComponents<GAction>()) actions.emplace_back(action);
    if (GWorld* shared = GWorld::Instance()) world = shared->stateManager;
}

void GAgent::LateUpdate() {
    if (GAction* running = currentAction.Get(); running && running->isRunning) {
        UpdateRunningAction();
        return;
    }
    if (planner && actionQueue) {
        if (actionQueue->empty()) {
            // An empty queue here means the last step has stopped running, so a one-time goal can
            // go. Dropping the planner then makes the next frame plan afresh.
            if (currentGoal && currentGoal->remove) goals.Remove(currentGoal.get());
            planner.reset();
            return;
        }
        StartNextAction();
        return;
    }
    MakePlan();
}

void GAgent::StartNextAction() {
    currentAction = actionQueue->front();
    actionQueue->pop();
    GAction* action = currentAction.Get();
    // A step whose component was destroyed since planning counts as refused.
    if (action && action->PrePerform())
        action->isRunning = true;
    else
        actionQueue.reset();
}

void GAgent::MakePlan() {
    planner = std::make_unique<GPlanner>();
    std::vector<GAction*> live;
    live.reserve(actions.size());
    for (const auto& ref : actions)
        if (GAction* action = ref.Get()) live.push_back(action);

    static const GStateManager nothing;
    const GStateManager& worldState = world ? *world : nothing;
    const GStateManager& beliefState = belief ? *belief : nothing;
    // ByPriority returns a separate list, and the first goal with a plan wins. Lower goals are
    // tried only after higher ones fail.
    for (const auto& goal : goals.ByPriority()) {
        auto plan = planner->Plan(worldState, live, goal->subGoals, beliefState);
        if (!plan) {
            // Clears whatever an earlier plan left, so a failed search cannot be mistaken for a
            // finished plan.
            actionQueue.reset();
            continue;
        }
        actionQueue.emplace();
        // The planner's raw pointers become Refs, so a component destroyed before its turn is
        // noticed in StartNextAction.
        for (; !plan->empty(); plan->pop()) actionQueue->emplace(plan->front());
        currentGoal = goal;
        return;
    }
}

}  // namespace sdk
