/*
 * Hands out the reactive module's one state object, constructed on first call.
 */
#include "engine/reactive/ReactiveModuleState.h"

namespace engine {

ReactiveModuleState& ReactiveModuleState::Get() {
    static ReactiveModuleState state;
    return state;
}

}  // namespace engine
