/*
 * Hands out the preference module's one state object, constructed on first call.
 */
#include "engine/prefs/PrefsModuleState.h"

namespace engine {

PrefsModuleState& PrefsModuleState::Get() {
    static PrefsModuleState state;
    return state;
}

}  // namespace engine
