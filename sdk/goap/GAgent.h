#pragma once
// An agent that plans toward its highest-priority reachable goal and performs the plan step by step.
//
// Every frame, after all per-frame updates, it either lets the running action go on, starts the
// next queued action, or plans anew. Planning and the first action happen in different frames.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/goap/GAction.h"
#include "sdk/goap/GPlanner.h"
#include "sdk/goap/GStateManager.h"
#include "sdk/goap/GoalMap.h"

#include <memory>
#include <optional>
#include <queue>
#include <vector>

namespace sdk {

class GAgent : public engine::Component {
public:
    std::vector<engine::Ref<GAction>> actions;
    GoalMap goals;
    std::shared_ptr<GStateManager> belief = std::make_shared<GStateManager>();
    std::shared_ptr<GStateManager> world;
    engine::Ref<GAction> currentAction;

    // The goal of the current plan (none before the first plan).
    const std::shared_ptr<SubGoal>& CurrentGoal() const { return currentGoal; }

protected:
    // Collects the object's actions in component order and joins the shared world state.
    void Start() override;
    // The agent step.
    void LateUpdate() override;
    // Called every frame while currentAction runs; concrete agents finish the action here by
    // clearing its isRunning.
    virtual void UpdateRunningAction() {}

    // The remaining steps of the current plan; none when the plan was abandoned or not found.
    std::optional<std::queue<engine::Ref<GAction>>> actionQueue;

private:
    void StartNextAction();
    void MakePlan();

    std::unique_ptr<GPlanner> planner;  // none: a new plan is needed
    std::shared_ptr<SubGoal> currentGoal;
};

}  // namespace sdk
