#pragma once
// A goal of an agent: the state keys it wants present, and whether it is dropped once achieved.
#include "sdk/goap/GState.h"

namespace sdk {

class SubGoal {
public:
    SubGoal(GStateEnum s, int v, bool r) : subGoals{{s, v}}, remove(r) {}

    GStates subGoals;
    // Remove this goal from the agent once a plan for it has been completed.
    bool remove;
};

}  // namespace sdk
