/*
 * Changes stored planner values as counters that vanish at zero or below.
 */
#include "sdk/goap/GStateManager.h"

#include <stdexcept>

namespace sdk {

void GStateManager::AddState(GStateEnum key, int value) {
    if (!states.emplace(key, value).second) throw std::invalid_argument("the state key is already present");
}

void GStateManager::ModifyState(GStateEnum key, int value) {
    auto it = states.find(key);
    // An absent key takes the value as given, even if negative. With 3 stored, -1 leaves 2 and -3
    // erases the key.
    if (it == states.end()) {
        AddState(key, value);
        return;
    }
    it->second += value;
    if (it->second <= 0) states.erase(it);
}

}  // namespace sdk
