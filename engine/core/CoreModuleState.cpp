/*
 * Builds the module's shared state on the first Get call.
 */
#include "engine/core/CoreModuleState.h"

namespace engine {

CoreModuleState& CoreModuleState::Get() {
    static CoreModuleState state;
    return state;
}

}  // namespace engine
