#pragma once
// Keys and states of the goal-oriented planner: a state is the set of keys present, with values.
#include <map>

namespace sdk {

// Agents of a game add their own keys after Init; any value of the underlying int is a key.
enum class GStateEnum : int { Init = 0 };

// One authored state entry of an action's preconditions or effects.
struct GState {
    GStateEnum key = GStateEnum::Init;
    int value = 0;
};

// The planner looks only at which keys are present; values are carried but never compared.
using GStates = std::map<GStateEnum, int>;

}  // namespace sdk
