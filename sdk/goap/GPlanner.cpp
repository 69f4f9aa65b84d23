/*
 * Searches forward from the merged world and belief state, building a tree of nodes in which each
 * edge is one action. BuildGraph collects the nodes that satisfy the goal, and Plan picks the
 * cheapest and walks its parents back to the root. The searched states are copies, so planning
 * changes neither the world nor the beliefs.
 */
#include "sdk/goap/GPlanner.h"

#include "engine/core/Log.h"

#include <deque>

namespace sdk {

std::optional<std::queue<GAction*>> GPlanner::Plan(const GStateManager& worldState,
                                                   const std::vector<GAction*>& actions,
                                                   const GStates& goals,
                                                   const GStateManager& beliefState) {
    std::vector<GAction*> usable;
    usable.reserve(actions.size());
    for (GAction* action : actions)
        if (action->IsAchievable()) usable.push_back(action);

    auto root = std::make_shared<Node>(nullptr, 0.0f, worldState.states, beliefState.states, nullptr);
    std::vector<std::shared_ptr<Node>> leaves;
    // A true result means at least one leaf was pushed, which the use of leaves.front() below
    // relies on.
    if (!BuildGraph(root, leaves, usable, goals)) {
        engine::Debug::Log("No plan!");
        return std::nullopt;
    }

    // Ties keep the earlier leaf; a cost that does not compare (not-a-number) never wins.
    const Node* cheapest = leaves.front().get();
    for (const auto& leaf : leaves)
        if (leaf->cost < cheapest->cost) cheapest = leaf.get();

    std::deque<GAction*> steps;
    // The walk runs from last step to first, so push_front restores execution order. The root has
    // no action and adds no step.
    for (const Node* n = cheapest; n; n = n->parent.get())
        if (n->action) steps.push_front(n->action);
    return std::queue<GAction*>(std::move(steps));
}

// Each level passes on a list without the action just taken, so the recursion ends: three actions
// allow at most 3 * 2 * 1 = 6 complete orderings.
bool GPlanner::BuildGraph(const std::shared_ptr<Node>& parent,
                          std::vector<std::shared_ptr<Node>>& leaves,
                          const std::vector<GAction*>& usableActions, const GStates& goals) {
    bool found = false;
    for (GAction* action : usableActions) {
        if (!action->IsAchievableGiven(parent->states)) continue;
        // A fresh copy per action keeps one branch's effects out of its siblings.
        GStates state = parent->states;
        // Effects add missing keys only; a key already present keeps its value.
        for (const auto& [key, value] : action->effects) state.try_emplace(key, value);
        // Checked before state is moved into the node. The starting state itself is not tested, so
        // even a goal that already holds gets a plan of at least one step.
        const bool achieved = GoalAchieved(goals, state);
        auto node = std::make_shared<Node>(parent, parent->cost + action->cost, std::move(state), action);
        if (achieved) {
            leaves.push_back(std::move(node));
            found = true;
        } else if (BuildGraph(node, leaves, ActionSubset(usableActions, action), goals)) {
            found = true;
        }
    }
    return found;
}

bool GPlanner::GoalAchieved(const GStates& goals, const GStates& states) {
    for (const auto& [key, value] : goals)
        if (!states.contains(key)) return false;
    return true;
}

std::vector<GAction*> GPlanner::ActionSubset(const std::vector<GAction*>& subsetActions,
                                             const GAction* actionRemoved) {
    std::vector<GAction*> subset;
    subset.reserve(subsetActions.size());
    for (GAction* action : subsetActions)
        if (action != actionRemoved) subset.push_back(action);
    return subset;
}

}  // namespace sdk
