#pragma once
// Finds the cheapest sequence of actions that brings a goal's keys into the agent's state.
//
// The search is exhaustive: it tries every ordering of applicable actions (each at most once per
// path), without pruning or memoisation, so it suits a handful of actions per agent.
#include "sdk/goap/GAction.h"
#include "sdk/goap/GStateManager.h"
#include "sdk/goap/Node.h"

#include <memory>
#include <optional>
#include <queue>
#include <vector>

namespace sdk {

class GPlanner {
public:
    // The plan in execution order, or none (after logging "No plan!") when no path reaches the goal.
    // The world state's values win over the beliefs where both hold a key.
    std::optional<std::queue<GAction*>> Plan(const GStateManager& worldState,
                                             const std::vector<GAction*>& actions,
                                             const GStates& goals,
                                             const GStateManager& beliefState);

    // Depth-first expansion of every path from parent; goal-satisfying nodes become leaves (in
    // depth-first, list order) and are not expanded further.
    bool BuildGraph(const std::shared_ptr<Node>& parent, std::vector<std::shared_ptr<Node>>& leaves,
                    const std::vector<GAction*>& usableActions, const GStates& goals);

    // Every key of goals is present in states; an empty goal is always achieved.
    static bool GoalAchieved(const GStates& goals, const GStates& states);
    // The list in order without any entry equal to actionRemoved.
    static std::vector<GAction*> ActionSubset(const std::vector<GAction*>& subsetActions,
                                              const GAction* actionRemoved);
};

}  // namespace sdk
