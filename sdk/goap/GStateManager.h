#pragma once
// A store of planner state: the shared world state or one agent's beliefs.
#include "sdk/goap/GState.h"

namespace sdk {

class GStateManager {
public:
    GStates states;

    bool HasState(GStateEnum key) const { return states.contains(key); }
    // Absent: insert value. Present: add value; a result of 0 or less removes the key, so counters
    // such as "wood carried" vanish when used up.
    void ModifyState(GStateEnum key, int value);
    void RemoveState(GStateEnum key) { states.erase(key); }
    void SetState(GStateEnum key, int value) { states.insert_or_assign(key, value); }
    // The live map, not a copy.
    GStates& GetState() { return states; }
    const GStates& GetState() const { return states; }

private:
    void AddState(GStateEnum key, int value);
};

}  // namespace sdk
