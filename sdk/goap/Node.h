#pragma once
// A node of the plan search: the state reached, its accumulated cost and the step that led to it.
#include "sdk/goap/GState.h"

#include <memory>

namespace sdk {

class GAction;

class Node {
public:
    Node(std::shared_ptr<Node> parent, float cost, GStates allStates, GAction* action);
    // Adds the belief entries whose keys the world lacks: the world's values win.
    Node(std::shared_ptr<Node> parent, float cost, GStates allStates, const GStates& beliefStates,
         GAction* action);

    // Parents are shared so that a leaf keeps its whole path alive after the search returns.
    std::shared_ptr<Node> parent;
    float cost;
    GStates states;
    GAction* action;  // none for the root
};

}  // namespace sdk
