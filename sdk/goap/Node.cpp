/*
 * Builds search nodes, with the root's constructor also merging in beliefs.
 */
#include "sdk/goap/Node.h"

namespace sdk {

Node::Node(std::shared_ptr<Node> parent, float cost, GStates allStates, GAction* action)
    : parent(std::move(parent)), cost(cost), states(std::move(allStates)), action(action) {}

Node::Node(std::shared_ptr<Node> parent, float cost, GStates allStates, const GStates& beliefStates,
           GAction* action)
    : Node(std::move(parent), cost, std::move(allStates), action) {
    // try_emplace leaves existing keys alone: world {1: 5} with beliefs {1: 2, 2: 7} becomes {1:
    // 5, 2: 7}.
    for (const auto& [key, value] : beliefStates) states.try_emplace(key, value);
}

}  // namespace sdk
