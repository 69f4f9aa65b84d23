/*
 * Hands out one process-wide state object, built on first use.
 */
#include "engine/platform/PlatformModuleState.h"

namespace engine {

PlatformModuleState& PlatformModuleState::Get() {
    static PlatformModuleState state;
    return state;
}

}  // namespace engine
